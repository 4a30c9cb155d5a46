#pragma once

#include "framedecoder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// One line of a link trace: "[TIME...] tx|rx|drop HEX BYTES", as --trace writes it (time
// stamp first) and as the vantro.link category logs it (no time stamp).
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

// A trace file's contents, decoded; blank lines are skipped.
DecodedTrace decodeTrace(const QByteArray& contents,
                         const QString& decimalSeparator = systemDecimalSeparator());

} // namespace vantro
