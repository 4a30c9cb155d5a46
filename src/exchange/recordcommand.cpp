/*
 * Adds a text to a frame's fields in double quotes, backslash-escaping quotes and backslashes and
 * writing control characters as two-digit hex (a tab becomes \x09).
 */
#include "recordcommand.h"

namespace vantro {

void FrameFields::addQuoted(const char* name, const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    add(name, out + u'"');
}

} // namespace vantro
