#pragma once

#include "support/recordingnotifier.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Bytes written as the frames are printed: hex pairs separated by blanks.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}
