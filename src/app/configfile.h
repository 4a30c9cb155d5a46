#pragma once

#include <QString>

namespace vantro {

inline const QString kConfigFileName = QStringLiteral("fkase.ini");

// The register address as "fkase.ini" gives it: the text of its first line, exactly as read
// (only the line end is removed). Converting it to a number is left to each request.
struct DeviceAddressFile
{
    enum Status { Ok, Missing, Unreadable };
    Status status = Ok;
    QString address;
    QString error; // Unreadable: the system's reason
};

DeviceAddressFile readDeviceAddressFile(const QString& path = kConfigFileName);

} // namespace vantro
