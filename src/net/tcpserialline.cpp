/*
 * Carries a serial line over a TCP connection, either raw or with RFC 2217 telnet negotiation.
 * open() only starts the connection; until the line is ready, written bytes queue in m_pending. A
 * raw line settles as soon as it is connected, an RFC 2217 one after the server has confirmed the
 * line settings. Settling waits for a quiet spell, then becomeReady() sends the queue. A failure
 * after open() has returned goes through fail(), which closes the line before it signals.
 */
#include "tcpserialline.h"

#include <QUrl>

#include <utility>

namespace vantro {

namespace {

const QLatin1String kRawScheme("tcp://");
const QLatin1String kRfc2217Scheme("rfc2217://");

// The bit of each RFC 2217 setting in TcpSerialLine's tally of the server's confirmations.
constexpr int settingBit(quint8 command)
{
    // RFC 2217 numbers these settings 1 to 5, so their bits are 1, 2, 4, 8 and 16, and
    // kAllSettings is 31.
    return 1 << (command - telnet::SetBaudRate);
}
constexpr int kAllSettings = settingBit(telnet::SetBaudRate) | settingBit(telnet::SetDataSize) |
                             settingBit(telnet::SetParity) | settingBit(telnet::SetStopSize) |
                             settingBit(telnet::SetControl);

} // namespace

bool isTcpPortName(const QString& name)
{
    return name.startsWith(kRawScheme, Qt::CaseInsensitive) ||
           name.startsWith(kRfc2217Scheme, Qt::CaseInsensitive);
}

std::optional<TcpPortName> parseTcpPortName(const QString& name)
{
    if (!isTcpPortName(name))
        return std::nullopt;
    // Only the authority: a path, query, user or fragment has no meaning for a serial server.
    const QUrl url(name, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0 || !url.path().isEmpty() ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    const TcpPortName::Protocol protocol =
        name.startsWith(kRawScheme, Qt::CaseInsensitive) ? TcpPortName::Raw : TcpPortName::Rfc2217;
    return TcpPortName{url.host(), quint16(url.port()), protocol};
}

QString tcpPortNameForms()
{
    return QStringLiteral("tcp://HOST:PORT or rfc2217://HOST:PORT");
}

TcpSerialLine::TcpSerialLine(QObject* parent) : SerialLine(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(kQuietMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &TcpSerialLine::onConnectTimeout);
    connect(&m_quietTimer, &QTimer::timeout, this, &TcpSerialLine::becomeReady);
    // Without the plug-in the object still exists; the reason is kept and each open() with a
    // well-formed name reports it.
    m_socket = makeNetSocket(&m_socketError);
    if (!m_socket)
        return;
    m_socket->onConnected = [this] { onConnected(); };
    m_socket->onReadyRead = [this] { onSocketReadyRead(); };
    m_socket->onError = [this](NetSocket::Error error) { onError(error); };
    // A peer that closes cleanly reports RemoteHostClosedError first; this catches the rest.
    m_socket->onDisconnected = [this] {
        if (m_open)
            fail(tr("Serial port %1: the connection to %2 port %3 was closed")
                     .arg(m_name, m_target.host)
                     .arg(m_target.port));
    };
}

QString TcpSerialLine::place() const
{
    return tr("%1 port %2").arg(m_target.host).arg(m_target.port);
}

bool TcpSerialLine::open(const QString& name)
{
    // Ends an earlier connection and clears its leftovers, so each open starts from the same
    // state.
    close();
    m_error.clear();
    const std::optional<TcpPortName> target = parseTcpPortName(name);
    if (!target) {
        m_error = tr("Unable to open com port %1: a network port is written %2")
                      .arg(name, tcpPortNameForms());
        return false;
    }
    if (!m_socket) {
        m_error = tr("Unable to open com port %1: the program's network part is missing (%2)")
                      .arg(name, m_socketError);
        return false;
    }
    m_name = name;
    m_target = *target;
    // Set before the connection exists: isOpen() means the attempt is under way or has succeeded.
    // The error callbacks ignore a line that is not open, so this must come before
    // connectToHost().
    m_open = true;
    m_socket->connectToHost(m_target.host, m_target.port);
    // One limit covers connecting, negotiating and settling together; only becomeReady() or
    // close() stops it.
    m_connectTimer.start();
    return true;
}

void TcpSerialLine::close()
{
    // Cleared before abort(), which can report the disconnection at once: the callback then finds
    // the line closed and raises no failure.
    m_open = false;
    m_settling = false;
    m_ready = false;
    m_connectTimer.stop();
    m_quietTimer.stop();
    m_first.clear();
    m_firstChecked = false;
    m_pending.clear();
    m_input.clear();
    // A telnet command cut off by the old connection's end must not run on into the next one's
    // bytes.
    m_decoder = {};
    m_settingsAnswered = 0;
    m_settingsSent = false;
    m_answered.clear();
    if (m_socket && m_socket->state() != NetSocket::Unconnected)
        m_socket->abort();
}

bool TcpSerialLine::isOpen() const
{
    return m_open;
}

bool TcpSerialLine::write(const QByteArray& bytes)
{
    if (!m_open) {
        m_error = tr("The port is not open");
        return false;
    }
    // In telnet a data byte 0xFF would start a command, so it is sent doubled: 41 FF goes out as
    // 41 FF FF. Escaping comes before queuing, so m_pending holds wire bytes and is sent as it
    // stands.
    const QByteArray wire =
        m_target.protocol == TcpPortName::Rfc2217 ? telnet::escape(bytes) : bytes;
    if (!m_ready) {
        m_pending += wire;
        return true;
    }
    // Compared with the escaped size: a 10-byte frame holding one 0xFF is 11 bytes on the wire.
    if (m_socket->write(wire) != wire.size()) {
        m_error = tr("Serial port %1: %2").arg(m_name, m_socket->errorString());
        return false;
    }
    return true;
}

QByteArray TcpSerialLine::readAll()
{
    return std::exchange(m_input, {});
}

void TcpSerialLine::onConnected()
{
    // A request is a few bytes that its reply waits for: never held back to fill a segment.
    m_socket->setLowDelay();
    if (m_target.protocol == TcpPortName::Raw) {
        settle();
        return;
    }
    using namespace telnet;
    // Offers binary both ways and the serial-port option. The line settings wait for the server's
    // DO ComPort, handled in handleCommand().
    m_socket->write(negotiation(WILL, Binary) + negotiation(DO, Binary) +
                    negotiation(WILL, ComPort));
}

void TcpSerialLine::settle()
{
    m_settling = true;
    // Bytes that arrive while settling start this timer again; the connect timer bounds the total
    // wait.
    m_quietTimer.start();
}

void TcpSerialLine::becomeReady()
{
    // Either timer can lead here, so a second call must do nothing.
    if (!m_open || m_ready)
        return;
    m_settling = false;
    m_ready = true;
    m_connectTimer.stop();
    m_quietTimer.stop();
    m_input.clear();
    if (!m_pending.isEmpty()) {
        // The queue goes out before connected() is emitted, so what a listener writes in answer
        // follows the earlier requests.
        m_socket->write(std::exchange(m_pending, {}));
    }
    emit connected();
}

void TcpSerialLine::onSocketReadyRead()
{
    // Read even when the line is closed, so that the bytes leave the socket.
    QByteArray bytes = m_socket->readAll();
    if (!m_open)
        return;
    if (m_target.protocol == TcpPortName::Raw && !m_firstChecked) {
        m_first += bytes;
        if (m_first.isEmpty())
            return;
        // A lone 0xFF may be data or the start of a telnet command; the second byte decides. Any
        // other first byte is judged at once.
        if (m_first.size() < 2 && quint8(m_first[0]) == telnet::IAC)
            return;
        m_firstChecked = true;
        if (telnet::isNegotiation(m_first)) {
            fail(tr("Serial port %1: the server at %2 speaks telnet, not raw TCP; use "
                    "rfc2217://%3:%4 for a telnet (RFC 2217) server, or give the port a raw "
                    "accepter (tcp)")
                     .arg(m_name, place(), m_target.host)
                     .arg(m_target.port));
            return;
        }
        // Hands on all that was collected, including a 0xFF held from an earlier arrival.
        bytes = std::exchange(m_first, {});
    }
    if (m_target.protocol == TcpPortName::Rfc2217) {
        QList<telnet::Command> commands;
        // The decoder takes the commands out and returns the plain data. It is a member because a
        // command may be split between two arrivals.
        bytes = m_decoder.feed(bytes, commands);
        for (const telnet::Command& command : std::as_const(commands)) {
            handleCommand(command);
            // A command may have failed the line, and close() has then reset the state the rest
            // would use.
            if (!m_open)
                return;
        }
    }
    if (bytes.isEmpty())
        return;
    if (!m_ready) {
        // Left over from before the connect: it answers nothing the tool will ask.
        if (m_settling)
            m_quietTimer.start();
        return;
    }
    m_input += bytes;
    emit readyRead();
}

void TcpSerialLine::handleCommand(const telnet::Command& command)
{
    using namespace telnet;
    // Answers each verb and option pair once per connection, so two ends that keep repeating
    // themselves cannot loop. The key for verb 0xFC and option 1 is 0xFC01.
    const auto answerOnce = [this](quint8 verb, quint8 option) {
        const quint16 key = quint16(verb << 8 | option);
        if (m_answered.contains(key))
            return;
        m_answered << key;
        m_socket->write(negotiation(verb, option));
    };
    switch (command.verb) {
    case DO:
        // A repeated DO does not send the settings again. Binary and ComPort get no answer below,
        // since onConnected() has already offered both.
        if (command.option == ComPort && !m_settingsSent) {
            m_settingsSent = true;
            m_socket->write(registerLineSettings(m_stopSize));
        } else if (command.option == SuppressGoAhead) {
            answerOnce(WILL, command.option);
        } else if (command.option != Binary && command.option != ComPort) {
            answerOnce(WONT, command.option);
        }
        return;
    case WILL:
        if (command.option == SuppressGoAhead)
            answerOnce(DO, command.option);
        else if (command.option != Binary)
            answerOnce(DONT, command.option);
        return;
    case DONT:
        // Only this refusal ends the attempt: without the option the line settings cannot be sent.
        if (command.option == ComPort)
            fail(tr("Unable to open com port %1: the server at %2 does not speak RFC 2217 (it "
                    "refused the serial-port option)")
                     .arg(m_name, place()));
        return;
    case SB:
        break;
    default:
        return;
    }
    // Confirmations count only while negotiating; once settling has begun the tally is complete.
    if (command.option != ComPort || command.payload.isEmpty() || m_ready || m_settling)
        return;
    const quint8 reply = quint8(command.payload[0]);
    // The server answers with the client's code plus ServerOffset, 100 in RFC 2217: 101 confirms
    // SetBaudRate, while 106 reports line state and is passed over.
    if (reply <= ServerOffset || reply > ServerOffset + SetControl)
        return; // a notification of the line's or modem's state
    const quint8 setting = quint8(reply - ServerOffset);
    const QByteArray value = command.payload.mid(1);
    QByteArray wanted;
    switch (setting) {
    case SetBaudRate:
        // The rate is four bytes, high byte first: 9600 is 0x2580, so 00 00 25 80.
        wanted = telnet::bytes({0, 0, 9600 >> 8, 9600 & 0xFF});
        break;
    case SetDataSize:
        wanted = QByteArray(1, 8);
        break;
    case SetParity:
        wanted = QByteArray(1, char(ParityNone));
        break;
    case SetStopSize:
        wanted = QByteArray(1, char(m_stopSize));
        break;
    // SetControl leaves `wanted` empty, so any value the server reports for it is accepted.
    default:
        break;
    }
    if (!wanted.isEmpty() && value != wanted) {
        fail(tr("Unable to open com port %1: the server at %2 did not set its line to 9600 "
                "baud 8N%3")
                 .arg(m_name, place())
                 .arg(m_stopSize));
        return;
    }
    // Confirmations may come in any order, and a repeated one sets the same bit again.
    m_settingsAnswered |= settingBit(setting);
    if (m_settingsAnswered == kAllSettings)
        settle();
}

void TcpSerialLine::onConnectTimeout()
{
    if (!m_open || m_ready)
        return;
    if (m_settling) {
        // Bytes without end: the first request goes anyway, and its reply will tell.
        becomeReady();
        return;
    }
    // A raw line starts settling on connection, so a connected line that is not settling is an RFC
    // 2217 one with settings still unconfirmed.
    if (m_socket->state() == NetSocket::Connected) {
        fail(tr("Unable to open com port %1: the server at %2 did not set up the serial line "
                "(RFC 2217) within %3 s")
                 .arg(m_name, place())
                 .arg(m_connectTimer.interval() / 1000.0));
        return;
    }
    fail(tr("Unable to open com port %1: no connection to %2 port %3 within %4 s")
             .arg(m_name, m_target.host)
             .arg(m_target.port)
             .arg(m_connectTimer.interval() / 1000.0));
}

void TcpSerialLine::onError(NetSocket::Error error)
{
    if (!m_open)
        return;
    // Unconnected counts as connecting too, as the socket may already have fallen back to it when
    // the error is reported.
    const bool connecting =
        m_socket->state() != NetSocket::Connected && m_socket->state() != NetSocket::Closing;
    if (connecting && error != NetSocket::RemoteClosed) {
        QString reason;
        switch (error) {
        case NetSocket::Refused:
            reason = tr("%1 refused the connection (no serial server listens there)").arg(place());
            break;
        case NetSocket::HostNotFound:
            reason = tr("host %1 not found").arg(m_target.host);
            break;
        default:
            reason = tr("%1: %2").arg(place(), m_socket->errorString());
            break;
        }
        fail(tr("Unable to open com port %1: %2").arg(m_name, reason));
        return;
    }
    // A remote close implies there was a connection, so it is reported here whatever state the
    // socket shows.
    if (error == NetSocket::RemoteClosed)
        fail(tr("Serial port %1: the serial server at %2 closed the connection; another client "
                "may have taken the register")
                 .arg(m_name, place()));
    else
        fail(tr("Serial port %1: %2: %3").arg(m_name, place(), m_socket->errorString()));
}

void TcpSerialLine::fail(const QString& error)
{
    // One failure can arrive as both an error and a disconnection; only the first is reported.
    if (!m_open)
        return;
    m_error = error;
    // Closed before the signal, so listeners find isOpen() false. close() leaves m_error alone,
    // and errorString() still gives the reason.
    close();
    emit failed(m_error);
}

} // namespace vantro
