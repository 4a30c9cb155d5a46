#include "amount.h"

#include "fields/charset.h"

#include <QLocale>

#include <optional>

namespace vantro {

int decimalsOf(int scale)
{
    int decimals = 0;
    for (int s = scale; s > 1; s /= 10)
        ++decimals;
    return decimals;
}

namespace {

QString floatErrorMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

// Digits of a decimal number and the position of its point, or nothing when the text is not
// one: blanks around it, an optional sign, digits with at most one separator, an optional
// exponent.
struct Decimal
{
    bool negative = false;
    QString digits; // all digits, integer part then fraction
    qsizetype pointAt = 0;
};

std::optional<Decimal> readDecimal(const QString& text, const QString& sep)
{
    const QString t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        d.negative = t[i] == u'-';
        ++i;
    }
    bool point = false;
    while (i < t.size()) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            d.digits.append(t[i]);
            ++i;
        } else if (!point && QStringView(t).mid(i).startsWith(sep)) {
            point = true;
            d.pointAt = d.digits.size();
            i += sep.size();
        } else {
            break;
        }
    }
    if (!point)
        d.pointAt = d.digits.size();
    if (d.digits.isEmpty())
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negExp = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
            negExp = t[i] == u'-';
            ++i;
        }
        const qsizetype start = i;
        int exp = 0;
        // Past 100000 the amount is out of 32 bits or zero whatever follows: the digits are read
        // on, so a huge exponent is the value it names, not a text that does not convert.
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            if (exp < 100000)
                exp = exp * 10 + (t[i].unicode() - u'0');
        }
        if (i == start)
            return std::nullopt;
        d.pointAt += negExp ? -exp : exp;
    }
    if (i != t.size())
        return std::nullopt;
    return d;
}

// The decimal scaled by 10^decimals, truncated; nothing when it needs more than 32 bits.
std::optional<quint32> scaled(const Decimal& d, int decimals)
{
    const qsizetype intDigits = d.pointAt + decimals;
    quint64 value = 0;
    for (qsizetype k = 0; k < intDigits; ++k) {
        if (value == 0 && k >= d.digits.size())
            break; // zeros on zero, however far the exponent goes
        const int digit = (k >= 0 && k < d.digits.size()) ? d.digits[k].unicode() - u'0' : 0;
        value = value * 10 + digit;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return quint32(value);
}

} // namespace

QString systemDecimalSeparator()
{
    return decimalSeparatorOf(QLocale::system());
}

QString decimalSeparatorOf(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() > 0x20 && !point.at(0).isDigit() &&
        fromWin1251(toWin1251(point)) == point)
        return point;
    return QStringLiteral(".");
}

Result<quint32> ParseAmount(const QString& rawText, int scale, const QString& sep)
{
    const QString text = rawText.isEmpty() ? QStringLiteral("0") : rawText;
    const bool minus = text.contains(u'-');
    const int decimals = decimalsOf(scale);
    std::optional<Decimal> d;
    if (!sep.isEmpty() && text.contains(sep)) {
        d = readDecimal(text, sep);
        if (!d)
            return Result<quint32>::fail(floatErrorMessage(rawText));
    } else {
        // A whole number: leading blanks, an optional sign, digits and nothing else.
        qsizetype i = 0;
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        if (i == start || i != text.size())
            return Result<quint32>::dataError();
        d = Decimal{false, text.mid(start), text.size() - start};
    }
    const auto value = scaled(*d, decimals);
    if (minus || !value)
        return Result<quint32>::dataError();
    return Result<quint32>::ok(*value);
}

QString FormatAmount(quint64 value, int divisor, const QString& sep)
{
    if (divisor <= 1)
        return QString::number(value);
    const quint64 whole = value / quint64(divisor);
    quint64 fraction = value % quint64(divisor);
    QString text = QString::number(whole);
    if (fraction == 0)
        return text;
    QString digits = QString::number(fraction).rightJustified(decimalsOf(divisor), u'0');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    return text + sep + digits;
}

} // namespace vantro
