#pragma once

// Bytes as the tests write and show them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cctype>

// Bytes written as frames are printed: "AA 55 01 2F 00 D0", blanks optional ("AA55012F00D0" is
// the same), and "00*19" for 19 bytes 00 ("00 01*3" is 00 01 01 01). A text that is not that
// form ends the run: read loosely it would check other bytes than it shows.
inline QByteArray hex(const char* text)
{
    QByteArray bytes;
    for (const QByteArray& token : QByteArray(text).simplified().split(' ')) {
        if (token.isEmpty())
            continue;
        const qsizetype star = token.indexOf('*');
        const QByteArray digits = star < 0 ? token : token.left(star);
        bool ok = !digits.isEmpty() && digits.size() % 2 == 0;
        for (const char c : digits)
            ok = ok && std::isxdigit(static_cast<unsigned char>(c));
        int count = 1;
        if (star >= 0) {
            bool number = false;
            count = token.mid(star + 1).toInt(&number);
            ok = ok && number && count >= 0;
        }
        if (!ok)
            qFatal("hex(\"%s\"): \"%s\" is no printed bytes", text, token.constData());
        bytes += QByteArray::fromHex(digits).repeated(count);
    }
    return bytes;
}

inline QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// The bytes for the decoders, which read raw memory.
inline const quint8* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const quint8*>(bytes.constData());
}

// The bytes printed as frames are, for comparisons whose failure must show where they differ.
inline QString shown(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
