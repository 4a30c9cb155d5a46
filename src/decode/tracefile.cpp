/*
 * Reads trace text line by line and has a FrameDecoder describe the frames in it.
 * decodeTraceStream() takes a descriptor in pieces and hands on text as it goes, while
 * decodeTrace() works on a buffer already in memory. Both feed TraceDecoder::decodeLine(), which
 * parses with parseTraceLine() and, for the register's side, swaps the directions and cuts the
 * replies apart with splitFrames(). The decoder carries state from line to line, so one object
 * must see one trace, in order.
 */
#include "tracefile.h"

#include "base/diskfiles.h"
#include "link/frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <utility>

namespace vantro {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so
// the carriage return of a CRLF line end is skipped like a space.
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isBlankLine(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), isBlank);
}

} // namespace

// Words ahead of tx, rx or drop are the time, and hex bytes follow: "12:00:01 rx AA 55 (note)"
// gives that time, Received and two bytes. Without a direction word, without bytes or with a
// malformed byte the result is empty.
std::optional<TraceEntry> parseTraceLine(QByteArrayView line)
{
    const char* const data = line.data();
    const qsizetype size = line.size();
    qsizetype at = 0;
    // The next word as [begin, end); false at the line's end.
    const auto next = [&](qsizetype& begin, qsizetype& end) {
        while (at < size && isBlank(data[at]))
            ++at;
        begin = at;
        while (at < size && !isBlank(data[at]))
            ++at;
        end = at;
        return begin < end;
    };
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype timeBegin = -1;
    qsizetype timeEnd = -1;
    int timeWords = 0;
    while (next(begin, end)) {
        const QByteArrayView word(data + begin, end - begin);
        TraceEntry entry;
        if (word == QByteArrayView("tx", 2))
            entry.direction = DecodedFrame::Direction::Sent;
        else if (word == QByteArrayView("rx", 2))
            entry.direction = DecodedFrame::Direction::Received;
        else if (word == QByteArrayView("drop", 4))
            entry.direction = DecodedFrame::Direction::Dropped;
        else {
            if (timeBegin < 0)
                timeBegin = begin;
            timeEnd = end;
            ++timeWords;
            continue;
        }
        // Enough for what can follow, since a byte takes at least two characters: " AA 55" is 6
        // characters long, so 4 bytes are set aside and 2 used. The loop can then write without a
        // bounds check; truncate() cuts the rest.
        entry.bytes.resize((size - end) / 2 + 1);
        char* out = entry.bytes.data();
        qsizetype count = 0;
        // Two hex digits a word, up to the line's end or a note in brackets.
        for (;;) {
            while (at < size && isBlank(data[at]))
                ++at;
            // A bracket ends the bytes once there is at least one; before that it fails as a hex
            // digit.
            if (at == size || (count > 0 && data[at] == '('))
                break;
            const int high = hexDigit(data[at]);
            const int low = at + 1 < size ? hexDigit(data[at + 1]) : -1;
            // Rejects the whole line for a single digit or for more than two together: neither "A"
            // nor "AAB" is a byte.
            if (high < 0 || low < 0 || (at + 2 < size && !isBlank(data[at + 2])))
                return std::nullopt;
            out[count++] = char(high * 16 + low);
            at += 2;
        }
        if (count == 0)
            return std::nullopt;
        entry.bytes.truncate(count);
        if (timeWords > 0) {
            QByteArray time(data + timeBegin, timeEnd - timeBegin);
            // Brings the gaps between several words down to one space each; a single word has none
            // and skips the work.
            if (timeWords > 1)
                time = time.simplified();
            entry.time = QString::fromUtf8(time);
        }
        return entry;
    }
    return std::nullopt;
}

std::optional<TraceEntry> parseTraceLine(const QString& line)
{
    return parseTraceLine(QByteArrayView(line.toUtf8()));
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
        // Steps on by a single byte, so a whole frame is still found behind stray bytes or behind
        // the start of a cut one.
        if (!framed) {
            loose += bytes[at++];
            continue;
        }
        // What was collected goes out ahead of the frame, which keeps the chunks in wire order;
        // exchange() leaves loose empty for the next run.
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

TraceDecoder::TraceDecoder(RecordCommands commands, const QString& decimalSeparator, TraceSide side)
    : m_decoder(std::move(commands), decimalSeparator), m_side(side)
{
}

// False means a bad line. On the register's side a line that does not parse is passed over without
// complaint; on the tool's side that holds for blank lines alone.
bool TraceDecoder::decodeLine(QByteArrayView line, QStringList& out)
{
    using Direction = DecodedFrame::Direction;
    const std::optional<TraceEntry> entry = parseTraceLine(line);
    if (!entry)
        return m_side == TraceSide::Register || isBlankLine(line);
    if (m_side == TraceSide::Tool) {
        out.append(m_decoder.decode(entry->direction, entry->bytes, entry->time).line());
        return true;
    }
    // What the register received is what the tool sent, so the direction is turned round for the
    // decoder, which thinks from the tool's side.
    if (entry->direction == Direction::Received) {
        out.append(m_decoder.decode(Direction::Sent, entry->bytes, entry->time).line());
        return true;
    }
    for (const QByteArray& chunk : splitFrames(entry->bytes)) {
        const bool frame = chunk.size() >= Frame::Overhead && quint8(chunk[0]) == Frame::Start1 &&
                           quint8(chunk[1]) == Frame::Start2;
        out.append(
            m_decoder.decode(frame ? Direction::Received : Direction::Dropped, chunk, entry->time)
                .line());
    }
    return true;
}

Status decodeTraceStream(int fd, TraceDecoder& decoder,
                         const std::function<void(const QByteArray&)>& frames,
                         const std::function<void(qint64)>& badLine)
{
    constexpr qsizetype Chunk = 1 << 20;
    // A piece read, behind the unfinished line the piece before it ended with.
    QByteArray buffer(Chunk + kTraceLineLimit, Qt::Uninitialized);
    // Bytes of an unfinished line at the front of the buffer. It is never above kTraceLineLimit
    // when read() is called, so a full Chunk behind it still fits.
    qsizetype held = 0;
    bool skipping = false; // inside a line longer than the limit, already reported
    qint64 number = 0;
    QStringList lines;
    QByteArray out;
    const auto take = [&](QByteArrayView line) {
        ++number;
        if (!decoder.decodeLine(line, lines))
            badLine(number);
    };
    // Counts the line when its excess is noticed, so that the numbers of later lines stay right.
    const auto tooLong = [&] {
        ++number;
        if (decoder.side() == TraceSide::Tool)
            badLine(number);
    };
    const auto flush = [&] {
        out.clear();
        for (const QString& line : std::as_const(lines)) {
            out += line.toUtf8();
            out += '\n';
        }
        lines.clear();
        if (!out.isEmpty())
            frames(out);
    };
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + held, size_t(Chunk));
        // A signal interrupted the read before data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::fail(fileErrorText(errno, FileAccess::Read));
        if (n == 0)
            break;
        const char* data = buffer.constData();
        const qsizetype size = held + n;
        qsizetype begin = 0;
        for (;;) {
            const auto* end =
                static_cast<const char*>(std::memchr(data + begin, '\n', size_t(size - begin)));
            if (!end)
                break;
            // This newline ends a line tooLong() has already counted, so its tail is dropped
            // without take().
            if (skipping)
                skipping = false;
            else
                take(QByteArrayView(data + begin, end - (data + begin)));
            begin = end - data + 1;
        }
        held = size - begin;
        if (skipping) {
            held = 0;
        } else if (held > kTraceLineLimit) {
            tooLong();
            skipping = true;
            held = 0;
        } else if (begin > 0 && held > 0) {
            // The unfinished line moves to the front for the next piece to join on. The two ranges
            // may overlap, hence memmove(); with begin at 0 it lies there already.
            std::memmove(buffer.data(), data + begin, size_t(held));
        }
        flush();
    }
    // The last line may lack its newline. After a final newline held is 0, and no extra line is
    // counted.
    if (held > 0 && !skipping) {
        take(QByteArrayView(buffer.constData(), held));
        flush();
    }
    return Status::ok();
}

DecodedTrace decodeTrace(const QByteArray& contents, RecordCommands commands,
                         const QString& decimalSeparator, TraceSide side)
{
    DecodedTrace trace;
    TraceDecoder decoder(std::move(commands), decimalSeparator, side);
    qsizetype begin = 0;
    for (int n = 1;; ++n) {
        const qsizetype end = contents.indexOf('\n', begin);
        // begin is at most the size, as sliced() requires. For "a\n" the second round starts at 2,
        // the size, and its empty line passes as blank.
        const QByteArrayView line =
            QByteArrayView(contents).sliced(begin, (end < 0 ? contents.size() : end) - begin);
        if (!decoder.decodeLine(line, trace.lines))
            trace.badLines.append(n);
        if (end < 0)
            break;
        begin = end + 1;
    }
    return trace;
}

} // namespace vantro
