#pragma once

#include "framedecoder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// One line of a link trace: "[TIME...] tx|rx|drop HEX BYTES [(NOTE...)]", as --trace writes it
// (time stamp first), as the vantro.link category logs it (no time stamp) and as vantro-sim
// --verbose logs the register's side (a note in brackets may follow the bytes).
struct TraceEntry
{
    QString time;
    DecodedFrame::Direction direction = DecodedFrame::Direction::Sent;
    QByteArray bytes;
};

// Nothing for a line that is no trace line (or holds no byte).
std::optional<TraceEntry> parseTraceLine(const QString& line);

struct DecodedTrace
{
    QStringList lines;   // one a frame, in the trace's order
    QList<int> badLines; // numbers (from 1) of the lines that are no trace lines
};

// Whose trace it is: the tool's (--trace), or the register's (vantro-sim --verbose), where rx is
// what the tool sent, tx may carry several replies at once, and lines of other events mix in.
enum class TraceSide { Tool, Register };

// A trace file's contents, decoded; blank lines are skipped, and on the register's side the
// lines that log no frame.
DecodedTrace decodeTrace(const QByteArray& contents,
                         const QString& decimalSeparator = systemDecimalSeparator(),
                         TraceSide side = TraceSide::Tool);

} // namespace vantro
