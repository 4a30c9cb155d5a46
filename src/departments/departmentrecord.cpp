#include "departmentrecord.h"

#include "fields/bigendian.h"
#include "fields/charset.h"
#include "fields/encodings.h"
#include "fields/integer.h"
#include "link/frame.h"

namespace vantro {

Status encodeDepartmentEditor(const DepartmentEditor& editor, QByteArray& record,
                              const QString& sep)
{
    using namespace DepartmentRecord;
    clearRecord(record, Size);
    putRecordNumber(record, Number, editor.numberIndex + 1);
    const Result<quint32> price = ParseAmount(editor.price, 100, sep);
    if (conversionFailed(price))
        return Status::from(price);
    putBigEndian(record, Price, price ? *price : 0, 4);
    record[Group] = char(editor.groupIndex);
    record[Tax] = char(editor.taxIndex);
    putName(record, Name, editor.name, NameLength);

    const bool indicesValid = editor.numberIndex >= 0 && editor.numberIndex < kDepartmentCount &&
                              editor.groupIndex >= 0 && editor.groupIndex <= 9 &&
                              editor.taxIndex >= 0 && editor.taxIndex <= 8;
    if (!price || !indicesValid || hasControlCharacter(editor.name))
        return Status::dataError();
    return Status::ok();
}

Status encodeDepartmentRow(const TextGrid& table, int row, QByteArray& record, const QString& sep)
{
    using namespace DepartmentRecord;
    clearRecord(record, Size);
    const auto number = toInteger(table.cell(DepartmentColumn::Number, row));
    if (!number)
        return Status::from(number);
    putRecordNumber(record, Number, *number);

    const Result<quint32> price = ParseAmount(table.cell(DepartmentColumn::Price, row), 100, sep);
    if (conversionFailed(price))
        return Status::from(price);
    putBigEndian(record, Price, price ? *price : 0, 4);

    const auto group = toInteger(table.cell(DepartmentColumn::Group, row));
    if (!group)
        return Status::from(group);
    record[Group] = char(quint64(qint64(*group) - 1) & 0xFF);

    const auto tax = TaxLetterIndex(table.cell(DepartmentColumn::Tax, row));
    record[Tax] = char(tax.value_or(0));
    putName(record, Name, table.cell(DepartmentColumn::Name, row), NameLength);

    if (!price || !tax || hasControlCharacter(table.cell(DepartmentColumn::Name, row)))
        return Status::dataError();
    return Status::ok();
}

DepartmentRow departmentEditorCells(const DepartmentEditor& editor)
{
    DepartmentRow cells;
    cells[DepartmentColumn::Number] = QString::number(editor.numberIndex + 1);
    cells[DepartmentColumn::Name] = editor.name;
    cells[DepartmentColumn::Price] = editor.price;
    cells[DepartmentColumn::Group] = QString::number(editor.groupIndex + 1);
    cells[DepartmentColumn::Tax] = taxLetter(editor.taxIndex);
    return cells;
}

DepartmentRow decodeDepartmentRecord(const quint8* r, const QString& sep)
{
    using namespace DepartmentRecord;
    DepartmentRow row;
    row[DepartmentColumn::Number] = QString::number(bigEndian(r, Number, 2));
    row[DepartmentColumn::Price] = FormatAmount(bigEndian(r, Price, 4), 100, sep);
    row[DepartmentColumn::Group] = QString::number(r[Group] == 0xFF ? 1 : r[Group] + 1);
    row[DepartmentColumn::Tax] = taxLetter(r[Tax]);
    row[DepartmentColumn::Turnover] = FormatAmount(bigEndian(r, Turnover, 5), 100, sep);
    row[DepartmentColumn::Name] = nameFromRegister(r + Name, NameLength);
    const quint8 flags = r[Flags];
    row[DepartmentColumn::SaleBan] = flagText(flags & 0x01);
    row[DepartmentColumn::SingleTransaction] = flagText(flags & 0x02);
    row[DepartmentColumn::WholeQuantity] = flagText(flags & 0x04);
    row[DepartmentColumn::Sold] = FormatAmount(bigEndian(r, Sold, 4), 1000, sep);
    return row;
}

} // namespace vantro
