/*
 * Describes the department record to the trace decoder: its read command, two command names, size
 * and fields.
 */
#include "departmentexchanges.h"

#include "departmentrecord.h"
#include "link/frame.h"

namespace vantro {

RecordCommands DepartmentLayout::commands() const
{
    return recordCommands(Cmd::ReadDepartment, "read-department", "write-department",
                          DepartmentRecord::Size, departmentFields());
}

} // namespace vantro
