#pragma once

#include <QObject>

class QSocketNotifier;

namespace vantro {

// SIGINT and SIGTERM as an event of the Qt loop: the handler only writes the signal's number to
// a pipe, and the loop reads it and emits requested(). While one lives the signals no longer
// end the process; the previous handlers come back when it goes. One at a time.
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

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vantro
