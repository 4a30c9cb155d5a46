#pragma once

#include "fields/fieldtable.h"
#include "fields/recordfields.h"
#include "operatortable.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace vantro {

// The 20-byte wire form of one operator, the data of request 0x4A and of reply 0x1A.
// Offsets are within the record (it starts at frame offset 5); integers are unsigned big-endian.
namespace OperatorRecord {
constexpr int Size = 20;
constexpr int Number = 0; // 2 bytes
constexpr int Name = 2;   // 12 bytes, register character set, zero padded
constexpr int NameLength = 12;
constexpr int Code = 14;     // 4 bytes, PackBcd8
constexpr int Reserved = 18; // 2 bytes; zero on write
} // namespace OperatorRecord

// The fields of the operator record (request 0x4A, reply 0x1A), by the table's columns.
FieldTable operatorFields();

// The record of operator row `row`: the number (a whole number, else a conversion error), the
// name and the code with blanks and control characters trimmed, the name cut to 12 and the
// code packed from its first 8 characters; the reserved cell is never sent.
Status encodeOperatorRow(const TextGrid& table, int row, QByteArray& record);

using OperatorRow = std::array<QString, OperatorColumn::Count>;
OperatorRow decodeOperatorRecord(const quint8* record);

} // namespace vantro
