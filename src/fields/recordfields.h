#pragma once

#include "base/result.h"
#include "grid/textgrid.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace vantro {

// What the article, department and operator records share: how their fields go into the
// bytes of a record and come out of them as cell texts.

// Building a record for sending ends in a Status: a data error is reported with the data-error
// dialog once every field has been checked, a conversion error with the error box at once.

// A field that stops the record at once: its text is not a number at all.
template <typename T> bool conversionFailed(const Result<T>& field)
{
    return !field && field.kind() == ErrorKind::Conversion;
}

// `record` becomes `size` zero bytes; the out-parameter lets a chain reuse one buffer.
void clearRecord(QByteArray& record, int size);

// The record number in its two big-endian bytes at `offset`: the number's low 16 bits.
void putRecordNumber(QByteArray& record, int offset, qint64 number);

// `field` copied into the record at `offset`.
void putField(QByteArray& record, int offset, const QByteArray& field);

// A name field of `width` bytes at `offset`, in the register character set, zero padded.
void putName(QByteArray& record, int offset, const QString& name, int width);

// A whole number within [low, high], or nothing.
std::optional<int> numberIn(const QString& text, int low, int high);

// A sale flag as its cell shows it: "1" or "0".
const QString& flagText(bool set);

// Trims what a cell typed by hand may carry around its text: blanks and control characters.
QString trimBlanksAndControls(const QString& text);

// Whether the text holds a control character (below 0x20, or DEL). Such a name or code is a
// data error when a record is built: the register would keep it, and a line break in a name
// would break the table file the next read writes.
bool hasControlCharacter(const QString& text);

// A code or barcode as it goes to the register: the text without the blanks around it, when
// what is left is ASCII digits only (or nothing); else nothing, a data error, for the packer
// would turn any other character into some digit.
std::optional<QString> codeDigits(const QString& text);

// Cells 0..lastColumn of a decoded record into row `row`, with one view update.
template <typename Cells>
void putRowCells(TextGrid& table, int row, const Cells& cells, int lastColumn)
{
    table.beginBulkChange();
    for (int c = 0; c <= lastColumn; ++c)
        table.setCell(c, row, cells[std::size_t(c)]);
    table.endBulkChange();
}

// A row with a number cell: the tables whose upload stops before the first row without one.
bool rowNumbered(const TextGrid& table, int row);

} // namespace vantro
