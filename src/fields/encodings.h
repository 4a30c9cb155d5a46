#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// Packed decimal: two digits a byte, the earlier digit in the high half; 0xF marks a position
// without a digit. Each character's Windows-1251 code AND 0x0F is packed, digit or not; the
// empty text packs as all zero bytes.
QByteArray PackBcd12(const QString& text); // 6 bytes, at most 12 characters
QByteArray PackBcd8(const QString& text);  // 4 bytes, at most 8 characters

// Nibbles 0-9 become digits, 10-15 are skipped wherever they stand.
QString UnpackBarcode(const quint8* sixBytes);
// As UnpackBarcode over four bytes, then left-padded with "0" to 8 characters.
QString UnpackBcd8(const quint8* fourBytes);

// The nine tax letters; the index is what the register stores. Index 7 is the Latin J.
const QStringList& TaxLetters();
// Index of a text that is exactly one of the letters; nothing for any other text.
std::optional<int> TaxLetterIndex(const QString& text);
// The letter of an index; an index the register may send beyond 8 is shown as its number.
QString taxLetter(int index);

} // namespace vantro
