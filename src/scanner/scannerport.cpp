/*
 * Feeds whatever the serial line has received to the scan buffer and passes on finished codes; the
 * port calls go straight to the line.
 */
#include "scannerport.h"

namespace vantro {

ScannerPort::ScannerPort(SerialLine* line, QObject* parent) : QObject(parent), m_line(line)
{
    connect(m_line, &SerialLine::readyRead, this, &ScannerPort::BCComPortRxChar);
}

bool ScannerPort::open(const QString& name)
{
    return m_line->open(name);
}

void ScannerPort::close()
{
    m_line->close();
}

bool ScannerPort::isOpen() const
{
    return m_line->isOpen();
}

QString ScannerPort::errorString() const
{
    return m_line->errorString();
}

void ScannerPort::BCComPortRxChar()
{
    // A code split over several deliveries waits in m_buffer, and nothing is emitted until it is
    // complete.
    if (const std::optional<QString> code = m_buffer.feed(m_line->readAll()))
        emit codeScanned(*code);
}

} // namespace vantro
