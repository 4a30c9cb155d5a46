#pragma once

#include <QList>

#include <bitset>
#include <initializer_list>

namespace vantro {

// The reply codes a link takes, as the tables it serves name them: a complete, correct frame of
// one of them answers a request or is dropped as answering none; a frame of any other code is
// no reply and waits for the time-out. Writes are the codes whose acknowledgement may name the
// record written.
class ReplyCodes
{
public:
    ReplyCodes() = default;
    ReplyCodes(std::initializer_list<quint8> codes)
    {
        for (const quint8 code : codes)
            add(code);
    }

    void add(quint8 code) { m_codes.set(code); }
    void addWrite(quint8 code)
    {
        m_codes.set(code);
        m_writes.set(code);
    }
    void add(const ReplyCodes& other)
    {
        m_codes |= other.m_codes;
        m_writes |= other.m_writes;
    }

    bool contains(quint8 code) const { return m_codes.test(code); }
    bool isWrite(quint8 code) const { return m_writes.test(code); }
    bool isEmpty() const { return m_codes.none(); }
    // Ascending.
    QList<quint8> codes() const
    {
        QList<quint8> list;
        for (int code = 0; code < 256; ++code) {
            if (m_codes.test(std::size_t(code)))
                list.append(quint8(code));
        }
        return list;
    }

    friend bool operator==(const ReplyCodes&, const ReplyCodes&) = default;

private:
    std::bitset<256> m_codes;
    std::bitset<256> m_writes;
};

} // namespace vantro
