#include "sim/simserialline.h"

#include <utility>

namespace vantro::sim {

SimSerialLine::SimSerialLine(QObject* parent) : SerialLine(parent)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire early; a late reply must never come before its time.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimSerialLine::deliverNext);
}

bool SimSerialLine::open(const QString& name)
{
    if (!m_openError.isEmpty()) {
        m_error = std::exchange(m_openError, {});
        return false;
    }
    m_error.clear();
    m_name = name;
    m_open = true;
    return true;
}

void SimSerialLine::close()
{
    m_open = false;
    m_timer.stop();
    m_queue.clear();
    m_pending.clear();
    m_simulator.discardPartial();
}

bool SimSerialLine::write(const QByteArray& bytes)
{
    if (!m_open) {
        m_error = QStringLiteral("The port is not open");
        return false;
    }
    if (!m_writeError.isEmpty()) {
        m_error = m_writeError;
        return false;
    }
    m_written.append(bytes);
    emit bytesWritten(bytes);
    int previousDelayMs = 0;
    for (const Reply& reply : m_simulator.receive(bytes)) {
        // Each queued delivery waits from the one before it, so a reply that keeps apart from
        // the one before waits its gap, or longer when its own delay says so.
        const int waitMs =
            reply.gapMs >= 0 ? qMax(reply.gapMs, reply.delayMs - previousDelayMs) : reply.delayMs;
        previousDelayMs = reply.delayMs;
        if (reply.split) {
            for (qsizetype i = 0; i < reply.bytes.size(); ++i)
                m_queue.push_back({reply.bytes.mid(i, 1), i == 0 ? waitMs : 0});
        } else {
            m_queue.push_back({reply.bytes, waitMs});
        }
    }
    if (!m_timer.isActive())
        startTimer();
    return true;
}

QByteArray SimSerialLine::readAll()
{
    return std::exchange(m_pending, {});
}

void SimSerialLine::breakLine(const QString& error)
{
    close();
    m_error = error;
    emit failed(error);
}

void SimSerialLine::startTimer()
{
    if (!m_queue.empty())
        m_timer.start(m_queue.front().delayMs);
}

void SimSerialLine::deliverNext()
{
    if (m_queue.empty())
        return;
    m_pending += m_queue.front().bytes;
    m_queue.pop_front();
    // The next delivery is timed before the handler runs, so a reply the handler's request
    // produces queues behind it.
    startTimer();
    emit readyRead();
}

} // namespace vantro::sim
