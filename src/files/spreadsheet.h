#pragma once

#include "base/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vantro {

// The table file's form, by the name's extension: .xlsx and .ods are spreadsheets, anything
// else the delimited text file.
enum class TableFormat { Csv, Xlsx, Ods };
TableFormat tableFormatOf(const QString& path);

// One cell of a sheet: a text cell, or a number cell with its value and its decimals.
struct SheetCell
{
    QString text; // a text cell's text; empty for an empty cell
    bool number = false;
    double value = 0;
    int decimals = 0; // written: the number format's decimals
};
using SheetRow = QList<SheetCell>;

// A number cell's value as a table cell's text: no exponent, no trailing zeros, the given
// decimal separator.
QString sheetNumberText(double value, const QString& decimalSeparator);

// The first sheet of a workbook in `format` (.xlsx or .ods), whole, in bytes for
// writeOutputFile: row 1 the titles as text cells, then `rows`. Without the zip plug-in
// (zipcontainer.h) a conversion error saying so, and no bytes to write.
Result<QByteArray> writeSheet(TableFormat format, const QStringList& titles,
                              const QList<SheetRow>& rows);

// The rows of a workbook's first sheet (the titles row included), each cell as a text cell or a
// number cell; a row's trailing empty cells are dropped. `columns` bounds the cells kept of each
// row. A file that is no workbook of its format is a conversion error naming it so, and so is a
// missing zip plug-in.
Result<QList<SheetRow>> readSheet(TableFormat format, const QByteArray& bytes, int columns);

} // namespace vantro
