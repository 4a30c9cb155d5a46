/*
 * Plays a serial line in memory: writes are recorded and signalled, and injected bytes wait until
 * readAll() takes them.
 */
#include "fakeserialline.h"

namespace vantro {

bool FakeSerialLine::open(const QString& name)
{
    if (!m_openError.isEmpty()) {
        m_error = m_openError;
        // Cleared so that only one open fails; a write error stays set.
        m_openError.clear();
        return false;
    }
    m_name = name;
    m_open = true;
    return true;
}

bool FakeSerialLine::write(const QByteArray& bytes)
{
    if (!m_writeError.isEmpty()) {
        m_error = m_writeError;
        return false;
    }
    m_written.append(bytes);
    emit bytesWritten(bytes);
    return true;
}

QByteArray FakeSerialLine::readAll()
{
    return std::exchange(m_pending, {});
}

void FakeSerialLine::inject(const QByteArray& bytes)
{
    // Appended before the signal, so a directly connected slot can read the bytes.
    m_pending += bytes;
    emit readyRead();
}

void FakeSerialLine::breakLine(const QString& error)
{
    m_error = error;
    m_open = false;
    emit failed(error);
}

} // namespace vantro
