#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <span>

namespace vantro {

// How a field's bytes become its cell's text, and the text its bytes. Numbers are unsigned
// big-endian over the field's width.
enum class Codec : quint8 {
    // A whole number; sent from a whole-number text (else a conversion error), its low bits.
    Number,
    // A number in units of 1/`limit` (100: hundredths); sent through ParseAmount.
    Amount,
    // One byte, the group less one; sent from 1..10, else a data error.
    Group,
    // One byte, the group less one, 0xFF read as group 1; sent from any whole number (else a
    // conversion error) less one, in 8 bits.
    LooseGroup,
    // One byte, the index of a tax letter; sent from one of the letters, else a data error.
    TaxLetter,
    // One byte, its number; sent from 0..`limit`, else a data error.
    SmallNumber,
    // Register characters, zero padded; a control character is a data error.
    Name,
    // As Name, from the text without the blanks and control characters around it.
    TrimmedName,
    // Eight packed digits; sent from the trimmed text when it is digits only, else a data error.
    Code,
    // Twelve packed digits; sent from the text without its blanks, nothing as zeros.
    Barcode,
    // `limit` bits, one cell each from `column` on, "1" or "0".
    Flags,
};

// One field of a record: where its bytes are, how they read, which cell of the row they fill.
struct Field
{
    // The name the frame decoder shows it by; none for a field it does not show.
    const char* name;
    int offset;
    int width;
    Codec codec;
    int column;
    int limit = 0; // the scale of an Amount, the highest SmallNumber, the bits of Flags
    // False for what the register keeps itself (counts, flags): a write sends zeros there.
    bool sent = true;
};

// A record's fields, in the order the decoder shows them; a write checks them in this order.
using FieldTable = std::span<const Field>;

// The size of the record the fields make up.
int recordSize(FieldTable fields);
// One past the highest column the fields fill.
int columnCount(FieldTable fields);

// The texts of a record's fields into `cells` at their columns (columnCount(fields) of them).
void decodeFields(FieldTable fields, const quint8* record, QString* cells,
                  const QString& decimalSeparator);
// One field's texts: its cell, or a flag's cells.
void decodeField(const Field& field, const quint8* record, QString* cells,
                 const QString& decimalSeparator);

// The decoder's text of a field from the row decodeFields filled: its cell, the flags' cells
// side by side.
QString fieldText(const Field& field, const QString* cells);

// What encoding a row found: the Status, and the column a failure points at (-1 when none).
struct EncodedRow
{
    Status status = Status::ok();
    int faultColumn = -1;
};

// The cell of a column, as the row to encode holds it.
using CellSource = std::function<QString(int column)>;

// Writes the sent fields' bytes from the row's cells into `record` (at least recordSize bytes,
// zero where nothing is sent). The first conversion error stops it at once and is its fault;
// every data error is found, a field with one left zero (a name goes as given), and the fault is
// the leftmost column with one.
EncodedRow encodeFields(FieldTable fields, const CellSource& cell, QByteArray& record,
                        const QString& decimalSeparator);

// What a column's cells hold, for the spreadsheet files and the guard against a spreadsheet's
// damage: a text kept exactly (leading zeros and all), or a number with `decimals` places.
struct ColumnKind
{
    bool text = false;
    int decimals = 0;
};

// What the field that fills `column` holds (a name, code or tax letter is text, an amount has
// the decimals of its scale); a plain number for a column no field fills.
ColumnKind columnKindIn(FieldTable fields, int column);

// The [begin, end) byte ranges the sent fields cover, adjacent ones joined.
QList<QPair<int, int>> sentRanges(FieldTable fields);

} // namespace vantro
