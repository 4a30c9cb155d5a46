/*
 * Translates whole records to rows of cell texts and back, driven by a table of field descriptions
 * instead of code for each record type. Decoding and encoding each walk the table and switch on a
 * field's codec, so a new codec needs a case in both, and in columnKindIn when its column is text
 * or has decimals. Sizes, column kinds and the byte ranges a write covers come from the same
 * table. Buffers are the caller's: decoding expects recordSize bytes and columnCount cells, and
 * encoding writes into a record already sized and zeroed.
 */
#include "fieldtable.h"

#include "amount.h"
#include "bigendian.h"
#include "charset.h"
#include "encodings.h"
#include "integer.h"
#include "recordfields.h"

#include <algorithm>

namespace vantro {

int recordSize(FieldTable fields)
{
    int size = 0;
    for (const Field& field : fields)
        size = std::max(size, field.offset + field.width);
    return size;
}

int columnCount(FieldTable fields)
{
    // Flags take one column per bit, so a Flags field at column 8 with limit 3 makes the count at
    // least 11.
    int count = 0;
    for (const Field& field : fields)
        count = std::max(count, field.column + (field.codec == Codec::Flags ? field.limit : 1));
    return count;
}

void decodeFields(FieldTable fields, const quint8* record, QString* cells, const QString& sep)
{
    for (const Field& field : fields)
        decodeField(field, record, cells, sep);
}

void decodeField(const Field& field, const quint8* record, QString* cells, const QString& sep)
{
    const quint8* bytes = record + field.offset;
    QString& cell = cells[field.column];
    switch (field.codec) {
    case Codec::Number:
        cell = QString::number(bigEndian(bytes, 0, field.width));
        break;
    case Codec::Amount:
        cell = FormatAmount(bigEndian(bytes, 0, field.width), field.limit, sep);
        break;
    case Codec::Group:
        cell = QString::number(bytes[0] + 1);
        break;
    // 0xFF is tested before adding one, since it would otherwise show as group 256, as it does
    // under Group.
    case Codec::LooseGroup:
        cell = QString::number(bytes[0] == 0xFF ? 1 : bytes[0] + 1);
        break;
    case Codec::TaxLetter:
        cell = taxLetter(bytes[0]);
        break;
    case Codec::SmallNumber:
        cell = QString::number(bytes[0]);
        break;
    case Codec::Name:
    case Codec::TrimmedName:
        cell = nameFromRegister(bytes, field.width);
        break;
    case Codec::Code:
        cell = UnpackBcd8(bytes);
        break;
    case Codec::Barcode:
        cell = UnpackBarcode(bytes);
        break;
    case Codec::Flags:
        // Bit 0 goes to the first column, so the byte 0x05 with limit 3 fills the cells 1, 0, 1.
        for (int bit = 0; bit < field.limit; ++bit)
            cells[field.column + bit] = flagText(bytes[0] & (1 << bit));
        break;
    }
}

QString fieldText(const Field& field, const QString* cells)
{
    if (field.codec != Codec::Flags)
        return cells[field.column];
    QString text;
    for (int bit = 0; bit < field.limit; ++bit)
        text += cells[field.column + bit];
    return text;
}

namespace {

// One field's bytes from its cell: ok, a data error (the bytes as far as they go) or a
// conversion error.
Status encodeField(const Field& field, const QString& text, QByteArray& record, const QString& sep)
{
    const auto putByte = [&](int value) { record[field.offset] = char(value); };
    switch (field.codec) {
    case Codec::Number: {
        const auto number = toInteger(text);
        if (!number)
            return Status::from(number);
        // The signed number is widened to 64 bits and cut to the field: in 2 bytes, -1 is sent as
        // 0xFFFF and 70000 as 4464. Width 8 has its own branch because shifting a 64-bit value by
        // 64 is undefined.
        const quint64 mask = field.width >= 8 ? ~quint64(0) : (quint64(1) << (8 * field.width)) - 1;
        putBigEndian(record, field.offset, quint64(*number) & mask, field.width);
        return Status::ok();
    }
    case Codec::Amount: {
        const Result<quint32> amount = ParseAmount(text, field.limit, sep);
        // A conversion error leaves before any byte is written, while a data error still writes
        // zero and lets encodeFields go on to later fields.
        if (conversionFailed(amount))
            return Status::from(amount);
        putBigEndian(record, field.offset, amount ? *amount : 0, field.width);
        return amount ? Status::ok() : Status::dataError();
    }
    case Codec::Group: {
        const auto group = numberIn(text, 1, 10);
        putByte(group.value_or(1) - 1);
        return group ? Status::ok() : Status::dataError();
    }
    case Codec::LooseGroup: {
        const auto group = toInteger(text);
        if (!group)
            return Status::from(group);
        // Widened before subtracting so the lowest 32-bit number cannot overflow. "0" becomes
        // 0xFF, which decodeField shows as group 1, and "257" wraps to byte 0, also group 1.
        putByte(int(quint64(qint64(*group) - 1) & 0xFF));
        return Status::ok();
    }
    case Codec::TaxLetter: {
        const auto tax = TaxLetterIndex(text);
        putByte(tax.value_or(0));
        return tax ? Status::ok() : Status::dataError();
    }
    case Codec::SmallNumber: {
        const auto number = numberIn(text, 0, field.limit);
        putByte(number.value_or(0));
        return number ? Status::ok() : Status::dataError();
    }
    case Codec::Name:
    case Codec::TrimmedName: {
        const QString name = field.codec == Codec::Name ? text : trimBlanksAndControls(text);
        putName(record, field.offset, name, field.width);
        return hasControlCharacter(name) ? Status::dataError() : Status::ok();
    }
    case Codec::Code: {
        const std::optional<QString> code = codeDigits(trimBlanksAndControls(text));
        // A rejected code is packed from an empty text, which PackBcd8 turns into four zero bytes.
        putField(record, field.offset, PackBcd8(code.value_or(QString())));
        return code ? Status::ok() : Status::dataError();
    }
    case Codec::Barcode: {
        const QString digits = text.trimmed();
        // A blank barcode writes nothing, so its zeros are those the caller put in the record.
        if (!digits.isEmpty())
            putField(record, field.offset, PackBcd12(digits));
        return Status::ok();
    }
    case Codec::Flags:
        return Status::ok();
    }
    return Status::ok();
}

} // namespace

EncodedRow encodeFields(FieldTable fields, const CellSource& cell, QByteArray& record,
                        const QString& sep)
{
    EncodedRow row;
    for (const Field& field : fields) {
        if (!field.sent)
            continue;
        const Status status = encodeField(field, cell(field.column), record, sep);
        // Tested before the data errors, because a conversion error replaces whatever fault was
        // noted earlier and leaves the record only partly filled.
        if (conversionFailed(status))
            return {status, field.column};
        // Fields come in table order, not column order, so the columns are compared: data errors
        // at column 5 and then column 2 report column 2.
        if (!status && (row.faultColumn < 0 || field.column < row.faultColumn)) {
            row.status = status;
            row.faultColumn = field.column;
        }
    }
    return row;
}

ColumnKind columnKindIn(FieldTable fields, int column)
{
    for (const Field& field : fields) {
        // Every column of a Flags field has to match, not just its first.
        const int columns = field.codec == Codec::Flags ? field.limit : 1;
        if (column < field.column || column >= field.column + columns)
            continue;
        switch (field.codec) {
        case Codec::Name:
        case Codec::TrimmedName:
        case Codec::Code:
        case Codec::Barcode:
        case Codec::TaxLetter:
            return {true, 0};
        case Codec::Amount:
            return {false, decimalsOf(field.limit)};
        default:
            return {};
        }
    }
    return {};
}

QList<QPair<int, int>> sentRanges(FieldTable fields)
{
    QList<QPair<int, int>> ranges;
    for (const Field& field : fields) {
        if (field.sent)
            ranges.append({field.offset, field.offset + field.width});
    }
    // Joining looks only at the last range, so the ranges must be in offset order, which the table
    // need not follow.
    std::sort(ranges.begin(), ranges.end());
    QList<QPair<int, int>> joined;
    for (const auto& range : std::as_const(ranges)) {
        // Ranges that touch are joined too: [0,2), [2,6) and [8,9) give [0,6) and [8,9). The max
        // keeps the longer end when one range lies inside another.
        if (!joined.isEmpty() && joined.back().second >= range.first)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.append(range);
    }
    return joined;
}

} // namespace vantro
