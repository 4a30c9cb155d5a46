#include "departmentexchanges.h"

#include "departmentrecord.h"
#include "link/frame.h"

namespace vantro {

namespace {

// `counts`: the record as the register sends it, with turnover, sold quantity and flags.
void departmentFields(const quint8* data, const QString& separator, bool counts, FrameFields& out)
{
    const DepartmentRow row = decodeDepartmentRecord(data, separator);
    out.addQuoted("name", row[DepartmentColumn::Name]);
    out.add("price", row[DepartmentColumn::Price]);
    out.add("group", row[DepartmentColumn::Group]);
    out.add("tax", row[DepartmentColumn::Tax]);
    if (!counts)
        return;
    out.add("turnover", row[DepartmentColumn::Turnover]);
    out.add("sold", row[DepartmentColumn::Sold]);
    out.add("flags", row[DepartmentColumn::SaleBan] + row[DepartmentColumn::SingleTransaction] +
                         row[DepartmentColumn::WholeQuantity]);
}

} // namespace

RecordCommands DepartmentLayout::commands() const
{
    return recordCommands(
        Cmd::ReadDepartment, "read-department", "write-department", DepartmentRecord::Size,
        [](const quint8* data, const QString& separator, FrameFields& out) {
            departmentFields(data, separator, true, out);
        },
        [](const quint8* data, const QString& separator, FrameFields& out) {
            departmentFields(data, separator, false, out);
        });
}

} // namespace vantro
