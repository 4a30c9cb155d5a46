#pragma once

#include "link/serialline.h"
#include "netsocket.h"
#include "telnet.h"

#include <QTimer>

#include <memory>
#include <optional>

namespace vantro {

// A network port name: tcp://HOST:PORT (a raw connection) or rfc2217://HOST:PORT (telnet with
// the serial-port option); an IPv6 host in brackets.
struct TcpPortName
{
    enum Protocol { Raw, Rfc2217 };
    QString host;
    quint16 port = 0;
    Protocol protocol = Raw;
};

// Whether the name asks for the network at all: it starts with tcp:// or rfc2217:// in any case.
bool isTcpPortName(const QString& name);
// The host, port and protocol of a well-formed network name.
std::optional<TcpPortName> parseTcpPortName(const QString& name);
// What a network name should look like, for the message that refuses a malformed one.
QString tcpPortNameForms();

// SerialLine over a TCP connection to a serial device server. Raw (tcp://): the server holds
// the register's line at 9600 8N2. RFC 2217 (rfc2217://): the line negotiates binary both
// ways and the serial-port option, sets 9600 8N2 (8N1 for a scanner) without flow control and waits
// for the server to confirm it, doubles every 0xFF it sends and undoes the doubling of what it
// receives. Either way, what arrives before the line has been quiet for a reply's time after
// the connect is left over from before and dropped, and a raw connection whose first bytes are
// telnet negotiation fails at once. open() starts all that and returns at once, so the window
// never waits on the network; bytes written meanwhile go out once the line is ready. A
// connection that is refused, not ready within the connect time-out, or dropped later is the
// line's failure.
class TcpSerialLine : public SerialLine
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 3000;
    // How long the line must be quiet after the connect before the first request: a little
    // more than the longest reply takes at 9600 baud, plus the network's own delay.
    static constexpr int kQuietMs = 100;

    explicit TcpSerialLine(QObject* parent = nullptr);
    ~TcpSerialLine() override { TcpSerialLine::close(); }

    void setConnectTimeout(int ms) { m_connectTimer.setInterval(ms); }
    void setQuietTime(int ms) { m_quietTimer.setInterval(ms); }
    // The stop bits an RFC 2217 connection sets: 2 (the register's, the default) or 1.
    void setStopBits(int bits)
    {
        m_stopSize = bits == 1 ? telnet::StopBitsOne : telnet::StopBitsTwo;
    }

    // False only for a name that is no network port name; otherwise the connection is on its
    // way.
    bool open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }

    // The connection stands and the line is set: requests may go.
    bool isConnected() const { return m_ready; }

signals:
    // The line is ready; what was written while it was on its way has gone out.
    void connected();

private:
    void onConnected();
    void onConnectTimeout();
    void onError(NetSocket::Error error);
    void onSocketReadyRead();
    void handleCommand(const telnet::Command& command);
    void settle();
    void becomeReady();
    void fail(const QString& error);
    QString place() const;

    std::unique_ptr<NetSocket> m_socket; // null when the network plug-in is missing
    QString m_socketError;
    QTimer m_connectTimer;
    QTimer m_quietTimer;
    QString m_name;
    TcpPortName m_target;
    QString m_error;
    bool m_open = false;
    bool m_settling = false;
    bool m_ready = false;
    // The first bytes of a raw connection, until they show whether a telnet server speaks.
    QByteArray m_first;
    bool m_firstChecked = false;
    QByteArray m_pending; // written before the line was ready
    QByteArray m_input;   // received data for readAll()
    telnet::Decoder m_decoder;
    int m_settingsAnswered = 0; // bit per RFC 2217 setting the server confirmed
    bool m_settingsSent = false;
    quint8 m_stopSize = telnet::StopBitsTwo;
    QList<quint16> m_answered; // options we have answered, so a negotiation never loops
};

} // namespace vantro
