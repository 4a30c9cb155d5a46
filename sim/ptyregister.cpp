#include "sim/ptyregister.h"

#include <QSocketNotifier>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <termios.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace vantro::sim {

namespace {

constexpr qint64 NsPerMs = 1000000;
// Unpaced split replies: a short gap between bytes, so that each arrives as a read of its own.
constexpr qint64 SplitGapNs = 500000;
// How long before the last byte of a paced reply the writer stops sleeping and spins.
constexpr qint64 SpinNs = 150000;

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Writes reply bytes to the master side at their deadlines, on a thread of its own so that
// the event loop's latency never shows on the line. Created by open(), ended by close().
class PtyRegister::Writer
{
public:
    struct Job
    {
        QByteArray bytes;
        qint64 notBeforeNs;
        bool split;
        qint64 gapNs; // 0 or more: also not before this long after the job before has ended
    };

    Writer(int fd, int baud, qint64 latencyNs)
        : m_fd(fd), m_baud(baud), m_latencyNs(latencyNs), m_thread([this] { run(); })
    {
    }

    ~Writer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void post(Job job)
    {
        {
            std::lock_guard lock(m_mutex);
            // Unpaced and due now with nothing ahead of it: written at once, which saves the
            // writer thread's wake-up on every exchange. Whatever the terminal does not take
            // goes to the writer.
            if (m_baud <= 0 && m_latencyNs <= 0 && !job.split && job.gapNs < 0 && !m_sending &&
                m_jobs.empty() && job.notBeforeNs <= monotonicNs()) {
                const ssize_t n = ::write(m_fd, job.bytes.constData(), size_t(job.bytes.size()));
                if (n == job.bytes.size()) {
                    m_lastEndNs = monotonicNs();
                    return;
                }
                if (n > 0)
                    job.bytes.remove(0, n);
            }
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    bool stopping()
    {
        std::lock_guard lock(m_mutex);
        return m_stop;
    }

    // Sleeps until the absolute deadline; false when asked to stop meanwhile. Long waits (a
    // late reply) sleep on the condition variable so that a stop ends them; the last stretch
    // is one precise absolute sleep. With `exact`, the sleep ends a little early and the rest
    // is spun, since a sleeping thread wakes tens of microseconds late: used for the last byte
    // of a reply, the one the tool waits for.
    bool sleepUntil(qint64 deadlineNs, bool exact = false)
    {
        if (exact) {
            if (!sleepUntil(deadlineNs - SpinNs))
                return false;
            while (monotonicNs() < deadlineNs) {
            }
            return true;
        }
        constexpr qint64 PreciseStretchNs = 20 * NsPerMs;
        for (;;) {
            const qint64 now = monotonicNs();
            if (now >= deadlineNs)
                return !stopping();
            if (deadlineNs - now <= PreciseStretchNs)
                break;
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::nanoseconds(deadlineNs - now - PreciseStretchNs),
                                [this] { return m_stop; }))
                return false;
        }
        timespec ts{};
        ts.tv_sec = time_t(deadlineNs / 1000000000);
        ts.tv_nsec = long(deadlineNs % 1000000000);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
        return !stopping();
    }

    // Writes all bytes; while the tool does not read and the terminal's buffer is full, waits
    // in short polls so that a stop is noticed.
    bool writeAll(const char* data, qsizetype size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n > 0) {
                data += n;
                size -= n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                return false;
            pollfd p{m_fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
            if (stopping())
                return false;
        }
        return true;
    }

    void run()
    {
#ifdef PR_SET_TIMERSLACK
        // The default slack of 50 µs would add to every reply; deadlines here are exact.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
        std::optional<LineClock> clock;
        if (m_baud > 0)
            clock.emplace(m_baud);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_stop)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_sending = true;
                if (job.gapNs >= 0)
                    job.notBeforeNs = qMax(job.notBeforeNs, m_lastEndNs + job.gapNs);
            }
            const bool sent = send(job, clock);
            {
                std::lock_guard lock(m_mutex);
                m_sending = false;
                m_lastEndNs = monotonicNs();
            }
            if (!sent)
                return;
        }
    }

    bool send(const Job& job, std::optional<LineClock>& clock)
    {
        const qsizetype size = job.bytes.size();
        if (size == 0)
            return true;
        // When each byte reaches the tool: as it crosses the line (or, unpaced, when due), or
        // when the adapter's latency timer hands it on.
        std::vector<qint64> due(size_t(size), job.notBeforeNs);
        for (qsizetype i = 0; i < size; ++i) {
            if (clock)
                due[i] = clock->next(job.notBeforeNs);
            else if (job.split)
                due[i] = job.notBeforeNs + i * SplitGapNs;
        }
        if (m_latencyNs > 0) {
            const qint64 first = due[0];
            for (qint64& t : due)
                t = first +
                    m_latencyNs * qMax<qint64>(1, (t - first + m_latencyNs - 1) / m_latencyNs);
        }
        const char* bytes = job.bytes.constData();
        for (qsizetype i = 0; i < size;) {
            qsizetype end = i + 1;
            while (end < size && due[end] == due[i])
                ++end;
            // The last byte is the one the tool waits for: that wake-up is spun to the
            // nanosecond on a paced line.
            if (!sleepUntil(due[i], clock && end == size) || !writeAll(bytes + i, end - i))
                return false;
            i = end;
        }
        return true;
    }

    const int m_fd;
    const int m_baud;
    const qint64 m_latencyNs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stop = false;
    bool m_sending = false;
    qint64 m_lastEndNs = 0; // when the last job's last byte was written
    std::thread m_thread;   // last: starts once everything above is constructed
};

PtyRegister::PtyRegister(RegisterSimulator* simulator, QObject* parent)
    : QObject(parent), m_simulator(simulator)
{
}

PtyRegister::~PtyRegister()
{
    close();
}

bool PtyRegister::open()
{
    if (isOpen())
        return true;
    m_error.clear();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        m_error = systemError("posix_openpt");
        return false;
    }
    char name[128] = {};
    if (grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, name, sizeof name) != 0) {
        m_error = systemError("pseudo-terminal set-up");
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        m_error = systemError(name);
        ::close(master);
        return false;
    }
    // Raw, so that every 8-bit byte passes untouched and nothing is echoed, also to a tool
    // that does not set the terminal up itself.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    if (tcsetattr(slave, TCSANOW, &tio) != 0 ||
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        m_error = systemError("terminal settings");
        ::close(slave);
        ::close(master);
        return false;
    }
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    if (m_baud > 0)
        m_rxClock.emplace(m_baud);
    else
        m_rxClock.reset();
    m_writer = std::make_unique<Writer>(m_master, m_baud, m_adapterLatencyMs * NsPerMs);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyRegister::onReadable);
    return true;
}

void PtyRegister::close()
{
    if (!isOpen())
        return;
    delete m_notifier;
    m_notifier = nullptr;
    m_writer.reset();
    ::close(m_slave);
    ::close(m_master);
    m_slave = m_master = -1;
    m_simulator->discardPartial();
}

bool PtyRegister::leaveInInput(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype size = bytes.size();
    while (size > 0) {
        const ssize_t n = ::write(m_master, data, size_t(size));
        if (n > 0) {
            data += n;
            size -= n;
        } else if (n < 0 && errno != EINTR) {
            m_error = systemError("write");
            return false;
        }
    }
    return true;
}

void PtyRegister::post(const Reply& reply, qint64 arrivedNs)
{
    m_writer->post({reply.bytes, arrivedNs + reply.delayMs * NsPerMs, reply.split,
                    reply.gapMs >= 0 ? reply.gapMs * NsPerMs : -1});
}

namespace {

// The settings of a terminal as a line's are written: "9600 8N2".
QString lineSettings(const termios& tio)
{
    static const std::pair<speed_t, int> rates[] = {
        {B300, 300},   {B600, 600},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},
        {B9600, 9600}, {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    int baud = 0;
    for (const auto& [speed, rate] : rates) {
        if (cfgetospeed(&tio) == speed)
            baud = rate;
    }
    const int bits = (tio.c_cflag & CSIZE) == CS5   ? 5
                     : (tio.c_cflag & CSIZE) == CS6 ? 6
                     : (tio.c_cflag & CSIZE) == CS7 ? 7
                                                    : 8;
    const QChar parity = !(tio.c_cflag & PARENB) ? u'N' : (tio.c_cflag & PARODD) ? u'O' : u'E';
    QString text = QStringLiteral("%1 %2%3%4")
                       .arg(baud)
                       .arg(bits)
                       .arg(parity)
                       .arg((tio.c_cflag & CSTOPB) ? 2 : 1);
    if (tio.c_cflag & CRTSCTS)
        text += QStringLiteral(" RTS/CTS");
    if (tio.c_iflag & (IXON | IXOFF))
        text += QStringLiteral(" XON/XOFF");
    return text;
}

} // namespace

void PtyRegister::onReadable()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            if (m_lineLogger) {
                termios tio{};
                if (tcgetattr(m_slave, &tio) == 0) {
                    const QString settings = lineSettings(tio);
                    if (settings != m_lineSettings)
                        m_lineLogger(QStringLiteral("line %1").arg(m_lineSettings = settings));
                }
            }
            const qint64 now = monotonicNs();
            if (!m_rxClock) {
                for (const Reply& reply : m_simulator->receive(QByteArray(buffer, n)))
                    post(reply, now);
                continue;
            }
            // Byte by byte, so that each request is timed by its own last byte.
            for (ssize_t i = 0; i < n; ++i) {
                const qint64 crossed = m_rxClock->next(now);
                for (const Reply& reply : m_simulator->receive(QByteArray(1, buffer[i])))
                    post(reply, crossed);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        // With a slave descriptor of our own held open this does not happen; if it does, stop
        // listening rather than spin on a descriptor that stays readable.
        m_error = n == 0 ? QStringLiteral("pseudo-terminal closed") : systemError("read");
        m_notifier->setEnabled(false);
        emit failed(m_error);
        return;
    }
}

} // namespace vantro::sim
