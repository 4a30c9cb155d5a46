/*
 * Picks the separator of a CSV line from the decimal separator and takes single fields out of such
 * a line.
 */
#include "csv.h"

#include "fields/amount.h"

namespace vantro {

QString FieldSeparator(const QString& decimalSeparator)
{
    return decimalSeparator == QStringLiteral(",") ? QStringLiteral(";") : QStringLiteral(",");
}

QString FieldSeparator()
{
    return FieldSeparator(systemDecimalSeparator());
}

// Quotes are collected with the field and removed after the scan. Field 2 of a;"b;""c""";d is
// collected as "b;""c""", loses the outer pair and ends as b;"c".
QString CSVGet(const QString& line, int n, QChar separator)
{
    QString result;
    if (n < 1)
        return result;
    int field = 1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size() && field <= n; ++i) {
        const QChar c = line[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == separator && !quoted)
            ++field;
        else if (field == n)
            result.append(c);
    }
    if (!result.isEmpty() && result.front() == u'"' && result.back() == u'"')
        result = result.size() == 1 ? QString() : result.mid(1, result.size() - 2);
    if (result.size() >= 2)
        result.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return result;
}

} // namespace vantro
