#pragma once

#include <QtGlobal>

namespace vantro::sim {

// Times on a serial line at a given baud rate, 11 bits a byte (start bit, 8 data bits, 2 stop
// bits), in nanoseconds of a monotonic clock. Each byte's time is computed from the start of
// the current burst, never by adding rounded byte times, so long runs do not drift. One clock
// per direction; a value type owned by whoever paces that direction.
class LineClock
{
public:
    static constexpr int BitsPerByte = 11;

    explicit LineClock(int baud) : m_baud(baud) {}

    int baud() const { return m_baud; }
    // Line time of `count` bytes.
    qint64 bytesNs(qint64 count) const { return count * BitsPerByte * qint64(1000000000) / m_baud; }

    // A byte that may start crossing at `earliestNs` (handed over by the sender, or due to be
    // sent): returns when its last stop bit has crossed. A byte waits for the one before it.
    qint64 next(qint64 earliestNs)
    {
        if (m_count == 0 || earliestNs > m_burstStart + bytesNs(m_count)) {
            m_burstStart = earliestNs;
            m_count = 0;
        }
        return m_burstStart + bytesNs(++m_count);
    }

    // When the line is free again.
    qint64 freeAt() const { return m_burstStart + bytesNs(m_count); }

private:
    int m_baud;
    qint64 m_burstStart = 0;
    qint64 m_count = 0;
};

} // namespace vantro::sim
