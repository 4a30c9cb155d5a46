#include "configfile.h"

#include "link/charset.h"

#include <QFile>
#include <QFileInfo>

namespace vantro {

namespace {

const QString kMissingText = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Није пронађена конфигурациона датотека! Позовите администратора."));

} // namespace

Result<QString> readDeviceAddress(const QString& path)
{
    if (!QFileInfo::exists(path))
        return Result<QString>::fail(kMissingText);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QString>::fail(file.errorString());
    QByteArray line;
    char c = 0;
    while (file.getChar(&c) && c != '\n')
        line.append(c);
    if (file.error() != QFileDevice::NoError)
        return Result<QString>::fail(file.errorString());
    if (line.endsWith('\r'))
        line.chop(1);
    return Result<QString>::ok(fromWin1251(line));
}

} // namespace vantro
