#pragma once

#include "grid/textgrid.h"

#include <QList>
#include <QString>

namespace vantro {

constexpr int kDepartmentCount = 10;

namespace DepartmentColumn {
enum : int {
    Number = 0,
    Name,
    Price,
    Group,
    Tax,
    Turnover,
    Sold,
    SaleBan,
    SingleTransaction,
    WholeQuantity,
    Count
};
}

// The ten departments: not editable in place; numbers 1..10 in column 0, the rest empty until a
// read, a single write or the department file fills them. Owned by the main window (or the CLI
// run) for the program's life.
class DepartmentTable : public TextGrid
{
    Q_OBJECT
public:
    explicit DepartmentTable(QObject* parent = nullptr);
    static const QList<int>& columnWidths();
};

// The department editor row as the page reads it when sending.
struct DepartmentEditor
{
    int numberIndex = 0; // CB_brOd: department number - 1
    QString name;        // EdtNazivOd, at most 18 characters
    QString price;       // EdtCenaOd
    int groupIndex = 0;  // CB_OdOd: items "1".."10"
    int taxIndex = 0;    // CB_VATOd: TaxLetters
};

} // namespace vantro
