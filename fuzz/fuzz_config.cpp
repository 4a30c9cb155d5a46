// "fkase.ini" reading, as the window and the command line both do it, on arbitrary files: the
// address is the text of the first line exactly (only its line end removed), and building a
// request from it either stops with the conversion error or puts the number's low 8 bits in
// the frame.
//
// Input: the file's bytes.

#include "config/configfile.h"
#include "link/charset.h"
#include "link/frame.h"
#include "link/integer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace vantro;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Harness
{
    Harness() : path(dir.filePath(QStringLiteral("fkase.ini"))) { check(dir.isValid()); }
    QTemporaryDir dir;
    QString path;
};

Harness* g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Harness harness;
    g_harness = &harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(g_harness->path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }
    const Result<QString> address = readDeviceAddress(g_harness->path);
    check(bool(address));

    QByteArray firstLine = bytes;
    if (const qsizetype end = bytes.indexOf('\n'); end >= 0)
        firstLine.truncate(end);
    if (firstLine.endsWith('\r'))
        firstLine.chop(1);
    check(*address == fromWin1251(firstLine));

    const Result<QByteArray> frame = BuildRequest(*address, Cmd::DeleteBarcodes);
    const Result<qint32> number = toInteger(*address);
    check(bool(frame) == bool(number));
    if (frame) {
        check(frame->size() == Frame::Overhead);
        check(quint8((*frame)[2]) == quint8(*number & 0xFF));
        check(CRC1(*frame) == quint8((*frame)[5]));
    } else {
        check(frame.error() == notAnIntegerMessage(*address));
    }
    return 0;
}
