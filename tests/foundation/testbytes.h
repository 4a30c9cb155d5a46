#pragma once

#include <QByteArray>
#include <QList>

// Bytes written as frames are printed: "AA 55 01 2F 00 D0"; "00*6" stands for six zero bytes.
inline QByteArray hex(const char* text)
{
    QByteArray bytes;
    for (const QByteArray& token : QByteArray(text).simplified().split(' ')) {
        if (token.isEmpty())
            continue;
        const qsizetype star = token.indexOf('*');
        if (star < 0)
            bytes += QByteArray::fromHex(token);
        else
            bytes += QByteArray::fromHex(token.left(star)).repeated(token.mid(star + 1).toInt());
    }
    return bytes;
}

inline const quint8* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const quint8*>(bytes.constData());
}
