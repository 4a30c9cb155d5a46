#pragma once

#include "fields/fieldtable.h"
#include "link/replycodes.h"

#include <QList>

namespace vantro {

// One command of a table's wire form, as the link takes its replies and the trace decoder
// names its frames.
struct RecordCommand
{
    quint8 code = 0;
    const char* name = ""; // vantro-cli's and the trace's word: "read-article"
    // Data bytes the tool sends, and those a reply needs for its fields.
    int requestSize = 2;
    int replyFieldsSize = 2;
    // The least data a reply needs to answer its request (a record reply's record), 0 for none.
    int replySize = 0;
    // The first two data bytes are the record's number.
    bool carriesRecord = true;
    // The reply is an acknowledgement (of a record's write when it carries the record).
    bool acknowledged = false;
    // Sent on the free lane, beside a running chain (the barcode deletion).
    bool freeLane = false;
    // The data shown as hex where the command carries none.
    bool showsStrayData = false;
    // The fields of the record the frame carries (an acknowledged command's request, which shows
    // the fields it sends, the others' reply, which shows them all) once it holds the size above.
    FieldTable fields = {};

    bool isWrite() const { return acknowledged && carriesRecord; }
};

using RecordCommands = QList<RecordCommand>;

// A record's read and its write (the read's code plus 0x30): the read's reply and the write's
// request carry the record of `size` bytes and `fields`, the write's reply acknowledges it.
inline RecordCommands recordCommands(quint8 read, const char* readName, const char* writeName,
                                     int size, FieldTable fields)
{
    RecordCommand reading;
    reading.code = read;
    reading.name = readName;
    reading.replySize = reading.replyFieldsSize = size;
    reading.fields = fields;
    RecordCommand writing;
    writing.code = quint8(read + 0x30);
    writing.name = writeName;
    writing.requestSize = size;
    writing.acknowledged = true;
    writing.fields = fields;
    return {reading, writing};
}

// The codes whose replies a link must take for these commands.
inline ReplyCodes replyCodesOf(const RecordCommands& commands)
{
    ReplyCodes codes;
    for (const RecordCommand& command : commands) {
        if (command.isWrite())
            codes.addWrite(command.code);
        else
            codes.add(command.code);
    }
    return codes;
}

} // namespace vantro
