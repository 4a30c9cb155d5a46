// The .xlsx and .ods table files: the tool's own round trip, and LibreOffice Calc reading what
// the tool writes and writing what the tool reads.

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/spreadsheet.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

#include "support/filetools.h"
#include "support/gridrows.h"
#include "support/libreoffice.h"
#include "support/outcome.h"
#include "support/tablekinds.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

// The type is named in full because the macro must stand at global scope, outside vantro, for
// QTest to carry the format in a data column.
Q_DECLARE_METATYPE(vantro::TableFormat)

namespace {

// Rows whose cells a spreadsheet is apt to change: zeros before digits, blanks, quotes,
// Cyrillic, amounts with the field's decimals and without.
void fillTricky(TextGrid& table, Kind kind)
{
    // One name for each of the rows 1 to 6, read as names[row - 1]; the lists below are indexed
    // the same way and need six entries each.
    const QStringList names = {"000005",        " два  размака ", "Млеко \"Бг\" 1л",
                               "ЂЖЉЊЋЏ ђжљњћџ", "a;b,c",          ""};
    // Rows past the sixth are left as the table was made, so the tests also cover rows with
    // nothing filled in.
    for (int row = 1; row <= std::min(table.rows(), 6); ++row) {
        table.setCell(1, row, names[row - 1]);
        switch (kind) {
        case Kind::Articles:
            table.setCell(ArticleColumn::Barcode, row,
                          QStringList{"000000023757", "000000000000", "0012", "8600001",
                                      "1234567890123", ""}[row - 1]);
            table.setCell(ArticleColumn::Group, row, QString::number(row));
            table.setCell(ArticleColumn::Price, row,
                          QStringList{"12,5", "0,01", "139,99", "42949672,95", "7", ""}[row - 1]);
            table.setCell(ArticleColumn::Tax, row,
                          QStringList{"А", "Г", "J", "К", "Ђ", ""}[row - 1]);
            // Row 6 gets "abc", which is no amount: it has to travel as text beside the number
            // cells of the same column.
            table.setCell(ArticleColumn::Quantity, row,
                          QStringList{"12,345", "0,001", "1", "4294967,295", "", "abc"}[row - 1]);
            table.setCell(ArticleColumn::Department, row, QString::number(row - 1));
            break;
        case Kind::Departments:
            table.setCell(DepartmentColumn::Price, row,
                          QStringList{"12,5", "0,01", "139,99", "1", "", "x"}[row - 1]);
            table.setCell(DepartmentColumn::Group, row, QString::number(row));
            table.setCell(DepartmentColumn::Tax, row,
                          QStringList{"А", "Г", "J", "К", "Ђ", ""}[row - 1]);
            table.setCell(DepartmentColumn::Turnover, row, "1234,56");
            break;
        case Kind::Operators:
            // "00000123" and "007" would lose their zeros if a spreadsheet took the codes for
            // numbers.
            table.setCell(OperatorColumn::Code, row,
                          QStringList{"00000123", "0", "12345678", "", "007", "1"}[row - 1]);
            table.setCell(OperatorColumn::Reserved, row, QString::number(row * 10));
            break;
        }
    }
}

// The save and load calls get no format, just a file name, so this suffix is what picks the
// format. It also serves as LibreOffice's target format. Anything but Ods gives xlsx.
QString suffixOf(TableFormat format)
{
    return format == TableFormat::Ods ? QStringLiteral("ods") : QStringLiteral("xlsx");
}

// Compares with what the saved table holds, not with the literals given to setCell, and only in
// the columns a load brings back. A failing QCOMPARE leaves this helper but not its caller, so it
// belongs at the end of a test: code after it would still run.
void compareReadColumns(const TextGrid& loaded, const TextGrid& saved, Kind kind)
{
    for (int row = 1; row <= saved.rows(); ++row)
        QCOMPARE(rowCells(loaded, row, readBackColumns(kind)),
                 rowCells(saved, row, readBackColumns(kind)));
}

} // namespace

class SpreadsheetsTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before each data row, and a failure here keeps the test itself from running
    // without a folder.
    void init() { QVERIFY(m_dir.isValid()); }
    // A slot whose name ends in _data is not run as a test, so this one can be shared: the two
    // tests that need every kind in both formats forward to it.
    void formats_data();
    void saveThenLoadGivesTheCellsBack_data() { formats_data(); }
    void saveThenLoadGivesTheCellsBack();
    void libreOfficeReadsTheCellsAsTheirTypes_data();
    void libreOfficeReadsTheCellsAsTheirTypes();
    void libreOfficeSavedWorkbookLoadsAsSaved_data() { formats_data(); }
    void libreOfficeSavedWorkbookLoadsAsSaved();
    void numberCellsWhereTextBelongsGiveTheirDigits();
    void calcDateCellsComeAsTheirDates();
    void odsCellTextLeavesItsCommentOut();
    void notAWorkbookIsAnError_data();
    void notAWorkbookIsAnError();
    void longCellReferenceIsNoReference();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Shared by all tests and data rows, so names such as t.xlsx are written again by the next
    // kind.
    QTemporaryDir m_dir;
};

void SpreadsheetsTest::formats_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<TableFormat>("format");
    for (const TableFormat format : {TableFormat::Xlsx, TableFormat::Ods}) {
        const QByteArray suffix = suffixOf(format).toLatin1();
        QTest::newRow("articles " + suffix) << Kind::Articles << format;
        QTest::newRow("departments " + suffix) << Kind::Departments << format;
        QTest::newRow("operators " + suffix) << Kind::Operators << format;
    }
}

void SpreadsheetsTest::saveThenLoadGivesTheCellsBack()
{
    QFETCH(Kind, kind);
    QFETCH(TableFormat, format);
    const auto table = makeTable(kind);
    fillTricky(*table, kind);
    const QString name = path(QStringLiteral("t.") + suffixOf(format));
    QCOMPARE(errorText(saveTable(kind, *table, name)), QString());
    const auto loaded = makeTable(kind);
    // The filler shows up in the comparison wherever the load fails to replace or clear a cell,
    // above all in the cells that were saved empty.
    fillAll(*loaded, QStringLiteral("before"));
    QCOMPARE(errorText(loadTable(kind, *loaded, name, u';')), QString());
    compareReadColumns(*loaded, *table, kind);
}

void SpreadsheetsTest::libreOfficeReadsTheCellsAsTheirTypes_data()
{
    QTest::addColumn<TableFormat>("format");
    QTest::newRow("xlsx") << TableFormat::Xlsx;
    QTest::newRow("ods") << TableFormat::Ods;
}

// Through LibreOffice's CSV (";", UTF-8), the text cells come out as they are and the amounts
// with their field's decimals: Calc took each cell as the type the tool wrote.
void SpreadsheetsTest::libreOfficeReadsTheCellsAsTheirTypes()
{
    // The skip comes first, so a machine without LibreOffice reports the test as skipped, not
    // failed.
    if (libreOffice().isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh)");
    QFETCH(TableFormat, format);
    ArticleTable table;
    fillTricky(table, Kind::Articles);
    const QString name = path(QStringLiteral("calc.") + suffixOf(format));
    QVERIFY(saveArticleFile(table, name, u';'));
    const QString out = path(QStringLiteral("csv"));
    // The helper answers with an empty string when the conversion worked, so on failure QCOMPARE
    // prints what it says. In the filter options 59 and 34 are the character codes of the
    // separator and the quote.
    QCOMPARE(convertWithLibreOffice(
                 {name}, QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true"),
                 out, path(QStringLiteral("profile"))),
             QString());
    const QList<QByteArray> lines = readBytes(out + QStringLiteral("/calc.csv")).split('\n');
    // The sheet must hold the whole table, not just the six filled rows. The check also guards the
    // indexing below, since QVERIFY2 leaves the test when there are too few lines.
    QVERIFY2(lines.size() > 2100, lines.value(0).constData());
    // Row 0 of the table holds the titles, which become the first line of the CSV; so line n of
    // the file is row n of the table.
    QStringList titles;
    for (int c = 0; c < 8; ++c)
        titles.append(u'"' + table.cell(c, 0) + u'"');
    QCOMPARE(QString::fromUtf8(lines[0]).trimmed().section(u';', 0, 7), titles.join(u';'));
    // Text cells quoted (Calc quotes text only), numbers bare with the format's decimals.
    QCOMPARE(QString::fromUtf8(lines[1]).trimmed().section(u';', 0, 7),
             QStringLiteral("1;\"000005\";\"000000023757\";1;12.50;\"А\";12.345;0"));
    // Row 2 was filled with "0,01" and "0,001" and comes out as 0.01 and 0.001. trimmed() works on
    // the whole line, so the blanks inside the quoted name stay. Row 5 could not be checked this
    // way: its name "a;b,c" holds the separator that section() cuts at.
    QCOMPARE(QString::fromUtf8(lines[2]).trimmed().section(u';', 0, 7),
             QStringLiteral("2;\" два  размака \";\"000000000000\";2;0.01;\"Г\";0.001;1"));
    // In row 6 the empty name, barcode, price and tax leave bare fields, not quoted empty ones;
    // "abc" comes out quoted, so it was written as text.
    QCOMPARE(QString::fromUtf8(lines[6]).trimmed().section(u';', 0, 7),
             QStringLiteral("6;;;6;;;\"abc\";5"));
}

// A user's "Save as" in Calc: the workbook Calc writes loads as the tool wrote it.
void SpreadsheetsTest::libreOfficeSavedWorkbookLoadsAsSaved()
{
    if (libreOffice().isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh)");
    QFETCH(Kind, kind);
    QFETCH(TableFormat, format);
    const auto table = makeTable(kind);
    fillTricky(*table, kind);
    // Calc writes the other format, so each of its writers is what the tool reads.
    const TableFormat other = format == TableFormat::Xlsx ? TableFormat::Ods : TableFormat::Xlsx;
    // For the xlsx row the tool writes tool.ods and Calc turns it into tool.xlsx; for the ods row
    // it goes the other way round.
    const QString name = path(QStringLiteral("tool.") + suffixOf(other));
    QVERIFY(saveTable(kind, *table, name));
    const QString out = path(QStringLiteral("calc"));
    // The result goes to a folder of its own under the same base name, which the load below relies
    // on.
    QCOMPARE(convertWithLibreOffice({name}, suffixOf(format), out, path(QStringLiteral("profile"))),
             QString());
    const auto loaded = makeTable(kind);
    QCOMPARE(errorText(
                 loadTable(kind, *loaded, out + QStringLiteral("/tool.") + suffixOf(format), u';')),
             QString());
    compareReadColumns(*loaded, *table, kind);
}

void SpreadsheetsTest::numberCellsWhereTextBelongsGiveTheirDigits()
{
    // Row 2: a barcode and a name typed into a sheet as numbers; a price typed as text.
    SheetRow row(8);
    // In a number cell the flag is true and the value is the third member, with the text empty; in
    // a text cell the flag is false and the text counts. This 2 is the row's number: the sheet's
    // first data row therefore lands in table row 2.
    row[0] = {QString(), true, 2, 0};
    row[1] = {QString(), true, 5, 0};
    row[2] = {QString(), true, 23757, 0};
    row[3] = {QStringLiteral("1"), false, 0, 0};
    row[4] = {QStringLiteral("12,5"), false, 0, 0};
    // Cells 5 and 7 are not set and have to load as empty. The 1.25 here must come back as "1,25",
    // with the field's decimal comma.
    row[6] = {QString(), true, 1.25, 0};
    const QString name = path(QStringLiteral("typed.xlsx"));
    QVERIFY(writeBytes(name, valueOf(writeSheet(TableFormat::Xlsx, {"Број", "Назив"}, {row}))));
    ArticleTable table;
    QCOMPARE(errorText(loadArticleFile(table, name, u';')), QString());
    // The barcode gives "23757" with no zeros put before it, and whole numbers come without
    // decimals: 5 gives "5".
    QCOMPARE(rowCells(table, 2, 8), QStringList({"2", "5", "23757", "1", "12,5", "", "1,25", ""}));
}

// Calc takes "2026-05-01" in a CSV for a date and saves a date cell; the tool reads the date,
// not its serial number, so the upload's check and the guard see a date where a price was.
void SpreadsheetsTest::calcDateCellsComeAsTheirDates()
{
    if (libreOffice().isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh)");
    const QString csv = path(QStringLiteral("dates.csv"));
    QVERIFY(writeBytes(csv, "1;\"a\";\"1\";1;2026-05-01;\"\";12:30;0\r\n2;\"b\";\"2\";1;12,5\r\n"));
    const QString out = path(QStringLiteral("calc"));
    // The input filter names the separator and the quote, so Calc splits the file at semicolons
    // and does not choose for itself.
    QCOMPARE(convertWithLibreOffice({csv}, QStringLiteral("xlsx"), out,
                                    path(QStringLiteral("profile")),
                                    {QStringLiteral("--infilter=CSV:59,34,76,1")}),
             QString());
    ArticleTable table;
    QCOMPARE(errorText(loadArticleFile(table, out + QStringLiteral("/dates.xlsx"), u';')),
             QString());
    QCOMPARE(table.cell(ArticleColumn::Price, 1), QStringLiteral("2026-05-01"));
    // A workbook stores a time as a fraction of a day, 12:30 being 12.5 / 24, about 0.5208. The
    // text can be had from the cell's format only, not from its value.
    QCOMPARE(table.cell(ArticleColumn::Quantity, 1), QStringLiteral("12:30"));
    QCOMPARE(table.cell(ArticleColumn::Price, 2), QStringLiteral("12,5"));
}

// Calc keeps a cell's comment inside the cell; the name is the cell's paragraphs alone, its
// spaces as written.
void SpreadsheetsTest::odsCellTextLeavesItsCommentOut()
{
    // The annotation has a text:p of its own ahead of the cell's, so taking every paragraph inside
    // the cell would put the comment into the name. text:s with a count of 2 stands for two
    // spaces. There is no title row, and the number 4 sends this first row to table row 4.
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">"
        "<office:body><office:spreadsheet><table:table table:name=\"a\">"
        "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"4\">"
        "<text:p>4</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>провери "
        "цену</text:p></office:annotation><text:p>Хлеб<text:s text:c=\"2\"/>бели</text:p>"
        "</table:table-cell></table:table-row>"
        "</table:table></office:spreadsheet></office:body></office:document-content>";
    const QString name = path(QStringLiteral("comment.ods"));
    {
        // The entry is closed before the archive, and closing the archive writes its directory.
        // The block ends before the load, which therefore finds a finished file.
        QuaZip zip(name);
        QVERIFY(zip.open(QuaZip::mdCreate));
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("content.xml"))));
        file.write(content);
        file.close();
        zip.close();
    }
    ArticleTable table;
    QCOMPARE(errorText(loadArticleFile(table, name, u';')), QString());
    QCOMPARE(table.cell(ArticleColumn::Name, 4), QStringLiteral("Хлеб  бели"));
}

void SpreadsheetsTest::notAWorkbookIsAnError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("csv named xlsx")
        << "a.xlsx" << QByteArray("1;\"a\"\r\n") << "фајл није .xlsx радна свеска";
    // An .ods is a zip archive as well, so opening it as one is no proof: the load has to notice
    // that the contents are not those of an .xlsx.
    QTest::newRow("ods named xlsx")
        << "b.xlsx" << valueOf(writeSheet(TableFormat::Ods, {"Број"}, {}))
        << "фајл није .xlsx радна свеска";
    QTest::newRow("empty ods") << "c.ods" << QByteArray() << "фајл није .ods табела";
}

void SpreadsheetsTest::notAWorkbookIsAnError()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QVERIFY(writeBytes(path(name), bytes));
    ArticleTable table;
    // This cell has to outlive the failed load: the table may be cleared only after the file has
    // proved to be a workbook.
    table.setCell(ArticleColumn::Name, 1, QStringLiteral("стоји"));
    QCOMPARE(errorText(loadArticleFile(table, path(name), u';')), error);
    QCOMPARE(table.cell(ArticleColumn::Name, 1), QStringLiteral("стоји"));
}

// A reference of more letters than any column (it once overflowed the column number) names no
// column: the cell goes where the cell before it leaves off, as a cell without a reference does.
void SpreadsheetsTest::longCellReferenceIsNoReference()
{
    // The titles take sheet row 1, so these cells are A2, B2 and C2, and "z" is the one whose
    // reference is changed below.
    SheetRow row(3);
    row[0] = {QStringLiteral("x")};
    row[1] = {QStringLiteral("y")};
    row[2] = {QStringLiteral("z")};
    const QString written = path(QStringLiteral("written.xlsx"));
    QVERIFY(writeBytes(written, valueOf(writeSheet(TableFormat::Xlsx, {"a", "b", "c"}, {row}))));
    const QString name = path(QStringLiteral("long.xlsx"));
    // Without this flag the test would pass untouched if the writer spelled its references
    // differently and nothing was replaced.
    bool replaced = false;
    {
        QuaZip in(written);
        QVERIFY(in.open(QuaZip::mdUnzip));
        QuaZip out(name);
        QVERIFY(out.open(QuaZip::mdCreate));
        // Copies the archive entry by entry, under the same names, and changes the bytes of the
        // sheet on the way.
        for (bool more = in.goToFirstFile(); more; more = in.goToNextFile()) {
            QuaZipFile from(&in);
            QVERIFY(from.open(QIODevice::ReadOnly));
            QByteArray bytes = from.readAll();
            from.close();
            if (bytes.contains("r=\"C2\"")) {
                // Twenty-four letters read as a base-26 number come to more than 26 to the 23rd
                // power, far past 64 bits. The row digit 2 is kept, so the column part alone is
                // out of order.
                bytes.replace("r=\"C2\"", "r=\"" + QByteArray(24, 'Z') + "2\"");
                replaced = true;
            }
            QuaZipFile to(&out);
            QVERIFY(to.open(QIODevice::WriteOnly, QuaZipNewInfo(in.getCurrentFileName())));
            to.write(bytes);
            // Each entry is closed before the next one is opened, as an archive being written
            // takes one open entry at a time.
            to.close();
        }
        // Closed before readBytes below, since the archive cannot be read until its directory has
        // been written.
        out.close();
    }
    QVERIFY(replaced);
    const Result<QList<SheetRow>> rows = readSheet(TableFormat::Xlsx, readBytes(name), 3);
    QVERIFY(rows);
    // The titles are row 0 of the result and the data is row 1.
    QCOMPARE(rows->size(), 2);
    // After B2 the next free column is C, index 2. The row keeps its three cells, so the long
    // reference neither widened it nor dropped the cell.
    QCOMPARE(rows->at(1).size(), 3);
    QCOMPARE(rows->at(1).at(2).text, QStringLiteral("z"));
}

QTEST_GUILESS_MAIN(SpreadsheetsTest)
#include "tst_spreadsheets.moc"
