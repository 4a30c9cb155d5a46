// The field reader on arbitrary lines.
//
// Input: byte 0 is the field number (signed, so 0 and negative numbers occur), byte 1 chooses
// the separator (even: ";", odd: ","), the rest is one line in Windows-1251.

#include "files/csv.h"
#include "link/charset.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace vantro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int n = std::int8_t(data[0]);
    const QChar separator = (data[1] & 1) ? QChar(u',') : QChar(u';');
    const QString line =
        fromWin1251(QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));

    const QString field = CSVGet(line, n, separator);
    if (field.size() > line.size())
        std::abort();
    if (n < 1 && !field.isEmpty())
        std::abort();
    // Without quotes a line is a plain split at the separator.
    if (!line.contains(u'"') && n >= 1 && field != line.split(separator).value(n - 1))
        std::abort();
    return 0;
}
