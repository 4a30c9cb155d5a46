/*
 * Builds request frames and tests replies. BuildRequest() converts the address and limits the
 * data, buildFrame() lays out the bytes, and isReply() checks a received frame with the same
 * CRC1() that sealed it.
 */
#include "frame.h"

#include "fields/bigendian.h"
#include "fields/integer.h"

#include <algorithm>

namespace vantro {

quint8 CRC1(const quint8* frame, int size)
{
    if (size < Frame::HeaderSize)
        return 0;
    const int n = frame[4];
    // Bounded by `size`, so a length byte larger than the buffer cannot lead the sum past its end.
    const int end = std::min(size, Frame::HeaderSize + n);
    quint8 sum = 0;
    for (int i = 2; i < end; ++i)
        sum = quint8(sum + frame[i]);
    // For address 01, command 16, length 02 and data 00 05 the sum is 1E, so the checksum is E2.
    return quint8(0x100 - sum);
}

quint8 CRC1(const QByteArray& frame)
{
    return CRC1(reinterpret_cast<const quint8*>(frame.constData()), int(frame.size()));
}

Result<quint8> deviceAddressByte(const QString& deviceAddress)
{
    const auto number = toInteger(deviceAddress);
    if (!number)
        return Result<quint8>::fail(number.error());
    // Only the low eight bits are kept: 257 becomes 1.
    return Result<quint8>::ok(quint8(quint32(*number) & 0xFF));
}

QByteArray buildFrame(quint8 address, quint8 command, const QByteArray& data)
{
    const int n = int(std::min<qsizetype>(data.size(), 0xFF));
    QByteArray frame(n + Frame::Overhead, '\0');
    frame[0] = char(Frame::Start1);
    frame[1] = char(Frame::Start2);
    frame[2] = char(address);
    frame[3] = char(command);
    frame[4] = char(n);
    std::copy_n(data.constData(), n, frame.data() + Frame::HeaderSize);
    // Comes last because the sum covers the length and data stored above.
    frame[Frame::HeaderSize + n] = char(CRC1(frame));
    return frame;
}

Result<QByteArray> BuildRequest(const QString& deviceAddress, quint8 command,
                                const QByteArray& data)
{
    const auto address = deviceAddressByte(deviceAddress);
    if (!address)
        return Result<QByteArray>::fail(address.error());
    // Data beyond 247 bytes (253 - 6) is cut without an error.
    return Result<QByteArray>::ok(buildFrame(*address, command, data.left(Frame::MaxRequestData)));
}

QByteArray recordNumberData(int number)
{
    QByteArray data(2, '\0');
    putBigEndian(data, 0, quint64(number) & 0xFFFF, 2);
    return data;
}

bool isReply(const quint8* bytes, int count, quint8 command)
{
    if (count < Frame::Overhead)
        return false;
    if (bytes[0] != Frame::Start1 || bytes[1] != Frame::Start2 || bytes[3] != command)
        return false;
    const int n = bytes[4];
    // Surplus bytes fail the test just as missing ones do.
    if (count != n + Frame::Overhead)
        return false;
    return CRC1(bytes, count) == bytes[Frame::HeaderSize + n];
}

} // namespace vantro
