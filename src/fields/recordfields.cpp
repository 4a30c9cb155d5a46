/*
 * Builds the bytes of register records and checks the cell texts that go into them. clearRecord
 * sets the buffer's size first; putField and putName then overwrite bytes in place and leave the
 * size alone. The text checks answer with an empty optional or false and leave the error message
 * to the caller.
 */
#include "recordfields.h"

#include "fields/bigendian.h"
#include "fields/charset.h"
#include "fields/integer.h"

#include <algorithm>

namespace vantro {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

} // namespace

void clearRecord(QByteArray& record, int size)
{
    record.resize(size);
    record.fill('\0');
}

// No range check here: 70000 goes out as 4464, the bytes 0x11 0x70.
void putRecordNumber(QByteArray& record, int offset, qint64 number)
{
    putBigEndian(record, offset, quint64(number) & 0xFFFF, 2);
}

// The copy has no bound of its own: the caller must see that offset plus the field's length fits
// in the record.
void putField(QByteArray& record, int offset, const QByteArray& field)
{
    std::copy(field.begin(), field.end(), record.begin() + offset);
}

void putName(QByteArray& record, int offset, const QString& name, int width)
{
    putField(record, offset, registerName(name, width));
}

std::optional<int> numberIn(const QString& text, int low, int high)
{
    const auto value = toInteger(text);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return *value;
}

const QString& flagText(bool set)
{
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    return set ? one : zero;
}

QString trimBlanksAndControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// The control check comes before the trim, so "12" followed by a tab is refused, not shortened. "
// 012 " gives "012", "1 2" gives nothing, and blanks alone give an empty text.
std::optional<QString> codeDigits(const QString& text)
{
    if (hasControlCharacter(text))
        return std::nullopt;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    const QString digits = text.mid(begin, end - begin);
    if (!std::all_of(digits.cbegin(), digits.cend(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return digits;
}

bool rowNumbered(const TextGrid& table, int row)
{
    return !table.cell(0, row).isEmpty();
}

} // namespace vantro
