// The vantro-net plug-in: NetSocket over QTcpSocket.
#include "netsocket.h"

#include <QObject>
#include <QTcpSocket>

namespace vantro {

namespace {

// Passes QTcpSocket's signals on as the interface's callbacks and turns its states and errors into
// the interface's own, so a caller needs no QtNetwork type.
class QtNetSocket : public NetSocket
{
public:
    QtNetSocket()
    {
        // Each callback is tested when its signal fires: one may be unset, and calling an empty
        // std::function throws.
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this] {
            if (onConnected)
                onConnected();
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] {
            if (onReadyRead)
                onReadyRead();
        });
        QObject::connect(&m_socket, &QTcpSocket::errorOccurred, &m_socket,
                         [this](QAbstractSocket::SocketError error) {
                             if (onError)
                                 onError(errorOf(error));
                         });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, &m_socket, [this] {
            if (onDisconnected)
                onDisconnected();
        });
    }

    void connectToHost(const QString& host, quint16 port) override
    {
        m_socket.connectToHost(host, port);
    }
    void abort() override { m_socket.abort(); }
    State state() const override
    {
        switch (m_socket.state()) {
        case QAbstractSocket::UnconnectedState:
            return Unconnected;
        case QAbstractSocket::ConnectedState:
            return Connected;
        case QAbstractSocket::ClosingState:
            return Closing;
        // Host lookup has a state of its own in Qt; here it counts as Connecting.
        default:
            return Connecting;
        }
    }
    void setLowDelay() override
    {
        // QTcpSocket ignores options while it has no native socket, so this call belongs after the
        // connection is made.
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    }
    qint64 write(const QByteArray& bytes) override
    {
        const qint64 taken = m_socket.write(bytes);
        // write() only fills Qt's buffer; flush() hands the system what it accepts now instead of
        // at the next event loop pass. The count returned is of bytes buffered, not delivered.
        m_socket.flush();
        return taken;
    }
    QByteArray readAll() override { return m_socket.readAll(); }
    QString errorString() const override { return m_socket.errorString(); }

private:
    static Error errorOf(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return Refused;
        case QAbstractSocket::HostNotFoundError:
            return HostNotFound;
        case QAbstractSocket::RemoteHostClosedError:
            return RemoteClosed;
        // Time-outs and the other failures share one value; errorString() still tells them apart.
        default:
            return Other;
        }
    }

    QTcpSocket m_socket;
};

} // namespace

class NetSocketPlugin : public QObject, public NetSocketFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantroNetSocketFactory_iid)
    Q_INTERFACES(vantro::NetSocketFactory)
public:
    // The caller owns the socket. Its code lives in the plug-in's library, which must stay loaded
    // while a socket exists.
    std::unique_ptr<NetSocket> makeSocket() override { return std::make_unique<QtNetSocket>(); }
};

} // namespace vantro

#include "netsocketplugin.moc"
