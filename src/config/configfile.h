#pragma once

#include "base/result.h"

#include <QString>

namespace vantro {

inline const QString kConfigFileName = QStringLiteral("fkase.ini");

// The register address as "fkase.ini" gives it: the text of its first line, exactly as read
// (only the line end is removed); converting it to a number is left to each request. Without
// it, the message the window shows: the missing-file text, or the system's reason the file
// cannot be read. The command line puts the path in front.
Result<QString> readDeviceAddress(const QString& path = kConfigFileName);

// The path names nothing: the one case the missing-file text is for. A path that cannot be
// looked at (a folder that may not be searched, a file where a folder should be, a loop of
// links) is not missing; its reason is the system's.
bool configurationMissing(const QString& path = kConfigFileName);

} // namespace vantro
