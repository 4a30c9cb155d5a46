/*
 * Writes a recorded table event out as a table file. The event's rows fill a fresh grid, and their
 * count then picks the way: a full table goes through the entry's own save, one unbroken range
 * through saveTableFile, and other sets are refused with their numbers listed.
 */
#include "historyexport.h"

#include "historyrows.h"

#include "exchange/recordchain.h"
#include "files/tablefiles.h"
#include "tables/tablelist.h"

#include <memory>

namespace vantro {

Status exportEvent(const HistoryEvent& event, const QString& path, QChar separator)
{
    const TableEntry* entry = tableEntryNamed(event.table);
    const std::unique_ptr<TextGrid> table = entry ? entry->makeTable() : nullptr;
    if (!table || event.rows.isEmpty())
        return Status::fail(QStringLiteral("event %1 holds no table rows").arg(event.id));
    fillTable(*table, event.rows);
    const int first = event.rows.first().number;
    const int last = event.rows.last().number;
    if (event.rows.size() == table->rows())
        return entry->save(*table, path, separator);
    // Rows 5 to 7 span 7 - 5 + 1 = 3, equal to their count; rows 5, 6 and 9 span 5. The test
    // relies on ascending numbers without duplicates.
    if (entry->rangedRows && last - first + 1 == event.rows.size())
        return saveTableFile(*table, entry->file, path, separator, first, last);
    QList<int> rows;
    for (const HistoryRow& row : event.rows)
        rows << row.number;
    return Status::fail(
        QStringLiteral("event %1 holds rows %2 only, not one range of the table: nothing written")
            .arg(event.id)
            .arg(rowSpans(rows)));
}

} // namespace vantro
