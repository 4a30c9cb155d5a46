#pragma once

#include <QString>

namespace vantro {

// The serial and network lines word their failures in English (vantro-cli shows them so):
// "Unable to open com port NAME: REASON", "Serial port NAME: REASON". The window gives the
// tool's own words of such a text in its language and keeps the system's reason as it is; any
// other text comes back unchanged.
QString windowPortText(const QString& text);

} // namespace vantro
