#pragma once

#include "base/result.h"

#include <QString>

namespace vantro {

// The whole-number conversion used for addresses, record numbers and file fields: optional
// leading blanks, an optional sign, decimal digits, nothing after them, within 32 bits signed.
// The error text is the one users of the register tool know: "'x' is not a valid integer value".
Result<qint32> toInteger(const QString& text);
QString notAnIntegerMessage(const QString& text);

} // namespace vantro
