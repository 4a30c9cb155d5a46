#pragma once

#include "link/result.h"

#include <QByteArray>
#include <QString>

namespace vantro {

// Whole-file input and output for the table files, with the error texts users of the register
// tool know ("File not found", "File access denied", "Disk full", "I/O error 21: Is a directory").

// The file's bytes, or the error that stopped opening or reading it.
Result<QByteArray> readWholeFile(const QString& path);

// Writes beside the target and renames over it only when every byte is written, so a failure
// leaves the old file whole.
Status writeWholeFile(const QString& path, const QByteArray& bytes);

enum class FileAccess { Read, Write };
QString fileErrorText(int error, FileAccess access);

} // namespace vantro
