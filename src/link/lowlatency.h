#pragma once

#include <functional>
#include <utility>

namespace vantro {

// A USB serial adapter's driver holds received bytes until its latency timer runs out (16 ms on
// the common FTDI chips) before it passes them on, which at thousands of exchanges a read adds
// minutes. Asked for low latency (ASYNC_LOW_LATENCY) such a driver passes them at once. Applied
// on opening a device and given back as it was on closing; a device without the setting (a
// pseudo-terminal, a driver that refuses it) is left alone, quietly.
class LowLatency
{
public:
    // The serial driver's flags through TIOCGSERIAL and TIOCSSERIAL; false where refused.
    struct Driver
    {
        std::function<bool(int fd, int* flags)> get;
        std::function<bool(int fd, int flags)> set;
    };
    static Driver systemDriver();
    static int flag(); // ASYNC_LOW_LATENCY

    explicit LowLatency(Driver driver = systemDriver()) : m_driver(std::move(driver)) {}

    // True when the setting was changed, and so is to be given back.
    bool apply(int fd);
    // Gives back what apply() changed, while the descriptor is still open.
    void restore();
    bool applied() const { return m_fd >= 0; }

private:
    Driver m_driver;
    int m_fd = -1; // where apply() set the flag
};

} // namespace vantro
