#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

namespace vantro {

// The TCP connection under a TcpSerialLine. QtNetwork's socket lives in a plug-in of its own
// (vantro-net), loaded when the first network port is opened, so that a program that only ever
// opens devices never loads QtNetwork and the libraries behind it (Kerberos, libproxy).
// Nothing of the plug-in's own classes crosses: this interface, Qt's types and callbacks.
class NetSocket
{
public:
    enum State { Unconnected, Connecting, Connected, Closing };
    enum Error { Refused, HostNotFound, RemoteClosed, Other };

    // Called from the event loop as the socket's own signals would be; set before connecting.
    std::function<void()> onConnected;
    std::function<void()> onReadyRead;
    std::function<void(Error)> onError;
    std::function<void()> onDisconnected;

    virtual ~NetSocket() = default;
    virtual void connectToHost(const QString& host, quint16 port) = 0;
    virtual void abort() = 0;
    virtual State state() const = 0;
    // Requests are a few bytes their reply waits for: no Nagle delay, and keep-alive.
    virtual void setLowDelay() = 0;
    // Writes and flushes; the bytes taken, as QIODevice::write.
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;
    virtual QString errorString() const = 0;
};

class NetSocketFactory
{
public:
    virtual ~NetSocketFactory() = default;
    virtual std::unique_ptr<NetSocket> makeSocket() = 0;
};

// A socket from the plug-in, loaded on the first call; null with the reason in *error when the
// plug-in cannot be loaded.
std::unique_ptr<NetSocket> makeNetSocket(QString* error);

} // namespace vantro

#define VantroNetSocketFactory_iid "org.vantro-setup.NetSocketFactory/1"
Q_DECLARE_INTERFACE(vantro::NetSocketFactory, VantroNetSocketFactory_iid)
