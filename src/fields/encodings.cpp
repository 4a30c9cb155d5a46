/*
 * Converts cell text to the compact forms a record stores and back: packed decimal for codes and
 * barcodes, a one-byte index for tax letters. Both packers share one routine and both unpackers
 * another, differing in length, while the tax functions all work from one list whose order fixes
 * the stored index.
 */
#include "encodings.h"

#include "charset.h"

namespace vantro {

namespace {

QByteArray packBcd(const QString& text, int digits)
{
    // Returns before the 0xF fill below, which would turn an empty text into 0xFF bytes.
    if (text.isEmpty())
        return QByteArray(digits / 2, '\0');
    // Positions past the text keep 0xF: "123" over 8 digits packs as 12 3F FF FF, which UnpackBcd8
    // reads as "00000123".
    QByteArray positions(digits, char(0x0F));
    const QByteArray bytes = toWin1251(text.left(digits));
    for (qsizetype i = 0; i < bytes.size() && i < digits; ++i)
        positions[i] = char(quint8(bytes[i]) & 0x0F);
    QByteArray packed(digits / 2, '\0');
    for (int j = 0; j < digits / 2; ++j)
        packed[j] = char((quint8(positions[2 * j]) << 4) | quint8(positions[2 * j + 1]));
    return packed;
}

QString unpack(const quint8* bytes, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        for (int nibble : {bytes[i] >> 4, bytes[i] & 0x0F}) {
            if (nibble <= 9)
                text.append(QChar(u'0' + nibble));
        }
    }
    return text;
}

} // namespace

QByteArray PackBcd12(const QString& text)
{
    return packBcd(text, 12);
}

QByteArray PackBcd8(const QString& text)
{
    return packBcd(text, 8);
}

QString UnpackBarcode(const quint8* sixBytes)
{
    return unpack(sixBytes, 6);
}

QString UnpackBcd8(const quint8* fourBytes)
{
    return unpack(fourBytes, 4).rightJustified(8, u'0');
}

const QStringList& TaxLetters()
{
    static const QStringList letters = {
        QStringLiteral("А"), QStringLiteral("Г"), QStringLiteral("Д"),
        QStringLiteral("Ђ"), QStringLiteral("Е"), QStringLiteral("Ж"),
        QStringLiteral("И"), QStringLiteral("J"), QStringLiteral("К")};
    return letters;
}

std::optional<int> TaxLetterIndex(const QString& text)
{
    const qsizetype index = TaxLetters().indexOf(text);
    if (index < 0)
        return std::nullopt;
    return int(index);
}

QString taxLetter(int index)
{
    // A number shown for an unknown index is no letter, so TaxLetterIndex finds nothing for it on
    // the way back.
    if (index >= 0 && index < TaxLetters().size())
        return TaxLetters().at(index);
    return QString::number(index);
}

} // namespace vantro
