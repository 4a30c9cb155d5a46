#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

namespace vantro {

// The one way the programs read an input file and write an output file whole.

// A file name as the system has it, byte for byte, and back. Bytes that are not UTF-8 are
// carried in the QString as the lone surrogates U+DC80..U+DCFF, so a name given on the command
// line reaches the system unchanged (QFile::encodeName would turn them into U+FFFD).
QString pathFromBytes(const QByteArray& bytes);
QByteArray pathBytes(const QString& path);

enum class FileAccess { Read, Write };
// The texts users of the register tool know ("File not found", "File access denied", "Disk
// full"), else "I/O error N: the system's text".
QString fileErrorText(int error, FileAccess access);

inline const QString kNotRegularText = QStringLiteral("I/O error: not a regular file");

// Opens without blocking (a named pipe cannot hang the open), reads only a regular file (a
// directory gives the system's "Is a directory"; a device, pipe or socket the not-a-regular-file
// text) and stops with an error once more than `limit` bytes have come, whatever size the
// file claims. `error`, where given, gets the error number of a failed system call, else 0.
Result<QByteArray> readInputFile(const QString& path, qint64 limit, int* error = nullptr);

// The same opening and checks, for a file read piece by piece: the open descriptor, blocking
// again, which the caller closes.
Result<int> openInputFile(const QString& path, int* error = nullptr);

// Writes beside the target and renames over it only when every byte is written and synced, so
// a failure leaves the old file whole and no temporary file behind. A target that exists must
// be a regular file with a single link: a device, pipe, socket or directory is refused and left
// as it is, and so is a file with several hard links (renaming over it would split them). A
// symbolic link is followed, and the file it names is replaced. A new file gets 0666 less the
// umask, a replaced one keeps its mode.
Status writeOutputFile(const QString& path, const QByteArray& bytes);

} // namespace vantro
