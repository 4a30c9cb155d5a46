// Reply assembly and dispatch on arbitrary bytes from the register's side.
//
// Input: byte 0 holds, in its low three bits, how many chunk sizes follow (k), in bit 3 whether
// a locked chain starts first, in bits 5 and 6 which one (article read, department read,
// operator read, article upload), in bit 7 whether a barcode deletion goes out on the free lane
// too, and in bit 4 whether pending events (the time-outs, 0 ms here) run after each chunk;
// bytes 1..k are the chunk sizes (each 1 to 64, used in turn); the rest is the byte stream,
// delivered one chunk per received event. A reply is taken only when it answers what is
// outstanding; the handlers check that, read the record fields at the offsets the exchanges
// use, and send the chain's next request as the exchanges do.

#include "fuzzsupport.h"

#include "fields/charset.h"
#include "fields/encodings.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "tables/tablelist.h"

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

// One link for the whole run; each input starts from an empty buffer and nothing outstanding.
struct Harness
{
    Harness() : link(&port, &notifier, tableReplyCodes(), 0)
    {
        link.setDeviceAddress(QStringLiteral("1"));
        link.openPort(QStringLiteral("fuzz"));
        QObject::connect(&link, &RegisterLink::noAnswer,
                         [this] { check(link.rxBuffer().count() == 0); });
    }

    // Sends a request that awaits `code` (for record `number`, or any when -1).
    void await(quint8 code, int number, int minData, bool locked = true)
    {
        const QByteArray frame =
            *link.buildRequest(code, recordNumberData(number < 0 ? 1 : number));
        Awaited awaited{code, number, minData,
                        [this, code, number, minData, locked](const ReplyFrame& reply) {
                            handle(code, number, minData, locked, reply);
                        }};
        if (locked)
            link.sendLocked(frame, std::move(awaited));
        else
            link.SendRequest(frame, std::move(awaited));
    }

    void handle(quint8 code, int number, int minData, bool locked, const ReplyFrame& reply)
    {
        const RxBuffer& rx = link.rxBuffer();
        // The handler is given the frame the buffer holds, nothing more.
        check(reply.bytes() == QByteArrayView(rx.collected()));
        check(rx.isReply(code));
        check(rx.count() == rx.at(4) + Frame::Overhead && rx.count() <= RxBuffer::Capacity);
        check(rx.at(4) >= minData);
        check(number < 0 || int(rx.number(5, 2)) == number);
        ++accepted;
        if (locked)
            link.releaseLock();
        else
            link.AcceptReply();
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
        const int next = number % 8 + 1;
        switch (code) {
        case Cmd::ReadArticle:
            await(Cmd::ReadBarcode, -1, 0);
            break;
        case Cmd::ReadBarcode:
            await(Cmd::ReadArticle, next, 41);
            break;
        case Cmd::ReadDepartment:
            await(Cmd::ReadDepartment, next, 36);
            break;
        case Cmd::ReadOperator:
            await(Cmd::ReadOperator, next, 20);
            break;
        case Cmd::WriteArticle:
            await(Cmd::WriteBarcode, -1, 0);
            break;
        case Cmd::WriteBarcode:
            await(Cmd::WriteArticle, -1, 0);
            break;
        default:
            break;
        }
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
    h.link.resetState();
    h.link.openPort(QStringLiteral("fuzz"));
    h.port.clearWritten();

    const std::size_t k = data[0] & 0x07;
    const bool runEvents = data[0] & 0x10;
    if (data[0] & 0x08) {
        switch ((data[0] >> 5) & 0x03) {
        case 0:
            h.await(Cmd::ReadArticle, 1, 41);
            break;
        case 1:
            h.await(Cmd::ReadDepartment, 1, 36);
            break;
        case 2:
            h.await(Cmd::ReadOperator, 1, 20);
            break;
        default:
            h.await(Cmd::WriteArticle, -1, 0);
            break;
        }
    }
    if (data[0] & 0x80)
        h.await(Cmd::DeleteBarcodes, -1, 0, false);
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
