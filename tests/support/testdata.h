#pragma once

// The expected outputs kept as files under tests/data.

#include "support/filetools.h"

#include <QByteArray>
#include <QString>

inline QString testDataPath(const QString& name)
{
    return QStringLiteral(VANTRO_TEST_DATA "/") + name;
}

// Its bytes; a file that is not there reads "<missing>", so it fails every comparison.
inline QByteArray testData(const QString& name)
{
    return readBytes(testDataPath(name));
}
