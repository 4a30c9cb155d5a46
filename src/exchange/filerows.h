#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace vantro {

// How a table file's lines cover the rows an upload is to send: the rows it lacks, the numbers
// it holds more than once and those outside the table, each ascending and once.
struct FileRowCheck
{
    QList<int> missing;
    QList<int> twice;
    QList<int> outside;

    // Nothing that would send a row the file does not hold, or hold one row two ways.
    bool holdsAll() const { return missing.isEmpty() && twice.isEmpty() && outside.isEmpty(); }
};

// `lines` are the record numbers of a file's lines in file order, `wanted` the rows the upload
// sends, of a table of `rowCount` rows.
FileRowCheck checkFileRows(const QList<int>& lines, int rowCount, const QList<int>& wanted);

// The first few spans of ascending rows and their count: "1-1999 (1999)", "3, 8, 11, … (40)".
QString namedRows(const QList<int>& rows, QChar dash = u'-');

} // namespace vantro
