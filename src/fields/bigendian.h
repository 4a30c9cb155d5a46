#pragma once

#include <QByteArray>

namespace vantro {

// Numbers travel unsigned and big-endian: a field of `width` bytes at `offset`.
inline void putBigEndian(QByteArray& bytes, int offset, quint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        bytes[offset + i] = char(value & 0xFF);
        value >>= 8;
    }
}

inline quint64 bigEndian(const quint8* bytes, int offset, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[offset + i];
    return value;
}

} // namespace vantro
