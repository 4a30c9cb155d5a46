/*
 * Reads and writes whole files through POSIX calls, with paths kept as the system's bytes. Reading
 * opens and checks a descriptor, then collects chunks up to the caller's limit. Writing resolves
 * links, checks the target, fills a temporary file beside it and renames that over the target as
 * the last step. Failures are turned into user texts by fileErrorText(), which needs the errno of
 * the failing call before another call can change it.
 */
#include "diskfiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vantro {

namespace {

// Closes a descriptor on every path out of a read or a write.
class Descriptor
{
public:
    // Takes ownership of `fd`; a negative one, from a failed open(), is accepted and never closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }
    // Gives the descriptor to the caller and leaves -1 behind, so the destructor does not close
    // what openInputFile() returns.
    int release() { return std::exchange(m_fd, -1); }
    // The error number of close() (which may be where a full disk shows), or 0.
    int close()
    {
        const int result = ::close(m_fd);
        // Cleared even when close() failed: the number may already belong to another file, and the
        // destructor must not close it a second time.
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

QString tooLargeText(qint64 limit)
{
    return QStringLiteral("I/O error: the file is larger than %1 bytes").arg(limit);
}

QString hardLinksText(nlink_t links)
{
    return QStringLiteral("I/O error: the file has %1 hard links; saving would split them, so it "
                          "was left as it is")
        .arg(qulonglong(links));
}

// The file a save replaces: a symbolic link's target, so the link stays a link.
QByteArray resolvedTarget(const QByteArray& name)
{
    struct stat info;
    // lstat() looks at the link itself, where stat() would follow it. A name that is missing or is
    // no link comes back unchanged.
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return name;
    char resolved[PATH_MAX];
    if (!::realpath(name.constData(), resolved))
        return name; // a dangling link: the save creates what it names, as open() would
    return QByteArray(resolved);
}

// Refuses a target the save must not replace; an empty text when it may go ahead.
QString refusal(const QByteArray& name)
{
    struct stat info;
    // A missing target is a new file and may go ahead. A missing folder gives ENOENT too and
    // passes here; creating the temporary file then fails on it.
    if (::stat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : fileErrorText(errno, FileAccess::Write);
    if (S_ISDIR(info.st_mode))
        return fileErrorText(EISDIR, FileAccess::Write);
    if (!S_ISREG(info.st_mode))
        return kNotRegularText + QStringLiteral("; it was left as it is");
    if (info.st_nlink > 1)
        return hardLinksText(info.st_nlink);
    // rename() needs write permission on the folder only, so without this test a read-only file
    // would be replaced.
    if (::access(name.constData(), W_OK) != 0)
        return fileErrorText(errno, FileAccess::Write);
    return {};
}

QByteArray temporaryName(const QByteArray& target)
{
    // The temporary file stays in the target's folder because rename() cannot cross file systems.
    // "/a/b.txt" gives "/a/.b.txt.<random>.tmp"; without a slash the folder part is empty and the
    // name stays relative.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1);
    return dir + '.' + base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
           ".tmp";
}

Status writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // return of 0 is reported as EIO, as retrying it could loop forever.
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Status::fail(fileErrorText(n < 0 ? errno : EIO, FileAccess::Write));
        data += n;
        left -= n;
    }
    return Status::ok();
}

} // namespace

QString pathFromBytes(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    // Decodes one UTF-8 sequence per round; a byte that starts no valid one is escaped alone. C3
    // A9 gives code 3, then (3 << 6) | 0x29 = U+00E9.
    for (qsizetype i = 0; i < n;) {
        const uchar c = b[i];
        int length = 0;
        char32_t code = 0;
        // The smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800,
        // so it is refused as overlong and its three bytes are escaped singly.
        char32_t least = 0;
        if (c < 0x80) {
            path.append(QChar(c));
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, code = c & 0x07, least = 0x10000;
        }
        // The length is tested first, so a sequence cut off by the end of the name never reads
        // past it.
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (b[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (b[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8 either.
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            // Here `c` is at least 0x80, so the result lies in U+DC80..U+DCFF: 0xFF becomes
            // U+DCFF. Only one byte is consumed, and the next is tried as a fresh start.
            path.append(QChar(char16_t(0xDC00 | c)));
            ++i;
            continue;
        }
        path.append(QString::fromUcs4(&code, 1));
        i += length;
    }
    return path;
}

QByteArray pathBytes(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    // Runs one step past the end so that the text after the last escape is converted too.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        // A low surrogate after a high one is half of a real character, not an escape: U+1F480 is
        // D83D DC80 and must go through toUtf8() as a pair.
        const bool escaped = i < path.size() && path[i].unicode() >= 0xDC80 &&
                             path[i].unicode() <= 0xDCFF &&
                             (i == 0 || !path[i - 1].isHighSurrogate());
        if (i < path.size() && !escaped)
            continue;
        bytes += QStringView(path).mid(start, i - start).toUtf8();
        if (escaped)
            bytes += char(path[i].unicode() & 0xFF);
        start = i + 1;
    }
    return bytes;
}

QString fileErrorText(int error, FileAccess access)
{
    switch (error) {
    case ENOENT:
        // When saving, the missing part is the folder, not the file.
        if (access == FileAccess::Read)
            return QStringLiteral("File not found");
        // A save falls through to the general text with the error number.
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

Result<int> openInputFile(const QString& path, int* error)
{
    const auto failed = [error](int number) {
        if (error)
            *error = number;
        return Result<int>::fail(fileErrorText(number, FileAccess::Read));
    };
    if (error)
        *error = 0;
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting. The checks below use the
    // descriptor, not the path, so they concern the very file that will be read.
    Descriptor file(::open(pathBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd() < 0)
        return failed(errno);
    struct stat info;
    if (::fstat(file.fd(), &info) != 0)
        return failed(errno);
    if (S_ISDIR(info.st_mode))
        return failed(EISDIR);
    // No system call failed here, so `*error` stays 0 and only the text tells the reason.
    if (!S_ISREG(info.st_mode))
        return Result<int>::fail(kNotRegularText);
    // The flag served the open alone; callers get a descriptor with ordinary blocking reads.
    const int flags = ::fcntl(file.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return failed(errno);
    return Result<int>::ok(file.release());
}

Result<QByteArray> readInputFile(const QString& path, qint64 limit, int* error)
{
    const auto failed = [error](int number) {
        if (error)
            *error = number;
        return Result<QByteArray>::fail(fileErrorText(number, FileAccess::Read));
    };
    const Result<int> opened = openInputFile(path, error);
    if (!opened)
        return Result<QByteArray>::fail(opened.failure());
    const Descriptor file(*opened);
    struct stat info;
    if (::fstat(file.fd(), &info) != 0)
        return failed(errno);

    // Reserves at most 16 MiB plus one byte, however large the claimed size: with a limit of 1000,
    // a file claiming 5 GB reserves 1001.
    QByteArray bytes;
    // The claimed size is only a hint for the first allocation; the count read decides.
    bytes.reserve(qsizetype(
        std::clamp<qint64>(qint64(info.st_size), 0, std::min<qint64>(limit, 1 << 24)) + 1));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd(), chunk, sizeof chunk);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        // Tested before appending, so the buffer never exceeds the limit; a file of exactly
        // `limit` bytes is accepted.
        if (bytes.size() + n > limit)
            return Result<QByteArray>::fail(tooLargeText(limit));
        bytes.append(chunk, n);
    }
    return Result<QByteArray>::ok(std::move(bytes));
}

Status writeOutputFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = resolvedTarget(pathBytes(path));
    if (const QString refused = refusal(target); !refused.isEmpty())
        return Status::fail(refused);

    // O_EXCL below makes the open fail if this name already exists, so no other file is
    // overwritten. That failure returns without unlink(), since the file found there is not ours.
    const QByteArray temporary = temporaryName(target);
    Descriptor file(
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (file.fd() < 0)
        return Status::fail(fileErrorText(errno, FileAccess::Write));
    // For failures once the temporary file exists. The callers build the text first, so unlink()
    // cannot change the errno it reports.
    const auto discard = [&](const QString& why) {
        ::unlink(temporary.constData());
        return Status::fail(why);
    };
    // fchmod() is not subject to the umask, so the old mode bits carry over exactly; a new file
    // keeps what open() gave it.
    struct stat old;
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(file.fd(), old.st_mode & 07777);
    if (const Status written = writeAll(file.fd(), bytes); !written)
        return discard(written.error());
    // EINVAL means the file system cannot sync this descriptor, which does not count as a failed
    // save. Other errors stop before the old file is touched.
    if (::fdatasync(file.fd()) != 0 && errno != EINVAL)
        return discard(fileErrorText(errno, FileAccess::Write));
    // Closed explicitly before the rename, since an error reported only by close() must still
    // leave the old file in place.
    if (const int closed = file.close(); closed != 0)
        return discard(fileErrorText(closed, FileAccess::Write));
    // Looked at again: the target may have been replaced by something else while we wrote.
    if (const QString refused = refusal(target); !refused.isEmpty())
        return discard(refused);
    // Replaces the name in one step: others opening the target find either the old file or the
    // complete new one.
    if (::rename(temporary.constData(), target.constData()) != 0)
        return discard(fileErrorText(errno, FileAccess::Write));
    return Status::ok();
}

} // namespace vantro
