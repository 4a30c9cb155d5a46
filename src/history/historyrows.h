#pragma once

#include "historystore.h"

#include "exchange/recordchain.h"
#include "fields/amount.h"

#include <QList>
#include <optional>

namespace vantro {

class TextGrid;

// Rows `rows` of `table` as the history keeps them. An article row carries its turnover and
// sold quantity: as the cells say for a read, zero for a write (no write sends them).
QList<HistoryRow> historyRows(const TextGrid& table, const QList<int>& rows, bool articles,
                              bool written,
                              const QString& decimalSeparator = systemDecimalSeparator());
// The recorded rows back into a table's cells.
void fillTable(TextGrid& table, const QList<HistoryRow>& rows);
// The sales of a report as an article table's names, turnover and sold quantity (the rest
// emptied): what the turnover charts draw.
void fillSoldTable(TextGrid& articles, const SalesReport& report, const QString& decimalSeparator);
// The read-back of the upload `written`: the rows it checked counted, the rows that came back
// otherwise kept as they were sent.
HistoryEvent readBackEvent(const HistoryEvent& written, const QList<int>& differing);
// The status of the read that keeps the rows an upload is about to clear.
ChainTexts turnoverReadTexts();
// An amount text to its scaled value, 40 bits and more; nothing for a text that is not one.
std::optional<qint64> parseCounter(const QString& text, int scale, const QString& decimalSeparator);

} // namespace vantro
