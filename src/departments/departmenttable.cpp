#include "departmenttable.h"

namespace vantro {

namespace {

QStringList departmentHeaders()
{
    return {QStringLiteral("Број"),
            QStringLiteral("Назив"),
            QStringLiteral("Цена"),
            QStringLiteral("Група"),
            QStringLiteral("Порез"),
            QStringLiteral("Промет"),
            QStringLiteral("Продато"),
            QStringLiteral("Забрана продаје"),
            QStringLiteral("Јед.трансакција"),
            QStringLiteral("Цела количина")};
}

QStringList operatorHeaders()
{
    return {QStringLiteral("Број"), QStringLiteral("Назив"), QStringLiteral("Код"),
            QStringLiteral("Резервисано")};
}

} // namespace

DepartmentTable::DepartmentTable(QObject* parent)
    : TextGrid(departmentHeaders(), kDepartmentCount, parent)
{
}

const QList<int>& DepartmentTable::columnWidths()
{
    static const QList<int> widths = {64, 140, 80, 56, 54, 58, 64, 71, 82, 76};
    return widths;
}

OperatorTable::OperatorTable(QObject* parent) : TextGrid(operatorHeaders(), kOperatorCount, parent)
{
    setEditableColumns({OperatorColumn::Name, OperatorColumn::Code, OperatorColumn::Reserved});
}

const QList<int>& OperatorTable::columnWidths()
{
    static const QList<int> widths = {64, 108, 89, 92};
    return widths;
}

} // namespace vantro
