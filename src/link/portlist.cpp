/*
 * Collects the system's serial ports in path order and words the text shown beside each.
 */
#include "portlist.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace vantro {

QList<SerialPortEntry> systemSerialPorts()
{
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append({info.systemLocation(), info.description(), info.manufacturer()});
    // Plain string order, not numeric: /dev/ttyUSB10 comes before /dev/ttyUSB2.
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.name < b.name; });
    return ports;
}

QString portDetails(const SerialPortEntry& port)
{
    const QString description = port.description.trimmed();
    const QString maker = port.manufacturer.trimmed();
    // "Acme UART" by "Acme" stays "Acme UART"; the match is case-sensitive, so "ACME" would be
    // added in brackets.
    if (description.isEmpty() || maker.isEmpty() || description.contains(maker))
        return description.isEmpty() ? maker : description;
    return QStringLiteral("%1 (%2)").arg(description, maker);
}

} // namespace vantro
