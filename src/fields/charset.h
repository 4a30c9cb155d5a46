#pragma once

#include <QByteArray>
#include <QString>

namespace vantro {

// Cells and widgets hold QString; text becomes Windows-1251 bytes only at the edges (frames
// and files), through these two. A character Windows-1251 lacks becomes "?".
QByteArray toWin1251(const QString& text);
QString fromWin1251(const QByteArray& bytes);

// Whether a text looks like UTF-8 bytes taken as Windows-1251 ("РњР›Р•РљРћ" for "МЛЕКО", or a
// byte-order mark as "п»ї"): its Windows-1251 bytes are valid UTF-8 with a Cyrillic letter in
// them, or it begins with the mark.
bool looksLikeMisreadUtf8(const QString& text);

// Windows-1251 bytes to the register's character set and back, byte for byte: the 60 Serbian
// Cyrillic letters move to 0x80-0x9D (capitals) and 0xA0-0xBD (small letters); ^ _ ~ DEL ѕ ї
// have no place on the register and go out as "?".
QByteArray kodiraj(const QByteArray& win1251);
QByteArray dekodiraj(const QByteArray& registerText);

// A name field of `width` bytes: the text padded with zero characters, converted, cut.
QByteArray registerName(const QString& text, int width);
// A name field as read: the bytes before the first zero byte, converted back; a control
// character (below 0x20, or DEL) becomes "?".
QString nameFromRegister(const quint8* field, int width);

} // namespace vantro
