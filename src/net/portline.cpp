/*
 * Keeps one lasting SerialLine in front of an inner line that the port name selects. open() makes
 * or replaces the inner line and passes its signals on, so a listener connects once and stays
 * connected across changes of port. Before the first open there is no inner line, and reads and
 * writes come back empty or false.
 */
#include "portline.h"

#include "link/qtserialline.h"
#include "tcpserialline.h"

namespace vantro {

std::unique_ptr<SerialLine> makeSerialLine(const QString& name, QSerialPort::StopBits stopBits)
{
    if (isTcpPortName(name)) {
        auto line = std::make_unique<TcpSerialLine>();
        // One and a half stop bits also become 2 here.
        line->setStopBits(stopBits == QSerialPort::OneStop ? 1 : 2);
        return line;
    }
    return std::make_unique<QtSerialLine>(stopBits);
}

PortLine::PortLine(QSerialPort::StopBits stopBits, QObject* parent)
    : SerialLine(parent), m_stopBits(stopBits)
{
}

PortLine::~PortLine() = default;

bool PortLine::open(const QString& name)
{
    const bool network = isTcpPortName(name);
    const bool same = m_line && (qobject_cast<TcpSerialLine*>(m_line.get()) != nullptr) == network;
    if (!same) {
        if (m_line) {
            m_line->close();
            m_line->disconnect(this);
            // It may be the line whose signal led here: it goes once that has returned.
            m_line.release()->deleteLater();
        }
        m_line = makeSerialLine(name, m_stopBits);
        connect(m_line.get(), &SerialLine::readyRead, this, &SerialLine::readyRead);
        connect(m_line.get(), &SerialLine::failed, this, &SerialLine::failed);
    }
    // Set at each open, because the flag may have changed since a reused line was made.
    if (auto* serial = qobject_cast<QtSerialLine*>(m_line.get()))
        serial->setYieldAfterWrite(m_yieldAfterWrite);
    return m_line->open(name);
}

void PortLine::close()
{
    if (m_line)
        m_line->close();
}

bool PortLine::isOpen() const
{
    return m_line && m_line->isOpen();
}

bool PortLine::write(const QByteArray& bytes)
{
    return m_line ? m_line->write(bytes) : false;
}

QByteArray PortLine::readAll()
{
    return m_line ? m_line->readAll() : QByteArray();
}

QString PortLine::errorString() const
{
    return m_line ? m_line->errorString() : QStringLiteral("The port is not open");
}

} // namespace vantro
