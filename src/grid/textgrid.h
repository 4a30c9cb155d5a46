#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// "1".."count": shared texts, made once for the longest count asked so far, since the tables'
// number columns and number boxes all ask for the same ones at start-up.
QStringList numberTexts(int count);

// A grid of text cells, the only store of a table's data (articles, departments, operators).
// Addressed as the tables are: cell(column, row) with row 0 the header row and rows 1..rows()
// the records; column 0 holds the record numbers and is never edited. As a Qt model, model row
// r is grid row r + 1 and the header row is the horizontal header.
class TextGrid : public QAbstractTableModel
{
    Q_OBJECT
public:
    TextGrid(const QStringList& headers, int rows, QObject* parent = nullptr);

    int rows() const { return m_rows; }
    int columns() const { return int(m_headers.size()); }

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // Empties every data cell: all but the header row and column 0.
    void ObrisiGrid();
    // Gives every record row column 0 its row number and column c >= 1 the text values[c]
    // (empty past the list's end), with one view update.
    void fillRecords(const QStringList& values);

    // In-place editing for the user, per column, with an optional length limit (0: none).
    void setEditableColumns(const QList<int>& columns);
    void setMaxLength(int column, int length);
    int maxLength(int column) const;

    // The record numbers of the lines of the file the table was last loaded from, in the file's
    // order, numbers outside the table included; nothing once anything else empties or fills
    // the table. Whether the file held the whole table is the caller's question.
    const std::optional<QList<int>>& fileLines() const { return m_fileLines; }
    void setFileLines(QList<int> lines) { m_fileLines = std::move(lines); }

    // Groups many cell changes into one view update.
    void beginBulkChange();
    void endBulkChange();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    bool validCell(int column, int row) const;
    QString& at(int column, int row) { return m_cells[qsizetype(row - 1) * columns() + column]; }
    const QString& at(int column, int row) const
    {
        return m_cells[qsizetype(row - 1) * columns() + column];
    }

    // Changes made to many cells: one view update, now or at the end of the bulk change.
    void allCellsChanged();

    QStringList m_headers;
    int m_rows;
    QStringList m_numbers; // "1".."rows", shared by column 0 whenever it is refilled
    QList<QString> m_cells;
    QList<bool> m_editable;
    QList<int> m_maxLength;
    std::optional<QList<int>> m_fileLines;
    int m_bulkDepth = 0;
    bool m_bulkChanged = false;
};

} // namespace vantro
