// Telnet framing and the RFC 2217 settings, as bytes.

#include "net/telnet.h"

#include <QTest>

using namespace vantro;
using namespace vantro::telnet;

class TelnetTest : public QObject
{
    Q_OBJECT

private slots:
    void escapeDoublesEveryFF_data();
    void escapeDoublesEveryFF();
    void registerLineSettingsAreTheRfc2217Commands();
    void decoderSplitsDataFromCommands();
    void decoderKeepsACommandCutBetweenArrivals();
    void recognisesNegotiation_data();
    void recognisesNegotiation();
};

void TelnetTest::escapeDoublesEveryFF_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("none") << QByteArray("\xAA\x55\x01", 3) << QByteArray("\xAA\x55\x01", 3);
    QTest::newRow("one") << QByteArray("\x01\xFF\x02", 3) << QByteArray("\x01\xFF\xFF\x02", 4);
    QTest::newRow("a barcode of FF bytes")
        << QByteArray("\xFF\xFF\xFF", 3) << QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF", 6);
}

void TelnetTest::escapeDoublesEveryFF()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, wire);
    QCOMPARE(escape(data), wire);
    // And back, whole and byte by byte.
    Decoder whole;
    QList<Command> commands;
    QCOMPARE(whole.feed(wire, commands), data);
    Decoder bytewise;
    QByteArray back;
    for (const char byte : wire)
        back += bytewise.feed(QByteArray(1, byte), commands);
    QCOMPARE(back, data);
    QVERIFY(commands.isEmpty());
}

void TelnetTest::registerLineSettingsAreTheRfc2217Commands()
{
    // IAC SB COM-PORT-OPTION (44) command value IAC SE: baud 9600 (four bytes, most
    // significant first), 8 data bits, parity NONE (1), stop size 2, control: no flow control.
    const QByteArray expected = QByteArray::fromHex("FFFA2C0100002580FFF0"
                                                    "FFFA2C0208FFF0"
                                                    "FFFA2C0301FFF0"
                                                    "FFFA2C0402FFF0"
                                                    "FFFA2C0501FFF0");
    QCOMPARE(registerLineSettings(), expected);
    // A scanner's line: one stop bit.
    QCOMPARE(
        registerLineSettings(StopBitsOne),
        QByteArray(expected).replace(QByteArray::fromHex("2C0402"), QByteArray::fromHex("2C0401")));
}

void TelnetTest::decoderSplitsDataFromCommands()
{
    Decoder decoder;
    QList<Command> commands;
    // WILL BINARY, data, SB COM-PORT 101 (baud) with an FF doubled inside, NOP, data.
    const QByteArray wire = QByteArray::fromHex("FFFB00"
                                                "AA55"
                                                "FFFA2C6500FFFF2580FFF0"
                                                "FFF1"
                                                "01FFFF02");
    QCOMPARE(decoder.feed(wire, commands), QByteArray::fromHex("AA5501FF02"));
    QCOMPARE(commands.size(), 2);
    QCOMPARE(commands.at(0).verb, quint8(WILL));
    QCOMPARE(commands.at(0).option, quint8(Binary));
    QCOMPARE(commands.at(1).verb, quint8(SB));
    QCOMPARE(commands.at(1).option, quint8(ComPort));
    QCOMPARE(commands.at(1).payload, QByteArray::fromHex("6500FF2580"));
}

void TelnetTest::decoderKeepsACommandCutBetweenArrivals()
{
    Decoder decoder;
    QList<Command> commands;
    QCOMPARE(decoder.feed(QByteArray::fromHex("AAFF"), commands), QByteArray::fromHex("AA"));
    QCOMPARE(decoder.feed(QByteArray::fromHex("FD"), commands), QByteArray());
    QVERIFY(commands.isEmpty());
    QCOMPARE(decoder.feed(QByteArray::fromHex("2C55"), commands), QByteArray::fromHex("55"));
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().verb, quint8(DO));
    QCOMPARE(commands.first().option, quint8(ComPort));
}

void TelnetTest::recognisesNegotiation_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("negotiation");
    QTest::newRow("WILL") << QByteArray::fromHex("FFFB01") << true;
    QTest::newRow("DO") << QByteArray::fromHex("FFFD03") << true;
    QTest::newRow("SB") << QByteArray::fromHex("FFFA2C") << true;
    QTest::newRow("a lone IAC") << QByteArray::fromHex("FF") << false;
    QTest::newRow("a reply") << QByteArray::fromHex("AA5501") << false;
    QTest::newRow("IAC IAC") << QByteArray::fromHex("FFFF") << false;
}

void TelnetTest::recognisesNegotiation()
{
    QFETCH(QByteArray, first);
    QFETCH(bool, negotiation);
    QCOMPARE(isNegotiation(first), negotiation);
}

QTEST_APPLESS_MAIN(TelnetTest)
#include "tst_telnet.moc"
