#pragma once

#include "link/serialline.h"

#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace vantro {

// A port name of the form tcp://HOST:PORT (an IPv6 host in brackets).
struct TcpPortName
{
    QString host;
    quint16 port = 0;
};

// Whether the name asks for the network at all: it starts with tcp:// in any case.
bool isTcpPortName(const QString& name);
// The host and port of a well-formed tcp:// name.
std::optional<TcpPortName> parseTcpPortName(const QString& name);

// SerialLine over a raw TCP connection to a serial device server, which holds the register's
// line at 9600 8N2. open() starts the connection and returns at once, so the window never
// waits on the network; bytes written meanwhile go out once it stands. A connection that is
// refused, not made within the connect time-out, or dropped later is the line's failure.
class TcpSerialLine : public SerialLine
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 3000;

    explicit TcpSerialLine(QObject* parent = nullptr);
    ~TcpSerialLine() override { close(); }

    void setConnectTimeout(int ms) { m_connectTimer.setInterval(ms); }

    // False only for a name that is no tcp://HOST:PORT; otherwise the connection is on its way.
    bool open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

signals:
    // The connection stands; what was written while it was on its way has gone out.
    void connected();

private:
    void onConnected();
    void onConnectTimeout();
    void onError(QAbstractSocket::SocketError error);
    void fail(const QString& error);

    QTcpSocket m_socket;
    QTimer m_connectTimer;
    QString m_name;
    TcpPortName m_target;
    QString m_error;
    bool m_open = false;
};

} // namespace vantro
