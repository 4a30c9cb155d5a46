/*
 * Converts an operator row between grid cells and its wire record. Encoding and decoding both walk
 * kOperatorFields, so a change to an offset, width or column there affects both directions.
 */
#include "operatorrecord.h"

namespace vantro {

namespace {

using namespace OperatorRecord;

// The fields join without gaps: 2 + 12 + 4 + 2 bytes make up Size.
constexpr Field kOperatorFields[] = {
    {nullptr, Number, 2, Codec::Number, OperatorColumn::Number},
    {"name", Name, NameLength, Codec::TrimmedName, OperatorColumn::Name},
    {"code", Code, 4, Codec::Code, OperatorColumn::Code},
    {nullptr, Reserved, 2, Codec::Number, OperatorColumn::Reserved, 0, false},
};

} // namespace

FieldTable operatorFields()
{
    return kOperatorFields;
}

Status encodeOperatorRow(const TextGrid& table, int row, QByteArray& record)
{
    clearRecord(record, Size);
    return encodeFields(
               kOperatorFields, [&table, row](int column) { return table.cell(column, row); },
               record, QString())
        .status;
}

OperatorRow decodeOperatorRecord(const quint8* record)
{
    OperatorRow row;
    decodeFields(kOperatorFields, record, row.data(), QString());
    return row;
}

} // namespace vantro
