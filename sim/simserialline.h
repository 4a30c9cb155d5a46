#pragma once

#include "sim/simulator.h"

#include "link/serialline.h"

#include <QList>
#include <QTimer>

#include <deque>

namespace vantro::sim {

// The register in-process, behind the SerialLine interface: write() hands the request bytes to
// the simulator, and its replies arrive later, each delivery as one received event from the
// event loop (never inside write(), so a chain of thousands of exchanges does not recurse).
// Split replies come one byte per event, late replies after their delay, a reply that keeps
// apart (Reply::gapMs) as an event of its own after its gap. Owns its simulator;
// lives as long as the test or program that made it.
class SimSerialLine : public SerialLine
{
    Q_OBJECT
public:
    explicit SimSerialLine(QObject* parent = nullptr);

    bool open(const QString& name) override;
    // Drops whatever was on its way, as a real line would.
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }

    RegisterSimulator& simulator() { return m_simulator; }
    RegisterModel& model() { return m_simulator.model(); }

    // Makes the next open() fail with this text (empty: succeed).
    void failNextOpen(const QString& error) { m_openError = error; }
    // Makes every write() fail with this text until called with an empty one.
    void failWrites(const QString& error) { m_writeError = error; }
    // The line breaks: it closes and reports failed().
    void breakLine(const QString& error);

    QString openedName() const { return m_name; }
    // Every write() in order, for tests that check the frames sent.
    const QList<QByteArray>& written() const { return m_written; }
    void clearWritten() { m_written.clear(); }
    // Received events still on their way.
    int pendingDeliveries() const { return int(m_queue.size()); }

signals:
    void bytesWritten(const QByteArray& bytes);

private:
    struct Delivery
    {
        QByteArray bytes;
        int delayMs;
    };
    void deliverNext();
    void startTimer();

    RegisterSimulator m_simulator;
    QTimer m_timer;
    std::deque<Delivery> m_queue;
    QByteArray m_pending;
    QList<QByteArray> m_written;
    QString m_name;
    QString m_error;
    QString m_openError;
    QString m_writeError;
    bool m_open = false;
};

} // namespace vantro::sim
