/*
 * Runs the department and operator exchanges against a simulated register in the same process and
 * compares table cells and raw records with what was sent. Each test first reads, so that the
 * table holds the register's data, then uploads it, edited or untouched, and looks at the result
 * by a second read or in the simulator's model. Rig fills the register with known values, and its
 * run() carries out one exchange at a time, waiting for its end before the next step. A write
 * resets a department's totals and flags, so comparisons allow for that.
 */
#include "departmentrig.h"
#include "departments/departmentrecord.h"
#include "sim/simserialline.h"
#include "support/bytes.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;

namespace {

constexpr int WaitMs = 5000;

// Turnover, flags and sold of a department record zeroed: what a write leaves of a read.
QByteArray withoutTotals(QByteArray record)
{
    // Works on a copy, as the record is passed by value. Each field is replaced by as many zero
    // bytes as it holds, so the offsets after it stay valid.
    record.replace(DepartmentRecord::Turnover, 5, zeros(5));
    record[DepartmentRecord::Flags] = 0;
    record.replace(DepartmentRecord::Sold, 4, zeros(4));
    return record;
}

// The register in-process, holding departments and operators of its own.
struct Rig : DepartmentRigOn<sim::SimSerialLine>
{
    Rig() : DepartmentRigOn(2000)
    {
        const QStringList names = {
            "Пиће", "Хлеб", "Воће и поврће", "Млеко",         "Месо",
            "Ђаци", "Sok",  "Џем",           "Чоколада 100г", "Одељење број један"};
        for (int n = 1; n <= 10; ++n) {
            sim::Department d;
            // Departments count from 1, the list from 0.
            d.name = names[n - 1];
            d.price = quint32(n * 1234);
            d.group = n;
            // Gives the indexes 0 to 8 in turn; department 10 wraps round to 0.
            d.taxIndex = (n - 1) % 9;
            // Just under the most that five bytes hold, so a lost high byte would show: department
            // 3 gets 1099511627772, which the table shows as 10995116277,72.
            d.turnover = 0xFFFFFFFFFFull - quint64(n);
            // Departments 1 to 7 cover every nonzero mix of the three low bits, 8 has none set,
            // and 9 and 10 repeat 1 and 2.
            d.flags = quint8(n % 8);
            d.sold = quint32(n * 1500);
            port.model().setDepartment(n, d);
        }
        // The reserved value 256 needs the second byte of its 16 bits, so reading a single byte
        // would give 0.
        for (int n = 1; n <= 8; ++n)
            port.model().setOperator(
                n, {QStringLiteral("Касир %1").arg(n), QString::number(n * 1111), quint16(256)});
    }

    // Presses the button; the exchanges finish `op` with nothing to report.
    template <typename Exchanges>
    void run(Exchanges& exchanges, void (Exchanges::*button)(), TableOp op)
    {
        QSignalSpy finished(&exchanges, &TableExchanges::finished);
        (exchanges.*button)();
        QVERIFY(finished.wait(WaitMs));
        // The signal's first argument names the operation that ended; it must be the one the
        // button started.
        QCOMPARE(finished.at(0).at(0).value<TableOp>(), op);
        QVERIFY(notifier.dialogs.isEmpty());
        QVERIFY(notifier.errors.isEmpty());
    }
};

} // namespace

// The exchanges against the simulated register in-process: what they write is what a read
// gives back.
class DepartmentSimTest : public QObject
{
    Q_OBJECT
private slots:
    void departmentsWrittenReadBackAsWritten();
    void massUploadRightAfterReadWritesTheSameRecords();
    void operatorsWrittenReadBackAsWritten();
};

void DepartmentSimTest::departmentsWrittenReadBackAsWritten()
{
    Rig rig;
    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    QCOMPARE(rig.departments.cell(DepartmentColumn::Name, 3), QStringLiteral("Воће и поврће"));
    // 3 * 1234 = 3702 in the register, shown with a decimal comma before the last two digits.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Price, 3), QStringLiteral("37,02"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Turnover, 3), QStringLiteral("10995116277,72"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::SaleBan, 3), QStringLiteral("1"));

    // Two rows changed in the table go out with the mass upload, a third with the editor.
    const QStringList row2 = {"2", "Хлеб бели", "0,5", "7", "J"};
    const QStringList row9 = {"9", "Слаткиши", "1234,56", "10", "Ђ"};
    for (int c = 0; c < row2.size(); ++c) {
        rig.departments.setCell(c, 2, row2[c]);
        rig.departments.setCell(c, 9, row9[c]);
    }
    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnOMasUnosClick, DepartmentOp::Upload);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен масован унос одељења."));
    // The editor's row, group and tax are indexes from 0: 4, 2 and 8 come back below as department
    // 5, group 3 and the tax letter К.
    rig.editor = {4, QStringLiteral("Млечни производи"), QStringLiteral("99,9"), 2, 8};
    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnWPodOClick, DepartmentOp::Write);

    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    const QStringList row5 = {"5", "Млечни производи", "99,9", "3", "К"};
    // row2.size() is 5, so this covers number, name, price, group and tax. Prices come back
    // without padding: "0,5" stays "0,5", not "0,50".
    for (int c = 0; c < row2.size(); ++c) {
        QCOMPARE(rig.departments.cell(c, 2), row2[c]);
        QCOMPARE(rig.departments.cell(c, 9), row9[c]);
        QCOMPARE(rig.departments.cell(c, 5), row5[c]);
    }
    // The mass upload wrote all ten rows, not just the edited ones, so totals and flags are zero
    // everywhere.
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(rig.departments.cell(DepartmentColumn::Turnover, r), QStringLiteral("0"));
        QCOMPARE(rig.departments.cell(DepartmentColumn::Sold, r), QStringLiteral("0"));
        for (int c = DepartmentColumn::SaleBan; c <= DepartmentColumn::WholeQuantity; ++c)
            QCOMPARE(rig.departments.cell(c, r), QStringLiteral("0"));
    }
    QCOMPARE(rig.departments.cell(DepartmentColumn::Name, 10),
             QStringLiteral("Одељење број један"));
}

void DepartmentSimTest::massUploadRightAfterReadWritesTheSameRecords()
{
    Rig rig;
    // Set in the raw record, to put an exact byte into the group field.
    QByteArray groupFF = rig.port.model().departmentRecord(6);
    groupFF[DepartmentRecord::Group] = char(0xFF);
    rig.port.model().setDepartmentRecord(6, groupFF);
    // Taken after the change to department 6 and before any exchange, as the base for the expected
    // records.
    QList<QByteArray> before;
    for (int n = 1; n <= 10; ++n)
        before.append(rig.port.model().departmentRecord(n));

    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnRPodOClick, DepartmentOp::Read);
    // A group byte of 0xFF is shown as group 1, and the upload then writes that as 0, the byte
    // counting from 0. This makes department 6 the one record with a difference beyond totals and
    // flags.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Group, 6), QStringLiteral("1"));
    // Drops the read's frames, so that the ten counted below are the upload's, one for each
    // department.
    rig.port.clearWritten();
    rig.run(rig.departmentExchanges, &DepartmentExchanges::BtnOMasUnosClick, DepartmentOp::Upload);

    QCOMPARE(rig.written().size(), 10);
    for (int n = 1; n <= 10; ++n) {
        QByteArray expected = withoutTotals(before[n - 1]);
        if (n == 6)
            expected[DepartmentRecord::Group] = 0;
        // Compared as hex text, so that a failure prints legible bytes.
        QCOMPARE(rig.port.model().departmentRecord(n).toHex(' '), expected.toHex(' '));
    }
}

void DepartmentSimTest::operatorsWrittenReadBackAsWritten()
{
    Rig rig;
    rig.run(rig.operatorExchanges, &OperatorExchanges::BtnKReadClick, OperatorOp::Read);
    QCOMPARE(rig.operators.cell(OperatorColumn::Name, 3), QStringLiteral("Касир 3"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Code, 3), QStringLiteral("00003333"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Reserved, 3), QStringLiteral("256"));

    // Outer spaces go first, then the name is cut to 12 characters, giving "Јована Јован"; cutting
    // first would have left only "Јована Јов".
    rig.operators.setCell(OperatorColumn::Name, 2, QStringLiteral("  Јована Јовановић "));
    rig.operators.setCell(OperatorColumn::Code, 2, QStringLiteral("12345678"));
    rig.operators.setCell(OperatorColumn::Name, 7, QString());
    rig.operators.setCell(OperatorColumn::Code, 7, QString());
    rig.operators.setCell(OperatorColumn::Reserved, 7, QStringLiteral("5"));
    rig.run(rig.operatorExchanges, &OperatorExchanges::BtnKWriteClick, OperatorOp::Write);
    QCOMPARE(rig.notifier.status, QStringLiteral("Завршен упис оператера."));

    rig.run(rig.operatorExchanges, &OperatorExchanges::BtnKReadClick, OperatorOp::Read);
    QCOMPARE(rig.operators.cell(OperatorColumn::Name, 2), QStringLiteral("Јована Јован"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Code, 2), QStringLiteral("12345678"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Name, 7), QString());
    // An empty code is written as zeros, while an empty name stays empty.
    QCOMPARE(rig.operators.cell(OperatorColumn::Code, 7), QStringLiteral("00000000"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Name, 3), QStringLiteral("Касир 3"));
    QCOMPARE(rig.operators.cell(OperatorColumn::Code, 3), QStringLiteral("00003333"));
    for (int r = 1; r <= 8; ++r) {
        QCOMPARE(rig.operators.cell(OperatorColumn::Number, r), QString::number(r));
        // Neither the 256 that was read nor the 5 typed for operator 7 survives: the write leaves
        // zero in every row.
        QCOMPARE(rig.operators.cell(OperatorColumn::Reserved, r), QStringLiteral("0"));
    }
}

// No GUI is needed, but the waits need the event loop of the core application this macro creates.
QTEST_GUILESS_MAIN(DepartmentSimTest)
#include "tst_departmentsim.moc"
