#include "tracefile.h"

#include "link/frame.h"

#include <QRegularExpression>

#include <utility>

namespace vantro {

std::optional<TraceEntry> parseTraceLine(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        TraceEntry entry;
        if (word == QLatin1String("tx"))
            entry.direction = DecodedFrame::Direction::Sent;
        else if (word == QLatin1String("rx"))
            entry.direction = DecodedFrame::Direction::Received;
        else if (word == QLatin1String("drop"))
            entry.direction = DecodedFrame::Direction::Dropped;
        else
            continue;
        if (i + 1 >= words.size())
            return std::nullopt;
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            if (j > i + 1 && words[j].startsWith(u'('))
                break;
            bool ok = false;
            const uint value = words[j].size() == 2 ? words[j].toUInt(&ok, 16) : 0;
            if (!ok || !words[j][0].isLetterOrNumber() || !words[j][1].isLetterOrNumber())
                return std::nullopt;
            entry.bytes += char(value);
        }
        entry.time = words.mid(0, i).join(u' ');
        return entry;
    }
    return std::nullopt;
}

namespace {

// The register writes its replies back to back: each complete frame on its own, and whatever is
// not one (a stray byte, a cut frame) as a chunk of its own.
QList<QByteArray> splitFrames(const QByteArray& bytes)
{
    QList<QByteArray> chunks;
    qsizetype at = 0;
    QByteArray loose;
    while (at < bytes.size()) {
        const qsizetype left = bytes.size() - at;
        const bool framed = left >= Frame::HeaderSize && quint8(bytes[at]) == Frame::Start1 &&
                            quint8(bytes[at + 1]) == Frame::Start2 &&
                            quint8(bytes[at + 4]) + Frame::Overhead <= left;
        if (!framed) {
            loose += bytes[at++];
            continue;
        }
        if (!loose.isEmpty())
            chunks.append(std::exchange(loose, {}));
        const int size = quint8(bytes[at + 4]) + Frame::Overhead;
        chunks.append(bytes.mid(at, size));
        at += size;
    }
    if (!loose.isEmpty())
        chunks.append(loose);
    return chunks;
}

} // namespace

DecodedTrace decodeTrace(const QByteArray& contents, const QString& decimalSeparator,
                         TraceSide side)
{
    using Direction = DecodedFrame::Direction;
    DecodedTrace trace;
    FrameDecoder decoder(decimalSeparator);
    const QList<QByteArray> lines = contents.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<TraceEntry> entry = parseTraceLine(line);
        if (!entry) {
            if (side == TraceSide::Tool)
                trace.badLines.append(int(n + 1));
            continue;
        }
        if (side == TraceSide::Tool) {
            trace.lines.append(decoder.decode(entry->direction, entry->bytes, entry->time).line());
            continue;
        }
        if (entry->direction == Direction::Received) {
            trace.lines.append(decoder.decode(Direction::Sent, entry->bytes, entry->time).line());
            continue;
        }
        for (const QByteArray& chunk : splitFrames(entry->bytes)) {
            const bool frame = chunk.size() >= Frame::Overhead &&
                               quint8(chunk[0]) == Frame::Start1 &&
                               quint8(chunk[1]) == Frame::Start2;
            trace.lines.append(
                decoder.decode(frame ? Direction::Received : Direction::Dropped, chunk, entry->time)
                    .line());
        }
    }
    return trace;
}

} // namespace vantro
