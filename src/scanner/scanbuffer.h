#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace vantro {

// ScanBuffer: one scanner code being assembled, 20 characters at most, carriage return
// included. Only the last character after each delivery decides whether a code is complete.
class ScanBuffer
{
public:
    static constexpr int Capacity = 20;
    // Appends a delivery; gives the code when the buffer's last character is a carriage return.
    std::optional<QString> feed(const QByteArray& bytes);
    int count() const { return m_count; }

private:
    std::array<char, Capacity> m_chars{};
    int m_count = 0;
};

} // namespace vantro
