/*
 * Compares the row numbers found in a file with the rows an upload needs, and shortens row lists
 * for display.
 */
#include "filerows.h"

#include "recordchain.h"

#include <QMap>

namespace vantro {

namespace {

constexpr int kNamedSpans = 5;

} // namespace

FileRowCheck checkFileRows(const QList<int>& lines, int rowCount, const QList<int>& wanted)
{
    FileRowCheck check;
    QMap<int, int> seen;
    for (const int number : lines)
        ++seen[number];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        if (it.key() < 1 || it.key() > rowCount)
            check.outside.append(it.key());
        else if (it.value() > 1)
            check.twice.append(it.key());
    }
    for (const int row : wanted) {
        if (!seen.contains(row))
            check.missing.append(row);
    }
    return check;
}

QString namedRows(const QList<int>& rows, QChar dash)
{
    const QStringList spans = rowSpans(rows, dash).split(QStringLiteral(", "));
    QString text = spans.mid(0, kNamedSpans).join(QStringLiteral(", "));
    if (spans.size() > kNamedSpans)
        text += QStringLiteral(", …");
    // The count includes the rows cut off above.
    return text + QStringLiteral(" (%1)").arg(rows.size());
}

} // namespace vantro
