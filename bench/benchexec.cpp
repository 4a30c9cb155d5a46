// benchexec: runs one program and says what it cost. The program's own CPU time (user and
// system, from wait4, so nothing of the caller or of other processes counts), its wall time,
// its peak resident memory and its exit status; with --mark, also the time until the program
// wrote its first line on standard output (a program says "painted" there, say).
//
//   benchexec [--mark] [--timeout SECONDS] -- PROGRAM [ARGS...]
//
// Prints one line on standard output:
//   wall_us=N mark_us=N user_us=N sys_us=N maxrss_kb=N status=N
// The program's standard output goes to standard error unless --mark takes it; status is the
// exit code, or 128 plus the signal that ended it. A program still running at the time-out is
// killed (status 137).

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

long long us(const timeval& tv)
{
    return (long long)tv.tv_sec * 1000000 + tv.tv_usec;
}

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: benchexec [--mark] [--timeout SECONDS] -- PROGRAM [ARGS...]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    bool mark = false;
    double timeoutS = 600;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mark")
            mark = true;
        else if (a == "--timeout" && i + 1 < argc)
            timeoutS = std::atof(argv[++i]);
        else if (a == "--") {
            ++i;
            break;
        } else
            usage();
    }
    if (i >= argc)
        usage();

    int out[2] = {-1, -1};
    if (mark && pipe(out) != 0) {
        std::perror("benchexec: pipe");
        return 1;
    }
    const long long start = nowUs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("benchexec: fork");
        return 1;
    }
    if (pid == 0) {
        if (mark) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        } else {
            dup2(STDERR_FILENO, STDOUT_FILENO);
        }
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "benchexec: %s: %s\n", argv[i], std::strerror(errno));
        _exit(127);
    }
    if (mark)
        close(out[1]);

    // A descriptor that becomes readable when the child ends, so the wait needs no polling
    // interval; without one (an old kernel) the loop wakes every millisecond.
    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    const long long deadline = start + (long long)(timeoutS * 1e6);
    long long markUs = -1;
    bool killed = false;
    for (;;) {
        pollfd fds[2];
        int n = 0;
        int outIndex = -1;
        if (out[0] >= 0) {
            outIndex = n;
            fds[n++] = {out[0], POLLIN, 0};
        }
        if (pidfd >= 0)
            fds[n++] = {pidfd, POLLIN, 0};
        const long long left = (deadline - nowUs()) / 1000;
        const int wait = pidfd >= 0 ? int(left > 0 ? std::min(left, 1000LL) : 0) : 1;
        const int ready = poll(fds, nfds_t(n), wait);
        if (ready < 0 && errno != EINTR) {
            std::perror("benchexec: poll");
            break;
        }
        if (outIndex >= 0 && fds[outIndex].revents != 0) {
            char buffer[4096];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got > 0) {
                if (markUs < 0 && std::memchr(buffer, '\n', size_t(got)))
                    markUs = nowUs() - start;
                (void)!write(STDERR_FILENO, buffer, size_t(got));
            } else {
                close(out[0]);
                out[0] = -1;
            }
        }
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            const long long wall = nowUs() - start;
            const int code = WIFEXITED(status)     ? WEXITSTATUS(status)
                             : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                   : 255;
            std::printf("wall_us=%lld mark_us=%lld user_us=%lld sys_us=%lld maxrss_kb=%ld "
                        "status=%d\n",
                        wall, markUs, us(usage.ru_utime), us(usage.ru_stime), usage.ru_maxrss,
                        code);
            if (killed)
                std::fprintf(stderr, "benchexec: %s killed after %g s\n", argv[i], timeoutS);
            return 0;
        }
        if (!killed && nowUs() >= deadline) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    return 1;
}
