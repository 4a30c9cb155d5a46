#include "historyexport.h"

#include "historyrows.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "exchange/recordchain.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"
#include "tables/tablelist.h"

#include <memory>

namespace vantro {

Status exportEvent(const HistoryEvent& event, const QString& path, QChar separator)
{
    std::unique_ptr<TextGrid> table;
    TableId id = TableId::Articles;
    if (event.table == QLatin1String("articles")) {
        table = std::make_unique<ArticleTable>();
    } else if (event.table == QLatin1String("departments")) {
        table = std::make_unique<DepartmentTable>();
        id = TableId::Departments;
    } else if (event.table == QLatin1String("operators")) {
        table = std::make_unique<OperatorTable>();
        id = TableId::Operators;
    }
    if (!table || event.rows.isEmpty())
        return Status::fail(QStringLiteral("event %1 holds no table rows").arg(event.id));
    fillTable(*table, event.rows);
    const int first = event.rows.first().number;
    const int last = event.rows.last().number;
    if (event.rows.size() == table->rows())
        return tableEntry(id).save(*table, path, separator);
    if (id == TableId::Articles && last - first + 1 == event.rows.size())
        return saveArticleFile(static_cast<const ArticleTable&>(*table), path, separator, first,
                               last);
    QList<int> rows;
    for (const HistoryRow& row : event.rows)
        rows << row.number;
    return Status::fail(
        QStringLiteral("event %1 holds rows %2 only, not one range of the table: nothing written")
            .arg(event.id)
            .arg(rowSpans(rows)));
}

} // namespace vantro
