#pragma once

#include "changes.h"

#include <QObject>
#include <QSet>
#include <QTimer>

#include <memory>

namespace vantro {

// What the register is known to hold of one table (its image after a complete read or upload,
// and after a changed-rows upload for the rows written), and the cells the table would change
// in it. Follows the table's edits; lives as long as the table.
class ChangeTracker : public QObject
{
    Q_OBJECT
public:
    ChangeTracker(const TableLayout* layout, TextGrid* table, QObject* parent = nullptr);
    ~ChangeTracker() override;

    bool known() const { return m_baseline != nullptr; }
    // The table as it stands is what the register holds; or just these rows of it are. A row
    // never remembered is not known: it is never a change.
    void remember();
    void remember(const QList<int>& rows);
    // A read ended before the end of `rows`, having finished `finished`: those are what the
    // register holds, and the rows it did not reach are unknown in the table (not empty), so
    // they are no changes until a read or a file fills them.
    void readEnded(const QList<int>& finished, const QList<int>& rows);
    // What the register holds of these rows is in doubt (a write that may be lost): their
    // image is empty, so each row that holds anything is a change again.
    void doubt(const QList<int>& rows);
    // The table has been filled otherwise (a file): every row is the user's again.
    void tableFilled();

    // The changed-rows upload of the table against what the register holds.
    UploadPlan plan() const;
    // A carried cell of a changed row whose text differs from the register's.
    bool isMarked(int column, int row) const { return m_marks.contains(key(column, row)); }
    int markedRows() const { return m_markedRows; }
    // What the register is known to hold in a cell (empty when not known).
    QString heldCell(int column, int row) const
    {
        return m_baseline ? m_baseline->cell(column, row) : QString();
    }

signals:
    void marksChanged();

private:
    static quint32 key(int column, int row) { return quint32(row) << 8 | quint32(column); }
    void refresh();
    // The row may be a change: the register's image holds it and the table does.
    bool considered(int row) const { return m_knownRows.value(row) && !m_unreadRows.contains(row); }

    const TableLayout* m_layout;
    TextGrid* m_table;
    std::unique_ptr<TextGrid> m_baseline;
    QList<bool> m_knownRows; // by row number: the image holds it
    QSet<int> m_unreadRows;  // emptied by a read that did not reach them
    QSet<quint32> m_marks;
    int m_markedRows = 0;
    QTimer m_pending; // edits come in bursts (a read, a file): the marks follow once
};

} // namespace vantro
