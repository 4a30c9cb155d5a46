#include "operatorexchanges.h"

#include "link/frame.h"
#include "operatorrecord.h"

namespace vantro {

namespace {

void operatorFields(const quint8* data, const QString&, FrameFields& out)
{
    const OperatorRow row = decodeOperatorRecord(data);
    out.addQuoted("name", row[OperatorColumn::Name]);
    out.add("code", row[OperatorColumn::Code]);
}

} // namespace

RecordCommands OperatorLayout::commands() const
{
    return recordCommands(Cmd::ReadOperator, "read-operator", "write-operator",
                          OperatorRecord::Size, operatorFields, operatorFields);
}

} // namespace vantro
