/*
 * Takes the register's address from the first line of a small file, decoded from Windows-1251, and
 * tells a missing file apart from one that cannot be read.
 */
#include "configfile.h"

#include "base/diskfiles.h"
#include "fields/charset.h"

#include <cerrno>
#include <sys/stat.h>

namespace vantro {

namespace {

const QString kMissingText = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Није пронађена конфигурациона датотека! Позовите администратора."));

// The address is one short line; a file far longer is not a configuration file.
constexpr qint64 kConfigLimit = 1024 * 1024;

} // namespace

bool configurationMissing(const QString& path)
{
    struct stat info;
    return ::stat(pathBytes(path).constData(), &info) != 0 && errno == ENOENT;
}

Result<QString> readDeviceAddress(const QString& path)
{
    if (configurationMissing(path))
        return Result<QString>::fail(kMissingText);
    int error = 0;
    const Result<QByteArray> bytes = readInputFile(path, kConfigLimit, &error);
    // With no system error set, the text readInputFile() failed with is passed on.
    if (!bytes)
        return Result<QString>::fail(error != 0 ? qt_error_string(error) : bytes.error());
    QByteArray line = *bytes;
    // An empty first line gives an empty address, not a failure.
    if (const qsizetype end = line.indexOf('\n'); end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    return Result<QString>::ok(fromWin1251(line));
}

} // namespace vantro
