#pragma once

#include "base/diskfiles.h"
#include "base/result.h"

#include <QByteArray>
#include <QString>

namespace vantro {

// Whole-file input and output for the table files, with the error texts users of the register
// tool know ("File not found", "File access denied", "Disk full", "I/O error 21: Is a directory").

// Far beyond any table file (2100 article lines), and still a bound for memory.
constexpr qint64 kTableFileLimit = 64LL * 1024 * 1024;

// The file's bytes, or the error that stopped opening or reading it (readInputFile).
Result<QByteArray> readWholeFile(const QString& path);

// writeOutputFile: atomic, and refusing a target that is not a regular file of one link.
Status writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace vantro
