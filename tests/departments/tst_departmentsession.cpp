// A table session over the department exchanges and the simulated register in-process: the
// upload of a plan, its read-back, and what a session that follows the register makes of them.

#include "departmentrig.h"
#include "exchange/tablesession.h"
#include "link/frame.h"
#include "sim/simserialline.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vantro;

namespace {

// An upper bound only: a wait ends with the awaited signal, so a passing run never takes this
// long.
constexpr int WaitMs = 5000;

struct Rig : DepartmentRigOn<sim::SimSerialLine>
{
    Rig() : DepartmentRigOn(2000), session(&link, &departmentExchanges, &departments)
    {
        // Every total starts above zero, so a write that clears it can be seen: department 3 gets
        // price 300, turnover 3000 and sold 30.
        for (int n = 1; n <= 10; ++n) {
            sim::Department d;
            d.name = QStringLiteral("Одељење %1").arg(n);
            d.price = quint32(n * 100);
            d.group = n;
            d.turnover = quint64(n) * 1000;
            d.sold = quint32(n * 10);
            port.model().setDepartment(n, d);
        }
    }

    bool read()
    {
        // wait() counts only signals emitted while it runs, so finished has to come from the event
        // loop, not from inside start().
        QSignalSpy finished(&departmentExchanges, &TableExchanges::finished);
        departmentExchanges.start(TableOp::Read);
        return finished.wait(WaitMs);
    }
    // The plan's upload, then its read-back: the rows that came back otherwise.
    QList<int> uploadAndCheck(const UploadPlan& plan)
    {
        QSignalSpy uploaded(&session, &TableSession::planUploaded);
        QSignalSpy verified(&session, &TableSession::verified);
        session.upload(plan);
        // -1 is no row number, so a time-out cannot pass for the empty list, which means that no
        // row came back otherwise.
        if (!uploaded.wait(WaitMs))
            return {-1};
        session.readBack(session.sent());
        if (!verified.wait(WaitMs))
            return {-1};
        return verified.at(0).at(0).value<QList<int>>();
    }

    // Holds pointers to the base's link, exchanges and table; as a member of the derived struct it
    // is built after them and destroyed before them.
    TableSession session;
};

} // namespace

class DepartmentSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void followingSessionHoldsWhatCameBackAsWritten();
    void sessionThatDoesNotFollowLeavesTheTableAlone();
};

void DepartmentSessionTest::followingSessionHoldsWhatCameBackAsWritten()
{
    Rig rig;
    // Must come before the read: it is what makes the image known afterwards, and changes()
    // compares the table with that image.
    rig.session.followRegister();
    QVERIFY(rig.read());
    QVERIFY(rig.session.image()->known());
    rig.departments.setCell(DepartmentColumn::Name, 3, QStringLiteral("Пиће"));
    const UploadPlan plan = rig.session.changes();
    QCOMPARE(plan.rows, QList<int>{3});
    // Makes sure that the "0" expected after the read-back is a change and not the starting value.
    QVERIFY(rig.departments.cell(DepartmentColumn::Turnover, 3) != QStringLiteral("0"));

    rig.port.simulator().resetCounters();
    QCOMPARE(rig.uploadAndCheck(plan), QList<int>());
    QCOMPARE(rig.port.simulator().framesReceived(Cmd::WriteDepartment), 1);
    QCOMPARE(rig.port.model().department(3).name, QStringLiteral("Пиће"));
    // The register counts the written row from zero, and the table shows it so.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Turnover, 3), QStringLiteral("0"));
    QCOMPARE(rig.departments.cell(DepartmentColumn::Sold, 3), QStringLiteral("0"));
    // The read-back has brought image and table together, so row 3 is no longer a change.
    QVERIFY(rig.session.changes().rows.isEmpty());
    QCOMPARE(rig.notifier.status,
             QStringLiteral("Провера: уписани редови су у каси какви су послати."));
}

void DepartmentSessionTest::sessionThatDoesNotFollowLeavesTheTableAlone()
{
    Rig rig;
    QVERIFY(rig.read());
    QVERIFY(!rig.session.image()->known());
    // With no known image to compare with, this copy taken before the edit is the baseline for
    // planChanges(). Column 0 is skipped because the table fills in its row numbers itself.
    DepartmentTable held;
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column < held.columns(); ++column)
            held.setCell(column, row, rig.departments.cell(column, row));
    }
    rig.departments.setCell(DepartmentColumn::Name, 5, QStringLiteral("Хлеб"));
    const QString turnover = rig.departments.cell(DepartmentColumn::Turnover, 5);
    const UploadPlan plan = planChanges(rig.session.layout(), rig.departments, held);
    QCOMPARE(plan.rows, QList<int>{5});

    QCOMPARE(rig.uploadAndCheck(plan), QList<int>());
    QCOMPARE(rig.port.model().department(5).name, QStringLiteral("Хлеб"));
    // The register's row was written, yet the table keeps the turnover from before the upload.
    QCOMPARE(rig.departments.cell(DepartmentColumn::Turnover, 5), turnover);
    QVERIFY(!rig.session.image()->known());
}

QTEST_GUILESS_MAIN(DepartmentSessionTest)
#include "tst_departmentsession.moc"
