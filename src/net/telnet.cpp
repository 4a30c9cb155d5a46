/*
 * Builds outgoing telnet sequences and takes an incoming stream apart into data and commands. The
 * builders stack: bytes() makes a raw run, negotiation() and subnegotiation() frame it, and
 * registerLineSettings() joins five framed subnegotiations into one block. In the other direction
 * Decoder::feed() moves a state machine one byte at a time. Its state and half-built command
 * outlive the call, so a decoder belongs to one connection and must see its bytes in order.
 */
#include "telnet.h"

namespace vantro::telnet {

namespace {

// What is kept of a subnegotiation: RFC 2217's are a few bytes, and a peer's endless one must
// not grow without bound.
constexpr qsizetype kMaxPayload = 256;

} // namespace

QByteArray bytes(std::initializer_list<quint8> list)
{
    QByteArray out;
    out.reserve(qsizetype(list.size()));
    for (const quint8 byte : list)
        out.append(char(byte));
    return out;
}

QByteArray escape(const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size());
    for (const char byte : data) {
        out.append(byte);
        if (quint8(byte) == IAC)
            out.append(char(IAC));
    }
    return out;
}

QByteArray negotiation(quint8 verb, quint8 option)
{
    return bytes({IAC, verb, option});
}

// Only the payload is escaped. The framing IACs must stay single, or the peer would read them as
// data.
QByteArray subnegotiation(quint8 option, const QByteArray& payload)
{
    return bytes({IAC, SB, option}) + escape(payload) + bytes({IAC, SE});
}

// 9600 is 0x2580, so the baud rate goes out as 00 00 25 80.
QByteArray registerLineSettings(quint8 stopSize)
{
    // The baud rate goes as four bytes, most significant first.
    return subnegotiation(ComPort, bytes({SetBaudRate, 0, 0, 9600 >> 8, 9600 & 0xFF})) +
           subnegotiation(ComPort, bytes({SetDataSize, 8})) +
           subnegotiation(ComPort, bytes({SetParity, ParityNone})) +
           subnegotiation(ComPort, bytes({SetStopSize, stopSize})) +
           subnegotiation(ComPort, bytes({SetControl, NoFlowControl}));
}

bool isNegotiation(const QByteArray& first)
{
    if (first.size() < 2 || quint8(first[0]) != IAC)
        return false;
    // WILL, WONT, DO and DONT are 251 to 254, so one range test covers them. FF FF is an escaped
    // data byte and gives false.
    const quint8 verb = quint8(first[1]);
    return verb == SB || (verb >= WILL && verb <= DONT);
}

QByteArray Decoder::feed(const QByteArray& input, QList<Command>& commands)
{
    QByteArray data;
    data.reserve(input.size());
    for (const char c : input) {
        const quint8 byte = quint8(c);
        switch (m_state) {
        case State::Data:
            if (byte == IAC)
                m_state = State::Iac;
            else
                data.append(c);
            break;
        case State::Iac:
            // A doubled IAC stands for one data byte: 41 FF FF 42 comes out as 41 FF 42.
            if (byte == IAC) {
                data.append(c);
                m_state = State::Data;
            } else if (byte >= WILL && byte <= DONT) {
                m_command = {byte, 0, {}};
                m_state = State::Verb;
            } else if (byte == SB) {
                m_command = {SB, 0, {}};
                m_state = State::SubOption;
            } else {
                m_state = State::Data;
            }
            break;
        case State::Verb:
            m_command.option = byte;
            commands.append(m_command);
            m_state = State::Data;
            break;
        case State::SubOption:
            m_command.option = byte;
            m_state = State::Sub;
            break;
        case State::Sub:
            // An IAC here may be half of a doubled one or the start of the end mark, so the next
            // byte decides. Past kMaxPayload bytes are dropped but the states still advance, so
            // the end is still found and the command arrives cut short.
            if (byte == IAC)
                m_state = State::SubIac;
            else if (m_command.payload.size() < kMaxPayload)
                m_command.payload.append(c);
            break;
        case State::SubIac:
            if (byte == IAC) {
                if (m_command.payload.size() < kMaxPayload)
                    m_command.payload.append(c);
                m_state = State::Sub;
            } else {
                // SE ends it; anything else is a broken subnegotiation, taken as ended.
                commands.append(m_command);
                m_state = State::Data;
            }
            break;
        }
    }
    return data;
}

} // namespace vantro::telnet
