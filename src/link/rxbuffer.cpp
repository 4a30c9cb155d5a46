/*
 * Gathers received bytes at the front of a fixed array, where the link looks for a frame to take
 * or discard. Removing bytes, from either end, zeroes the space they leave, so what lies past the
 * count stays zero.
 */
#include "rxbuffer.h"

#include "frame.h"

#include <algorithm>

namespace vantro {

int RxBuffer::append(const char* data, int size)
{
    const int room = Capacity - m_count;
    // With 250 bytes held and 10 arriving, 6 are taken and 4 are returned as dropped.
    const int taken = std::min(room, size);
    std::copy_n(reinterpret_cast<const quint8*>(data), taken, m_bytes.begin() + m_count);
    m_count += taken;
    return size - taken;
}

void RxBuffer::reset()
{
    m_bytes.fill(0);
    m_count = 0;
}

QByteArray RxBuffer::collected() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), m_count);
}

bool RxBuffer::isReply(quint8 command) const
{
    return vantro::isReply(m_bytes.data(), m_count, command);
}

int RxBuffer::frontFrameLength(const ReplyCodes& codes) const
{
    if (m_count < Frame::Overhead || !codes.contains(m_bytes[3]))
        return 0;
    const int size = m_bytes[4] + Frame::Overhead;
    // A frame still short of its stated length gives 0, so isReply() only ever judges received
    // bytes.
    return size <= m_count && vantro::isReply(m_bytes.data(), size, m_bytes[3]) ? size : 0;
}

void RxBuffer::discardFront(int size)
{
    size = std::clamp(size, 0, m_count);
    std::copy(m_bytes.begin() + size, m_bytes.begin() + m_count, m_bytes.begin());
    std::fill(m_bytes.begin() + (m_count - size), m_bytes.end(), quint8(0));
    m_count -= size;
}

QByteArray RxBuffer::takeBehind(int size)
{
    size = std::clamp(size, 0, m_count);
    if (size == m_count)
        return {};
    const QByteArray rest(reinterpret_cast<const char*>(m_bytes.data()) + size, m_count - size);
    std::fill(m_bytes.begin() + size, m_bytes.end(), quint8(0));
    m_count = size;
    return rest;
}

quint64 RxBuffer::number(int offset, int width) const
{
    quint64 value = 0;
    // Bytes 0x01 0x2C read as 1 * 256 + 44 = 300.
    for (int i = 0; i < width; ++i)
        value = (value << 8) | at(offset + i);
    return value;
}

} // namespace vantro
