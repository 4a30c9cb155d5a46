#include "tablefiles.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "link/charset.h"
#include "link/encodings.h"
#include "link/integer.h"
#include "operators/operatortable.h"

#include <QStringView>

#include <array>
#include <span>

#include <algorithm>

namespace vantro {

namespace {

// How one table is laid out in its file. Column c of the table is field c + 1 of the line.
struct FileLayout
{
    int emptyFields;               // always-empty fields written after the last column
    quint32 quotedColumns;         // bit c: column c is written between double quotes
    std::span<const int> readBack; // columns 0..size-1 come back; each entry a cut (0: none)
    int taxColumn;                 // a tax index 0..8 read there becomes its letter; -1: none
};

constexpr quint32 bit(int column)
{
    return quint32(1) << column;
}

constexpr std::array<int, 8> kArticleReadBack = {
    0, kArticleNameLength, kArticleBarcodeLength, 0, 0, 0, 0, 0};
constexpr std::array<int, 6> kDepartmentReadBack = {0, 0, 0, 0, 0, 0};
constexpr std::array<int, 4> kOperatorReadBack = {0, 0, 0, 0};

constexpr FileLayout kArticleLayout{
    2, bit(ArticleColumn::Name) | bit(ArticleColumn::Barcode) | bit(ArticleColumn::Tax),
    kArticleReadBack, ArticleColumn::Tax};
constexpr FileLayout kDepartmentLayout{1, bit(DepartmentColumn::Name) | bit(DepartmentColumn::Tax),
                                       kDepartmentReadBack, DepartmentColumn::Tax};
constexpr FileLayout kOperatorLayout{0, bit(OperatorColumn::Name) | bit(OperatorColumn::Code),
                                     kOperatorReadBack, -1};

// Inner quotes are doubled so the reader's quote handling gives the cell back as it was.
void appendQuoted(QString& out, const QString& text)
{
    out.append(u'"');
    if (!text.contains(u'"')) {
        out.append(text);
    } else {
        for (const QChar c : text) {
            if (c == u'"')
                out.append(u'"');
            out.append(c);
        }
    }
    out.append(u'"');
}

QByteArray encodeRows(const TextGrid& table, const FileLayout& layout, QChar separator,
                      const QList<int>& rows)
{
    QString text;
    text.reserve(qsizetype(rows.size()) * (table.columns() * 6 + layout.emptyFields + 2));
    for (const int row : rows) {
        for (int column = 0; column < table.columns(); ++column) {
            if (column > 0)
                text.append(separator);
            const QString cell = table.cell(column, row);
            // A bare field that holds the separator or a quote would not read back as written.
            if ((layout.quotedColumns & bit(column)) || cell.contains(separator) ||
                cell.contains(u'"'))
                appendQuoted(text, cell);
            else
                text.append(cell);
        }
        for (int i = 0; i < layout.emptyFields; ++i)
            text.append(separator);
        text.append(u"\r\n");
    }
    return toWin1251(text);
}

QByteArray encodeTable(const TextGrid& table, const FileLayout& layout, QChar separator,
                       int first, int last)
{
    first = std::max(first, 1);
    last = last < 0 ? table.rows() : std::min(last, table.rows());
    QList<int> rows;
    rows.reserve(std::max(0, last - first + 1));
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return encodeRows(table, layout, separator, rows);
}

// One line into the table: taken, skipped, or the error that stops the load; the columns set
// before the error stay set.
Status readLine(TextGrid& table, const FileLayout& layout, const QString& line, QChar separator,
                QList<int>& numbers)
{
    const Result<qint32> number = toInteger(CSVGet(line, 1, separator));
    if (!number)
        return Status::from(number);
    const int row = *number;
    numbers.append(row);
    if (row < 1 || row > table.rows())
        return Status::ok();
    table.setCell(0, row, QString::number(row));
    for (int column = 1; column < int(layout.readBack.size()); ++column) {
        QString field = CSVGet(line, column + 1, separator);
        if (const int cut = layout.readBack[column]; cut > 0)
            field.truncate(cut);
        table.setCell(column, row, field);
        if (column != layout.taxColumn || field.isEmpty() || field[0] < u'0' || field[0] > u'8')
            continue;
        const Result<qint32> index = toInteger(field);
        if (!index)
            return Status::from(index);
        // Beyond the nine letters the text stays as it was, and the upload refuses it.
        if (*index <= 8)
            table.setCell(column, row, taxLetter(*index));
    }
    return Status::ok();
}

Status readLines(TextGrid& table, const FileLayout& layout, const QString& text, QChar separator,
                 QList<int>& numbers)
{
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        else if (end > start && all[end - 1] == u'\r')
            --end;
        const Status line =
            readLine(table, layout, all.sliced(start, end - start).toString(), separator, numbers);
        if (!line)
            return line;
        start = next;
    }
    return Status::ok();
}

Status saveTable(const TextGrid& table, const FileLayout& layout, const QString& path,
                 QChar separator, int first = 1, int last = -1)
{
    return writeWholeFile(path, encodeTable(table, layout, separator, first, last));
}

// The whole file is read before the table is touched, so a file that cannot be opened or read
// leaves the table as it was.
Status loadTable(TextGrid& table, const FileLayout& layout, const QString& path, QChar separator)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return Status::from(bytes);
    const QString text = fromWin1251(*bytes);
    table.beginBulkChange();
    table.ObrisiGrid();
    QList<int> numbers;
    const Status loaded = readLines(table, layout, text, separator, numbers);
    table.setFileLines(std::move(numbers));
    table.endBulkChange();
    return loaded;
}

} // namespace

Status saveArticleFile(const ArticleTable& table, const QString& path, QChar separator,
                       int first, int last)
{
    return saveTable(table, kArticleLayout, path, separator, first, last);
}

Status loadArticleFile(ArticleTable& table, const QString& path, QChar separator)
{
    return loadTable(table, kArticleLayout, path, separator);
}

Status saveDepartmentFile(const DepartmentTable& table, const QString& path, QChar separator)
{
    return saveTable(table, kDepartmentLayout, path, separator);
}

Status loadDepartmentFile(DepartmentTable& table, const QString& path, QChar separator)
{
    return loadTable(table, kDepartmentLayout, path, separator);
}

Status saveOperatorFile(const OperatorTable& table, const QString& path, QChar separator)
{
    return saveTable(table, kOperatorLayout, path, separator);
}

Status loadOperatorFile(OperatorTable& table, const QString& path, QChar separator)
{
    return loadTable(table, kOperatorLayout, path, separator);
}

Status loadEveryColumn(TextGrid& table, const QString& path, QChar separator)
{
    static constexpr std::array<int, 32> kUncut{};
    const FileLayout layout{0, 0,
                            std::span<const int>(kUncut).first(
                                std::min<std::size_t>(kUncut.size(), table.columns())),
                            -1};
    return loadTable(table, layout, path, separator);
}

Status saveArticleRows(const ArticleTable& table, const QString& path, QChar separator,
                       const QList<int>& rows)
{
    return writeWholeFile(path, encodeRows(table, kArticleLayout, separator, rows));
}

Status saveDepartmentRows(const DepartmentTable& table, const QString& path, QChar separator,
                          const QList<int>& rows)
{
    return writeWholeFile(path, encodeRows(table, kDepartmentLayout, separator, rows));
}

Status saveOperatorRows(const OperatorTable& table, const QString& path, QChar separator,
                        const QList<int>& rows)
{
    return writeWholeFile(path, encodeRows(table, kOperatorLayout, separator, rows));
}

} // namespace vantro
