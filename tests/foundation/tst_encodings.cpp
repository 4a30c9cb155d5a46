// Packed-decimal barcodes and codes, and the nine tax letters.

#include "fields/charset.h"
#include "fields/encodings.h"
#include "support/bytes.h"

#include <QTest>

using namespace vantro;

class EncodingsTest : public QObject
{
    Q_OBJECT

private slots:
    void packBcd12_data();
    void packBcd12();
    void packBcd8_data();
    void packBcd8();
    void unpackBarcode_data();
    void unpackBarcode();
    void unpackBcd8_data();
    void unpackBcd8();
    void packedCodesReadBackLeftPadded();
    void taxLettersAreInRegisterOrderWithLatinJ();
    void taxLetterIndexMatchesEachLetter();
    void taxLetterIndexRejectsAnyOtherText_data();
    void taxLetterIndexRejectsAnyOtherText();
    void taxIndexBeyondEightShowsAsNumber();
};

void EncodingsTest::packBcd12_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("123") << "123" << hex("12 3F FF FF FF FF");
    QTest::newRow("twelve digits") << "860012345678" << hex("86 00 12 34 56 78");
    QTest::newRow("thirteen digits lose the last") << "8600123456789" << hex("86 00 12 34 56 78");
    QTest::newRow("empty") << "" << hex("00 00 00 00 00 00");
    QTest::newRow("blank gives 0") << "1 2" << hex("10 2F FF FF FF FF");
    QTest::newRow("A gives 1") << "A" << hex("1F FF FF FF FF FF");
    QTest::newRow("twelve zeros") << "000000000000" << hex("00 00 00 00 00 00");
}

void EncodingsTest::packBcd12()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PackBcd12(text).toHex(' '), bytes.toHex(' '));
}

void EncodingsTest::packBcd8_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("1234") << "1234" << hex("12 34 FF FF");
    QTest::newRow("12345678") << "12345678" << hex("12 34 56 78");
    QTest::newRow("ninth ignored") << "123456789" << hex("12 34 56 78");
    QTest::newRow("empty") << "" << hex("00 00 00 00");
    QTest::newRow("odd length") << "5" << hex("5F FF FF FF");
}

void EncodingsTest::packBcd8()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(PackBcd8(text).toHex(' '), bytes.toHex(' '));
}

void EncodingsTest::unpackBarcode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("123") << hex("12 3F FF FF FF FF") << "123";
    QTest::newRow("zeros") << hex("00 00 00 00 00 00") << "000000000000";
    QTest::newRow("all FF") << hex("FF FF FF FF FF FF") << "";
    QTest::newRow("skip in the middle") << hex("1A 23 FF FF FF FF") << "123";
    QTest::newRow("twelve digits") << hex("86 00 12 34 56 78") << "860012345678";
    QTest::newRow("every non-digit value") << hex("AB CD EF 9F FA 1F") << "91";
}

void EncodingsTest::unpackBarcode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(UnpackBarcode(raw(bytes)), text);
}

void EncodingsTest::unpackBcd8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("12345678") << hex("12 34 56 78") << "12345678";
    QTest::newRow("1234 padded") << hex("12 34 FF FF") << "00001234";
    QTest::newRow("all FF") << hex("FF FF FF FF") << "00000000";
    QTest::newRow("zeros") << hex("00 00 00 00") << "00000000";
    QTest::newRow("skip in the middle") << hex("1F F2 34 FF") << "00001234";
}

void EncodingsTest::unpackBcd8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(UnpackBcd8(raw(bytes)), text);
}

void EncodingsTest::packedCodesReadBackLeftPadded()
{
    QCOMPARE(UnpackBcd8(raw(PackBcd8(QStringLiteral("1234")))), QStringLiteral("00001234"));
    QCOMPARE(UnpackBcd8(raw(PackBcd8(QString()))), QStringLiteral("00000000"));
    QCOMPARE(UnpackBarcode(raw(PackBcd12(QString()))), QStringLiteral("000000000000"));
    QCOMPARE(UnpackBarcode(raw(PackBcd12(QStringLiteral("8600123456789")))),
             QStringLiteral("860012345678"));
}

void EncodingsTest::taxLettersAreInRegisterOrderWithLatinJ()
{
    QCOMPARE(TaxLetters().size(), 9);
    QCOMPARE(toWin1251(TaxLetters().join(QString())).toHex(' '),
             hex("C0 C3 C4 80 C5 C6 C8 4A CA").toHex(' '));
    QCOMPARE(TaxLetters().at(7), QStringLiteral("J"));
    QCOMPARE(TaxLetters().at(7).at(0).unicode(), char16_t(0x4A));
}

void EncodingsTest::taxLetterIndexMatchesEachLetter()
{
    const QStringList letters = {QStringLiteral("А"), QStringLiteral("Г"), QStringLiteral("Д"),
                                 QStringLiteral("Ђ"), QStringLiteral("Е"), QStringLiteral("Ж"),
                                 QStringLiteral("И"), QStringLiteral("J"), QStringLiteral("К")};
    for (int i = 0; i < letters.size(); ++i) {
        QCOMPARE(TaxLetterIndex(letters[i]), std::optional<int>(i));
        QCOMPARE(taxLetter(i), letters[i]);
    }
}

void EncodingsTest::taxLetterIndexRejectsAnyOtherText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("small д") << "д";
    QTest::newRow("blank before") << " Д";
    QTest::newRow("blank after") << "Д ";
    QTest::newRow("Cyrillic Ј") << "Ј";
    QTest::newRow("empty") << "";
    QTest::newRow("two letters") << "AB";
    QTest::newRow("Latin A") << "A";
    QTest::newRow("small j") << "j";
    QTest::newRow("index as text") << "2";
}

void EncodingsTest::taxLetterIndexRejectsAnyOtherText()
{
    QFETCH(QString, text);
    QCOMPARE(TaxLetterIndex(text), std::optional<int>());
}

void EncodingsTest::taxIndexBeyondEightShowsAsNumber()
{
    QCOMPARE(taxLetter(9), QStringLiteral("9"));
    QCOMPARE(taxLetter(255), QStringLiteral("255"));
}

QTEST_GUILESS_MAIN(EncodingsTest)
#include "tst_encodings.moc"
