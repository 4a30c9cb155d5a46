/*
 * Checks how article data becomes the bytes of a register request and how reply bytes become grid
 * cells, with no serial line involved. The editor and a row of ArticleTable are encoded into the
 * same 41-byte record, which request() wraps into a complete frame to compare with fixed bytes.
 * Barcodes travel in a separate 8-byte block with its own encoder and decoder. Failing cases check
 * the kind of error and, for rows, that rowRecordFault points to the cell the error belongs to.
 */
#include "articles/articlerecord.h"
#include "articles/articletable.h"
#include "link/frame.h"
#include "support/bytes.h"
#include "support/outcome.h"

#include <QtTest>

using namespace vantro;

namespace {

// After AA 55 come 01, the command 46 and the data length 29 (41). The data are number 0039 (57),
// price 2327 (8999 hundredths), quantity 2710 (10000 thousandths), group, tax, five turnover bytes
// and a name of 18 bytes. The 19 closing zeros are 13 of name padding, then department, flags and
// four bytes of amount sold. The last byte brings the sum of all bytes after AA 55 to zero modulo
// 256: A7 + 59 = 100 in hex.
const QByteArray MlekoFrame =
    hex("AA 55 01 46 29 00 39 00 00 23 27 00 00 27 10 02 03 00 00 00 00 00 "
        "4D 4C 45 4B 4F 00*19 59");
// Without a name the record keeps its number, and the tax byte is 02, not zero. The nine zeros
// before it cover price, quantity and group.
const QByteArray EmptyArticle57Frame = hex("AA 55 01 46 29 00 39 00*9 02 00*29 55");

QByteArray request(quint8 command, const QByteArray& data)
{
    return *BuildRequest(QStringLiteral("1"), command, data);
}

ArticleEditor mleko(const QString& price)
{
    // The indexes count from zero: 56 stands for article 57 and 2 for group 3. The price is a
    // parameter because its decimal sign has to match the separator under test.
    ArticleEditor e;
    e.numberIndex = 56;
    e.name = QStringLiteral("MLEKO");
    e.price = price;
    e.quantity = QStringLiteral("10");
    e.groupIndex = 2;
    e.taxIndex = 3;
    e.departmentIndex = 0;
    return e;
}

// Row 57 of a start-up table with cells 1..7 replaced.
void setRow(ArticleTable& table, const QStringList& cells)
{
    // The list starts at column 1, so column 0 keeps its 57 from start-up. encodeRowRecord parses
    // that cell too and fails if it is no integer.
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c + 1, 57, cells.at(c));
}

} // namespace

// Qt Test fills a table from the slot with the _data suffix, then runs the slot without it once
// per row. The two names must change together, and the column names and types must match the
// QFETCH lines.
class ArticleRecordTest : public QObject
{
    Q_OBJECT
private slots:
    void editorRecordFrames_data();
    void editorRecordFrames();
    void editorChecksFindDataAndConversionErrors_data();
    void editorChecksFindDataAndConversionErrors();
    void rowRecordFrames_data();
    void rowRecordFrames();
    void rowChecks_data();
    void rowChecks();
    void editorNameAndBarcodeChecks_data();
    void editorNameAndBarcodeChecks();
    void rowFaultIsTheCellOfTheErrorShown_data();
    void rowFaultIsTheCellOfTheErrorShown();
    void rowColumnsEightToThirteenNeverReachRecord();
    void barcodeRequests_data();
    void barcodeRequests();
    void rowBarcodeIsSentUnlessBlankOrZeros_data();
    void rowBarcodeIsSentUnlessBlankOrZeros();
    void decodesRecordReply_data();
    void decodesRecordReply();
    void decodesBarcodeReply_data();
    void decodesBarcodeReply();
};

void ArticleRecordTest::editorRecordFrames_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<ArticleEditor>("editor");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("MLEKO, comma") << "," << mleko("89,99") << MlekoFrame;
    QTest::newRow("MLEKO, point") << "." << mleko("89.99") << MlekoFrame;
    // With a name, -5 and abc are data errors. Without one they are not looked at, and tax index 8
    // does not reach the frame either.
    ArticleEditor empty = mleko("-5");
    empty.name.clear();
    empty.quantity = QStringLiteral("abc");
    empty.taxIndex = 8;
    empty.departmentIndex = 10;
    QTest::newRow("empty name, whatever else") << "," << empty << EmptyArticle57Frame;
}

void ArticleRecordTest::editorRecordFrames()
{
    QFETCH(QString, separator);
    QFETCH(ArticleEditor, editor);
    QFETCH(QByteArray, frame);
    QByteArray record;
    const Status status = encodeEditorRecord(editor, record, separator);
    QVERIFY(status);
    QCOMPARE(record.size(), 41);
    QCOMPARE(request(Cmd::WriteArticle, record), frame);
}

// A DataError comes with an empty text, while a ConversionError quotes the input. Bad numbers can
// give either: abc is a data error, 1,2,3 a conversion error. A change to the number checks has to
// keep this split.
void ArticleRecordTest::editorChecksFindDataAndConversionErrors_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<Outcome>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("price -5") << ","
                              << "-5"
                              << "10" << Outcome::DataError << "";
    QTest::newRow("price letters") << ","
                                   << "abc"
                                   << "10" << Outcome::DataError << "";
    QTest::newRow("quantity 1.5, comma") << ","
                                         << "89,99"
                                         << "1.5" << Outcome::DataError << "";
    QTest::newRow("quantity 1,5, point") << "."
                                         << "89.99"
                                         << "1,5" << Outcome::DataError << "";
    // Prices are held as hundredths in 32 bits, and 42949672,96 becomes 4294967296, one too many.
    // The quantity in the next row reaches the same number through thousandths.
    QTest::newRow("price 42949672,96") << ","
                                       << "42949672,96"
                                       << "1" << Outcome::DataError << "";
    QTest::newRow("quantity 4294967,296") << ","
                                          << "1"
                                          << "4294967,296" << Outcome::DataError << "";
    QTest::newRow("price 1,2,3") << ","
                                 << "1,2,3"
                                 << "1" << Outcome::ConversionError
                                 << "'1,2,3' is not a valid floating point value";
    // The price alone would give a data error, yet the quantity's conversion error is the one
    // reported, so the encoder can't return at the first data error.
    QTest::newRow("data error then conversion")
        << "."
        << "-5"
        << "1.5x" << Outcome::ConversionError << "'1.5x' is not a valid floating point value";
    QTest::newRow("largest price") << ","
                                   << "42949672,95"
                                   << "4294967,295" << Outcome::Ok << "";
}

void ArticleRecordTest::editorChecksFindDataAndConversionErrors()
{
    QFETCH(QString, separator);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(Outcome, status);
    QFETCH(QString, error);
    ArticleEditor editor = mleko(price);
    editor.quantity = quantity;
    QByteArray record;
    const Status result = encodeEditorRecord(editor, record, separator);
    QCOMPARE(outcomeOf(result), status);
    QCOMPARE(result.error(), error);
    // Price and quantity fill the eight bytes after the two of the number. Both become 4294967295
    // in the one passing row; another passing row would need its own expected bytes.
    if (status == Outcome::Ok)
        QCOMPARE(record.mid(2, 8), hex("FF FF FF FF FF FF FF FF"));
}

void ArticleRecordTest::rowRecordFrames_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("cells"); // columns 1..7
    QTest::addColumn<QByteArray>("frame");

    // The barcode leaves no trace in the record: the next row has none and expects the same frame.
    QTest::newRow("MLEKO, comma") << ","
                                  << QStringList{"MLEKO", "8600123456789", "3", "89,99", "Ђ", "10",
                                                 "0"}
                                  << MlekoFrame;
    QTest::newRow("MLEKO, point") << "." << QStringList{"MLEKO", "", "3", "89.99", "Ђ", "10", "0"}
                                  << MlekoFrame;
    QTest::newRow("empty name, bad cells untested")
        << "," << QStringList{"", "12345678901234", "11", "-5", "X", "1,2,3", "99"}
        << EmptyArticle57Frame;
    // Group 10 is written as 09 but department 10 as 0A, since the department is not shifted by
    // one. The quantity 0,0019 is 1.9 thousandths and is cut to 1, not rounded to 2. The Latin J
    // gives tax byte 07, and each Cyrillic letter of the name takes one byte.
    QTest::newRow("Cyrillic name, group 10, department 10, Latin J")
        << "," << QStringList{"ЂАК", "0000000000000", "10", "0,0", "J", "0,0019", "10"}
        << hex("AA 55 01 46 29 00 39 00 00 00 00 00 00 00 01 09 07 00*5 85 80 8B 00*15 0A 00*5 "
               "AC");
}

void ArticleRecordTest::rowRecordFrames()
{
    QFETCH(QString, separator);
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, frame);
    ArticleTable table;
    setRow(table, cells);
    QByteArray record;
    const Status status = encodeRowRecord(table, 57, record, separator);
    QVERIFY(status);
    QCOMPARE(request(Cmd::WriteArticle, record), frame);
}

void ArticleRecordTest::editorNameAndBarcodeChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<Outcome>("status");
    QTest::newRow("plain") << "MLEKO"
                           << "8600123456789" << Outcome::Ok;
    // Blanks at the ends are tolerated, but the line break further down is not treated as one and
    // fails.
    QTest::newRow("barcode with blanks around") << "MLEKO"
                                                << " 86 " << Outcome::Ok;
    QTest::newRow("no barcode") << "MLEKO"
                                << "" << Outcome::Ok;
    QTest::newRow("CR LF in the name") << "a\r\nb"
                                       << "" << Outcome::DataError;
    // The zero is appended as a QChar because a plain C string would end there and lose it.
    QTest::newRow("zero byte in the name")
        << QStringLiteral("a") + QChar(0) << "" << Outcome::DataError;
    QTest::newRow("letters in the barcode") << "MLEKO"
                                            << "86ABC:;<=>?@" << Outcome::DataError;
    QTest::newRow("letter O in the barcode") << "MLEKO"
                                             << "8600O" << Outcome::DataError;
    QTest::newRow("line break in the barcode") << "MLEKO"
                                               << "86\n"
                                               << Outcome::DataError;
    // An empty name writes the empty article: there is nothing of the editor's to check.
    QTest::newRow("no name") << ""
                             << "86ABC" << Outcome::Ok;
}

void ArticleRecordTest::editorNameAndBarcodeChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, barcode);
    QFETCH(Outcome, status);
    ArticleEditor editor = mleko(QStringLiteral("89,99"));
    editor.name = name;
    editor.barcode = barcode;
    QByteArray record;
    QCOMPARE(outcomeOf(encodeEditorRecord(editor, record, QStringLiteral(","))), status);
}

void ArticleRecordTest::rowChecks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("status");
    QTest::addColumn<QString>("error");

    const auto ok = Outcome::Ok;
    const auto data = Outcome::DataError;
    QTest::newRow("group 11") << 3 << "11" << data << "";
    QTest::newRow("group 0") << 3 << "0" << data << "";
    QTest::newRow("group letters") << 3 << "abc" << data << "";
    QTest::newRow("group 1") << 3 << "1" << ok << "";
    // Departments run from 0 to 10, groups from 1 to 10.
    QTest::newRow("department 10") << 7 << "10" << ok << "";
    QTest::newRow("department 11") << 7 << "11" << data << "";
    QTest::newRow("department -1") << 7 << "-1" << data << "";
    QTest::newRow("barcode 13") << 2 << "8600123456789" << ok << "";
    QTest::newRow("barcode 14") << 2 << "86001234567890" << data << "";
    // Non-digits would be packed into other digits; blanks around are no part of the code.
    QTest::newRow("barcode with letters") << 2 << "86ABC:;<=>?@" << data << "";
    QTest::newRow("barcode with a blank inside") << 2 << "860 123" << data << "";
    QTest::newRow("barcode with a tab after") << 2 << "860123\t" << data << "";
    QTest::newRow("barcode with blanks around") << 2 << " 860123 " << ok << "";
    QTest::newRow("name with a line break") << 1 << "a\r\nb" << data << "";
    QTest::newRow("name with DEL") << 1 << "MLE\u007FKO" << data << "";
    QTest::newRow("name with a tab") << 1 << "\tMLEKO" << data << "";
    QTest::newRow("tax X") << 5 << "X" << data << "";
    QTest::newRow("tax small д") << 5 << "д" << data << "";
    // The tax cell must match a letter exactly: a blank after it, a small letter or the Cyrillic Ј
    // is refused, though the Latin J is accepted.
    QTest::newRow("tax Д with blank") << 5 << "Д " << data << "";
    QTest::newRow("tax Cyrillic Ј") << 5 << "Ј" << data << "";
    // Decoding a record with tax byte 09 puts the digit 9 in this cell, so such a row can be shown
    // but not sent back.
    QTest::newRow("tax index 9 from a file") << 5 << "9" << data << "";
    QTest::newRow("tax К") << 5 << "К" << ok << "";
    QTest::newRow("price -5") << 4 << "-5" << data << "";
    QTest::newRow("price 1.5 with comma") << 4 << "1.5" << data << "";
    QTest::newRow("price over 32 bits") << 4 << "42949673" << data << "";
    QTest::newRow("quantity 1,2,3") << 6 << "1,2,3" << Outcome::ConversionError
                                    << "'1,2,3' is not a valid floating point value";
    // Here rowRecordFault has to return 0, which is a real column; no fault is -1.
    QTest::newRow("number not a number")
        << 0 << "x57" << Outcome::ConversionError << "'x57' is not a valid integer value";
}

void ArticleRecordTest::rowChecks()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Outcome, status);
    QFETCH(QString, error);
    ArticleTable table;
    // The row is valid until one cell is replaced, so a failure can come from that cell alone.
    setRow(table, {"MLEKO", "000000000000", "3", "89,99", "Ђ", "10", "0"});
    table.setCell(column, 57, text);
    QByteArray record;
    const Status result = encodeRowRecord(table, 57, record, QStringLiteral(","));
    QCOMPARE(outcomeOf(result), status);
    QCOMPARE(result.error(), error);
    QCOMPARE(rowRecordFault(table, 57, QStringLiteral(",")), result ? -1 : column);
}

void ArticleRecordTest::rowFaultIsTheCellOfTheErrorShown_data()
{
    QTest::addColumn<QStringList>("cells"); // columns 1 to 7 of the row
    QTest::addColumn<int>("column");
    QTest::newRow("the leftmost data error")
        << QStringList{"MLEKO", "86001234567890", "11", "-5", "X", "1", "12"}
        << int(ArticleColumn::Barcode);
    QTest::newRow("group before tax and department")
        << QStringList{"MLEKO", "", "0", "1", "X", "1", "12"} << int(ArticleColumn::Group);
    // Barcode and price hold data errors, but the conversion error is the one shown to the user,
    // so the quantity has to be marked or message and cell would not belong together.
    QTest::newRow("the conversion error, though a data error stands left of it")
        << QStringList{"MLEKO", "86001234567890", "1", "-5", "Д", "1,2,3", "0"}
        << int(ArticleColumn::Quantity);
    QTest::newRow("no name: nothing is checked")
        << QStringList{"", "86001234567890", "11", "x", "X", "1,2,3", "12"} << -1;
}

void ArticleRecordTest::rowFaultIsTheCellOfTheErrorShown()
{
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    ArticleTable table;
    for (int c = 1; c <= cells.size(); ++c)
        table.setCell(c, 57, cells.at(c - 1));
    QCOMPARE(rowRecordFault(table, 57, QStringLiteral(",")), column);
}

void ArticleRecordTest::rowColumnsEightToThirteenNeverReachRecord()
{
    ArticleTable table;
    setRow(table, {"MLEKO", "", "3", "89,99", "Ђ", "10", "0"});
    // Turnover, amount sold and the four flags. The frame keeps zeros in their places, and the x
    // causes no error because these cells are not parsed.
    const QStringList junk = {"999,99", "-1", "1", "1", "x", "1"};
    for (int c = 8; c < 14; ++c)
        table.setCell(c, 57, junk.at(c - 8));
    QByteArray record;
    QVERIFY(encodeRowRecord(table, 57, record, QStringLiteral(",")));
    QCOMPARE(request(Cmd::WriteArticle, record), MlekoFrame);
}

void ArticleRecordTest::barcodeRequests_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QByteArray>("frame");

    // Two bytes of number, then six bytes with two digits each. That is room for twelve digits, so
    // the thirteenth, 9, is dropped.
    QTest::newRow("8600123456789")
        << "8600123456789" << true << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6");
    QTest::newRow("blanks around digits")
        << "  8600123456789 " << true << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6");
    // Unused half bytes are filled with F: 123 becomes 12 3F and four times FF. An empty code
    // gives six zero bytes instead, which read back as twelve zeros.
    QTest::newRow("three digits") << "123" << true
                                  << hex("AA 55 01 4E 08 00 39 12 3F FF FF FF FF 23");
    QTest::newRow("empty with a name") << "" << true << hex("AA 55 01 4E 08 00 39 00*6 70");
    QTest::newRow("blanks only with a name")
        << "   " << true << hex("AA 55 01 4E 08 00 39 00*6 70");
    QTest::newRow("no name") << "123" << false << hex("AA 55 01 4E 08 00 39 00*6 70");
}

void ArticleRecordTest::barcodeRequests()
{
    QFETCH(QString, barcode);
    QFETCH(bool, named);
    QFETCH(QByteArray, frame);
    QByteArray data;
    encodeBarcodeData(57, barcode, named, data);
    QCOMPARE(request(Cmd::WriteBarcode, data), frame);
}

void ArticleRecordTest::rowBarcodeIsSentUnlessBlankOrZeros_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("sent");
    QTest::newRow("twelve zeros") << "000000000000" << false;
    QTest::newRow("thirteen zeros") << "0000000000000" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  " << false;
    // Twelve or thirteen zeros mean no barcode, but eleven count as a code, and so do twelve with
    // a blank in front: the zero strings are matched without trimming.
    QTest::newRow("eleven zeros") << "00000000000" << true;
    QTest::newRow("digits") << "8600123456789" << true;
    QTest::newRow("zeros with a blank") << " 000000000000" << true;
}

void ArticleRecordTest::rowBarcodeIsSentUnlessBlankOrZeros()
{
    QFETCH(QString, cell);
    QFETCH(bool, sent);
    QCOMPARE(rowHasBarcode(cell), sent);
}

// Amounts lose their trailing zeros: 04E2 is 1250 hundredths and shows as 12,5, and 05DC is 1500
// thousandths and shows as 1,5. The low four flag bits fill the last four cells from bit 0 up, so
// 05 gives 1, 0, 1, 0.
void ArticleRecordTest::decodesRecordReply_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("cells"); // every column but the barcode, in column order

    // number, price, quantity, group, tax, turnover, name (18), department, flags, sold
    QTest::newRow("amounts, comma")
        << ","
        << hex("08 34 00 00 04 E2 00 00 05 DC 00 02 00 00 00 30 39 8E 8C 86 00*15 00 05 "
               "00 00 00 00")
        << QStringList{"2100",   "МЛЕ", "1", "12,5", "Д", "1,5", "0",
                       "123,45", "0",   "1", "0",    "1", "0"};
    // The high half of the flags is ignored, so F5 reads like 05. Tax byte 09 has no letter and
    // appears as its number, while group byte 09 appears as 10.
    QTest::newRow("amounts, point")
        << "."
        << hex("00 07 00 00 04 E2 00 00 05 DC 09 09 00 00 00 30 39 41 42 43 00*15 0A F5 "
               "00 00 05 DC")
        << QStringList{"7",      "ABC", "10", "12.5", "9", "1.5", "10",
                       "123.45", "1.5", "1",  "0",    "1", "0"};
    // The name fills its 18 bytes with no zero after it, so the decoder must stop at the length
    // and not search for an end mark.
    QTest::newRow("eighteen name bytes, all flags")
        << ","
        << hex("00 01 00*8 00 07 00*5 4D 4C 45 4B 4F 20 80 85 A0 31 32 33 34 35 36 37 38 "
               "39 00 0F 00*4")
        << QStringList{"1", "MLEKO АЂа123456789", "1", "0", "J", "0", "0", "0", "0", "1", "1", "1",
                       "1"};
}

void ArticleRecordTest::decodesRecordReply()
{
    QFETCH(QString, separator);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, cells);
    QCOMPARE(record.size(), 41);
    const ArticleRow row = decodeArticleRecord(raw(record), separator);
    QStringList got;
    for (int c = 0; c < ArticleColumn::Count; ++c)
        if (c != ArticleColumn::Barcode)
            got.append(row[std::size_t(c)]);
    QCOMPARE(got, cells);
}

void ArticleRecordTest::decodesBarcodeReply_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("barcode");
    QTest::newRow("twelve digits") << hex("00 01 12 34 56 78 90 12") << "123456789012";
    QTest::newRow("zeros") << hex("00 01 00 00 00 00 00 00") << "000000000000";
    // The number bytes are not checked, and the A in 1A is dropped like the F half bytes.
    QTest::newRow("F nibbles dropped") << hex("FF FF 1A 23 FF FF FF FF") << "123";
    QTest::newRow("all F") << hex("00 01 FF FF FF FF FF FF") << "";
}

void ArticleRecordTest::decodesBarcodeReply()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, barcode);
    QCOMPARE(decodeBarcodeReply(raw(data)), barcode);
}

// The class has Q_OBJECT in a .cpp file, so the moc output is included right below; without it the
// test would not link.
QTEST_GUILESS_MAIN(ArticleRecordTest)
#include "tst_articlerecord.moc"
