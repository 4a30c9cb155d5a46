#pragma once

#include "notifier.h"
#include "rxbuffer.h"
#include "serialline.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace vantro {

// The register link: owns the reply buffer, the one reply time-out, the navigation lock and
// the state every exchange shares (CurrentIndex, MassUpload). Exchanges register one handler
// per reply code and ask the link to send; everything runs on the thread that owns the link,
// driven by the port's events and the timer. Lives as long as the main window (or the CLI run).
class RegisterLink : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    RegisterLink(SerialLine* port, Notifier* notifier, int timeoutMs = 5000,
                 QObject* parent = nullptr);

    SerialLine* port() const { return m_port; }
    Notifier* notifier() const { return m_notifier; }

    // Runs when RxBuffer holds one valid reply with this code.
    void setHandler(quint8 command, Handler handler);

    void setDeviceAddress(const QString& text) { m_deviceAddress = text; }
    const QString& deviceAddress() const { return m_deviceAddress; }

    // A request with the current address; on a bad address the error box is shown, nothing is
    // built and the caller stops.
    std::optional<QByteArray> buildRequest(quint8 command, const QByteArray& data = {});

    void SendRequest(const QByteArray& frame);
    void AcceptReply();
    void LockNavigation();
    void UnlockNavigation();
    void ResetRxBuffer();
    // The request lock: LockNavigation then SendRequest; AcceptReply then UnlockNavigation.
    void sendLocked(const QByteArray& frame);
    void releaseLock();

    // Opens the port; on failure shows the port's error in the message dialog. An open port
    // enables the page buttons again, also after a lock that a closed port left in place.
    bool openPort(const QString& name);
    void closePort();

    // Start-up: CurrentIndex 1, nothing awaited, count 0, MassUpload clear, link closed.
    void resetState();

    const RxBuffer& rxBuffer() const { return m_rx; }
    bool awaitingReply() const { return m_awaitingReply; }
    bool linkOpen() const { return m_linkOpen; }
    bool navigationEnabled() const { return m_navigationEnabled; }
    bool timerActive() const { return m_timer.isActive(); }
    // Milliseconds left before the time-out fires; -1 when it is not running.
    int timerRemainingMs() const { return m_timer.remainingTime(); }
    int timeoutMs() const { return m_timer.interval(); }

    int CurrentIndex = 1;
    bool MassUpload = false;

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
    void bytesDropped(const QByteArray& bytes);

private:
    void onReadyRead();
    void onTimeout();
    void onPortFailed(const QString& error);
    void setNavigation(bool enabled);
    void announceNavigation();

    SerialLine* m_port;
    Notifier* m_notifier;
    QTimer m_timer;
    RxBuffer m_rx;
    std::array<Handler, 256> m_handlers;
    QString m_deviceAddress;
    bool m_awaitingReply = false;
    bool m_linkOpen = false;
    bool m_navigationEnabled = true;
    bool m_announcedNavigation = true;
    int m_handling = 0; // reply handlers running
};

} // namespace vantro
