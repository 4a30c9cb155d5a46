/*
 * Checks the article table both as a grid, addressed by cell(column, row) with headers in row 0,
 * and as a Qt model, addressed by index(row, column) with articles from row 0. Model row 0 is
 * therefore grid row 1. Start-up contents, clearing and refilling are checked through cells, the
 * editing rules through flags() and setData().
 */
#include "articles/articletable.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace vantro;

class ArticleTableTest : public QObject
{
    Q_OBJECT
private slots:
    void headersAndWidthsInColumnOrder();
    void rowAfterStartUpHoldsDefaults();
    void onlyNumberColumnIsReadOnly();
    void editsStopAtNameAndBarcodeLimits_data();
    void editsStopAtNameAndBarcodeLimits();
    void obrisiGridKeepsHeadersAndNumbers();
    void fillDefaultsRestoresClearedTable();
    void passesModelTester();
};

void ArticleTableTest::headersAndWidthsInColumnOrder()
{
    ArticleTable table;
    const QStringList expected = {
        "Број",          "Назив",           "Бар-код",         "Група",
        "Цена",          "Порез",           "Количина",        "Одељење",
        "Промет",        "Продато",         "Забрана продаје", "Јед.трансакција",
        "Цела количина", "Ненегативна кол."};
    QCOMPARE(table.columns(), 14);
    // The header row is not counted, so the last article is in grid row 2100, not 2099.
    QCOMPARE(table.rows(), 2100);
    for (int c = 0; c < 14; ++c) {
        QCOMPARE(table.cell(c, 0), expected.at(c));
        QCOMPARE(table.headerData(c, Qt::Horizontal).toString(), expected.at(c));
    }
    QCOMPARE(ArticleTable::columnWidths(),
             QList<int>({50, 168, 100, 38, 83, 41, 59, 29, 71, 59, 72, 75, 80, 50}));
}

void ArticleTableTest::rowAfterStartUpHoldsDefaults()
{
    ArticleTable table;
    const QStringList expected = {
        "57", "", "000000000000", "1", "0", "Д", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int c = 0; c < 14; ++c)
        QCOMPARE(table.cell(c, 57), expected.at(c));
    QCOMPARE(table.cell(0, 2100), QStringLiteral("2100"));
    QCOMPARE(table.cell(5, 2100), QStringLiteral("Д"));
}

void ArticleTableTest::onlyNumberColumnIsReadOnly()
{
    ArticleTable table;
    QVERIFY(!(table.flags(table.index(0, 0)) & Qt::ItemIsEditable));
    // The refusal has to come from setData itself, since code can call it without looking at the
    // flags.
    QVERIFY(!table.setData(table.index(0, 0), QStringLiteral("9")));
    QCOMPARE(table.cell(0, 1), QStringLiteral("1"));
    for (int c = 1; c < 14; ++c)
        QVERIFY2(table.flags(table.index(10, c)) & Qt::ItemIsEditable,
                 qPrintable(QString::number(c)));
}

void ArticleTableTest::editsStopAtNameAndBarcodeLimits_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("name 20 -> 18") << 1 << "ЧОКОЛАДА МЛЕЧНА 100Г"
                                   << "ЧОКОЛАДА МЛЕЧНА 10";
    QTest::newRow("name 18 kept") << 1 << "ABCDEFGHIJKLMNOPQR"
                                  << "ABCDEFGHIJKLMNOPQR";
    QTest::newRow("barcode 14 -> 13") << 2 << "86001234567890"
                                      << "8600123456789";
    // Twenty characters, more than either limit, so a cut in an unlimited column would show.
    QTest::newRow("price unlimited") << 4 << "1234567890,123456789"
                                     << "1234567890,123456789";
}

void ArticleTableTest::editsStopAtNameAndBarcodeLimits()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ArticleTable table;
    // Text that is too long is cut and still counts as accepted, so setData returns true. A
    // maxLength of 0 means no limit.
    QVERIFY(table.setData(table.index(0, column), typed));
    QCOMPARE(table.cell(column, 1), stored);
    QCOMPARE(table.maxLength(column), column == 1 ? 18 : column == 2 ? 13 : 0);
}

void ArticleTableTest::obrisiGridKeepsHeadersAndNumbers()
{
    ArticleTable table;
    table.ObrisiGrid();
    QCOMPARE(table.cell(2, 0), QStringLiteral("Бар-код"));
    // Cleared cells are empty, not at their defaults: the barcode loses its zeros and the tax its
    // Д until fillDefaults runs.
    for (int r : {1, 57, 2100}) {
        QCOMPARE(table.cell(0, r), QString::number(r));
        for (int c = 1; c < 14; ++c)
            QVERIFY(table.cell(c, r).isEmpty());
    }
}

void ArticleTableTest::fillDefaultsRestoresClearedTable()
{
    ArticleTable table;
    table.ObrisiGrid();
    // A loaded file can leave other numbers, or none, in column 0.
    table.setCell(0, 7, QString());
    table.setCell(0, 2100, QStringLiteral("9"));
    table.setCell(1, 1000, QStringLiteral("MLEKO"));
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    table.fillDefaults();
    // One signal has to cover the whole table; one per cell would notify views 2100 * 14 = 29400
    // times.
    QCOMPARE(changed.count(), 1);
    const QStringList row1000 = {
        "1000", "", "000000000000", "1", "0", "Д", "0", "0", "0", "0", "0", "0", "0", "0"};
    for (int c = 0; c < 14; ++c)
        QCOMPARE(table.cell(c, 1000), row1000.at(c));
    QCOMPARE(table.cell(0, 7), QStringLiteral("7"));
    QCOMPARE(table.cell(0, 2100), QStringLiteral("2100"));
    QCOMPARE(table.cell(1, 0), QStringLiteral("Назив"));
}

void ArticleTableTest::passesModelTester()
{
    ArticleTable table;
    // The tester follows the table's signals and checks the model as it changes, so the calls
    // below need no checks of their own. In QtTest mode a broken model rule fails the test. It is
    // declared after the table so that it is destroyed first.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.setData(table.index(3, 1), QStringLiteral("MLEKO"));
    table.ObrisiGrid();
    table.fillDefaults();
}

QTEST_GUILESS_MAIN(ArticleTableTest)
#include "tst_articletable.moc"
