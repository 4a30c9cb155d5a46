#include "operatorexchanges.h"

#include "link/frame.h"
#include "operatorrecord.h"

namespace vantro {

namespace {

void operatorFields(const quint8* data, FrameFields& out)
{
    const OperatorRow row = decodeOperatorRecord(data);
    out.addQuoted("name", row[OperatorColumn::Name]);
    out.add("code", row[OperatorColumn::Code]);
}

} // namespace

RecordCommands OperatorLayout::commands() const
{
    RecordCommand read{Cmd::ReadOperator, "read-operator"};
    read.replySize = read.replyFieldsSize = OperatorRecord::Size;
    read.fields = [](const quint8* data, bool sent, const QString&, FrameFields& out) {
        if (!sent)
            operatorFields(data, out);
    };
    RecordCommand write{Cmd::WriteOperator, "write-operator", OperatorRecord::Size};
    write.acknowledged = true;
    write.fields = [](const quint8* data, bool, const QString&, FrameFields& out) {
        operatorFields(data, out);
    };
    return {read, write};
}

} // namespace vantro
