#pragma once

// A real serial device server in front of the simulator's pseudo-terminals: Debian's ser2net,
// on free ports of 127.0.0.1 only, with its configuration in the test's temporary directory.
// Started in the foreground and stopped with the test.

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QThread>

#include <csignal>

// A port of 127.0.0.1 that nothing listens on (as far as one can know without holding it).
inline quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Whether something listens on 127.0.0.1:port, from the kernel's own table, so that asking
// opens no connection to it (a connection would make ser2net open the device).
inline bool listensOnLoopback(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local =
        "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields.at(1) == local && fields.at(3) == "0A")
            return true;
    }
    return false;
}

#ifdef VANTRO_SER2NET
class Ser2NetProgram
{
public:
    ~Ser2NetProgram() { stop(); }

    // How the server takes connections and sets its devices up before a client does.
    struct Setup
    {
        // The configuration docs/fleet.md gives: raw TCP, small packets sent at once.
        QString accepter = QStringLiteral("tcp(nodelay)");
        QString line = QStringLiteral("9600n82");
    };

    // One connection to each device, as `setup` says; the ports in the devices' order, or
    // empty when the server did not come up (error() says why).
    QList<quint16> start(const QString& dir, const QStringList& devices)
    {
        return start(dir, devices, Setup());
    }
    QList<quint16> start(const QString& dir, const QStringList& devices, const Setup& setup)
    {
        QString config;
        QList<quint16> ports;
        for (qsizetype i = 0; i < devices.size(); ++i) {
            const quint16 port = freeLoopbackPort();
            if (port == 0 || ports.contains(port))
                return fail(QStringLiteral("no free port on 127.0.0.1"));
            ports << port;
            const QFileInfo device(devices.at(i));
            const QString path =
                device.isSymLink() ? device.symLinkTarget() : device.absoluteFilePath();
            config += QStringLiteral("connection: &register%1\n"
                                     "    accepter: %4,127.0.0.1,%2\n"
                                     "    connector: serialdev,%3,%5,local\n"
                                     "    options:\n"
                                     "      chardelay: false\n"
                                     "      kickolduser: true\n")
                          .arg(i)
                          .arg(port)
                          .arg(path, setup.accepter, setup.line);
        }
        const QString file = dir + QStringLiteral("/ser2net.yaml");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(config.toUtf8()) < 0)
            return fail(QStringLiteral("cannot write %1").arg(file));
        out.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // -n: in the foreground, as our child; -u: no UUCP lock files for pseudo-terminals.
        m_process.start(QStringLiteral(VANTRO_SER2NET),
                        {QStringLiteral("-n"), QStringLiteral("-u"), QStringLiteral("-c"), file});
        if (!m_process.waitForStarted(kWaitMs))
            return fail(m_process.errorString());
        const QDeadlineTimer deadline(kWaitMs);
        for (quint16 port : std::as_const(ports)) {
            while (!listensOnLoopback(port)) {
                if (deadline.hasExpired() || m_process.state() != QProcess::Running)
                    return fail(QStringLiteral("ser2net does not listen on port %1: %2")
                                    .arg(port)
                                    .arg(QString::fromLocal8Bit(m_process.readAll())));
                QThread::msleep(10);
            }
        }
        return ports;
    }

    // Gone at once, as a server that loses its power: every connection drops.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(kWaitMs);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(kWaitMs))
            kill();
    }

    const QString& error() const { return m_error; }

private:
    QList<quint16> fail(const QString& why)
    {
        m_error = why;
        stop();
        return {};
    }

    static constexpr int kWaitMs = 10000;
    QProcess m_process;
    QString m_error;
};
#endif
