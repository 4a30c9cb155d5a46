/*
 * Checks the conversion between table or editor text and the fixed-size department and operator
 * records, with no link involved. Tests with a _data slot take their cases from it: encoders are
 * given cells or editor indexes and yield bytes plus a status, decoders are given bytes and yield
 * cell texts. Expected records are spelled out in hex so that a shifted field shows. Two failures
 * are kept apart throughout: a conversion error carries a message quoting the text, while a data
 * error carries none.
 */
#include "departments/departmentexchanges.h"
#include "departments/departmentrecord.h"
#include "operators/operatorrecord.h"
#include "support/bytes.h"
#include "support/outcome.h"

#include <QtTest>

using namespace vantro;

namespace {

const QString Comma = QStringLiteral(",");

// A department record with every field given as the frame prints it.
QByteArray departmentBytes(const char* number, const char* price, const char* group,
                           const char* tax, const char* turnover, const QByteArray& name,
                           const char* flags, const char* sold)
{
    // The parts must add up to 2 + 4 + 1 + 1 + 5 + 18 + 1 + 4 = 36 bytes. The assertion catches a
    // mistyped case in debug builds; where Qt's assertions are switched off, such a record would
    // go on to the comparison.
    QByteArray r = hex(number) + hex(price) + hex(group) + hex(tax) + hex(turnover) + name +
                   hex(flags) + hex(sold);
    Q_ASSERT(r.size() == DepartmentRecord::Size);
    return r;
}

QByteArray name18(const QByteArray& bytes)
{
    // Takes bytes already in the register's character set, at most 18 of them. A longer name is
    // not cut here, so the record would come out too long.
    return bytes + zeros(18 - int(bytes.size()));
}

QByteArray name12(const QByteArray& bytes)
{
    return bytes + zeros(12 - int(bytes.size()));
}

// "Одељење број један" in the register's character set: 18 characters, no terminator.
const QByteArray EighteenCharName = hex("91 A4 A6 AD A6 B0 A6 20 A1 B3 B1 AA 20 AA A6 A4 A0 AF");

} // namespace

namespace {
// The error column's word for a data error, which has no text of its own.
const QString kDataError = QStringLiteral("data error");
} // namespace

// Encoding and decoding have separate tests because they do not mirror each other in every field:
// group 0 and short operator codes come back changed.
class DepartmentRecordsTest : public QObject
{
    Q_OBJECT
private slots:
    void editorRecord_data();
    void editorRecord();
    void rowRecord_data();
    void rowRecord();
    void rowRecordIgnoresReadOnlyColumns();
    void rowFaultNamesTheCell_data();
    void rowFaultNamesTheCell();
    void editorCellsAfterWrite();
    void decodeDepartment_data();
    void decodeDepartment();
    void decodeDepartmentUsesGivenSeparator();
    void operatorRow_data();
    void operatorRow();
    void decodeOperator_data();
    void decodeOperator();
    void operatorCodeComesBackLeftPadded();
};

// The editor gives list indexes, not texts: number index 2 means department 3, while the group and
// tax indexes go into the record unchanged.
void DepartmentRecordsTest::editorRecord_data()
{
    QTest::addColumn<int>("numberIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<int>("taxIndex");
    QTest::addColumn<Outcome>("status");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");

    QTest::newRow("department 3 at 12,5")
        << 2 << QString() << "12,5" << 0 << 0 << Outcome::Ok
        << departmentBytes("00 03", "00 00 04 E2", "00", "00", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // Prices are sent in hundredths as four big-endian bytes: 0,53 is 53, or 35 in hex.
    QTest::newRow("price 0,53") << 0 << QString() << "0,53" << 0 << 0 << Outcome::Ok
                                << departmentBytes("00 01", "00 00 00 35", "00", "00",
                                                   "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
                                << QString();
    // An empty price is allowed and counts as zero; it does not fail as an empty group cell does
    // in a table row.
    QTest::newRow("empty price sends zero")
        << 0 << QString() << QString() << 0 << 0 << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // The last item of each list: number index 9 goes out as 0A, group index 9 as 09 and tax index
    // 8 as 08.
    QTest::newRow("CB_brOd 10, CB_OdOd 10, tax К")
        << 9 << QString() << "1" << 9 << 8 << Outcome::Ok
        << departmentBytes("00 0A", "00 00 00 64", "09", "08", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // The name fills its field completely, so the flags byte follows its last letter directly and
    // a reader must stop at 18 bytes, not at a zero.
    QTest::newRow("18-character name has no terminator")
        << 0 << "Одељење број један"
        << "0" << 0 << 2 << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "02", "00 00 00 00 00", EighteenCharName,
                           "00", "00 00 00 00")
        << QString();
    // The 22 characters lose their last four without an error, which leaves the same bytes as the
    // case above.
    QTest::newRow("longer name cut to 18")
        << 0 << "Одељење број једанаест"
        << "0" << 0 << 0 << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", EighteenCharName,
                           "00", "00 00 00 00")
        << QString();
    QTest::newRow("short name zero padded")
        << 0 << "Sok"
        << "0" << 0 << 0 << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", name18("Sok"),
                           "00", "00 00 00 00")
        << QString();
    // With a comma as separator, a point is refused as a data error and is not taken as a
    // thousands mark or a second kind of separator.
    QTest::newRow("point where the separator is a comma")
        << 0 << QString() << "12.5" << 0 << 0 << Outcome::DataError << QByteArray() << QString();
    QTest::newRow("leading minus")
        << 0 << QString() << "-1" << 0 << 0 << Outcome::DataError << QByteArray() << QString();
    QTest::newRow("trailing minus")
        << 0 << QString() << "1-" << 0 << 0 << Outcome::DataError << QByteArray() << QString();
    // Each character is allowed in a price, but the whole is no number, so the failure is a
    // conversion error with a message.
    QTest::newRow("two separators")
        << 0 << QString() << "1,2,3" << 0 << 0 << Outcome::ConversionError << QByteArray()
        << "'1,2,3' is not a valid floating point value";
    // Index 9 is one past the nine tax letters and must not reach the record as a byte.
    QTest::newRow("tax index outside the list")
        << 0 << QString() << "1" << 0 << 9 << Outcome::DataError << QByteArray() << QString();
    QTest::newRow("number index outside the list")
        << 10 << QString() << "1" << 0 << 0 << Outcome::DataError << QByteArray() << QString();
    // Control characters such as a line break are refused inside a name, not removed or replaced.
    QTest::newRow("line break in the name")
        << 0 << "a\r\nb"
        << "1" << 0 << 0 << Outcome::DataError << QByteArray() << QString();
}

// Compares outcome and message for every case, but the bytes only on success, so these cases
// promise nothing about the output buffer after a failure.
void DepartmentRecordsTest::editorRecord()
{
    QFETCH(int, numberIndex);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(int, groupIndex);
    QFETCH(int, taxIndex);
    QFETCH(Outcome, status);
    QFETCH(QByteArray, record);
    QFETCH(QString, error);

    const DepartmentEditor editor{numberIndex, name, price, groupIndex, taxIndex};
    QByteArray bytes;
    const Status result = encodeDepartmentEditor(editor, bytes, Comma);
    QCOMPARE(outcomeOf(result), status);
    QCOMPARE(result.error(), error);
    if (status == Outcome::Ok)
        QCOMPARE(bytes.toHex(' '), record.toHex(' '));
}

// Here the cells are texts as the table shows them, so group and tax have to be turned back into
// bytes: group 1 becomes 00 and the first tax letter becomes 00.
void DepartmentRecordsTest::rowRecord_data()
{
    QTest::addColumn<QStringList>("cells"); // number, name, price, group, tax
    QTest::addColumn<Outcome>("status");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");

    QTest::newRow("department 3 at 12,5")
        << QStringList{"3", "", "12,5", "1", "А"} << Outcome::Ok
        << departmentBytes("00 03", "00 00 04 E2", "00", "00", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // Group 10 becomes 09. The J is the Latin letter, at index 7 of the tax list, and the empty
    // price again gives zero.
    QTest::newRow("group 10, tax J, empty price")
        << QStringList{"10", "Пиће", "", "10", "J"} << Outcome::Ok
        << departmentBytes("00 0A", "00 00 00 00", "09", "07", "00 00 00 00 00",
                           name18(hex("92 A9 B6 A6")), "00", "00 00 00 00")
        << QString();
    QTest::newRow("control character in the name")
        << QStringList{"1", "Pi\u0001ce", "1", "1", "Д"} << Outcome::DataError << QByteArray()
        << QString();
    // One is subtracted from the group and the low byte kept, so 0 wraps round to FF.
    QTest::newRow("group 0 goes out as FF")
        << QStringList{"1", "", "1", "0", "Д"} << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 64", "FF", "02", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // Unlike the editor's indexes, a group typed into the table has no upper limit here: 11 minus
    // 1 goes out as 0A.
    QTest::newRow("group 11 is not range-checked")
        << QStringList{"1", "", "1", "11", "Д"} << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 64", "0A", "02", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    // The number field has two bytes: 65537 is 10001 in hex, and the leading 1 is lost without an
    // error, which leaves department 1.
    QTest::newRow("number low 16 bits")
        << QStringList{"65537", "", "0", "1", "А"} << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", zeros(18), "00",
                           "00 00 00 00")
        << QString();
    QTest::newRow("18-character name")
        << QStringList{"1", "Одељење број један", "0", "1", "А"} << Outcome::Ok
        << departmentBytes("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", EighteenCharName,
                           "00", "00 00 00 00")
        << QString();
    QTest::newRow("tax X is a data error")
        << QStringList{"1", "", "1", "1", "X"} << Outcome::DataError << QByteArray() << QString();
    // Tax letters are matched exactly, with no change of case, and the next case shows that a
    // digit is not taken as an index either.
    QTest::newRow("lower-case tax letter is a data error")
        << QStringList{"1", "", "1", "1", "д"} << Outcome::DataError << QByteArray() << QString();
    QTest::newRow("tax index text is a data error")
        << QStringList{"1", "", "1", "1", "2"} << Outcome::DataError << QByteArray() << QString();
    QTest::newRow("negative price")
        << QStringList{"1", "", "-1", "1", "А"} << Outcome::DataError << QByteArray() << QString();
    // Price, group and tax are all empty. The price is fine as zero, and of the other two the
    // group decides the result, as a conversion error.
    QTest::newRow("empty group cell")
        << QStringList{"1", "", "", "", ""} << Outcome::ConversionError << QByteArray()
        << "'' is not a valid integer value";
    QTest::newRow("letters in group")
        << QStringList{"1", "", "1", "abc", "А"} << Outcome::ConversionError << QByteArray()
        << "'abc' is not a valid integer value";
    // The price alone would be a data error, yet the group's conversion error is reported although
    // its column comes later. The outcome therefore does not depend simply on column order.
    QTest::newRow("conversion error wins over an earlier data error")
        << QStringList{"1", "", "-1", "x", "X"} << Outcome::ConversionError << QByteArray()
        << "'x' is not a valid integer value";
    // The encoder itself treats an empty number as an error. An upload has to look for the empty
    // cell before encoding if it is to end there normally.
    QTest::newRow("empty number cell")
        << QStringList{"", "", "1", "1", "А"} << Outcome::ConversionError << QByteArray()
        << "'' is not a valid integer value";
    // A stray letter makes the price a conversion error, whereas a minus sign or the wrong
    // separator makes it a data error.
    QTest::newRow("price that does not convert")
        << QStringList{"1", "", "1,5a", "1", "А"} << Outcome::ConversionError << QByteArray()
        << "'1,5a' is not a valid floating point value";
}

void DepartmentRecordsTest::rowRecord()
{
    QFETCH(QStringList, cells);
    QFETCH(Outcome, status);
    QFETCH(QByteArray, record);
    QFETCH(QString, error);

    DepartmentTable table;
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, 2, cells[c]);
    QByteArray bytes;
    const Status result = encodeDepartmentRow(table, 2, bytes, Comma);
    QCOMPARE(outcomeOf(result), status);
    QCOMPARE(result.error(), error);
    if (status == Outcome::Ok)
        QCOMPARE(bytes.toHex(' '), record.toHex(' '));
}

// Cells with several faults at once fix the order of the search: number, price and group are first
// tried for conversion, then name, price and tax for data errors. The result -1 means the row can
// be sent.
void DepartmentRecordsTest::rowFaultNamesTheCell_data()
{
    QTest::addColumn<QStringList>("cells"); // number, name, price, group, tax
    QTest::addColumn<int>("column");
    QTest::newRow("sent") << QStringList{"3", "a", "12,5", "1", "А"} << -1;
    QTest::newRow("number") << QStringList{"x", "a", "-1", "1", "X"}
                            << int(DepartmentColumn::Number);
    QTest::newRow("price that does not convert")
        << QStringList{"1", "a", "1,5a", "1", "X"} << int(DepartmentColumn::Price);
    // The price is already bad and stands further left, but its minus is only a data error, so the
    // group is named.
    QTest::newRow("group") << QStringList{"1", "a", "-1", "x", "X"} << int(DepartmentColumn::Group);
    // With no conversion error in the row, the leftmost data error counts: the control character
    // in the name comes before the negative price.
    QTest::newRow("name before price")
        << QStringList{"1", "a\u0001", "-1", "1", "X"} << int(DepartmentColumn::Name);
    QTest::newRow("negative price")
        << QStringList{"1", "a", "-1", "1", "X"} << int(DepartmentColumn::Price);
    QTest::newRow("tax") << QStringList{"1", "a", "1", "1", "X"} << int(DepartmentColumn::Tax);
}

void DepartmentRecordsTest::rowFaultNamesTheCell()
{
    QFETCH(QStringList, cells);
    QFETCH(int, column);
    DepartmentTable table;
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, 2, cells[c]);
    DepartmentLayout layout;
    // The layout needs the same separator as the encoder, or 12,5 would be judged by other rules
    // than those used for sending.
    layout.decimalSeparator = Comma;
    QCOMPARE(layout.faultColumn(table, 2), column);
}

// Turnover, sold and the three flags are filled in by a read and are never taken from the table on
// a write: their bytes stay zero although the cells hold values.
void DepartmentRecordsTest::rowRecordIgnoresReadOnlyColumns()
{
    DepartmentTable table;
    const QStringList cells = {"5", "Хлеб", "12,34", "2", "Г", "123,45", "1,5", "1", "1", "1"};
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, 5, cells[c]);
    QByteArray bytes;
    QVERIFY(encodeDepartmentRow(table, 5, bytes, Comma));
    QCOMPARE(bytes.toHex(' '), departmentBytes("00 05", "00 00 04 D2", "01", "01", "00 00 00 00 00",
                                               name18(hex("99 AC A6 A1")), "00", "00 00 00 00")
                                   .toHex(' '));
}

// Turns the editor's indexes back into cell texts for the table: 9 becomes 10 for number and
// group, and tax 7 becomes J. The empty price stays empty, although the record carries zero for
// it.
void DepartmentRecordsTest::editorCellsAfterWrite()
{
    const DepartmentRow cells = departmentEditorCells({9, "Воће", "", 9, 7});
    QCOMPARE(cells[DepartmentColumn::Number], QStringLiteral("10"));
    QCOMPARE(cells[DepartmentColumn::Name], QStringLiteral("Воће"));
    QCOMPARE(cells[DepartmentColumn::Price], QString());
    QCOMPARE(cells[DepartmentColumn::Group], QStringLiteral("10"));
    QCOMPARE(cells[DepartmentColumn::Tax], QStringLiteral("J"));
}

void DepartmentRecordsTest::decodeDepartment_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    const auto rec = [](const char* number, const char* price, const char* group, const char* tax,
                        const char* turnover, const QByteArray& name, const char* flags,
                        const char* sold) {
        return departmentBytes(number, price, group, tax, turnover, name, flags, sold);
    };
    // One record serves several cases below, each looking at a different column of it.
    const QByteArray plain = rec("00 01", "00 00 04 D2", "00", "02", "00 00 00 30 39",
                                 name18(hex("A4 A6 AD")), "05", "00 00 05 DC");
    // The high byte comes first: 01 02 is 1 * 256 + 2 = 258. The decoder takes the number as it
    // stands, without checking it against the ten table rows.
    QTest::newRow("number as sent")
        << rec("01 02", "00 00 00 00", "00", "00", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Number) << "258";
    QTest::newRow("price 00 00 04 D2") << plain << int(DepartmentColumn::Price) << "12,34";
    // 04 E2 is 1250 hundredths; the trailing zero is dropped, so the text matches what a user
    // types.
    QTest::newRow("price 12,5 without trailing zero")
        << rec("00 01", "00 00 04 E2", "00", "00", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Price) << "12,5";
    // Sold counts in thousandths, unlike price and turnover: 05 DC is 1500 and gives 1,5, not 15.
    QTest::newRow("sold 00 00 05 DC") << plain << int(DepartmentColumn::Sold) << "1,5";
    QTest::newRow("turnover 00 00 00 30 39")
        << plain << int(DepartmentColumn::Turnover) << "123,45";
    QTest::newRow("turnover zero")
        << rec("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Turnover) << "0";
    // The largest five-byte value, 1099511627775 hundredths, does not fit into 32 bits, so the sum
    // must be built in a wider type and shown to the last digit.
    QTest::newRow("turnover 2^40-1")
        << rec("00 01", "00 00 00 00", "00", "00", "FF FF FF FF FF", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Turnover) << "10995116277,75";
    QTest::newRow("group byte 0") << plain << int(DepartmentColumn::Group) << "1";
    QTest::newRow("group byte 9") << rec("00 01", "00 00 00 00", "09", "00", "00 00 00 00 00",
                                         zeros(18), "00", "00 00 00 00")
                                  << int(DepartmentColumn::Group) << "10";
    // FF is shown as group 1, not as 256 or 0, so a group 0 sent as FF comes back as 1.
    QTest::newRow("group byte FF")
        << rec("00 01", "00 00 00 00", "FF", "00", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Group) << "1";
    QTest::newRow("tax byte 2") << plain << int(DepartmentColumn::Tax) << "Д";
    QTest::newRow("tax byte 7 is Latin J")
        << rec("00 01", "00 00 00 00", "00", "07", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Tax) << "J";
    // A byte past the nine letters is shown as a plain number, so the value is neither lost nor
    // mistaken for a letter.
    QTest::newRow("tax byte 9 shown as its number")
        << rec("00 01", "00 00 00 00", "00", "09", "00 00 00 00 00", zeros(18), "00", "00 00 00 00")
        << int(DepartmentColumn::Tax) << "9";
    // 05 is 101 in binary: bit 0 is the sale ban, bit 1 the single transaction and bit 2 the whole
    // quantity.
    QTest::newRow("flags 05 sale ban") << plain << int(DepartmentColumn::SaleBan) << "1";
    QTest::newRow("flags 05 single transaction")
        << plain << int(DepartmentColumn::SingleTransaction) << "0";
    QTest::newRow("flags 05 whole quantity")
        << plain << int(DepartmentColumn::WholeQuantity) << "1";
    // FA is 11111010 in binary: of the three flags only bit 1 is set, and the five upper bits must
    // not leak into any column.
    const QByteArray highBits =
        rec("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", zeros(18), "FA", "00 00 00 00");
    QTest::newRow("flags FA sale ban") << highBits << int(DepartmentColumn::SaleBan) << "0";
    QTest::newRow("flags FA single transaction")
        << highBits << int(DepartmentColumn::SingleTransaction) << "1";
    QTest::newRow("flags FA whole quantity, bits 3-7 ignored")
        << highBits << int(DepartmentColumn::WholeQuantity) << "0";
    QTest::newRow("three letters then zeros") << plain << int(DepartmentColumn::Name) << "дељ";
    QTest::newRow("18 non-zero bytes") << rec("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00",
                                              EighteenCharName, "00", "00 00 00 00")
                                       << int(DepartmentColumn::Name) << "Одељење број један";
    // The first zero byte ends the name, so the 41 42 behind it does not appear.
    QTest::newRow("first name byte zero")
        << rec("00 01", "00 00 00 00", "00", "00", "00 00 00 00 00", name18(hex("00 41 42")), "00",
               "00 00 00 00")
        << int(DepartmentColumn::Name) << "";
}

void DepartmentRecordsTest::decodeDepartment()
{
    QFETCH(QByteArray, record);
    QFETCH(int, column);
    QFETCH(QString, text);
    const DepartmentRow row = decodeDepartmentRecord(raw(record), Comma);
    QCOMPARE(row[std::size_t(column)], text);
}

// The separator affects only the text: the same bytes give 12.34 instead of 12,34, in all three
// columns that have decimals.
void DepartmentRecordsTest::decodeDepartmentUsesGivenSeparator()
{
    const QByteArray record = departmentBytes("00 01", "00 00 04 D2", "00", "00", "00 00 00 30 39",
                                              zeros(18), "00", "00 00 05 DC");
    const DepartmentRow row = decodeDepartmentRecord(raw(record), QStringLiteral("."));
    QCOMPARE(row[DepartmentColumn::Price], QStringLiteral("12.34"));
    QCOMPARE(row[DepartmentColumn::Turnover], QStringLiteral("123.45"));
    QCOMPARE(row[DepartmentColumn::Sold], QStringLiteral("1.5"));
}

void DepartmentRecordsTest::operatorRow_data()
{
    QTest::addColumn<QStringList>("cells"); // number, name, code, reserved
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");

    // Code digits are packed two to a byte from the left and the rest is filled with F: 123
    // becomes 12 3F FF FF.
    QTest::newRow("operator 8, code 123")
        << QStringList{"8", "Петар", "123", ""}
        << hex("00 08") + name12(hex("92 A6 B5 A0 B3")) + hex("12 3F FF FF 00 00") << QString();
    // An empty code is sent as four zero bytes, not as filler, which makes it the same as the code
    // 00000000.
    QTest::newRow("empty code") << QStringList{"1", "", "", ""}
                                << hex("00 01") + zeros(12) + hex("00 00 00 00 00 00") << QString();
    QTest::newRow("code 12345678")
        << QStringList{"1", "", "12345678", ""}
        << hex("00 01") + zeros(12) + hex("12 34 56 78 00 00") << QString();
    // The ninth digit is cut off without an error, like the end of a name that is too long.
    QTest::newRow("code beyond 8 characters")
        << QStringList{"1", "", "123456789", ""}
        << hex("00 01") + zeros(12) + hex("12 34 56 78 00 00") << QString();
    QTest::newRow("code with blanks around")
        << QStringList{"1", "", "  123 ", ""} << hex("00 01") + zeros(12) + hex("12 3F FF FF 00 00")
        << QString();
    // Any other character than a digit would be packed into some digit.
    QTest::newRow("blank inside the code is a data error")
        << QStringList{"1", "", "1 3", ""} << QByteArray() << kDataError;
    QTest::newRow("letter O for the digit 0 is a data error")
        << QStringList{"1", "", "1234567O", ""} << QByteArray() << kDataError;
    QTest::newRow("name with blanks and controls around")
        << QStringList{"2", " \t Ana\r\n ", "", ""}
        << hex("00 02") + name12("Ana") + hex("00 00 00 00 00 00") << QString();
    // DEL and the C1 controls are control characters too: trimmed at the ends, kept inside.
    QTest::newRow("name with DEL and C1 controls around")
        << QStringList{"2", "\u007F\u0085 Ana\u009F\u0080\u007F", "", ""}
        << hex("00 02") + name12("Ana") + hex("00 00 00 00 00 00") << QString();
    // A C1 control inside the name is replaced by one question mark and the row still goes out,
    // whereas DEL or a line break in the same place refuses it.
    QTest::newRow("C1 inside the name goes out as ?")
        << QStringList{"2", "AN\u0085A", "", ""}
        << hex("00 02") + name12("AN?A") + hex("00 00 00 00 00 00") << QString();
    QTest::newRow("DEL inside the name is a data error")
        << QStringList{"2", "A\u007FNA", "", ""} << QByteArray() << kDataError;
    QTest::newRow("line break inside the name is a data error")
        << QStringList{"2", "a\r\nb", "", ""} << QByteArray() << kDataError;
    QTest::newRow("code with DEL and C1 controls around")
        << QStringList{"1", "", "\u0080\u007F123 \u009F", ""}
        << hex("00 01") + zeros(12) + hex("12 3F FF FF 00 00") << QString();
    QTest::newRow("DEL inside the code is a data error")
        << QStringList{"1", "", "1\u007F3", ""} << QByteArray() << kDataError;
    QTest::newRow("15-character name cut to 12")
        << QStringList{"3", "ABCDEFGHIJKLMNO", "", ""}
        << hex("00 03") + QByteArray("ABCDEFGHIJKL") + hex("00 00 00 00 00 00") << QString();
    // The reserved bytes are always written as zero, so a value shown there after a read is not
    // sent back.
    QTest::newRow("reserved cell never sent")
        << QStringList{"4", "", "", "999"} << hex("00 04") + zeros(12) + hex("00 00 00 00 00 00")
        << QString();
    QTest::newRow("number not a whole number")
        << QStringList{"x", "", "", ""} << QByteArray() << "'x' is not a valid integer value";
}

void DepartmentRecordsTest::operatorRow()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, record);
    QFETCH(QString, error);

    OperatorTable table;
    for (int c = 0; c < cells.size(); ++c)
        table.setCell(c, 3, cells[c]);
    QByteArray bytes;
    const Status result = encodeOperatorRow(table, 3, bytes);
    QCOMPARE(!result && result.kind() == ErrorKind::Data ? kDataError : result.error(), error);
    QCOMPARE(bool(result), error.isEmpty());
    if (result)
        QCOMPARE(bytes.toHex(' '), record.toHex(' '));
}

void DepartmentRecordsTest::decodeOperator_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("row");

    QTest::newRow("code 12 3F FF FF")
        << hex("00 08") + name12(hex("92 A6 B5 A0 B3")) + hex("12 3F FF FF 00 00")
        << QStringList{"8", "Петар", "00000123", "0"};
    // Four zero bytes and four bytes of filler, as in the reserved case below, both come out as
    // eight zeros; the text does not tell them apart.
    QTest::newRow("code all zero") << hex("00 01") + zeros(12) + hex("00 00 00 00 00 00")
                                   << QStringList{"1", "", "00000000", "0"};
    QTest::newRow("code 12345678") << hex("00 01") + zeros(12) + hex("12 34 56 78 00 00")
                                   << QStringList{"1", "", "12345678", "0"};
    // The two reserved bytes are one big-endian number: 01 00 is 256.
    QTest::newRow("reserved 01 00") << hex("00 01") + zeros(12) + hex("FF FF FF FF 01 00")
                                    << QStringList{"1", "", "00000000", "256"};
    QTest::newRow("twelve non-zero name bytes")
        << hex("00 02") + QByteArray("ABCDEFGHIJKL") + hex("12 34 FF FF 00 00")
        << QStringList{"2", "ABCDEFGHIJKL", "00001234", "0"};
    QTest::newRow("name starting with zero byte")
        << hex("00 02") + name12(hex("00 41 42 43")) + hex("12 34 FF FF 00 00")
        << QStringList{"2", "", "00001234", "0"};
}

void DepartmentRecordsTest::decodeOperator()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, row);
    // Stops a case with a wrong number of bytes here, before it can show up as a puzzling
    // difference in the cells.
    QCOMPARE(record.size(), OperatorRecord::Size);
    const OperatorRow cells = decodeOperatorRecord(raw(record));
    QCOMPARE(QStringList(cells.begin(), cells.end()), row);
}

// A code does not return as it was typed: 123 is sent as 12 3F FF FF and decoded to eight digits
// with zeros in front. Code that compares a table before and after a round trip must allow for
// this.
void DepartmentRecordsTest::operatorCodeComesBackLeftPadded()
{
    OperatorTable table;
    table.setCell(OperatorColumn::Code, 1, QStringLiteral("123"));
    QByteArray bytes;
    QVERIFY(encodeOperatorRow(table, 1, bytes));
    QCOMPARE(decodeOperatorRecord(raw(bytes))[OperatorColumn::Code], QStringLiteral("00000123"));
}

QTEST_GUILESS_MAIN(DepartmentRecordsTest)
#include "tst_departmentrecords.moc"
