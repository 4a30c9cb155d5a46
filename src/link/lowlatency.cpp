/*
 * Turns on a serial driver's low-latency flag through two replaceable calls and remembers the
 * descriptor only when that changed something, so restore() undoes just that.
 */
#include "lowlatency.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace vantro {

LowLatency::Driver LowLatency::systemDriver()
{
    return {[](int fd, int* flags) {
                serial_struct info{};
                if (::ioctl(fd, TIOCGSERIAL, &info) != 0)
                    return false;
                *flags = info.flags;
                return true;
            },
            [](int fd, int flags) {
                serial_struct info{};
                // TIOCSSERIAL takes the whole structure, so the current one is read first; a
                // zeroed one would overwrite the port's other settings.
                if (::ioctl(fd, TIOCGSERIAL, &info) != 0)
                    return false;
                info.flags = flags;
                return ::ioctl(fd, TIOCSSERIAL, &info) == 0;
            }};
}

int LowLatency::flag()
{
    return ASYNC_LOW_LATENCY;
}

bool LowLatency::apply(int fd)
{
    m_fd = -1;
    int flags = 0;
    // A flag found already set counts as not applied, so restore() leaves it on.
    if (fd < 0 || !m_driver.get(fd, &flags) || (flags & flag()) != 0)
        return false;
    if (!m_driver.set(fd, flags | flag()))
        return false;
    m_fd = fd;
    return true;
}

void LowLatency::restore()
{
    if (m_fd < 0)
        return;
    // Only the one flag is given back: the driver may have moved others meanwhile.
    int flags = 0;
    if (m_driver.get(m_fd, &flags))
        m_driver.set(m_fd, flags & ~flag());
    m_fd = -1;
}

} // namespace vantro
