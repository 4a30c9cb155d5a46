/*
 * Turns the frames of a link into readable DecodedFrames and remembers enough of the traffic to
 * explain a dropped reply. decode() reads the header, has decodeFields() fill in record and
 * fields, and then acts by direction: a sent frame becomes the open question of its lane, a
 * received one marks that question answered and joins the recent replies, a dropped one goes to
 * whyDropped(). The free lane has its own question, so its commands do not overwrite the chain's.
 * Frames must come in link order, or the reasons given for drops are wrong.
 */
#include "framedecoder.h"

#include "fields/bigendian.h"
#include "fields/fieldtable.h"
#include "link/frame.h"

#include <QHash>

namespace vantro {

namespace {

using Direction = DecodedFrame::Direction;

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// A name as one token of a line: quoted, and nothing in it can end the line or the quotes.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        // A line feed, code 10, comes out as \x0a.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

bool isName(Codec codec)
{
    return codec == Codec::Name || codec == Codec::TrimmedName;
}

// The most columns a record's fields fill.
constexpr int kMaxColumns = 16;

// toUpper() raises the x as well, so it is put back: 10 goes from 0x0a over 0X0A to 0x0A.
QString codeText(quint8 code)
{
    return QStringLiteral("0x%1").arg(code, 2, 16, QChar(u'0')).toUpper().replace(u'X', u'x');
}

} // namespace

QString DecodedFrame::line() const
{
    // One string grown in place: a trace of hundreds of megabytes makes millions of lines.
    QString text;
    // An estimate: 16 covers the direction word, the spaces and the record number, and the 2 below
    // a field's space and equals sign. The reason and hex of a drop go beyond it, and the string
    // then grows.
    qsizetype size = time.size() + commandName.size() + 16;
    for (const auto& [name, value] : fields)
        size += name.size() + value.size() + 2;
    text.reserve(size);
    const auto word = [&text](QStringView part) {
        if (!text.isEmpty())
            text += u' ';
        text += part;
    };
    if (!time.isEmpty())
        text += time;
    word(direction == Direction::Sent ? u"tx" : direction == Direction::Received ? u"rx" : u"drop");
    if (!commandName.isEmpty())
        word(commandName);
    if (record >= 0) {
        text += QLatin1String(" #");
        text += QString::number(record);
    }
    for (const auto& [name, value] : fields) {
        word(name);
        // A null value marks a bare word such as ack; an empty but non-null one still prints its
        // equals sign.
        if (!value.isNull()) {
            text += u'=';
            text += value;
        }
    }
    if (direction == Direction::Dropped)
        text += QStringLiteral(": %1 [%2]").arg(dropReason, hex(bytes));
    return text;
}

FrameDecoder::FrameDecoder(RecordCommands commands, const QString& decimalSeparator)
    : m_commands(std::move(commands)), m_separator(decimalSeparator)
{
    // The two arrays are filled side by side; if two commands shared a code, the later one would
    // win in both. m_index holds positions, so m_commands must not be reordered afterwards.
    m_index.fill(-1);
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        m_index[m_commands[i].code] = int(i);
        m_names[m_commands[i].code] = QString::fromLatin1(m_commands[i].name);
        Q_ASSERT(columnCount(m_commands[i].fields) <= kMaxColumns);
    }
}

// Null for an unknown code. isWrite(), replySize() and onFreeLane() turn that into false or 0, so
// their callers need no check of their own. The pointer leads into m_commands and is good as long
// as the decoder.
const RecordCommand* FrameDecoder::command(quint8 code) const
{
    const int i = m_index[code];
    return i < 0 ? nullptr : &m_commands[i];
}

QString FrameDecoder::commandName(quint8 code) const
{
    return m_names[code];
}

bool FrameDecoder::isWrite(quint8 code) const
{
    const RecordCommand* known = command(code);
    return known && known->isWrite();
}

int FrameDecoder::replySize(quint8 code) const
{
    const RecordCommand* known = command(code);
    return known ? known->replySize : 0;
}

bool FrameDecoder::onFreeLane(std::optional<quint8> code) const
{
    const RecordCommand* known = code ? command(*code) : nullptr;
    return known && known->freeLane;
}

DecodedFrame FrameDecoder::decode(Direction direction, const QByteArray& bytes, const QString& time)
{
    DecodedFrame frame;
    frame.time = time;
    frame.direction = direction;
    frame.bytes = bytes;
    // A start pair and a whole header are what make byte 3 a command. Otherwise frame.command
    // stays unset, which whyDropped() uses to tell stray bytes from a frame.
    const bool framed = bytes.size() >= Frame::HeaderSize && quint8(bytes[0]) == Frame::Start1 &&
                        quint8(bytes[1]) == Frame::Start2;
    if (framed) {
        const quint8 code = quint8(bytes[3]);
        frame.command = code;
        frame.commandName = commandName(code);
        if (frame.commandName.isEmpty())
            frame.commandName = codeText(code);
        decodeFields(frame);
    }
    std::optional<Asked>& lane = onFreeLane(frame.command) ? m_free : m_chain;
    switch (direction) {
    case Direction::Sent:
        // Replaces the lane's earlier question, answered or not. Bytes without a header leave it
        // standing.
        if (frame.command)
            lane = Asked{*frame.command, frame.record, false};
        break;
    case Direction::Received:
        // On the register's side nothing is dropped: an acknowledgement naming another record
        // than the write asked for says so itself.
        if (lane && frame.command == lane->command && isWrite(lane->command) && frame.record >= 0 &&
            lane->record >= 0 && frame.record != lane->record)
            frame.fields.append({QStringLiteral("asked"), u'#' + QString::number(lane->record)});
        if (lane)
            lane->answered = true;
        // Whole replies are kept for comparison in whyFrameDropped(); a fifth pushes out the
        // oldest.
        m_taken.append(bytes);
        if (m_taken.size() > 4)
            m_taken.removeFirst();
        break;
    // A dropped frame changes neither the lanes nor the replies kept, so a later reply is still
    // judged against the same question.
    case Direction::Dropped:
        frame.dropReason = whyDropped(frame);
        break;
    }
    return frame;
}

// Needs frame.command set and a whole header in frame.bytes: it dereferences the one and reads the
// length from byte 4 of the other. An unknown command adds no fields.
void FrameDecoder::decodeFields(DecodedFrame& frame) const
{
    const QByteArray& bytes = frame.bytes;
    const RecordCommand* known = command(*frame.command);
    if (!known)
        return;
    const int announced = quint8(bytes[4]);
    // mid() stops at the end of the bytes, so for a cut frame data is shorter than announced.
    const QByteArray data = bytes.mid(Frame::HeaderSize, announced);
    const auto* d = reinterpret_cast<const quint8*>(data.constData());
    const auto add = [&frame](const char* name, const QString& value) {
        // The names are a few literals: each made into a QString once, then shared.
        thread_local QHash<const char*, QString> names;
        // Looked up by the pointer, not the text, so a name passed here must be a string that
        // keeps its address and contents for the life of the thread.
        auto found = names.constFind(name);
        if (found == names.constEnd())
            found = names.insert(name, QString::fromLatin1(name));
        frame.fields.append({*found, value});
    };
    // Big-endian: the bytes 01 02 are record 258. Read before the length check, so that a frame
    // cut short further on still names its record.
    if (known->carriesRecord && data.size() >= 2)
        frame.record = int(bigEndian(d, 0, 2));

    const bool sent = frame.direction == Direction::Sent;
    // A barcode reply answers with any length, but its barcode needs all its bytes.
    const int needed = sent ? known->requestSize : known->acknowledged ? 0 : known->replyFieldsSize;
    // decodeField() is given no length, so this test keeps it inside data. With 10 bytes where 40
    // are needed the frame shows short=10/40 and none of its fields.
    if (data.size() < needed) {
        add("short", QStringLiteral("%1/%2").arg(data.size()).arg(needed));
        return;
    }
    if (!sent && known->acknowledged)
        add("ack", {});
    // A command that carries nothing: bytes it does carry are shown, not hidden.
    if (known->showsStrayData && !data.isEmpty())
        add("data", QString::fromLatin1(data.toHex().toUpper()));
    // The record is in a write's request and in the other replies; a read's request carries
    // only its number.
    if (sent != known->acknowledged)
        return;
    // decodeField() fills a field's own columns and fieldText() reads them back. The constructor
    // asserts that the columns of a command fit in here.
    std::array<QString, kMaxColumns> cells;
    // A write shows what it sends, a reply all it brings.
    for (const Field& field : known->fields) {
        if (!field.name || (sent && !field.sent))
            continue;
        decodeField(field, d, cells.data(), m_separator);
        const QString text = fieldText(field, cells.data());
        add(field.name, isName(field.codec) ? quoted(text) : text);
    }
}

// Sorts a drop by how far its bytes can be read: a frame with a header goes to whyFrameDropped(),
// a start pair without the rest is an incomplete header, and what is left is searched for a frame
// further in.
QString FrameDecoder::whyDropped(const DecodedFrame& frame) const
{
    const QByteArray& bytes = frame.bytes;
    if (frame.command)
        return whyFrameDropped(frame);
    if (bytes.size() >= 2 && quint8(bytes[0]) == Frame::Start1 && quint8(bytes[1]) == Frame::Start2)
        return QStringLiteral("incomplete frame header");
    // Stray bytes hold up what follows them until the time-out empties the buffer: say what
    // that was.
    const qsizetype start = bytes.indexOf(QByteArrayView("\xAA\x55", 2), 1);
    if (start < 0)
        return QStringLiteral("stray bytes, not a frame");
    // Decoded as a frame of its own from the start pair on, with the direction still Dropped, so
    // its fields are read as a reply's. The bytes 7E AA 55 give start 1 and two bytes behind it,
    // too few for a header: "1 stray byte ahead of an incomplete frame header".
    DecodedFrame behind = frame;
    behind.bytes = bytes.mid(start);
    if (behind.bytes.size() >= Frame::HeaderSize) {
        behind.command = quint8(behind.bytes[3]);
        decodeFields(behind);
    }
    const QString stray =
        start == 1 ? QStringLiteral("1 stray byte") : QStringLiteral("%1 stray bytes").arg(start);
    if (!behind.command)
        return stray + QStringLiteral(" ahead of an incomplete frame header");
    QString what = commandName(*behind.command);
    if (what.isEmpty())
        what = codeText(*behind.command);
    if (behind.record >= 0)
        what += QStringLiteral(" #%1").arg(behind.record);
    for (const auto& [name, value] : behind.fields)
        what += u' ' + (value.isNull() ? name : name + u'=' + value);
    return stray + QStringLiteral(" ahead of a frame (%1); both waited for the time-out; "
                                  "that frame: %2")
                       .arg(what, whyFrameDropped(behind));
}

// The checks build on each other: the length first, since the checksum byte is found through it,
// then the checksum, since a damaged code or record proves nothing, then the command, and last the
// question that was open.
QString FrameDecoder::whyFrameDropped(const DecodedFrame& frame) const
{
    const QByteArray& bytes = frame.bytes;
    const int size = quint8(bytes[4]) + Frame::Overhead;
    if (bytes.size() < size)
        return QStringLiteral("incomplete frame, %1 of %2 bytes").arg(bytes.size()).arg(size);
    // Bytes beyond the announced length are not part of the frame, but are mentioned after the
    // other reasons.
    const QString behind = bytes.size() == size + 1 ? QStringLiteral(", 1 byte behind it")
                           : bytes.size() > size
                               ? QStringLiteral(", %1 bytes behind it").arg(bytes.size() - size)
                               : QString();
    const quint8 sum = CRC1(reinterpret_cast<const quint8*>(bytes.constData()), size);
    if (sum != quint8(bytes[size - 1]))
        return QStringLiteral("bad checksum %1, should be %2")
                   .arg(codeText(quint8(bytes[size - 1])), codeText(sum)) +
               behind;
    const quint8 code = *frame.command;
    if (!command(code))
        return QStringLiteral("unknown command") + behind;

    // Chosen by the dropped frame's own code, so a free-lane reply is not held against the chain's
    // question.
    const std::optional<Asked>& lane = onFreeLane(code) ? m_free : m_chain;
    const QString asked =
        lane ? commandName(lane->command) +
                   (lane->record >= 0 ? QStringLiteral(" #%1").arg(lane->record) : QString())
             : QString();
    // The first match wins, so the order counts. A copy comes first because it would otherwise
    // pass for an answer to another or an already answered request; left(size) lets it be known
    // even with bytes behind it. The tests of lane->command and the records need a lane, so
    // "nothing was asked" precedes them. The last case is a reply that fits the open question in
    // all that is checked here.
    QString reason;
    if (m_taken.contains(bytes.left(size)))
        reason = QStringLiteral("a copy of a reply already taken");
    else if (!lane)
        reason = QStringLiteral("nothing was asked");
    else if (lane->command != code)
        reason = QStringLiteral("answers nothing asked (asked: %1)").arg(asked);
    else if (replySize(code) > 0 && size - Frame::Overhead < replySize(code))
        reason = QStringLiteral("shorter than its record (asked: %1)").arg(asked);
    else if (replySize(code) > 0 && lane->record != frame.record)
        reason = QStringLiteral("a record of another number (asked: %1)").arg(asked);
    else if (isWrite(code) && frame.record >= 0 && lane->record != frame.record)
        reason = QStringLiteral("an acknowledgement of another number (asked: %1)").arg(asked);
    else if (lane->answered)
        reason = QStringLiteral("answers a request already answered (%1)").arg(asked);
    else
        reason = QStringLiteral("answers the outstanding %1").arg(asked);
    return reason + behind;
}

} // namespace vantro
