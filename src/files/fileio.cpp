#include "fileio.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantro {

namespace {

// Owns an open descriptor for the length of one read and closes it on every path.
class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser() { ::close(m_fd); }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;

private:
    int m_fd;
};

// Qt reports some failures with its own text and no errno; keep that text rather than guess.
QString qtFailureText(int error, const QString& qtText, FileAccess access)
{
    if (error != 0)
        return fileErrorText(error, access);
    return QStringLiteral("I/O error: %1").arg(qtText);
}

} // namespace

QString fileErrorText(int error, FileAccess access)
{
    switch (error) {
    case ENOENT:
        // When saving, the missing part is the folder, not the file.
        if (access == FileAccess::Read)
            return QStringLiteral("File not found");
        break;
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Disk full");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Too many open files");
    default:
        break;
    }
    return QStringLiteral("I/O error %1: %2").arg(error).arg(qt_error_string(error));
}

Result<QByteArray> readWholeFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a named pipe picked by mistake cannot hang the open; only regular
    // files are read (a device such as /dev/zero would never end).
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Result<QByteArray>::fail(fileErrorText(errno, FileAccess::Read));
    const FdCloser closer(fd);

    QByteArray bytes;
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Result<QByteArray>::fail(fileErrorText(errno, FileAccess::Read));
    if (S_ISREG(info.st_mode))
        bytes.reserve(qsizetype(info.st_size));
    else if (!S_ISDIR(info.st_mode))
        return Result<QByteArray>::fail(QStringLiteral("I/O error: not a regular file"));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Result<QByteArray>::fail(fileErrorText(errno, FileAccess::Read));
        }
        bytes.append(chunk, n);
    }
    return Result<QByteArray>::ok(std::move(bytes));
}

Status writeWholeFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Status::fail(fileErrorText(EISDIR, FileAccess::Write));
        if (::access(name.constData(), W_OK) != 0)
            return Status::fail(fileErrorText(errno, FileAccess::Write));
    } else if (errno != ENOENT) {
        return Status::fail(fileErrorText(errno, FileAccess::Write));
    }

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Status::fail(qtFailureText(errno, file.errorString(), FileAccess::Write));

    // Straight to the descriptor so the error number of a failed write is the system's own.
    const int fd = file.handle();
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            const int error = n < 0 ? errno : EIO;
            file.cancelWriting();
            return Status::fail(fileErrorText(error, FileAccess::Write));
        }
        data += n;
        left -= n;
    }
    errno = 0;
    if (!file.commit())
        return Status::fail(qtFailureText(errno, file.errorString(), FileAccess::Write));
    return Status::ok();
}

} // namespace vantro
