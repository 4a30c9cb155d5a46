// The field reader of the table files and the field separator that goes with the locale.

#include "files/csv.h"

#include <QTest>

using namespace vantro;

// CSVGet picks one field from a line by its number, counted from 1, and takes the field separator
// as an argument. The rows fix how quotes hide separators and when they are removed.
class CsvTest : public QObject
{
    Q_OBJECT

private slots:
    void csvGet_data();
    void csvGet();
    void csvGetWithCommaSeparator_data();
    void csvGetWithCommaSeparator();
    void fieldSeparatorFollowsDecimalSeparator_data();
    void fieldSeparatorFollowsDecimalSeparator();
};

void CsvTest::csvGet_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");

    QTest::newRow("first of three") << "1;Хлеб;860012345678" << 1 << "1";
    QTest::newRow("middle of three") << "1;Хлеб;860012345678" << 2 << "Хлеб";
    QTest::newRow("last of three") << "1;Хлеб;860012345678" << 3 << "860012345678";
    // A missing field and an empty one both give empty text, so a caller cannot tell a short line
    // from a blank field.
    QTest::newRow("beyond the last") << "1;Хлеб;860012345678" << 4 << "";
    QTest::newRow("no separator, field 1") << "abc" << 1 << "abc";
    QTest::newRow("no separator, field 2") << "abc" << 2 << "";
    QTest::newRow("no separator, quoted") << "\"a\"\"b\"" << 1 << "a\"b";
    QTest::newRow("adjacent separators") << "a;;b" << 2 << "";
    QTest::newRow("after adjacent separators") << "a;;b" << 3 << "b";
    // A closing separator opens one more field, which is empty.
    QTest::newRow("ends with separator") << "a;b;" << 3 << "";
    QTest::newRow("quoted empty") << "\"\";x" << 1 << "";
    QTest::newRow("after quoted empty") << "\"\";x" << 2 << "x";
    QTest::newRow("quoted separator") << "\"a;b\";c" << 1 << "a;b";
    QTest::newRow("after quoted separator") << "\"a;b\";c" << 2 << "c";
    QTest::newRow("doubled quote inside quotes") << "1;\"say \"\"hi\"\"\";2" << 2 << "say \"hi\"";
    QTest::newRow("after doubled quotes") << "1;\"say \"\"hi\"\"\";2" << 3 << "2";
    QTest::newRow("last field a lone quote") << "a;\"" << 2 << "";
    QTest::newRow("line a lone quote") << "\"" << 1 << "";
    // A quote that is never closed hides every later separator, so the field runs to the end of
    // the line and keeps its quote. A field that is nothing but one quote is empty instead, as in
    // the two rows before.
    QTest::newRow("unbalanced quote joins the rest") << "5;\";7" << 2 << "\";7";
    QTest::newRow("nothing after the joined rest") << "5;\";7" << 3 << "";
    QTest::newRow("field 0") << "a;b" << 0 << "";
    QTest::newRow("negative field") << "a;b" << -1 << "";
    QTest::newRow("field of blanks") << "a;   ;b" << 2 << "   ";
    // Outer quotes are removed only when they are the first and last characters of the field, so
    // blanks around them keep them in place.
    QTest::newRow("blanks around quotes kept") << " \"a\" ;b" << 1 << " \"a\" ";
    QTest::newRow("quoted then text keeps quotes") << "\"ab\"cd;e" << 1 << "\"ab\"cd";
    // Halving doubled quotes does not depend on removing the outer pair: here the outer quotes
    // stay and the inner two still become one.
    QTest::newRow("doubled quotes reduced unstripped") << "\"a\"\"b\"x;e" << 1 << "\"a\"b\"x";
    // The outer pair goes first, then the remaining four are halved to two. Halving first would
    // leave three and give a different text.
    QTest::newRow("six quotes") << "\"\"\"\"\"\"" << 1 << "\"\"";
    QTest::newRow("four quotes") << "\"\"\"\"" << 1 << "\"";
    // A quote in the middle of a field also starts a quoted stretch, so the separator after b is
    // text.
    QTest::newRow("quote in mid field flips") << "a\"b;c\";d" << 1 << "a\"b;c\"";
    QTest::newRow("after mid-field quotes") << "a\"b;c\";d" << 2 << "d";
    QTest::newRow("empty line") << "" << 1 << "";
    QTest::newRow("decimal comma is not a separator") << "1;12,5;0" << 2 << "12,5";
    // A number far past the end must simply give empty text.
    QTest::newRow("far field") << "a;b" << 1000000 << "";
}

void CsvTest::csvGet()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, field);

    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is the point
    const QString before = line;
    QCOMPARE(CSVGet(line, n, u';'), field);
    // The line is compared with its copy because callers read several fields from the same line,
    // one call after another.
    QCOMPARE(line, before);
}

void CsvTest::csvGetWithCommaSeparator_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");

    QTest::newRow("second") << "1,12.5,0" << 2 << "12.5";
    QTest::newRow("semicolon is text") << "a;b,c" << 1 << "a;b";
    QTest::newRow("quoted comma") << "\"a,b\",c" << 1 << "a,b";
}

void CsvTest::csvGetWithCommaSeparator()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(CSVGet(line, n, u','), field);
}

void CsvTest::fieldSeparatorFollowsDecimalSeparator_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("field");

    QTest::newRow("comma") << ","
                           << ";";
    QTest::newRow("point") << "."
                           << ",";
    // Only a comma leads to the semicolon. Every other decimal separator, known or not, gets the
    // comma.
    QTest::newRow("other") << "٫"
                           << ",";
}

void CsvTest::fieldSeparatorFollowsDecimalSeparator()
{
    QFETCH(QString, decimal);
    QFETCH(QString, field);
    QCOMPARE(FieldSeparator(decimal), field);
}

QTEST_GUILESS_MAIN(CsvTest)
#include "tst_csv.moc"
