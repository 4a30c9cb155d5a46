#pragma once

#include "base/result.h"
#include "exchange/recordchain.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// How one table is laid out in its file; column c of the table is field c + 1 of the line. The
// loads and saves below are one code for every table, which differ only in this.
struct TableFileLayout
{
    int emptyFields = 0;       // always-empty fields written after the last column
    quint32 quotedColumns = 0; // bit c: column c is written between double quotes
    QList<int> readBack;       // columns 0..size-1 come back; each entry a cut (0: none)
    int taxColumn = -1;        // a tax index 0..8 read there becomes its letter; -1: none
    ColumnKind (*kind)(int column) = nullptr; // the spreadsheets' cell types; null: the default
    QStringList columnKeys; // the keys of --columns in column order; empty: none taken
};

const TableFileLayout& articleFileLayout();
const TableFileLayout& departmentFileLayout();
const TableFileLayout& operatorFileLayout();

// A table's file (`first`..`last` of its rows, -1: the last), or just the rows listed
// (ascending), in its layout; the load and the mapped load as for the article file below.
Status saveTableFile(const TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator, int first = 1, int last = -1);
Status loadTableFile(TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator);
Status saveTableRows(const TextGrid& table, const TableFileLayout& layout, const QString& path,
                     QChar separator, const QList<int>& rows);
Status loadMappedFile(TextGrid& table, const TableFileLayout& layout, const QString& path,
                      QChar separator, const QString& spec, const TextGrid* baseline);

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
// A file of another program, whose columns `spec` names: "number=1,name=2,price=\"Cena\""
// (1-based positions, or the titles of the file's first row in double quotes), by the keys
// number, name, barcode, group, price, tax, quantity, department (articles; departments: number,
// name, price, group, tax). `number` must be named. Columns not named keep `baseline`'s cells,
// or stay empty without one. The file's form (.csv, .xlsx, .ods) follows its name.
Status loadMappedArticleFile(ArticleTable& table, const QString& path, QChar separator,
                             const QString& spec, const TextGrid* baseline);
Status loadMappedDepartmentFile(DepartmentTable& table, const QString& path, QChar separator,
                                const QString& spec, const TextGrid* baseline);
// The cells of `columns` (the counts a write clears: turnover, sold quantity) from a table file
// into the rows its lines name, as the register held them when the file was read; the other
// cells stay. Lines that name no row are passed over.
Status loadCountColumns(TextGrid& table, const QString& path, QChar separator,
                        const QList<int>& columns);

// The keys of --columns for the article and the department table, in column order.
const QStringList& articleColumnKeys();
const QStringList& departmentColumnKeys();

// The titles of a file's first row when they are another program's: a first row whose first
// field is no number and whose fields are not the table's captions (row 0 of `table`). Empty
// for the tool's own files and for files without titles.
Result<QStringList> foreignTitles(const TextGrid& table, const QString& path, QChar separator);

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
