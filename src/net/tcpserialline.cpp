#include "tcpserialline.h"

#include <QHostAddress>
#include <QUrl>

namespace vantro {

namespace {

const QLatin1String kScheme("tcp://");

} // namespace

bool isTcpPortName(const QString& name)
{
    return name.startsWith(kScheme, Qt::CaseInsensitive);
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
    return TcpPortName{url.host(), quint16(url.port())};
}

TcpSerialLine::TcpSerialLine(QObject* parent) : SerialLine(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &TcpSerialLine::onConnectTimeout);
    connect(&m_socket, &QTcpSocket::connected, this, &TcpSerialLine::onConnected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SerialLine::readyRead);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TcpSerialLine::onError);
    // A peer that closes cleanly reports RemoteHostClosedError first; this catches the rest.
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_open)
            fail(tr("Serial port %1: the connection to %2 port %3 was closed")
                     .arg(m_name, m_target.host)
                     .arg(m_target.port));
    });
}

bool TcpSerialLine::open(const QString& name)
{
    close();
    m_error.clear();
    const std::optional<TcpPortName> target = parseTcpPortName(name);
    if (!target) {
        m_error =
            tr("Unable to open com port %1: a network port is written tcp://HOST:PORT").arg(name);
        return false;
    }
    m_name = name;
    m_target = *target;
    m_open = true;
    m_socket.connectToHost(m_target.host, m_target.port);
    m_connectTimer.start();
    return true;
}

void TcpSerialLine::close()
{
    m_open = false;
    m_connectTimer.stop();
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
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
    // While the connection is on its way the socket keeps the bytes for it.
    if (m_socket.write(bytes) != bytes.size()) {
        m_error = tr("Serial port %1: %2").arg(m_name, m_socket.errorString());
        return false;
    }
    if (isConnected())
        m_socket.flush();
    return true;
}

QByteArray TcpSerialLine::readAll()
{
    return m_socket.readAll();
}

void TcpSerialLine::onConnected()
{
    m_connectTimer.stop();
    // A request is a few bytes that its reply waits for: never held back to fill a segment.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket.flush();
    emit connected();
}

void TcpSerialLine::onConnectTimeout()
{
    if (!m_open || isConnected())
        return;
    fail(tr("Unable to open com port %1: no connection to %2 port %3 within %4 s")
             .arg(m_name, m_target.host)
             .arg(m_target.port)
             .arg(m_connectTimer.interval() / 1000.0));
}

void TcpSerialLine::onError(QAbstractSocket::SocketError error)
{
    if (!m_open)
        return;
    const QString place = tr("%1 port %2").arg(m_target.host).arg(m_target.port);
    if (!isConnected() && m_socket.state() != QAbstractSocket::ClosingState &&
        error != QAbstractSocket::RemoteHostClosedError) {
        QString reason;
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            reason = tr("%1 refused the connection (no serial server listens there)").arg(place);
            break;
        case QAbstractSocket::HostNotFoundError:
            reason = tr("host %1 not found").arg(m_target.host);
            break;
        default:
            reason = tr("%1: %2").arg(place, m_socket.errorString());
            break;
        }
        fail(tr("Unable to open com port %1: %2").arg(m_name, reason));
        return;
    }
    if (error == QAbstractSocket::RemoteHostClosedError)
        fail(
            tr("Serial port %1: the serial server at %2 closed the connection").arg(m_name, place));
    else
        fail(tr("Serial port %1: %2: %3").arg(m_name, place, m_socket.errorString()));
}

void TcpSerialLine::fail(const QString& error)
{
    if (!m_open)
        return;
    m_error = error;
    close();
    emit failed(m_error);
}

} // namespace vantro
