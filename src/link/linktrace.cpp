/*
 * Traces a link's traffic as hex lines, to the logging category and to a file when one is open.
 * The link's signals lead to log(), which formats the line, and on to write(), which may first
 * start a new file through startAgain(). A failure during tracing goes through fail(), which
 * closes the file and emits failed(); openFile() only returns false and sets the error. A negative
 * m_fd means that no file is open.
 */
#include "linktrace.h"

#include "base/diskfiles.h"
#include "registerlink.h"

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The warning threshold keeps the debug lines off until logging rules enable them.
Q_LOGGING_CATEGORY(vantroLink, "vantro.link", QtWarningMsg)

namespace vantro {

LinkTrace::LinkTrace(RegisterLink* link, QObject* parent) : QObject(parent)
{
    connect(link, &RegisterLink::frameSent, this, [this](const QByteArray& b) { log("tx", b); });
    connect(link, &RegisterLink::replyAccepted, this,
            [this](const QByteArray& b) { log("rx", b); });
    connect(link, &RegisterLink::bytesDropped, this,
            [this](const QByteArray& b) { log("drop", b); });
}

LinkTrace::~LinkTrace()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool LinkTrace::openFile(const QString& path)
{
    // Without blocking, so a named pipe nobody reads is an error rather than a hang; the
    // writes then block as usual, so a slow reader loses nothing.
    m_path = pathBytes(path);
    const int fd =
        ::open(m_path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        m_error = fileErrorText(errno, FileAccess::Write);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // The error text is made before the close, which may change errno.
        m_error = fileErrorText(errno, FileAccess::Write);
        ::close(fd);
        return false;
    }
    struct stat info;
    m_regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // Appending continues an existing file, so its present length counts towards the limit.
    m_size = m_regular ? qint64(info.st_size) : 0;
    m_fd = fd;
    return true;
}

bool LinkTrace::startAgain()
{
    const QByteArray old = m_path + ".1";
    ::close(m_fd);
    // Reset before the rename, or fail() would close the same descriptor twice.
    m_fd = -1;
    // The rename replaces an earlier ".1", so one old file is kept.
    if (::rename(m_path.constData(), old.constData()) != 0) {
        fail(errno);
        return false;
    }
    m_fd = ::open(m_path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        fail(errno);
        return false;
    }
    m_size = 0;
    return true;
}

void LinkTrace::fail(int error)
{
    // The first failure ends the trace: later lines would leave a gap nobody sees.
    m_error = fileErrorText(error, FileAccess::Write);
    m_failed = true;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    emit failed(m_error);
}

void LinkTrace::log(const char* direction, const QByteArray& bytes)
{
    const bool toFile = m_fd >= 0;
    // Skips the hex conversion when neither the file nor the debug log wants it.
    if (!toFile && !vantroLink().isDebugEnabled())
        return;
    const QByteArray hex = bytes.toHex(' ').toUpper();
    qCDebug(vantroLink, "%s %s", direction, hex.constData());
    if (toFile) {
        const QByteArray stamp =
            QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1();
        write(stamp + ' ' + direction + ' ' + hex + '\n');
    }
}

void LinkTrace::write(const QByteArray& line)
{
    // With a limit of 1000, a size of 980 and a line of 50 start a new file. An empty file takes a
    // line of any length, and a limit of zero or less turns this off.
    if (m_regular && m_maxBytes > 0 && m_size > 0 && m_size + line.size() > m_maxBytes &&
        !startAgain())
        return;
    m_size += line.size();
    const char* data = line.constData();
    qsizetype left = line.size();
    // A write may take only part of the line, so the loop goes on with the rest; a result of zero
    // counts as an I/O error, which keeps it from spinning.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : EIO);
            return;
        }
        data += n;
        left -= n;
    }
}

} // namespace vantro
