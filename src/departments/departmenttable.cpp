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

} // namespace vantro
