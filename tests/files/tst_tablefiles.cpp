/*
 * Tests saving and loading the article, department and operator tables as CSV files, and loading
 * an article file whose columns are picked by a mapping text. Data functions list the cases; the
 * test beside each one builds a table, saves or loads a file in a temporary folder and compares
 * cells, raw bytes and the error text, where an empty text means success. Loads start from tables
 * that already hold cells, so that what a load clears or leaves shows. Failure tests first write a
 * small old file and check that it survives. Those that drop access, limit file size or make
 * system calls fail do so through inChild and hand the result back as text.
 */
#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "fields/charset.h"
#include "files/spreadsheet.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

#include "support/filetools.h"
#include "support/gridrows.h"
#include "support/outcome.h"
#include "support/tablekinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vantro;

namespace {

// Quoted cells that a writer without quote doubling would not give back.
const QStringList& trickyTexts()
{
    // The round trip picks from this list by (row + column) modulo its size, so neighbouring cells
    // get different texts. No text starts with a digit, which matters in the tax column: there a
    // digit would be read as an index or reported as an error. None is longer than 13 characters,
    // so neither the name limit of 18 nor the barcode limit of 13 cuts them.
    static const QStringList texts = {QStringLiteral("Млеко \"Бг\" 1л"),
                                      QStringLiteral("\""),
                                      QStringLiteral("\"\""),
                                      QStringLiteral("a\";b"),
                                      QStringLiteral("\"start"),
                                      QStringLiteral("end\""),
                                      QStringLiteral("a;b,c"),
                                      QStringLiteral("ЂЖЉЊЋЏ ђжљњћџ"),
                                      QString(),
                                      QStringLiteral(" blanks ")};
    return texts;
}

} // namespace

// Qt Test calls the private slots as tests and runs a slot X once for each row that X_data adds.
// Helpers stand in the plain private section so that they are not taken for tests.
class TableFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test row; when it fails, Qt Test does not run the row, so no test works
    // with a folder that could not be made.
    void init() { QVERIFY(m_dir.isValid()); }

    void savedLinesHaveOriginalForm_data();
    void savedLinesHaveOriginalForm();
    void bareFieldWithSeparatorOrQuoteIsQuoted_data();
    void bareFieldWithSeparatorOrQuoteIsQuoted();
    void saveThenLoadRestoresReadColumns_data();
    void saveThenLoadRestoresReadColumns();
    void loadArticleLines_data();
    void loadArticleLines();
    void loadDepartmentLines_data();
    void loadDepartmentLines();
    void loadOperatorLines_data();
    void loadOperatorLines();
    void loadUpdatesViewOnce();
    void mappedFileTakesNamedColumnsAndKeepsTheRest_data();
    void mappedFileTakesNamedColumnsAndKeepsTheRest();
    void failedOpenLeavesTableUntouched_data();
    void failedOpenLeavesTableUntouched();
    void deniedAccessIsReported();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void writeFailingPartWayKeepsOldFile();
    void fullDiskIsReportedAndKeepsOldFile_data();
    void fullDiskIsReportedAndKeepsOldFile();
    void failedCloseFailsTheSaveAndKeepsOldFile_data();
    void failedCloseFailsTheSaveAndKeepsOldFile();
    void saveLeavesWhatIsNoPlainFile_data();
    void saveLeavesWhatIsNoPlainFile();
    void saveFollowsSymbolicLink();

private:
    void addLoadColumns();
    void verifyLoad(Kind kind);
    // Absolute names pass unchanged, so a case can name /dev/zero itself; others land in the
    // temporary folder. The name "." gives the folder itself, which serves as the directory case.
    QString path(const QString& name) const
    {
        return QDir::isAbsolutePath(name) ? name : m_dir.filePath(name);
    }

    // One folder lives as long as the test object, so files of earlier tests stay in it. Tests
    // that compare a folder's listing make a folder of their own.
    QTemporaryDir m_dir;
};

// The expected lines are bytes, not text, since the encoding is part of the form: \xC4 is the
// letter Д in Windows-1251, where UTF-8 would need two bytes. Name, barcode and tax stand in
// quotes even when empty, the other fields are bare, and lines end in CR LF.
void TableFilesTest::savedLinesHaveOriginalForm_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("pattern"); // %1: the row number

    QTest::newRow("article defaults")
        << Kind::Articles << QChar(u';') << 5
        << QByteArray("5;\"\";\"000000000000\";1;0;\"\xC4\";0;0;0;0;0;0;0;0;;\r\n")
        << QByteArray("%1;\"\";\"000000000000\";1;0;\"\xC4\";0;0;0;0;0;0;0;0;;\r\n");
    QTest::newRow("article defaults, comma")
        << Kind::Articles << QChar(u',') << 2100
        << QByteArray("2100,\"\",\"000000000000\",1,0,\"\xC4\",0,0,0,0,0,0,0,0,,\r\n")
        << QByteArray("%1,\"\",\"000000000000\",1,0,\"\xC4\",0,0,0,0,0,0,0,0,,\r\n");
    QTest::newRow("department start-up")
        << Kind::Departments << QChar(u';') << 3 << QByteArray("3;\"\";;;\"\";;;;;;\r\n")
        << QByteArray("%1;\"\";;;\"\";;;;;;\r\n");
    QTest::newRow("operator start-up")
        << Kind::Operators << QChar(u';') << 8 << QByteArray("8;\"\";\"\";\r\n")
        << QByteArray("%1;\"\";\"\";\r\n");
}

void TableFilesTest::savedLinesHaveOriginalForm()
{
    QFETCH(Kind, kind);
    QFETCH(QChar, separator);
    QFETCH(int, row);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, pattern);

    // The table is saved just as it is made, so the expected lines also pin the start-up values of
    // its cells.
    const auto table = makeTable(kind);
    const QString file = path(QStringLiteral("table.CSV"));
    // An older, longer file of that name is replaced whole.
    QVERIFY(writeBytes(file, QByteArray(300000, 'x')));
    QCOMPARE(errorText(saveTable(kind, *table, file, separator)), QString());

    const QByteArray bytes = readBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    // The last line ends in a line feed, so the split yields one empty piece after it: a table of
    // 2100 rows gives 2101 pieces.
    QCOMPARE(lines.size(), table->rows() + 1);
    // Rows count from 1 and the pieces from 0. The split took the line feed away, so it is put
    // back before comparing.
    QCOMPARE(lines.at(row - 1) + '\n', line);
    QByteArray expected;
    for (int r = 1; r <= table->rows(); ++r)
        expected += QByteArray(pattern).replace("%1", QByteArray::number(r));
    // Compares the whole file, so a wrong row between the sampled ones shows, and so does any rest
    // of the old content: 2100 article lines of about 50 bytes make some 105,000 bytes, well below
    // the 300,000 written before.
    QCOMPARE(bytes, expected);
}

// Fields that are normally bare get quotes when they hold the separator in use or a quote, and
// quotes inside are doubled. So 1,5 is saved as "1,5" with a comma separator but stays bare with a
// semicolon.
void TableFilesTest::bareFieldWithSeparatorOrQuoteIsQuoted_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QByteArray>("line"); // row 5 as saved

    // A point locale: the separator is "," and a price typed with a comma must not split.
    QTest::newRow("price with the separator")
        << Kind::Articles << QChar(u',') << int(ArticleColumn::Price) << "1,5"
        << QByteArray("5,\"\",\"000000000000\",1,\"1,5\",\"\xC4\",0,0,0,0,0,0,0,0,,\r\n");
    QTest::newRow("price with the other separator stays bare")
        << Kind::Articles << QChar(u';') << int(ArticleColumn::Price) << "1,5"
        << QByteArray("5;\"\";\"000000000000\";1;1,5;\"\xC4\";0;0;0;0;0;0;0;0;;\r\n");
    QTest::newRow("quantity with a quote")
        << Kind::Articles << QChar(u';') << int(ArticleColumn::Quantity) << "2\"x"
        << QByteArray("5;\"\";\"000000000000\";1;0;\"\xC4\";\"2\"\"x\";0;0;0;0;0;0;0;;\r\n");
    QTest::newRow("turnover, not read back, still whole")
        << Kind::Articles << QChar(u';') << int(ArticleColumn::Turnover) << ";"
        << QByteArray("5;\"\";\"000000000000\";1;0;\"\xC4\";0;0;\";\";0;0;0;0;0;;\r\n");
    QTest::newRow("department group")
        << Kind::Departments << QChar(u';') << int(DepartmentColumn::Group) << "1;2"
        << QByteArray("5;\"\";;\"1;2\";\"\";;;;;;\r\n");
    // The cell itself starts and ends with a quote. Each of these is doubled and the field gets an
    // outer pair, which makes three quotes in a row at both ends.
    QTest::newRow("operator's last column") << Kind::Operators << QChar(u',') << 3 << "\"a,b\""
                                            << QByteArray("5,\"\",\"\",\"\"\"a,b\"\"\"\r\n");
}

void TableFilesTest::bareFieldWithSeparatorOrQuoteIsQuoted()
{
    QFETCH(Kind, kind);
    QFETCH(QChar, separator);
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(QByteArray, line);

    const auto table = makeTable(kind);
    table->setCell(column, 5, cell);
    const QString file = path(QStringLiteral("quoted.CSV"));
    QCOMPARE(errorText(saveTable(kind, *table, file, separator)), QString());
    // Row 5 is the fifth line, hence index 4.
    QCOMPARE(readBytes(file).split('\n').at(4) + '\n', line);

    const auto loaded = makeTable(kind);
    QCOMPARE(errorText(loadTable(kind, *loaded, file, separator)), QString());
    // A load fills the columns below readBackColumns(kind); later ones are saved but come back
    // empty. The turnover case relies on this: its ";" must be quoted in the file to keep the line
    // whole, yet the loaded cell is blank.
    QStringList expected = rowCells(*table, 5);
    for (int c = readBackColumns(kind); c < table->columns(); ++c)
        expected[c] = QString();
    QCOMPARE(rowCells(*loaded, 5), expected);
}

void TableFilesTest::saveThenLoadRestoresReadColumns_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("articles") << Kind::Articles;
    QTest::newRow("departments") << Kind::Departments;
    QTest::newRow("operators") << Kind::Operators;
}

void TableFilesTest::saveThenLoadRestoresReadColumns()
{
    QFETCH(Kind, kind);
    const QChar separator = u';';
    const auto table = makeTable(kind);
    // Columns the saver always puts in quotes, as the default lines above show. They get the
    // tricky texts; the rest get plain texts such as "5,3" for row 5, column 3, whose comma must
    // survive as a bare character beside a semicolon separator.
    const QList<int> quoted = kind == Kind::Articles      ? QList<int>{1, 2, 5}
                              : kind == Kind::Departments ? QList<int>{1, 4}
                                                          : QList<int>{1, 2};
    const int nameLimit = kind == Kind::Articles ? 18 : 0;
    for (int r = 1; r <= table->rows(); ++r) {
        // Starts at 1 because column 0 holds the row number, by which the load finds the row
        // again.
        for (int c = 1; c < table->columns(); ++c) {
            // For example, row 1 takes text 2 in column 1 and, for articles, text 6 in column 5: a
            // cell of two quotes and the cell a;b,c.
            QString text = quoted.contains(c) ? trickyTexts().at((r + c) % trickyTexts().size())
                                              : QStringLiteral("%1,%2").arg(r).arg(c);
            // A load cuts barcodes to 13 characters, so a longer text could not come back equal.
            // Two of the texts are exactly 13 long and pass whole; a longer one added to the list
            // is cut here first.
            if (kind == Kind::Articles && c == ArticleColumn::Barcode)
                text.truncate(13);
            table->setCell(c, r, text);
        }
    }
    // Department names are not cut; article names of 18 characters come back whole.
    table->setCell(1, 2, nameLimit ? QStringLiteral("Ђ\"ЖЉЊЋЏ;ђжљњћџ\"123") : QString(30, u'Ш'));

    const QString file = path(QStringLiteral("roundtrip.CSV"));
    QCOMPARE(errorText(saveTable(kind, *table, file, separator)), QString());
    const auto loaded = makeTable(kind);
    // The target starts with old text so that cells the load fails to set or clear show up in the
    // comparison.
    fillAll(*loaded, QStringLiteral("before"));
    QCOMPARE(errorText(loadTable(kind, *loaded, file, separator)), QString());

    for (int r = 1; r <= table->rows(); ++r) {
        // The saved table is the expectation, with the columns that are not read back blanked; in
        // the target these must have lost their old text too.
        QStringList expected = rowCells(*table, r);
        for (int c = readBackColumns(kind); c < table->columns(); ++c)
            expected[c] = QString();
        QCOMPARE(rowCells(*loaded, r), expected);
    }
}

// Shared by the three load data functions. It has to run before their first newRow, since Qt Test
// needs the columns defined before a row is filled.
void TableFilesTest::addLoadColumns()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    // Each listed row as the load leaves it, from column 0 up to the last one read back; every
    // row not listed holds only its number.
    QTest::addColumn<QList<QStringList>>("rows");
}

// Runs one case of any load data function: QFETCH finds the values of the current row by name,
// here as in the test itself. A failed check returns from this helper but not from its caller, so
// callers should do nothing after it that relies on success.
void TableFilesTest::verifyLoad(Kind kind)
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QList<QStringList>, rows);

    const QString name = path(QStringLiteral("in.CSV"));
    QVERIFY(writeBytes(name, file));
    const auto table = makeTable(kind);
    // Every row is checked below, so with old text in the table a row missing from the file must
    // come out blank, not just the rows that are listed.
    fillAll(*table, QStringLiteral("before"));
    QCOMPARE(errorText(loadTable(kind, *table, name, u';')), error);

    for (int r = 1; r <= table->rows(); ++r) {
        // Starts from a blank row with its number and lays the listed cells over it. A listed row
        // may be shorter than the table: {"7", "a"} demands that all cells after the name are
        // empty. Should two listed rows share a number, the later one wins.
        QStringList expected(table->columns(), QString());
        expected[0] = QString::number(r);
        for (const QStringList& row : rows) {
            if (row.at(0) == expected[0]) {
                for (int c = 0; c < row.size(); ++c)
                    expected[c] = row.at(c);
            }
        }
        QCOMPARE(rowCells(*table, r), expected);
    }
}

using Rows = QList<QStringList>;

// Row numbers from 1 to 2100 are taken. An error ends the load at its line, and what was read
// before stays in the table; several cases list the rows that remain for that reason.
void TableFilesTest::loadArticleLines_data()
{
    addLoadColumns();
    const QStringList row5 = {"5", "Хлеб", "860", "2", "12,5", "Д", "1,5", "3"};

    // The fields after the eighth, from 9;9 on, are read past and leave their columns blank.
    QTest::newRow("full line, CR LF")
        << toWin1251("5;\"Хлеб\";\"860\";2;12,5;\"Д\";1,5;3;9;9;1;1;1;1;;\r\n") << QString()
        << Rows{row5};
    // A bare line feed ends a line too, and a last line without one still counts. Fields a line
    // lacks become empty cells.
    QTest::newRow("bare LF, no final line end")
        << toWin1251("5;\"Хлеб\";\"860\";2;12,5;\"Д\";1,5;3\n6;\"Со\"") << QString()
        << Rows{row5, {"6", "Со", "", "", "", "", "", ""}};
    // 0, -1 and 2101 are whole numbers outside the table, so their lines are dropped without an
    // error and the load goes on to row 5.
    QTest::newRow("numbers out of range skipped")
        << toWin1251(
               "0;\"a\"\r\n-1;\"b\"\r\n2101;\"c\"\r\n5;\"Хлеб\";\"860\";2;12,5;\"Д\";1,5;3\r\n")
        << QString() << Rows{row5};
    // Leading blanks, a plus sign and leading zeros are accepted in the number. A trailing blank
    // is not, as the case with "2 " further down shows.
    QTest::newRow("number with zeros, blanks and sign")
        << toWin1251("007;\"a\"\r\n  +8;\"b\"\r\n") << QString() << Rows{{"7", "a"}, {"8", "b"}};
    // The later line replaces the whole row, not just the fields it has: the barcode 1 of the
    // first line is gone.
    QTest::newRow("later line overwrites") << toWin1251("9;\"first\";\"1\"\r\n9;\"second\"\r\n")
                                           << QString() << Rows{{"9", "second", ""}};
    // The name has 20 letters and keeps 18; the barcode has 15 digits and keeps 13. Neither is an
    // error.
    QTest::newRow("name and barcode cut")
        << toWin1251("1;\"АБВГДЂЕЖЗИЈКЛЉМНЊОПР\";\"123456789012345\"\r\n") << QString()
        << Rows{{"1", "АБВГДЂЕЖЗИЈКЛЉМНЊО", "1234567890123"}};
    QTest::newRow("only the number")
        << toWin1251("12\r\n") << QString() << Rows{{"12", "", "", "", "", "", "", ""}};
    QTest::newRow("quoted separator")
        << toWin1251("3;\"a;b\";\"12;3\";4\r\n") << QString() << Rows{{"3", "a;b", "12;3", "4"}};
    // A tax field holding an index is turned into its letter: 0 gives А, 2 gives Д and 8 gives К.
    // Quotes around the index make no difference.
    QTest::newRow("tax index 2") << toWin1251("1;;;;;2\r\n") << QString()
                                 << Rows{{"1", "", "", "", "", "Д"}};
    QTest::newRow("tax index 0 and 08")
        << toWin1251("1;;;;;\"0\"\r\n2;;;;;08\r\n") << QString()
        << Rows{{"1", "", "", "", "", "А"}, {"2", "", "", "", "", "К"}};
    // A tax text that does not start with a digit is kept as it is, including " 2", where the
    // leading blank keeps it from being read as an index.
    QTest::newRow("tax letters kept")
        << toWin1251("1;;;;;\"Ж\"\r\n2;;;;;\"Z\"\r\n3;;;;;\" 2\"\r\n") << QString()
        << Rows{
               {"1", "", "", "", "", "Ж"}, {"2", "", "", "", "", "Z"}, {"3", "", "", "", "", " 2"}};
    // Whole numbers without a letter are kept as text, with their zeros: 08 became К above, but
    // 012 stays 012.
    QTest::newRow("tax 9, 12 and 012 kept")
        << toWin1251("1;;;;;9\r\n2;;;;;12\r\n3;;;;;012\r\n") << QString()
        << Rows{{"1", "", "", "", "", "9"},
                {"2", "", "", "", "", "12"},
                {"3", "", "", "", "", "012"}};
    // The tax field starts with a digit but is no whole number, so the load stops there. The cells
    // up to and including the tax are already set, the department and quantity after it stay
    // empty, and row 7 is never reached.
    QTest::newRow("tax not a number") << toWin1251("4;\"Со\";\"1\";2;3;\"2x\";5;6\r\n7;\"x\"\r\n")
                                      << QStringLiteral("ред 1, колона „Порез“: „2x“ није цео број")
                                      << Rows{{"4", "Со", "1", "2", "3", "2x", "", ""}};
    // A first line whose number field is a word is passed over as a header. Further down a file
    // the same thing is an error.
    QTest::newRow("header line skipped")
        << toWin1251("Број;Назив\r\n1;\"a\"\r\n") << QString() << Rows{{"1", "a"}};
    // The literal is split after \xBF because a hex escape takes in all hex digits that follow;
    // joined, the 1 would become part of the escape.
    QTest::newRow("byte-order mark, ASCII") << QByteArray("\xEF\xBB\xBF"
                                                          "1;\"a\"\r\n")
                                            << QString() << Rows{{"1", "a"}};
    QTest::newRow("UTF-8 without mark")
        << QStringLiteral("1;\"МЛЕКО\";\"000000023757\"\r\n").toUtf8() << QString()
        << Rows{{"1", "МЛЕКО", "000000023757"}};
    QTest::newRow("UTF-8 with mark and header")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("Број;Назив\r\n2;\"Ђевреци\"\r\n").toUtf8()
        << QString() << Rows{{"2", "Ђевреци"}};
    QTest::newRow("Windows-1251 Cyrillic")
        << toWin1251("1;\"МЛЕКО\"\r\n") << QString() << Rows{{"1", "МЛЕКО"}};
    // The load is asked for semicolons but finds the file separated by commas and reads it so.
    // Prices and quantities with a decimal comma are quoted here, or they would split.
    QTest::newRow("comma separated under a semicolon locale")
        << toWin1251("5,\"Хлеб\",\"860\",2,\"12,5\",\"Д\",\"1,5\",3,,,,,,,,\r\n") << QString()
        << Rows{row5};
    // The first line has a semicolon, so the file is read with the separator passed in. The second
    // line then has no separator at all, and its whole text is taken for the number and reported.
    QTest::newRow("comma file with a short line keeps the locale's")
        << toWin1251("1;\"a\"\r\n5,\"Хлеб\",\"860\",2,\"12,5\",\"Д\",\"1,5\",3\r\n")
        << QStringLiteral("ред 2, колона „Број“: „5,\"Хлеб\",\"860\",2,\"12,5\",\"Д\",\"1,5\",3“ "
                          "није цео број")
        << Rows{{"1", "a"}};
    // The Windows-1251 line makes the file invalid as UTF-8, so all of it is read as Windows-1251.
    // The three bytes of the mark then show up as п»ї in front of the 1, and the message adds a
    // hint about mixed character sets. Although it is the first line, it is reported and not
    // passed over as a header.
    QTest::newRow("mixed character sets")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("1;\"МЛЕКО\"\r\n").toUtf8() +
               toWin1251("2;\"Со\"\r\n")
        << QStringLiteral("ред 1, колона „Број“: „п»ї1“ није цео број (мешани скупови знакова: "
                          "сачувајте фајл цео као UTF-8 или Windows-1251)")
        << Rows{};
    QTest::newRow("error keeps earlier rows")
        << toWin1251("1;\"a\"\r\n2 ;\"b\"\r\n3;\"c\"\r\n")
        << QStringLiteral("ред 2, колона „Број“: „2 “ није цео број") << Rows{{"1", "a"}};
    // An empty line between others has an empty number field and counts as an error, whereas a
    // file with no bytes at all loads without one and leaves a blank table.
    QTest::newRow("empty line") << toWin1251("1;\"a\"\r\n\r\n3;\"c\"\r\n")
                                << QStringLiteral("ред 2, колона „Број“: „“ није цео број")
                                << Rows{{"1", "a"}};
    QTest::newRow("empty file") << QByteArray() << QString() << Rows{};
}

void TableFilesTest::loadArticleLines()
{
    verifyLoad(Kind::Articles);
}

// Departments number from 1 to 10, and their names are not cut, unlike those of articles. The tax
// stands in column 4 and follows the same rules: "0" becomes А, while "12" and the Latin J are
// kept.
void TableFilesTest::loadDepartmentLines_data()
{
    addLoadColumns();
    QTest::newRow("full line") << toWin1251("3;\"Пиће\";12,5;2;\"Г\";100;1;1;1;1;\r\n") << QString()
                               << Rows{{"3", "Пиће", "12,5", "2", "Г", "100"}};
    QTest::newRow("numbers 0 and 11 skipped")
        << toWin1251("0;\"a\"\r\n11;\"b\"\r\n10;\"c\"\r\n") << QString() << Rows{{"10", "c"}};
    QTest::newRow("long name whole") << toWin1251("1;\"Одељење са дугим називом\"\r\n") << QString()
                                     << Rows{{"1", "Одељење са дугим називом"}};
    QTest::newRow("tax forms") << toWin1251(
                                      "1;;;;\"\"\r\n2;;;;\"0\"\r\n3;;;;\"J\"\r\n4;;;;\"12\"\r\n")
                               << QString()
                               << Rows{{"1", "", "", "", ""},
                                       {"2", "", "", "", "А"},
                                       {"3", "", "", "", "J"},
                                       {"4", "", "", "", "12"}};
    QTest::newRow("only the number")
        << toWin1251("5\r\n") << QString() << Rows{{"5", "", "", "", "", ""}};
    QTest::newRow("tax not a number") << toWin1251("2;\"a\";1;2;\"3 \";9\r\n")
                                      << QStringLiteral("ред 1, колона „Порез“: „3 “ није цео број")
                                      << Rows{{"2", "a", "1", "2", "3 ", ""}};
}

void TableFilesTest::loadDepartmentLines()
{
    verifyLoad(Kind::Departments);
}

// Operators number from 1 to 8. The other fields are plain text, so the leading zeros of 00000123
// stay and doubled quotes turn back into single ones.
void TableFilesTest::loadOperatorLines_data()
{
    addLoadColumns();
    QTest::newRow("fields as text") << toWin1251("2;\"Пера \"\"Ж\"\"\";\"00000123\";256\r\n")
                                    << QString() << Rows{{"2", "Пера \"Ж\"", "00000123", "256"}};
    QTest::newRow("numbers 0 and 9 skipped") << toWin1251("0;\"a\"\n9;\"b\"\n8;\"c\";\"x\";y\n")
                                             << QString() << Rows{{"8", "c", "x", "y"}};
    QTest::newRow("number not a number")
        << toWin1251("1;\"a\"\r\nедан;\"b\"\r\n")
        << QStringLiteral("ред 2, колона „Број“: „едан“ није цео број") << Rows{{"1", "a", "", ""}};
}

void TableFilesTest::loadOperatorLines()
{
    verifyLoad(Kind::Operators);
}

// Three good lines and a bad fourth one must give a single dataChanged. It has to come even though
// the load fails, because the rows read before the error stay in the table and a view must show
// them.
void TableFilesTest::loadUpdatesViewOnce()
{
    const QString name = path(QStringLiteral("a.CSV"));
    QVERIFY(writeBytes(name, "1;\"a\"\r\n2;\"b\"\r\n3;\"c\"\r\nx\r\n"));
    ArticleTable table;
    QSignalSpy changed(&table, &TextGrid::dataChanged);
    QCOMPARE(errorText(loadArticleFile(table, name, u';')),
             QStringLiteral("ред 4, колона „Број“: „x“ није цео број"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(table.cell(ArticleColumn::Name, 3), QStringLiteral("c"));
}

// The mapping text names a file column for each table column, by position counted from 1 or by the
// title in the first row. Columns not named come from the baseline row, or are blank when there is
// none.
void TableFilesTest::mappedFileTakesNamedColumnsAndKeepsTheRest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<bool>("withBaseline");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("row5");

    const QByteArray other =
        toWin1251("Шифра;Назив;Цена;EAN;Залиха\r\n5;\"Хлеб\";99,5;\"000123\";7\r\n");
    const QStringList baseline5 = {"5", "Кифла", "860", "2", "30", "Д", "1,5", "3"};
    QTest::newRow("positions") << "other.csv" << other << "number=1,name=2,price=3,barcode=4"
                               << true << QString()
                               << QStringList{"5", "Хлеб", "000123", "2", "99,5", "Д", "1,5", "3"};
    // The file has a name column too, but the mapping does not name it, so the baseline's name
    // stays.
    QTest::newRow("titles, UTF-8")
        << "other.csv" << QStringLiteral("Шифра;Назив;Цена\r\n5;Хлеб;99,5\r\n").toUtf8()
        << "number=\"Шифра\",price=\"Цена\"" << true << QString()
        << QStringList{"5", "Кифла", "860", "2", "99,5", "Д", "1,5", "3"};
    QTest::newRow("without a baseline")
        << "other.csv" << other << "number=1,price=3" << false << QString()
        << QStringList{"5", "", "", "", "99,5", "", "", ""};
    // The titles cover three columns while the row has four cells; the fourth can still be named
    // by position. The numeric cell 99.5 arrives as text with a decimal comma.
    QTest::newRow("workbook with more columns")
        << "other.xlsx"
        << valueOf(writeSheet(
               TableFormat::Xlsx, {"a", "b", "c"},
               {{SheetCell{QStringLiteral("x")}, SheetCell{QString(), true, 5, 0},
                 SheetCell{QString(), true, 99.5, 2}, SheetCell{QStringLiteral("Хлеб")}}}))
        << "number=2,price=3,name=4" << true << QString()
        << QStringList{"5", "Хлеб", "860", "2", "99,5", "Д", "1,5", "3"};
    // A fault in the mapping is found before any cell changes, so row 5 must keep what it had.
    QTest::newRow("number not named") << "other.csv" << other << "price=3" << true
                                      << "--columns must name the number column" << baseline5;
    QTest::newRow("unknown key")
        << "other.csv" << other << "number=1,cena=3" << true
        << "--columns: 'cena=3' is not KEY=POSITION or KEY=\"TITLE\" with KEY one of number, "
           "name, barcode, group, price, tax, quantity, department"
        << baseline5;
    QTest::newRow("title not in the file")
        << "other.csv" << other << "number=1,price=\"Price\"" << true
        << "--columns: the file's first row has no column titled \"Price\"" << baseline5;
    QTest::newRow("bad number names its line")
        << "other.csv" << toWin1251("Шифра;Цена\r\n5;1\r\nx;2\r\n") << "number=1,price=2" << true
        << "ред 3, колона „Број“: „x“ није цео број"
        << QStringList{"5", "Кифла", "860", "2", "1", "Д", "1,5", "3"};
}

void TableFilesTest::mappedFileTakesNamedColumnsAndKeepsTheRest()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, spec);
    QFETCH(bool, withBaseline);
    QFETCH(QString, error);
    QFETCH(QStringList, row5);

    ArticleTable baseline;
    const QStringList cells = {"5", "Кифла", "860", "2", "30", "Д", "1,5", "3"};
    for (int c = 0; c < cells.size(); ++c)
        baseline.setCell(c, 5, cells[c]);
    baseline.setCell(ArticleColumn::Name, 6, QStringLiteral("Со"));
    QVERIFY(writeBytes(path(name), file));
    // Row 5 gets the same cells as the baseline, but row 6 stays without a name. A name in row 6
    // after the load can therefore come only from the baseline, and without a baseline the old
    // cells of row 5 must be cleared.
    ArticleTable table;
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, 5, cells[c]);
    QCOMPARE(errorText(loadMappedArticleFile(table, path(name), u';', spec,
                                             withBaseline ? &baseline : nullptr)),
             error);
    QCOMPARE(rowCells(table, 5, 8), row5);
    // Row 6 is checked for successful loads alone, since a load that stops early promises nothing
    // about rows it did not reach.
    if (error.isEmpty())
        QCOMPARE(table.cell(ArticleColumn::Name, 6),
                 withBaseline ? QStringLiteral("Со") : QString());
}

// Loading a missing file and loading from a missing folder give the same text. A directory is
// reported with the system's error number, a pipe or device as not being a regular file.
void TableFilesTest::failedOpenLeavesTableUntouched_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QStringLiteral("missing.CSV")
                                  << QStringLiteral("File not found");
    QTest::newRow("missing folder")
        << QStringLiteral("none/a.CSV") << QStringLiteral("File not found");
    QTest::newRow("directory") << QStringLiteral(".")
                               << QStringLiteral("I/O error 21: Is a directory");
    // Neither may hang the window: a pipe nobody writes, a device that never ends.
    QTest::newRow("named pipe") << QStringLiteral("pipe.CSV")
                                << QStringLiteral("I/O error: not a regular file");
    QTest::newRow("endless device")
        << QStringLiteral("/dev/zero") << QStringLiteral("I/O error: not a regular file");
    QTest::newRow("device node like /dev/zero")
        << QStringLiteral("zero.CSV") << QStringLiteral("I/O error: not a regular file");
}

void TableFilesTest::failedOpenLeavesTableUntouched()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    if (name == QStringLiteral("pipe.CSV"))
        QVERIFY(makeFifo(path(name)));
    // Major 1, minor 5 is /dev/zero on Linux. The node has an ordinary file name, so a check by
    // path alone would not catch it.
    if (name == QStringLiteral("zero.CSV"))
        QVERIFY(makeDeviceNode(path(name), 1, 5));
    ArticleTable table;
    // Set before the spy is attached, so that this change is not counted among the signals of the
    // load.
    table.setCell(ArticleColumn::Name, 7, QStringLiteral("Хлеб"));
    QSignalSpy changed(&table, &TextGrid::dataChanged);
    QCOMPARE(errorText(loadArticleFile(table, path(name), u';')), error);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(table.cell(ArticleColumn::Name, 7), QStringLiteral("Хлеб"));
    // A default in the last row is checked as well: a load that cleared the table before opening
    // the file would lose it.
    QCOMPARE(table.cell(ArticleColumn::NonNegative, 2100), QStringLiteral("0"));
}

void TableFilesTest::deniedAccessIsReported()
{
    const QString name = path(QStringLiteral("kept.CSV"));
    QVERIFY(writeBytes(name, "1;\"a\"\r\n"));
    // Done in a child because a process that gave up root through setuid cannot take it back, and
    // the later tests need their rights.
    const QString errors = inChild([&] {
        // The folder belongs to this user with mode 0700: another user may not enter it.
        if (::geteuid() == 0 ? ::setuid(65534) != 0
                             : !QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner))
            return QStringLiteral("<cannot drop access>");
        OperatorTable table;
        const QString loadError = errorText(loadOperatorFile(table, name, u';'));
        const QString saveError = errorText(saveOperatorFile(table, name, u';'));
        return loadError + u'|' + saveError + u'|' + table.cell(OperatorColumn::Name, 1);
    });
    // The child's change of the folder's mode outlives the child. Without this the file below
    // could not be read, and later tests could not use the shared folder.
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The part after the last bar is the name of operator 1. It is empty although the file holds
    // "a", so the refused load put nothing into the table.
    QCOMPARE(errors, QStringLiteral("File access denied|File access denied|"));
    QCOMPARE(readBytes(name), QByteArray("1;\"a\"\r\n"));
}

void TableFilesTest::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder")
        << QStringLiteral("none/a.CSV") << QStringLiteral("I/O error 2: No such file or directory");
    QTest::newRow("folder under a file")
        << QStringLiteral("old.CSV/a.CSV") << QStringLiteral("I/O error 20: Not a directory");
    QTest::newRow("directory") << QStringLiteral("sub")
                               << QStringLiteral("I/O error 21: Is a directory");
}

void TableFilesTest::failedSaveIsReported()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    // Runs again for each row in the shared folder; mkpath also succeeds when the folder is
    // already there.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(writeBytes(path(QStringLiteral("old.CSV")), "old\r\n"));
    const DepartmentTable table;
    QCOMPARE(errorText(saveDepartmentFile(table, path(name), u';')), error);
    // Checked for all rows because old.CSV also serves as a parent folder in one of them, and it
    // must not be damaged by that.
    QCOMPARE(readBytes(path(QStringLiteral("old.CSV"))), QByteArray("old\r\n"));
    // The save to the directory itself must not leave a partly written file inside it.
    QVERIFY(QDir(path(QStringLiteral("sub"))).isEmpty());
}

void TableFilesTest::writeFailingPartWayKeepsOldFile()
{
    // A folder of its own, because the listing at the end must hold exactly one file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("Cash_artikli.CSV"));
    QVERIFY(writeBytes(name, "old\r\n"));
    const QString error = inChild([&] {
        // The article file is far larger than the limit, so the write stops part-way.
        const rlimit limit{4096, 4096};
        // By default SIGXFSZ kills the process at the limit. Ignored, it lets the write fail with
        // error 27, which the save can report. Both the limit and the signal setting belong to the
        // process, hence the child.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return QStringLiteral("<cannot limit>");
        const ArticleTable table;
        return errorText(saveArticleFile(table, name, u';'));
    });
    QCOMPARE(error, QStringLiteral("I/O error 27: File too large"));
    QCOMPARE(readBytes(name), QByteArray("old\r\n"));
    // Hidden files are listed too, so that a temporary file left behind by the failed save is
    // found whatever its name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Cash_artikli.CSV"});
}

// A quota that is used up is a full disk to the user.
void TableFilesTest::fullDiskIsReportedAndKeepsOldFile_data()
{
    QTest::addColumn<int>("error");
    QTest::newRow("no space left") << ENOSPC;
    QTest::newRow("disk quota exceeded") << EDQUOT;
}

void TableFilesTest::fullDiskIsReportedAndKeepsOldFile()
{
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("Cash_artikli.CSV"));
    QVERIFY(writeBytes(name, "old\r\n"));
    const QString saved = inChild([&] {
        // The article file goes out in one write far above the limit.
        if (!failWritesLongerThan(4096, error))
            return QStringLiteral("<cannot fill the disk>");
        const ArticleTable table;
        return errorText(saveArticleFile(table, name, u';'));
    });
    QCOMPARE(saved, QStringLiteral("Disk full"));
    // The new content must not touch the old file before it is completely written, or a full disk
    // would cost the user both versions.
    QCOMPARE(readBytes(name), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Cash_artikli.CSV"});
}

// Every byte written and synced, the file may still fail at its close (a network file system
// reports a lost write there): the save fails with the reason, and the old file stays.
void TableFilesTest::failedCloseFailsTheSaveAndKeepsOldFile_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // An ordinary close error is reported with its number and text, while a used-up quota is
    // called a full disk here just as it is for a failed write.
    QTest::newRow("input/output error") << EIO << QStringLiteral("I/O error 5: Input/output error");
    QTest::newRow("disk quota exceeded") << EDQUOT << QStringLiteral("Disk full");
}

void TableFilesTest::failedCloseFailsTheSaveAndKeepsOldFile()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("Cash_odeljenja.CSV"));
    QVERIFY(writeBytes(name, "old\r\n"));
    const QString saved = inChild([&] {
        if (!failCloses(error))
            return QStringLiteral("<cannot make closes fail>");
        const DepartmentTable table;
        return errorText(saveDepartmentFile(table, name, u';'));
    });
    // The save must look at the result of the close before it replaces the old file; checking the
    // writes alone would report success here.
    QCOMPARE(saved, reason);
    QCOMPARE(readBytes(name), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Cash_odeljenja.CSV"});
}

void TableFilesTest::saveLeavesWhatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    const QString notRegular =
        QStringLiteral("I/O error: not a regular file; it was left as it is");
    QTest::newRow("named pipe") << "fifo" << notRegular;
    QTest::newRow("device node like /dev/null") << "node" << notRegular;
    // A save follows links, so it has to judge the target of the link, not the link itself.
    QTest::newRow("symbolic link to a device node") << "link to node" << notRegular;
    // Replacing the file under one name would leave the other name with the old content, so the
    // save refuses.
    QTest::newRow("file with two hard links")
        << "hard link"
        << QStringLiteral("I/O error: the file has 2 hard links; saving would split them, so it "
                          "was left as it is");
}

// A save never replaces a node or splits a link: the message, the node as it was, nothing new
// in the folder.
void TableFilesTest::saveLeavesWhatIsNoPlainFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("Cash_kasiri.CSV"));
    const QString other = dir.filePath(QStringLiteral("other"));
    if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(name));
    } else if (kind == QLatin1String("node")) {
        // Major 1, minor 3 is /dev/null on Linux.
        QVERIFY(makeDeviceNode(name, 1, 3));
    } else if (kind == QLatin1String("link to node")) {
        QVERIFY(makeDeviceNode(other, 1, 3));
        QVERIFY(QFile::link(other, name));
    } else {
        QVERIFY(writeBytes(name, "old\r\n"));
        QCOMPARE(::link(QFile::encodeName(name).constData(), QFile::encodeName(other).constData()),
                 0);
    }
    struct stat before;
    // lstat does not follow links, so in the link case it is the link itself that is compared
    // before and after.
    QCOMPARE(::lstat(QFile::encodeName(name).constData(), &before), 0);
    // Taken before the save, so that the same listing afterwards shows that no file was added.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    OperatorTable table;
    table.setCell(OperatorColumn::Name, 1, QStringLiteral("Ана"));
    QCOMPARE(errorText(saveOperatorFile(table, name, u';')), error);

    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(name).constData(), &after), 0);
    // A file put in place of the old one would normally have another inode. The mode tells the
    // type of the node as well as its rights, the device number tells which device it is, and the
    // link count shows that a pair of hard links is still joined.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(after.st_nlink, before.st_nlink);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    if (kind == QLatin1String("hard link")) {
        QCOMPARE(readBytes(name), QByteArray("old\r\n"));
        QCOMPARE(readBytes(other), QByteArray("old\r\n"));
    }
}

// Saving through a link must write the file it points to, and keep both the link and the rights of
// that file.
void TableFilesTest::saveFollowsSymbolicLink()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("real.CSV"));
    const QString name = dir.filePath(QStringLiteral("Cash_kasiri.CSV"));
    QVERIFY(writeBytes(target, "old\r\n"));
    // Group read without read for others is unlikely to be what a newly made file gets, so the
    // rights at the end show that the save carried them over.
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup));
    QVERIFY(QFile::link(target, name));
    OperatorTable table;
    table.setCell(OperatorColumn::Name, 1, QStringLiteral("Ана"));
    QVERIFY(saveOperatorFile(table, name, u';'));
    // Were the link replaced by a plain file, the target would be empty here and real.CSV would
    // keep its old text.
    QCOMPARE(QFileInfo(name).symLinkTarget(), target);
    QVERIFY(readBytes(target).startsWith(toWin1251(QStringLiteral("1;\"Ана\";"))));
    // Qt reports the rights of the current user next to those of the owner. The test owns the
    // file, so the User flags appear although only Owner and Group were set.
    QCOMPARE(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser |
                                             QFileDevice::ReadGroup);
    // The extra parentheses are needed because a macro splits its arguments at commas inside
    // braces. The listing is sorted by name and counts the link as a file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Cash_kasiri.CSV", "real.CSV"}));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TableFilesTest)
#include "tst_tablefiles.moc"
