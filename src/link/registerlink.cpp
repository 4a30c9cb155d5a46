#include "registerlink.h"

#include "frame.h"

namespace vantro {

RegisterLink::RegisterLink(SerialLine* port, Notifier* notifier, int timeoutMs, QObject* parent)
    : QObject(parent), m_port(port), m_notifier(notifier)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &RegisterLink::onTimeout);
    connect(m_port, &SerialLine::readyRead, this, &RegisterLink::onReadyRead);
    connect(m_port, &SerialLine::failed, this, &RegisterLink::onPortFailed);
}

void RegisterLink::setHandler(quint8 command, Handler handler)
{
    m_handlers[command] = std::move(handler);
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

void RegisterLink::SendRequest(const QByteArray& frame)
{
    m_awaitingReply = true;
    if (!m_timer.isActive())
        m_timer.start();
    emit frameSent(frame);
    if (!m_port->write(frame))
        m_notifier->showError(m_port->errorString());
}

void RegisterLink::AcceptReply()
{
    m_timer.stop();
    m_awaitingReply = false;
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
    if (m_handling == 0)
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
}

void RegisterLink::sendLocked(const QByteArray& frame)
{
    LockNavigation();
    SendRequest(frame);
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
    m_linkOpen = true;
    emit linkOpenChanged(true);
    UnlockNavigation();
    return true;
}

void RegisterLink::closePort()
{
    m_port->close();
    if (m_linkOpen) {
        m_linkOpen = false;
        emit linkOpenChanged(false);
    }
}

void RegisterLink::resetState()
{
    CurrentIndex = 1;
    m_awaitingReply = false;
    m_rx.reset();
    MassUpload = false;
    m_linkOpen = false;
}

void RegisterLink::onReadyRead()
{
    const QByteArray bytes = m_port->readAll();
    const int dropped = m_rx.append(bytes);
    if (dropped > 0)
        emit bytesDropped(bytes.right(dropped));
    for (const quint8 code : kReplyTestOrder) {
        if (m_handlers[code] && m_rx.isReply(code)) {
            emit replyAccepted(m_rx.collected());
            ++m_handling;
            m_handlers[code]();
            --m_handling;
            announceNavigation();
            return;
        }
    }
}

void RegisterLink::onTimeout()
{
    m_timer.stop();
    if (m_linkOpen)
        UnlockNavigation();
    if (m_awaitingReply) {
        m_notifier->setStatus(QString());
        if (m_rx.count() > 0)
            emit bytesDropped(m_rx.collected());
        ResetRxBuffer();
        m_notifier->showDialog(Titles::Error, Texts::NoAnswer);
        emit noAnswer();
    }
}

void RegisterLink::onPortFailed(const QString& error)
{
    m_timer.stop();
    m_awaitingReply = false;
    ResetRxBuffer();
    closePort();
    UnlockNavigation();
    m_notifier->showDialog(Titles::Error, error);
    emit portFailed(error);
}

} // namespace vantro
