#pragma once

#include "departments/departmentexchanges.h"
#include "departments/departmenttable.h"
#include "operators/operatorexchanges.h"
#include "operators/operatortable.h"
#include "support/exchangerig.h"

// The department and operator tables at their start-up contents on the rig's link, with their
// exchanges; the department exchanges read `editor` as the editor row.
template <typename Line> struct DepartmentRigOn : ExchangeRig<Line>
{
    explicit DepartmentRigOn(int timeoutMs)
        : ExchangeRig<Line>(timeoutMs),
          departmentExchanges(&this->link, &departments, [this] { return editor; }),
          operatorExchanges(&this->link, &operators)
    {
        departmentExchanges.setDecimalSeparator(QStringLiteral(","));
    }

    vantro::DepartmentTable departments;
    vantro::OperatorTable operators;
    vantro::DepartmentEditor editor;
    vantro::DepartmentExchanges departmentExchanges;
    vantro::OperatorExchanges operatorExchanges;
};
