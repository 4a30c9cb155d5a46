/*
 * Runs a child program through fork and execve and turns its output and its end into Qt signals.
 * start() makes three pipes, for output, errors and a failed exec, and hangs socket notifiers on
 * the descriptors. Whatever drain() reads collects in m_out and m_err until the caller takes it.
 * The exit arrives through a pidfd or a polling timer, and onExited() then reaps the child, looks
 * for an exec error, reads the last output and announces the end. m_pid above zero marks a child
 * not yet reaped, and closeAll() may run at any stage because closed descriptors are -1.
 */
#include "childprocess.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vantro {

namespace {

// Returns -1 when the kernel does not know the call, on which start() falls back to polling. The
// kernel marks a pidfd close-on-exec by itself, so children started later do not inherit it.
int openPidFd(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

// Takes the descriptor by reference and leaves -1 behind, so closing twice does nothing and cannot
// hit a number the system has since given to another file.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Everything the child needs, made before the fork: between fork and exec only
// async-signal-safe calls.
struct CStrings
{
    // The pointers aim into the arrays held by `kept`, so they are good for as long as this object
    // lives unchanged. The closing null pointer is the end mark execve needs for both argv and the
    // environment.
    explicit CStrings(const QList<QByteArray>& strings) : kept(strings)
    {
        for (const QByteArray& s : kept)
            pointers.push_back(const_cast<char*>(s.constData()));
        pointers.push_back(nullptr);
    }
    QList<QByteArray> kept;
    std::vector<char*> pointers;
};

} // namespace

ChildProcess::ChildProcess(QObject* parent) : QObject(parent) {}

ChildProcess::~ChildProcess()
{
    // Reaping here keeps a zombie from staying behind. No finished() is sent on this path.
    if (isRunning()) {
        kill();
        waitForFinished();
    }
    closeAll();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments,
                         const QList<QByteArray>& environment)
{
    // The program is its own argv[0]. execve searches no PATH, so `program` has to be a path.
    QList<QByteArray> argv{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argv << argument.toLocal8Bit();
    const CStrings args(argv);
    const CStrings env(environment);
    const QByteArray path = argv.first();

    int out[2] = {-1, -1}, err[2] = {-1, -1}, exec[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the new program; the copies dup2 makes on 1 and
    // 2 lose the flag and survive. It also closes the exec pipe at a successful exec, which the
    // parent sees as end of file.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0 ||
        ::pipe2(exec, O_CLOEXEC) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        // The exec pipe is made last, so whenever one of the three fails it has no ends to close.
        for (int* fd : {&out[0], &out[1], &err[0], &err[1]})
            closeFd(*fd);
        return false;
    }
    // A /dev/null that cannot be opened is handled like a failed fork: pid is -1 and errno still
    // tells why.
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t pid = null < 0 ? -1 : ::fork();
    if (pid == 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);
        ::execve(path.constData(), args.pointers.data(), env.pointers.data());
        // Exec failed: its errno goes to the parent as one int, which onExited() reads back. _exit
        // leaves the parent's copied stdio buffers and exit handlers alone, where exit would run
        // them a second time.
        const int why = errno;
        [[maybe_unused]] const ssize_t written = ::write(exec[1], &why, sizeof why);
        ::_exit(127);
    }
    // Saved at once, because the closes below may overwrite errno.
    const int forkErrno = errno;
    // The parent must give up its write ends, or its reads would never see the end of the pipes.
    for (int fd : {out[1], err[1], exec[1]})
        ::close(fd);
    if (null >= 0)
        ::close(null);
    if (pid < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(forkErrno));
        for (int fd : {out[0], err[0], exec[0]})
            ::close(fd);
        return false;
    }
    m_pid = pid;
    m_outFd = out[0];
    m_errFd = err[0];
    m_execFd = exec[0];
    // drain() reads until EAGAIN, so a blocking descriptor would freeze the event loop there. The
    // exec pipe stays blocking; it is read when the child has ended.
    for (int fd : {m_outFd, m_errFd})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    m_outNotifier = new QSocketNotifier(m_outFd, QSocketNotifier::Read, this);
    connect(m_outNotifier, &QSocketNotifier::activated, this, [this] {
        if (drain(m_outFd, m_outNotifier, m_out))
            emit readyReadStandardOutput();
    });
    m_errNotifier = new QSocketNotifier(m_errFd, QSocketNotifier::Read, this);
    connect(m_errNotifier, &QSocketNotifier::activated, this, [this] {
        if (drain(m_errFd, m_errNotifier, m_err))
            emit readyReadStandardError();
    });
    m_pidFd = openPidFd(pid);
    if (m_pidFd >= 0) {
        m_exitNotifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
        connect(m_exitNotifier, &QSocketNotifier::activated, this, &ChildProcess::onExited);
    } else {
        // A kernel without pidfds: the end of the exec pipe and of standard output say little,
        // so ask for the exit a few times a second.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, poll] {
            // waitid also returns 0 when nothing has ended yet, and then si_pid stays 0, hence the
            // second test. WNOWAIT leaves the child unreaped, so that onExited() can collect its
            // status.
            siginfo_t info{};
            if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                info.si_pid == m_pid) {
                poll->stop();
                onExited();
            }
        });
        poll->start(20);
    }
    return true;
}

// Empties the pipe into `into` and says whether anything came, which decides if the caller emits
// its signal. Descriptor and notifier are references: at end of file or on a read error both are
// cleared in the members themselves.
bool ChildProcess::drain(int& fd, QSocketNotifier*& notifier, QByteArray& into)
{
    const qsizetype before = into.size();
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0 || errno != EAGAIN) {
            // End of the pipe: the child and whatever it left running have closed it.
            delete std::exchange(notifier, nullptr);
            closeFd(fd);
        }
        break;
    }
    return into.size() > before;
}

void ChildProcess::onExited()
{
    int status = 0;
    pid_t reaped;
    do
        reaped = ::waitpid(m_pid, &status, 0);
    while (reaped < 0 && errno == EINTR);
    // From here isRunning() is false, so a slot that calls kill() cannot reach a process that has
    // been given the same number.
    m_pid = -1;
    delete std::exchange(m_exitNotifier, nullptr);
    closeFd(m_pidFd);
    int why = 0;
    // A whole int means that execve failed. After a successful exec the pipe is at its end and
    // read returns 0.
    const bool execFailed =
        m_execFd >= 0 && ::read(m_execFd, &why, sizeof why) == ssize_t(sizeof why);
    closeFd(m_execFd);
    if (execFailed) {
        m_error = QStringLiteral("execve: %1").arg(QString::fromLocal8Bit(std::strerror(why)));
        closeAll();
        emit failedToStart();
        return;
    }
    // What the child wrote last, before its end is announced.
    if (m_outFd >= 0 && drain(m_outFd, m_outNotifier, m_out))
        emit readyReadStandardOutput();
    if (m_errFd >= 0 && drain(m_errFd, m_errNotifier, m_err))
        emit readyReadStandardError();
    // Programs the child left running may still hold the pipes open; what they write from now on
    // is not read.
    closeAll();
    // For a child ended by a signal the code is the signal's number: SIGKILL gives 9 with crashed
    // true. If waitpid itself failed, status is still 0, so the code is 0 and crashed true.
    const bool crashed = reaped == -1 || !WIFEXITED(status);
    emit finished(WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status), crashed);
}

void ChildProcess::closeAll()
{
    delete std::exchange(m_outNotifier, nullptr);
    delete std::exchange(m_errNotifier, nullptr);
    delete std::exchange(m_exitNotifier, nullptr);
    closeFd(m_outFd);
    closeFd(m_errFd);
    closeFd(m_execFd);
    closeFd(m_pidFd);
}

void ChildProcess::terminate()
{
    // The test matters: m_pid is -1 without a child, and kill(-1) would signal every process the
    // user may signal.
    if (isRunning())
        ::kill(m_pid, SIGTERM);
}

void ChildProcess::kill()
{
    if (isRunning())
        ::kill(m_pid, SIGKILL);
}

void ChildProcess::waitForFinished()
{
    if (!isRunning())
        return;
    // Tries again when a signal interrupts the wait. The status is dropped, and output still in
    // the pipes is lost with closeAll(); what m_out and m_err already hold can still be read.
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    closeAll();
}

} // namespace vantro
