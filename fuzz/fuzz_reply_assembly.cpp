// Reply assembly and dispatch on arbitrary bytes from the register's side.
//
// Input: byte 0 holds, in its low three bits, how many chunk sizes follow (k), in bit 3 whether
// a locked request goes out first, and in bit 4 whether pending events (the time-out, 0 ms
// here) run after each chunk; bytes 1..k are the chunk sizes (each 1 to 64, used in turn); the
// rest is the byte stream, delivered one chunk per received event. The handlers read the
// record fields at the offsets the exchanges use, as far as frame offset 46.

#include "fuzzsupport.h"

#include "link/charset.h"
#include "link/encodings.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"

using namespace vantro;
using namespace vantro::fuzz;

namespace {

// Touches every byte of a text so the sanitizers see its use.
volatile std::size_t g_sink = 0;
void use(const QString& text)
{
    g_sink = g_sink + std::size_t(text.size());
}
void use(quint64 value)
{
    g_sink = g_sink + std::size_t(value);
}

// One link for the whole run; each input starts from an empty buffer.
struct Harness
{
    Harness() : link(&port, &notifier, 0)
    {
        link.setDeviceAddress(QStringLiteral("1"));
        link.openPort(QStringLiteral("fuzz"));
        for (const quint8 code : kReplyTestOrder)
            link.setHandler(code, [this, code] { handle(code); });
        QObject::connect(&link, &RegisterLink::noAnswer, [this] {
            check(link.rxBuffer().count() == 0 && link.navigationEnabled());
        });
    }

    void handle(quint8 code)
    {
        const RxBuffer& rx = link.rxBuffer();
        check(rx.isReply(code));
        check(rx.count() == rx.at(4) + Frame::Overhead && rx.count() <= RxBuffer::Capacity);
        ++accepted;
        link.releaseLock();
        const quint8* b = rx.bytes();
        switch (code) {
        case Cmd::ReadArticle:
            use(rx.number(5, 2) + rx.number(7, 4) + rx.number(11, 4) + rx.number(17, 5) +
                rx.number(42, 4) + rx.at(15) + rx.at(40) + (rx.at(41) & 0x0F));
            use(taxLetter(rx.at(16)));
            use(nameFromRegister(b + 22, 18));
            break;
        case Cmd::ReadBarcode:
            use(UnpackBarcode(b + 7));
            break;
        case Cmd::ReadDepartment:
            use(rx.number(5, 2) + rx.number(7, 4) + rx.at(11) + rx.number(13, 5) + rx.at(36) +
                rx.number(37, 4));
            use(taxLetter(rx.at(12)));
            use(nameFromRegister(b + 18, 18));
            break;
        case Cmd::ReadOperator:
            use(rx.number(5, 2) + rx.number(23, 2));
            use(nameFromRegister(b + 7, 12));
            use(UnpackBcd8(b + 19));
            break;
        default: // acknowledgements carry nothing the tool reads
            break;
        }
        link.ResetRxBuffer();
        // A chain goes on with its next request, as the read and write exchanges do.
        if (code == Cmd::ReadArticle || code == Cmd::ReadOperator)
            link.sendLocked(
                *link.buildRequest(Cmd::ReadBarcode, recordNumberData(link.CurrentIndex)));
    }

    FakeSerialLine port;
    SilentNotifier notifier;
    RegisterLink link;
    int accepted = 0;
};

} // namespace

// The time-out fires only when an input lets events run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start<Harness>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Harness& h = harness<Harness>();
    h.link.ResetRxBuffer();
    h.link.AcceptReply();
    h.port.clearWritten();

    const std::size_t k = data[0] & 0x07;
    const bool runEvents = data[0] & 0x10;
    if (data[0] & 0x08)
        h.link.sendLocked(*h.link.buildRequest(Cmd::ReadArticle, recordNumberData(1)));
    if (size < 1 + k)
        return 0;
    const std::uint8_t* sizes = data + 1;
    const char* stream = reinterpret_cast<const char*>(data + 1 + k);
    const std::size_t length = size - 1 - k;

    std::size_t pos = 0;
    for (std::size_t chunk = 0; pos < length; ++chunk) {
        const std::size_t want = k == 0 ? length : std::size_t(sizes[chunk % k] % 64) + 1;
        const std::size_t take = std::min(want, length - pos);
        h.port.inject(QByteArray(stream + pos, qsizetype(take)));
        pos += take;
        check(h.link.rxBuffer().count() <= RxBuffer::Capacity);
        if (runEvents)
            QCoreApplication::processEvents();
    }
    return 0;
}
