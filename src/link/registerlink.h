#pragma once

#include "frame.h"
#include "notifier.h"
#include "rxbuffer.h"
#include "serialline.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace vantro {

// What a reply must be to answer a request, and what runs when it does.
struct Awaited
{
    // Runs with the reply that answered.
    using Handler = std::function<void(const ReplyFrame& reply)>;

    quint8 command = 0;
    // The record number the reply must carry in its first two data bytes; -1 when the reply
    // carries none the register can be trusted with (acknowledgements, barcodes).
    int number = -1;
    // The least data a reply needs to answer: a record reply shorter than its record is none.
    int minData = 0;
    Handler onReply;
    // A write's record number, which its acknowledgement names in its first two data bytes
    // where the register sends it; -1 for other requests. The link fills it in.
    int ackNumber = -1;
};

// The register link: owns the reply buffer, the reply time-outs, the navigation lock and the
// state every exchange shares (CurrentIndex, MassUpload). It is the one place that knows which
// requests are outstanding: a reply is taken only when it answers one, once, and runs that
// request's handler. Requests go out on one of two lanes: the chain lane, under the request
// lock, and the free lane of the barcode deletion; each has its own time-out, so one lane's
// reply never stops the other's. Everything runs on the thread that owns the link, driven by the
// port's events and the timers. Lives as long as the main window (or the CLI run).
class RegisterLink : public QObject
{
    Q_OBJECT
public:
    using Handler = Awaited::Handler;
    using SilenceHandler = std::function<void()>;
    enum class Lane { Chain, Free };

    // `replyCodes`: the codes of every table the program knows (whatever exchanges it
    // attaches), so another table's reply is a frame that answers nothing, not foreign bytes.
    RegisterLink(SerialLine* port, Notifier* notifier, ReplyCodes replyCodes, int timeoutMs = 5000,
                 QObject* parent = nullptr);

    SerialLine* port() const { return m_port; }
    Notifier* notifier() const { return m_notifier; }
    const ReplyCodes& replyCodes() const { return m_replyCodes; }

    void setDeviceAddress(const QString& text) { m_deviceAddress = text; }
    const QString& deviceAddress() const { return m_deviceAddress; }

    // A request with the current address; on a bad address the error box is shown, nothing is
    // built and the caller stops.
    std::optional<QByteArray> buildRequest(quint8 command, const QByteArray& data = {});

    // Sends the frame and awaits its reply on the lane; a lane's earlier request no longer
    // answers. The lane's time-out starts unless it is already running.
    void SendRequest(const QByteArray& frame, Awaited awaited, Lane lane = Lane::Free);
    // Inside a reply's handler: that request is answered and its time-out stopped. The link
    // has done so before the handler runs; the call is kept where the exchange's steps name it.
    void AcceptReply();
    void LockNavigation();
    void UnlockNavigation();
    void ResetRxBuffer();
    // The request lock: LockNavigation then SendRequest on the chain lane; AcceptReply then
    // UnlockNavigation.
    void sendLocked(const QByteArray& frame, Awaited awaited);
    void releaseLock();
    // Should the lane's outstanding request time out, it ends quietly: `onSilence` runs in place
    // of the no-answer report, and the request answers nothing after. The lane's next request
    // or its answer clears it. A chain that was asked to stop waits so for its last exchange.
    void endQuietlyOnSilence(Lane which, SilenceHandler onSilence);
    // The lane's outstanding request answers nothing any more, and its time-out is stopped.
    void abandon(Lane which);
    // The lane's time-out runs: its request is in time.
    bool laneInTime(Lane which) const { return m_lanes[std::size_t(which)].timer.isActive(); }

    // Opens the port; on failure shows the port's error in the message dialog. An open port
    // enables the page buttons again, also after a lock that a closed port left in place.
    // Whatever waited on the port before it opened is discarded: it answers nothing.
    bool openPort(const QString& name);
    void closePort();

    // Start-up: CurrentIndex 1, nothing awaited, count 0, MassUpload clear, link closed.
    void resetState();

    const RxBuffer& rxBuffer() const { return m_rx; }
    // Where a lane's request stands.
    enum class LaneState {
        Idle,    // nothing outstanding
        Waiting, // sent, its time-out running
        Overdue, // its time-out passed unanswered; a late reply still answers it
    };
    // Whether the port takes input: a closed link drops what arrives.
    enum class LinkState { Closed, Open };

    LaneState laneState(Lane which) const { return m_lanes[std::size_t(which)].state; }
    LinkState linkState() const { return m_state; }
    // A request is sent and not answered (on either lane; a timed-out one still counts).
    bool awaitingReply() const;
    bool linkOpen() const { return m_state == LinkState::Open; }
    bool navigationEnabled() const { return m_navigationEnabled; }
    bool timerActive() const;
    // Milliseconds left before the first running time-out fires; -1 when none runs.
    int timerRemainingMs() const;
    int timeoutMs() const { return m_lanes[0].timer.interval(); }
    // How long a reply of this register may take: three times the slowest answer since the
    // port opened, at least 250 ms, at most the time-out. A late copy of a reply comes within
    // it; waiting the whole time-out would add seconds to every write for nothing.
    int replyTimeMs() const;

    int CurrentIndex = 1;
    bool MassUpload = false;

    // Rewrites each request frame before it goes out (a restore that writes records as the
    // register once sent them); none by default.
    void setRequestRewriter(std::function<QByteArray(const QByteArray&)> rewriter)
    {
        m_rewriter = std::move(rewriter);
    }

    // Whether this register's acknowledgements name their record, learned from the first one
    // that does (once learned, an acknowledgement naming another record answers nothing); none
    // while not yet known. An open forgets it: another register may be behind the port.
    std::optional<bool> acknowledgementsNumbered() const { return m_acksNumbered; }
    // Acknowledgements of writes that answered nothing since the port opened (a copy, a late
    // one, another client's): the record each named, -1 when it named none.
    const QList<int>& unansweredAcks() const { return m_unansweredAcks; }

signals:
    // The lock's state changed. While a reply is handled the lock may be released and taken
    // again for the next request of a chain: only the state the handler leaves is announced.
    void navigationEnabledChanged(bool enabled);
    void linkOpenChanged(bool open);
    // A time-out found a request unanswered and reported it.
    void noAnswer();
    // The open port broke; the link has closed it and reported it.
    void portFailed(const QString& error);
    void frameSent(const QByteArray& frame);
    void replyAccepted(const QByteArray& frame);
    // Bytes that answer nothing and left RxBuffer (strays), or never entered it (overflow).
    void bytesDropped(const QByteArray& bytes);

private:
    struct LaneData
    {
        QTimer timer;
        QElapsedTimer sent;
        LaneState state = LaneState::Idle;
        Awaited awaited; // while the state is not Idle
        SilenceHandler onSilence;
        quint64 answers = 0; // replies taken on the lane
    };

    void onReadyRead();
    // Takes the bytes in: a closed link drops them, an open one tests the buffer's front.
    void receive(const QByteArray& bytes);
    // Tells the line how many bytes the buffer's front frame still lacks: until they have come
    // nothing can answer, so the line need not wake the link for fewer.
    void updateReadThreshold();
    void onTimeout(Lane lane);
    // The lane whose outstanding request the first `size` bytes of RxBuffer answer.
    std::optional<Lane> answeredLane(int size) const;
    void accept(Lane lane);
    LaneData& lane(Lane which) { return m_lanes[std::size_t(which)]; }
    // The lane's request answers nothing any more; its time-out is the caller's.
    void forget(LaneData& lane);
    void onPortFailed(const QString& error);
    void setNavigation(bool enabled);
    void announceNavigation();

    SerialLine* m_port;
    Notifier* m_notifier;
    ReplyCodes m_replyCodes;
    std::array<LaneData, 2> m_lanes;
    LinkState m_state = LinkState::Closed;
    // Replies' handlers running (a reply that arrives while one runs is handled inside it): the
    // lock's changes are announced once the outermost returns. AcceptReply() acts on the lane
    // whose reply was taken last, until its handler returns.
    int m_handlersRunning = 0;
    std::optional<Lane> m_answeredLane;
    RxBuffer m_rx;
    QString m_deviceAddress;
    bool m_navigationEnabled = true;
    bool m_announcedNavigation = true;
    std::optional<bool> m_acksNumbered;
    qint64 m_slowestReplyMs = 0;
    std::function<QByteArray(const QByteArray&)> m_rewriter;
    int m_bytesUnanswered = 0; // bytes since the last request or reply taken
    QList<int> m_unansweredAcks;
};

} // namespace vantro
