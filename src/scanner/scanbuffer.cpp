#include "scanbuffer.h"

#include "fields/charset.h"

namespace vantro {

std::optional<QString> ScanBuffer::feed(const QByteArray& bytes)
{
    constexpr char CarriageReturn = 13;
    for (const char c : bytes) {
        if (m_count < Capacity - 1) {
            m_chars[m_count++] = c;
            continue;
        }
        // The code is full: the last place is kept for the carriage return that ends it. A
        // carriage return followed by more characters would belong to the code, so it goes
        // with them.
        m_chars[Capacity - 1] = c == CarriageReturn ? c : '\0';
        m_count = c == CarriageReturn ? Capacity : Capacity - 1;
    }
    if (m_count == 0 || m_chars[m_count - 1] != CarriageReturn)
        return std::nullopt;
    const QString code = fromWin1251(QByteArray(m_chars.data(), m_count - 1));
    m_chars.fill(0);
    m_count = 0;
    return code;
}

} // namespace vantro
