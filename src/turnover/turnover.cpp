/*
 * Keeps turnovers as whole hundredths and turns the article and department tables into ranked
 * lists with totals. loadArticleTurnovers puts a file's turnover and sold texts into the article
 * table unparsed; summarizeTurnover parses them later through parseTurnover, so it must run after
 * the load to see them. Department figures come from the department table if it holds a nonzero
 * one, else from sums gathered during the article pass.
 */
#include "turnover.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "fields/charset.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "grid/textgrid.h"

#include <QMap>

#include <algorithm>

namespace vantro {

// Takes plain digits with at most two decimals; a sign, a grouping space or an empty text gives
// nullopt. The limit of 15 whole digits keeps the result below 10^17, well inside 64 bits.
std::optional<quint64> parseTurnover(const QString& text, const QString& sep)
{
    const QString t = text.trimmed();
    const qsizetype point = t.indexOf(sep);
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + sep.size());
    const auto digitsOnly = [](const QString& s) {
        return std::all_of(s.begin(), s.end(),
                           [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; });
    };
    if (whole.isEmpty() || whole.size() > 15 || fraction.size() > 2 || !digitsOnly(whole) ||
        !digitsOnly(fraction))
        return std::nullopt;
    // Padding before cutting to two digits gives a single decimal its right weight: "7,5" has the
    // fraction "5", which becomes "500", then "50", so the result is 750.
    return whole.toULongLong() * 100 + (fraction + QStringLiteral("00")).left(2).toULongLong();
}

namespace {

void rank(QList<TurnoverItem>& items)
{
    // Stable, so equal turnovers stay in the order they were collected: table rows, or ascending
    // department number when they come from the QMap.
    std::stable_sort(items.begin(), items.end(), [](const TurnoverItem& a, const TurnoverItem& b) {
        return a.turnover > b.turnover;
    });
}

QString amountText(quint64 hundredths, const QString& sep)
{
    return QString::number(hundredths / 100) + sep +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
}

} // namespace

TurnoverSummary summarizeTurnover(const TextGrid& articles, const TextGrid* departments,
                                  const QString& sep)
{
    TurnoverSummary summary;
    QMap<int, quint64> byDepartment;
    for (int r = 1; r <= articles.rows(); ++r) {
        const QString cell = articles.cell(ArticleColumn::Turnover, r);
        const std::optional<quint64> turnover = parseTurnover(cell, sep);
        if (!turnover) {
            if (!cell.trimmed().isEmpty())
                summary.unreadableArticleRows.append(r);
            continue;
        }
        if (*turnover == 0)
            continue;
        TurnoverItem item;
        item.number = articles.cell(ArticleColumn::Number, r).toInt();
        item.name = articles.cell(ArticleColumn::Name, r);
        item.turnover = *turnover;
        item.turnoverText = cell.trimmed();
        summary.articles.append(item);
        summary.articleTotal += *turnover;
        // operator[] starts a new department at 0. A department cell that is no number also
        // becomes 0 through toInt, so such articles are gathered under department 0.
        byDepartment[articles.cell(ArticleColumn::Department, r).toInt()] += *turnover;
    }
    rank(summary.articles);

    const auto departmentName = [departments](int number) {
        if (departments) {
            for (int r = 1; r <= departments->rows(); ++r) {
                if (departments->cell(DepartmentColumn::Number, r).toInt() == number)
                    return departments->cell(DepartmentColumn::Name, r);
            }
        }
        return QString();
    };
    if (departments) {
        for (int r = 1; r <= departments->rows(); ++r) {
            const QString cell = departments->cell(DepartmentColumn::Turnover, r);
            const std::optional<quint64> turnover = parseTurnover(cell, sep);
            if (!turnover || *turnover == 0)
                continue;
            TurnoverItem item;
            item.number = departments->cell(DepartmentColumn::Number, r).toInt();
            item.name = departments->cell(DepartmentColumn::Name, r);
            item.turnover = *turnover;
            item.turnoverText = cell.trimmed();
            summary.departments.append(item);
            summary.departmentTotal += *turnover;
        }
        // One nonzero record is enough to choose the records; the sums by department are then left
        // unused, and departmentTotal may differ from articleTotal.
        summary.departmentsFromRecords = !summary.departments.isEmpty();
    }
    if (!summary.departmentsFromRecords) {
        for (auto it = byDepartment.cbegin(); it != byDepartment.cend(); ++it) {
            TurnoverItem item;
            item.number = it.key();
            item.name = departmentName(it.key());
            item.turnover = it.value();
            item.turnoverText = amountText(it.value(), sep);
            summary.departments.append(item);
            summary.departmentTotal += it.value();
        }
    }
    if (departments) {
        // Matched by number rather than by subtracting counts, since articles may name a
        // department the table lacks.
        for (int r = 1; r <= departments->rows(); ++r) {
            const int number = departments->cell(DepartmentColumn::Number, r).toInt();
            const bool shown =
                std::any_of(summary.departments.cbegin(), summary.departments.cend(),
                            [number](const TurnoverItem& i) { return i.number == number; });
            if (!shown)
                ++summary.departmentsWithoutTurnover;
        }
    }
    rank(summary.departments);
    return summary;
}

Status loadArticleTurnovers(TextGrid& articles, const QString& path, QChar separator)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return Status::from(bytes);
    const QStringList lines = fromWin1251(*bytes).split(u'\n');
    articles.beginBulkChange();
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        bool ok = false;
        const int row = CSVGet(line, 1, separator).trimmed().toInt(&ok);
        // Passes over the empty piece after the last line break, lines without a number and
        // numbers outside the table; the load still succeeds. If two lines carry the same number,
        // the later one stands.
        if (!ok || row < 1 || row > articles.rows())
            continue;
        articles.setCell(ArticleColumn::Turnover, row,
                         CSVGet(line, ArticleColumn::Turnover + 1, separator));
        articles.setCell(ArticleColumn::Sold, row,
                         CSVGet(line, ArticleColumn::Sold + 1, separator));
    }
    articles.endBulkChange();
    return Status::ok();
}

QList<TurnoverItem> topItems(const QList<TurnoverItem>& ranked, int count)
{
    return ranked.mid(0, count);
}

QString shareText(quint64 part, quint64 total, const QString& sep)
{
    if (total == 0)
        return QStringLiteral("0") + sep + QStringLiteral("0 %");
    // Half the total is added to round to the nearest tenth: 2 of 3 gives (2000 + 1) / 3 = 667,
    // shown as 66,7 %. Shares rounded one by one need not add up to 100.
    const quint64 tenths = (part * 1000 + total / 2) / total;
    return QString::number(tenths / 10) + sep + QString::number(tenths % 10) + QStringLiteral(" %");
}

} // namespace vantro
