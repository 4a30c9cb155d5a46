#include "grid/textgrid.h"

#include <QTest>

using namespace vantro;

class NumberTextsTest : public QObject
{
    Q_OBJECT
private slots:
    void everyCountGetsItsNumbers();
    void gridsShareNumbersButKeepTheirOwnCells();
};

// The texts are made once and grow as longer runs are asked for; each answer must still be
// exactly "1".."count", whatever was asked before.
void NumberTextsTest::everyCountGetsItsNumbers()
{
    for (const int count : {3, 12, 5, 0, 2100, 11, 2100, 2101, 1}) {
        QStringList expected;
        for (int n = 1; n <= count; ++n)
            expected.append(QString::number(n));
        QCOMPARE(numberTexts(count), expected);
    }
}

void NumberTextsTest::gridsShareNumbersButKeepTheirOwnCells()
{
    TextGrid first({"#", "a"}, 30);
    TextGrid second({"#", "a"}, 40);
    first.setCell(0, 7, QStringLiteral("x"));
    QCOMPARE(first.cell(0, 7), QStringLiteral("x"));
    QCOMPARE(second.cell(0, 7), QStringLiteral("7"));
    QCOMPARE(second.cell(0, 40), QStringLiteral("40"));
    QCOMPARE(numberTexts(8).at(6), QStringLiteral("7"));
    // A number text changed in place is a copy of its own.
    QString text = second.cell(0, 12);
    text.append(u'5');
    QCOMPARE(second.cell(0, 12), QStringLiteral("12"));
    QCOMPARE(numberTexts(12).at(11), QStringLiteral("12"));
}

QTEST_APPLESS_MAIN(NumberTextsTest)
#include "tst_numbertexts.moc"
