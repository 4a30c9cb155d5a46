// Frame layout, checksum, request building and the reply test, on the printed byte vectors.

#include "link/frame.h"
#include "link/rxbuffer.h"
#include "support/bytes.h"

#include <QTest>

#include <memory>

using namespace vantro;

namespace {

// The reply test on exactly `count` heap bytes, so that a read past them is a sanitizer fault.
bool replyOnExactCopy(const QByteArray& bytes, int count, quint8 command)
{
    auto copy = std::make_unique<quint8[]>(std::size_t(std::max(count, 1)));
    std::copy_n(raw(bytes), count, copy.get());
    return isReply(copy.get(), count, command);
}

} // namespace

class FramesTest : public QObject
{
    Q_OBJECT

private slots:
    void requestsMatchPrintedFrames_data();
    void requestsMatchPrintedFrames();
    void checksumIsIndependentOfBufferSize();
    void addressTakesLowEightBits_data();
    void addressTakesLowEightBits();
    void badAddressBuildsNothing_data();
    void badAddressBuildsNothing();
    void replyTest_data();
    void replyTest();
    void replyFedByteByBytePassesWhenComplete_data();
    void replyFedByteByBytePassesWhenComplete();
    void replyTestReadsNothingBeyondCount();
    void rxBufferDropsBytesBeyondCapacity();
    void largestReplyFillsTheBufferExactly();
    void rxBufferNumberIsBigEndianAndZeroBeyondCount();
    void requestDataIsCappedAtBufferSize();
};

void FramesTest::requestsMatchPrintedFrames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("delete barcodes, no data")
        << "1" << 0x2F << QByteArray() << hex("AA 55 01 2F 00 D0");
    QTest::newRow("read article 1")
        << "1" << 0x16 << recordNumberData(1) << hex("AA 55 01 16 02 00 01 E6");
    QTest::newRow("read operator 8")
        << "1" << 0x1A << recordNumberData(8) << hex("AA 55 01 1A 02 00 08 DB");
    QTest::newRow("read article 2100, AA as checksum")
        << "1" << 0x16 << recordNumberData(2100) << hex("AA 55 01 16 02 08 34 AB");
    QTest::newRow("sum of zero gives checksum 0")
        << "1" << 0x16 << hex("00 E7") << hex("AA 55 01 16 02 00 E7 00");
    QTest::newRow("address 0, sum of zero")
        << "0" << 0x00 << QByteArray() << hex("AA 55 00 00 00 00");
}

void FramesTest::requestsMatchPrintedFrames()
{
    QFETCH(QString, address);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);

    const auto built = BuildRequest(address, quint8(command), data);
    QVERIFY2(bool(built), qPrintable(built.error()));
    QCOMPARE(built->toHex(' '), frame.toHex(' '));
    QCOMPARE(CRC1(frame), quint8(frame.back()));
    QCOMPARE(buildFrame(quint8(frame[2]), quint8(command), data).toHex(' '), frame.toHex(' '));
    // A correct frame sums to zero from the address through the checksum.
    quint8 sum = 0;
    for (qsizetype i = 2; i < frame.size(); ++i)
        sum = quint8(sum + quint8(frame[i]));
    QCOMPARE(sum, quint8(0));
}

void FramesTest::checksumIsIndependentOfBufferSize()
{
    const QByteArray frame = hex("AA 55 01 16 02 00 01 E6");
    QByteArray request(Frame::RequestBufferSize, '\0');
    QByteArray reply(RxBuffer::Capacity, char(0x77)); // bytes after the frame must not count
    std::copy(frame.begin(), frame.end(), request.begin());
    std::copy(frame.begin(), frame.end(), reply.begin());
    QCOMPARE(CRC1(raw(request), int(request.size())), quint8(0xE6));
    QCOMPARE(CRC1(raw(reply), int(reply.size())), quint8(0xE6));
}

void FramesTest::addressTakesLowEightBits_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("258") << "258" << hex("AA 55 02 2F 00 CF");
    QTest::newRow("-1") << "-1" << hex("AA 55 FF 2F 00 D2");
    QTest::newRow("255") << "255" << hex("AA 55 FF 2F 00 D2");
    QTest::newRow("leading blank") << " 1" << hex("AA 55 01 2F 00 D0");
    QTest::newRow("plus sign") << "+1" << hex("AA 55 01 2F 00 D0");
}

void FramesTest::addressTakesLowEightBits()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, frame);

    const auto built = BuildRequest(address, Cmd::DeleteBarcodes);
    QVERIFY2(bool(built), qPrintable(built.error()));
    QCOMPARE(built->toHex(' '), frame.toHex(' '));
}

void FramesTest::badAddressBuildsNothing_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << " 1 ";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("beyond 32 bits") << "2147483648";
}

void FramesTest::badAddressBuildsNothing()
{
    QFETCH(QString, address);

    const auto built = BuildRequest(address, Cmd::ReadArticle, recordNumberData(1));
    QVERIFY(!built);
    QCOMPARE(built.error(), QStringLiteral("'%1' is not a valid integer value").arg(address));
}

void FramesTest::replyTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("accepted");

    const QByteArray article1 = hex("AA 55 01 16 02 00 01 E6");
    QTest::newRow("right frame") << article1 << 0x16 << true;
    QTest::newRow("no data") << hex("AA 55 01 2F 00 D0") << 0x2F << true;
    QTest::newRow("wrong first start byte") << hex("AB 55 01 16 02 00 01 E6") << 0x16 << false;
    QTest::newRow("wrong second start byte") << hex("AA 56 01 16 02 00 01 E6") << 0x16 << false;
    QTest::newRow("wrong command") << article1 << 0x1E << false;
    QTest::newRow("wrong checksum") << hex("AA 55 01 16 02 00 01 E7") << 0x16 << false;
    QTest::newRow("incomplete") << hex("AA 55 01 16 02 00 01") << 0x16 << false;
    QTest::newRow("length announces more") << hex("AA 55 01 16 03 00 01 E5") << 0x16 << false;
    QTest::newRow("extra byte") << hex("AA 55 01 16 02 00 01 E6 00") << 0x16 << false;
    QTest::newRow("two replies back to back") << article1 + article1 << 0x16 << false;
    QTest::newRow("stray byte before") << hex("00") + article1 << 0x16 << false;
    QTest::newRow("address differs") << hex("AA 55 07 16 02 00 01 E0") << 0x16 << true;
    QTest::newRow("AA and 55 inside data and checksum")
        << hex("AA 55 01 1E 02 AA E0 55") << 0x1E << true;
    QTest::newRow("frame inside data")
        << hex("AA 55 01 1E 06 AA 55 01 2F 00 D0 DC") << 0x1E << true;
    QTest::newRow("empty") << QByteArray() << 0x16 << false;
    QTest::newRow("header only") << hex("AA 55 01 2F 00") << 0x2F << false;
}

void FramesTest::replyTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, command);
    QFETCH(bool, accepted);

    QCOMPARE(replyOnExactCopy(bytes, int(bytes.size()), quint8(command)), accepted);

    RxBuffer whole;
    QCOMPARE(whole.append(bytes), 0);
    QCOMPARE(whole.count(), int(bytes.size()));
    QCOMPARE(whole.isReply(quint8(command)), accepted);
    // A buffer passes the test for one code at most.
    int codesPassed = 0;
    for (int code = 0; code < 256; ++code)
        codesPassed += whole.isReply(quint8(code)) ? 1 : 0;
    QVERIFY(codesPassed <= 1);
}

void FramesTest::replyFedByteByBytePassesWhenComplete_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("passesAt"); // bytes collected when the test first passes; 0: never

    const QByteArray article1 = hex("AA 55 01 16 02 00 01 E6");
    QTest::newRow("right frame") << article1 << 0x16 << 8;
    QTest::newRow("no data") << hex("AA 55 01 2F 00 D0") << 0x2F << 6;
    QTest::newRow("wrong first start byte") << hex("AB 55 01 16 02 00 01 E6") << 0x16 << 0;
    QTest::newRow("wrong command") << article1 << 0x1E << 0;
    QTest::newRow("wrong checksum") << hex("AA 55 01 16 02 00 01 E7") << 0x16 << 0;
    QTest::newRow("incomplete") << hex("AA 55 01 16 02 00 01") << 0x16 << 0;
    QTest::newRow("length announces more") << hex("AA 55 01 16 03 00 01 E5") << 0x16 << 0;
    // Arriving one by one, the reply is complete before the surplus comes.
    QTest::newRow("extra byte") << hex("AA 55 01 16 02 00 01 E6 00") << 0x16 << 8;
    QTest::newRow("stray byte before") << hex("00") + article1 << 0x16 << 0;
    QTest::newRow("address differs") << hex("AA 55 07 16 02 00 01 E0") << 0x16 << 8;
    QTest::newRow("AA and 55 inside data and checksum")
        << hex("AA 55 01 1E 02 AA E0 55") << 0x1E << 8;
    QTest::newRow("frame inside data") << hex("AA 55 01 1E 06 AA 55 01 2F 00 D0 DC") << 0x1E << 12;
}

void FramesTest::replyFedByteByBytePassesWhenComplete()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, command);
    QFETCH(int, passesAt);

    RxBuffer buffer;
    int firstPass = 0;
    for (qsizetype i = 0; i < bytes.size() && firstPass == 0; ++i) {
        buffer.append(bytes.mid(i, 1));
        if (buffer.isReply(quint8(command)))
            firstPass = buffer.count();
    }
    QCOMPARE(firstPass, passesAt);
}

void FramesTest::replyTestReadsNothingBeyondCount()
{
    // Every prefix of a valid reply, on storage of exactly its length: never accepted and, under
    // the address sanitizer, never read beyond.
    const QByteArray frame =
        hex("AA 55 01 1A 16 00 01 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "
            "10 11 12 13 14 00");
    QByteArray correct = frame;
    correct.back() = char(CRC1(frame));
    QVERIFY(replyOnExactCopy(correct, int(correct.size()), Cmd::ReadOperator));
    for (int count = 0; count < correct.size(); ++count)
        QVERIFY2(!replyOnExactCopy(correct, count, Cmd::ReadOperator),
                 qPrintable(QString::number(count)));

    // A count short of the frame fails even though the storage holds the whole frame.
    QVERIFY(!isReply(raw(correct), int(correct.size()) - 1, Cmd::ReadOperator));
}

void FramesTest::rxBufferDropsBytesBeyondCapacity()
{
    RxBuffer buffer;
    QCOMPARE(buffer.append(QByteArray(200, 'a')), 0);
    QCOMPARE(buffer.append(QByteArray(100, 'b')), 44);
    QCOMPARE(buffer.count(), RxBuffer::Capacity);
    QCOMPARE(buffer.append(QByteArray(1, 'c')), 1);
    QCOMPARE(buffer.collected(), QByteArray(200, 'a') + QByteArray(56, 'b'));

    buffer.reset();
    QCOMPARE(buffer.count(), 0);
    QCOMPARE(buffer.at(0), quint8(0));
    const QByteArray frame = hex("AA 55 01 2F 00 D0");
    buffer.append(frame);
    QVERIFY(buffer.isReply(Cmd::DeleteBarcodes));
}

void FramesTest::largestReplyFillsTheBufferExactly()
{
    const QByteArray largest = buildFrame(1, Cmd::ReadArticle, QByteArray(250, char(0xAA)));
    QCOMPARE(largest.size(), RxBuffer::Capacity);
    RxBuffer buffer;
    QCOMPARE(buffer.append(largest), 0);
    QVERIFY(buffer.isReply(Cmd::ReadArticle));

    // A frame announcing 251 or more data bytes can never fit, and the buffer never grows.
    RxBuffer tooLong;
    QCOMPARE(tooLong.append(buildFrame(1, Cmd::ReadArticle, QByteArray(251, '\1'))), 1);
    QCOMPARE(tooLong.count(), RxBuffer::Capacity);
    QVERIFY(!tooLong.isReply(Cmd::ReadArticle));
}

void FramesTest::rxBufferNumberIsBigEndianAndZeroBeyondCount()
{
    RxBuffer buffer;
    buffer.append(hex("AA 55 01 16 05 12 34 56 78 9A"));
    QCOMPARE(buffer.number(5, 2), quint64(0x1234));
    QCOMPARE(buffer.number(5, 5), quint64(0x123456789A));
    QCOMPARE(buffer.number(8, 4), quint64(0x789A0000));
    QCOMPARE(buffer.at(10), quint8(0));
    QCOMPARE(buffer.at(-1), quint8(0));
    QCOMPARE(buffer.at(RxBuffer::Capacity), quint8(0));
}

void FramesTest::requestDataIsCappedAtBufferSize()
{
    const auto built = BuildRequest(QStringLiteral("1"), Cmd::WriteArticle, QByteArray(300, '\1'));
    QVERIFY(bool(built));
    QCOMPARE(built->size(), Frame::RequestBufferSize);
    QCOMPARE(quint8(built->at(4)), quint8(Frame::MaxRequestData));
    QCOMPARE(CRC1(*built), quint8(built->back()));
}

QTEST_GUILESS_MAIN(FramesTest)
#include "tst_frames.moc"
