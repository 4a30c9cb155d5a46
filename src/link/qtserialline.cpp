#include "qtserialline.h"

#include "base/diskfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sched.h>
#include <termios.h>
#include <unistd.h>

namespace vantro {

namespace {

// Devices this process holds open. The kernel's exclusive-open flag does not stop a process
// with administrator rights, so the register and the scanner port could otherwise share one.
QSet<QString>& openDevices()
{
    static QSet<QString> devices;
    return devices;
}

// A line whose other end went away (an adapter unplugged, a pseudo-terminal's master closed)
// reads as end of file, and QSerialPort then reports whatever errno last held ("Inappropriate
// ioctl for device" from the modem lines); the descriptor's hang-up says what really happened.
bool hungUp(const QSerialPort& port)
{
    pollfd p{int(port.handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
}

const QString kDeviceGone =
    QStringLiteral("the device is gone (unplugged, or closed at the other end)");

QString deviceKey(const QString& name)
{
    const QString canonical = QFileInfo(name).canonicalFilePath();
    return canonical.isEmpty() ? name : canonical;
}

QString systemLocation(const QString& name)
{
    return name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name;
}

// The lock file QSerialPort keeps for a device: "LCK.." and the path below /dev with its
// slashes as underscores, in the first lock directory that holds one.
QString lockFileOf(const QString& location)
{
    static const char* const directories[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                              "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                              "/var/lock/lockdev", "/run/lock"};
    QString name = location.startsWith(QStringLiteral("/dev/")) ? location.mid(5) : location;
    name.replace(u'/', u'_');
    for (const char* directory : directories) {
        const QString path = QString::fromLatin1(directory) + QStringLiteral("/LCK..") + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// QLockFile's lines: the process id, the program's name, the host.
std::optional<PortBlock::Holder> lockHolder(const QString& location)
{
    const QString path = lockFileOf(location);
    if (path.isEmpty())
        return std::nullopt;
    const Result<QByteArray> bytes = readInputFile(path, 4096);
    if (!bytes)
        return std::nullopt;
    const QList<QByteArray> lines = bytes->split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
    if (!ok || !processAlive(pid))
        return std::nullopt;
    return PortBlock::Holder{pid, QString::fromLocal8Bit(lines.value(1).trimmed())};
}

} // namespace

PortBlock QtSerialLine::examinePort(const QString& location)
{
    PortBlock block;
    block.holder = lockHolder(location);
    const QByteArray path = QFile::encodeName(location);
    block.accessDenied = ::access(path.constData(), R_OK | W_OK) != 0 && errno == EACCES;
    return block;
}

QtSerialLine::QtSerialLine(QSerialPort::StopBits stopBits, qint32 baudRate, QObject* parent)
    : SerialLine(parent), m_stopBits(stopBits), m_baudRate(baudRate)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLine::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLine::onError);
}

QString QtSerialLine::openErrorText(const QString& name, QSerialPort::SerialPortError error,
                                    const QString& systemText, const PortBlock& block)
{
    const QString prefix = QStringLiteral("Unable to open com port %1: ").arg(name);
    if (error != QSerialPort::PermissionError)
        return prefix + systemText;
    // QSerialPort reports a port locked by another process as a permission error, also to
    // the administrator, whom no group membership would help.
    if (const auto& holder = block.holder) {
        QString text = QStringLiteral("the port is in use by process %1").arg(holder->pid);
        if (!holder->program.isEmpty())
            text += QStringLiteral(" (%1)").arg(holder->program);
        return prefix + text;
    }
    if (block.accessDenied)
        return prefix + systemText +
               QStringLiteral(". The user must be a member of the dialout group");
    return prefix + QStringLiteral("the port is in use by another program");
}

bool QtSerialLine::open(const QString& name)
{
    m_error.clear();
    m_port.setPortName(name);
    const QString key = deviceKey(systemLocation(name));
    if (openDevices().contains(key)) {
        m_error = openErrorText(name, QSerialPort::ResourceError,
                                QStringLiteral("the port is already in use"));
        return false;
    }
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port.error();
        m_error =
            openErrorText(name, error, m_port.errorString(),
                          error == QSerialPort::PermissionError ? examinePort(systemLocation(name))
                                                                : PortBlock{});
        m_port.clearError();
        return false;
    }
    const bool configured =
        m_port.setBaudRate(m_baudRate) && m_port.setDataBits(QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(m_stopBits) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        m_error = openErrorText(name, m_port.error(), m_port.errorString());
        m_port.close();
        return false;
    }
    // Pseudo-terminals and some adapters have no modem lines; that is not an error here.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    // What waited in the driver before the open (a killed run's replies) is nobody's answer.
    m_port.clear(QSerialPort::Input);
    m_port.clearError();
    m_lowLatency.apply(int(m_port.handle()));
    m_readThreshold = 1; // QSerialPort's open leaves VMIN 0, which wakes for every byte too
    m_name = name;
    m_device = key;
    openDevices().insert(key);
    return true;
}

void QtSerialLine::close()
{
    if (m_port.isOpen()) {
        m_lowLatency.restore();
        m_port.close();
    }
    openDevices().remove(std::exchange(m_device, {}));
}

bool QtSerialLine::isOpen() const
{
    return m_port.isOpen();
}

bool QtSerialLine::write(const QByteArray& bytes)
{
    if (!m_port.isOpen()) {
        m_error = QStringLiteral("The port is not open");
        return false;
    }
    if (m_port.write(bytes) != bytes.size()) {
        m_error = m_port.errorString();
        return false;
    }
    // Out now, not on the next pass of the event loop: the register's reply cannot start
    // before the request has gone, and the window may repaint first.
    m_port.flush();
    if (m_yieldAfterWrite)
        sched_yield();
    return true;
}

QByteArray QtSerialLine::readAll()
{
    return m_port.readAll();
}

// A paced line hands a reply over a byte at a time; woken for each, the reader spends more on
// the wake-ups than on the reply. With VMIN the driver's poll reports the descriptor readable
// only once VMIN bytes wait (VTIME 0), so the reply's last byte still wakes it at once.
void QtSerialLine::setReadThreshold(int bytes)
{
    bytes = std::clamp(bytes, 1, 255);
    if (bytes == m_readThreshold || !m_port.isOpen())
        return;
    const int fd = int(m_port.handle());
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return;
    tio.c_cc[VMIN] = cc_t(bytes);
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) == 0)
        m_readThreshold = bytes;
}

QByteArray QtSerialLine::takeHeld()
{
    if (!m_port.isOpen() || m_readThreshold == 1)
        return {};
    QByteArray bytes = m_port.readAll();
    // The descriptor is non-blocking: a read returns what waits, fewer than VMIN too.
    char chunk[256];
    ssize_t n;
    while ((n = ::read(int(m_port.handle()), chunk, sizeof chunk)) > 0 ||
           (n < 0 && errno == EINTR)) {
        if (n > 0)
            bytes.append(chunk, n);
    }
    return bytes;
}

void QtSerialLine::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::UnsupportedOperationError: // DTR/RTS on a pseudo-terminal
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        if (m_port.isOpen()) {
            const QString reason = hungUp(m_port) ? kDeviceGone : m_port.errorString();
            m_error = QStringLiteral("Serial port %1: %2").arg(m_name, reason);
            m_port.clearError();
            close();
            emit failed(m_error);
        }
        return;
    default:
        return;
    }
}

} // namespace vantro
