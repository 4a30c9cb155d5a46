/*
 * Sets up the department grid: ten translated column titles, a fixed number of rows and the column
 * widths.
 */
#include "departmenttable.h"

#include <QCoreApplication>

namespace vantro {

namespace {

QStringList departmentHeaders()
{
    // Translated at the time of the call, so a translator has to be installed before the table is
    // built. The order must follow DepartmentColumn.
    return {QCoreApplication::translate("vantro::DepartmentTable", "Број"),
            QCoreApplication::translate("vantro::DepartmentTable", "Назив"),
            QCoreApplication::translate("vantro::DepartmentTable", "Цена"),
            QCoreApplication::translate("vantro::DepartmentTable", "Група"),
            QCoreApplication::translate("vantro::DepartmentTable", "Порез"),
            QCoreApplication::translate("vantro::DepartmentTable", "Промет"),
            QCoreApplication::translate("vantro::DepartmentTable", "Продато"),
            QCoreApplication::translate("vantro::DepartmentTable", "Забрана продаје"),
            QCoreApplication::translate("vantro::DepartmentTable", "Јед.трансакција"),
            QCoreApplication::translate("vantro::DepartmentTable", "Цела количина")};
}

} // namespace

DepartmentTable::DepartmentTable(QObject* parent)
    : TextGrid(departmentHeaders(), kDepartmentCount, parent)
{
}

const QList<int>& DepartmentTable::columnWidths()
{
    // One width a column, in DepartmentColumn order. The list is static because a reference to it
    // is returned.
    static const QList<int> widths = {64, 140, 80, 56, 54, 58, 64, 71, 82, 76};
    return widths;
}

} // namespace vantro
