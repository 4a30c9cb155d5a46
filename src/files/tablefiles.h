#pragma once

#include "link/result.h"

#include <QList>
#include <QString>

namespace vantro {

class ArticleTable;
class DepartmentTable;
class OperatorTable;
class TextGrid;

inline const QString kArticleFileName = QStringLiteral("Cash_artikli.CSV");
inline const QString kDepartmentFileName = QStringLiteral("Cash_odeljenja.CSV");
inline const QString kOperatorFileName = QStringLiteral("Cash_kasiri.CSV");
inline const QString kSavedMessage =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Подаци су успешно уписани!..."));

// The delimited text files of the tables, Windows-1251, CR LF. A failure carries the text for
// the standard error box ("File not found", "'x' is not a valid integer value", ...). A field
// is written between double quotes, inner quotes doubled, where its table puts it so or where it
// holds the separator or a double quote; every cell reads back as written. Saving
// goes through a temporary file renamed over the target, so a failure leaves the old file
// whole. Loading clears the table only once the file is open; a line that stops the load
// leaves the rows set by earlier lines. An article file of rows `first`..`last` (-1: the last)
// holds just those lines; a load puts each line in the row its number names.
Status saveArticleFile(const ArticleTable& table, const QString& path, QChar separator,
                       int first = 1, int last = -1);
Status loadArticleFile(ArticleTable& table, const QString& path, QChar separator);
Status saveDepartmentFile(const DepartmentTable& table, const QString& path, QChar separator);
Status loadDepartmentFile(DepartmentTable& table, const QString& path, QChar separator);
Status saveOperatorFile(const OperatorTable& table, const QString& path, QChar separator);
Status loadOperatorFile(OperatorTable& table, const QString& path, QChar separator);

// A file this tool wrote of a table of any kind, every column taken as the text it holds (the
// loads above leave out what a file of the register's data may not set, such as turnover).
Status loadEveryColumn(TextGrid& table, const QString& path, QChar separator);

// The file of just these rows of a table (ascending): what a read that ended early finished.
Status saveArticleRows(const ArticleTable& table, const QString& path, QChar separator,
                       const QList<int>& rows);
Status saveDepartmentRows(const DepartmentTable& table, const QString& path, QChar separator,
                          const QList<int>& rows);
Status saveOperatorRows(const OperatorTable& table, const QString& path, QChar separator,
                        const QList<int>& rows);

} // namespace vantro
