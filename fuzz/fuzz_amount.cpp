// Amount texts on arbitrary input: never a crash, and every accepted value formats to a text
// that parses back to it.
//
// Input: byte 0 chooses the scale (even: 100, odd: 1000) and the decimal separator (bit 1:
// "." instead of ","); the rest is the text in Windows-1251.

#include "fuzzsupport.h"

#include "fields/amount.h"
#include "fields/charset.h"

using namespace vantro;
using namespace vantro::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int scale = (data[0] & 1) ? 1000 : 100;
    const QString sep = (data[0] & 2) ? QStringLiteral(".") : QStringLiteral(",");
    const QString text = fromWin1251(bytes(data + 1, size - 1));

    const Result<quint32> amount = ParseAmount(text, scale, sep);
    check(amount || amount.kind() != ErrorKind::Conversion || !amount.error().isEmpty());
    if (amount) {
        check(!text.contains(u'-'));
        const Result<quint32> back = ParseAmount(FormatAmount(*amount, scale, sep), scale, sep);
        check(back && *back == *amount);
    }
    return 0;
}
