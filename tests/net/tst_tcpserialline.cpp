// The network line on its own, against servers of the test on 127.0.0.1.

#include "link/qtserialline.h"
#include "net/portline.h"
#include "net/tcpserialline.h"
#include "support/ser2net.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace vantro;

class TcpSerialLineTest : public QObject
{
    Q_OBJECT

private slots:
    void parsesPortNames_data();
    void parsesPortNames();
    void carriesBytesBothWaysAndKeepsEarlyWrites();
    void refusedConnectionFailsNamingHostAndPort();
    void connectTimeOutHasItsOwnMessage();
    void droppedConnectionFails();
    void closingIsNoFailure();
    void portLineChoosesTheLineByName();
    void inputBeforeTheFirstRequestIsDropped();
    void rawConnectionToATelnetServerFailsAtOnce();
    void rfc2217SetsTheLineAndDoublesFF();
    void rfc2217RefusedFails();
};

void TcpSerialLineTest::parsesPortNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("host"); // empty: not a well-formed network port
    QTest::addColumn<int>("port");
    QTest::newRow("address") << "tcp://127.0.0.1:4001" << true << "127.0.0.1" << 4001;
    QTest::newRow("host name, upper case")
        << "TCP://shop-12.example:3001" << true << "shop-12.example" << 3001;
    QTest::newRow("IPv6") << "tcp://[::1]:2000" << true << "::1" << 2000;
    QTest::newRow("no port") << "tcp://127.0.0.1" << true << "" << 0;
    QTest::newRow("port 0") << "tcp://127.0.0.1:0" << true << "" << 0;
    QTest::newRow("port too big") << "tcp://127.0.0.1:65536" << true << "" << 0;
    QTest::newRow("no host") << "tcp://:4001" << true << "" << 0;
    QTest::newRow("a path") << "tcp://127.0.0.1:4001/ttyS0" << true << "" << 0;
    QTest::newRow("a user") << "tcp://user@127.0.0.1:4001" << true << "" << 0;
    QTest::newRow("a user and password")
        << "rfc2217://user:secret@127.0.0.1:2217" << true << "" << 0;
    QTest::newRow("RFC 2217") << "rfc2217://127.0.0.1:2217" << true << "127.0.0.1" << 2217;
    QTest::newRow("RFC 2217, upper case")
        << "RFC2217://till.example:7000" << true << "till.example" << 7000;
    QTest::newRow("RFC 2217 without port") << "rfc2217://127.0.0.1" << true << "" << 0;
    QTest::newRow("device") << "/dev/ttyS0" << false << "" << 0;
    QTest::newRow("device named tcp") << "/dev/tcp0" << false << "" << 0;
}

void TcpSerialLineTest::parsesPortNames()
{
    QFETCH(QString, name);
    QFETCH(bool, network);
    QFETCH(QString, host);
    QFETCH(int, port);
    QCOMPARE(isTcpPortName(name), network);
    const auto parsed = parseTcpPortName(name);
    QCOMPARE(parsed.has_value(), !host.isEmpty());
    if (parsed) {
        QCOMPARE(parsed->host, host);
        QCOMPARE(int(parsed->port), port);
        QCOMPARE(parsed->protocol, name.startsWith(QStringLiteral("rfc"), Qt::CaseInsensitive)
                                       ? TcpPortName::Rfc2217
                                       : TcpPortName::Raw);
    }
}

void TcpSerialLineTest::carriesBytesBothWaysAndKeepsEarlyWrites()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpSerialLine line;
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QSignalSpy failed(&line, &SerialLine::failed);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(line.isOpen());
    // Written before the connection stands: it goes once it does.
    QVERIFY(line.write(QByteArray("\xAA\x55\x01\x2F\x00\xD0", 6)));
    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    QTRY_COMPARE(connected.count(), 1);
    QTRY_COMPARE(peer->bytesAvailable(), 6);
    QCOMPARE(peer->readAll(), QByteArray("\xAA\x55\x01\x2F\x00\xD0", 6));

    QByteArray received;
    connect(&line, &SerialLine::readyRead, this, [&] { received += line.readAll(); });
    peer->write("reply");
    peer->flush();
    QTRY_COMPARE(received, QByteArray("reply"));
    QCOMPARE(failed.count(), 0);
}

void TcpSerialLineTest::refusedConnectionFailsNamingHostAndPort()
{
    const quint16 port = freeLoopbackPort();
    TcpSerialLine line;
    QSignalSpy failed(&line, &SerialLine::failed);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(port)));
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(!line.isOpen());
    const QString error = failed.first().first().toString();
    QVERIFY2(error.contains(QStringLiteral("127.0.0.1 port %1 refused").arg(port)),
             qPrintable(error));
    QCOMPARE(line.errorString(), error);
}

void TcpSerialLineTest::connectTimeOutHasItsOwnMessage()
{
    // A listener that accepts nothing, its backlog taken by one connection: the next
    // connection's handshake is never answered, all on 127.0.0.1.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0);
    QVERIFY(::listen(fd, 0) == 0);
    QVERIFY(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0);
    const quint16 port = ntohs(address.sin_port);
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(first.waitForConnected(5000));

    TcpSerialLine line;
    line.setConnectTimeout(200);
    QSignalSpy failed(&line, &SerialLine::failed);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(port)));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    ::close(fd);
    const QString error = failed.first().first().toString();
    QVERIFY2(error.contains(QStringLiteral("no connection to 127.0.0.1 port %1 within").arg(port)),
             qPrintable(error));
    QVERIFY(!line.isOpen());
}

void TcpSerialLineTest::droppedConnectionFails()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpSerialLine line;
    QSignalSpy failed(&line, &SerialLine::failed);
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(server.waitForNewConnection(5000));
    QTRY_COMPARE(connected.count(), 1);
    delete server.nextPendingConnection();
    QTRY_COMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("closed the connection")),
             qPrintable(failed.first().first().toString()));
    QVERIFY(!line.isOpen());
    QVERIFY(!line.write("x"));
}

void TcpSerialLineTest::closingIsNoFailure()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    TcpSerialLine line;
    QSignalSpy failed(&line, &SerialLine::failed);
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QTRY_COMPARE(connected.count(), 1);
    line.close();
    QVERIFY(!line.isOpen());
    QTest::qWait(50);
    QCOMPARE(failed.count(), 0);
}

void TcpSerialLineTest::portLineChoosesTheLineByName()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    PortLine line(QSerialPort::TwoStop);
    QSignalSpy failed(&line, &SerialLine::failed);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(qobject_cast<TcpSerialLine*>(line.current()));
    line.close();
    QVERIFY(!line.open(QStringLiteral("/dev/vantro-no-such-port")));
    QVERIFY(qobject_cast<QtSerialLine*>(line.current()));
    QVERIFY2(line.errorString().contains(QStringLiteral("/dev/vantro-no-such-port")),
             qPrintable(line.errorString()));
    // A malformed network name is refused at once, with the form it should have.
    QVERIFY(!line.open(QStringLiteral("tcp://127.0.0.1")));
    QVERIFY2(line.errorString().contains(QStringLiteral("tcp://HOST:PORT")),
             qPrintable(line.errorString()));
    QCOMPARE(failed.count(), 0);
}

void TcpSerialLineTest::inputBeforeTheFirstRequestIsDropped()
{
    // A reply left waiting in the server's buffer arrives at once after the connect: it
    // answers nothing the tool asks, and the first request goes only once the line is quiet.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray atPeer;
    QTcpSocket* peer = nullptr;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        peer = server.nextPendingConnection();
        peer->write(QByteArray::fromHex("AA550117260001"));
        peer->flush();
        connect(peer, &QTcpSocket::readyRead, this, [&] { atPeer += peer->readAll(); });
    });
    TcpSerialLine line;
    line.setQuietTime(50);
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QByteArray received;
    connect(&line, &SerialLine::readyRead, this, [&] { received += line.readAll(); });
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QVERIFY(line.write("request"));
    QTRY_COMPARE(connected.count(), 1);
    QTRY_COMPARE(atPeer, QByteArray("request"));
    peer->write("reply");
    peer->flush();
    QTRY_COMPARE(received, QByteArray("reply"));
}

void TcpSerialLineTest::rawConnectionToATelnetServerFailsAtOnce()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        // WILL ECHO, WILL SUPPRESS-GO-AHEAD: what a telnet accepter says first.
        peer->write(QByteArray::fromHex("FFFB01FFFB03"));
        peer->flush();
    });
    TcpSerialLine line;
    line.setQuietTime(10000); // the failure comes from the bytes, not from any wait
    QSignalSpy failed(&line, &SerialLine::failed);
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QVERIFY(line.open(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort())));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 2000);
    const QString error = failed.first().first().toString();
    QVERIFY2(error.contains(QStringLiteral("telnet")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.serverPort())),
             qPrintable(error));
    QVERIFY(!line.isOpen());
    QCOMPARE(connected.count(), 0);
}

// The server's side of an RFC 2217 connection: what it received, and a way to answer.
struct Rfc2217Peer
{
    QTcpSocket* socket = nullptr;
    QByteArray received;
};

void TcpSerialLineTest::rfc2217SetsTheLineAndDoublesFF()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    Rfc2217Peer peer;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        peer.socket = server.nextPendingConnection();
        connect(peer.socket, &QTcpSocket::readyRead, this,
                [&] { peer.received += peer.socket->readAll(); });
    });
    TcpSerialLine line;
    line.setQuietTime(20);
    QSignalSpy connected(&line, &TcpSerialLine::connected);
    QSignalSpy failed(&line, &SerialLine::failed);
    QByteArray received;
    connect(&line, &SerialLine::readyRead, this, [&] { received += line.readAll(); });
    QVERIFY(line.open(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.serverPort())));
    // Written before the line is set: it waits for the settings, and its FF is doubled.
    QVERIFY(line.write(QByteArray::fromHex("AAFF01")));
    // WILL BINARY, DO BINARY, WILL COM-PORT-OPTION.
    QTRY_COMPARE(peer.received, QByteArray::fromHex("FFFB00FFFD00FFFB2C"));
    peer.received.clear();
    // The server agrees and asks for ECHO, which the line refuses.
    peer.socket->write(QByteArray::fromHex("FFFD2CFFFB00FFFD00FFFB01"));
    peer.socket->flush();
    const QByteArray settings = QByteArray::fromHex("FFFA2C0100002580FFF0"
                                                    "FFFA2C0208FFF0"
                                                    "FFFA2C0301FFF0"
                                                    "FFFA2C0402FFF0"
                                                    "FFFA2C0501FFF0");
    QTRY_COMPARE(peer.received, settings + QByteArray::fromHex("FFFE01"));
    peer.received.clear();
    QCOMPARE(connected.count(), 0);
    // The server confirms each setting (command + 100); data before then is left over.
    peer.socket->write(QByteArray::fromHex("AA55FFFA2C6500002580FFF0"
                                           "FFFA2C6608FFF0"
                                           "FFFA2C6701FFF0"
                                           "FFFA2C6802FFF0"
                                           "FFFA2C6901FFF0"));
    peer.socket->flush();
    QTRY_COMPARE(connected.count(), 1);
    QTRY_COMPARE(peer.received, QByteArray::fromHex("AAFFFF01"));
    peer.socket->write(QByteArray::fromHex("01FFFF02"));
    peer.socket->flush();
    QTRY_COMPARE(received, QByteArray::fromHex("01FF02"));
    QCOMPARE(failed.count(), 0);
}

void TcpSerialLineTest::rfc2217RefusedFails()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write(QByteArray::fromHex("FFFE2C")); // DONT COM-PORT-OPTION
        peer->flush();
    });
    TcpSerialLine line;
    QSignalSpy failed(&line, &SerialLine::failed);
    QVERIFY(line.open(QStringLiteral("rfc2217://127.0.0.1:%1").arg(server.serverPort())));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 2000);
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("RFC 2217")),
             qPrintable(failed.first().first().toString()));
}

QTEST_GUILESS_MAIN(TcpSerialLineTest)
#include "tst_tcpserialline.moc"
