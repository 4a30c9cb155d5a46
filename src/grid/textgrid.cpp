/*
 * Keeps a table as one row-by-row list of strings and serves it to Qt views as an item model. Grid
 * rows count from 1, with row 0 the headers, while model rows count from 0, so the model methods
 * shift by one. User edits pass through setData into setCell, which signals each real change.
 * Inside a bulk change the edits only raise a flag, and one signal for the whole table follows at
 * the end.
 */
#include "textgrid.h"

#include <QMutex>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

namespace vantro {

// Asking for 100 and later for 250 makes only 101 to 250 the second time, in a second block. A
// count of zero or less gives an empty list.
QStringList numberTexts(int count)
{
    // Each new run of numbers is written into one block kept to the program's end, and the texts
    // point into it: one allocation instead of one a number.
    static QMutex guard;
    static std::vector<std::unique_ptr<char16_t[]>> blocks;
    static QStringList made;
    const QMutexLocker locked(&guard);
    if (made.size() < count) {
        const int first = int(made.size()) + 1;
        // Ten characters a number are enough, as the largest int, 2147483647, has ten digits.
        char16_t* at =
            blocks.emplace_back(std::make_unique<char16_t[]>(size_t(count - first + 1) * 10)).get();
        made.reserve(count);
        for (int n = first; n <= count; ++n) {
            char digits[12];
            const auto length = std::to_chars(digits, digits + sizeof digits, n).ptr - digits;
            std::copy(digits, digits + length, at);
            // fromRawData copies nothing, so the characters must stay where they are: the vector
            // may move its pointers as it grows, but not the arrays they own.
            made.append(QString::fromRawData(reinterpret_cast<const QChar*>(at), length));
            at += length;
        }
    }
    return made.size() == count ? made : made.first(std::max(count, 0));
}

// Cells lie row after row: with 3 columns, column 2 of row 3 is at (3 - 1) * 3 + 2 = 8.
TextGrid::TextGrid(const QStringList& headers, int rows, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers), m_rows(rows), m_numbers(numberTexts(rows)),
      m_cells(qsizetype(rows) * headers.size()), m_editable(headers.size(), false),
      m_maxLength(headers.size(), 0)
{
    for (int r = 1; r <= rows; ++r)
        at(0, r) = QString(m_numbers.at(r - 1));
}

// Row 0 passes as the header row, which has no place in m_cells: callers must deal with it before
// at(), whose index would be negative.
bool TextGrid::validCell(int column, int row) const
{
    return column >= 0 && column < columns() && row >= 0 && row <= m_rows;
}

QString TextGrid::cell(int column, int row) const
{
    if (!validCell(column, row))
        return {};
    if (row == 0)
        return m_headers.at(column);
    return at(column, row);
}

void TextGrid::setCell(int column, int row, const QString& text)
{
    if (!validCell(column, row))
        return;
    if (row == 0) {
        m_headers[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    QString& c = at(column, row);
    // An unchanged text ends here, so it neither signals nor marks a bulk change.
    if (c == text)
        return;
    c = text;
    if (m_bulkDepth > 0) {
        m_bulkChanged = true;
        return;
    }
    const QModelIndex i = index(row - 1, column);
    emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

// Stops at column 1 to keep the record numbers. As it goes through setCell, clearing a grid that
// is already empty sends no signal.
void TextGrid::ObrisiGrid()
{
    m_fileLines.reset();
    beginBulkChange();
    for (int r = m_rows; r >= 1; --r)
        for (int c = columns() - 1; c >= 1; --c)
            setCell(c, r, QString());
    endBulkChange();
}

void TextGrid::fillRecords(const QStringList& values)
{
    // Plain assignments of shared texts: a whole article table costs a reference count a cell,
    // where setCell's comparisons and checks made the start-up fill a visible part of start-up.
    // A copy moved in is all inline, where QString's copy assignment is a call a cell.
    m_fileLines.reset();
    const int width = columns();
    QStringList row(width);
    for (int c = 1; c < width; ++c)
        row[c] = values.value(c);
    // data() detaches the list once; the pointer then walks in the order at() computes, so each
    // row must write exactly `width` cells.
    QString* cell = m_cells.data();
    for (int r = 0; r < m_rows; ++r) {
        *cell++ = QString(m_numbers.at(r));
        for (int c = 1; c < width; ++c)
            *cell++ = QString(row.at(c));
    }
    allCellsChanged();
}

void TextGrid::allCellsChanged()
{
    if (m_bulkDepth > 0) {
        m_bulkChanged = true;
        return;
    }
    emit dataChanged(index(0, 0), index(m_rows - 1, columns() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
}

// Replaces the earlier choice rather than adding to it. Column 0 is passed over, which keeps the
// record numbers out of the user's reach.
void TextGrid::setEditableColumns(const QList<int>& editable)
{
    m_editable.fill(false);
    for (int c : editable)
        if (c > 0 && c < columns())
            m_editable[c] = true;
}

void TextGrid::setMaxLength(int column, int length)
{
    if (column >= 0 && column < columns())
        m_maxLength[column] = length;
}

int TextGrid::maxLength(int column) const
{
    return column >= 0 && column < columns() ? m_maxLength[column] : 0;
}

void TextGrid::beginBulkChange()
{
    ++m_bulkDepth;
}

// Bulk changes nest, and each begin needs its end. While an outer one is open the test stops at
// the depth, so the flag survives for the last end, which clears it and signals once.
void TextGrid::endBulkChange()
{
    if (--m_bulkDepth > 0 || !std::exchange(m_bulkChanged, false))
        return;
    allCellsChanged();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TextGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TextGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant TextGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return at(index.column(), index.row() + 1);
}

// The length limit binds only edits arriving here; setCell takes texts of any length from code.
// With a limit of 5, "123456" is kept as "12345".
bool TextGrid::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QString text = value.toString();
    if (const int limit = m_maxLength[index.column()]; limit > 0)
        text.truncate(limit);
    setCell(index.column(), index.row() + 1, text);
    return true;
}

Qt::ItemFlags TextGrid::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_editable[index.column()])
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TextGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columns() ? QVariant(m_headers.at(section)) : QVariant();
    // Section 0 is grid row 1, so the vertical header shows the record numbers.
    return section + 1;
}

} // namespace vantro
