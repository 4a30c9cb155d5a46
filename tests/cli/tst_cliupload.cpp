// Uploads that send only what changed, their preview and their read-back, and row ranges: the
// built vantro-cli against the built vantro-sim with the demonstration shop, in both decimal
// locales.

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "support/bytes.h"
#include "support/clishop.h"
#include "support/filetools.h"
#include "support/libreoffice.h"
#include "support/programs.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

namespace {

// Where a run leaves the count of the rows it moved, for the fleet.
constexpr char kFleetResult[] = "VANTRO_FLEET_RESULT";

using Run = CliRun;

// The demonstration shop of these tests, its runs in the decimal locale `numeric`. The usual
// start of a test: the register read to old.csv and loaded, cells changed, saved as new.csv.
class Shop : public CliShop
{
public:
    explicit Shop(const QString& numeric, const QStringList& simOptions = {})
        : CliShop(simOptions, numeric, 2000)
    {
    }

    // Reads the register's articles to old.csv (`options` after the command) and loads them into
    // `table`; the file's path, or empty (with the reason in the log) when either fails.
    QString readOld(ArticleTable& table, const QStringList& options = {})
    {
        return readOld(QStringLiteral("read-articles"), options, [&](const QString& file) {
            return bool(loadArticleFile(table, file, separator()));
        });
    }
    QString readOld(DepartmentTable& table)
    {
        return readOld(QStringLiteral("read-departments"), {}, [&](const QString& file) {
            return bool(loadDepartmentFile(table, file, separator()));
        });
    }

    // Saves rows first..last of `table` as new.csv; the file's path, or empty when it fails.
    QString saveNew(const ArticleTable& table, int first = 1, int last = kArticleCount)
    {
        const QString file = path(QStringLiteral("new.csv"));
        return saveArticleFile(table, file, separator(), first, last) ? file : QString();
    }
    QString saveNew(const DepartmentTable& table)
    {
        const QString file = path(QStringLiteral("new.csv"));
        return saveDepartmentFile(table, file, separator()) ? file : QString();
    }

private:
    template <typename Load>
    QString readOld(const QString& command, const QStringList& options, Load load)
    {
        const QString file = path(QStringLiteral("old.csv"));
        const Run run = cli(QStringList{command} + options + QStringList{file});
        if (run.exitCode != 0) {
            qWarning("%s exited with %d: %s", qPrintable(command), run.exitCode,
                     qPrintable(run.err));
            return {};
        }
        if (!load(file)) {
            qWarning("%s did not load", qPrintable(file));
            return {};
        }
        return file;
    }
};

// The article number a request frame names (hex "AA 55 01 CC NN HH LL ...").
int recordOf(const QByteArray& frame)
{
    const QByteArray bytes = QByteArray::fromHex(frame);
    return bytes.size() > 6 ? (quint8(bytes[5]) << 8) | quint8(bytes[6]) : 0;
}

QList<QByteArray> framesOfRows(const QList<QByteArray>& frames, const QSet<int>& rows)
{
    QList<QByteArray> out;
    for (const QByteArray& frame : frames) {
        if (rows.contains(recordOf(frame)))
            out.append(frame);
    }
    return out;
}

// The seconds these request frames and their acknowledgements of eight bytes take at 9600 baud,
// eleven bits a byte, as the preview prints them.
QString lineSecondsOf(const QList<QByteArray>& frames)
{
    qint64 bytes = 0;
    for (const QByteArray& frame : frames)
        bytes += QByteArray::fromHex(frame).size() + 8;
    return QString::number(double(bytes) * 11.0 / 9600.0, 'f', 1);
}

QSet<int> recordsOf(const QList<QByteArray>& frames)
{
    QSet<int> records;
    for (const QByteArray& frame : frames)
        records.insert(recordOf(frame));
    return records;
}

// Request frames of the read command (0x17 or 0x18: "AA 55 01 1x").
QList<QByteArray> readsOf(const QList<QByteArray>& frames)
{
    QList<QByteArray> reads;
    for (const QByteArray& frame : frames) {
        if (frame.startsWith("AA 55 01 1"))
            reads.append(frame);
    }
    return reads;
}

} // namespace

class CliUploadTest : public QObject
{
    Q_OBJECT
private slots:
    void locales_data();
    void changedRowsUploadSendsThoseRowsAndKeepsTheRest_data() { locales_data(); }
    void changedRowsUploadSendsThoseRowsAndKeepsTheRest();
    void badChangedRowSendsNothing_data() { locales_data(); }
    void badChangedRowSendsNothing();
    void dryRunNamesEveryChangedRowAndSendsNothing();
    void readBackCatchesAWriteTheRegisterDidNotStore();
    void rangesReadAndUploadThoseRowsOnly();
    void changedDepartmentUploadAndReadBack();
    void spreadsheetSavedByCalcSendsOnlyTheChangedPrices();
    void spreadsheetDamageIsRefusedBeforeTheFirstFrame();
    void otherSoftwaresFileChangesOnlyItsColumns();
    void addressOptionTakesZeroTo255_data();
    void addressOptionTakesZeroTo255();
    void rowsOptionTakesARangeOfOneAndNoneBackwards_data();
    void rowsOptionTakesARangeOfOneAndNoneBackwards();
    void writeArticleTakesEachOptionAtItsEnds_data();
    void writeArticleTakesEachOptionAtItsEnds();
    void singleWriteCountsItsOneRow_data();
    void singleWriteCountsItsOneRow();
    void rangedUploadStaysInsideItsRowsAndPreviewsWhatItSends_data();
    void rangedUploadStaysInsideItsRowsAndPreviewsWhatItSends();
    void badRowWithoutBaseline();
    void rowInvalidInBothFilesIsRefusedOnceEdited();
    void readBackFindsEachDifferingRowOnce_data();
    void readBackFindsEachDifferingRowOnce();

private:
    void locales();
};

void CliUploadTest::locales_data()
{
    QTest::addColumn<QString>("numeric");
    QTest::newRow("decimal comma") << QStringLiteral("sr_RS.UTF-8");
    QTest::newRow("decimal point") << QStringLiteral("C");
}

void CliUploadTest::changedRowsUploadSendsThoseRowsAndKeepsTheRest()
{
    QFETCH(QString, numeric);
    Shop shop(numeric);
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    ArticleTable before;
    QVERIFY(loadArticleFile(before, old, shop.separator()));
    table.setCell(ArticleColumn::Price, 3, shop.amount(QStringLiteral("12,5")));
    table.setCell(ArticleColumn::Name, 7, QStringLiteral("НОВО ИМЕ"));
    table.setCell(ArticleColumn::Barcode, 10, QStringLiteral("8600000999999"));
    // The same price written otherwise, and a column the wire never carries: no change.
    table.setCell(ArticleColumn::Price, 4,
                  table.cell(ArticleColumn::Price, 4) + shop.amount(QStringLiteral(",00")));
    table.setCell(ArticleColumn::Turnover, 5, QStringLiteral("999"));
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());

    const Run run =
        shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--baseline"), old,
                  QStringLiteral("--no-save-turnover")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // Exactly what the mass upload of the same file sends for those rows, in row order.
    Shop other(numeric);
    QVERIFY(other.ready());
    QFile::copy(changed, other.path(QStringLiteral("new.csv")));
    const Run mass = other.cli({QStringLiteral("upload-articles"), other.path("new.csv")});
    QCOMPARE(mass.exitCode, 0);
    QCOMPARE(run.sent, framesOfRows(mass.sent, {3, 7, 10}));
    QCOMPARE(run.sent.size(), 6);

    // The articles nobody touched keep their turnover and sold quantity in the register.
    const QString after = shop.path(QStringLiteral("after.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), after}).exitCode, 0);
    ArticleTable read;
    QVERIFY(loadArticleFile(read, after, shop.separator()));
    for (int row = 1; row <= kArticleCount; ++row) {
        if (row == 3 || row == 7 || row == 10)
            continue;
        QCOMPARE(read.cell(ArticleColumn::Turnover, row),
                 before.cell(ArticleColumn::Turnover, row));
        QCOMPARE(read.cell(ArticleColumn::Sold, row), before.cell(ArticleColumn::Sold, row));
    }
    QCOMPARE(read.cell(ArticleColumn::Price, 3), shop.amount(QStringLiteral("12,5")));
    QCOMPARE(read.cell(ArticleColumn::Name, 7), QStringLiteral("НОВО ИМЕ"));
    // Twelve digits travel; the thirteenth, the check digit, does not.
    QCOMPARE(read.cell(ArticleColumn::Barcode, 10), QStringLiteral("860000099999"));
}

void CliUploadTest::badChangedRowSendsNothing()
{
    QFETCH(QString, numeric);
    Shop shop(numeric);
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    table.setCell(ArticleColumn::Price, 2, shop.amount(QStringLiteral("1,5")));
    table.setCell(ArticleColumn::Group, 30, QStringLiteral("11"));
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());

    const Run run = shop.cli({QStringLiteral("upload-articles"), changed,
                              QStringLiteral("--baseline"), old, QStringLiteral("--verify")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("row 30, Група \"11\": ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("Грешка у подацима")), qPrintable(run.err));
    QCOMPARE(run.sent, QList<QByteArray>{});
}

void CliUploadTest::dryRunNamesEveryChangedRowAndSendsNothing()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    // Row 2100 has no name: it goes out as the empty article whatever its quantity says.
    for (const int row : {2, 20, 30, 2100})
        table.setCell(ArticleColumn::Quantity, row, QStringLiteral("77"));
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());

    const Run run = shop.cli({QStringLiteral("upload-articles"), changed,
                              QStringLiteral("--baseline"), old, QStringLiteral("--dry-run")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent, QList<QByteArray>{});
    for (const int row : {2, 20, 30})
        QVERIFY2(run.out.contains(QStringLiteral("row %1, Количина: ").arg(row)),
                 qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("rows changed: 2, 20, 30\n")), qPrintable(run.out));
    // The note's totals: rows 2, 20 and 30 of the read's turnover (field 9) and sold (field 10).
    double turnover = 0;
    double sold = 0;
    for (const QByteArray& line : readBytes(old).split('\n')) {
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() > 9 && QList<QByteArray>{"2", "20", "30"}.contains(fields[0])) {
            turnover += QByteArray(fields[8]).replace(',', '.').toDouble();
            sold += QByteArray(fields[9]).replace(',', '.').toDouble();
        }
    }
    QVERIFY(turnover > 0 && sold > 0);
    const QRegularExpressionMatch note =
        QRegularExpression(
            QStringLiteral("writing sets these rows' turnover and sold quantity "
                           "\\(([0-9,]+) and ([0-9,]+)\\) on the register to zero\n"))
            .match(run.out);
    QVERIFY2(note.hasMatch(), qPrintable(run.out));
    QCOMPARE(note.captured(1).replace(u',', u'.').toDouble(), turnover);
    QCOMPARE(note.captured(2).replace(u',', u'.').toDouble(), sold);
    QVERIFY2(run.out.contains(QStringLiteral("3 rows, ")), qPrintable(run.out));
}

void CliUploadTest::readBackCatchesAWriteTheRegisterDidNotStore()
{
    // The read of 20 rows takes 40 replies: reply 41 answers the upload's first write, row 5's
    // new price, which the register acknowledges but does not store.
    Shop shop(QStringLiteral("sr_RS.UTF-8"),
              {QStringLiteral("--forget-write"), QStringLiteral("41")});
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table, {QStringLiteral("--rows"), QStringLiteral("1-20")});
    QVERIFY(!old.isEmpty());
    for (const int row : {5, 6, 9})
        table.setCell(ArticleColumn::Price, row, QStringLiteral("3,3"));
    const QString changed = shop.saveNew(table, 1, 20);
    QVERIFY(!changed.isEmpty());

    const Run run = shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--rows"),
                              QStringLiteral("1-20"), QStringLiteral("--baseline"), old,
                              QStringLiteral("--no-save-turnover"), QStringLiteral("--verify")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("rows that differ from what was written: 5.")),
             qPrintable(run.err));
}

void CliUploadTest::rangesReadAndUploadThoseRowsOnly()
{
    Shop shop(QStringLiteral("C"));
    QVERIFY(shop.ready());
    const QString part = shop.path(QStringLiteral("part.csv"));
    const Run read = shop.cli(
        {QStringLiteral("read-articles"), QStringLiteral("--rows"), QStringLiteral("5-7"), part});
    QCOMPARE(read.exitCode, 0);
    QCOMPARE(read.sent.size(), 6);
    QCOMPARE(recordOf(read.sent.first()), 5);
    QCOMPARE(recordOf(read.sent.last()), 7);
    const QList<QByteArray> lines = readBytes(part).split('\n');
    QCOMPARE(lines.size(), 4); // three lines and the end
    QVERIFY(lines.at(0).startsWith("5,") && lines.at(2).startsWith("7,"));

    const QString last = shop.path(QStringLiteral("last.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), QStringLiteral("--last"),
                       QStringLiteral("40"), last})
                 .exitCode,
             0);
    QCOMPARE(readBytes(last).count("\r\n"), 40);

    const QString full = shop.path(QStringLiteral("full.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), full}).exitCode, 0);
    const Run all = shop.cli({QStringLiteral("upload-articles"), full});
    const Run some = shop.cli(
        {QStringLiteral("upload-articles"), full, QStringLiteral("--rows"), QStringLiteral("5-7")});
    QCOMPARE(some.exitCode, 0);
    QCOMPARE(some.sent, framesOfRows(all.sent, {5, 6, 7}));
}

void CliUploadTest::changedDepartmentUploadAndReadBack()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    DepartmentTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    table.setCell(DepartmentColumn::Price, 2, QStringLiteral("99,9"));
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());

    const Run run =
        shop.cli({QStringLiteral("upload-departments"), changed, QStringLiteral("--baseline"), old,
                  QStringLiteral("--no-save-turnover"), QStringLiteral("--verify")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent.size(), 2); // the write of department 2, then its read-back
    QVERIFY(run.sent.at(0).startsWith("AA 55 01 47 24 00 02"));
    QVERIFY(run.sent.at(1).startsWith("AA 55 01 17 02 00 02"));
}

// Read the register to .xlsx, change three prices, let Calc save it as .xlsx and as .ods, and
// upload each against the first: exactly those rows go out, and every barcode keeps its zeros.
void CliUploadTest::spreadsheetSavedByCalcSendsOnlyTheChangedPrices()
{
    if (libreOffice().isEmpty())
        QSKIP("LibreOffice is not installed (scripts/install-deps.sh)");
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    const QString old = shop.path(QStringLiteral("old.xlsx"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), old}).exitCode, 0);
    ArticleTable before;
    QVERIFY(loadArticleFile(before, old, u';'));
    // The rows without a barcode read as twelve zeros, which a spreadsheet turns into 0.
    QCOMPARE(before.cell(ArticleColumn::Barcode, 15), QStringLiteral("000000000000"));

    ArticleTable edited = ArticleTable();
    QVERIFY(loadArticleFile(edited, old, u';'));
    const QSet<int> rows = {3, 7, 11};
    for (const int row : rows)
        edited.setCell(ArticleColumn::Price, row, QStringLiteral("99,9%1").arg(row % 10));
    QVERIFY(saveArticleFile(edited, shop.path(QStringLiteral("edited.xlsx")), u';'));
    const QString calc = shop.path(QStringLiteral("calc"));
    for (const char* format : {"xlsx", "ods"})
        QCOMPARE(convertWithLibreOffice({shop.path(QStringLiteral("edited.xlsx"))},
                                        QLatin1String(format), calc + u'/' + QLatin1String(format),
                                        shop.path(QStringLiteral("profile"))),
                 QString());

    for (const char* format : {"xlsx", "ods"}) {
        const QString file = calc + QStringLiteral("/%1/edited.%1").arg(QLatin1String(format));
        const Run run = shop.cli({QStringLiteral("upload-articles"), file,
                                  QStringLiteral("--baseline"), old, QStringLiteral("--verify")});
        QVERIFY2(run.exitCode == 0, qPrintable(format + (u' ' + run.err)));
        // Each row's record and its barcode, nothing else (the read-back sends reads only).
        QList<QByteArray> writes;
        for (const QByteArray& frame : run.sent) {
            if (frame.startsWith("AA 55 01 46") || frame.startsWith("AA 55 01 4E"))
                writes.append(frame);
        }
        QCOMPARE(writes.size(), 6);
        QCOMPARE(framesOfRows(writes, rows), writes);
    }
    const QString after = shop.path(QStringLiteral("after.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), after}).exitCode, 0);
    ArticleTable held;
    QVERIFY(loadArticleFile(held, after, u';'));
    for (int row = 1; row <= kArticleCount; ++row) {
        QCOMPARE(held.cell(ArticleColumn::Barcode, row), before.cell(ArticleColumn::Barcode, row));
        QCOMPARE(held.cell(ArticleColumn::Price, row),
                 rows.contains(row) ? edited.cell(ArticleColumn::Price, row)
                                    : before.cell(ArticleColumn::Price, row));
    }
}

// A CSV as a spreadsheet saves it: zeros gone from the barcodes, a quantity without its
// separator. Refused before the first frame, with each kind named; --accept-suspicious sends.
void CliUploadTest::spreadsheetDamageIsRefusedBeforeTheFirstFrame()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table, {QStringLiteral("--rows"), QStringLiteral("1-40")});
    QVERIFY(!old.isEmpty());
    for (const int row : {15, 36, 37, 38})
        table.setCell(ArticleColumn::Barcode, row, QStringLiteral("0"));
    table.setCell(ArticleColumn::Quantity, 5, QStringLiteral("60000"));
    const QString changed = shop.saveNew(table, 1, 40);
    QVERIFY(!changed.isEmpty());

    for (const QString& mode : {QStringLiteral("--dry-run"), QStringLiteral("--verify")}) {
        const Run run =
            shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--rows"),
                      QStringLiteral("1-40"), QStringLiteral("--baseline"), old, mode});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.sent, QList<QByteArray>{});
        QVERIFY2(run.err.contains(QStringLiteral("4 × колона „Бар-код“: водеће нуле изгубљене")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("ред 15: „000000000000“ -> „0“")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("1 × колона „Количина“: број помножен степеном "
                                                 "десетке")),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("--accept-suspicious")), qPrintable(run.err));
    }
    const Run sent = shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--rows"),
                               QStringLiteral("1-40"), QStringLiteral("--baseline"), old,
                               QStringLiteral("--accept-suspicious")});
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
    QCOMPARE(framesOfRows(sent.sent, {5, 15, 36, 37, 38}).size(), sent.sent.size());
}

// A price list of other software: its own column order, more columns, a header; the columns
// it does not name keep what the register holds.
void CliUploadTest::otherSoftwaresFileChangesOnlyItsColumns()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    const QString old = shop.path(QStringLiteral("old.csv"));
    QCOMPARE(shop.cli({QStringLiteral("read-articles"), old}).exitCode, 0);
    const QString other = shop.path(QStringLiteral("list.csv"));
    QVERIFY(writeBytes(other, QStringLiteral("EAN;Naziv;Cena;Šifra;Stanje\r\n"
                                             "860000100003;Jogurt;199,99;3;5\r\n"
                                             "860000100007;Pavlaka;119,99;7;1\r\n"
                                             "860000100009;Kajmak;666;9;0\r\n")
                                  .toUtf8()));
    const Run run = shop.cli({QStringLiteral("upload-articles"), other, QStringLiteral("--columns"),
                              QStringLiteral("number=\"Šifra\",price=3"),
                              QStringLiteral("--baseline"), old, QStringLiteral("--dry-run")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent, QList<QByteArray>{});
    // Article 7 costs 119,99 already; the names of the list are not taken.
    QVERIFY2(run.out.contains(QStringLiteral("rows changed: 3, 9\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("row 3, Цена: \"189,99\" -> \"199,99\"")),
             qPrintable(run.out));
}

// An address given on the command line is the first byte after the frame's start; a text that is
// not the plain decimal number is refused before anything is sent.
void CliUploadTest::addressOptionTakesZeroTo255_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("byte"); // the frame's address byte, -1 for a refusal
    QTest::newRow("0") << "0" << 0x00;
    QTest::newRow("255") << "255" << 0xFF;
    QTest::newRow("7") << "7" << 0x07;
    QTest::newRow("256") << "256" << -1;
    QTest::newRow("leading zero") << "07" << -1;
    QTest::newRow("plus sign") << "+7" << -1;
    QTest::newRow("minus one") << "-1" << -1;
    QTest::newRow("blank after") << "7 " << -1;
    QTest::newRow("empty") << "" << -1;
}

void CliUploadTest::addressOptionTakesZeroTo255()
{
    QFETCH(QString, address);
    QFETCH(int, byte);
    Shop shop(QStringLiteral("C"),
              byte < 0 ? QStringList{} : QStringList{QStringLiteral("--address"), address});
    QVERIFY(shop.ready());
    const Run run =
        shop.cli({QStringLiteral("--address"), address, QStringLiteral("delete-barcodes")});
    if (byte < 0) {
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(
            run.err.contains(
                QStringLiteral("--address must be a number from 0 to 255, not '%1'").arg(address)),
            qPrintable(run.err));
        QVERIFY(run.sent.isEmpty());
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent.size(), 1);
    const QByteArray frame = QByteArray::fromHex(run.sent.front());
    QCOMPARE(frame.size(), 6);
    QCOMPARE(frame.left(5).toHex(' ').toUpper(),
             "AA 55 " + QByteArray(1, char(byte)).toHex().toUpper() + " 2F 00");
}

// A range of one row reads that row alone and writes its one line; a range that runs backwards,
// or past either end of the table, is a usage error and sends nothing.
void CliUploadTest::rowsOptionTakesARangeOfOneAndNoneBackwards_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("row"); // the one row read, 0 for a refusal
    QTest::newRow("5-5") << "5-5" << 5;
    QTest::newRow("1-1") << "1-1" << 1;
    QTest::newRow("2100-2100") << "2100-2100" << 2100;
    QTest::newRow("10-5") << "10-5" << 0;
    QTest::newRow("0-5") << "0-5" << 0;
    QTest::newRow("5-2101") << "5-2101" << 0;
    QTest::newRow("a single number") << "5" << 0;
    QTest::newRow("three numbers") << "5-6-7" << 0;
    QTest::newRow("open end") << "5-" << 0;
}

void CliUploadTest::rowsOptionTakesARangeOfOneAndNoneBackwards()
{
    QFETCH(QString, rows);
    QFETCH(int, row);
    Shop shop(QStringLiteral("C"));
    QVERIFY(shop.ready());
    const QString part = shop.path(QStringLiteral("part.csv"));
    const Run run =
        shop.cli({QStringLiteral("read-articles"), QStringLiteral("--rows"), rows, part});
    if (row == 0) {
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(
            run.err.contains(
                QStringLiteral("--rows must be A-B with 1 <= A <= B <= 2100, not '%1'").arg(rows)),
            qPrintable(run.err));
        QVERIFY(run.sent.isEmpty());
        QCOMPARE(readBytes(part), QByteArray("<missing>"));
        return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent.size(), 2); // the record and its barcode
    QCOMPARE(recordOf(run.sent.at(0)), row);
    QCOMPARE(recordOf(run.sent.at(1)), row);
    const QList<QByteArray> lines = readBytes(part).split('\n');
    QCOMPARE(lines.size(), 2); // one line and the end
    QVERIFY(lines.at(0).startsWith(QByteArray::number(row) + ','));
}

// write-article's options at both ends of their ranges reach the record as they are; one past
// each end is a usage error (CliTest::usageErrorsExitTwo).
void CliUploadTest::writeArticleTakesEachOptionAtItsEnds_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("barcode"); // the data of the barcode request
    QTest::newRow("lowest") << QStringList{"--number",     "1", "--name",  "A", "--price", "0",
                                           "--quantity",   "0", "--group", "1", "--tax",   "А",
                                           "--department", "0"}
                            << hex("00 01 00*8 00 00 00*5 41 00*17 00 00 00*4")
                            << hex("00 01 00*6");
    QTest::newRow("highest") << QStringList{"--number",     "2100",
                                            "--name",       "ABCDEFGHIJKLMNOPQR",
                                            "--barcode",    "8600123456789",
                                            "--price",      "42949672.95",
                                            "--quantity",   "4294967.295",
                                            "--group",      "10",
                                            "--tax",        "К",
                                            "--department", "10"}
                             << hex("08 34 FF FF FF FF FF FF FF FF 09 08 00*5 "
                                    "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 "
                                    "0A 00 00*4")
                             << hex("08 34 86 00 12 34 56 78");
}

void CliUploadTest::writeArticleTakesEachOptionAtItsEnds()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, barcode);
    Shop shop(QStringLiteral("C"));
    QVERIFY(shop.ready());
    const Run run = shop.cli(QStringList{QStringLiteral("write-article")} + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.sent.size(), 2);
    const QByteArray written = QByteArray::fromHex(run.sent.at(0));
    QCOMPARE(written.mid(3, 2), hex("46 29"));
    QCOMPARE(written.mid(5, 41), record);
    const QByteArray scanned = QByteArray::fromHex(run.sent.at(1));
    QCOMPARE(scanned.mid(3, 2), hex("4E 08"));
    QCOMPARE(scanned.mid(5, 8), barcode);
}

// The rows a run moved, as the fleet's table shows them: a single write is one row, though it
// reports no progress of its own.
void CliUploadTest::singleWriteCountsItsOneRow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("rows");
    QTest::newRow("write-article")
        << QStringList{"write-article", "--number", "5", "--name", "MLEKO", "--price", "89.99"}
        << QByteArray("1\n");
    QTest::newRow("write-department")
        << QStringList{"write-department", "--number", "3", "--name", "PEKARA"}
        << QByteArray("1\n");
    QTest::newRow("a read of three rows")
        << QStringList{"read-articles", "--rows", "5-7", "part.csv"} << QByteArray("3\n");
}

void CliUploadTest::singleWriteCountsItsOneRow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, rows);
    Shop shop(QStringLiteral("C"));
    QVERIFY(shop.ready());
    const QString result = shop.path(QStringLiteral("result"));
    qputenv(kFleetResult, result.toLocal8Bit());
    const Run run = shop.cli(arguments);
    qunsetenv(kFleetResult);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(readBytes(result), rows);
}

void CliUploadTest::rangedUploadStaysInsideItsRowsAndPreviewsWhatItSends_data()
{
    QTest::addColumn<bool>("baseline");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QList<int>>("rows"); // the rows the upload sends
    QTest::newRow("changed rows of 5-7") << true << QStringLiteral("5-7") << QList<int>{6, 7};
    QList<int> every;
    for (int row = 5; row <= 104; ++row)
        every.append(row);
    QTest::newRow("every row of 5-104") << false << QStringLiteral("5-104") << every;
}

void CliUploadTest::rangedUploadStaysInsideItsRowsAndPreviewsWhatItSends()
{
    QFETCH(bool, baseline);
    QFETCH(QString, range);
    QFETCH(QList<int>, rows);
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    const QString price6 = table.cell(ArticleColumn::Price, 6);
    const QString barcode7 = table.cell(ArticleColumn::Barcode, 7);
    QVERIFY(!barcode7.isEmpty());
    // Changes on both sides of the range and inside it; row 7's only change is that its
    // barcode is gone.
    for (const int row : {3, 6, 9, 105})
        table.setCell(ArticleColumn::Price, row, QStringLiteral("12,5"));
    table.setCell(ArticleColumn::Barcode, 7, QString());
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());
    QStringList upload{QStringLiteral("upload-articles"), changed, QStringLiteral("--rows"), range};
    if (baseline)
        upload << QStringLiteral("--baseline") << old << QStringLiteral("--no-save-turnover");

    const Run preview = shop.cli(upload + QStringList{QStringLiteral("--dry-run")});
    QVERIFY2(preview.exitCode == 0, qPrintable(preview.err));
    QCOMPARE(preview.sent, QList<QByteArray>{});
    if (baseline) {
        const QString cells = QStringLiteral("row 6, Цена: \"%1\" -> \"12,5\"\n"
                                             "row 7, Бар-код: \"%2\" -> \"\"\n"
                                             "rows changed: 6, 7\n")
                                  .arg(price6, barcode7);
        QVERIFY2(preview.out.startsWith(cells), qPrintable(preview.out));
    } else {
        QVERIFY2(!preview.out.contains(QStringLiteral("->")), qPrintable(preview.out));
    }

    // The upload sends the rows the preview counted, in the frames and line time it printed.
    const Run sent = shop.cli(upload);
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
    QCOMPARE(recordsOf(sent.sent), QSet<int>(rows.begin(), rows.end()));
    QCOMPARE(readsOf(sent.sent), QList<QByteArray>{});
    const QString count = QStringLiteral("%1 rows, %2 frames, %3 s on the line at 9600 baud\n")
                              .arg(rows.size())
                              .arg(sent.sent.size())
                              .arg(lineSecondsOf(sent.sent));
    QVERIFY2(preview.out.contains(count), qPrintable(preview.out + u'\n' + count));

    // Its check reads back exactly the rows written.
    const Run checked = shop.cli(upload + QStringList{QStringLiteral("--verify")});
    QVERIFY2(checked.exitCode == 0, qPrintable(checked.err));
    const QList<QByteArray> reads = readsOf(checked.sent);
    QCOMPARE(recordsOf(reads), QSet<int>(rows.begin(), rows.end()));
    QCOMPARE(checked.sent.size() - reads.size(), sent.sent.size());
}

void CliUploadTest::badRowWithoutBaseline()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    table.setCell(ArticleColumn::Group, 6, QStringLiteral("11"));
    const QString changed = shop.saveNew(table);
    QVERIFY(!changed.isEmpty());

    // The preview refuses the table and prints no plan.
    const Run preview =
        shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--dry-run")});
    QCOMPARE(preview.exitCode, 1);
    QVERIFY2(preview.err.contains(QStringLiteral("row 6, Група \"11\": ")),
             qPrintable(preview.err));
    QCOMPARE(preview.sent, QList<QByteArray>{});
    QCOMPARE(preview.out, QString());

    // A plain upload stops at the bad row; with --verify it sends just as much.
    const Run plain = shop.cli({QStringLiteral("upload-articles"), changed});
    QCOMPARE(plain.exitCode, 1);
    QCOMPARE(recordsOf(plain.sent), (QSet<int>{1, 2, 3, 4, 5}));
    const Run verified =
        shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--verify")});
    QCOMPARE(verified.exitCode, plain.exitCode);
    QCOMPARE(verified.sent, plain.sent);
}

void CliUploadTest::rowInvalidInBothFilesIsRefusedOnceEdited()
{
    Shop shop(QStringLiteral("sr_RS.UTF-8"));
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table);
    QVERIFY(!old.isEmpty());
    table.setCell(ArticleColumn::Group, 6, QStringLiteral("11"));
    const QString baseline = shop.path(QStringLiteral("base.csv"));
    QVERIFY(saveArticleFile(table, baseline, u';'));
    table.setCell(ArticleColumn::Price, 2, QStringLiteral("1,5"));
    const QString untouched = shop.path(QStringLiteral("untouched.csv"));
    QVERIFY(saveArticleFile(table, untouched, u';'));
    table.setCell(ArticleColumn::Name, 6, QStringLiteral("НОВО ИМЕ"));
    const QString edited = shop.path(QStringLiteral("edited.csv"));
    QVERIFY(saveArticleFile(table, edited, u';'));
    const QStringList options{QStringLiteral("--baseline"), baseline,
                              QStringLiteral("--no-save-turnover")};

    // Left as it was, the row is no change of the user's.
    const Run kept = shop.cli(
        QStringList{QStringLiteral("upload-articles"), untouched, QStringLiteral("--dry-run")} +
        options);
    QVERIFY2(kept.exitCode == 0, qPrintable(kept.err));
    QVERIFY2(kept.out.contains(QStringLiteral("rows changed: 2\n")), qPrintable(kept.out));

    const Run run = shop.cli(QStringList{QStringLiteral("upload-articles"), edited} + options);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("row 6, Група \"11\": ")), qPrintable(run.err));
    QCOMPARE(run.sent, QList<QByteArray>{});
}

void CliUploadTest::readBackFindsEachDifferingRowOnce_data()
{
    QTest::addColumn<QString>("forget"); // the register's replies that store nothing
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("barcode");
    // The read of 20 rows takes 40 replies: reply 41 answers the upload's first write.
    QTest::newRow("a department, the record's last byte")
        << QStringLiteral("41") << QList<int>{5} << false;
    QTest::newRow("record and barcode of two rows")
        << QStringLiteral("every") << QList<int>{5, 6} << true;
}

void CliUploadTest::readBackFindsEachDifferingRowOnce()
{
    QFETCH(QString, forget);
    QFETCH(QList<int>, rows);
    QFETCH(bool, barcode);
    Shop shop(QStringLiteral("sr_RS.UTF-8"), {QStringLiteral("--forget-write"), forget});
    QVERIFY(shop.ready());
    ArticleTable table;
    const QString old = shop.readOld(table, {QStringLiteral("--rows"), QStringLiteral("1-20")});
    QVERIFY(!old.isEmpty());
    for (const int row : rows) {
        QVERIFY(table.cell(ArticleColumn::Department, row) != QLatin1String("3"));
        table.setCell(ArticleColumn::Department, row, QStringLiteral("3"));
        if (barcode)
            table.setCell(ArticleColumn::Barcode, row, QStringLiteral("86000009999%1").arg(row));
    }
    const QString changed = shop.saveNew(table, 1, 20);
    QVERIFY(!changed.isEmpty());

    const Run run = shop.cli({QStringLiteral("upload-articles"), changed, QStringLiteral("--rows"),
                              QStringLiteral("1-20"), QStringLiteral("--baseline"), old,
                              QStringLiteral("--no-save-turnover"), QStringLiteral("--verify")});
    QCOMPARE(run.exitCode, 1);
    QStringList numbers;
    for (const int row : rows)
        numbers.append(QString::number(row));
    const QString line = QStringLiteral("rows that differ from what was written: %1.\n")
                             .arg(numbers.join(QStringLiteral(", ")));
    QVERIFY2(run.err.contains(line), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CliUploadTest)
#include "tst_cliupload.moc"
