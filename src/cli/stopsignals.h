#pragma once

#include <QElapsedTimer>
#include <QObject>

class QSocketNotifier;

namespace vantro {

// SIGINT and SIGTERM as an event of the Qt loop: the handler only writes the signal's number to
// a pipe, and the loop reads it and emits requested(). While one lives the signals no longer
// end the process; the previous handlers come back when it goes. One at a time. Signals within
// a second of the last one reported are one request: Ctrl-C in a terminal reaches every process
// of the group, and a fleet then sends its own SIGTERM as well.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    bool installed() const { return m_notifier != nullptr; }

signals:
    void requested(int signalNumber);

private:
    void onReadable();

    static constexpr int kSameRequestMs = 1000;

    QSocketNotifier* m_notifier = nullptr;
    QElapsedTimer m_lastRequest;
};

} // namespace vantro
