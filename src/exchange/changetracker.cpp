/*
 * Keeps an image grid of what the register holds beside the edited table and works out which cells
 * differ. Updates of the image recompute the marks at once, while edits of the table do so through
 * a short timer. Marks and upload plan share one row filter: known in the image and not left
 * unread.
 */
#include "changetracker.h"

namespace vantro {

ChangeTracker::ChangeTracker(const TableLayout* layout, TextGrid* table, QObject* parent)
    : QObject(parent), m_layout(layout), m_table(table)
{
    // Each edit restarts the 100 ms, so a burst leads to one refresh after its last edit.
    m_pending.setSingleShot(true);
    m_pending.setInterval(100);
    connect(&m_pending, &QTimer::timeout, this, &ChangeTracker::refresh);
    const auto later = [this] {
        if (known())
            m_pending.start();
    };
    connect(m_table, &QAbstractItemModel::dataChanged, this, later);
    connect(m_table, &QAbstractItemModel::modelReset, this, later);
}

ChangeTracker::~ChangeTracker() = default;

void ChangeTracker::remember()
{
    QList<int> rows;
    for (int row = 1; row <= m_table->rows(); ++row)
        rows.append(row);
    m_unreadRows.clear();
    remember(rows);
}

void ChangeTracker::remember(const QList<int>& rows)
{
    if (!m_baseline) {
        QStringList headers;
        for (int c = 0; c < m_table->columns(); ++c)
            headers.append(m_table->cell(c, 0));
        m_baseline = std::make_unique<TextGrid>(headers, m_table->rows());
        m_knownRows.fill(false, m_table->rows() + 1);
    }
    m_baseline->beginBulkChange();
    for (const int row : rows) {
        for (int c = 0; c < m_table->columns(); ++c)
            m_baseline->setCell(c, row, m_table->cell(c, row));
        m_knownRows[row] = true;
        m_unreadRows.remove(row);
    }
    m_baseline->endBulkChange();
    refresh();
}

void ChangeTracker::readEnded(const QList<int>& finished, const QList<int>& rows)
{
    // All rows go in first, because remember() takes the finished ones out again: of rows 1 to 5
    // with 1 and 2 finished, 3 to 5 stay unread.
    for (const int row : rows)
        m_unreadRows.insert(row);
    remember(finished);
}

void ChangeTracker::doubt(const QList<int>& rows)
{
    if (!m_baseline)
        remember({});
    m_baseline->beginBulkChange();
    for (const int row : rows) {
        for (int c = 1; c < m_baseline->columns(); ++c)
            m_baseline->setCell(c, row, QString());
        // Without this, considered() would pass over a row never remembered, and it would not
        // count as a change.
        m_knownRows[row] = true;
    }
    m_baseline->endBulkChange();
    refresh();
}

void ChangeTracker::tableFilled()
{
    m_unreadRows.clear();
    if (known())
        m_pending.start();
}

UploadPlan ChangeTracker::plan() const
{
    return m_baseline ? planChanges(*m_layout, *m_table, *m_baseline,
                                    [this](int row) { return considered(row); })
                      : UploadPlan{};
}

void ChangeTracker::refresh()
{
    m_pending.stop();
    QSet<quint32> marks;
    int rows = 0;
    for (int row = 1; m_baseline && row <= m_table->rows(); ++row) {
        // Rows from the first one the layout does not upload get no marks, even where they differ.
        if (!m_layout->uploadsRow(*m_table, row))
            break;
        if (!considered(row) || !rowChanged(*m_layout, *m_table, *m_baseline, row))
            continue;
        ++rows;
        for (const int column : m_layout->wireColumns()) {
            // The key holds the column in its low 8 bits, so columns must stay below 256: column 2
            // of row 3 gives 770.
            if (m_table->cell(column, row) != m_baseline->cell(column, row))
                marks.insert(key(column, row));
        }
    }
    if (marks == m_marks && rows == m_markedRows)
        return;
    m_marks = std::move(marks);
    m_markedRows = rows;
    emit marksChanged();
}

} // namespace vantro
