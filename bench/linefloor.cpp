// linefloor: the paced read of the benchmarks without the tool. Sends the read requests of
// articles 1 to N over the pseudo-terminal PORT and waits for each reply by its length, in a
// plain blocking loop: its time over the line time is what the simulator, the pseudo-terminal
// and the scheduler cost, the floor under any tool's figure.
//
//   linefloor PORT N        prints the wall time in microseconds

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr unsigned char kAddress = 1;
constexpr unsigned char kReadArticle = 0x16;
constexpr unsigned char kReadBarcode = 0x1E;
constexpr int kArticleReplySize = 47; // 41 data bytes
constexpr int kBarcodeReplySize = 14; // number and six barcode bytes

long long nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

bool exchange(int fd, unsigned char command, int number, int replySize)
{
    unsigned char request[8] = {0xAA,
                                0x55,
                                kAddress,
                                command,
                                2,
                                (unsigned char)(number >> 8),
                                (unsigned char)(number & 0xFF),
                                0};
    unsigned sum = 0;
    for (int i = 2; i < 7; ++i)
        sum += request[i];
    request[7] = (unsigned char)(0x100 - sum);
    if (write(fd, request, sizeof request) != (ssize_t)sizeof request)
        return false;
    unsigned char reply[256];
    for (int got = 0; got < replySize;) {
        const ssize_t n = read(fd, reply + got, size_t(replySize - got));
        if (n <= 0)
            return false;
        got += int(n);
    }
    return reply[3] == command;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: linefloor PORT N\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &tio);
    const int articles = std::atoi(argv[2]);
    const long long start = nowUs();
    for (int number = 1; number <= articles; ++number) {
        if (!exchange(fd, kReadArticle, number, kArticleReplySize) ||
            !exchange(fd, kReadBarcode, number, kBarcodeReplySize)) {
            std::fprintf(stderr, "linefloor: no reply for article %d\n", number);
            return 1;
        }
    }
    std::printf("%lld\n", nowUs() - start);
    close(fd);
    return 0;
}
