/*
 * Runs whole grid reads and uploads against a simulated register in the same process. A test fills
 * the simulator's model or the table, starts a transfer through ArticleExchanges and lets the
 * event loop carry it on until finished or noAnswer is emitted. It then compares the grid, the
 * model, the link state or the notifier's texts with what the transfer should have left. SimRig
 * holds these parts together for one test.
 */
#include "articlerig.h"
#include "fields/encodings.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"
#include "support/gridrows.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace vantro;

namespace {

// Twelve zeros mean no barcode. Group 1 and tax Д are what the record bytes 00 and 02 show.
QStringList emptyArticleCells(int n)
{
    return {QString::number(n),
            "",
            "000000000000",
            "1",
            "0",
            "Д",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0",
            "0"};
}

// The register on the in-process simulator line, with a short reply time-out.
struct SimRig : ArticleRigOn<sim::SimSerialLine>
{
    explicit SimRig(int timeoutMs = 2000) : ArticleRigOn(QStringLiteral(","), timeoutMs) {}
};

// The wait sees only signals that arrive while it runs. A transfer that ended inside the start
// call would therefore time out here and return false.
bool runToEnd(ArticleExchanges& exchanges, void (ArticleExchanges::*start)())
{
    QSignalSpy finished(&exchanges, &ArticleExchanges::finished);
    (exchanges.*start)();
    return finished.wait(60000);
}

} // namespace

class ArticleSimTest : public QObject
{
    Q_OBJECT
private slots:
    void fullReadFillsGridAsRegisterHoldsIt();
    void uploadLeavesRegisterHoldingTable();
    void uploadThenReadGivesTableBack();
    void registerSilentAtArticle500KeepsEarlierRows();
};

void ArticleSimTest::fullReadFillsGridAsRegisterHoldsIt()
{
    SimRig rig;
    sim::Article mleko;
    mleko.name = QStringLiteral("МЛЕКО 2,8% 1Л");
    mleko.price = 8999;
    mleko.quantity = 10000;
    mleko.group = 3;
    mleko.taxIndex = 3;
    mleko.turnover = 12345;
    // Bits 0 and 2, shown as 1, 0, 1, 0 in the last four cells. The 0xFA below sets bits 1 and 3,
    // and its high half is not shown.
    mleko.flags = 0x05;
    mleko.sold = 1500;
    mleko.barcode = QStringLiteral("8600123456789");
    QVERIFY(rig.port.model().setArticle(57, mleko));
    sim::Article last;
    last.name = QStringLiteral("ЏЕМ ОД ШЉИВА ЋЕВАП");
    last.price = 5;
    last.group = 10;
    last.taxIndex = 9;
    last.department = 10;
    last.flags = 0xFA;
    last.barcode = QStringLiteral("123");
    QVERIFY(rig.port.model().setArticle(2100, last));
    // Article 1000 is empty in the register, so the loop below also checks that a read replaces
    // old text.
    rig.table.setCell(ArticleColumn::Name, 1000, QStringLiteral("stale"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(runToEnd(rig.exchanges, &ArticleExchanges::BtnReadArtikliClick));
    qInfo("4200 exchanges in %lld ms", clock.elapsed());

    // Empty articles take two requests as well, one for the record and one for the barcode: 2 *
    // 2100 = 4200.
    QCOMPARE(rig.port.simulator().framesReceived(), 2 * kArticleCount);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршено читање артикала из касе"));
    QCOMPARE(rowCells(rig.table, 57),
             QStringList({"57", "МЛЕКО 2,8% 1Л", "860012345678", "3", "89,99", "Ђ", "10", "0",
                          "123,45", "1,5", "1", "0", "1", "0"}));
    QCOMPARE(rowCells(rig.table, 2100),
             QStringList({"2100", "ЏЕМ ОД ШЉИВА ЋЕВАП", "123", "10", "0,05", "9", "0", "10", "0",
                          "0", "0", "1", "0", "1"}));
    for (int n = 1; n < kArticleCount; ++n) {
        if (n != 57)
            QCOMPARE(rowCells(rig.table, n), emptyArticleCells(n));
    }
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(rig.notifier.dialogs.isEmpty());
}

void ArticleSimTest::uploadLeavesRegisterHoldingTable()
{
    SimRig rig;
    sim::fillDemo(rig.port.model());
    // Two old barcodes with different fates. Row 5 shows zeros and sends none, so 777 stays. Row
    // 700 has a barcode but no name, so zeros are sent over 999.
    QVERIFY(rig.port.model().setBarcode(5, PackBcd12(QStringLiteral("777"))));
    QVERIFY(rig.port.model().setBarcode(700, PackBcd12(QStringLiteral("999"))));
    rig.table.setCell(ArticleColumn::Name, 1, QStringLiteral("ХЛЕБ"));
    rig.table.setCell(ArticleColumn::Price, 1, QStringLiteral("45,5"));
    rig.table.setCell(ArticleColumn::Quantity, 1, QStringLiteral("2,125"));
    rig.table.setCell(ArticleColumn::Barcode, 1, QStringLiteral("8600123456789"));
    rig.table.setCell(ArticleColumn::Group, 1, QStringLiteral("10"));
    rig.table.setCell(ArticleColumn::Tax, 1, QStringLiteral("J"));
    rig.table.setCell(ArticleColumn::Department, 1, QStringLiteral("10"));
    // Turnover and the sale ban are not uploaded, so the expected article below leaves them unset.
    rig.table.setCell(ArticleColumn::Turnover, 1, QStringLiteral("999"));
    rig.table.setCell(ArticleColumn::SaleBan, 1, QStringLiteral("1"));
    rig.table.setCell(ArticleColumn::Name, 2100, QStringLiteral("ШЕЋЕР 1кг"));
    rig.table.setCell(ArticleColumn::Barcode, 2100, QStringLiteral("4"));
    rig.table.setCell(ArticleColumn::Barcode, 700, QStringLiteral("55")); // no name

    QVERIFY(runToEnd(rig.exchanges, &ArticleExchanges::BtnAMasUnosClick));
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен масован унос артикала."));

    sim::RegisterModel expected;
    sim::Article hleb;
    hleb.name = QStringLiteral("ХЛЕБ");
    hleb.price = 4550;
    hleb.quantity = 2125;
    hleb.group = 10;
    hleb.taxIndex = 7;
    hleb.department = 10;
    hleb.barcode = QStringLiteral("860012345678");
    QVERIFY(expected.setArticle(1, hleb));
    sim::Article secer;
    secer.name = QStringLiteral("ШЕЋЕР 1кг");
    secer.barcode = QStringLiteral("4");
    QVERIFY(expected.setArticle(2100, secer));
    // The expected model starts fresh, so rows without a name must have wiped the demo articles.
    // The defaults of sim::Article have to match what a start-up row encodes to, or article 2100,
    // with just name and barcode set, would differ.
    for (int n = 1; n <= kArticleCount; ++n)
        QCOMPARE(rig.port.model().articleRecord(n), expected.articleRecord(n));
    for (int n : {1, 700, 2100})
        QCOMPARE(rig.port.model().barcode(n), expected.barcode(n));
    // A row showing "no barcode" sends none, so the register keeps the one it had.
    QCOMPARE(rig.port.model().barcode(5), PackBcd12(QStringLiteral("777")));
}

void ArticleSimTest::uploadThenReadGivesTableBack()
{
    SimRig rig;
    // Barcodes have at most twelve digits here, as a thirteenth would not come back. Row 1500
    // holds the largest amounts that fit, 4294967295 in hundredths and in thousandths, and row
    // 2099 a code that is almost all zeros but must still be sent.
    const QList<QStringList> rows = {
        {"1", "МЛЕКО", "8600123456", "3", "89,99", "Ђ", "10", "0"},
        {"2", "", "000000000000", "1", "0", "Д", "0", "0"},
        {"1500", "ЋУФТЕ ЏЕЗВА ЉУТО", "1", "10", "42949672,95", "К", "4294967,295", "10"},
        {"2099", "x", "000000000001", "1", "0,01", "А", "0,001", "0"},
    };
    for (const QStringList& cells : rows)
        for (int c = 1; c < cells.size(); ++c)
            rig.table.setCell(c, cells.at(0).toInt(), cells.at(c));
    QVERIFY(runToEnd(rig.exchanges, &ArticleExchanges::BtnAMasUnosClick));
    QVERIFY(runToEnd(rig.exchanges, &ArticleExchanges::BtnReadArtikliClick));
    // Columns 8 to 13 are not uploaded, so the comparison ends after the department.
    for (const QStringList& cells : rows)
        QCOMPARE(rowCells(rig.table, cells.at(0).toInt()).mid(0, 8), cells);
    QCOMPARE(rowCells(rig.table, 3), emptyArticleCells(3));
}

void ArticleSimTest::registerSilentAtArticle500KeepsEarlierRows()
{
    SimRig rig(100);
    // The braces fill sim::Article by position: 100 is the price, 2 the group and 1 the tax shown
    // as Г. Reordering its members would change these articles.
    for (int n : {1, 499, 500, 501})
        QVERIFY(rig.port.model().setArticle(
            n, {QStringLiteral("A%1").arg(n), 100, 0, 2, 1, 0, 0, 0, 0, QString::number(n)}));
    sim::Faults faults;
    // That is 998 requests, so the first one without a reply is for the record of article 500.
    faults.silentAfter = 2 * 499; // articles 1..499 answered in full
    rig.port.simulator().setFaults(faults);
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);

    rig.exchanges.BtnReadArtikliClick();
    QVERIFY(noAnswer.wait(60000));
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Error, Texts::NoAnswer}}));
    QCOMPARE(rig.notifier.status, QString());
    QVERIFY(finished.isEmpty());
    QCOMPARE(rig.link.CurrentIndex, 500);
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rowCells(rig.table, 1),
             QStringList({"1", "A1", "1", "2", "1", "Г", "0", "0", "0", "0", "0", "0", "0", "0"}));
    QCOMPARE(rowCells(rig.table, 499).mid(0, 3), QStringList({"499", "A499", "499"}));
    QCOMPARE(rowCells(rig.table, 250), emptyArticleCells(250));
    // The read clears the grid first, so rows it did not reach hold their number and blanks, not
    // the start-up defaults.
    for (int n : {500, 501, 2100})
        QCOMPARE(rowCells(rig.table, n), QStringList({QString::number(n), "", "", "", "", "", "",
                                                      "", "", "", "", "", "", ""}));
}

QTEST_GUILESS_MAIN(ArticleSimTest)
#include "tst_articlesim.moc"
