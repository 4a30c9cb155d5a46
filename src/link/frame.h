#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace vantro {

// Command codes of the register protocol. Every request is answered by a reply with the same
// code; a record's write command is its read command plus 0x30.
namespace Cmd {
constexpr quint8 ReadArticle = 0x16;
constexpr quint8 ReadBarcode = 0x1E;
constexpr quint8 WriteArticle = 0x46;
constexpr quint8 WriteBarcode = 0x4E;
constexpr quint8 DeleteBarcodes = 0x2F;
constexpr quint8 ReadDepartment = 0x17;
constexpr quint8 WriteDepartment = 0x47;
constexpr quint8 ReadOperator = 0x1A;
constexpr quint8 WriteOperator = 0x4A;
} // namespace Cmd

// Frame: AA 55, address, command, length N, N data bytes, checksum. No stuffing: the length
// byte alone tells where a frame ends.
namespace Frame {
constexpr quint8 Start1 = 0xAA;
constexpr quint8 Start2 = 0x55;
constexpr int HeaderSize = 5;            // start bytes, address, command, length
constexpr int Overhead = 6;              // header and checksum
constexpr int MaxSize = Overhead + 0xFF; // the longest frame a length byte can announce
constexpr int RequestBufferSize = 253;
constexpr int MaxRequestData = RequestBufferSize - Overhead;
} // namespace Frame

// Two's complement of the 8-bit sum of the bytes from the address through the last data
// byte; the length byte at offset 4 says how many there are. `size` must be at least N + 5.
quint8 CRC1(const quint8* frame, int size);
quint8 CRC1(const QByteArray& frame);

// The register address: the text of "fkase.ini"'s first line, converted anew for each frame.
Result<quint8> deviceAddressByte(const QString& deviceAddress);

// A complete request frame (N + 6 bytes), or the conversion error of the address.
Result<QByteArray> BuildRequest(const QString& deviceAddress, quint8 command,
                                const QByteArray& data = {});

// A frame the link took as a reply, as the request's handler sees it: a view of the link's copy,
// valid while the handler runs. The copy reads on to Frame::MaxSize bytes, zero behind the
// frame, so a reply shorter than a reader expects reads as zeros where it ends.
class ReplyFrame
{
public:
    explicit ReplyFrame(QByteArrayView frame) : m_frame(frame) {}

    QByteArrayView bytes() const { return m_frame; }
    quint8 command() const { return quint8(m_frame[3]); }
    // The data bytes between the header and the checksum.
    const quint8* data() const
    {
        return reinterpret_cast<const quint8*>(m_frame.data()) + Frame::HeaderSize;
    }
    int dataSize() const { return int(m_frame.size()) - Frame::Overhead; }

private:
    QByteArrayView m_frame;
};

// Request data that carries only a 16-bit record number, high byte first.
QByteArray recordNumberData(int number);

// Builds a frame with any address byte; the simulator and tests use it for replies.
QByteArray buildFrame(quint8 address, quint8 command, const QByteArray& data);

// The reply test: the collected bytes are one complete, correct frame with command `command`.
// Reads no byte at or beyond `count`.
bool isReply(const quint8* bytes, int count, quint8 command);

} // namespace vantro
