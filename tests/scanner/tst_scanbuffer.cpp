/*
 * Feeds byte batches to a ScanBuffer and compares, batch by batch, which code comes out and how
 * many characters stay behind. A code is complete only when a batch's last byte is a carriage
 * return; until then characters gather, up to nineteen. Each table row starts with a new buffer,
 * so state carries over between its batches but not between rows.
 */
#include "scanner/scanbuffer.h"

#include <QTest>

using namespace vantro;

class ScanBufferTest : public QObject
{
    Q_OBJECT
private slots:
    void codeEndsOnlyWithADeliveryEndingInCarriageReturn_data();
    void codeEndsOnlyWithADeliveryEndingInCarriageReturn();
};

void ScanBufferTest::codeEndsOnlyWithADeliveryEndingInCarriageReturn_data()
{
    // One result per delivery: the code it completes, or an invalid QVariant for none.
    QTest::addColumn<QList<QByteArray>>("deliveries");
    // Must be as long as the list of deliveries, since the results are compared as whole lists.
    QTest::addColumn<QVariantList>("codes");
    // Characters still held after the last delivery.
    QTest::addColumn<int>("left");

    const QVariant none;
    const auto code = [](const char* text) { return QVariant(QString::fromLatin1(text)); };
    QTest::newRow("code and carriage return in one batch")
        << QList<QByteArray>{"8600123456789\r"} << QVariantList{code("8600123456789")} << 0;
    QTest::newRow("code split over batches")
        << QList<QByteArray>{"860", "0123456", "789", "\r"}
        << QVariantList{none, none, none, code("8600123456789")} << 0;
    // An empty code is still a code: it is a valid QVariant with an empty string, unlike none.
    QTest::newRow("carriage return alone")
        << QList<QByteArray>{"\r"} << QVariantList{code("")} << 0;
    QTest::newRow("carriage return inside a batch is part of the code")
        << QList<QByteArray>{"12\r34", "\r"} << QVariantList{none, code("12\r34")} << 0;
    // The last byte is the line feed, so nothing is completed and all five bytes stay.
    QTest::newRow("line feed after the carriage return withholds the code")
        << QList<QByteArray>{"123\r\n"} << QVariantList{none} << 5;
    QTest::newRow("each code starts from an empty buffer")
        << QList<QByteArray>{"12\r", "345\r"} << QVariantList{code("12"), code("345")} << 0;
    QTest::newRow("two codes in one batch come as one")
        << QList<QByteArray>{"12\r345\r"} << QVariantList{code("12\r345")} << 0;
    // The closing carriage return takes no place: twenty bytes arrive and nineteen characters come
    // out.
    QTest::newRow("nineteen characters fit") << QList<QByteArray>{"ABCDEFGHIJKLMNOPQRS\r"}
                                             << QVariantList{code("ABCDEFGHIJKLMNOPQRS")} << 0;
    QTest::newRow("characters beyond nineteen are dropped")
        << QList<QByteArray>{"ABCDEFGHIJKLMNOPQRSTUVWXY\r"}
        << QVariantList{code("ABCDEFGHIJKLMNOPQRS")} << 0;
    QTest::newRow("characters beyond nineteen over batches are dropped")
        << QList<QByteArray>{"ABCDEFGHIJ", "KLMNOPQRSTUV", "WX", "\r"}
        << QVariantList{none, none, none, code("ABCDEFGHIJKLMNOPQRS")} << 0;
    QTest::newRow("twenty characters leave nineteen waiting")
        << QList<QByteArray>{"ABCDEFGHIJKLMNOPQRST"} << QVariantList{none} << 19;
    // The nineteen letters fill the buffer, so "\r" and "X" are dropped, and a batch ending in "X"
    // completes nothing. The next carriage return delivers the letters.
    QTest::newRow("carriage return followed by more after nineteen is dropped with them")
        << QList<QByteArray>{"ABCDEFGHIJKLMNOPQRS\rX", "\r"}
        << QVariantList{none, code("ABCDEFGHIJKLMNOPQRS")} << 0;
    QTest::newRow("empty delivery changes nothing")
        << QList<QByteArray>{"12", ""} << QVariantList{none, none} << 2;
}

void ScanBufferTest::codeEndsOnlyWithADeliveryEndingInCarriageReturn()
{
    QFETCH(QList<QByteArray>, deliveries);
    QFETCH(QVariantList, codes);
    QFETCH(int, left);

    ScanBuffer buffer;
    QVariantList results;
    for (const QByteArray& bytes : deliveries) {
        const std::optional<QString> code = buffer.feed(bytes);
        // An empty optional becomes an invalid QVariant, which keeps "no code" apart from an empty
        // one.
        results.append(code ? QVariant(*code) : QVariant());
    }
    QCOMPARE(results, codes);
    QCOMPARE(buffer.count(), left);
}

QTEST_GUILESS_MAIN(ScanBufferTest)
#include "tst_scanbuffer.moc"
