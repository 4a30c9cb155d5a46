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

QTEST_GUILESS_MAIN(TcpSerialLineTest)
#include "tst_tcpserialline.moc"
