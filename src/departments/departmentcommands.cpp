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
    RecordCommand read{Cmd::ReadDepartment, "read-department"};
    read.replySize = read.replyFieldsSize = DepartmentRecord::Size;
    read.fields = [](const quint8* data, bool sent, const QString& separator, FrameFields& out) {
        if (!sent)
            departmentFields(data, separator, true, out);
    };
    RecordCommand write{Cmd::WriteDepartment, "write-department", DepartmentRecord::Size};
    write.acknowledged = true;
    write.fields = [](const quint8* data, bool, const QString& separator, FrameFields& out) {
        departmentFields(data, separator, false, out);
    };
    return {read, write};
}

} // namespace vantro
