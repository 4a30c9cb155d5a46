#pragma once

#include "departmenttable.h"
#include "fields/amount.h"
#include "fields/fieldtable.h"
#include "fields/recordfields.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace vantro {

// The 36-byte wire form of one department, the data of request 0x47 and of reply 0x17.
// Offsets are within the record (it starts at frame offset 5); integers are unsigned big-endian.
namespace DepartmentRecord {
constexpr int Size = 36;
constexpr int Number = 0;   // 2 bytes
constexpr int Price = 2;    // 4 bytes, hundredths
constexpr int Group = 6;    // group - 1; a reply's 0xFF also means group 1
constexpr int Tax = 7;      // index into TaxLetters
constexpr int Turnover = 8; // 5 bytes, hundredths; zero on write
constexpr int Name = 13;    // 18 bytes, register character set, zero padded
constexpr int NameLength = 18;
constexpr int Flags = 31; // bits 0-2: the three sale flags; zero on write
constexpr int Sold = 32;  // 4 bytes, thousandths; zero on write
} // namespace DepartmentRecord

// The fields of the department record (request 0x47, reply 0x17), by the table's columns.
FieldTable departmentFields();

// The record of the editor row for a single write. The price goes through ParseAmount; a
// combo-box index outside its list is a data error, so no made-up value is ever sent.
Status encodeDepartmentEditor(const DepartmentEditor& editor, QByteArray& record,
                              const QString& decimalSeparator = systemDecimalSeparator());

// The record of table row `row` for the mass upload. Number and group cells must be whole
// numbers (else a conversion error, reported at once); the group goes out as its number minus
// 1 in 8 bits with no range check, so 0 gives 0xFF. A price ParseAmount refuses, or a tax text
// that is none of the nine letters, is a data error. Columns 5-9 are never read.
Status encodeDepartmentRow(const TextGrid& table, int row, QByteArray& record,
                           const QString& decimalSeparator = systemDecimalSeparator());
// As encodeDepartmentRow, with the column whose cell keeps the record from being sent: a
// conversion error's, else the leftmost data error.
EncodedRow encodeDepartmentFields(const TextGrid& table, int row, QByteArray& record,
                                  const QString& decimalSeparator = systemDecimalSeparator());

// The cells a successful single write leaves in the editor's table row, columns 0-4; the
// elements of columns 5-9 stay empty and are not meant to be written.
using DepartmentRow = std::array<QString, DepartmentColumn::Count>;
DepartmentRow departmentEditorCells(const DepartmentEditor& editor);

// The cell texts of reply 0x17's record. A tax byte above 8 shows as its number.
DepartmentRow decodeDepartmentRecord(const quint8* record,
                                     const QString& decimalSeparator = systemDecimalSeparator());

} // namespace vantro
