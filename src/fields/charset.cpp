#include "charset.h"

#include <QByteArrayView>

#include <algorithm>

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace vantro {

namespace {

// Windows-1251 byte of each register letter, in alphabet order: А Б В Г Д Ђ Е Ж З И Ј К Л Љ
// М Н Њ О П Р С Т Ћ У Ф Х Ц Ч Џ Ш. Capitals sit at 0x80 + i, small letters at 0xA0 + i.
constexpr std::array<quint8, 30> kCapitals = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0x80, 0xC5, 0xC6, 0xC7, 0xC8, 0xA3, 0xCA, 0xCB, 0x8A, 0xCC,
    0xCD, 0x8C, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0x8E, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0x8F, 0xD8};
constexpr std::array<quint8, 30> kSmall = {
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0x90, 0xE5, 0xE6, 0xE7, 0xE8, 0xBC, 0xEA, 0xEB, 0x9A, 0xEC,
    0xED, 0x9C, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0x9E, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0x9F, 0xF8};

struct Tables
{
    std::array<quint8, 256> out{};
    std::array<quint8, 256> in{};
    Tables()
    {
        for (int b = 0; b < 256; ++b)
            out[b] = in[b] = quint8(b);
        for (quint8 b : {0x5E, 0x5F, 0x7E, 0x7F, 0xBE, 0xBF})
            out[b] = 0x3F;
        for (int i = 0; i < 30; ++i) {
            out[kCapitals[i]] = quint8(0x80 + i);
            out[kSmall[i]] = quint8(0xA0 + i);
            in[0x80 + i] = kCapitals[i];
            in[0xA0 + i] = kSmall[i];
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// The code page both ways, taken once from the platform's converter. Encoding character by
// character through one QStringEncoder does not work: its error flag survives resetState()
// (Qt 6.4), so every character after the first unmappable one would come out as "?".
struct Win1251
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
    Win1251()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.isValid() ? decoder.decode(all) : QString();
        for (int b = 0; b < 256; ++b) {
            // Without the converter the lower half still maps to itself.
            const char16_t c =
                text.size() == 256 ? text[b].unicode() : (b < 0x80 ? char16_t(b) : u'?');
            toUnicode[std::size_t(b)] = c;
            if (b >= 0x80 && !fromUnicode.contains(c))
                fromUnicode.insert(c, char(b));
        }
    }
};

const Win1251& win1251()
{
    static const Win1251 t;
    return t;
}

QByteArray mapBytes(const QByteArray& text, const std::array<quint8, 256>& table)
{
    QByteArray result(text.size(), '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = char(table[quint8(text[i])]);
    return result;
}

} // namespace

QByteArray toWin1251(const QString& text)
{
    const auto& table = win1251();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes.append(char(c));
            continue;
        }
        // A surrogate pair is one character Windows-1251 lacks: one "?" for the pair.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const auto found = table.fromUnicode.constFind(c);
        bytes.append(found == table.fromUnicode.cend() ? '?' : *found);
    }
    return bytes;
}

QString fromWin1251(const QByteArray& bytes)
{
    const auto& table = win1251();
    QString text(bytes.size(), Qt::Uninitialized);
    // Through the data pointer: QString's operator[] checks for sharing at every character.
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(table.toUnicode[quint8(bytes[i])]);
    return text;
}

bool looksLikeMisreadUtf8(const QString& text)
{
    if (text.startsWith(QStringLiteral("п»ї")))
        return true;
    const QByteArray bytes = toWin1251(text);
    const bool wide = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
    if (!wide || !QByteArrayView(bytes).isValidUtf8())
        return false;
    const QString decoded = QString::fromUtf8(bytes);
    return std::any_of(decoded.begin(), decoded.end(),
                       [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

QByteArray kodiraj(const QByteArray& win1251)
{
    return mapBytes(win1251, tables().out);
}

QByteArray dekodiraj(const QByteArray& registerText)
{
    return mapBytes(registerText, tables().in);
}

QByteArray registerName(const QString& text, int width)
{
    QByteArray bytes = toWin1251(text);
    bytes = kodiraj(bytes).left(width);
    bytes.append(QByteArray(width - bytes.size(), '\0'));
    return bytes;
}

QString nameFromRegister(const quint8* field, int width)
{
    int len = 0;
    while (len < width && field[len] != 0)
        ++len;
    QString text = fromWin1251(dekodiraj(QByteArray(reinterpret_cast<const char*>(field), len)));
    // A control byte would go on into the grid and the table file, where a line break splits
    // the row; it is shown and saved as "?".
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    }
    return text;
}

} // namespace vantro
