#pragma once

#include "historystore.h"

#include "base/result.h"

namespace vantro {

// A recorded table event as its table file: the whole table, or only the lines of the rows it
// holds when they are one range of articles (a whole file would claim the rest). An event of
// other rows, or of none, writes nothing.
Status exportEvent(const HistoryEvent& event, const QString& path, QChar separator);

} // namespace vantro
