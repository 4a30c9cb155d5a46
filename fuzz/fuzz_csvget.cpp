// The field reader on arbitrary lines.
//
// Input: byte 0 is the field number (signed, so 0 and negative numbers occur), byte 1 chooses
// the separator (even: ";", odd: ","), the rest is one line in Windows-1251.

#include "fuzzsupport.h"

#include "fields/charset.h"
#include "files/csv.h"

#include <QStringList>

using namespace vantro;
using namespace vantro::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int n = std::int8_t(data[0]);
    const QChar separator = (data[1] & 1) ? QChar(u',') : QChar(u';');
    const QString line = fromWin1251(bytes(data + 2, size - 2));

    const QString field = CSVGet(line, n, separator);
    check(field.size() <= line.size());
    check(n >= 1 || field.isEmpty());
    // Without quotes a line is a plain split at the separator.
    check(line.contains(u'"') || n < 1 || field == line.split(separator).value(n - 1));
    return 0;
}
