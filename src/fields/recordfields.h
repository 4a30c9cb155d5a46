#pragma once

#include "fields/amount.h"
#include "grid/textgrid.h"
#include "link/result.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace vantro {

// What the article, department and operator records share: how their fields go into the
// bytes of a record and come out of them as cell texts.

// What building a record for sending found. A data error is reported with the data-error
// dialog; a conversion error with the error box and `error` as its text.
struct RecordStatus
{
    Amount::Status status = Amount::Ok;
    QString error;
    bool ok() const { return status == Amount::Ok; }
};

inline Status toStatus(const RecordStatus& status)
{
    switch (status.status) {
    case Amount::Ok:
        return Status::ok();
    case Amount::DataError:
        return Status::dataError();
    case Amount::ConversionError:
        break;
    }
    return Status::fail(status.error);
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
