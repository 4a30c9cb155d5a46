#pragma once

#include "base/result.h"

#include <QString>

class QLocale;

namespace vantro {

// The decimal separator of the user's locale (LC_NUMERIC / LANG).
QString systemDecimalSeparator();
// A locale's decimal separator when Windows-1251 has it, else "." (the Arabic "٫" would be
// written into the files as "?", which no upload reads back); the field separator follows.
QString decimalSeparatorOf(const QLocale& locale);

// The decimal places of a scale, a power of ten: 2 for hundredths.
int decimalsOf(int scale);

// An amount text to its scaled wire value (scale 100 for prices, 1000 for quantities), on the
// decimal digits exactly; digits beyond the scale are dropped. Empty counts as 0. A minus sign,
// a whole-number text that is not one, or a value that does not fit 32 bits is a data error;
// a text with the separator that is not a number is a conversion error, whose text names it.
Result<quint32> ParseAmount(const QString& text, int scale,
                            const QString& decimalSeparator = systemDecimalSeparator());

// A wire value divided by `divisor` (a power of ten), with no thousands separators, no trailing
// zeros and no separator for a whole number.
QString FormatAmount(quint64 value, int divisor,
                     const QString& decimalSeparator = systemDecimalSeparator());

} // namespace vantro
