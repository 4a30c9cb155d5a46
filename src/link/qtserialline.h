#pragma once

#include "lowlatency.h"
#include "serialline.h"

#include <QSerialPort>

#include <optional>

namespace vantro {

// What kept a port from opening with a permission error: the live process its lock file names
// (a lock file another program, or another copy of this one, keeps beside the device), or the
// device's own permissions.
struct PortBlock
{
    struct Holder
    {
        qint64 pid = 0;
        QString program; // empty where neither the lock file nor the system tells
    };
    std::optional<Holder> holder;
    bool accessDenied = false; // this user may not read and write the device
};

// SerialLine over QSerialPort: 8 data bits, no parity, no flow control, DTR and RTS off where
// the device allows it; baud rate and stop bits as constructed; the driver's low latency where
// it has one (LowLatency).
class QtSerialLine : public SerialLine
{
    Q_OBJECT
public:
    explicit QtSerialLine(QSerialPort::StopBits stopBits, qint32 baudRate = 9600,
                          QObject* parent = nullptr);

    ~QtSerialLine() override { QtSerialLine::close(); }

    bool open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }
    // The terminal's VMIN: the driver wakes the reader only once that many bytes wait.
    void setReadThreshold(int bytes) override;
    QByteArray takeHeld() override;

    // The message for a port that did not open. A permission error says who holds the port,
    // and names the dialout group only where the device itself is closed to the user.
    static QString openErrorText(const QString& name, QSerialPort::SerialPortError error,
                                 const QString& systemText, const PortBlock& block = {});
    // The lock file and permissions of the device at `systemLocation` (a path under /dev, or
    // any other path).
    static PortBlock examinePort(const QString& systemLocation);

    // Gives the processor up after each request. A pseudo-terminal hands the written bytes over
    // in a kernel worker woken on this processor, which runs only once this thread sleeps or
    // its time slice ends: a caller with work to do after each request (the window shows the
    // reply before it) holds the request up by that long. Each yield costs a switch, which a
    // caller that sleeps right after the write does not gain back.
    void setYieldAfterWrite(bool yield) { m_yieldAfterWrite = yield; }

    // How open() asks the device for low latency; the system's unless a test replaces it.
    void setLowLatency(LowLatency lowLatency) { m_lowLatency = std::move(lowLatency); }

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    LowLatency m_lowLatency;
    QSerialPort::StopBits m_stopBits;
    qint32 m_baudRate;
    int m_readThreshold = 1;
    bool m_yieldAfterWrite = false;
    QString m_error;
    QString m_name;   // as the user gave it, for messages
    QString m_device; // canonical path, the key against a second open
};

} // namespace vantro
