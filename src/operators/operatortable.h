#pragma once

#include "grid/textgrid.h"

#include <QList>

namespace vantro {

constexpr int kOperatorCount = 8;

namespace OperatorColumn {
enum : int { Number = 0, Name, Code, Reserved, Count };
}

// The eight operators: name, code and reserved editable in place, with no limit; numbers 1..8 in
// column 0. Owned by the main window (or the CLI run) for the program's life.
class OperatorTable : public TextGrid
{
    Q_OBJECT
public:
    explicit OperatorTable(QObject* parent = nullptr);
    static const QList<int>& columnWidths();
};

} // namespace vantro
