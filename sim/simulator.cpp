/*
 * Answers request bytes from the register's memory and can spoil the answers on purpose. receive()
 * gathers bytes until they form a checked frame, answer() stores what a write carries, replyTo()
 * builds the reply frame, and applyFaults() turns that into the deliveries the line makes,
 * possibly none. m_answered numbers the replies and goes on counting for those held back, and the
 * numbered fault switches are compared with it. setFaults() starts this numbering and the random
 * sequence again, so a fault run is repeatable from there.
 */
#include "sim/simulator.h"

#include "link/frame.h"

#include <QStringList>

namespace vantro::sim {

namespace {

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

int recordNumber(const QByteArray& request)
{
    return (quint8(request[Frame::HeaderSize]) << 8) | quint8(request[Frame::HeaderSize + 1]);
}

bool matches(int switchValue, int replyNumber)
{
    return switchValue == Faults::Every || (switchValue > 0 && switchValue == replyNumber);
}

} // namespace

RegisterSimulator::RegisterSimulator() : m_random(m_faults.seed) {}

void RegisterSimulator::setFaults(const Faults& faults)
{
    m_faults = faults;
    m_random.seed(faults.seed);
    m_answered = 0;
}

// Clears the statistics only. m_answered stays, so numbered faults keep their place in the run.
void RegisterSimulator::resetCounters()
{
    m_framesByCommand.fill(0);
    m_frames = m_badFrames = m_skippedBytes = m_repliesSent = m_silenced = 0;
}

int RegisterSimulator::requestLength(quint8 command)
{
    switch (command) {
    case Cmd::ReadArticle:
    case Cmd::ReadBarcode:
    case Cmd::ReadDepartment:
    case Cmd::ReadOperator:
        return 2;
    case Cmd::WriteArticle:
        return Layout::ArticleSize;
    case Cmd::WriteBarcode:
        return Layout::BarcodeWriteSize;
    case Cmd::WriteDepartment:
        return Layout::DepartmentSize;
    case Cmd::WriteOperator:
        return Layout::OperatorSize;
    case Cmd::DeleteBarcodes:
        return 0;
    default:
        return -1;
    }
}

void RegisterSimulator::log(const QString& line) const
{
    if (m_logger)
        m_logger(line);
}

void RegisterSimulator::skip(int count)
{
    if (count <= 0)
        return;
    m_skippedBytes += count;
    if (m_logger)
        log(QStringLiteral("skipped %1: %2").arg(count).arg(hex(m_buffer.left(count))));
    m_buffer.remove(0, count);
}

void RegisterSimulator::discardPartial()
{
    skip(int(m_buffer.size()));
}

QList<Reply> RegisterSimulator::receive(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    QList<Reply> replies;
    for (;;) {
        int start = 0;
        const int size = int(m_buffer.size());
        // Stops at a start pair, or at a first start byte that ends the buffer, because its
        // partner may come with the next call.
        while (start < size &&
               !(quint8(m_buffer[start]) == Frame::Start1 &&
                 (start + 1 == size || quint8(m_buffer[start + 1]) == Frame::Start2)))
            ++start;
        skip(start);
        if (m_buffer.size() < Frame::HeaderSize)
            break;
        const quint8 command = quint8(m_buffer[3]);
        const int n = quint8(m_buffer[4]);
        const int expected = requestLength(command);
        // A wrong length means this was no real frame start, and relying on it could leave the
        // loop waiting for bytes that never come. Dropping a single byte lets the search find a
        // frame that begins inside the false one.
        if (expected >= 0 && n != expected) {
            skip(1);
            continue;
        }
        if (m_buffer.size() < n + Frame::Overhead)
            break;
        const QByteArray frame = m_buffer.left(n + Frame::Overhead);
        if (CRC1(frame) != quint8(frame[Frame::HeaderSize + n])) {
            ++m_badFrames;
            if (m_logger)
                log(QStringLiteral("bad checksum: %1").arg(hex(frame)));
            skip(1);
            continue;
        }
        m_buffer.remove(0, frame.size());
        ++m_frames;
        ++m_framesByCommand[command];
        if (m_logger)
            log(QStringLiteral("rx %1").arg(hex(frame)));
        // Such a frame counts as received but takes no reply number, so numbered faults count only
        // requests meant for this register.
        if (m_ownAddressOnly && quint8(frame[2]) != m_address) {
            if (m_logger)
                log(QStringLiteral("for address %1: no reply").arg(quint8(frame[2])));
            continue;
        }
        const bool write = command == Cmd::WriteArticle || command == Cmd::WriteBarcode ||
                           command == Cmd::WriteDepartment || command == Cmd::WriteOperator;
        // m_answered + 1 is the number this reply would have. With loseWrite at 3 and two replies
        // numbered, a write that comes next vanishes and the reply after it is number 4; the
        // switch does nothing when the third request is a read.
        if (write && matches(m_faults.loseWrite, m_answered + 1)) {
            ++m_answered;
            ++m_silenced;
            if (m_logger)
                log(QStringLiteral("write %1 lost: not stored, not answered").arg(m_answered));
            continue;
        }
        // A write the register acknowledges without storing it.
        const bool forget = (command == Cmd::WriteArticle || command == Cmd::WriteBarcode ||
                             command == Cmd::WriteDepartment || command == Cmd::WriteOperator) &&
                            matches(m_faults.forgetWrite, m_answered + 1);
        if (forget && m_logger)
            log(QStringLiteral("write %1 acknowledged, not stored").arg(m_answered + 1));
        // replyTo() alone skips the store that answer() does first, so the acknowledgement looks
        // the same as for a stored write.
        const auto reply =
            forget ? replyTo(command, frame.size() >= 8 ? recordNumber(frame) : 0) : answer(frame);
        if (!reply) {
            if (m_logger)
                log(QStringLiteral("unknown command %1: no reply")
                        .arg(command, 2, 16, QChar(u'0')));
            continue;
        }
        replies.append(applyFaults(*reply));
    }
    return replies;
}

std::optional<QByteArray> RegisterSimulator::answer(const QByteArray& request)
{
    if (request.size() < Frame::Overhead)
        return std::nullopt;
    const quint8 command = quint8(request[3]);
    const QByteArray data = request.mid(Frame::HeaderSize, quint8(request[4]));
    const int number = data.size() >= 2 ? recordNumber(request) : 0;
    switch (command) {
    case Cmd::WriteArticle:
        m_model.setArticleRecord(number, data);
        break;
    case Cmd::WriteBarcode:
        m_model.setBarcode(number, data.mid(2, Layout::BarcodeSize));
        break;
    case Cmd::WriteDepartment:
        m_model.setDepartmentRecord(number, data);
        break;
    case Cmd::WriteOperator:
        m_model.setOperatorRecord(number, data);
        break;
    case Cmd::DeleteBarcodes:
        m_model.deleteBarcodes();
        break;
    default:
        break;
    }
    // Runs after the store and does not look at the setter's result, so a write out of range is
    // acknowledged too.
    return replyTo(command, number);
}

std::optional<QByteArray> RegisterSimulator::replyTo(quint8 command, int number) const
{
    QByteArray numberBytes;
    numberBytes += char(quint8(number >> 8));
    numberBytes += char(quint8(number));
    QByteArray replyData;
    switch (command) {
    case Cmd::ReadArticle:
        replyData = m_model.articleRecord(number);
        break;
    case Cmd::ReadBarcode:
        replyData = numberBytes + m_model.barcode(number);
        break;
    case Cmd::ReadDepartment:
        replyData = m_model.departmentRecord(number);
        break;
    case Cmd::ReadOperator:
        replyData = m_model.operatorRecord(number);
        break;
    case Cmd::WriteArticle:
    case Cmd::WriteBarcode:
    case Cmd::WriteDepartment:
    case Cmd::WriteOperator:
        if (!m_faults.bareAcks)
            replyData = numberBytes;
        break;
    case Cmd::DeleteBarcodes:
        break;
    default:
        return std::nullopt;
    }
    return buildFrame(m_address, command, replyData);
}

bool RegisterSimulator::chance()
{
    // At a rate of zero no number is drawn. generateDouble() stays below 1, so a rate of 1 always
    // hits.
    return m_faults.randomRate > 0.0 && m_random.generateDouble() < m_faults.randomRate;
}

QList<Reply> RegisterSimulator::applyFaults(QByteArray frame)
{
    const int k = ++m_answered;
    QList<Reply> replies;
    if (m_faults.unaskedCode != 0 && matches(m_faults.unaskedBeforeReply, k)) {
        if (auto unasked = replyTo(m_faults.unaskedCode, m_faults.unaskedNumber)) {
            if (m_faults.unaskedDataBytes >= 0) {
                // The frame is built anew so that its length byte and checksum fit the shortened
                // data; qMin() means it can be cut but not extended.
                const int size = quint8(unasked->at(4));
                *unasked = buildFrame(m_address, m_faults.unaskedCode,
                                      unasked->mid(5, qMin(size, m_faults.unaskedDataBytes)));
            }
            replies.append({*unasked, m_faults.splitReplies, qMax(0, m_faults.lateMs)});
            if (m_logger)
                log(QStringLiteral("tx %1 (unasked, before reply %2)").arg(hex(*unasked)).arg(k));
        }
    }
    // A value of 2 lets two replies out and holds back the rest, 0 holds back all. An unasked
    // frame added above still goes out.
    if (m_faults.silentAfter >= 0 && k > m_faults.silentAfter) {
        ++m_silenced;
        log(QStringLiteral("silent (reply %1)").arg(k));
        return replies;
    }
    // Draw every random fault each time so that a seed gives the same run whatever is hit.
    const bool drop = chance();
    // chance() stands first because || would skip the draw after a switch that hits, and the
    // random sequence would shift.
    const bool corrupt = chance() || matches(m_faults.corruptReply, k);
    const bool stray = chance() || matches(m_faults.strayBeforeReply, k);
    const bool twice = chance() || matches(m_faults.doubleReply, k);
    const bool split = chance() || m_faults.splitReplies;
    const bool late = chance();
    // bounded(50) gives 0 to 49, so a maximum of 50 yields 1 to 50 ms; qMax() keeps the bound
    // above zero.
    const int randomDelay =
        late ? 1 + int(m_random.bounded(quint32(qMax(1, m_faults.randomLateMaxMs)))) : 0;
    if (drop) {
        ++m_silenced;
        log(QStringLiteral("dropped (reply %1)").arg(k));
        return replies;
    }
    QStringList applied;
    if (corrupt && !frame.isEmpty()) {
        // Flipping all bits of the checksum is certain to change it while the data stays intact.
        // It happens before doubling, so both frames are bad.
        frame[frame.size() - 1] = char(quint8(frame[frame.size() - 1]) ^ 0xFF);
        applied << QStringLiteral("corrupt");
    }
    Reply reply;
    reply.bytes = twice ? frame + frame : frame;
    if (twice)
        applied << QStringLiteral("double");
    if (stray) {
        reply.bytes.prepend(char(StrayByte));
        applied << QStringLiteral("stray");
    }
    reply.split = split;
    if (split)
        applied << QStringLiteral("split");
    reply.delayMs = qMax(0, m_faults.lateMs) + randomDelay;
    if (reply.delayMs > 0)
        applied << QStringLiteral("late %1 ms").arg(reply.delayMs);
    // Only an unasked frame can be in the list here. With lateMs 100, a gap of 5 and no random
    // delay, the line waits 100 ms for that frame and max(5, 100 - 100) = 5 ms more for the reply.
    if (!replies.isEmpty())
        reply.gapMs = qMax(0, m_faults.unaskedApartMs);
    ++m_repliesSent;
    if (m_logger)
        log(QStringLiteral("tx %1%2").arg(
            hex(reply.bytes),
            applied.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(applied.join(u", "))));
    replies.append(reply);
    if (matches(m_faults.duplicateApart, k)) {
        // The copy has the same faults and delay as the reply, so the line waits only the gap
        // before it. m_repliesSent does not count it.
        Reply copy = reply;
        copy.gapMs = qMax(0, m_faults.duplicateApartMs);
        if (m_logger)
            log(QStringLiteral("tx %1 (copy of reply %2, %3 ms apart)")
                    .arg(hex(copy.bytes))
                    .arg(k)
                    .arg(copy.gapMs));
        replies.append(copy);
    }
    return replies;
}

} // namespace vantro::sim
