#pragma once

#include "replycodes.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace vantro {

// The bytes received since the last reset, 256 at most. Bytes that arrive while it is full are
// dropped; a buffer that never forms a reply is emptied by the link's time-out.
class RxBuffer
{
public:
    static constexpr int Capacity = 256;

    // Appends what fits and returns how many bytes were dropped.
    int append(const char* data, int size);
    int append(const QByteArray& data) { return append(data.constData(), int(data.size())); }
    void reset();

    int count() const { return m_count; }
    const quint8* bytes() const { return m_bytes.data(); }
    quint8 at(int offset) const
    {
        return offset >= 0 && offset < m_count ? m_bytes[std::size_t(offset)] : 0;
    }
    QByteArray collected() const;
    bool isReply(quint8 command) const;
    // The length of the complete, correct frame with one of `codes` that the buffer starts with
    // (more bytes may follow it); 0 when it starts with none.
    int frontFrameLength(const ReplyCodes& codes) const;
    // Removes the first `size` bytes; the rest move to the front and the freed end is zeroed.
    void discardFront(int size);
    // Keeps the first `size` bytes and returns the rest, which leave the buffer (zeroed).
    QByteArray takeBehind(int size);

    // Big-endian unsigned field of `width` bytes at `offset`; bytes not collected read as 0.
    quint64 number(int offset, int width) const;

private:
    std::array<quint8, Capacity> m_bytes{};
    int m_count = 0;
};

} // namespace vantro
