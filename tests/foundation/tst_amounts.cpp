// Amount texts to scaled wire integers and back, on decimal digits, for both separators.

#include "fields/amount.h"
#include "fields/charset.h"
#include "files/csv.h"
#include "support/outcome.h"

#include <QLocale>
#include <QTest>

using namespace vantro;

namespace {

// The same case written with a comma, and with a point, as the decimal separator.
void addBothSeparators(const char* name, const QString& commaText, int scale, Outcome status,
                       quint32 value = 0)
{
    // Rows are written in the comma form. The twin swaps commas and points both ways, so a text
    // with the wrong separator stays wrong: "12.5" read with a comma becomes "12,5" read with a
    // point.
    QString pointText = commaText;
    // The comma is parked as U+0001 while points become commas. Without the detour the two would
    // merge: "1,2.3" would turn into "1.2.3" and then "1,2,3" instead of "1.2,3".
    pointText.replace(u',', u'\x01').replace(u'.', u',').replace(u'\x01', u'.');
    QTest::addRow("%s, comma", name)
        << commaText << scale << QStringLiteral(",") << status << value;
    QTest::addRow("%s, point", name)
        << pointText << scale << QStringLiteral(".") << status << value;
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Amounts are held
// as whole numbers of hundredths or thousandths, so these tests pin where digits are dropped,
// where 32 bits end and which of two failures a bad text gives.
class AmountsTest : public QObject
{
    Q_OBJECT

private slots:
    void parseAmount_data();
    void parseAmount();
    void conversionErrorNamesTheText_data();
    void conversionErrorNamesTheText();
    void formatAmount_data();
    void formatAmount();
    void formattedAmountParsesBack_data();
    void formattedAmountParsesBack();
    void separatorWindows1251LacksFallsBackToPoint_data();
    void separatorWindows1251LacksFallsBackToPoint();
};

// Rows that fail leave the expected value at its default of 0, which the test does not compare.
void AmountsTest::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<Outcome>("status");
    QTest::addColumn<quint32>("value");

    const auto ok = Outcome::Ok;
    const auto data = Outcome::DataError;
    const auto conversion = Outcome::ConversionError;

    // Empty text is a valid zero, but a text of blanks further down is a data error, so a caller
    // cannot trim one into the other without changing the result.
    addBothSeparators("empty", "", 100, ok, 0);
    addBothSeparators("whole", "12", 100, ok, 1200);
    addBothSeparators("one decimal", "12,5", 100, ok, 1250);
    addBothSeparators("two decimals", "0,53", 100, ok, 53);
    // Digits beyond the scale are cut, not rounded: 1,239 at scale 100 is 123,9 and gives 123.
    addBothSeparators("third decimal dropped", "1,239", 100, ok, 123);
    addBothSeparators("no rounding up", "1,999", 100, ok, 199);
    addBothSeparators("quantity", "1,5", 1000, ok, 1500);
    addBothSeparators("fourth decimal dropped", "0,0019", 1000, ok, 1);
    // Without the expected separator the text is taken as a whole number, and the foreign
    // separator makes it a data error rather than a conversion error.
    addBothSeparators("other separator", "12.5", 100, data);
    addBothSeparators("minus", "-3", 100, data);
    addBothSeparators("minus inside", "3-5", 1000, data);
    addBothSeparators("letter after whole", "12a", 100, data);
    // In binary floating point 0.29 * 100 comes out just below 29, and cutting the decimals would
    // give 28. The result has to be worked out on the digits.
    addBothSeparators("exact, not binary", "0,29", 100, ok, 29);
    addBothSeparators("exact, not binary, quantity", "4,035", 1000, ok, 4035);
    // The last amount that fits: 42949672,95 * 100 is 4294967295, the largest quint32. The next
    // row is one hundredth more and must fail instead of wrapping to 0.
    addBothSeparators("largest price", "42949672,95", 100, ok, 4294967295u);
    addBothSeparators("price beyond 32 bits", "42949672,96", 100, data);
    addBothSeparators("whole price beyond 32 bits", "42949673", 100, data);
    addBothSeparators("largest quantity", "4294967,295", 1000, ok, 4294967295u);
    addBothSeparators("quantity beyond 32 bits", "4294967,296", 1000, data);
    // Twenty nines do not fit even in 64 bits, so the digits cannot simply be gathered in a
    // quint64 and compared with the limit afterwards.
    addBothSeparators("many digits beyond 32 bits", "99999999999999999999,5", 100, data);
    // With the separator present, a malformed text is a conversion error. A text that is a proper
    // number but negative or too large is a data error.
    addBothSeparators("two separators", "1,,5", 100, conversion);
    addBothSeparators("letter after decimal", "1,5a", 100, conversion);
    addBothSeparators("separator alone", ",", 100, conversion);
    addBothSeparators("minus with decimal", "-1,5", 100, data);
    // The malformed number outranks the minus: "-1,5" is a data error, but "-1,,5" is a conversion
    // error.
    addBothSeparators("minus with bad decimal", "-1,,5", 100, conversion);
    addBothSeparators("no whole part", ",5", 100, ok, 50);
    addBothSeparators("no fraction", "7,", 100, ok, 700);
    addBothSeparators("leading zeros", "007,50", 100, ok, 750);
    addBothSeparators("whole text of blanks", " ", 100, data);
    addBothSeparators("leading blank", " 5", 100, ok, 500);
    addBothSeparators("minus after a blank", " -5", 100, data);
    addBothSeparators("minus after a blank, decimal", " -1,5", 100, data);
    // Only ASCII digits are digits: with the separator the text does not convert, without it
    // it is no whole number.
    addBothSeparators("Arabic-Indic digits, decimal", "\u0661,\u0665", 100, conversion);
    addBothSeparators("full-width digit after separator", "1,\uFF15", 100, conversion);
    addBothSeparators("Arabic-Indic digit, whole", "\u0665", 100, data);
    addBothSeparators("full-width digits, whole", "\uFF11\uFF12", 100, data);
    // An exponent is read as part of a number with the separator; it is no whole number without
    // one, and its minus is a minus like any other.
    addBothSeparators("exponent", "1,5e2", 100, ok, 15000);
    // 1,5E+2 is 150, and 150 at scale 100 is 15000. Both the capital letter and the plus are
    // accepted.
    addBothSeparators("capital exponent with a plus", "1,5E+2", 100, ok, 15000);
    addBothSeparators("exponent of zero", "1,5e0", 100, ok, 150);
    // The exponent moves the separator before spare decimals are cut: 0,0123e2 is 1,23 and gives
    // 123. Cutting to 0,01 first would give 100.
    addBothSeparators("exponent moving decimals into the whole", "0,0123e2", 100, ok, 123);
    addBothSeparators("exponent without digits", "1,5e", 100, conversion);
    addBothSeparators("exponent with a sign only", "1,5e+", 100, conversion);
    addBothSeparators("exponent then a letter", "1,5e2x", 100, conversion);
    addBothSeparators("negative exponent", "1,5e-2", 100, data);
    addBothSeparators("negative exponent, whole", "1e-2", 100, data);
    // The same kind of exponent that is read in "1,5e2" is refused here, because a text without
    // the separator may hold only a whole number.
    addBothSeparators("exponent, whole", "15e2", 100, data);
    addBothSeparators("large exponent beyond 32 bits", "1,5e99999", 100, data);
    // The exponent itself has twenty digits and overflows 64 bits, so reading it must not wrap
    // into a small, acceptable power.
    addBothSeparators("huge exponent beyond 32 bits", "1,5e99999999999999999999", 100, data);
    // Zero stays zero under every power of ten, so the size of the exponent alone is no ground for
    // refusing a text.
    addBothSeparators("huge exponent of zero", "0,0e99999999999999999999", 100, ok, 0);
}

void AmountsTest::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(int, scale);
    QFETCH(QString, separator);
    QFETCH(Outcome, status);
    QFETCH(quint32, value);

    const Result<quint32> amount = ParseAmount(text, scale, separator);
    QCOMPARE(outcomeOf(amount), status);
    // The result holds a value only on success, so it is dereferenced behind this check.
    if (status == Outcome::Ok)
        QCOMPARE(*amount, value);
    // Callers may test the result as a bool, and that answer must agree with the outcome compared
    // above.
    QCOMPARE(bool(amount), status == Outcome::Ok);
}

void AmountsTest::conversionErrorNamesTheText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("two separators") << "1,,5";
    QTest::newRow("letter after digits") << "1,5a";
    QTest::newRow("minus and two separators") << "-1,,5";
}

void AmountsTest::conversionErrorNamesTheText()
{
    QFETCH(QString, text);

    const Result<quint32> amount = ParseAmount(text, 100, QStringLiteral(","));
    QCOMPARE(outcomeOf(amount), Outcome::ConversionError);
    // The message quotes the whole text as it was given, minus and separators included, so "-1,,5"
    // appears unshortened.
    QCOMPARE(amount.error(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

void AmountsTest::formatAmount_data()
{
    // 64 bits wide, unlike the parsed amounts, because turnovers of up to 40 bits are formatted
    // too.
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("12,5") << quint64(1250) << 100 << ","
                          << "12,5";
    // Trailing zeros are left out together with the separator: 100 / 100 is "1", not "1,00", and
    // 1250 / 100 is "12,5".
    QTest::newRow("whole") << quint64(100) << 100 << ","
                           << "1";
    // The remainder is padded on the left to the width of the divisor: 5 of 100 is "05" after the
    // separator. Without the padding it would read as 0,5.
    QTest::newRow("below one") << quint64(5) << 100 << ","
                               << "0,05";
    QTest::newRow("zero") << quint64(0) << 100 << ","
                          << "0";
    QTest::newRow("quantity") << quint64(1500) << 1000 << ","
                              << "1,5";
    QTest::newRow("smallest quantity") << quint64(1) << 1000 << ","
                                       << "0,001";
    QTest::newRow("no thousands separator") << quint64(123456789) << 100 << ","
                                            << "1234567,89";
    QTest::newRow("largest 32-bit quantity") << quint64(4294967295u) << 1000 << ","
                                             << "4294967,295";
    // 2^40 - 1 is 1099511627775. Cut to 32 bits on the way, it would print as a much smaller sum.
    QTest::newRow("largest 40-bit turnover") << quint64((1ull << 40) - 1) << 100 << ","
                                             << "10995116277,75";
    QTest::newRow("point separator") << quint64(1250) << 100 << "."
                                     << "12.5";
    QTest::newRow("point, whole") << quint64(1200) << 100 << "."
                                  << "12";
}

void AmountsTest::formatAmount()
{
    QFETCH(quint64, value);
    QFETCH(int, divisor);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(FormatAmount(value, divisor, separator), text);
}

void AmountsTest::formattedAmountParsesBack_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("scale");

    // The ends of the range, a single unit, 29 for its inexact binary fraction, 1250 for a dropped
    // trailing zero, and 100001 for zeros inside the number: 1000,01 at scale 100.
    for (const quint32 v : {0u, 1u, 29u, 1250u, 100001u, 4294967295u}) {
        QTest::addRow("%u / 100", v) << v << 100;
        QTest::addRow("%u / 1000", v) << v << 1000;
    }
}

// Formatting loses nothing when divisor and scale are equal, so each value must return exactly.
// The opposite trip does lose digits: "1,239" parses to 123 and prints as "1,23".
void AmountsTest::formattedAmountParsesBack()
{
    QFETCH(quint32, value);
    QFETCH(int, scale);
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
        const Result<quint32> back = ParseAmount(FormatAmount(value, scale, sep), scale, sep);
        QVERIFY(back);
        QCOMPARE(*back, value);
    }
}

void AmountsTest::separatorWindows1251LacksFallsBackToPoint_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("field");
    QTest::newRow("Serbian") << "sr_RS"
                             << ","
                             << ";";
    QTest::newRow("English") << "en_US"
                             << "."
                             << ",";
    // Their "٫" is not in Windows-1251: written as "?", "139?99" would not load again.
    QTest::newRow("Arabic, Egypt") << "ar_EG"
                                   << "."
                                   << ",";
    QTest::newRow("Persian, Iran") << "fa_IR"
                                   << "."
                                   << ",";
}

void AmountsTest::separatorWindows1251LacksFallsBackToPoint()
{
    QFETCH(QString, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, field);
    // Checks the row against Qt's own locale data first, so a point expected for Egypt is
    // justified by a separator that really turns into "?".
    const QString own = QLocale(locale).decimalPoint();
    // Either the locale's own separator, or one the code page cannot carry.
    QVERIFY(own == decimal || toWin1251(own) == "?");
    const QString separator = decimalSeparatorOf(QLocale(locale));
    QCOMPARE(separator, decimal);
    // The field separator is derived from the decimal one and must differ from it, or 139,99 would
    // split into two fields.
    QCOMPARE(FieldSeparator(separator), field);
    QCOMPARE(FormatAmount(13999, 100, separator), QStringLiteral("139") + decimal + "99");
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(AmountsTest)
#include "tst_amounts.moc"
