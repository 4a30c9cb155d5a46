/*
 * Passes table files to the base file functions, reading with the size limit.
 */
#include "fileio.h"

namespace vantro {

Result<QByteArray> readWholeFile(const QString& path)
{
    return readInputFile(path, kTableFileLimit);
}

Status writeWholeFile(const QString& path, const QByteArray& bytes)
{
    return writeOutputFile(path, bytes);
}

} // namespace vantro
