// The record chain on its own, over a small table of its own layout: what it sends, in which
// order it reports, and how it stops.

#include "exchange/recordchain.h"
#include "support/exchangerig.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace vantro;

namespace {

constexpr quint8 kRead = Cmd::ReadDepartment;
constexpr quint8 kWrite = Cmd::WriteDepartment;
constexpr quint8 kSecond = Cmd::WriteBarcode;

// Five rows of two cells: the record is the first cell's text; a row whose second cell is not
// empty sends it in a second request. "bad" is a data error, "abc" a conversion error.
class ToyLayout : public TableLayout
{
public:
    int rowCount() const override { return 5; }
    RecordRequest readRequest(int, int number) const override
    {
        return {kRead, recordNumberData(number), true, 3};
    }
    void takeRead(int, int row, const quint8* data, TextGrid& table) const override
    {
        table.setCell(1, row, QString::number(data[2]));
    }
    StepRequest uploadRequest(int step, const TextGrid& table, int row) const override
    {
        const QString cell = table.cell(1, row);
        if (step == 0) {
            if (cell == QLatin1String("bad"))
                return StepRequest::dataError();
            if (cell == QLatin1String("abc"))
                return StepRequest::fail(QStringLiteral("'abc' is not a valid integer value"));
            return StepRequest::ok(RecordRequest{kWrite, cell.toLatin1(), false, 0});
        }
        if (step == 1 && !table.cell(2, row).isEmpty())
            return StepRequest::ok(RecordRequest{kSecond, table.cell(2, row).toLatin1(), false, 0});
        return StepRequest::ok(std::nullopt);
    }
    bool uploadsRow(const TextGrid& table, int row) const override
    {
        return !table.cell(1, row).isEmpty();
    }
    QList<int> wireColumns() const override { return {0, 1, 2}; }
    QList<QPair<int, int>> writtenBytes(int) const override { return {{0, 3}}; }
};

const ChainTexts kTexts{QStringLiteral("running"), QStringLiteral("done"), true, true, false};

// A chain on the fake line, with the number of frames written each time it reports progress.
struct Rig : ExchangeRig<>
{
    Rig() : ExchangeRig(100), table({"n", "a", "b"}, 5), chain(&link, &layout, &table)
    {
        QObject::connect(&chain, &RecordChain::progress, &chain, [this](int done, int total) {
            progress.append({done, total});
            writtenAtProgress.append(int(written().size()));
        });
    }
    void answer(quint8 command, const QByteArray& data) { reply(command, data); }
    void answerRead(int number, quint8 value)
    {
        reply(kRead, recordNumberData(number) + QByteArray(1, char(value)));
    }

    ToyLayout layout;
    TextGrid table;
    RecordChain chain;
    QList<QPair<int, int>> progress;
    QList<int> writtenAtProgress;
};

QByteArray readRequest(int number)
{
    return *BuildRequest(QStringLiteral("1"), kRead, recordNumberData(number));
}

} // namespace

class RecordChainTest : public QObject
{
    Q_OBJECT
private slots:
    void readOfARangeSendsThoseRowsAndReportsAfterSending();
    void uploadSendsEachRowsStepsUpToTheFirstUnusedRow();
    void uploadStopsAtTheBadRowWithTheLinkFree_data();
    void uploadStopsAtTheBadRowWithTheLinkFree();
    void chainThatStoppedReportsNoMoreProgress();
    void timeoutNeverFiresEarly();
};

void RecordChainTest::readOfARangeSendsThoseRowsAndReportsAfterSending()
{
    Rig rig;
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    rig.chain.read(kTexts, 2, 4);
    QCOMPARE(rig.port.written(), QList{readRequest(2)});
    rig.answerRead(2, 20);
    rig.answerRead(3, 30);
    rig.answerRead(4, 40);
    QCOMPARE(rig.port.written(), (QList{readRequest(2), readRequest(3), readRequest(4)}));
    QCOMPARE(rig.progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // Each row's count comes once the next row's request is out.
    QCOMPARE(rig.writtenAtProgress, (QList{1, 2, 3, 3}));
    QCOMPARE(rig.notifier.statuses, (QStringList{"running", "2", "3", "4", "done"}));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(rig.table.cell(1, 1), QString());
    QCOMPARE(rig.table.cell(1, 3), QStringLiteral("30"));
    QCOMPARE(rig.table.cell(1, 5), QString());
    QCOMPARE(rig.link.CurrentIndex, 5);
    QVERIFY(rig.link.navigationEnabled());
}

void RecordChainTest::uploadSendsEachRowsStepsUpToTheFirstUnusedRow()
{
    Rig rig;
    rig.table.setCell(1, 1, QStringLiteral("r1"));
    rig.table.setCell(2, 1, QStringLiteral("s1"));
    rig.table.setCell(1, 2, QStringLiteral("r2"));
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    rig.chain.upload(kTexts);
    rig.answer(kWrite, {});
    rig.answer(kSecond, {});
    rig.answer(kWrite, {});
    QList<QByteArray> commands;
    for (const QByteArray& frame : rig.port.written())
        commands.append(frame.mid(3, 1).toHex() + ' ' + frame.mid(5, frame.size() - 6));
    QCOMPARE(commands, (QList<QByteArray>{"47 r1", "4e s1", "47 r2"}));
    QCOMPARE(rig.progress, (QList<QPair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
    QCOMPARE(rig.writtenAtProgress, (QList{1, 3, 3}));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(rig.notifier.status, QStringLiteral("done"));
    QVERIFY(rig.link.navigationEnabled());
}

void RecordChainTest::uploadStopsAtTheBadRowWithTheLinkFree_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("data error") << "bad" << QStringList{} << 1;
    QTest::newRow("conversion error")
        << "abc" << QStringList{"'abc' is not a valid integer value"} << 0;
}

void RecordChainTest::uploadStopsAtTheBadRowWithTheLinkFree()
{
    QFETCH(QString, cell);
    QFETCH(QStringList, errors);
    QFETCH(int, dialogs);
    Rig rig;
    rig.table.setCell(1, 1, QStringLiteral("r1"));
    rig.table.setCell(2, 1, QStringLiteral("s1"));
    rig.table.setCell(1, 2, cell);
    QSignalSpy stopped(&rig.chain, &RecordChain::stopped);
    rig.chain.upload(kTexts);
    rig.answer(kWrite, {});
    rig.answer(kSecond, {}); // the bad row follows a second step, which kept the lock
    QCOMPARE(rig.port.written().size(), 2);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(rig.notifier.errors, errors);
    QCOMPARE(rig.notifier.dialogs.size(), dialogs);
    if (dialogs > 0)
        QCOMPARE(rig.notifier.dialogs.front(), qMakePair(Titles::Attention, Texts::DataError));
    QCOMPARE(rig.notifier.status, dialogs > 0 ? QString() : QStringLiteral("1"));
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.link.CurrentIndex, 2);
    // Row 1's count still comes, before the stop.
    QCOMPARE(rig.progress, (QList<QPair<int, int>>{{0, 5}, {1, 5}}));
}

// A window hides its progress when the chain stops: the count of the rows done comes before.
void RecordChainTest::chainThatStoppedReportsNoMoreProgress()
{
    Rig rig;
    QSignalSpy stopped(&rig.chain, &RecordChain::stopped);
    qsizetype countsAtStop = -1;
    QObject::connect(&rig.chain, &RecordChain::stopped, &rig.chain,
                     [&] { countsAtStop = rig.progress.size(); });
    rig.chain.read(kTexts);
    rig.link.setDeviceAddress(QStringLiteral("x"));
    rig.answerRead(1, 10);
    rig.answerRead(2, 20);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(rig.progress, (QList<QPair<int, int>>{{0, 5}, {1, 5}}));
    QCOMPARE(countsAtStop, rig.progress.size());
    QCOMPARE(rig.port.written().size(), 1);
    QCOMPARE(rig.notifier.errors, QStringList{"'x' is not a valid integer value"});
    QVERIFY(rig.link.navigationEnabled());
}

// The reply time-out is a lower bound: a coarse timer may fire up to a twentieth early.
void RecordChainTest::timeoutNeverFiresEarly()
{
    Rig rig;
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        rig.chain.read(kTexts);
        QVERIFY(noAnswer.wait(5000));
        QVERIFY2(clock.elapsed() >= rig.link.timeoutMs(), qPrintable(QString::number(clock.elapsed())));
    }
}

QTEST_GUILESS_MAIN(RecordChainTest)
#include "tst_recordchain.moc"
