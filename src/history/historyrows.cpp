/*
 * Converts between grid rows and the rows the history keeps. historyRows copies cells out of a
 * TextGrid and has parseCounter turn an article's counters into scaled integers; fillTable puts
 * such rows back, and fillSoldTable writes a sales report into an article grid. readBackEvent
 * derives a Verify event from an upload. Nothing here holds state between calls.
 */
#include "historyrows.h"

#include "articles/articletable.h"
#include "grid/textgrid.h"

namespace vantro {

std::optional<qint64> parseCounter(const QString& text, int scale, const QString& decimalSeparator)
{
    // An empty cell counts as zero; text that is not a plain number gives nullopt instead, so the
    // two stay distinct.
    if (text.isEmpty())
        return 0;
    const qsizetype at = decimalSeparator.isEmpty() ? -1 : text.indexOf(decimalSeparator);
    const QString whole = at < 0 ? text : text.left(at);
    const QString fraction = at < 0 ? QString() : text.mid(at + decimalSeparator.size());
    const auto digits = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Fifteen whole digits times a scale of 1000 stay below 10^18, which fits a qint64. Signs,
    // spaces and grouping marks are refused, and so is a text that starts with the separator.
    if (whole.isEmpty() || whole.size() > 15 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    int decimals = 0;
    for (int s = scale; s > 1; s /= 10)
        ++decimals;
    // Surplus decimals are cut, not rounded: at scale 100 "12,5" keeps "50" and gives 1250, while
    // "1,239" keeps "23" and gives 123.
    const QString kept = fraction.left(decimals).leftJustified(decimals, u'0');
    return whole.toLongLong() * scale + (decimals ? kept.toLongLong() : 0);
}

QList<HistoryRow> historyRows(const TextGrid& table, const QList<int>& rows, bool articles,
                              bool written, const QString& decimalSeparator)
{
    QList<HistoryRow> out;
    out.reserve(rows.size());
    for (const int row : rows) {
        HistoryRow kept;
        kept.number = row;
        kept.cells.reserve(table.columns() - 1);
        // Column 0 is left out, so cells[i] belongs to column i + 1; fillTable relies on the same
        // shift.
        for (int column = 1; column < table.columns(); ++column)
            kept.cells.append(table.cell(column, row));
        if (articles) {
            if (written) {
                kept.turnover = 0;
                kept.sold = 0;
            } else {
                kept.turnover =
                    parseCounter(table.cell(ArticleColumn::Turnover, row), 100, decimalSeparator);
                kept.sold =
                    parseCounter(table.cell(ArticleColumn::Sold, row), 1000, decimalSeparator);
            }
        }
        out.append(std::move(kept));
    }
    return out;
}

HistoryEvent readBackEvent(const HistoryEvent& written, const QList<int>& differing)
{
    HistoryEvent verify = written;
    verify.kind = HistoryKind::Verify;
    // Only the rows are filtered; rowCount and the other fields stay those of the upload.
    verify.rows.clear();
    for (const HistoryRow& row : written.rows) {
        if (differing.contains(row.number))
            verify.rows.append(row);
    }
    return verify;
}

void fillTable(TextGrid& table, const QList<HistoryRow>& rows)
{
    table.beginBulkChange();
    for (const HistoryRow& row : rows) {
        // A recorded row that the present table has no place for is skipped.
        if (row.number < 1 || row.number > table.rows())
            continue;
        // value() gives an empty text past the end of the cells, so a shorter recorded row clears
        // the remaining columns.
        for (int column = 1; column < table.columns(); ++column)
            table.setCell(column, row.number, row.cells.value(column - 1));
    }
    table.endBulkChange();
}

void fillSoldTable(TextGrid& articles, const SalesReport& report, const QString& decimalSeparator)
{
    articles.ObrisiGrid();
    articles.beginBulkChange();
    for (const SalesLine& line : report.lines) {
        articles.setCell(ArticleColumn::Name, line.number, report.names.value(line.number));
        articles.setCell(ArticleColumn::Turnover, line.number,
                         FormatAmount(quint64(line.turnover), 100, decimalSeparator));
        articles.setCell(ArticleColumn::Sold, line.number,
                         FormatAmount(quint64(line.sold), 1000, decimalSeparator));
    }
    articles.endBulkChange();
}

ChainTexts turnoverReadTexts()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Читање промета редова пре уписа...")),
            {},
            false,
            false,
            false};
}

} // namespace vantro
