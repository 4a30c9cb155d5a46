#pragma once

#include "link/serialline.h"

#include <QSerialPort>

#include <memory>

namespace vantro {

// The line a port name calls for: a TcpSerialLine for tcp:// and rfc2217://, a QtSerialLine (with
// these stop bits, 9600 baud) for a device. The one place that choice is made.
std::unique_ptr<SerialLine> makeSerialLine(const QString& name, QSerialPort::StopBits stopBits);

// A SerialLine that opens each name on the line makeSerialLine gives for it, so a window that
// owns one line for its whole life can open a device one time and a network port the next.
class PortLine : public SerialLine
{
    Q_OBJECT
public:
    explicit PortLine(QSerialPort::StopBits stopBits, QObject* parent = nullptr);
    ~PortLine() override;

    bool open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override;

    // Passed on to each serial device's line (QtSerialLine::setYieldAfterWrite).
    void setYieldAfterWrite(bool yield) { m_yieldAfterWrite = yield; }

    // The line of the last open; null before the first.
    SerialLine* current() const { return m_line.get(); }

private:
    QSerialPort::StopBits m_stopBits;
    std::unique_ptr<SerialLine> m_line;
    bool m_yieldAfterWrite = false;
};

} // namespace vantro
