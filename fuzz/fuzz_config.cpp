// "fkase.ini" reading, as the window and the command line both do it, on arbitrary files: the
// address is the text of the first line exactly (only its line end removed), and building a
// request from it either stops with the conversion error or puts the number's low 8 bits in
// the frame.
//
// Input: the file's bytes.

#include "fuzzsupport.h"

#include "config/configfile.h"
#include "fields/charset.h"
#include "fields/integer.h"
#include "link/frame.h"

#include <QTemporaryDir>

using namespace vantro;
using namespace vantro::fuzz;

namespace {

struct Harness
{
    Harness() : path(dir.filePath(QStringLiteral("fkase.ini"))) { check(dir.isValid()); }
    QTemporaryDir dir;
    QString path;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return start<Harness>(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = bytes(data, size);
    const QString& path = harness<Harness>().path;
    writeFile(path, input);
    const Result<QString> address = readDeviceAddress(path);
    check(bool(address));

    QByteArray firstLine = input;
    if (const qsizetype end = input.indexOf('\n'); end >= 0)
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
