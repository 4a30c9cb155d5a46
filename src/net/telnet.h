#pragma once

#include <QByteArray>
#include <QList>

#include <initializer_list>

// Telnet framing of a byte stream (RFC 854) and the serial-port commands of RFC 2217, as plain
// functions over bytes: no socket, no timer.
namespace vantro::telnet {

// Command bytes (RFC 854) and the options the tool negotiates (RFC 856, 858, 2217).
enum : quint8 {
    SE = 240,
    SB = 250,
    WILL = 251,
    WONT = 252,
    DO = 253,
    DONT = 254,
    IAC = 255,
};
enum Option : quint8 { Binary = 0, SuppressGoAhead = 3, ComPort = 44 };

// RFC 2217's client commands; the server answers each with the same number plus 100.
enum ComPortCommand : quint8 {
    SetBaudRate = 1,
    SetDataSize = 2,
    SetParity = 3,
    SetStopSize = 4,
    SetControl = 5,
    ServerOffset = 100,
};
enum : quint8 { ParityNone = 1, StopBitsOne = 1, StopBitsTwo = 2, NoFlowControl = 1 };

// The bytes as given, for the short commands below.
QByteArray bytes(std::initializer_list<quint8> list);

// Data as it goes on a telnet connection: every 0xFF doubled.
QByteArray escape(const QByteArray& data);
// IAC verb option.
QByteArray negotiation(quint8 verb, quint8 option);
// IAC SB option payload IAC SE, the payload escaped.
QByteArray subnegotiation(quint8 option, const QByteArray& payload);
// The COM-PORT-OPTION commands that set a line to 9600 baud, 8 data bits, no parity and no flow
// control, with two stop bits (the register's line) or one (a scanner's).
QByteArray registerLineSettings(quint8 stopSize = StopBitsTwo);

// Whether bytes, the first a connection received, are a telnet server's negotiation: IAC then
// a verb or SB. False for a lone IAC, which waits for its next byte.
bool isNegotiation(const QByteArray& first);

// One command of the peer's: a negotiation (verb, option) or a subnegotiation (SB, option,
// payload with the doubling undone).
struct Command
{
    quint8 verb = 0;
    quint8 option = 0;
    QByteArray payload;
};

// Takes a telnet stream apart into data and commands; a command cut between two arrivals is
// kept for the next. Other commands (NOP, GA, ...) are dropped.
class Decoder
{
public:
    // The data bytes of `bytes`, the commands appended to `commands`.
    QByteArray feed(const QByteArray& bytes, QList<Command>& commands);

private:
    enum class State { Data, Iac, Verb, Sub, SubOption, SubIac };
    State m_state = State::Data;
    Command m_command;
};

} // namespace vantro::telnet
