#include "registerlink.h"

#include "frame.h"

#include "fields/bigendian.h"

#include <algorithm>

namespace vantro {

RegisterLink::RegisterLink(SerialLine* port, Notifier* notifier, ReplyCodes replyCodes,
                           int timeoutMs, QObject* parent)
    : QObject(parent), m_port(port), m_notifier(notifier), m_replyCodes(replyCodes)
{
    for (const Lane which : {Lane::Chain, Lane::Free}) {
        QTimer& timer = lane(which).timer;
        timer.setSingleShot(true);
        // A coarse timer fires up to 5 % early or late; the time-out is 5000 ms, never less.
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(timeoutMs);
        connect(&timer, &QTimer::timeout, this, [this, which] { onTimeout(which); });
    }
    connect(m_port, &SerialLine::readyRead, this, &RegisterLink::onReadyRead);
    connect(m_port, &SerialLine::failed, this, &RegisterLink::onPortFailed);
}

bool RegisterLink::awaitingReply() const
{
    return std::any_of(m_lanes.begin(), m_lanes.end(),
                       [](const LaneData& data) { return data.state != LaneState::Idle; });
}

bool RegisterLink::timerActive() const
{
    return m_lanes[0].timer.isActive() || m_lanes[1].timer.isActive();
}

int RegisterLink::timerRemainingMs() const
{
    int left = -1;
    for (const LaneData& data : m_lanes) {
        const int ms = data.timer.remainingTime();
        if (ms >= 0 && (left < 0 || ms < left))
            left = ms;
    }
    return left;
}

std::optional<QByteArray> RegisterLink::buildRequest(quint8 command, const QByteArray& data)
{
    auto frame = BuildRequest(m_deviceAddress, command, data);
    if (!frame) {
        m_notifier->showError(frame.error());
        return std::nullopt;
    }
    return *frame;
}

void RegisterLink::SendRequest(const QByteArray& given, Awaited awaited, Lane which)
{
    const QByteArray frame = m_rewriter ? m_rewriter(given) : given;
    // Every write record begins with its number.
    if (m_replyCodes.isWrite(awaited.command) && frame.size() >= Frame::HeaderSize + 2)
        awaited.ackNumber = int(
            bigEndian(reinterpret_cast<const quint8*>(frame.constData()), Frame::HeaderSize, 2));
    LaneData& data = lane(which);
    m_bytesUnanswered = 0;
    data.awaited = std::move(awaited);
    data.state = LaneState::Waiting;
    data.onSilence = {};
    data.sent.start();
    if (!data.timer.isActive())
        data.timer.start();
    emit frameSent(frame);
    if (!m_port->write(frame))
        m_notifier->showError(m_port->errorString());
}

int RegisterLink::replyTimeMs() const
{
    constexpr qint64 floorMs = 250;
    return int(std::min<qint64>(timeoutMs(), std::max(floorMs, 3 * m_slowestReplyMs)));
}

void RegisterLink::AcceptReply()
{
    if (!m_answeredLane)
        return;
    LaneData& data = lane(*m_answeredLane);
    data.timer.stop();
    forget(data);
}

void RegisterLink::forget(LaneData& data)
{
    data.state = LaneState::Idle;
    data.awaited = {};
    data.onSilence = {};
}

void RegisterLink::endQuietlyOnSilence(Lane which, SilenceHandler onSilence)
{
    lane(which).onSilence = std::move(onSilence);
}

void RegisterLink::abandon(Lane which)
{
    LaneData& data = lane(which);
    data.timer.stop();
    forget(data);
}

void RegisterLink::LockNavigation()
{
    setNavigation(false);
}

void RegisterLink::UnlockNavigation()
{
    setNavigation(true);
}

void RegisterLink::setNavigation(bool enabled)
{
    if (m_navigationEnabled == enabled)
        return;
    m_navigationEnabled = enabled;
    if (m_handlersRunning == 0)
        announceNavigation();
}

// A window redraws every page it enables or disables; a chain that released and took the lock
// within one reply would otherwise have it redraw the whole page twice per exchange.
void RegisterLink::announceNavigation()
{
    if (m_announcedNavigation == m_navigationEnabled)
        return;
    m_announcedNavigation = m_navigationEnabled;
    emit navigationEnabledChanged(m_navigationEnabled);
}

void RegisterLink::ResetRxBuffer()
{
    m_rx.reset();
    updateReadThreshold();
}

void RegisterLink::sendLocked(const QByteArray& frame, Awaited awaited)
{
    LockNavigation();
    SendRequest(frame, std::move(awaited), Lane::Chain);
}

void RegisterLink::releaseLock()
{
    AcceptReply();
    UnlockNavigation();
}

bool RegisterLink::openPort(const QString& name)
{
    if (!m_port->open(name)) {
        m_notifier->showDialog(Titles::Error, m_port->errorString());
        return false;
    }
    // Bytes from before the open (an earlier run's replies, a reply to a request of a closed
    // port) must never answer a request made from now on.
    const QByteArray stale = m_port->readAll() + m_rx.collected();
    m_rx.reset();
    if (!stale.isEmpty())
        emit bytesDropped(stale);
    m_acksNumbered.reset();
    m_slowestReplyMs = 0;
    m_unansweredAcks.clear();
    m_state = LinkState::Open;
    updateReadThreshold();
    emit linkOpenChanged(true);
    UnlockNavigation();
    return true;
}

void RegisterLink::closePort()
{
    m_port->close();
    if (m_state == LinkState::Open) {
        m_state = LinkState::Closed;
        emit linkOpenChanged(false);
    }
}

void RegisterLink::resetState()
{
    CurrentIndex = 1;
    // The time-outs run on: one that fires finds nothing outstanding.
    for (LaneData& data : m_lanes) {
        data.state = LaneState::Idle;
        data.awaited = {};
    }
    m_rx.reset();
    MassUpload = false;
    m_state = LinkState::Closed;
    updateReadThreshold();
}

void RegisterLink::onReadyRead()
{
    receive(m_port->readAll());
    updateReadThreshold();
}

void RegisterLink::updateReadThreshold()
{
    int lacking = 1;
    if (m_state == LinkState::Open) {
        const int count = m_rx.count();
        if (count < Frame::Overhead) {
            lacking = Frame::Overhead - count;
        } else if (m_replyCodes.contains(m_rx.bytes()[3])) {
            // A frame the buffer cannot hold never completes: each byte counts towards the
            // overflow, as does everything behind a corrupt or foreign front.
            const int size = m_rx.bytes()[4] + Frame::Overhead;
            if (size > count && size <= RxBuffer::Capacity)
                lacking = size - count;
        }
    }
    m_port->setReadThreshold(lacking);
}

void RegisterLink::receive(const QByteArray& bytes)
{
    if (m_state == LinkState::Closed) {
        // A closed link takes nothing in: such bytes answer no request made later.
        if (!bytes.isEmpty())
            emit bytesDropped(bytes);
        return;
    }
    m_bytesUnanswered += int(bytes.size());
    const int dropped = m_rx.append(bytes);
    if (dropped > 0)
        emit bytesDropped(bytes.right(dropped));
    for (;;) {
        const int size = m_rx.frontFrameLength(m_replyCodes);
        if (size == 0)
            return; // incomplete, corrupt or foreign: waits for more bytes or the time-out
        if (const std::optional<Lane> answered = answeredLane(size)) {
            // The handler sees its reply alone; what came behind it is tested once it is done,
            // against the request the handler may have sent.
            const QByteArray behind = m_rx.takeBehind(size);
            m_bytesUnanswered = int(behind.size());
            accept(*answered);
            if (behind.isEmpty())
                return;
            m_rx.reset();
            m_rx.append(behind);
            continue;
        }
        // A frame that answers nothing: only its own bytes go, what follows is tested anew.
        if (const quint8 command = m_rx.bytes()[3]; m_replyCodes.isWrite(command)) {
            m_unansweredAcks.append(size >= Frame::Overhead + 2
                                        ? int(bigEndian(m_rx.bytes(), Frame::HeaderSize, 2))
                                        : -1);
        }
        emit bytesDropped(m_rx.collected().left(size));
        m_rx.discardFront(size);
    }
}

std::optional<RegisterLink::Lane> RegisterLink::answeredLane(int size) const
{
    const quint8* frame = m_rx.bytes();
    const quint8 command = frame[3];
    const int dataSize = size - Frame::Overhead;
    for (const Lane which : {Lane::Chain, Lane::Free}) {
        const LaneData& data = m_lanes[std::size_t(which)];
        const Awaited* awaited = data.state == LaneState::Idle ? nullptr : &data.awaited;
        if (!awaited || awaited->command != command || dataSize < awaited->minData)
            continue;
        if (awaited->number >= 0 &&
            (dataSize < 2 || int(bigEndian(frame, Frame::HeaderSize, 2)) != awaited->number))
            continue;
        if (awaited->ackNumber >= 0 && m_acksNumbered.value_or(false) &&
            (dataSize < 2 || int(bigEndian(frame, Frame::HeaderSize, 2)) != awaited->ackNumber))
            continue;
        return which;
    }
    return std::nullopt;
}

void RegisterLink::accept(Lane which)
{
    if (const int number = lane(which).awaited.ackNumber; number >= 0 && !m_acksNumbered) {
        const int dataSize = int(m_rx.collected().size()) - Frame::Overhead;
        if (dataSize == 0)
            m_acksNumbered = false;
        else if (dataSize >= 2 && int(bigEndian(m_rx.bytes(), Frame::HeaderSize, 2)) == number)
            m_acksNumbered = true;
    }
    if (lane(which).sent.isValid())
        m_slowestReplyMs = std::max(m_slowestReplyMs, lane(which).sent.elapsed());
    ++lane(which).answers;
    const Handler handler = std::move(lane(which).awaited.onReply);
    // The handler gets a copy: it may empty the buffer, or bytes may arrive, while it runs.
    const int size = m_rx.count();
    std::array<char, Frame::MaxSize> copy{};
    std::copy_n(m_rx.bytes(), size, copy.begin());
    emit replyAccepted(m_rx.collected());
    ++m_handlersRunning;
    m_answeredLane = which;
    AcceptReply();
    if (handler)
        handler(ReplyFrame(QByteArrayView(copy.data(), size)));
    m_answeredLane.reset();
    --m_handlersRunning;
    announceNavigation();
}

void RegisterLink::onTimeout(Lane which)
{
    LaneData& data = lane(which);
    // What the line held back arrived before the time-out: taken as it would have been then.
    if (const QByteArray held = m_port->takeHeld(); !held.isEmpty()) {
        const quint64 answers = data.answers;
        receive(held);
        updateReadThreshold();
        if (data.answers != answers)
            return; // answered in time, its time-out stopped
    }
    data.timer.stop();
    // A chain request still in time keeps its lock: the deletion's silence must not free it.
    const bool chainWaits = which == Lane::Free && lane(Lane::Chain).timer.isActive();
    if (m_state == LinkState::Open && !chainWaits)
        UnlockNavigation();
    if (data.state == LaneState::Idle)
        return;
    if (data.onSilence) {
        const SilenceHandler quiet = std::move(data.onSilence);
        if (m_rx.count() > 0)
            emit bytesDropped(m_rx.collected());
        ResetRxBuffer();
        abandon(which);
        quiet();
        return;
    }
    // The request stays outstanding: a late reply still answers it and resumes its chain.
    data.state = LaneState::Overdue;
    m_notifier->setStatus(QString());
    if (m_rx.count() > 0)
        emit bytesDropped(m_rx.collected());
    ResetRxBuffer();
    // A stray byte or two is noise beside a silent register; more than a reply's worth is a
    // line that talks, but not the protocol.
    constexpr int kGarbageBytes = 64;
    m_notifier->showDialog(Titles::Error,
                           m_bytesUnanswered >= kGarbageBytes ? Texts::Garbage : Texts::NoAnswer);
    emit noAnswer();
}

void RegisterLink::onPortFailed(const QString& error)
{
    for (LaneData& data : m_lanes) {
        data.timer.stop();
        data.state = LaneState::Idle;
        data.awaited = {};
    }
    ResetRxBuffer();
    closePort();
    UnlockNavigation();
    m_notifier->showDialog(Titles::Error, error);
    emit portFailed(error);
}

} // namespace vantro
