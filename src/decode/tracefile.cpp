#include "tracefile.h"

#include <QRegularExpression>

namespace vantro {

std::optional<TraceEntry> parseTraceLine(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression byte(QStringLiteral("^[0-9A-Fa-f]{2}$"));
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
            if (!byte.match(words[j]).hasMatch())
                return std::nullopt;
            entry.bytes += char(words[j].toUInt(nullptr, 16));
        }
        entry.time = words.mid(0, i).join(u' ');
        return entry;
    }
    return std::nullopt;
}

DecodedTrace decodeTrace(const QByteArray& contents, const QString& decimalSeparator)
{
    DecodedTrace trace;
    FrameDecoder decoder(decimalSeparator);
    const QList<QByteArray> lines = contents.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<TraceEntry> entry = parseTraceLine(line);
        if (!entry) {
            trace.badLines.append(int(n + 1));
            continue;
        }
        trace.lines.append(decoder.decode(entry->direction, entry->bytes, entry->time).line());
    }
    return trace;
}

} // namespace vantro
