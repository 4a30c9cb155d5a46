#pragma once

#include "serialline.h"

#include <QSerialPort>

namespace vantro {

// SerialLine over QSerialPort: 8 data bits, no parity, no flow control, DTR and RTS off where
// the device allows it; baud rate and stop bits as constructed.
class QtSerialLine : public SerialLine
{
    Q_OBJECT
public:
    explicit QtSerialLine(QSerialPort::StopBits stopBits, qint32 baudRate = 9600,
                          QObject* parent = nullptr);

    ~QtSerialLine() override { close(); }

    bool open(const QString& name) override;
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    QString errorString() const override { return m_error; }

    static QString openErrorText(const QString& name, QSerialPort::SerialPortError error,
                                 const QString& systemText);

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QSerialPort::StopBits m_stopBits;
    qint32 m_baudRate;
    QString m_error;
    QString m_name;   // as the user gave it, for messages
    QString m_device; // canonical path, the key against a second open
};

} // namespace vantro
