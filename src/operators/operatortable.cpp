/*
 * Sets up the operator grid's headers, editable columns and widths. The headers are translated as
 * the constructor runs, so a translator installed later does not change them.
 */
#include "operatortable.h"

#include <QCoreApplication>

namespace vantro {

namespace {

QStringList operatorHeaders()
{
    return {QCoreApplication::translate("vantro::OperatorTable", "Број"),
            QCoreApplication::translate("vantro::OperatorTable", "Назив"),
            QCoreApplication::translate("vantro::OperatorTable", "Код"),
            QCoreApplication::translate("vantro::OperatorTable", "Резервисано")};
}

} // namespace

OperatorTable::OperatorTable(QObject* parent) : TextGrid(operatorHeaders(), kOperatorCount, parent)
{
    setEditableColumns({OperatorColumn::Name, OperatorColumn::Code, OperatorColumn::Reserved});
}

const QList<int>& OperatorTable::columnWidths()
{
    // One width per column in OperatorColumn order; a new column needs a header as well.
    static const QList<int> widths = {64, 108, 89, 92};
    return widths;
}

} // namespace vantro
