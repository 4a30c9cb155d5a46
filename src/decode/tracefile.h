#pragma once

#include "framedecoder.h"

#include "base/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

// Nothing for a line that is no trace line (or holds no byte). The bytes form reads the line
// as UTF-8 and takes ASCII blanks between words.
std::optional<TraceEntry> parseTraceLine(const QString& line);
std::optional<TraceEntry> parseTraceLine(QByteArrayView line);

struct DecodedTrace
{
    QStringList lines;   // one a frame, in the trace's order
    QList<int> badLines; // numbers (from 1) of the lines that are no trace lines
};

// Whose trace it is: the tool's (--trace), or the register's (vantro-sim --verbose), where rx is
// what the tool sent, tx may carry several replies at once, and lines of other events mix in.
enum class TraceSide { Tool, Register };

// Decodes a trace a line at a time. It keeps only the link's state (what each lane asked last,
// the last replies taken), so a trace of any length decodes in the same memory.
class TraceDecoder
{
public:
    explicit TraceDecoder(RecordCommands commands,
                          const QString& decimalSeparator = systemDecimalSeparator(),
                          TraceSide side = TraceSide::Tool);

    // One line, with or without its line break: appends a text per frame to `out`. False for
    // a line that is no trace line on the tool's side; blank lines, and on the register's side
    // the lines that log no frame, give nothing.
    bool decodeLine(QByteArrayView line, QStringList& out);
    TraceSide side() const { return m_side; }

private:
    FrameDecoder m_decoder;
    TraceSide m_side;
};

// Longer lines are no trace line: the longest frame is 262 bytes, 786 characters as hex.
constexpr qsizetype kTraceLineLimit = 64 * 1024;

// Reads the descriptor to its end in pieces, decoding as it goes: `frames` gets the texts of
// each piece's frames (each text ending in a line break, UTF-8), `badLine` the number (from 1)
// of each line that is no trace line. An error text when reading fails.
Status decodeTraceStream(int fd, TraceDecoder& decoder,
                         const std::function<void(const QByteArray&)>& frames,
                         const std::function<void(qint64)>& badLine);

// A trace file's contents, decoded; blank lines are skipped, and on the register's side the
// lines that log no frame.
DecodedTrace decodeTrace(const QByteArray& contents, RecordCommands commands,
                         const QString& decimalSeparator = systemDecimalSeparator(),
                         TraceSide side = TraceSide::Tool);

} // namespace vantro
