#pragma once

#include "base/result.h"

#include <QString>
#include <QTemporaryDir>

namespace vantro {

// `-` as FILE: a read writes its table to standard output, an upload or a data view reads its
// table from standard input. Both go through a file of the table's format in a temporary
// folder, so the table files keep their one road to the disk and their checks. Lives for one
// command.
class StandardStreams
{
public:
    static bool names(const QString& file) { return file == QLatin1String("-"); }

    // All of standard input in a file; the file's path, or why it could not be read.
    Result<QString> inputFile();
    // The file a table is saved to before it goes to standard output.
    QString outputFile();
    // The saved file's bytes onto standard output.
    Status sendOutput();

private:
    Status ready();

    QTemporaryDir m_dir;
};

} // namespace vantro
