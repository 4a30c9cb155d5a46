#include "operatorrecord.h"

#include "fields/bigendian.h"
#include "fields/charset.h"
#include "fields/encodings.h"
#include "fields/integer.h"
#include "link/frame.h"

namespace vantro {

Status encodeOperatorRow(const TextGrid& table, int row, QByteArray& record)
{
    using namespace OperatorRecord;
    clearRecord(record, Size);
    const auto number = toInteger(table.cell(OperatorColumn::Number, row));
    if (!number)
        return Status::from(number);
    putRecordNumber(record, Number, *number);
    const QString name = trimBlanksAndControls(table.cell(OperatorColumn::Name, row));
    putName(record, Name, name, NameLength);
    const std::optional<QString> code =
        codeDigits(trimBlanksAndControls(table.cell(OperatorColumn::Code, row)));
    putField(record, Code, PackBcd8(code.value_or(QString())));
    if (hasControlCharacter(name) || !code)
        return Status::dataError();
    return Status::ok();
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
