// The register's character set (kodiraj/dekodiraj) and the Windows-1251 edge of the texts.

#include "base/diskfiles.h"
#include "fields/charset.h"
#include "support/bytes.h"

#include <QFile>
#include <QTest>

using namespace vantro;

namespace {

// One letter in its three forms. In the table below the capitals take the register codes 0x80 to
// 0x9D and the small letters 0xA0 to 0xBD, so a small letter is its capital plus 0x20. The
// Windows-1251 codes have no such fixed step: Ђ is 0x80 and ђ is 0x90.
struct Letter
{
    // UTF-8 text of the letter, which also serves as the name of its test row.
    const char* name;
    quint8 code;
    quint8 win1251;
};

// The register's letters as the table of the character set prints them.
constexpr Letter kLetters[] = {
    {"А", 0x80, 0xC0}, {"Б", 0x81, 0xC1}, {"В", 0x82, 0xC2}, {"Г", 0x83, 0xC3}, {"Д", 0x84, 0xC4},
    {"Ђ", 0x85, 0x80}, {"Е", 0x86, 0xC5}, {"Ж", 0x87, 0xC6}, {"З", 0x88, 0xC7}, {"И", 0x89, 0xC8},
    {"Ј", 0x8A, 0xA3}, {"К", 0x8B, 0xCA}, {"Л", 0x8C, 0xCB}, {"Љ", 0x8D, 0x8A}, {"М", 0x8E, 0xCC},
    {"Н", 0x8F, 0xCD}, {"Њ", 0x90, 0x8C}, {"О", 0x91, 0xCE}, {"П", 0x92, 0xCF}, {"Р", 0x93, 0xD0},
    {"С", 0x94, 0xD1}, {"Т", 0x95, 0xD2}, {"Ћ", 0x96, 0x8E}, {"У", 0x97, 0xD3}, {"Ф", 0x98, 0xD4},
    {"Х", 0x99, 0xD5}, {"Ц", 0x9A, 0xD6}, {"Ч", 0x9B, 0xD7}, {"Џ", 0x9C, 0x8F}, {"Ш", 0x9D, 0xD8},
    {"а", 0xA0, 0xE0}, {"б", 0xA1, 0xE1}, {"в", 0xA2, 0xE2}, {"г", 0xA3, 0xE3}, {"д", 0xA4, 0xE4},
    {"ђ", 0xA5, 0x90}, {"е", 0xA6, 0xE5}, {"ж", 0xA7, 0xE6}, {"з", 0xA8, 0xE7}, {"и", 0xA9, 0xE8},
    {"ј", 0xAA, 0xBC}, {"к", 0xAB, 0xEA}, {"л", 0xAC, 0xEB}, {"љ", 0xAD, 0x9A}, {"м", 0xAE, 0xEC},
    {"н", 0xAF, 0xED}, {"њ", 0xB0, 0x9C}, {"о", 0xB1, 0xEE}, {"п", 0xB2, 0xEF}, {"р", 0xB3, 0xF0},
    {"с", 0xB4, 0xF1}, {"т", 0xB5, 0xF2}, {"ћ", 0xB6, 0x9E}, {"у", 0xB7, 0xF3}, {"ф", 0xB8, 0xF4},
    {"х", 0xB9, 0xF5}, {"ц", 0xBA, 0xF6}, {"ч", 0xBB, 0xF7}, {"џ", 0xBC, 0x9F}, {"ш", 0xBD, 0xF8},
};

// One byte given as an int, so codes above 0x7F need no cast at the call. byte(0) is an array
// holding one zero byte, not an empty array.
QByteArray byte(int b)
{
    return QByteArray(1, char(b));
}

} // namespace

// Text reaches the register in two steps, toWin1251 and then kodiraj, and comes back through
// dekodiraj and then fromWin1251. Both byte forms are plain QByteArrays, so nothing but the order
// of calls keeps them apart, and many byte values mean different letters in each.
class CharsetTest : public QObject
{
    Q_OBJECT

private slots:
    void letterMovesToItsRegisterCodeAndBack_data();
    void letterMovesToItsRegisterCodeAndBack();
    void sixCharactersGoOutAsQuestionMark_data();
    void sixCharactersGoOutAsQuestionMark();
    void asciiPassesBothWays();
    void zeroBytesAreKept();
    void nonLettersInUpperHalfComeBackAsSerbianLetters_data();
    void nonLettersInUpperHalfComeBackAsSerbianLetters();
    void nonSerbianLettersPassBothWays_data();
    void nonSerbianLettersPassBothWays();
    void registerBytesOutsideTheLettersPassIn();
    void emptyTextStaysEmpty();
    void textKeepsItsLengthAndOrder();
    void characterWindows1251LacksBecomesOneQuestionMark_data();
    void characterWindows1251LacksBecomesOneQuestionMark();
    void everyWindows1251ByteDecodesAndEncodesBack();
    void registerNameIsPaddedAndCut();
    void nameFromRegisterEndsAtFirstZero();
    void controlBytesFromRegisterShowAsQuestionMarks();
    void fileNamesKeepTheirBytes_data();
    void fileNamesKeepTheirBytes();
};

void CharsetTest::letterMovesToItsRegisterCodeAndBack_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("win1251");

    for (const Letter& l : kLetters)
        QTest::newRow(l.name) << QString::fromUtf8(l.name) << int(l.code) << int(l.win1251);
}

void CharsetTest::letterMovesToItsRegisterCodeAndBack()
{
    QFETCH(QString, letter);
    QFETCH(int, code);
    QFETCH(int, win1251);

    // The four steps are checked singly, so two errors cannot cancel out in a round trip. For А:
    // text to 0xC0, 0xC0 to text, 0xC0 to register code 0x80, and 0x80 to 0xC0.
    QCOMPARE(toWin1251(letter), byte(win1251));
    QCOMPARE(fromWin1251(byte(win1251)), letter);
    QCOMPARE(kodiraj(byte(win1251)), byte(code));
    QCOMPARE(dekodiraj(byte(code)), byte(win1251));
}

// These Windows-1251 bytes are replaced on the way out, so the original character cannot be
// recovered. The question mark is plain ASCII and comes back as itself.
void CharsetTest::sixCharactersGoOutAsQuestionMark_data()
{
    QTest::addColumn<int>("win1251");

    QTest::newRow("^") << 0x5E;
    QTest::newRow("_") << 0x5F;
    QTest::newRow("~") << 0x7E;
    QTest::newRow("DEL") << 0x7F;
    QTest::newRow("ѕ") << 0xBE;
    QTest::newRow("ї") << 0xBF;
}

void CharsetTest::sixCharactersGoOutAsQuestionMark()
{
    QFETCH(int, win1251);
    QCOMPARE(kodiraj(byte(win1251)), QByteArray("?"));
    QCOMPARE(dekodiraj(kodiraj(byte(win1251))), QByteArray("?"));
}

void CharsetTest::asciiPassesBothWays()
{
    // The 128 ASCII codes less the four that go out as a question mark leave 124. Control codes
    // and the zero byte are among those that must pass unchanged.
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b) {
        if (b != 0x5E && b != 0x5F && b != 0x7E && b != 0x7F)
            ascii.append(char(b));
    }
    QCOMPARE(ascii.size(), 124);
    QCOMPARE(kodiraj(ascii), ascii);
    QCOMPARE(dekodiraj(ascii), ascii);
}

void CharsetTest::zeroBytesAreKept()
{
    // Four letters and 14 zeros make an 18-byte name field. The zeros must neither end the
    // conversion nor be changed, or the field would lose its fixed width.
    const QByteArray padded = toWin1251(QStringLiteral("Хлеб")) + QByteArray(14, '\0');
    // Compared as spaced hex, so that a failure prints readable bytes.
    QCOMPARE(kodiraj(padded).toHex(' '), hex("99 AC A6 A1 00*14").toHex(' '));
    QCOMPARE(dekodiraj(kodiraj(padded)), padded);
}

// These characters have no register code and go out as their Windows-1251 byte, which the register
// uses for a letter. The numero sign leaves as 0xB9, and 0xB9 coming in is х.
void CharsetTest::nonLettersInUpperHalfComeBackAsSerbianLetters_data()
{
    QTest::addColumn<int>("win1251");
    QTest::addColumn<QString>("back");

    QTest::newRow("numero sign") << 0xB9 << "х";
    QTest::newRow("no-break space") << 0xA0 << "а";
    QTest::newRow("Ѓ") << 0x81 << "Б";
    QTest::newRow("Ќ") << 0x8D << "Љ";
    QTest::newRow("euro sign") << 0x88 << "З";
    QTest::newRow("section sign") << 0xA7 << "ж";
}

void CharsetTest::nonLettersInUpperHalfComeBackAsSerbianLetters()
{
    QFETCH(int, win1251);
    QFETCH(QString, back);

    // The change happens on the way in: kodiraj leaves the byte alone, and dekodiraj then reads it
    // as a register letter.
    QCOMPARE(kodiraj(byte(win1251)), byte(win1251));
    QCOMPARE(fromWin1251(dekodiraj(kodiraj(byte(win1251)))), back);
}

// These letters lie at 0xC9 and above in Windows-1251, outside the register's letter codes, so
// unlike the signs in the test before they survive both directions.
void CharsetTest::nonSerbianLettersPassBothWays_data()
{
    QTest::addColumn<QString>("letter");

    for (const char* l :
         {"Й", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я", "й", "щ", "ъ", "ы", "ь", "э", "ю", "я"})
        QTest::newRow(l) << QString::fromUtf8(l);
}

void CharsetTest::nonSerbianLettersPassBothWays()
{
    QFETCH(QString, letter);

    const QByteArray win = toWin1251(letter);
    QCOMPARE(win.size(), 1);
    QCOMPARE(kodiraj(win), win);
    QCOMPARE(dekodiraj(win), win);
}

void CharsetTest::registerBytesOutsideTheLettersPassIn()
{
    // The gaps in the letter table: two codes between the capitals and the small letters, and
    // everything after ш at 0xBD.
    QByteArray outside = byte(0x9E) + byte(0x9F);
    for (int b = 0xBE; b <= 0xFF; ++b)
        outside.append(char(b));
    QCOMPARE(dekodiraj(outside), outside);

    // 0x80 is Ђ in Windows-1251 but А in the register. Calling the conversion twice, or in the
    // wrong direction, would swap such letters without any error.
    QCOMPARE(kodiraj(toWin1251(QStringLiteral("Ђ"))), byte(0x85));
    QCOMPARE(fromWin1251(dekodiraj(byte(0x80))), QStringLiteral("А"));
}

void CharsetTest::emptyTextStaysEmpty()
{
    QCOMPARE(kodiraj(QByteArray()), QByteArray());
    QCOMPARE(dekodiraj(QByteArray()), QByteArray());
    QCOMPARE(toWin1251(QString()), QByteArray());
    QCOMPARE(fromWin1251(QByteArray()), QString());
}

void CharsetTest::textKeepsItsLengthAndOrder()
{
    const QString name = QStringLiteral("Čaj Ђурђевак_1 ~Џем^");
    const QByteArray out = kodiraj(toWin1251(name));
    // Each character becomes exactly one byte, even when replaced: Č is missing from Windows-1251,
    // while _, ~ and ^ are lost in kodiraj. The sizes can be compared because no character here is
    // a surrogate pair.
    QCOMPARE(out.size(), name.size());
    QCOMPARE(fromWin1251(dekodiraj(out)), QStringLiteral("?aj Ђурђевак?1 ?Џем?"));
}

void CharsetTest::characterWindows1251LacksBecomesOneQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a umlaut") << "ä" << QByteArray("?");
    QTest::newRow("CJK") << "中文" << QByteArray("??");
    // The emoji takes two UTF-16 units but must give one question mark, so the encoder has to step
    // over the pair as a whole.
    QTest::newRow("emoji, a surrogate pair") << "a😀b" << QByteArray("a?b");
    QTest::newRow("two emoji") << "😀😀" << QByteArray("??");
    // Half a pair counts as one character of its own, and the ordinary letter after it must not be
    // swallowed as its second half.
    QTest::newRow("lone high surrogate")
        << QString(QChar(0xD83D)) + QStringLiteral("b") << QByteArray("?b");
    QTest::newRow("lone high surrogate at end")
        << QStringLiteral("a") + QChar(0xD83D) << QByteArray("a?");
    QTest::newRow("lone low surrogate")
        << QString(QChar(0xDE00)) + QStringLiteral("b") << QByteArray("?b");
    QTest::newRow("euro sign exists") << "€" << hex("88");
    QTest::newRow("mixed") << "Цена ä €" << hex("D6 E5 ED E0 20 3F 20 88");
}

void CharsetTest::characterWindows1251LacksBecomesOneQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWin1251(text).toHex(' '), bytes.toHex(' '));
}

// Covers 0x98 too, which Windows-1251 leaves unassigned: it must still decode to one character
// that encodes back to the same byte.
void CharsetTest::everyWindows1251ByteDecodesAndEncodesBack()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWin1251(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(toWin1251(text).toHex(' '), all.toHex(' '));
}

void CharsetTest::registerNameIsPaddedAndCut()
{
    // Five letters in register codes and 13 zeros fill the 18 bytes.
    QCOMPARE(registerName(QStringLiteral("Шљива"), 18).toHex(' '),
             hex("9D AD A9 A2 A0 00*13").toHex(' '));
    // 21 letters are cut to 18, which leaves no room for a closing zero. Readers of the field must
    // therefore stop at its width as well.
    QCOMPARE(registerName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), 18),
             QByteArray("ABCDEFGHIJKLMNOPQR"));
    QCOMPARE(registerName(QString(), 4), QByteArray(4, '\0'));
}

void CharsetTest::nameFromRegisterEndsAtFirstZero()
{
    // The bytes 41 42 after the zero stand for remains of a longer name and must not show.
    const QByteArray field = hex("9D AD A9 A2 A0 00 41 42") + QByteArray(10, '\0');
    QCOMPARE(nameFromRegister(raw(field), 18), QStringLiteral("Шљива"));
    // With no zero in the field, the width passed in is the only end. raw() hands over a bare
    // pointer, so that width must not exceed the array.
    const QByteArray full = hex("80*18");
    QCOMPARE(nameFromRegister(raw(full), 18), QString(18, QChar(u'А')));
}

void CharsetTest::controlBytesFromRegisterShowAsQuestionMarks()
{
    // CR LF, a tab, 0x01 and DEL: none may reach a grid cell or a file line.
    const QByteArray field = hex("41 0D 0A 42 09 01 43 7F") + QByteArray(10, '\0');
    // One question mark for each control byte, so CR LF gives two and the other characters keep
    // their places.
    QCOMPARE(nameFromRegister(raw(field), 18), QStringLiteral("A??B??C?"));
}

void CharsetTest::fileNamesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("ASCII") << QByteArray("Cash_artikli.CSV") << true;
    QTest::newRow("Cyrillic") << QByteArray("\xD0\x9A\xD0\xB0\xD1\x81\xD0\xB0.csv") << true;
    // U+10080 is the pair D800 DC80 in UTF-16. It is valid UTF-8 and must be read as such, even
    // though a single unit from that range could be mistaken for a stray byte.
    QTest::newRow("outside the BMP, low half in DC80..DCFF")
        << QByteArray("\xF0\x90\x82\x80") << true;
    QTest::newRow("0xFF") << QByteArray("bad\xFF.csv") << false;
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xE9") << false;
    // C0 AF is a two-byte spelling of "/", which UTF-8 forbids. It has to stay two odd bytes and
    // never turn into a path separator.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("cut sequence at the end") << QByteArray("x\xE0\xA0") << false;
}

void CharsetTest::fileNamesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    const QString name = pathFromBytes(bytes);
    // The bytes must survive for valid and invalid names alike. For the invalid ones
    // QFile::encodeName gives other bytes, so a name from pathFromBytes has to go back through
    // pathBytes to reach the same file.
    QCOMPARE(pathBytes(name), bytes);
    if (utf8)
        QCOMPARE(name, QString::fromUtf8(bytes));
    else
        QVERIFY(QFile::encodeName(name) != bytes);
}

QTEST_GUILESS_MAIN(CharsetTest)
#include "tst_charset.moc"
