#include "departments/departmentexchanges.h"
#include "link/encodings.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "operators/operatorexchanges.h"
#include "support/bytes.h"
#include "support/recordingnotifier.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;


namespace {

const QString Comma = QStringLiteral(",");
const QString UploadRunning = QStringLiteral("Масован унос одељења у току.Молимо сачекајте...");
const QString UploadDone = QStringLiteral("Завршен масован унос одељења.");

// A reply from the register; its address byte is not examined.
QByteArray reply(quint8 command, const QByteArray& data = {})
{
    return buildFrame(0x01, command, data);
}

// Reply 0x17 with turnover 123,45 and sold 1,5.
QByteArray departmentReply(int number, const char* price, quint8 group, quint8 tax,
                           const QByteArray& name, const char* flags)
{
    const QByteArray data = recordNumberData(number) + hex(price) + QByteArray(1, char(group)) +
                            QByteArray(1, char(tax)) + hex("00 00 00 30 39") + name +
                            zeros(18 - int(name.size())) + hex(flags) + hex("00 00 05 DC");
    return reply(Cmd::ReadDepartment, data);
}

// The record bytes (frame offsets 5 to 40) of a written department request.
QByteArray recordOf(const QByteArray& frame)
{
    return frame.mid(Frame::HeaderSize, frame.size() - Frame::Overhead);
}

} // namespace

// One register link over the fake line, with the department and operator exchanges on it.
// The time-out is long enough never to fire: these tests do not wait on it.
class DepartmentExchangesTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readFillsTenRowsInOrderAndStops();
    void replyForAnotherDepartmentAnswersNothing();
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

private:
    void ackWrites(quint8 command, int count);

    FakeSerialLine* m_line = nullptr;
    RecordingNotifier* m_notifier = nullptr;
    RegisterLink* m_link = nullptr;
    DepartmentTable* m_departments = nullptr;
    OperatorTable* m_operators = nullptr;
    DepartmentExchanges* m_dx = nullptr;
    OperatorExchanges* m_ox = nullptr;
    DepartmentEditor m_editor;
};

void DepartmentExchangesTest::init()
{
    qRegisterMetaType<DepartmentOp>();
    qRegisterMetaType<OperatorOp>();
    m_line = new FakeSerialLine;
    m_notifier = new RecordingNotifier;
    m_link = new RegisterLink(m_line, m_notifier, 600000);
    m_link->setDeviceAddress(QStringLiteral("1"));
    QVERIFY(m_link->openPort(QStringLiteral("fake")));
    m_departments = new DepartmentTable;
    m_operators = new OperatorTable;
    m_editor = {};
    m_dx = new DepartmentExchanges(m_link, m_departments, [this] { return m_editor; });
    m_dx->setDecimalSeparator(Comma);
    m_ox = new OperatorExchanges(m_link, m_operators);
}

void DepartmentExchangesTest::cleanup()
{
    delete m_ox;
    delete m_dx;
    delete m_operators;
    delete m_departments;
    delete m_link;
    delete m_notifier;
    delete m_line;
}

void DepartmentExchangesTest::ackWrites(quint8 command, int count)
{
    for (int i = 0; i < count; ++i)
        m_line->inject(reply(command));
}

void DepartmentExchangesTest::readFillsTenRowsInOrderAndStops()
{
    QSignalSpy finished(m_dx, &DepartmentExchanges::finished);
    m_departments->setCell(DepartmentColumn::Name, 10, QStringLiteral("старо"));
    m_dx->BtnRPodOClick();
    QCOMPARE(m_notifier->status, QStringLiteral("Читање одељења у току.Молимо сачекајте..."));
    QVERIFY(m_departments->cell(DepartmentColumn::Name, 10).isEmpty());
    QCOMPARE(m_line->written().size(), 1);
    QCOMPARE(m_line->written().last().toHex(' '), hex("AA 55 01 17 02 00 01 E5").toHex(' '));
    QVERIFY(!m_link->navigationEnabled());
    QVERIFY(m_link->awaitingReply());

    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(m_line->written().size(), k);
        QCOMPARE(m_line->written().last(),
                 BuildRequest("1", Cmd::ReadDepartment, recordNumberData(k)).value());
        const quint8 group = k == 10 ? 0xFF : quint8(k - 1);
        m_line->inject(departmentReply(k, "00 00 04 D2", group, 2, hex("A4 A6 AD"), "05"));
        QCOMPARE(m_link->rxBuffer().count(), 0);
    }
    QCOMPARE(m_line->written().size(), 10);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршено читање одељења."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Read);
    QCOMPARE(m_link->CurrentIndex, 11);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());

    const QStringList row3 = {"3", "дељ", "12,34", "3", "Д", "123,45", "1,5", "1", "0", "1"};
    for (int c = 0; c < row3.size(); ++c)
        QCOMPARE(m_departments->cell(c, 3), row3[c]);
    QCOMPARE(m_departments->cell(DepartmentColumn::Group, 10), QStringLiteral("1"));
}

void DepartmentExchangesTest::replyForAnotherDepartmentAnswersNothing()
{
    QSignalSpy dropped(m_link, &RegisterLink::bytesDropped);
    m_dx->BtnRPodOClick();
    const QByteArray other = departmentReply(7, "00 00 00 64", 0, 9, "Sok", "00");
    m_line->inject(other);
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.at(0).at(0).toByteArray(), other);
    QCOMPARE(m_line->written().size(), 1);
    QVERIFY(m_departments->cell(DepartmentColumn::Name, 1).isEmpty());
    QVERIFY(m_departments->cell(DepartmentColumn::Name, 7).isEmpty());
    QVERIFY(!m_link->navigationEnabled());

    // Its own reply still answers, into the row asked for.
    m_line->inject(departmentReply(1, "00 00 00 64", 0, 9, "Sok", "00"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Number, 1), QStringLiteral("1"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Name, 1), QStringLiteral("Sok"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Tax, 1), QStringLiteral("9"));
    QCOMPARE(m_line->written().last(),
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

    QTest::newRow("department 3 at 12,5")
        << 2 << "12,5" << 0 << 0
        << hex("AA 55 01 47 24 00 03 00 00 04 E2 00 00") + zeros(5 + 18 + 1 + 4) + hex("AB")
        << QStringList{"3", "", "12,5", "1", "А"};
    QTest::newRow("empty price sends zero and leaves the cell empty")
        << 9 << "" << 9 << 0
        << hex("AA 55 01 47 24 00 0A 00 00 00 00 09 00") + zeros(28) + hex("81")
        << QStringList{"10", "", "", "10", "А"};
    QTest::newRow("last item of each list")
        << 9 << "1" << 9 << 8
        << hex("AA 55 01 47 24 00 0A 00 00 00 64 09 08") + zeros(28) + hex("15")
        << QStringList{"10", "", "1", "10", "К"};
}

void DepartmentExchangesTest::singleWriteSendsEditorRecordAndCopiesItOnAck()
{
    QFETCH(int, numberIndex);
    QFETCH(QString, price);
    QFETCH(int, groupIndex);
    QFETCH(int, taxIndex);
    QFETCH(QByteArray, frame);
    QFETCH(QStringList, cells);

    QSignalSpy finished(m_dx, &DepartmentExchanges::finished);
    const int row = numberIndex + 1;
    for (int c = DepartmentColumn::Name; c < DepartmentColumn::Count; ++c)
        m_departments->setCell(c, row, QStringLiteral("x%1").arg(c));
    m_link->MassUpload = true;
    m_editor = {numberIndex, QString(), price, groupIndex, taxIndex};
    m_dx->BtnWPodOClick();
    QVERIFY(!m_link->MassUpload);
    QCOMPARE(m_line->written().size(), 1);
    QCOMPARE(m_line->written().last().toHex(' '), frame.toHex(' '));
    QVERIFY(!m_link->navigationEnabled());
    QCOMPARE(m_departments->cell(DepartmentColumn::Price, row), QStringLiteral("x2"));

    m_line->inject(reply(Cmd::WriteDepartment, hex("00 01")));
    QCOMPARE(m_notifier->status, QStringLiteral("Завршен упис одељења"));
    for (int c = 0; c <= DepartmentColumn::Tax; ++c)
        QCOMPARE(m_departments->cell(c, row), cells[c]);
    for (int c = DepartmentColumn::Turnover; c < DepartmentColumn::Count; ++c)
        QCOMPARE(m_departments->cell(c, row), QStringLiteral("x%1").arg(c));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(m_line->written().size(), 1);
    QCOMPARE(m_link->rxBuffer().count(), 0);
    QVERIFY(m_link->navigationEnabled());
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

void DepartmentExchangesTest::singleWriteDataErrorSendsNothing()
{
    QFETCH(QString, price);
    QFETCH(int, numberIndex);
    QFETCH(int, groupIndex);
    QFETCH(int, taxIndex);
    QSignalSpy stopped(m_dx, &DepartmentExchanges::stopped);
    m_editor = {numberIndex, QString(), price, groupIndex, taxIndex};
    m_dx->BtnWPodOClick();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(m_notifier->dialogs.size(), 1);
    QCOMPARE(m_notifier->dialogs.first(), qMakePair(Titles::Attention, Texts::DataError));
    QVERIFY(m_notifier->errors.isEmpty());
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Write);
}

void DepartmentExchangesTest::singleWriteConversionErrorShowsErrorBox()
{
    m_editor.price = QStringLiteral("1,2,3");
    m_dx->BtnWPodOClick();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(m_notifier->errors, QStringList{"'1,2,3' is not a valid floating point value"});
    QVERIFY(m_notifier->dialogs.isEmpty());
    QVERIFY(m_link->navigationEnabled());
}

void DepartmentExchangesTest::singleWriteWithoutAckLeavesTableAlone()
{
    m_editor = {0, QStringLiteral("Хлеб"), QStringLiteral("5"), 1, 1};
    m_dx->BtnWPodOClick();
    QCOMPARE(m_line->written().size(), 1);
    // A reply of another code is not the acknowledgement.
    m_line->inject(reply(Cmd::WriteOperator));
    QVERIFY(m_departments->cell(DepartmentColumn::Name, 1).isEmpty());
    QVERIFY(m_link->awaitingReply());
}

void DepartmentExchangesTest::massUploadOfUntouchedTableStopsAtRowOne()
{
    QSignalSpy stopped(m_dx, &DepartmentExchanges::stopped);
    m_dx->BtnOMasUnosClick();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(m_notifier->errors, QStringList{"'' is not a valid integer value"});
    QVERIFY(m_notifier->dialogs.isEmpty());
    QCOMPARE(m_notifier->status, UploadRunning);
    QVERIFY(m_link->MassUpload);
    QCOMPARE(m_link->CurrentIndex, 1);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Upload);
}

void DepartmentExchangesTest::massUploadSendsTenRowsWithZeroTotals()
{
    QSignalSpy finished(m_dx, &DepartmentExchanges::finished);
    for (int r = 1; r <= 10; ++r) {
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
            m_departments->setCell(c, r, cells[c]);
    }
    m_dx->BtnOMasUnosClick();
    QCOMPARE(m_notifier->status, UploadRunning);
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(m_line->written().size(), k);
        QVERIFY(!m_link->navigationEnabled());
        const QByteArray frame = m_line->written().last();
        QCOMPARE(frame.size(), 42);
        QCOMPARE(frame.left(5), hex("AA 55 01 47 24"));
        const QByteArray group(1, char(k == 4 ? 0xFF : k - 1));
        const QByteArray tax(1, char(k - 1 < 9 ? k - 1 : 0));
        QCOMPARE(recordOf(frame).toHex(' '),
                 (recordNumberData(k) + hex("00 00 04 E2") + group + tax + zeros(5) + "Sok" +
                  zeros(15) + zeros(1) + zeros(4))
                     .toHex(' '));
        QCOMPARE(quint8(frame.back()), CRC1(frame));
        m_line->inject(reply(Cmd::WriteDepartment));
        QCOMPARE(m_link->rxBuffer().count(), 0);
    }
    QCOMPARE(m_line->written().size(), 10);
    QCOMPARE(m_notifier->status, UploadDone);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<DepartmentOp>(), DepartmentOp::Upload);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(m_link->MassUpload);
}

void DepartmentExchangesTest::massUploadStopsAtEmptyNumberCell()
{
    QSignalSpy finished(m_dx, &DepartmentExchanges::finished);
    for (int r = 1; r <= 10; ++r) {
        m_departments->setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        m_departments->setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    m_departments->setCell(DepartmentColumn::Number, 4, QString());
    m_dx->BtnOMasUnosClick();
    ackWrites(Cmd::WriteDepartment, 3);
    QCOMPARE(m_line->written().size(), 3);
    QCOMPARE(m_notifier->status, UploadDone);
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_notifier->errors.isEmpty());
    QVERIFY(m_link->navigationEnabled());
    QCOMPARE(m_link->rxBuffer().count(), 0);
}

void DepartmentExchangesTest::massUploadDataErrorInLaterRowStopsWithDialog()
{
    QSignalSpy stopped(m_dx, &DepartmentExchanges::stopped);
    for (int r = 1; r <= 10; ++r) {
        m_departments->setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        m_departments->setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    m_departments->setCell(DepartmentColumn::Tax, 2, QStringLiteral("X"));
    m_dx->BtnOMasUnosClick();
    QCOMPARE(m_line->written().size(), 1);
    m_line->inject(reply(Cmd::WriteDepartment));
    QCOMPARE(m_line->written().size(), 1);
    QCOMPARE(m_notifier->dialogs.size(), 1);
    QCOMPARE(m_notifier->dialogs.first(), qMakePair(Titles::Attention, Texts::DataError));
    QCOMPARE(m_notifier->status, UploadRunning);
    QCOMPARE(m_link->CurrentIndex, 2);
    QCOMPARE(m_link->rxBuffer().count(), 0);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());
    QCOMPARE(stopped.size(), 1);
}

void DepartmentExchangesTest::conversionErrorInReplyHandlerEmptiesBufferAndLinkStaysUsable()
{
    for (int r = 1; r <= 10; ++r) {
        m_departments->setCell(DepartmentColumn::Group, r, QStringLiteral("1"));
        m_departments->setCell(DepartmentColumn::Tax, r, QStringLiteral("Д"));
    }
    m_departments->setCell(DepartmentColumn::Group, 2, QStringLiteral("abc"));
    m_dx->BtnOMasUnosClick();
    m_line->inject(reply(Cmd::WriteDepartment));
    QCOMPARE(m_line->written().size(), 1);
    QCOMPARE(m_notifier->errors, QStringList{"'abc' is not a valid integer value"});
    QCOMPARE(m_link->rxBuffer().count(), 0);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());

    m_dx->BtnRPodOClick();
    QCOMPARE(m_line->written().size(), 2);
    m_line->inject(departmentReply(1, "00 00 00 64", 0, 0, "Sok", "00"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Price, 1), QStringLiteral("1"));
    QCOMPARE(m_line->written().size(), 3);
}

void DepartmentExchangesTest::badAddressStopsReadBeforeSending()
{
    QSignalSpy stopped(m_dx, &DepartmentExchanges::stopped);
    m_link->setDeviceAddress(QStringLiteral("a1"));
    m_dx->BtnRPodOClick();
    QVERIFY(m_line->written().isEmpty());
    QCOMPARE(m_notifier->errors, QStringList{"'a1' is not a valid integer value"});
    QCOMPARE(stopped.size(), 1);
}

void DepartmentExchangesTest::operatorReadFillsEightRowsAndStops()
{
    QSignalSpy finished(m_ox, &OperatorExchanges::finished);
    m_operators->setCell(OperatorColumn::Code, 8, QStringLiteral("99"));
    m_ox->BtnKReadClick();
    QCOMPARE(m_notifier->status, QStringLiteral("Читање касира у току. Молимо сачекајте..."));
    QVERIFY(m_operators->cell(OperatorColumn::Code, 8).isEmpty());
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(m_line->written().size(), k);
        QVERIFY(!m_link->navigationEnabled());
        m_line->inject(reply(Cmd::ReadOperator, recordNumberData(k) + QByteArray("Ana") + zeros(9) +
                                                    hex("12 3F FF FF 01 00")));
    }
    QCOMPARE(m_line->written().at(7).toHex(' '), hex("AA 55 01 1A 02 00 08 DB").toHex(' '));
    QCOMPARE(m_line->written().size(), 8);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршено читање оператера."));
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_link->navigationEnabled());
    QCOMPARE(m_link->rxBuffer().count(), 0);
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(m_operators->cell(OperatorColumn::Number, r), QString::number(r));
        QCOMPARE(m_operators->cell(OperatorColumn::Name, r), QStringLiteral("Ana"));
        QCOMPARE(m_operators->cell(OperatorColumn::Code, r), QStringLiteral("00000123"));
        QCOMPARE(m_operators->cell(OperatorColumn::Reserved, r), QStringLiteral("256"));
    }
}

void DepartmentExchangesTest::operatorWriteSendsEightRecordsAndStops()
{
    QSignalSpy finished(m_ox, &OperatorExchanges::finished);
    for (int r = 1; r <= 8; ++r) {
        m_operators->setCell(OperatorColumn::Name, r, QStringLiteral("  Петар Петровић "));
        m_operators->setCell(OperatorColumn::Code, r, QString::number(r * 111));
        m_operators->setCell(OperatorColumn::Reserved, r, QStringLiteral("77"));
    }
    m_ox->BtnKWriteClick();
    QCOMPARE(m_notifier->status, QStringLiteral("Унос касира у току.Молимо сачекајте..."));
    for (int k = 1; k <= 8; ++k) {
        QCOMPARE(m_line->written().size(), k);
        const QByteArray frame = m_line->written().last();
        QCOMPARE(frame.size(), 26);
        QCOMPARE(frame.left(5), hex("AA 55 01 4A 14"));
        // "Петар Петров": the trimmed name's first 12 characters.
        QCOMPARE(recordOf(frame).toHex(' '),
                 (recordNumberData(k) + hex("92 A6 B5 A0 B3 20 92 A6 B5 B3 B1 A2") +
                  PackBcd8(QString::number(k * 111)) + hex("00 00"))
                     .toHex(' '));
        QCOMPARE(quint8(frame.back()), CRC1(frame));
        m_line->inject(reply(Cmd::WriteOperator));
    }
    QCOMPARE(m_line->written().size(), 8);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршен упис оператера."));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<OperatorOp>(), OperatorOp::Write);
    QVERIFY(m_link->navigationEnabled());
    QCOMPARE(m_link->rxBuffer().count(), 0);
}

void DepartmentExchangesTest::operatorWriteStopsAtEmptyNumberCell()
{
    QSignalSpy finished(m_ox, &OperatorExchanges::finished);
    m_operators->setCell(OperatorColumn::Number, 6, QString());
    m_ox->BtnKWriteClick();
    ackWrites(Cmd::WriteOperator, 5);
    QCOMPARE(m_line->written().size(), 5);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршен упис оператера."));
    QCOMPARE(finished.size(), 1);
    QVERIFY(m_notifier->errors.isEmpty());
}

void DepartmentExchangesTest::operatorNumberNotIntegerInReplyHandlerEmptiesBuffer()
{
    QSignalSpy stopped(m_ox, &OperatorExchanges::stopped);
    m_operators->setCell(OperatorColumn::Number, 3, QStringLiteral("3a"));
    m_ox->BtnKWriteClick();
    ackWrites(Cmd::WriteOperator, 2);
    QCOMPARE(m_line->written().size(), 2);
    QCOMPARE(m_notifier->errors, QStringList{"'3a' is not a valid integer value"});
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(m_link->rxBuffer().count(), 0);
    QVERIFY(m_link->navigationEnabled());
    QVERIFY(!m_link->awaitingReply());

    m_ox->BtnKReadClick();
    m_line->inject(reply(Cmd::ReadOperator, recordNumberData(1) + zeros(18)));
    QCOMPARE(m_operators->cell(OperatorColumn::Code, 1), QStringLiteral("00000000"));
    QCOMPARE(m_line->written().size(), 4);
}

QTEST_GUILESS_MAIN(DepartmentExchangesTest)
#include "tst_departmentexchanges.moc"
