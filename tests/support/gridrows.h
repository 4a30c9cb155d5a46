#pragma once

#include "grid/textgrid.h"

#include <QStringList>

// The texts of a row, column 0 (the number) first; `columns` of them, or all.
inline QStringList rowCells(const vantro::TextGrid& grid, int row, int columns = -1)
{
    QStringList cells;
    for (int c = 0; c < (columns < 0 ? grid.columns() : columns); ++c)
        cells.append(grid.cell(c, row));
    return cells;
}
