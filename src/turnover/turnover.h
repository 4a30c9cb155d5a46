#pragma once

#include "base/result.h"
#include "fields/amount.h"

#include <QList>
#include <QString>

namespace vantro {

class TextGrid;

// What one article or department brought in, as the register counts it.
struct TurnoverItem
{
    int number = 0;
    QString name;
    quint64 turnover = 0; // hundredths
    QString turnoverText; // as the table shows it
};

struct TurnoverSummary
{
    // Articles with a turnover, largest first; equal turnovers keep article order.
    QList<TurnoverItem> articles;
    // Departments with a turnover, largest first: the department records' own turnovers when
    // a department table with any is given, else the articles' turnovers summed by department.
    QList<TurnoverItem> departments;
    bool departmentsFromRecords = false;
    // Departments of the department table that had no turnover and so are not in `departments`.
    int departmentsWithoutTurnover = 0;
    quint64 articleTotal = 0;
    quint64 departmentTotal = 0;
    // Rows whose turnover cell is no amount; they count as nothing.
    QList<int> unreadableArticleRows;
};

// A turnover cell ("1234,56") in hundredths; turnovers reach 40 bits, beyond ParseAmount.
std::optional<quint64> parseTurnover(const QString& text, const QString& decimalSeparator);

// The turnover of the article table (and the department table, when not null).
TurnoverSummary summarizeTurnover(const TextGrid& articles, const TextGrid* departments,
                                  const QString& decimalSeparator = systemDecimalSeparator());

// The article file's turnover and sold fields (9 and 10) into those columns of the table, rows
// by the line's number. The table load leaves them out: the register alone fills them.
Status loadArticleTurnovers(TextGrid& articles, const QString& path, QChar separator);

// The first `count` of a ranking.
QList<TurnoverItem> topItems(const QList<TurnoverItem>& ranked, int count);

// A share of a total as "12,5 %".
QString shareText(quint64 part, quint64 total, const QString& decimalSeparator);

} // namespace vantro
