/*
 * Describes the operator table's read and write commands from its read code, record size and field
 * list.
 */
#include "operatorexchanges.h"

#include "link/frame.h"
#include "operatorrecord.h"

namespace vantro {

RecordCommands OperatorLayout::commands() const
{
    return recordCommands(Cmd::ReadOperator, "read-operator", "write-operator",
                          OperatorRecord::Size, operatorFields());
}

} // namespace vantro
