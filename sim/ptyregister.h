#pragma once

#include "sim/lineclock.h"
#include "sim/simulator.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace vantro::sim {

// The register behind a pseudo-terminal. Owns the master side and one descriptor of the slave
// side (held open so that the master never sees a hang-up when the tool closes its end), reads
// requests from the event loop and writes replies from a writer thread of its own, at line pace
// when a baud rate is set: a request counts as arrived when its last byte would have crossed
// the line, and each reply byte is written when it would have crossed, by absolute deadlines.
// The simulator is only touched on the thread that owns this object. Lives as long as the
// program or test that opened it.
class PtyRegister : public QObject
{
    Q_OBJECT
public:
    explicit PtyRegister(RegisterSimulator* simulator, QObject* parent = nullptr);
    ~PtyRegister() override;

    // 0 (the default): replies go out as fast as the pseudo-terminal takes them. Before open().
    void setBaudRate(int baud) { m_baud = baud; }
    int baudRate() const { return m_baud; }
    // As a USB serial adapter's latency timer: the tool sees no byte of a reply before `ms`
    // after its first byte crossed, and the rest in bunches every `ms` after that. 0 (the
    // default): each byte as it crosses. Before open().
    void setAdapterLatency(int ms) { m_adapterLatencyMs = ms; }

    // Creates the pseudo-terminal, its slave side in raw mode; false and errorString() on
    // failure.
    bool open();
    // Writes bytes onto the line at once, unpaced, before any reply: they wait in the input of
    // the slave side (held open here) until a tool opens it and reads, as bytes left over from
    // an earlier run do. After open(); false and errorString() on failure.
    bool leaveInInput(const QByteArray& bytes);
    // Stops the writer (replies still on their way are dropped) and closes both sides.
    void close();
    bool isOpen() const { return m_master >= 0; }

    // Called with the line's settings as the tool set them ("9600 8N2"), before the bytes of
    // a read that finds them changed.
    void setLineLogger(std::function<void(const QString&)> logger)
    {
        m_lineLogger = std::move(logger);
    }

    // The device the tool opens, e.g. /dev/pts/3.
    QString slavePath() const { return m_slavePath; }
    QString errorString() const { return m_error; }

signals:
    // Reading the master side failed; the register no longer listens.
    void failed(const QString& error);

private:
    class Writer;
    void onReadable();
    void post(const Reply& reply, qint64 arrivedNs);

    RegisterSimulator* m_simulator;
    int m_baud = 0;
    int m_adapterLatencyMs = 0;
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QString m_error;
    QSocketNotifier* m_notifier = nullptr;
    std::optional<LineClock> m_rxClock;
    std::unique_ptr<Writer> m_writer;
    std::function<void(const QString&)> m_lineLogger;
    QString m_lineSettings;
};

// Now on the monotonic clock that the pacing uses, in nanoseconds.
qint64 monotonicNs();

} // namespace vantro::sim
