#include "operatortable.h"

namespace vantro {

namespace {

QStringList operatorHeaders()
{
    return {QStringLiteral("Број"), QStringLiteral("Назив"), QStringLiteral("Код"),
            QStringLiteral("Резервисано")};
}

} // namespace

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
