/*
 * Checks searchArticles() against a table of 2100 rows, giving it a text and a mode and comparing
 * the row and message that come back. Barcodes must match whole and exactly; names match on a
 * part, with surrounding blanks removed and only a to z treated alike in both cases. The first
 * matching row wins, and row 0 means none, since rows count from 1. The search needs no window, so
 * the table is built directly and no dialog takes part.
 */
#include "grid/textgrid.h"
#include "search/articlesearch.h"

#include <QTest>

using namespace vantro;

namespace {

const QString EmptyText = QStringLiteral("Унесите податак за претраживање!!!");
const QString Found = QStringLiteral("Пронађен артикал");
const QString NotFound = QStringLiteral("Артикал није пронађен");

// 2100 rows with the start-up cells, and a few named articles.
std::unique_ptr<TextGrid> articleTable(bool named)
{
    auto table = std::make_unique<TextGrid>(QStringList(14, QStringLiteral("h")), 2100);
    for (int r = 1; r <= table->rows(); ++r) {
        table->setCell(2, r, QStringLiteral("000000000000"));
        table->setCell(3, r, QStringLiteral("1"));
        table->setCell(5, r, QStringLiteral("Д"));
    }
    // Without names column 1 is empty throughout, while the repeated filler barcode can still be
    // found.
    if (!named)
        return table;
    const auto article = [&](int row, const QString& name, const QString& barcode) {
        table->setCell(1, row, name);
        table->setCell(2, row, barcode);
    };
    article(5, QStringLiteral("COCA COLA 0.5"), QStringLiteral("8600123456789"));
    article(9, QStringLiteral("МЛЕКО 1Л"), QStringLiteral("8600000000009"));
    article(12, QStringLiteral("COCA COLA 1L"), QStringLiteral("8600123456796"));
    article(20, QStringLiteral("sok od jabuke"), QStringLiteral("8600000000020"));
    article(33, QStringLiteral("ŠEĆER"), QStringLiteral("8600000000033"));
    article(35, QStringLiteral("KAFA ZLATNA"), QStringLiteral("8600000000035"));
    article(36, QStringLiteral("pizza"), QStringLiteral("8600000000036"));
    // Shares its barcode with row 5, which must win as the earlier row, and has a name of blanks
    // only, which a search for blanks must not find.
    article(40, QStringLiteral("   "), QStringLiteral("8600123456789"));
    // The last row, so a search that stops one row early would miss it.
    article(2100, QStringLiteral("LAST ONE"), QStringLiteral("2100"));
    return table;
}

} // namespace

class ArticleSearchTest : public QObject
{
    Q_OBJECT
private slots:
    void searchFindsTheFirstMatchingRow_data();
    void searchFindsTheFirstMatchingRow();
};

void ArticleSearchTest::searchFindsTheFirstMatchingRow_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");

    // The mode passes through the data table as an int and is cast back in the test.
    const int B = int(SearchMode::Barcode);
    const int N = int(SearchMode::Name);
    QTest::newRow("exact barcode") << true << B << "8600123456796" << 12 << Found;
    QTest::newRow("barcode of two rows gives the first")
        << true << B << "8600123456789" << 5 << Found;
    // Barcode text is not trimmed: the same digits without the blank find row 12.
    QTest::newRow("barcode with a trailing blank")
        << true << B << "8600123456796 " << 0 << NotFound;
    QTest::newRow("barcode is not a part match") << true << B << "860012345679" << 0 << NotFound;
    QTest::newRow("barcode of the last row") << true << B << "2100" << 2100 << Found;
    QTest::newRow("barcode mode ignores names") << true << B << "COLA" << 0 << NotFound;
    QTest::newRow("start-up barcode selects row 1") << false << B << "000000000000" << 1 << Found;
    QTest::newRow("empty barcode text") << true << B << "" << 0 << EmptyText;
    QTest::newRow("empty name text") << true << N << "" << 0 << EmptyText;
    // Blanks are not the empty text: the answer is "not found" and not the request to enter
    // something. For names this matters more, since text trimmed to nothing would otherwise be
    // part of every name.
    QTest::newRow("blanks-only barcode") << true << B << "   " << 0 << NotFound;
    QTest::newRow("blanks-only name") << true << N << "   " << 0 << NotFound;
    QTest::newRow("name part, first of several") << true << N << "COLA" << 5 << Found;
    // Trimmed to "COLA 1L", which only row 12 contains; row 5 ends in "COLA 0.5".
    QTest::newRow("name with blanks around") << true << N << "  COLA 1L\t" << 12 << Found;
    // The literal is split after \x1f because a hex escape takes in all hex digits that follow,
    // and the "c" of "cola" is one.
    QTest::newRow("name with control characters around") << true << N
                                                         << "\n\x1f"
                                                            "cola 1l\r"
                                                         << 12 << Found;
    QTest::newRow("lower-case Latin finds capitals") << true << N << "coca cola 1l" << 12 << Found;
    QTest::newRow("capitals find lower-case Latin") << true << N << "JABUKE" << 20 << Found;
    QTest::newRow("lower-case z finds Z") << true << N << "kafa zlatna" << 35 << Found;
    QTest::newRow("capital Z finds lower-case z") << true << N << "PIZZA" << 36 << Found;
    // Only the ends are trimmed; two blanks inside do not match the single one in row 12.
    QTest::newRow("inner blanks are kept") << true << N << "COLA  1L" << 0 << NotFound;
    QTest::newRow("Cyrillic capitals match") << true << N << "МЛЕКО" << 9 << Found;
    // Row 9 holds the same word in capitals. Folding stops at a to z, so Cyrillic and letters such
    // as Š and Ć must be typed in the stored case.
    QTest::newRow("Cyrillic case is not folded") << true << N << "млеко" << 0 << NotFound;
    QTest::newRow("Latin beyond a-z is not folded") << true << N << "šećer" << 0 << NotFound;
    QTest::newRow("Latin beyond a-z matches exactly") << true << N << "ŠEĆER" << 33 << Found;
    QTest::newRow("name of the last row") << true << N << "last" << 2100 << Found;
    QTest::newRow("unknown name") << true << N << "PEPSI" << 0 << NotFound;
    QTest::newRow("start-up names match nothing") << false << N << "A" << 0 << NotFound;
}

void ArticleSearchTest::searchFindsTheFirstMatchingRow()
{
    QFETCH(bool, named);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, message);

    const auto table = articleTable(named);
    // The table is built anew for each data row, so no search sees changes from another.
    const SearchResult result = searchArticles(*table, text, SearchMode(mode));
    QCOMPARE(result.row, row);
    QCOMPARE(result.message, message);
}

QTEST_GUILESS_MAIN(ArticleSearchTest)
#include "tst_articlesearch.moc"
