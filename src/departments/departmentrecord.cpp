#include "departmentrecord.h"

#include "link/charset.h"
#include "link/encodings.h"
#include "link/frame.h"
#include "link/integer.h"

#include <algorithm>

namespace vantro {

namespace {

void clearRecord(QByteArray& record, int size)
{
    record.resize(size);
    record.fill('\0');
}

void putField(QByteArray& record, int offset, const QByteArray& field)
{
    std::copy(field.begin(), field.end(), record.begin() + offset);
}

const QString& flagText(bool set)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return set ? one : zero;
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

} // namespace

QString trimBlanksAndControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// --- Departments ---------------------------------------------------------------------------

RecordStatus encodeDepartmentEditor(const DepartmentEditor& editor, QByteArray& record,
                                    const QString& sep)
{
    using namespace DepartmentRecord;
    clearRecord(record, Size);
    putBigEndian(record, Number, quint64(editor.numberIndex + 1) & 0xFFFF, 2);
    const Amount price = ParseAmount(editor.price, 100, sep);
    if (price.status == Amount::ConversionError)
        return {Amount::ConversionError, price.error};
    putBigEndian(record, Price, price.value, 4);
    record[Group] = char(editor.groupIndex);
    record[Tax] = char(editor.taxIndex);
    putField(record, Name, registerName(editor.name, NameLength));

    const bool indicesValid = editor.numberIndex >= 0 && editor.numberIndex < kDepartmentCount &&
                              editor.groupIndex >= 0 && editor.groupIndex <= 9 &&
                              editor.taxIndex >= 0 && editor.taxIndex <= 8;
    if (!price.ok() || !indicesValid)
        return {Amount::DataError, {}};
    return {};
}

RecordStatus encodeDepartmentRow(const TextGrid& table, int row, QByteArray& record,
                                 const QString& sep)
{
    using namespace DepartmentRecord;
    clearRecord(record, Size);
    const auto number = toInteger(table.cell(DepartmentColumn::Number, row));
    if (!number)
        return {Amount::ConversionError, number.error()};
    putBigEndian(record, Number, quint64(quint32(*number)) & 0xFFFF, 2);

    const Amount price = ParseAmount(table.cell(DepartmentColumn::Price, row), 100, sep);
    if (price.status == Amount::ConversionError)
        return {Amount::ConversionError, price.error};
    putBigEndian(record, Price, price.value, 4);

    const auto group = toInteger(table.cell(DepartmentColumn::Group, row));
    if (!group)
        return {Amount::ConversionError, group.error()};
    record[Group] = char(quint64(qint64(*group) - 1) & 0xFF);

    const auto tax = TaxLetterIndex(table.cell(DepartmentColumn::Tax, row));
    record[Tax] = char(tax.value_or(0));
    putField(record, Name, registerName(table.cell(DepartmentColumn::Name, row), NameLength));

    if (!price.ok() || !tax)
        return {Amount::DataError, {}};
    return {};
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

// --- Operators -----------------------------------------------------------------------------

RecordStatus encodeOperatorRow(const TextGrid& table, int row, QByteArray& record)
{
    using namespace OperatorRecord;
    clearRecord(record, Size);
    const auto number = toInteger(table.cell(OperatorColumn::Number, row));
    if (!number)
        return {Amount::ConversionError, number.error()};
    putBigEndian(record, Number, quint64(quint32(*number)) & 0xFFFF, 2);
    const QString name = trimBlanksAndControls(table.cell(OperatorColumn::Name, row));
    putField(record, Name, registerName(name, NameLength));
    putField(record, Code, PackBcd8(trimBlanksAndControls(table.cell(OperatorColumn::Code, row))));
    return {};
}

OperatorRow decodeOperatorRecord(const quint8* r)
{
    using namespace OperatorRecord;
    OperatorRow row;
    row[OperatorColumn::Number] = QString::number(bigEndian(r, Number, 2));
    row[OperatorColumn::Name] = nameFromRegister(r + Name, NameLength);
    row[OperatorColumn::Code] = UnpackBcd8(r + Code);
    row[OperatorColumn::Reserved] = QString::number(bigEndian(r, Reserved, 2));
    return row;
}

} // namespace vantro
