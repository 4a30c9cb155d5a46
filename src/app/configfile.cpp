/*
 * Reads the first line of the address file and reports a missing or unreadable file through the
 * result's status.
 */
#include "configfile.h"

#include "link/charset.h"

#include <QFile>
#include <QFileInfo>

namespace vantro {

DeviceAddressFile readDeviceAddressFile(const QString& path)
{
    DeviceAddressFile result;
    if (!QFileInfo::exists(path)) {
        result.status = DeviceAddressFile::Missing;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = DeviceAddressFile::Unreadable;
        result.error = file.errorString();
        return result;
    }
    QByteArray line;
    char c = 0;
    while (file.getChar(&c) && c != '\n')
        line.append(c);
    // getChar() returns false both at the end of the file and on a failure; only error() tells
    // them apart. A last line without a line end is therefore accepted.
    if (file.error() != QFileDevice::NoError) {
        result.status = DeviceAddressFile::Unreadable;
        result.error = file.errorString();
        return result;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    result.address = fromWin1251(line);
    return result;
}

} // namespace vantro
