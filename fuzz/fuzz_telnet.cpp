// The telnet framing of a network port on whatever a server sends.
//
// Input: byte 0 cuts the rest into two arrivals at that offset (modulo its length); the rest is
// the bytes received.

#include "fuzzsupport.h"

#include "net/telnet.h"

using namespace vantro;
using namespace vantro::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray wire = bytes(data + 1, size - 1);
    const qsizetype cut = wire.isEmpty() ? 0 : data[0] % wire.size();

    telnet::Decoder whole;
    QList<telnet::Command> commands;
    const QByteArray data1 = whole.feed(wire, commands);
    telnet::Decoder split;
    QList<telnet::Command> splitCommands;
    const QByteArray data2 =
        split.feed(wire.left(cut), splitCommands) + split.feed(wire.mid(cut), splitCommands);
    // How the bytes arrive never changes what they say.
    check(data1 == data2);
    check(commands.size() == splitCommands.size());
    check(data1.size() <= wire.size());
    for (const telnet::Command& command : std::as_const(commands))
        check(command.payload.size() <= 256);
    // Data escaped and taken apart again is the data.
    telnet::Decoder back;
    QList<telnet::Command> none;
    check(back.feed(telnet::escape(data1), none) == data1 && none.isEmpty());
    return 0;
}
