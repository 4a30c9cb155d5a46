#include "departments/departmentexchanges.h"
#include "departments/departmentrecord.h"
#include "operators/operatorexchanges.h"
#include "sim/simserialline.h"
#include "support/bytes.h"
#include "support/recordingnotifier.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;


namespace {

const QString Comma = QStringLiteral(",");
constexpr int WaitMs = 5000;

// Turnover, flags and sold of a department record zeroed: what a write leaves of a read.
QByteArray withoutTotals(QByteArray record)
{
    record.replace(DepartmentRecord::Turnover, 5, zeros(5));
    record[DepartmentRecord::Flags] = 0;
    record.replace(DepartmentRecord::Sold, 4, zeros(4));
    return record;
}

} // namespace

// The exchanges against the simulated register in-process: what they write is what a read
// gives back.
class DepartmentSimTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void departmentsWrittenReadBackAsWritten();
    void massUploadRightAfterReadWritesTheSameRecords();
    void operatorsWrittenReadBackAsWritten();

private:
    void runDepartments(void (DepartmentExchanges::*button)(), DepartmentOp op);
    void runOperators(void (OperatorExchanges::*button)(), OperatorOp op);
    void fillRegister();

    sim::SimSerialLine* m_line = nullptr;
    RecordingNotifier* m_notifier = nullptr;
    RegisterLink* m_link = nullptr;
    DepartmentTable* m_departments = nullptr;
    OperatorTable* m_operators = nullptr;
    DepartmentExchanges* m_dx = nullptr;
    OperatorExchanges* m_ox = nullptr;
    DepartmentEditor m_editor;
};

void DepartmentSimTest::init()
{
    qRegisterMetaType<DepartmentOp>();
    qRegisterMetaType<OperatorOp>();
    m_line = new sim::SimSerialLine;
    m_notifier = new RecordingNotifier;
    m_link = new RegisterLink(m_line, m_notifier, 2000);
    m_link->setDeviceAddress(QStringLiteral("1"));
    QVERIFY(m_link->openPort(QStringLiteral("sim")));
    m_departments = new DepartmentTable;
    m_operators = new OperatorTable;
    m_editor = {};
    m_dx = new DepartmentExchanges(m_link, m_departments, [this] { return m_editor; });
    m_dx->setDecimalSeparator(Comma);
    m_ox = new OperatorExchanges(m_link, m_operators);
    fillRegister();
}

void DepartmentSimTest::cleanup()
{
    delete m_ox;
    delete m_dx;
    delete m_operators;
    delete m_departments;
    delete m_link;
    delete m_notifier;
    delete m_line;
}

void DepartmentSimTest::fillRegister()
{
    const QStringList names = {
        "Пиће", "Хлеб", "Воће и поврће", "Млеко",         "Месо",
        "Ђаци", "Sok",  "Џем",           "Чоколада 100г", "Одељење број један"};
    for (int n = 1; n <= 10; ++n) {
        sim::Department d;
        d.name = names[n - 1];
        d.price = quint32(n * 1234);
        d.group = n;
        d.taxIndex = (n - 1) % 9;
        d.turnover = 0xFFFFFFFFFFull - quint64(n);
        d.flags = quint8(n % 8);
        d.sold = quint32(n * 1500);
        m_line->model().setDepartment(n, d);
    }
    for (int n = 1; n <= 8; ++n)
        m_line->model().setOperator(
            n, {QStringLiteral("Касир %1").arg(n), QString::number(n * 1111), quint16(256)});
}

void DepartmentSimTest::runDepartments(void (DepartmentExchanges::*button)(), DepartmentOp op)
{
    QSignalSpy finished(m_dx, &DepartmentExchanges::finished);
    (m_dx->*button)();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(finished.at(0).at(0).value<DepartmentOp>(), op);
    QVERIFY(m_notifier->dialogs.isEmpty());
    QVERIFY(m_notifier->errors.isEmpty());
}

void DepartmentSimTest::runOperators(void (OperatorExchanges::*button)(), OperatorOp op)
{
    QSignalSpy finished(m_ox, &OperatorExchanges::finished);
    (m_ox->*button)();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(finished.at(0).at(0).value<OperatorOp>(), op);
    QVERIFY(m_notifier->dialogs.isEmpty());
    QVERIFY(m_notifier->errors.isEmpty());
}

void DepartmentSimTest::departmentsWrittenReadBackAsWritten()
{
    runDepartments(&DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    QCOMPARE(m_departments->cell(DepartmentColumn::Name, 3), QStringLiteral("Воће и поврће"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Price, 3), QStringLiteral("37,02"));
    QCOMPARE(m_departments->cell(DepartmentColumn::Turnover, 3), QStringLiteral("10995116277,72"));
    QCOMPARE(m_departments->cell(DepartmentColumn::SaleBan, 3), QStringLiteral("1"));

    // Two rows changed in the table go out with the mass upload, a third with the editor.
    const QStringList row2 = {"2", "Хлеб бели", "0,5", "7", "J"};
    const QStringList row9 = {"9", "Слаткиши", "1234,56", "10", "Ђ"};
    for (int c = 0; c < row2.size(); ++c) {
        m_departments->setCell(c, 2, row2[c]);
        m_departments->setCell(c, 9, row9[c]);
    }
    runDepartments(&DepartmentExchanges::BtnOMasUnosClick, DepartmentOp::Upload);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршен масован унос одељења."));
    m_editor = {4, QStringLiteral("Млечни производи"), QStringLiteral("99,9"), 2, 8};
    runDepartments(&DepartmentExchanges::BtnWPodOClick, DepartmentOp::Write);

    runDepartments(&DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    const QStringList row5 = {"5", "Млечни производи", "99,9", "3", "К"};
    for (int c = 0; c < row2.size(); ++c) {
        QCOMPARE(m_departments->cell(c, 2), row2[c]);
        QCOMPARE(m_departments->cell(c, 9), row9[c]);
        QCOMPARE(m_departments->cell(c, 5), row5[c]);
    }
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(m_departments->cell(DepartmentColumn::Turnover, r), QStringLiteral("0"));
        QCOMPARE(m_departments->cell(DepartmentColumn::Sold, r), QStringLiteral("0"));
        for (int c = DepartmentColumn::SaleBan; c <= DepartmentColumn::WholeQuantity; ++c)
            QCOMPARE(m_departments->cell(c, r), QStringLiteral("0"));
    }
    QCOMPARE(m_departments->cell(DepartmentColumn::Name, 10), QStringLiteral("Одељење број један"));
}

void DepartmentSimTest::massUploadRightAfterReadWritesTheSameRecords()
{
    QByteArray groupFF = m_line->model().departmentRecord(6);
    groupFF[DepartmentRecord::Group] = char(0xFF);
    m_line->model().setDepartmentRecord(6, groupFF);
    QList<QByteArray> before;
    for (int n = 1; n <= 10; ++n)
        before.append(m_line->model().departmentRecord(n));

    runDepartments(&DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    QCOMPARE(m_departments->cell(DepartmentColumn::Group, 6), QStringLiteral("1"));
    m_line->clearWritten();
    runDepartments(&DepartmentExchanges::BtnOMasUnosClick, DepartmentOp::Upload);

    QCOMPARE(m_line->written().size(), 10);
    for (int n = 1; n <= 10; ++n) {
        QByteArray expected = withoutTotals(before[n - 1]);
        if (n == 6)
            expected[DepartmentRecord::Group] = 0;
        QCOMPARE(m_line->model().departmentRecord(n).toHex(' '), expected.toHex(' '));
    }
}

void DepartmentSimTest::operatorsWrittenReadBackAsWritten()
{
    runOperators(&OperatorExchanges::BtnKReadClick, OperatorOp::Read);
    QCOMPARE(m_operators->cell(OperatorColumn::Name, 3), QStringLiteral("Касир 3"));
    QCOMPARE(m_operators->cell(OperatorColumn::Code, 3), QStringLiteral("00003333"));
    QCOMPARE(m_operators->cell(OperatorColumn::Reserved, 3), QStringLiteral("256"));

    m_operators->setCell(OperatorColumn::Name, 2, QStringLiteral("  Јована Јовановић "));
    m_operators->setCell(OperatorColumn::Code, 2, QStringLiteral("12345678"));
    m_operators->setCell(OperatorColumn::Name, 7, QString());
    m_operators->setCell(OperatorColumn::Code, 7, QString());
    m_operators->setCell(OperatorColumn::Reserved, 7, QStringLiteral("5"));
    runOperators(&OperatorExchanges::BtnKWriteClick, OperatorOp::Write);
    QCOMPARE(m_notifier->status, QStringLiteral("Завршен упис оператера."));

    runOperators(&OperatorExchanges::BtnKReadClick, OperatorOp::Read);
    QCOMPARE(m_operators->cell(OperatorColumn::Name, 2), QStringLiteral("Јована Јован"));
    QCOMPARE(m_operators->cell(OperatorColumn::Code, 2), QStringLiteral("12345678"));
    QCOMPARE(m_operators->cell(OperatorColumn::Name, 7), QString());
    QCOMPARE(m_operators->cell(OperatorColumn::Code, 7), QStringLiteral("00000000"));
    QCOMPARE(m_operators->cell(OperatorColumn::Name, 3), QStringLiteral("Касир 3"));
    QCOMPARE(m_operators->cell(OperatorColumn::Code, 3), QStringLiteral("00003333"));
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(m_operators->cell(OperatorColumn::Number, r), QString::number(r));
        QCOMPARE(m_operators->cell(OperatorColumn::Reserved, r), QStringLiteral("0"));
    }
}

QTEST_GUILESS_MAIN(DepartmentSimTest)
#include "tst_departmentsim.moc"
