/*
 * Drives the article exchanges over a fake serial line and checks the exact frames sent, the grid
 * contents, the notifier's texts and the link's state afterwards. A test sets the editor row or
 * table cells, starts an operation through its button handler, then plays the device by injecting
 * replies; a reply's handler sends the next request, so whole chains run inside the test's own
 * calls. Single write, read and upload go article by article, the record first and then the
 * barcode where one is due, while the deletion of barcodes is a single request. Tests for refused
 * input and for silence on the line check above all that the link is left free, with navigation
 * enabled and no reply awaited. Each test builds its own rig, so no state passes from one to
 * another.
 */
#include "articlerig.h"
#include "articles/articlerecord.h"
#include "fields/encodings.h"
#include "support/bytes.h"
#include "support/gridrows.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;

namespace {

// Compared as whole strings, so punctuation counts: this text ends with a full stop and the next
// one does not.
const QString UploadDone = QStringLiteral("Завршен масован унос артикала.");
const QString ReadDone = QStringLiteral("Завршено читање артикала из касе");

// A valid editor row for the comma separator, which tests then spoil one field at a time. On the
// wire index 56 becomes article 57 (00 39), "89,99" becomes 8999 hundredths (00 00 23 27) and "10"
// becomes 10000 thousandths (00 00 27 10). Group, tax and department go out as their indexes.
ArticleEditor mleko()
{
    ArticleEditor e;
    e.numberIndex = 56;
    e.name = QStringLiteral("MLEKO");
    e.barcode = QStringLiteral("8600123456789");
    e.price = QStringLiteral("89,99");
    e.quantity = QStringLiteral("10");
    e.groupIndex = 2;
    e.taxIndex = 3;
    e.departmentIndex = 0;
    return e;
}

// The expected request for an article without a name. It is built with the program's own encoder,
// so comparing against it proves the sequence of frames but not their bytes; the literal frame in
// the empty-name test pins those. The result of BuildRequest is dereferenced unchecked, which
// relies on "1" being a valid address.
QByteArray emptyRecordFrame(int number)
{
    QByteArray record;
    encodeEmptyArticleRecord(number, record);
    return *BuildRequest(QStringLiteral("1"), Cmd::WriteArticle, record);
}

// Record and barcode replies of article n: name "Artikal n", price n hundredths, tax n % 9,
// barcode n in packed digits.
QByteArray articleReplyData(int n)
{
    // Starting from zeros leaves group and quantity at 0, which the grid later shows as "1"
    // (groups count from one there) and "0".
    QByteArray record(ArticleRecord::Size, '\0');
    // Numbers are sent high byte first: article 2100 is 0x0834, so bytes 0 and 1 become 08 34.
    record[0] = char(n >> 8);
    record[1] = char(n);
    // The price takes four bytes from offset 2, and n fits in the low two. For n = 2100 that is
    // 2100 hundredths, shown as "21".
    record[4] = char(n >> 8);
    record[5] = char(n);
    // The remainder keeps the tax within 0 to 8, the values the grid shows as letters; 2100 % 9 is
    // 3, shown as "Ђ". A larger value would appear as a number.
    record[ArticleRecord::Tax] = char(n % 9);
    const QByteArray name = "Artikal " + QByteArray::number(n);
    record.replace(ArticleRecord::Name, int(name.size()), name);
    return record;
}

// Repeats the article number ahead of the six packed bytes, so the barcode lies at frame offsets 7
// to 12.
QByteArray barcodeReplyData(int n)
{
    return recordNumberData(n) + PackBcd12(QString::number(n));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. Those rows reach the test through QFETCH, by column name and type, so a
// renamed or retyped column has to change in both places.
class ArticleExchangesTest : public QObject
{
    Q_OBJECT
private slots:
    void singleWriteSendsRecordThenBarcode_data();
    void singleWriteSendsRecordThenBarcode();
    void singleWriteSendsTheScanAndKeepsWhatWasSent();
    void singleWriteEmptyNameCopiesEditorWithZeroBarcode();
    void singleWriteDataErrorSendsNothing_data();
    void singleWriteDataErrorSendsNothing();
    void singleWriteConversionErrorShowsErrorBox();
    void singleWriteTakesFirstAndLastItemOfEachList_data();
    void singleWriteTakesFirstAndLastItemOfEachList();
    void singleWriteNeverSendsARescannedBarcodeOfNonDigits_data();
    void singleWriteNeverSendsARescannedBarcodeOfNonDigits();
    void badAddressKeepsWhatRanBefore();

    void readChainFillsGridAndCompletes();
    void readTimeOutKeepsRowsAndLateReplyResumes();
    void readShowsTaxAboveEightAsNumber();
    void shortReplyAfterLongOneLeavesNoOldBytes();

    void uploadOfUntouchedTableSendsEmptyRecords();
    void uploadSendsBarcodesOfRowsThatCarryOne_data();
    void uploadSendsBarcodesOfRowsThatCarryOne();
    void uploadStopsAtRowWithDataError_data();
    void uploadStopsAtRowWithDataError();
    void uploadConversionErrorInLaterRowFreesLink();
    void uploadConversionErrorInFirstRowSendsNothing();
    void uploadFramesIgnoreReadOnlyColumns();
    void badAddressMidUploadFreesLink();

    void barcodeDeletionLeavesGridAndNavigation();
};

// The same price typed with either separator must give identical frames, while the grid keeps the
// text as it was typed.
void ArticleExchangesTest::singleWriteSendsRecordThenBarcode_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("price");
    QTest::newRow("comma") << ","
                           << "89,99";
    QTest::newRow("point") << "."
                           << "89.99";
}

// Follows one write through both of its requests. The record's acknowledgement fills the grid row,
// sets the success text and sends the barcode; the barcode's acknowledgement is what releases
// navigation and emits finished.
void ArticleExchangesTest::singleWriteSendsRecordThenBarcode()
{
    QFETCH(QString, separator);
    QFETCH(QString, price);
    ArticleRig rig(separator);
    rig.editor = mleko();
    rig.editor.price = price;
    // A finished upload leaves this flag set, so a single write has to clear it by itself.
    rig.link.MassUpload = true;
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);

    rig.exchanges.BtnWriteArtikliClick();
    QVERIFY(!rig.link.MassUpload);
    // The length byte 0x29 is 41 data bytes: number, price, quantity, group 02, tax 03, five
    // zeros, the name, then nineteen zeros that include department 0. The last byte brings the sum
    // from the address onwards to zero modulo 256.
    QCOMPARE(rig.written(),
             QList<QByteArray>{hex("AA 55 01 46 29 00 39 00 00 23 27 00 00 27 10 02 03 00 00 00 00 "
                                   "00 4D 4C 45 4B 4F 00*19 59")});
    QVERIFY(!rig.link.navigationEnabled());
    QVERIFY(rig.link.awaitingReply());

    rig.reply(Cmd::WriteArticle);
    QCOMPARE(rig.notifier.status, QStringLiteral("Артикал успешно убачен"));
    // Six bytes hold twelve packed digits, so the thirteenth digit of 8600123456789, the 9, is not
    // sent. The grid still keeps all thirteen.
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6"));
    // The group cell counts from one, so index 2 reads "3", while tax index 3 turns into its
    // letter. The row is already filled here, before the barcode is acknowledged.
    QCOMPARE(rowCells(rig.table, 57), QStringList({"57", "MLEKO", "8600123456789", "3", price, "Ђ",
                                                   "10", "0", "0", "0", "0", "0", "0", "0"}));
    // Navigation must stay locked between the two requests, since the barcode still awaits its
    // reply.
    QVERIFY(!rig.link.navigationEnabled());

    rig.reply(Cmd::WriteBarcode);
    QCOMPARE(rig.written().size(), 2);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(rig.notifier.status, QStringLiteral("Артикал успешно убачен"));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ArticleOp>(), ArticleOp::Write);
}

// Pins the moment at which each editor field is taken: the name when the record is sent, the
// barcode when the record is acknowledged.
void ArticleExchangesTest::singleWriteSendsTheScanAndKeepsWhatWasSent()
{
    ArticleRig rig(QStringLiteral(","));
    rig.editor = mleko();
    rig.exchanges.BtnWriteArtikliClick();
    rig.editor.barcode = QStringLiteral(" 123 "); // a scan while the record was on its way
    rig.editor.name = QStringLiteral("KEFIR");    // and typing
    rig.reply(Cmd::WriteArticle);
    // Blanks around the digits are dropped and unused places are filled with F: "123" becomes 12
    // 3F FF FF FF FF.
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 4E 08 00 39 12 3F FF FF FF FF 23"));
    // The grid keeps the blanks that the wire form drops.
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 57), QStringLiteral(" 123 "));
    // The row holds the name the register got, not the one typed since.
    QCOMPARE(rig.table.cell(ArticleColumn::Name, 57), QStringLiteral("MLEKO"));
    // A scan while the barcode is on its way: the register has " 123 ", and so has the grid.
    rig.editor.barcode = QStringLiteral("77");
    rig.reply(Cmd::WriteBarcode);
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 57), QStringLiteral(" 123 "));
    QCOMPARE(rig.notifier.statuses.last(), QStringLiteral("Артикал успешно убачен"));
}

// An empty name turns the write into an empty record followed by a barcode of zeros, whatever the
// rest of the editor holds.
void ArticleExchangesTest::singleWriteEmptyNameCopiesEditorWithZeroBarcode()
{
    ArticleRig rig(QStringLiteral(","));
    rig.editor = mleko();
    rig.editor.name.clear();
    // A price that would be refused for a named article. Here it stops nothing, because the empty
    // record does not carry it, yet the grid row still copies it.
    rig.editor.price = QStringLiteral("-5");
    rig.exchanges.BtnWriteArtikliClick();
    // After the number come nine zeros and then 02 at record offset 11, the tax byte. An empty
    // record is therefore not all zeros, and the editor's tax index 3 is not used.
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 46 29 00 39 00*9 02 00*29 55"));
    rig.reply(Cmd::WriteArticle);
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 4E 08 00 39 00*6 70"));
    // The grid gets thirteen zeros in place of the editor's barcode, so it agrees with the zeros
    // sent.
    QCOMPARE(rowCells(rig.table, 57), QStringList({"57", "", "0000000000000", "3", "-5", "Ђ", "10",
                                                   "0", "0", "0", "0", "0", "0", "0"}));

    // A name with an empty barcode edit: zero barcode bytes, and the grid's barcode is empty.
    rig.editor = mleko();
    rig.editor.barcode.clear();
    // This completes the first write. The editor already holds the new row by now, which must not
    // disturb the write that is ending.
    rig.reply(Cmd::WriteBarcode);
    rig.exchanges.BtnWriteArtikliClick();
    rig.reply(Cmd::WriteArticle);
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 4E 08 00 39 00*6 70"));
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 57), QString());
}

// Values that fail the checks made before sending, so that not even the record goes out.
void ArticleExchangesTest::singleWriteDataErrorSendsNothing_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("price -5") << "-5"
                              << "10";
    QTest::newRow("price letters") << "abc"
                                   << "10";
    // With the comma as separator the point does not make a fraction, so this is refused as data.
    // In the conversion tests the bad text does contain the separator, and there the error box
    // appears instead.
    QTest::newRow("quantity 1.5") << "89,99"
                                  << "1.5";
    // 42949672,96 is 4294967296 hundredths, one more than an unsigned 32-bit field can hold.
    QTest::newRow("price 42949672,96") << "42949672,96"
                                       << "10";
}

void ArticleExchangesTest::singleWriteDataErrorSendsNothing()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    ArticleRig rig(QStringLiteral(","));
    rig.editor = mleko();
    rig.editor.price = price;
    rig.editor.quantity = quantity;
    rig.link.MassUpload = true;
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    // The row is taken before the click and compared afterwards, because a refused write must
    // leave the grid as it was.
    const QStringList before = rowCells(rig.table, 57);

    rig.exchanges.BtnWriteArtikliClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Attention, Texts::DataError}}));
    QCOMPARE(rig.notifier.status, QString());
    // The flag is cleared even though nothing was sent, so a refused write also ends upload mode.
    QVERIFY(!rig.link.MassUpload);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(rowCells(rig.table, 57), before);
    QCOMPARE(stopped.size(), 1);
}

// A malformed number takes another way out than a data error: the converter's message goes to the
// error box and no dialog is shown. The price is still "89,99" under the point separator, yet the
// message expected is the one for the quantity, so the order in which the fields are converted
// matters here.
void ArticleExchangesTest::singleWriteConversionErrorShowsErrorBox()
{
    ArticleRig rig(QStringLiteral("."));
    rig.editor = mleko();
    rig.editor.quantity = QStringLiteral("1.2.3");
    rig.exchanges.BtnWriteArtikliClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.errors,
             QStringList{QStringLiteral("'1.2.3' is not a valid floating point value")});
    QVERIFY(rig.notifier.dialogs.isEmpty());
}

// Each list of the editor row, at both ends and one past them: the first and last item go on
// the wire as they are (the number as itself, from its index), one past is a data error.
void ArticleExchangesTest::singleWriteTakesFirstAndLastItemOfEachList_data()
{
    // The offset does two jobs: it tells the test which editor index to change and where in the
    // sent frame to look for the result.
    QTest::addColumn<int>("field"); // the frame offset the index goes to
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("wire"); // the field's value in the frame, -1 for a refusal
    const int number = Frame::HeaderSize + ArticleRecord::Number;
    const int group = Frame::HeaderSize + ArticleRecord::Group;
    const int tax = Frame::HeaderSize + ArticleRecord::Tax;
    const int department = Frame::HeaderSize + ArticleRecord::Department;
    QTest::newRow("article 1") << number << 0 << 1;
    // The number is the index plus one, so index 2099 is sent as 2100 (08 34). The other three
    // lists send the index itself.
    QTest::newRow("article 2100") << number << 2099 << 2100;
    QTest::newRow("article index -1") << number << -1 << -1;
    QTest::newRow("article index 2100") << number << 2100 << -1;
    QTest::newRow("group 1") << group << 0 << 0;
    QTest::newRow("group 10") << group << 9 << 9;
    QTest::newRow("group index -1") << group << -1 << -1;
    QTest::newRow("group index 10") << group << 10 << -1;
    QTest::newRow("first tax letter") << tax << 0 << 0;
    QTest::newRow("ninth tax letter") << tax << 8 << 8;
    QTest::newRow("tax index -1") << tax << -1 << -1;
    QTest::newRow("tax index 9") << tax << 9 << -1;
    QTest::newRow("department 0") << department << 0 << 0;
    // Departments run from 0 to 10, eleven items, whereas groups have ten and taxes nine.
    QTest::newRow("department 10") << department << 10 << 10;
    QTest::newRow("department index -1") << department << -1 << -1;
    QTest::newRow("department index 11") << department << 11 << -1;
}

void ArticleExchangesTest::singleWriteTakesFirstAndLastItemOfEachList()
{
    QFETCH(int, field);
    QFETCH(int, index);
    QFETCH(int, wire);
    ArticleRig rig(QStringLiteral(","));
    rig.editor = mleko();
    const int number = Frame::HeaderSize + ArticleRecord::Number;
    // A reference to the chosen member, so that assigning to it changes the editor the exchanges
    // will read. The department is the fallback, so a further field added to the rows needs its
    // own branch here.
    int& choice = field == number                                     ? rig.editor.numberIndex
                  : field == Frame::HeaderSize + ArticleRecord::Group ? rig.editor.groupIndex
                  : field == Frame::HeaderSize + ArticleRecord::Tax   ? rig.editor.taxIndex
                                                                      : rig.editor.departmentIndex;
    choice = index;
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);

    rig.exchanges.BtnWriteArtikliClick();
    if (wire >= 0) {
        QCOMPARE(rig.written().size(), 1);
        const QByteArray frame = rig.lastWritten();
        // The article number takes two bytes, high byte first; the other fields take one. The
        // casts to quint8 keep bytes from 0x80 upwards from turning negative.
        const int sent = field == number
                             ? (quint8(frame.at(field)) << 8) | quint8(frame.at(field + 1))
                             : quint8(frame.at(field));
        QCOMPARE(sent, wire);
        QVERIFY(rig.notifier.dialogs.isEmpty());
        QVERIFY(stopped.isEmpty());
        return;
    }
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Attention, Texts::DataError}}));
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(stopped.size(), 1);
}

// A barcode scanned while the record is on its way is checked again before it goes: one that is
// no digits ends the write at the data error, and nothing of it reaches the line.
void ArticleExchangesTest::singleWriteNeverSendsARescannedBarcodeOfNonDigits_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::newRow("letters") << "86ABC";
    QTest::newRow("a blank inside") << "860 123";
    // Blanks around a barcode are accepted, as in " 123 ", but a tab is not treated as one.
    QTest::newRow("a tab after") << "860123\t";
}

void ArticleExchangesTest::singleWriteNeverSendsARescannedBarcodeOfNonDigits()
{
    QFETCH(QString, barcode);
    ArticleRig rig(QStringLiteral(","));
    rig.editor = mleko();
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);
    rig.exchanges.BtnWriteArtikliClick();
    QCOMPARE(rig.written().size(), 1);
    rig.editor.barcode = barcode;
    rig.reply(Cmd::WriteArticle);
    // Still the record alone. By this point the device has taken the new record, so the refusal
    // stops the barcode but does not undo the first half of the write.
    QCOMPARE(rig.written().size(), 1);
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Attention, Texts::DataError}}));
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(finished.size(), 0);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
}

// The address is converted when a request is built, after the operation has done its preparation.
// What that preparation changed therefore stays changed, although nothing reaches the line.
void ArticleExchangesTest::badAddressKeepsWhatRanBefore()
{
    ArticleRig rig(QStringLiteral(","));
    rig.link.setDeviceAddress(QStringLiteral("x1"));
    // An arbitrary value, so that the 1 found later must have been set by the read.
    rig.link.CurrentIndex = 77;
    rig.table.setCell(ArticleColumn::Name, 3, QStringLiteral("HLEB"));
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    const QString error = QStringLiteral("'x1' is not a valid integer value");

    rig.exchanges.BtnReadArtikliClick();
    QCOMPARE(rig.notifier.status, QString());
    // The read clears the grid before its first request, so the rows are lost even when that
    // request cannot be built.
    QCOMPARE(rig.table.cell(ArticleColumn::Name, 3), QString());
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 3), QString());
    QCOMPARE(rig.link.CurrentIndex, 1);
    QCOMPARE(rig.notifier.errors, QStringList{error});

    rig.link.CurrentIndex = 77;
    rig.exchanges.BtnAMasUnosClick();
    QCOMPARE(rig.notifier.status, QStringLiteral("Масован унос артикала.Молимо сачекајте..."));
    QCOMPARE(rig.link.CurrentIndex, 1);
    // The flag stays set by the failed upload, which gives the single write below something to
    // clear.
    QVERIFY(rig.link.MassUpload);

    rig.editor = mleko();
    rig.exchanges.BtnWriteArtikliClick();
    QVERIFY(!rig.link.MassUpload);
    rig.exchanges.btnBrisanjeClick();

    QVERIFY(rig.written().isEmpty());
    // One message for each of the four operations, with the address conversion giving the same
    // text every time.
    QCOMPARE(rig.notifier.errors, QStringList(4, error));
    QVERIFY(rig.notifier.dialogs.isEmpty());
    QCOMPARE(stopped.size(), 4);
    QVERIFY(rig.link.navigationEnabled());
}

void ArticleExchangesTest::readChainFillsGridAndCompletes()
{
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);
    QSignalSpy progress(&rig.exchanges, &ArticleExchanges::progress);
    // A leftover in the last row. The zeros expected for row 2100 at the end show that reading an
    // article also resets this column.
    rig.table.setCell(ArticleColumn::Turnover, 2100, QStringLiteral("5"));

    rig.exchanges.BtnReadArtikliClick();
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 16 02 00 01 E6"));
    QVERIFY(!rig.link.navigationEnabled());
    for (int n = 1; n <= kArticleCount; ++n) {
        // Two requests per article, and the record request of article n is already out: 1 for n =
        // 1, 4199 for n = 2100.
        QCOMPARE(rig.written().size(), 2 * n - 1);
        QCOMPARE(rig.lastWritten(), *BuildRequest("1", Cmd::ReadArticle, recordNumberData(n)));
        rig.reply(Cmd::ReadArticle, articleReplyData(n));
        QCOMPARE(rig.lastWritten(), *BuildRequest("1", Cmd::ReadBarcode, recordNumberData(n)));
        rig.reply(Cmd::ReadBarcode, barcodeReplyData(n));
        // After the last article the completion text replaces the number at once, so "2100" has to
        // be looked up in the list of statuses below.
        if (n < kArticleCount)
            QCOMPARE(rig.notifier.status, QString::number(n));
    }
    QCOMPARE(rig.written().size(), 2 * kArticleCount);
    QCOMPARE(rig.notifier.status, ReadDone);
    // One status is set before the first article is done, which puts the text for article n at
    // index n.
    QCOMPARE(rig.notifier.statuses.at(kArticleCount - 1), QStringLiteral("2099"));
    QCOMPARE(rig.notifier.statuses.at(kArticleCount), QStringLiteral("2100"));
    // The index is advanced once more after the last article and ends one past the table.
    QCOMPARE(rig.link.CurrentIndex, kArticleCount + 1);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(progress.last(), (QList<QVariant>{kArticleCount, kArticleCount}));
    // One signal more than there are articles, 2101 in total.
    QCOMPARE(progress.size(), kArticleCount + 1);
    QCOMPARE(rowCells(rig.table, 1), QStringList({"1", "Artikal 1", "1", "1", "0,01", "Г", "0", "0",
                                                  "0", "0", "0", "0", "0", "0"}));
    // Prices lose trailing zeros: 2100 hundredths read "21", while 1 hundredth reads "0,01".
    QCOMPARE(rowCells(rig.table, 2100), QStringList({"2100", "Artikal 2100", "2100", "1", "21", "Ђ",
                                                     "0", "0", "0", "0", "0", "0", "0", "0"}));
}

// Cuts a read off between the record and the barcode of article 2. The link must free itself and
// keep what was read, and a reply that comes after the time-out must still take the chain further.
void ArticleExchangesTest::readTimeOutKeepsRowsAndLateReplyResumes()
{
    // The reply time-out is shortened to 50 ms; the 5000 in the wait below is merely the upper
    // limit for the signal to arrive.
    ArticleRig rig(QStringLiteral(","), 50);
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    rig.exchanges.BtnReadArtikliClick();
    rig.reply(Cmd::ReadArticle, articleReplyData(1));
    rig.reply(Cmd::ReadBarcode, barcodeReplyData(1));
    rig.reply(Cmd::ReadArticle, articleReplyData(2));
    QCOMPARE(rig.notifier.status, QStringLiteral("1"));

    QVERIFY(noAnswer.wait(5000));
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Error, Texts::NoAnswer}}));
    QCOMPARE(rig.notifier.status, QString());
    QVERIFY(rig.link.navigationEnabled());
    // The index stays on the unfinished article, which is how the late reply finds its row.
    QCOMPARE(rig.link.CurrentIndex, 2);
    QCOMPARE(rig.table.cell(ArticleColumn::Name, 1), QStringLiteral("Artikal 1"));
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 1), QStringLiteral("1"));
    QCOMPARE(rig.table.cell(ArticleColumn::Name, 2), QStringLiteral("Artikal 2"));
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 2), QString());
    QCOMPARE(rowCells(rig.table, 3),
             QStringList({"3", "", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // Counted afresh here, so the check below sees what the late reply alone causes: one request,
    // for article 3.
    const qsizetype sent = rig.written().size();

    rig.reply(Cmd::ReadBarcode, barcodeReplyData(2));
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 2), QStringLiteral("2"));
    QCOMPARE(rig.notifier.status, QStringLiteral("2"));
    QCOMPARE(rig.written().size(), sent + 1);
    QCOMPARE(rig.lastWritten(), hex("AA 55 01 16 02 00 03 E4"));
    QCOMPARE(rig.link.CurrentIndex, 3);
}

// Values 0 to 8 are shown as letters, and 12 has none, so the number itself appears.
void ArticleExchangesTest::readShowsTaxAboveEightAsNumber()
{
    ArticleRig rig(QStringLiteral(","));
    rig.exchanges.BtnReadArtikliClick();
    QByteArray record = articleReplyData(1);
    record[ArticleRecord::Tax] = char(12);
    rig.reply(Cmd::ReadArticle, record);
    QCOMPARE(rig.table.cell(ArticleColumn::Tax, 1), QStringLiteral("12"));
}

void ArticleExchangesTest::shortReplyAfterLongOneLeavesNoOldBytes()
{
    ArticleRig rig(QStringLiteral(","));
    rig.exchanges.BtnReadArtikliClick();
    // Non-zero bytes where the barcode of a 0x1E reply lies (frame offsets 7 to 12).
    QByteArray record = articleReplyData(1);
    // Offsets 2 to 5 are the price, 0x12345678 or 305419896 hundredths, hence 3054198,96. The last
    // two bytes run into the quantity.
    record.replace(2, 6, hex("12 34 56 78 90 12"));
    rig.reply(Cmd::ReadArticle, record);
    QCOMPARE(rig.table.cell(ArticleColumn::Price, 1), QStringLiteral("3054198,96"));
    // A reply without data. The barcode is still read from its usual place in the buffer, so it
    // comes out as twelve zeros only if the long reply has been wiped.
    rig.reply(Cmd::ReadBarcode);
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 1), QStringLiteral("000000000000"));
    // The whole capacity is compared, not just the counted bytes, because leftovers beyond the
    // count are exactly what a short reply would expose.
    const QByteArray buffer(reinterpret_cast<const char*>(rig.link.rxBuffer().bytes()),
                            RxBuffer::Capacity);
    QCOMPARE(buffer, QByteArray(RxBuffer::Capacity, '\0'));
}

// At start-up the rows have no name and a barcode of twelve zeros. That counts as no barcode, so
// the upload sends one record per article and nothing else.
void ArticleExchangesTest::uploadOfUntouchedTableSendsEmptyRecords()
{
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);
    QSignalSpy progress(&rig.exchanges, &ArticleExchanges::progress);
    rig.exchanges.BtnAMasUnosClick();
    QVERIFY(rig.link.MassUpload);
    QVERIFY(!rig.link.navigationEnabled());
    rig.acknowledgeAll();

    QCOMPARE(rig.written().size(), kArticleCount);
    for (int n = 1; n <= kArticleCount; ++n)
        QCOMPARE(rig.written().at(n - 1), emptyRecordFrame(n));
    // The complete list of texts, in order: the opening one, the 2100 numbers and the closing one.
    // A status that is repeated or missing fails the comparison.
    QStringList expected{QStringLiteral("Масован унос артикала.Молимо сачекајте...")};
    for (int n = 1; n <= kArticleCount; ++n)
        expected.append(QString::number(n));
    expected.append(UploadDone);
    QCOMPARE(rig.notifier.statuses, expected);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    // The flag outlives the upload; it is left to a later single write to clear it.
    QVERIFY(rig.link.MassUpload);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ArticleOp>(), ArticleOp::Upload);
    QCOMPARE(progress.last(), (QList<QVariant>{kArticleCount, kArticleCount}));
}

void ArticleExchangesTest::uploadSendsBarcodesOfRowsThatCarryOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QByteArray>("barcodeFrame"); // empty: no barcode request
    QTest::addColumn<int>("lastArticle");

    QTest::newRow("named, 8600123456789")
        << "MLEKO"
        << "8600123456789" << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6") << kArticleCount;
    // Twelve digits after a blank give the same bytes as the thirteen-digit code above, since the
    // thirteenth digit is not sent.
    QTest::newRow("named, blanks around")
        << "MLEKO"
        << " 860012345678" << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6") << kArticleCount;
    QTest::newRow("named, thirteen zeros") << "MLEKO"
                                           << "0000000000000" << QByteArray() << kArticleCount;
    QTest::newRow("named, blank") << "MLEKO"
                                  << "  " << QByteArray() << kArticleCount;
    // The row counts as carrying a barcode, so a request goes out, but without a name its content
    // is zeros instead of the digits.
    QTest::newRow("no name, three digits")
        << ""
        << "123" << hex("AA 55 01 4E 08 00 39 00*6 70") << kArticleCount;
    // The barcode's acknowledgement ends the upload: nothing else frees the navigation.
    QTest::newRow("last row named, with a barcode")
        << "MLEKO"
        << "8600123456789" << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6") << 57;
    QTest::newRow("last row unnamed, with a barcode")
        << ""
        << "123" << hex("AA 55 01 4E 08 00 39 00*6 70") << 57;
}

void ArticleExchangesTest::uploadSendsBarcodesOfRowsThatCarryOne()
{
    QFETCH(QString, name);
    QFETCH(QString, barcode);
    QFETCH(QByteArray, barcodeFrame);
    QFETCH(int, lastArticle);
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);
    // With 57 the row under test is the last one, so the upload has to end from whichever
    // acknowledgement comes last there.
    rig.exchanges.setLastArticle(lastArticle);
    rig.table.setCell(ArticleColumn::Name, 57, name);
    rig.table.setCell(ArticleColumn::Barcode, 57, barcode);
    rig.exchanges.BtnAMasUnosClick();
    rig.acknowledgeAll();

    const QList<QByteArray>& frames = rig.written();
    // One record for each article up to the last, plus the barcode of row 57 if it has one: 2101
    // or 2100 for the full table, 58 when the upload ends at 57.
    QCOMPARE(frames.size(), lastArticle + (barcodeFrame.isEmpty() ? 0 : 1));
    QCOMPARE(frames.at(55), emptyRecordFrame(56));
    // Offset 3 is the command and offsets 5 and 6 the article number. Frame 56 belongs to article
    // 57, because the rows before it send no barcode.
    QCOMPARE(quint8(frames.at(56).at(3)), Cmd::WriteArticle);
    QCOMPARE(frames.at(56).mid(5, 2), hex("00 39"));
    if (!barcodeFrame.isEmpty())
        QCOMPARE(frames.at(57), barcodeFrame);
    // When the upload ends at 57 the last frame is the barcode, already compared above.
    if (lastArticle == kArticleCount)
        QCOMPARE(frames.last(), emptyRecordFrame(2100));
    QCOMPARE(rig.notifier.status, UploadDone);
    QCOMPARE(finished.size(), 1);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
}

void ArticleExchangesTest::uploadStopsAtRowWithDataError_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("barcodeBefore"); // row 2 carries a barcode
    // Group cells count from one, so 10 is the highest allowed, while a department cell holds the
    // value that is sent, 0 to 10.
    QTest::newRow("group 11") << int(ArticleColumn::Group) << "11" << false << false;
    QTest::newRow("group letters") << int(ArticleColumn::Group) << "abc" << false << false;
    QTest::newRow("department 10") << int(ArticleColumn::Department) << "10" << true << false;
    QTest::newRow("department 11") << int(ArticleColumn::Department) << "11" << false << false;
    // One digit more than the longest barcode accepted elsewhere in these tests.
    QTest::newRow("barcode of 14")
        << int(ArticleColumn::Barcode) << "86001234567890" << false << false;
    QTest::newRow("tax X") << int(ArticleColumn::Tax) << "X" << false << false;
    QTest::newRow("price -5") << int(ArticleColumn::Price) << "-5" << false << false;
    // Quantities are sent in thousandths: 4294968 gives 4294968000, above the 32-bit limit of
    // 4294967295, whereas 4294967 would still fit.
    QTest::newRow("quantity over 32 bits")
        << int(ArticleColumn::Quantity) << "4294968" << false << false;
    // Reached from the barcode's acknowledgement, which leaves the navigation locked.
    QTest::newRow("group 11 after a barcode") << int(ArticleColumn::Group) << "11" << false << true;
}

void ArticleExchangesTest::uploadStopsAtRowWithDataError()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(bool, barcodeBefore);
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    if (barcodeBefore) {
        rig.table.setCell(ArticleColumn::Name, 2, QStringLiteral("MLEKO"));
        rig.table.setCell(ArticleColumn::Barcode, 2, QStringLiteral("8600123456789"));
    }
    rig.table.setCell(ArticleColumn::Name, 3, QStringLiteral("HLEB"));
    rig.table.setCell(column, 3, text);
    rig.exchanges.BtnAMasUnosClick();
    rig.acknowledgeAll();

    if (accepted) {
        QCOMPARE(rig.written().size(), kArticleCount);
        QCOMPARE(rig.notifier.status, UploadDone);
        // Frame 2 is the record of article 3, and offset 40 is its department: five header bytes
        // plus record offset 35.
        QCOMPARE(quint8(rig.written().at(2).at(40)), quint8(10));
        QVERIFY(stopped.isEmpty());
        return;
    }
    // Rows 1 and 2 have gone out by then, with the barcode of row 2 as a third frame where it has
    // one.
    QCOMPARE(rig.written().size(), barcodeBefore ? 3 : 2);
    if (barcodeBefore)
        QCOMPARE(quint8(rig.written().last().at(3)), Cmd::WriteBarcode);
    QCOMPARE(rig.notifier.dialogs,
             (QList<QPair<QString, QString>>{{Titles::Attention, Texts::DataError}}));
    QCOMPARE(rig.notifier.status, QString());
    // The index stays at the refused row.
    QCOMPARE(rig.link.CurrentIndex, 3);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(rig.link.MassUpload);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<ArticleOp>(), ArticleOp::Upload);
}

// A conversion error raised while a reply is being handled must end the upload just as a data
// error does. Otherwise the navigation lock taken at the start would stay on.
void ArticleExchangesTest::uploadConversionErrorInLaterRowFreesLink()
{
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    rig.table.setCell(ArticleColumn::Name, 2, QStringLiteral("HLEB"));
    rig.table.setCell(ArticleColumn::Price, 2, QStringLiteral("1,2,3"));
    // Row 1 has no name, but its barcode still causes a second request. Row 2 is thus built from
    // the barcode's acknowledgement, while navigation is locked.
    rig.table.setCell(ArticleColumn::Barcode, 1, QStringLiteral("123"));
    rig.exchanges.BtnAMasUnosClick();
    rig.reply(Cmd::WriteArticle);
    QVERIFY(!rig.link.navigationEnabled());
    rig.reply(Cmd::WriteBarcode); // the barcode of row 1 done: row 2 is built and refused

    QCOMPARE(rig.written().size(), 2);
    QCOMPARE(rig.notifier.errors,
             QStringList{QStringLiteral("'1,2,3' is not a valid floating point value")});
    QVERIFY(rig.notifier.dialogs.isEmpty());
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(!rig.link.timerActive());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(rig.link.CurrentIndex, 2);
    QCOMPARE(stopped.size(), 1);
}

void ArticleExchangesTest::uploadConversionErrorInFirstRowSendsNothing()
{
    ArticleRig rig(QStringLiteral("."));
    rig.table.setCell(ArticleColumn::Name, 1, QStringLiteral("HLEB"));
    rig.table.setCell(ArticleColumn::Quantity, 1, QStringLiteral("2.5kg"));
    rig.exchanges.BtnAMasUnosClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.errors,
             QStringList{QStringLiteral("'2.5kg' is not a valid floating point value")});
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
}

// Uploads the same rows twice, first with the read-only columns empty and then with junk in them,
// and expects identical frames.
void ArticleExchangesTest::uploadFramesIgnoreReadOnlyColumns()
{
    auto upload = [](bool junk) {
        ArticleRig rig(QStringLiteral(","));
        for (int r : {1, 700, 2100}) {
            rig.table.setCell(ArticleColumn::Name, r, QStringLiteral("АРТИКАЛ"));
            rig.table.setCell(ArticleColumn::Barcode, r, QString::number(r));
            for (int c = ArticleColumn::Turnover; c < ArticleColumn::Count; ++c)
                rig.table.setCell(c, r, junk ? QStringLiteral("1") : QString());
        }
        // Text that could not be converted, in a row that otherwise has its start-up contents:
        // reading this column at all would risk stopping the upload.
        if (junk)
            rig.table.setCell(ArticleColumn::Sold, 5, QStringLiteral("-7,5x"));
        rig.exchanges.BtnAMasUnosClick();
        rig.acknowledgeAll();
        return rig.written();
    };
    const QList<QByteArray> clean = upload(false);
    // One record per article plus the barcodes of the three filled rows. The size is checked
    // first, so that two uploads cut short alike cannot pass as equal.
    QCOMPARE(clean.size(), kArticleCount + 3);
    QCOMPARE(upload(true), clean);
}

void ArticleExchangesTest::badAddressMidUploadFreesLink()
{
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy stopped(&rig.exchanges, &ArticleExchanges::stopped);
    rig.table.setCell(ArticleColumn::Name, 1, QStringLiteral("HLEB"));
    rig.table.setCell(ArticleColumn::Barcode, 1, QStringLiteral("123"));
    rig.exchanges.BtnAMasUnosClick();
    rig.reply(Cmd::WriteArticle);
    // Changed while the barcode of row 1 is on its way. Its acknowledgement is still handled, and
    // the conversion fails when the record for row 2 is framed.
    rig.link.setDeviceAddress(QStringLiteral("abc"));
    rig.reply(Cmd::WriteBarcode);

    QCOMPARE(rig.written().size(), 2);
    QCOMPARE(rig.notifier.errors,
             QStringList{QStringLiteral("'abc' is not a valid integer value")});
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    // The upload had already moved on to row 2 when the request could not be built.
    QCOMPARE(rig.link.CurrentIndex, 2);
    QCOMPARE(stopped.size(), 1);
}

// The deletion is one request without data. It leaves the read and upload position alone and,
// unlike the other operations, does not lock navigation while it waits.
void ArticleExchangesTest::barcodeDeletionLeavesGridAndNavigation()
{
    ArticleRig rig(QStringLiteral(","));
    QSignalSpy finished(&rig.exchanges, &ArticleExchanges::finished);
    rig.link.CurrentIndex = 42;
    rig.notifier.status = QStringLiteral("old");
    rig.exchanges.btnBrisanjeClick();
    QCOMPARE(rig.written(), QList<QByteArray>{hex("AA 55 01 2F 00 D0")});
    // The old text is cleared when the request goes out, and the result appears with the
    // acknowledgement.
    QCOMPARE(rig.notifier.status, QString());
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(rig.link.awaitingReply());

    rig.reply(Cmd::DeleteBarcodes);
    QCOMPARE(rig.notifier.status, QStringLiteral("Обрисани баркодови"));
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.link.CurrentIndex, 42);
    // Still the start-up value: the grid is not refreshed after the device drops its barcodes.
    QCOMPARE(rig.table.cell(ArticleColumn::Barcode, 1), QStringLiteral("000000000000"));
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<ArticleOp>(), ArticleOp::DeleteBarcodes);
}

// Creates a core application without a GUI; the time-out test needs its event loop for the link's
// timer. The moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ArticleExchangesTest)
#include "tst_articleexchanges.moc"
