// The frame decoder on arbitrary frames and the trace reader on arbitrary files.
//
// Input: byte 0 says how the rest is read. Even: a trace file's contents for decodeTrace. Odd:
// frames for one FrameDecoder, each a direction byte (mod 3: sent, received, dropped), a length
// byte and that many bytes (cut at the input's end).

#include "fuzzsupport.h"

#include "decode/framedecoder.h"
#include "decode/tracefile.h"
#include "tables/tablelist.h"

using namespace vantro;
using namespace vantro::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0) {
        const QByteArray contents = bytes(data + 1, size - 1);
        const DecodedTrace trace = decodeTrace(contents, tableCommands(), QStringLiteral(","));
        // Every line is one frame: no decoded line holds a line break.
        for (const QString& line : trace.lines)
            check(!line.contains(u'\n') && !line.contains(u'\r'));
        check(trace.lines.size() + trace.badLines.size() <= contents.count('\n') + 1);
        return 0;
    }
    FrameDecoder decoder(tableCommands(), QStringLiteral(","));
    std::size_t at = 1;
    while (at + 2 <= size) {
        const auto direction = DecodedFrame::Direction(data[at] % 3);
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const QByteArray frame = bytes(data + at + 2, length);
        at += 2 + length;
        const DecodedFrame decoded = decoder.decode(direction, frame);
        const QString line = decoded.line();
        check(!line.contains(u'\n') && !line.contains(u'\r'));
        check((direction == DecodedFrame::Direction::Dropped) == !decoded.dropReason.isEmpty());
    }
    return 0;
}
