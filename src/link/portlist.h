#pragma once

#include <QList>
#include <QString>

namespace vantro {

// A serial port of the system: its device path, and what the system knows of the device.
struct SerialPortEntry
{
    QString name;
    QString description = {};
    QString manufacturer = {};
};

// The system's serial ports (QSerialPortInfo), sorted by path. Walks the device files: tens of
// milliseconds.
QList<SerialPortEntry> systemSerialPorts();

// What stands beside a port's name in a list: "description (maker)", either alone, or nothing.
QString portDetails(const SerialPortEntry& port);

} // namespace vantro
