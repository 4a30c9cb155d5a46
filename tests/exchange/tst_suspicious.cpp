/*
 * Exercises the check that tells ordinary cell edits from ones that look like spreadsheet or
 * encoding damage. The cases fill a baseline grid and an equal second grid, change cells in the
 * second, let planChanges work out the differing rows and hand that plan to findSuspicions.
 * Articles get a data-driven case per kind of damage plus a check of the Serbian description text,
 * and departments get one case with a point as separator. The separator passed to the check always
 * matches the one set in the layout.
 */
#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "departments/departmentexchanges.h"
#include "departments/departmenttable.h"
#include "exchange/suspicious.h"

#include <QTest>

using namespace vantro;

// Makes the enum known to Qt's meta-type system, through which the QList<Suspicion::Kind> column
// of the data table passes.
Q_DECLARE_METATYPE(Suspicion::Kind)

namespace {

// Article 7 as a register holds it, for the cases to change one cell of.
void fillRow(TextGrid& table, int row)
{
    // The position in this list is the column number, so the order has to follow ArticleColumn.
    const QStringList cells = {
        QString::number(row), "000005", "000000023757", "1", "12,5", "А", "12,345", "0"};
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, row, cells[c]);
}

} // namespace

class SuspiciousTest : public QObject
{
    Q_OBJECT

private slots:
    void changedCellIsJudged_data();
    void changedCellIsJudged();
    void descriptionNamesKindColumnRowsAndFix();
    void departmentPriceLosingItsSeparator();
};

// QTest pairs this with changedCellIsJudged by the _data suffix and runs that slot once per row
// added here.
void SuspiciousTest::changedCellIsJudged_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<Suspicion::Kind>>("kinds"); // empty: an ordinary change

    using K = QList<Suspicion::Kind>;
    QTest::newRow("barcode loses its zeros")
        << int(ArticleColumn::Barcode) << "23757" << K{Suspicion::LeadingZeros};
    QTest::newRow("name of digits loses its zeros")
        << int(ArticleColumn::Name) << "5" << K{Suspicion::LeadingZeros};
    QTest::newRow("other barcode") << int(ArticleColumn::Barcode) << "23758" << K{};
    // 12,345 without its comma is 12345, a factor of 1000, while the next row turns 12,5 into 125,
    // a factor of 10.
    QTest::newRow("quantity loses its separator")
        << int(ArticleColumn::Quantity) << "12345" << K{Suspicion::PowerOfTen};
    QTest::newRow("price times ten")
        << int(ArticleColumn::Price) << "125" << K{Suspicion::PowerOfTen};
    QTest::newRow("new price") << int(ArticleColumn::Price) << "13,9" << K{};
    // Only growth counts here: 12,5 down to 1,25 is also a power of ten, yet passes as an ordinary
    // change.
    QTest::newRow("price a tenth") << int(ArticleColumn::Price) << "1,25" << K{};
    QTest::newRow("date for the price")
        << int(ArticleColumn::Price) << "12.05.2026" << K{Suspicion::DateOrTime};
    QTest::newRow("month name for the group")
        << int(ArticleColumn::Group) << "1-Jan" << K{Suspicion::DateOrTime};
    QTest::newRow("time for the quantity")
        << int(ArticleColumn::Quantity) << "12:34" << K{Suspicion::DateOrTime};
    QTest::newRow("UTF-8 read as Windows-1251")
        << int(ArticleColumn::Name) << "РњР›Р•РљРћ" << K{Suspicion::MisreadUtf8};
    // С and Ј are the bytes D1 A3 in Windows-1251, which also form a valid UTF-8 pair, so one such
    // pair in a real name must not be enough to report it.
    QTest::newRow("Cyrillic name") << int(ArticleColumn::Name) << "МОЈА СЈАЈ" << K{};
    QTest::newRow("price with three decimals")
        << int(ArticleColumn::Price) << "1,188" << K{Suspicion::ExtraDecimals};
    // The third decimal is zero, so dropping it leaves the value at 1,18; with 1,188 above, a
    // digit would be lost.
    QTest::newRow("price with a zero beyond") << int(ArticleColumn::Price) << "1,180" << K{};
}

void SuspiciousTest::changedCellIsJudged()
{
    QFETCH(int, column);
    QFETCH(QString, after);
    QFETCH(QList<Suspicion::Kind>, kinds);

    ArticleLayout layout;
    layout.decimalSeparator = QStringLiteral(",");
    ArticleTable baseline;
    fillRow(baseline, 7);
    ArticleTable table;
    fillRow(table, 7);
    table.setCell(column, 7, after);
    const UploadPlan plan = planChanges(layout, table, baseline);
    QList<Suspicion::Kind> found;
    if (plan.badRow) {
        // A date stops the plan as a data error; the change itself still says what it was.
        QCOMPARE(*plan.badRow, 7);
        // Without a usable plan the change is judged directly, from its row, column, old text and
        // new text; no result leaves found empty.
        const auto one =
            judgeChange(layout, {7, column, baseline.cell(column, 7), after}, QStringLiteral(","));
        if (one)
            found.append(one->kind);
    } else {
        // Even an ordinary change must be in the plan, so an empty result means the row was judged
        // and not that it was missed.
        QCOMPARE(plan.rows, QList<int>{7});
        for (const Suspicion& s : findSuspicions(layout, plan, QStringLiteral(","))) {
            QCOMPARE(s.row, 7);
            QCOMPARE(s.column, column);
            found.append(s.kind);
        }
    }
    // Compares the whole list, so a second suspicion for the same cell fails the case too.
    QCOMPARE(found, kinds);
}

void SuspiciousTest::descriptionNamesKindColumnRowsAndFix()
{
    ArticleLayout layout;
    layout.decimalSeparator = QStringLiteral(",");
    ArticleTable baseline;
    ArticleTable table;
    // Eight equal changes exceed the five examples the description spells out, which brings out
    // its closing "...".
    for (int row = 1; row <= 8; ++row) {
        fillRow(baseline, row);
        fillRow(table, row);
        table.setCell(ArticleColumn::Barcode, row, "23757");
    }
    // Row 3 now has two changed cells, each reported on its own: eight barcodes and one price make
    // nine.
    table.setCell(ArticleColumn::Price, 3, "1,188");
    const QList<Suspicion> found =
        findSuspicions(layout, planChanges(layout, table, baseline), QStringLiteral(","));
    QCOMPARE(found.size(), 9);
    // Trimming keeps a final line break from adding an empty last entry to the list.
    const QStringList lines = describeSuspicions(found, table).trimmed().split(u'\n');
    // Suspicions are grouped by kind and column with a count in front. The price is shown cut to
    // 1,18, where rounding 1,188 would give 1,19.
    QCOMPARE(lines,
             QStringList({"8 × колона „Бар-код“: водеће нуле изгубљене; увезите колону као "
                          "текст или сачувајте као .xlsx (ред 1: „000000023757“ -> „23757“, "
                          "ред 2: „000000023757“ -> „23757“, ред 3: „000000023757“ -> „23757“, "
                          "ред 4: „000000023757“ -> „23757“, ред 5: „000000023757“ -> „23757“, "
                          "...)",
                          "1 × колона „Цена“: више децимала него што поље чува (ред 3, цена "
                          "1,188 биће уписано као 1,18)"}));
}

void SuspiciousTest::departmentPriceLosingItsSeparator()
{
    DepartmentLayout layout;
    layout.decimalSeparator = QStringLiteral(".");
    DepartmentTable baseline;
    DepartmentTable table;
    for (TextGrid* t : {static_cast<TextGrid*>(&baseline), static_cast<TextGrid*>(&table)}) {
        t->setCell(DepartmentColumn::Name, 2, "Пиће");
        t->setCell(DepartmentColumn::Price, 2, "1.5");
        t->setCell(DepartmentColumn::Group, 2, "1");
        t->setCell(DepartmentColumn::Tax, 2, "А");
    }
    // The grids were equal until here, so 1.5 becoming 15 is the only change and must give exactly
    // one suspicion.
    table.setCell(DepartmentColumn::Price, 2, "15");
    const QList<Suspicion> found =
        findSuspicions(layout, planChanges(layout, table, baseline), QStringLiteral("."));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].kind, Suspicion::PowerOfTen);
    QCOMPARE(found[0].column, int(DepartmentColumn::Price));
}

QTEST_GUILESS_MAIN(SuspiciousTest)
#include "tst_suspicious.moc"
