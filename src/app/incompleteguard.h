#pragma once

#include "pageservices.h"

class QWidget;

namespace vantro {

class TableExchanges;

// Before a table whose last read did not reach its end is saved to a file or sent whole to the
// register: the question, naming the rows read; true to go on (at once for a whole table).
enum class WholeTableUse { Save, Upload };
bool confirmWholeTable(QWidget* parent, const PageServices& services,
                       const TableExchanges* exchanges, WholeTableUse use);

// A table loaded from a file is whole again.
void tableLoaded(TableExchanges* exchanges, const Status& loaded);

} // namespace vantro
