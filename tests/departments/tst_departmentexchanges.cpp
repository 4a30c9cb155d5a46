/*
 * Plays the register's side of the department and operator exchanges over a fake serial line and
 * checks the frames sent, the table cells filled and how a run ends. A test builds a fresh Rig,
 * fills cells or the editor, starts a run through a button handler and injects reply frames. The
 * next request is written while a reply is being handled, so written frames can be counted right
 * after an injection. The link keeps the state that outlives a step: CurrentIndex, MassUpload, the
 * receive buffer and the navigation and waiting flags. A normal end emits finished, an error emits
 * stopped.
 */
#include "departmentrig.h"
#include "fields/encodings.h"
#include "support/bytes.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;

namespace {

// Set when an upload starts. It stays on show when an error stops the run, whereas a normal end
// replaces it with UploadDone.
const QString UploadRunning = QStringLiteral("Масован унос одељења у току.Молимо сачекајте...");
const QString UploadDone = QStringLiteral("Завршен масован унос одељења.");

// The time-out is long enough never to fire: these tests do not wait on it.
struct Rig : DepartmentRigOn<FakeSerialLine>
{
    Rig() : DepartmentRigOn(600000) {}
};

// Reply 0x17 with turnover 123,45 and sold 1,5.
QByteArray departmentReply(int number, const char* price, quint8 group, quint8 tax,
                           const QByteArray& name, const char* flags)
{
    // The fields add up to 36 bytes: number 2, price 4, group 1, tax 1, turnover 5, name 18, flags
    // 1, sold 4. Numbers are big-endian: 00 00 00 30 39 is 12345 hundredths, 123,45, and 00 00 05
    // DC is 1500 thousandths, 1,5. The name must already be in the register's character set and at
    // most 18 bytes long; a longer one is not cut and would push flags and sold out of place.
    const QByteArray data = recordNumberData(number) + hex(price) + QByteArray(1, char(group)) +
                            QByteArray(1, char(tax)) + hex("00 00 00 30 39") + name +
                            zeros(18 - int(name.size())) + hex(flags) + hex("00 00 05 DC");
    return replyFrame(Cmd::ReadDepartment, data);
}

// The record bytes (frame offsets 5 to 40) of a written department request.
QByteArray recordOf(const QByteArray& frame)
{
    // Drops the five header bytes and the check byte at the end, so a 42-byte department frame
    // gives 36 bytes and a 26-byte operator frame gives 20.
    return frame.mid(Frame::HeaderSize, frame.size() - Frame::Overhead);
}

} // namespace

// One register link over the fake line, with the department and operator exchanges on it.
class DepartmentExchangesTest : public QObject
{
    Q_OBJECT
private slots:
    void readFillsTenRowsInOrderAndStops();
    void replyForAnotherDepartmentAnswersNothing();
    // Qt Test takes a test's rows from the slot of the same name with _data appended and runs the
    // test once per row, so the two names must stay in step.
    void singleWriteSendsEditorRecordAndCopiesItOnAck_data();
    void singleWriteSendsEditorRecordAndCopiesItOnAck();
    void singleWriteDataErrorSendsNothing_data();
    void singleWriteDataErrorSendsNothing();
    void singleWriteConversionErrorShowsErrorBox();
    void singleWriteWithoutAckLeavesTableAlone();
    void massUploadOfUntouchedTableStopsAtRowOne();
    void massUploadSendsTenRowsWithZeroTotals();
    void massUploadStopsAtEmptyNumberCell();
    void massUploadDataErrorInLaterRowStopsWithDialog();
    void conversionErrorInReplyHandlerEmptiesBufferAndLinkStaysUsable();
    void badAddressStopsReadBeforeSending();

    void operatorReadFillsEightRowsAndStops();
    void operatorWriteSendsEightRecordsAndStops();
    void operatorWriteStopsAtEmptyNumberCell();
    void operatorNumberNotIntegerInReplyHandlerEmptiesBuffer();
};

// Walks through a whole read: the click asks for department 1, then reply k fills row k and
// triggers the request for k + 1, until the tenth reply ends the run.
void DepartmentExchangesTest::readFillsTenRowsInOrderAndStops()
{
    Rig rig;
    QSignalSpy finished(&rig.departmentExchanges, &DepartmentExchanges::finished);
    // A leftover in the last row shows that old contents go at the click, not when the row's own
    // reply arrives.
    rig.departments.setCell(DepartmentColumn::Name, 10, QStringLiteral("старо"));
    rig.departmentExchanges.BtnRPodOClick();
    QCOMPARE(rig.notifier.status, QStringLiteral("Читање одељења у току.Молимо сачекајте..."));
    QVERIFY(rig.departments.cell(DepartmentColumn::Name, 10).isEmpty());
    QCOMPARE(rig.written().size(), 1);
    // The last byte brings the sum of the bytes after AA 55 to zero modulo 256: 01 + 17 + 02 + 00
    // + 01 is 1B, and 1B + E5 is 100.
    QCOMPARE(rig.written().last().toHex(' '), hex("AA 55 01 17 02 00 01 E5").toHex(' '));
    QVERIFY(!rig.link.navigationEnabled());
    QVERIFY(rig.link.awaitingReply());

    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(rig.written().size(), k);
        QCOMPARE(rig.written().last(),
                 BuildRequest("1", Cmd::ReadDepartment, recordNumberData(k)).value());
        // The group byte is one less than the group shown, so row 3 gets byte 2. Row 10 gets FF
        // instead, the byte that stands for group 0 when a row is written.
        const quint8 group = k == 10 ? 0xFF : quint8(k - 1);
        rig.port.inject(departmentReply(k, "00 00 04 D2", group, 2, hex("A4 A6 AD"), "05"));
        QCOMPARE(rig.link.rxBuffer().count(), 0);
    }
    QCOMPARE(rig.written().size(), 10);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршено читање одељења."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Read);
    // The index has moved past the last row, so a completed read leaves 11 and not 10.
    QCOMPARE(rig.link.CurrentIndex, 11);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());

    // Traced from reply 3: 04 D2 is 1234 hundredths, group byte 2 shows as 3, tax byte 2 is the
    // third letter, and flags 05 sets bits 0 and 2, which gives 1, 0, 1 in the last three columns.
    const QStringList row3 = {"3", "дељ", "12,34", "3", "Д", "123,45", "1,5", "1", "0", "1"};
    for (int c = 0; c < row3.size(); ++c)
        QCOMPARE(rig.departments.cell(c, 3), row3[c]);
    // FF reads back as group 1, so a group 0 that was written does not survive a read.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Group, 10), QStringLiteral("1"));
}

// A well-formed reply with the right command but the wrong department number must not count as the
// answer. Otherwise a late frame could fill the wrong row and set off the next request.
void DepartmentExchangesTest::replyForAnotherDepartmentAnswersNothing()
{
    Rig rig;
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    rig.departmentExchanges.BtnRPodOClick();
    const QByteArray other = departmentReply(7, "00 00 00 64", 0, 9, "Sok", "00");
    rig.port.inject(other);
    // The whole frame is reported as dropped, neither row 1 nor row 7 is touched, and the link
    // goes on waiting for department 1.
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.at(0).at(0).toByteArray(), other);
    QCOMPARE(rig.written().size(), 1);
    QVERIFY(rig.departments.cell(DepartmentColumn::Name, 1).isEmpty());
    QVERIFY(rig.departments.cell(DepartmentColumn::Name, 7).isEmpty());
    QVERIFY(!rig.link.navigationEnabled());

    // Its own reply still answers, into the row asked for.
    rig.port.inject(departmentReply(1, "00 00 00 64", 0, 9, "Sok", "00"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Number, 1), QStringLiteral("1"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Name, 1), QStringLiteral("Sok"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Tax, 1), QStringLiteral("9"));
    QCOMPARE(rig.written().last(),
             BuildRequest("1", Cmd::ReadDepartment, recordNumberData(2)).value());
}

void DepartmentExchangesTest::singleWriteSendsEditorRecordAndCopiesItOnAck_data()
{
    QTest::addColumn<int>("numberIndex");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<int>("taxIndex");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QStringList>("cells");

    // Index 2 is department 3, sent as 00 03, and 12,5 is 1250 hundredths, 04 E2. The zeros cover
    // turnover, name, flags and sold.
    QTest::newRow("department 3 at 12,5")
        << 2 << "12,5" << 0 << 0
        << hex("AA 55 01 47 24 00 03 00 00 04 E2 00 00") + zeros(5 + 18 + 1 + 4) + hex("AB")
        << QStringList{"3", "", "12,5", "1", "А"};
    // The number goes out as index plus one (9 gives 0A), but the group byte is the index itself
    // (9 gives 09), while the table shows group 10.
    QTest::newRow("empty price sends zero and leaves the cell empty")
        << 9 << "" << 9 << 0
        << hex("AA 55 01 47 24 00 0A 00 00 00 00 09 00") + zeros(28) + hex("81")
        << QStringList{"10", "", "", "10", "А"};
    QTest::newRow("last item of each list")
        << 9 << "1" << 9 << 8
        << hex("AA 55 01 47 24 00 0A 00 00 00 64 09 08") + zeros(28) + hex("15")
        << QStringList{"10", "", "1", "10", "К"};
}

// Writes one department from the editor and checks that its cells reach the table on the
// acknowledgement and not before, so that the table shows nothing the register has not confirmed.
void DepartmentExchangesTest::singleWriteSendsEditorRecordAndCopiesItOnAck()
{
    Rig rig;
    QFETCH(int, numberIndex);
    QFETCH(QString, price);
    QFETCH(int, groupIndex);
    QFETCH(int, taxIndex);
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, cells);

    QSignalSpy finished(&rig.departmentExchanges, &DepartmentExchanges::finished);
    const int row = numberIndex + 1;
    // Marks the cells from the name on with their column number, so that a cell the write leaves
    // alone can be told from one it overwrites.
    for (int c = DepartmentColumn::Name; c < DepartmentColumn::Count; ++c)
        rig.departments.setCell(c, row, QStringLiteral("x%1").arg(c));
    // A flag left over from an earlier upload must be cleared by a single write; the check after
    // the click relies on it being set here.
    rig.link.MassUpload = true;
    rig.editor = {numberIndex, QString(), price, groupIndex, taxIndex};
    rig.departmentExchanges.BtnWPodOClick();
    QVERIFY(!rig.link.MassUpload);
    QCOMPARE(rig.written().size(), 1);
    QCOMPARE(rig.written().last().toHex(' '), frame.toHex(' '));
    QVERIFY(!rig.link.navigationEnabled());
    // The request is out but unanswered, so the price cell still holds its mark.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Price, row), QStringLiteral("x2"));

    rig.reply(Cmd::WriteDepartment, hex("00 01"));
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен упис одељења"));
    // The editor supplies number, name, price, group and tax. Its empty name replaces the mark
    // too, while the columns from turnover on keep theirs.
    for (int c = 0; c <= DepartmentColumn::Tax; ++c)
        QCOMPARE(rig.departments.cell(c, row), cells[c]);
    for (int c = DepartmentColumn::Turnover; c < DepartmentColumn::Count; ++c)
        QCOMPARE(rig.departments.cell(c, row), QStringLiteral("x%1").arg(c));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(rig.written().size(), 1);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(rig.link.navigationEnabled());
}

void DepartmentExchangesTest::singleWriteDataErrorSendsNothing_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("numberIndex");
    QTest::addColumn<int>("groupIndex");
    QTest::addColumn<int>("taxIndex");
    QTest::newRow("point where the separator is a comma") << "12.5" << 0 << 0 << 0;
    QTest::newRow("leading minus") << "-1" << 0 << 0 << 0;
    QTest::newRow("trailing minus") << "1-" << 0 << 0 << 0;
    // One past the last item of each list: no made-up value goes out.
    QTest::newRow("number index 10") << "1" << 10 << 0 << 0;
    QTest::newRow("group index 10") << "1" << 0 << 10 << 0;
    QTest::newRow("tax index 9") << "1" << 0 << 0 << 9;
}

// A data error is found before anything is written. It brings up the attention dialog and not the
// error box, emits stopped and leaves the link free for the next run.
void DepartmentExchangesTest::singleWriteDataErrorSendsNothing()
{
    Rig rig;
    QFETCH(QString, price);
    QFETCH(int, numberIndex);
    QFETCH(int, groupIndex);
    QFETCH(int, taxIndex);
    QSignalSpy stopped(&rig.departmentExchanges, &DepartmentExchanges::stopped);
    rig.editor = {numberIndex, QString(), price, groupIndex, taxIndex};
    rig.departmentExchanges.BtnWPodOClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.dialogs.size(), 1);
    QCOMPARE(rig.notifier.dialogs.first(), qMakePair(Titles::Attention, Texts::DataError));
    QVERIFY(rig.notifier.errors.isEmpty());
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Write);
}

// Two commas pass as price characters but do not form a number, so this ends in the error box with
// the text quoted, unlike the sign and separator cases, which end in the dialog.
void DepartmentExchangesTest::singleWriteConversionErrorShowsErrorBox()
{
    Rig rig;
    rig.editor.price = QStringLiteral("1,2,3");
    rig.departmentExchanges.BtnWPodOClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.errors, QStringList{"'1,2,3' is not a valid floating point value"});
    QVERIFY(rig.notifier.dialogs.isEmpty());
    QVERIFY(rig.link.navigationEnabled());
}

void DepartmentExchangesTest::singleWriteWithoutAckLeavesTableAlone()
{
    Rig rig;
    rig.editor = {0, QStringLiteral("Хлеб"), QStringLiteral("5"), 1, 1};
    rig.departmentExchanges.BtnWPodOClick();
    QCOMPARE(rig.written().size(), 1);
    // A reply of another code is not the acknowledgement.
    rig.reply(Cmd::WriteOperator);
    QVERIFY(rig.departments.cell(DepartmentColumn::Name, 1).isEmpty());
    QVERIFY(rig.link.awaitingReply());
}

// The start-up table has its number cells filled but its group cells empty. The empty text in the
// message is therefore the group of row 1; an empty number would have ended the run as finished.
void DepartmentExchangesTest::massUploadOfUntouchedTableStopsAtRowOne()
{
    Rig rig;
    QSignalSpy stopped(&rig.departmentExchanges, &DepartmentExchanges::stopped);
    rig.departmentExchanges.BtnOMasUnosClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.errors, QStringList{"'' is not a valid integer value"});
    QVERIFY(rig.notifier.dialogs.isEmpty());
    QCOMPARE(rig.notifier.status, UploadRunning);
    // An upload stopped by an error leaves MassUpload set and CurrentIndex at the failing row, but
    // navigation is free again and no reply is awaited.
    QVERIFY(rig.link.MassUpload);
    QCOMPARE(rig.link.CurrentIndex, 1);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Upload);
}

// Uploads a full table and compares every record byte for byte, acknowledging one frame at a time;
// the tenth acknowledgement ends the run without another request.
void DepartmentExchangesTest::massUploadSendsTenRowsWithZeroTotals()
{
    Rig rig;
    QSignalSpy finished(&rig.departmentExchanges, &DepartmentExchanges::finished);
    for (int r = 1; r <= 10; ++r) {
        // Row 4 has group 0 to bring out the FF byte, and row 10 goes back to the first tax letter
        // because the list has nine. The columns from turnover on hold values that must not show
        // up in the frame.
        const QStringList cells = {QString::number(r),
                                   QStringLiteral("Sok"),
                                   QStringLiteral("12,5"),
                                   r == 4 ? QStringLiteral("0") : QString::number(r),
                                   TaxLetters().at(r - 1 < 9 ? r - 1 : 0),
                                   QStringLiteral("99"),
                                   QStringLiteral("7"),
                                   "1",
                                   "1",
                                   "1"};
        for (int c = 0; c < cells.size(); ++c)
            rig.departments.setCell(c, r, cells[c]);
    }
    rig.departmentExchanges.BtnOMasUnosClick();
    QCOMPARE(rig.notifier.status, UploadRunning);
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(rig.written().size(), k);
        QVERIFY(!rig.link.navigationEnabled());
        const QByteArray frame = rig.written().last();
        QCOMPARE(frame.size(), 42);
        QCOMPARE(frame.left(5), hex("AA 55 01 47 24"));
        const QByteArray group(1, char(k == 4 ? 0xFF : k - 1));
        const QByteArray tax(1, char(k - 1 < 9 ? k - 1 : 0));
        // After the tax byte come five zeros for turnover, the name filled up to 18 bytes (3 +
        // 15), one zero for the flags and four for sold, whatever the cells hold.
        QCOMPARE(recordOf(frame).toHex(' '),
                 (recordNumberData(k) + hex("00 00 04 E2") + group + tax + zeros(5) + "Sok" +
                  zeros(15) + zeros(1) + zeros(4))
                     .toHex(' '));
        QCOMPARE(quint8(frame.back()), CRC1(frame));
        rig.reply(Cmd::WriteDepartment);
        QCOMPARE(rig.link.rxBuffer().count(), 0);
    }
    QCOMPARE(rig.written().size(), 10);
    QCOMPARE(rig.notifier.status, UploadDone);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Upload);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(rig.link.MassUpload);
}

// An empty number cell marks the end of the list and is no error: rows 1 to 3 go out, and the
// third acknowledgement ends the run as finished although rows 5 to 10 are filled.
void DepartmentExchangesTest::massUploadStopsAtEmptyNumberCell()
{
    Rig rig;
    QSignalSpy finished(&rig.departmentExchanges, &DepartmentExchanges::finished);
    for (int r = 1; r <= 10; ++r) {
        rig.departments.setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        rig.departments.setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    rig.departments.setCell(DepartmentColumn::Number, 4, QString());
    rig.departmentExchanges.BtnOMasUnosClick();
    rig.acknowledge(Cmd::WriteDepartment, 3);
    QCOMPARE(rig.written().size(), 3);
    QCOMPARE(rig.notifier.status, UploadDone);
    QCOMPARE(finished.size(), 1);
    QVERIFY(rig.notifier.errors.isEmpty());
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
}

// Row 2 is encoded while the acknowledgement of row 1 is being handled, so the error arises inside
// the reply handler. That path must still empty the receive buffer and release the link.
void DepartmentExchangesTest::massUploadDataErrorInLaterRowStopsWithDialog()
{
    Rig rig;
    QSignalSpy stopped(&rig.departmentExchanges, &DepartmentExchanges::stopped);
    for (int r = 1; r <= 10; ++r) {
        rig.departments.setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        rig.departments.setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    rig.departments.setCell(DepartmentColumn::Tax, 2, QStringLiteral("X"));
    rig.departmentExchanges.BtnOMasUnosClick();
    QCOMPARE(rig.written().size(), 1);
    rig.reply(Cmd::WriteDepartment);
    QCOMPARE(rig.written().size(), 1);
    QCOMPARE(rig.notifier.dialogs.size(), 1);
    QCOMPARE(rig.notifier.dialogs.first(), qMakePair(Titles::Attention, Texts::DataError));
    QCOMPARE(rig.notifier.status, UploadRunning);
    // The index already points at the row that could not be sent, not at the last one
    // acknowledged.
    QCOMPARE(rig.link.CurrentIndex, 2);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(stopped.size(), 1);
}

// The same path with a conversion error, which goes to the error box. A read started afterwards
// proves that nothing from the stopped upload stays behind.
void DepartmentExchangesTest::conversionErrorInReplyHandlerEmptiesBufferAndLinkStaysUsable()
{
    Rig rig;
    for (int r = 1; r <= 10; ++r) {
        rig.departments.setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        rig.departments.setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    rig.departments.setCell(DepartmentColumn::Group, 2, QStringLiteral("abc"));
    rig.departmentExchanges.BtnOMasUnosClick();
    rig.reply(Cmd::WriteDepartment);
    QCOMPARE(rig.written().size(), 1);
    QCOMPARE(rig.notifier.errors, QStringList{"'abc' is not a valid integer value"});
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());

    rig.departmentExchanges.BtnRPodOClick();
    QCOMPARE(rig.written().size(), 2);
    rig.port.inject(departmentReply(1, "00 00 00 64", 0, 0, "Sok", "00"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Price, 1), QStringLiteral("1"));
    // One upload frame, the read request for department 1 and, after its reply, the one for
    // department 2.
    QCOMPARE(rig.written().size(), 3);
}

// The device address is converted when the request is built, so a bad one stops the run with
// nothing on the line.
void DepartmentExchangesTest::badAddressStopsReadBeforeSending()
{
    Rig rig;
    QSignalSpy stopped(&rig.departmentExchanges, &DepartmentExchanges::stopped);
    rig.link.setDeviceAddress(QStringLiteral("a1"));
    rig.departmentExchanges.BtnRPodOClick();
    QVERIFY(rig.written().isEmpty());
    QCOMPARE(rig.notifier.errors, QStringList{"'a1' is not a valid integer value"});
    QCOMPARE(stopped.size(), 1);
}

void DepartmentExchangesTest::operatorReadFillsEightRowsAndStops()
{
    Rig rig;
    QSignalSpy finished(&rig.operatorExchanges, &OperatorExchanges::finished);
    rig.operators.setCell(OperatorColumn::Code, 8, QStringLiteral("99"));
    rig.operatorExchanges.BtnKReadClick();
    QCOMPARE(rig.notifier.status, QStringLiteral("Читање касира у току. Молимо сачекајте..."));
    QVERIFY(rig.operators.cell(OperatorColumn::Code, 8).isEmpty());
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(rig.written().size(), k);
        QVERIFY(!rig.link.navigationEnabled());
        // The 20 bytes are number 2, name 12, code 4 and reserved 2. Code 12 3F FF FF holds the
        // digits 123 followed by F as filler and is shown as 00000123; 01 00 is 256.
        rig.reply(Cmd::ReadOperator,
                  recordNumberData(k) + QByteArray("Ana") + zeros(9) + hex("12 3F FF FF 01 00"));
    }
    QCOMPARE(rig.written().at(7).toHex(' '), hex("AA 55 01 1A 02 00 08 DB").toHex(' '));
    QCOMPARE(rig.written().size(), 8);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршено читање оператера."));
    QCOMPARE(finished.size(), 1);
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(rig.operators.cell(OperatorColumn::Number, r), QString::number(r));
        QCOMPARE(rig.operators.cell(OperatorColumn::Name, r), QStringLiteral("Ana"));
        QCOMPARE(rig.operators.cell(OperatorColumn::Code, r), QStringLiteral("00000123"));
        QCOMPARE(rig.operators.cell(OperatorColumn::Reserved, r), QStringLiteral("256"));
    }
}

// Writes all eight rows. The number cells are not set here because the table starts with them
// filled, and the reserved value 77 must go out as 00 00.
void DepartmentExchangesTest::operatorWriteSendsEightRecordsAndStops()
{
    Rig rig;
    QSignalSpy finished(&rig.operatorExchanges, &OperatorExchanges::finished);
    for (int r = 1; r <= 8; ++r) {
        rig.operators.setCell(OperatorColumn::Name, r, QStringLiteral("  Петар Петровић "));
        rig.operators.setCell(OperatorColumn::Code, r, QString::number(r * 111));
        rig.operators.setCell(OperatorColumn::Reserved, r, QStringLiteral("77"));
    }
    rig.operatorExchanges.BtnKWriteClick();
    QCOMPARE(rig.notifier.status, QStringLiteral("Унос касира у току.Молимо сачекајте..."));
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(rig.written().size(), k);
        const QByteArray frame = rig.written().last();
        QCOMPARE(frame.size(), 26);
        QCOMPARE(frame.left(5), hex("AA 55 01 4A 14"));
        // "Петар Петров": the trimmed name's first 12 characters.
        QCOMPARE(recordOf(frame).toHex(' '),
                 (recordNumberData(k) + hex("92 A6 B5 A0 B3 20 92 A6 B5 B3 B1 A2") +
                  PackBcd8(QString::number(k * 111)) + hex("00 00"))
                     .toHex(' '));
        QCOMPARE(quint8(frame.back()), CRC1(frame));
        rig.reply(Cmd::WriteOperator);
    }
    QCOMPARE(rig.written().size(), 8);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен упис оператера."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<OperatorOp>(), OperatorOp::Write);
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
}

// As with departments, an empty number ends the run normally: five rows are sent, and the fifth
// acknowledgement finds nothing more to send.
void DepartmentExchangesTest::operatorWriteStopsAtEmptyNumberCell()
{
    Rig rig;
    QSignalSpy finished(&rig.operatorExchanges, &OperatorExchanges::finished);
    rig.operators.setCell(OperatorColumn::Number, 6, QString());
    rig.operatorExchanges.BtnKWriteClick();
    rig.acknowledge(Cmd::WriteOperator, 5);
    QCOMPARE(rig.written().size(), 5);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен упис оператера."));
    QCOMPARE(finished.size(), 1);
    QVERIFY(rig.notifier.errors.isEmpty());
}

// Rows 1 and 2 go out, and 3a fails while the second acknowledgement is handled. The number must
// convert as a whole; its leading 3 is not taken on its own.
void DepartmentExchangesTest::operatorNumberNotIntegerInReplyHandlerEmptiesBuffer()
{
    Rig rig;
    QSignalSpy stopped(&rig.operatorExchanges, &OperatorExchanges::stopped);
    rig.operators.setCell(OperatorColumn::Number, 3, QStringLiteral("3a"));
    rig.operatorExchanges.BtnKWriteClick();
    rig.acknowledge(Cmd::WriteOperator, 2);
    QCOMPARE(rig.written().size(), 2);
    QCOMPARE(rig.notifier.errors, QStringList{"'3a' is not a valid integer value"});
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());

    rig.operatorExchanges.BtnKReadClick();
    rig.reply(Cmd::ReadOperator, recordNumberData(1) + zeros(18));
    QCOMPARE(rig.operators.cell(OperatorColumn::Code, 1), QStringLiteral("00000000"));
    // Two frames from the stopped write, the read request for operator 1 and, after its reply, the
    // one for operator 2.
    QCOMPARE(rig.written().size(), 4);
}

// Runs without a GUI application. The moc output has to be included here because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(DepartmentExchangesTest)
#include "tst_departmentexchanges.moc"
