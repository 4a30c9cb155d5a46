/*
 * Reads a signed 32-bit whole number strictly: leading spaces and one sign are allowed, but a
 * trailing blank, a separator or a value out of range fails with a message quoting the text.
 */
#include "integer.h"

namespace vantro {

QString notAnIntegerMessage(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

Result<qint32> toInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return Result<qint32>::fail(notAnIntegerMessage(text));
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return Result<qint32>::fail(notAnIntegerMessage(text));
        value = value * 10 + (c - u'0');
        // Checked at each digit so a long text cannot overflow 64 bits. 2147483648 itself passes
        // here because it is valid after a minus sign; the check after negation rejects it when
        // positive.
        if (value > qint64(1) << 31)
            return Result<qint32>::fail(notAnIntegerMessage(text));
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max())
        return Result<qint32>::fail(notAnIntegerMessage(text));
    return Result<qint32>::ok(qint32(value));
}

} // namespace vantro
