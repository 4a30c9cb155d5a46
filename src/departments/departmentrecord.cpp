/*
 * Converts a department between cell texts and its 36-byte record. One field table drives both
 * directions, so offsets, codecs and scales are set in one place. The editor's indices are first
 * turned into the texts a table row would hold, so the single write and the mass upload share the
 * same encoding; the single write then adds range checks on the indices.
 */
#include "departmentrecord.h"

#include "fields/encodings.h"

namespace vantro {

namespace {

using namespace DepartmentRecord;

// The decoder shows the fields in this order; number, price and group are checked in it.
constexpr Field kDepartmentFields[] = {
    {nullptr, Number, 2, Codec::Number, DepartmentColumn::Number},
    {"name", Name, NameLength, Codec::Name, DepartmentColumn::Name},
    {"price", Price, 4, Codec::Amount, DepartmentColumn::Price, 100},
    {"group", Group, 1, Codec::LooseGroup, DepartmentColumn::Group},
    {"tax", Tax, 1, Codec::TaxLetter, DepartmentColumn::Tax},
    {"turnover", Turnover, 5, Codec::Amount, DepartmentColumn::Turnover, 100, false},
    {"sold", Sold, 4, Codec::Amount, DepartmentColumn::Sold, 1000, false},
    {"flags", Flags, 1, Codec::Flags, DepartmentColumn::SaleBan, 3, false},
};

EncodedRow encodeCells(const DepartmentRow& cells, QByteArray& record, const QString& sep)
{
    // Cleared first, because the fields marked as not sent (turnover, sold and flags) must go out
    // as zeros.
    clearRecord(record, Size);
    return encodeFields(
        kDepartmentFields, [&cells](int column) { return cells[std::size_t(column)]; }, record,
        sep);
}

} // namespace

FieldTable departmentFields()
{
    return kDepartmentFields;
}

Status encodeDepartmentEditor(const DepartmentEditor& editor, QByteArray& record,
                              const QString& sep)
{
    const EncodedRow encoded = encodeCells(departmentEditorCells(editor), record, sep);
    if (conversionFailed(encoded.status))
        return encoded.status;
    // Encoding alone would let some bad indices through: a Qt combo box with nothing selected
    // gives -1, which as a group becomes the cell "0" and encodes as 0xFF.
    const bool indicesValid = editor.numberIndex >= 0 && editor.numberIndex < kDepartmentCount &&
                              editor.groupIndex >= 0 && editor.groupIndex <= 9 &&
                              editor.taxIndex >= 0 && editor.taxIndex <= 8;
    if (!encoded.status || !indicesValid)
        return Status::dataError();
    return Status::ok();
}

EncodedRow encodeDepartmentFields(const TextGrid& table, int row, QByteArray& record,
                                  const QString& sep)
{
    clearRecord(record, Size);
    // The grid takes the column first, then the row.
    return encodeFields(
        kDepartmentFields, [&table, row](int column) { return table.cell(column, row); }, record,
        sep);
}

Status encodeDepartmentRow(const TextGrid& table, int row, QByteArray& record, const QString& sep)
{
    return encodeDepartmentFields(table, row, record, sep).status;
}

DepartmentRow departmentEditorCells(const DepartmentEditor& editor)
{
    DepartmentRow cells;
    // Indices count from 0 and cells from 1: groupIndex 3 becomes "4", which the encoder sends as
    // 3 again.
    cells[DepartmentColumn::Number] = QString::number(editor.numberIndex + 1);
    cells[DepartmentColumn::Name] = editor.name;
    cells[DepartmentColumn::Price] = editor.price;
    cells[DepartmentColumn::Group] = QString::number(editor.groupIndex + 1);
    cells[DepartmentColumn::Tax] = taxLetter(editor.taxIndex);
    return cells;
}

DepartmentRow decodeDepartmentRecord(const quint8* record, const QString& sep)
{
    DepartmentRow row;
    // Cells are stored by column number, so the array needs all Count elements. The flags byte
    // alone fills three of them, columns 7 to 9.
    decodeFields(kDepartmentFields, record, row.data(), sep);
    return row;
}

} // namespace vantro
