// The record chain on its own, over a small table of its own layout: what it sends, in which
// order it reports, and how it stops.

#include "exchange/changes.h"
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
        ++encoded;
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

    mutable int encoded = 0; // upload steps asked for
};

using Counts = QList<QPair<int, int>>;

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

QByteArray request(quint8 command, const QByteArray& data)
{
    return *BuildRequest(QStringLiteral("1"), command, data);
}

// The frames a toy upload sends for these rows: row 2 carries a second step.
QList<QByteArray> uploadFrames(const QList<int>& rows)
{
    QList<QByteArray> frames;
    for (const int row : rows) {
        frames.append(request(kWrite, "r" + QByteArray::number(row)));
        if (row == 2)
            frames.append(request(kSecond, "s2"));
    }
    return frames;
}

void fillToyUpload(TextGrid& table)
{
    for (int row = 1; row <= 5; ++row)
        table.setCell(1, row, QStringLiteral("r%1").arg(row));
    table.setCell(2, 2, QStringLiteral("s2"));
}

} // namespace

class RecordChainTest : public QObject
{
    Q_OBJECT
private slots:
    void watchEndedEarlySettlesOnce();
    void rowSpansJoinRuns_data();
    void rowSpansJoinRuns();
    void readOfARangeSendsThoseRowsAndReportsAfterSending();
    void readOverALineThatAnswersAtOnceFillsEveryRowInOrder();
    void uploadSendsEachRowsStepsUpToTheFirstUnusedRow();
    void plannedUploadSendsThePlansRequestsAlsoOnResume();
    void uploadStopsAtTheBadRowWithTheLinkFree_data();
    void uploadStopsAtTheBadRowWithTheLinkFree();
    void chainThatStoppedReportsNoMoreProgress();
    void timeoutNeverFiresEarly();
    void stopEndsAfterTheExchangeInFlightAndResumeSendsTheRest_data();
    void stopEndsAfterTheExchangeInFlightAndResumeSendsTheRest();
    void stopWhoseExchangeTimesOutEndsQuietly();
    void chainStandingAfterATimeOutResumesAtItsRow();
    void timeLeftIsTheLineTimeOfTheRowsLeft();
    void stopOfAStandingChainTakesNoLateReply();
    void stopDuringTheLastRowLeavesTheNextChainWhole_data();
    void stopDuringTheLastRowLeavesTheNextChainWhole();
    void secondChainReportsEachCount_data();
    void secondChainReportsEachCount();
    void stopStatusCountsTheRowsDone_data();
    void stopStatusCountsTheRowsDone();
    void timeLeftStaysFiniteBeforeAnyRowIsDone();
    void statusLineCountsAsTheBar_data();
    void statusLineCountsAsTheBar();
};

void RecordChainTest::readOfARangeSendsThoseRowsAndReportsAfterSending()
{
    Rig rig;
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    QList<int> writtenAtCell; // frames written when each reply's cell came into the table
    QObject::connect(&rig.table, &TextGrid::dataChanged, &rig.chain,
                     [&] { writtenAtCell.append(int(rig.written().size())); });
    rig.chain.read(kTexts, 2, 4);
    QCOMPARE(rig.port.written(), QList{readRequest(2)});
    rig.answerRead(2, 20);
    rig.answerRead(3, 30);
    rig.answerRead(4, 40);
    QCOMPARE(rig.port.written(), (QList{readRequest(2), readRequest(3), readRequest(4)}));
    QCOMPARE(rig.progress, (QList<QPair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    // Each row's cells and count come once the next row's request is out.
    QCOMPARE(writtenAtCell, (QList{2, 3, 3}));
    QCOMPARE(rig.writtenAtProgress, (QList{1, 2, 3, 3}));
    // The status line counts as the bar does, not by row number.
    QCOMPARE(rig.notifier.statuses, (QStringList{"running", "1", "2", "3", "done"}));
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

// The plan was checked and encoded once: its upload sends those requests, also after a stop,
// and encodes no row again (the table has changed since, as a file loaded meanwhile would).
void RecordChainTest::plannedUploadSendsThePlansRequestsAlsoOnResume()
{
    Rig rig;
    fillToyUpload(rig.table);
    UploadPlan plan = planUpload(rig.layout, rig.table);
    plan.rows = {2, 4};
    for (int row = 1; row <= 5; ++row)
        rig.table.setCell(1, row, QStringLiteral("x%1").arg(row));
    rig.layout.encoded = 0;
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    rig.chain.upload(kTexts, plan.rows, plan.requests);
    QCOMPARE(rig.chain.secondsLeft(), plan.lineSeconds());
    rig.answer(kWrite, {});
    QVERIFY(rig.chain.requestStop());
    rig.answer(kSecond, {});
    QCOMPARE(rig.chain.resumeRow(), 4);
    QVERIFY(rig.chain.resume());
    rig.answer(kWrite, {});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(rig.written(), uploadFrames({2, 4}));
    QCOMPARE(rig.layout.encoded, 0);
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
        QVERIFY2(clock.elapsed() >= rig.link.timeoutMs(),
                 qPrintable(QString::number(clock.elapsed())));
    }
}

// The stop waits for the answer to the request on the line, sends nothing after it, frees the
// lock and reports no silence; the resume sends exactly the frames the chain had left, from the
// unfinished row's first step, and keeps the rows already read.
void RecordChainTest::stopEndsAfterTheExchangeInFlightAndResumeSendsTheRest_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("read") << false;
    QTest::newRow("upload, in a row's first of two steps") << true;
}

void RecordChainTest::stopEndsAfterTheExchangeInFlightAndResumeSendsTheRest()
{
    QFETCH(bool, upload);
    Rig rig;
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    const auto answer = [&](int row) {
        if (upload)
            rig.answer(quint8(rig.lastWritten().at(3)), {});
        else
            rig.answerRead(row, quint8(10 * row));
    };
    if (upload) {
        fillToyUpload(rig.table);
        rig.chain.upload(kTexts);
    } else {
        rig.chain.read(kTexts);
    }
    answer(1);
    QVERIFY(rig.chain.requestStop());
    QCOMPARE(rig.written().size(), 2); // row 2's first request is on the line
    QCOMPARE(cancelled.size(), 0);
    answer(2);
    QCOMPARE(rig.written().size(), 2);
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(rig.notifier.dialogs.isEmpty());
    const int resumeRow = upload ? 2 : 3;
    QCOMPARE(rig.chain.resumeRow(), resumeRow);
    QVERIFY(rig.notifier.status.endsWith(QString::number(resumeRow)));
    QVERIFY(rig.chain.resumable());
    QCOMPARE(rig.chain.readIncomplete(), !upload);
    QTest::qWait(150); // past the time-out: the stopped chain has nothing outstanding
    QVERIFY(rig.notifier.dialogs.isEmpty());

    const qsizetype before = rig.written().size();
    rig.progress.clear();
    QVERIFY(rig.chain.resume());
    for (int row = resumeRow; finished.isEmpty() && rig.written().size() < 20; ++row) {
        answer(row);
        if (upload && row == 2)
            answer(row); // its second step
    }
    QCOMPARE(finished.size(), 1);
    const QList<QByteArray> sent = rig.written().mid(before);
    if (upload)
        QCOMPARE(sent, uploadFrames({2, 3, 4, 5}));
    else
        QCOMPARE(sent, (QList{readRequest(3), readRequest(4), readRequest(5)}));
    QCOMPARE(rig.progress.front(), qMakePair(resumeRow - 1, 5));
    QCOMPARE(rig.progress.back(), qMakePair(5, 5));
    QVERIFY(!rig.chain.resumable());
    QVERIFY(!rig.chain.readIncomplete());
    if (!upload) {
        for (int row = 1; row <= 5; ++row)
            QCOMPARE(rig.table.cell(1, row), QString::number(10 * row));
    }
    QVERIFY(rig.notifier.dialogs.isEmpty());
}

void RecordChainTest::stopWhoseExchangeTimesOutEndsQuietly()
{
    Rig rig;
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    rig.chain.read(kTexts);
    rig.answerRead(1, 10);
    QVERIFY(rig.chain.requestStop());
    QVERIFY(!rig.link.navigationEnabled());
    QTRY_COMPARE(cancelled.size(), 1);
    QCOMPARE(noAnswer.size(), 0);
    QVERIFY(rig.notifier.dialogs.isEmpty());
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.chain.rowsRead(), QList{1});
    // The late answer finds nothing awaiting it: the chain stays stopped.
    rig.answerRead(2, 20);
    QCOMPARE(rig.written().size(), 2);
    QCOMPARE(rig.table.cell(1, 2), QString());
    QCOMPARE(rig.chain.resumeRow(), 2);
}

void RecordChainTest::chainStandingAfterATimeOutResumesAtItsRow()
{
    Rig rig;
    QSignalSpy standing(&rig.chain, &RecordChain::standing);
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    rig.chain.read(kTexts);
    rig.answerRead(1, 10);
    rig.answerRead(2, 20);
    QVERIFY(!rig.chain.resumable()); // row 3's request is in time
    QTRY_COMPARE(standing.size(), 1);
    QCOMPARE(rig.notifier.dialogs.size(), 1); // the time-out's own report
    QVERIFY(rig.chain.resumable());
    QVERIFY(rig.chain.readIncomplete());
    QCOMPARE(rig.chain.rowsRead(), (QList{1, 2}));
    QVERIFY(rig.chain.resume());
    QCOMPARE(rig.lastWritten(), readRequest(3));
    QCOMPARE(rig.written().size(), 4);
    // A stop now ends it after row 3's answer; a late answer to the old request is none.
    QVERIFY(rig.chain.requestStop());
    rig.answerRead(3, 30);
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(rig.written().size(), 4);
    QCOMPARE(rig.chain.resumeRow(), 4);
}

// At the start all five rows are left; after two, three. A read row is its request and a reply
// of three data bytes.
void RecordChainTest::timeLeftIsTheLineTimeOfTheRowsLeft()
{
    Rig rig;
    const double rowSeconds =
        double(readRequest(1).size() + replyFrame(kRead, QByteArray(3, '\0')).size()) * 11.0 /
        9600.0;
    QCOMPARE(rig.chain.secondsLeft(), 0.0);
    rig.chain.read(kTexts);
    QCOMPARE(rig.chain.secondsLeft(), 5 * rowSeconds);
    rig.answerRead(1, 10);
    rig.answerRead(2, 20);
    QCOMPARE(rig.chain.secondsLeft(), 3 * rowSeconds);

    Rig upload;
    fillToyUpload(upload.table);
    upload.chain.upload(kTexts, 2, 3);
    const QList<QByteArray> frames = uploadFrames({2, 3});
    double bytes = 0; // each request and its eight-byte acknowledgement
    for (const QByteArray& frame : frames)
        bytes += double(frame.size() + 8);
    QCOMPARE(upload.chain.secondsLeft(), bytes * 11.0 / 9600.0);
}

// Stopped where it stood after a time-out, the chain is over: the register's late answer to
// row 2 neither fills the row nor sends row 3.
void RecordChainTest::stopOfAStandingChainTakesNoLateReply()
{
    Rig rig;
    QSignalSpy standing(&rig.chain, &RecordChain::standing);
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    rig.chain.read(kTexts);
    rig.answerRead(1, 10);
    QTRY_COMPARE(standing.size(), 1);
    QVERIFY(rig.chain.requestStop());
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(rig.link.navigationEnabled());
    rig.answerRead(2, 20);
    QCOMPARE(rig.written(), (QList{readRequest(1), readRequest(2)}));
    QCOMPARE(rig.table.cell(1, 2), QString());
    QCOMPARE(cancelled.size(), 1);
    QCOMPARE(rig.chain.resumeRow(), 2);
    QVERIFY(rig.chain.resumable());
}

// A stop pressed while the last row is on the line comes too late to stop anything: the chain
// finishes, and the next one the user starts runs to its end.
void RecordChainTest::stopDuringTheLastRowLeavesTheNextChainWhole_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("read") << false;
    QTest::newRow("upload") << true;
}

void RecordChainTest::stopDuringTheLastRowLeavesTheNextChainWhole()
{
    QFETCH(bool, upload);
    Rig rig;
    fillToyUpload(rig.table);
    QSignalSpy finished(&rig.chain, &RecordChain::finished);
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    const auto start = [&](int first) {
        if (upload)
            rig.chain.upload(kTexts, first, 5);
        else
            rig.chain.read(kTexts, first, 5);
    };
    const auto answer = [&] {
        if (upload)
            rig.answer(quint8(rig.lastWritten().at(3)), {});
        else
            rig.answerRead(rig.link.CurrentIndex, 7);
    };
    start(4);
    answer();
    QVERIFY(rig.chain.requestStop());
    answer();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(cancelled.size(), 0);
    QCOMPARE(rig.notifier.status, QStringLiteral("done"));
    QCOMPARE(rig.written().size(), 2);

    start(1);
    for (int n = 0; n < 10 && finished.size() < 2; ++n)
        answer();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(cancelled.size(), 0);
    const QList<QByteArray> second = rig.written().mid(2);
    if (upload)
        QCOMPARE(second, uploadFrames({1, 2, 3, 4, 5}));
    else
        QCOMPARE(second, (QList{readRequest(1), readRequest(2), readRequest(3), readRequest(4),
                                readRequest(5)}));
}

// Whatever the chain before it ended with, the next one reports every count of its own, the
// last included: a window shows its progress from them.
void RecordChainTest::secondChainReportsEachCount_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<Counts>("progress");
    QTest::newRow("a read after a whole read")
        << "read"
        << "read" << Counts{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    QTest::newRow("a read after an upload that stopped at its first row")
        << "bad upload"
        << "read" << Counts{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
    QTest::newRow("a stopped upload after another") << "bad upload"
                                                    << "bad upload" << Counts{{0, 5}};
    QTest::newRow("a read of one row after a read of one row")
        << "read 3"
        << "read 3" << Counts{{0, 1}, {1, 1}};
}

void RecordChainTest::secondChainReportsEachCount()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(Counts, progress);
    Rig rig;
    const auto run = [&](const QString& chain) {
        if (chain == QLatin1String("bad upload")) {
            rig.table.setCell(1, 1, QStringLiteral("bad"));
            rig.chain.upload(kTexts);
            return;
        }
        const int only = chain == QLatin1String("read 3") ? 3 : -1;
        rig.chain.read(kTexts, only < 0 ? 1 : only, only);
        for (int row = only < 0 ? 1 : only; row <= (only < 0 ? 5 : only); ++row)
            rig.answerRead(row, quint8(row));
    };
    run(first);
    rig.progress.clear();
    run(second);
    QCOMPARE(rig.progress, progress);
}

// "Stopped: N of M rows done, continue from row R": N counts the rows of the chain's range that
// are done, also across a resume, not row numbers; a row of two steps is done after both.
void RecordChainTest::stopStatusCountsTheRowsDone_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("status");
    const QString stopped =
        QStringLiteral("Заустављено: урађено %1 од %2 редова, наставак од реда %3");
    QTest::newRow("read of rows 2-5, stopped in row 3") << "read" << stopped.arg(2).arg(4).arg(4);
    QTest::newRow("upload of rows 2-5, stopped in row 2's second step")
        << "upload" << stopped.arg(1).arg(4).arg(3);
    QTest::newRow("read standing at row 2 after a time-out")
        << "standing" << stopped.arg(1).arg(5).arg(2);
    QTest::newRow("read stopped, resumed and stopped again")
        << "resumed" << stopped.arg(4).arg(5).arg(5);
}

void RecordChainTest::stopStatusCountsTheRowsDone()
{
    QFETCH(QString, how);
    QFETCH(QString, status);
    Rig rig;
    QSignalSpy cancelled(&rig.chain, &RecordChain::cancelled);
    QSignalSpy standing(&rig.chain, &RecordChain::standing);
    if (how == QLatin1String("read")) {
        rig.chain.read(kTexts, 2, 5);
        rig.answerRead(2, 20);
        QVERIFY(rig.chain.requestStop());
        rig.answerRead(3, 30);
    } else if (how == QLatin1String("upload")) {
        fillToyUpload(rig.table);
        rig.chain.upload(kTexts, 2, 5);
        rig.answer(kWrite, {});
        QVERIFY(rig.chain.requestStop());
        rig.answer(kSecond, {});
    } else if (how == QLatin1String("standing")) {
        rig.chain.read(kTexts);
        rig.answerRead(1, 10);
        QTRY_COMPARE(standing.size(), 1);
        QVERIFY(rig.chain.requestStop());
    } else {
        rig.chain.read(kTexts);
        rig.answerRead(1, 10);
        QVERIFY(rig.chain.requestStop());
        rig.answerRead(2, 20);
        QVERIFY(rig.chain.resume());
        rig.answerRead(3, 30);
        QVERIFY(rig.chain.requestStop());
        rig.answerRead(4, 40);
    }
    QCOMPARE(cancelled.size(), how == QLatin1String("resumed") ? 2 : 1);
    QCOMPARE(rig.notifier.status, status);
}

// Before a row is done there is no pace to scale by: the estimate is the line time, however
// long the first exchange has taken.
void RecordChainTest::timeLeftStaysFiniteBeforeAnyRowIsDone()
{
    Rig rig;
    rig.chain.setPaceAfterMs(0);
    const double rowSeconds =
        double(readRequest(1).size() + replyFrame(kRead, QByteArray(3, '\0')).size()) * 11.0 /
        9600.0;
    QElapsedTimer clock;
    clock.start();
    rig.chain.read(kTexts);
    QTRY_VERIFY_WITH_TIMEOUT(clock.elapsed() >= 5, 1000);
    QCOMPARE(rig.chain.secondsLeft(), 5 * rowSeconds);
    rig.answerRead(1, 10);
    QVERIFY(qIsFinite(rig.chain.secondsLeft()));
    QVERIFY(rig.chain.secondsLeft() >= 4 * rowSeconds);
}

// A line that answers inside the write hands each reply over before the chain has shown the one
// before it: every row still comes into the table in order, all of them before finished().
void RecordChainTest::readOverALineThatAnswersAtOnceFillsEveryRowInOrder()
{
    Rig rig;
    QObject::connect(&rig.port, &FakeSerialLine::bytesWritten, &rig.chain,
                     [&rig](const QByteArray& frame) {
                         const int number = (quint8(frame[5]) << 8) | quint8(frame[6]);
                         rig.answerRead(number, quint8(number * 10));
                     });
    QList<int> filled;
    QObject::connect(&rig.table, &TextGrid::dataChanged, &rig.chain,
                     [&filled](const QModelIndex& index) { filled.append(index.row() + 1); });
    QStringList atFinish;
    QObject::connect(&rig.chain, &RecordChain::finished, &rig.chain, [&] {
        for (int row = 1; row <= 5; ++row)
            atFinish.append(rig.table.cell(1, row));
    });
    rig.chain.read(kTexts);
    QCOMPARE(atFinish, (QStringList{"10", "20", "30", "40", "50"}));
    QCOMPARE(filled, (QList{1, 2, 3, 4, 5}));
    QCOMPARE(rig.notifier.statuses.last(), QStringLiteral("done"));
    QCOMPARE(rig.progress.last(), (QPair<int, int>{5, 5}));
}

void RecordChainTest::statusLineCountsAsTheBar_data()
{
    QTest::addColumn<bool>("upload");
    QTest::newRow("read") << false;
    QTest::newRow("upload") << true;
}

// A chain over some rows (a range, the changed rows) shows on the status line the count the
// progress bar shows, not the row's number.
void RecordChainTest::statusLineCountsAsTheBar()
{
    QFETCH(bool, upload);
    Rig rig;
    const QList<int> rows{2, 4, 5};
    if (upload) {
        fillToyUpload(rig.table);
        rig.chain.upload(kTexts, rows);
        for (const int row : rows) {
            rig.answer(kWrite, {});
            if (row == 2)
                rig.answer(kSecond, {});
        }
    } else {
        rig.chain.read(kTexts, rows);
        for (const int row : rows)
            rig.answerRead(row, quint8(row));
    }
    QStringList barCounts;
    for (const auto& [done, total] : std::as_const(rig.progress)) {
        QCOMPARE(total, 3);
        if (done > 0)
            barCounts.append(QString::number(done));
    }
    QStringList statusCounts = rig.notifier.statuses;
    statusCounts.removeIf([](const QString& text) { return text.toInt() == 0; });
    QCOMPARE(statusCounts, barCounts);
    QCOMPARE(statusCounts, (QStringList{"1", "2", "3"}));
}

// A second upload during the first one's watch ends that watch at once; its own watch then
// settles once, not once more for the watch that ended early.
void RecordChainTest::watchEndedEarlySettlesOnce()
{
    Rig rig;
    rig.table.setCell(1, 1, QStringLiteral("r1"));
    QSignalSpy settled(&rig.chain, &RecordChain::writesSettled);
    rig.chain.upload(kTexts);
    rig.answer(kWrite, {});
    QVERIFY(rig.chain.settling());
    rig.chain.upload(kTexts);
    QCOMPARE(settled.size(), 1);
    rig.answer(kWrite, {});
    QVERIFY(rig.chain.settling());
    QTRY_COMPARE_WITH_TIMEOUT(settled.size(), 2, 5000);
    QVERIFY(!rig.chain.settling());
}

void RecordChainTest::rowSpansJoinRuns_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("spans");
    QTest::newRow("none") << QList<int>{} << QString();
    QTest::newRow("one") << QList<int>{7} << QStringLiteral("7");
    QTest::newRow("a run") << QList<int>{1, 2, 3} << QStringLiteral("1-3");
    QTest::newRow("runs and single rows")
        << QList<int>{1, 2, 4, 6, 7, 2100} << QStringLiteral("1-2, 4, 6-7, 2100");
}

void RecordChainTest::rowSpansJoinRuns()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, spans);
    QCOMPARE(rowSpans(rows), spans);
    QCOMPARE(rowSpans(rows, u'–'), QString(spans).replace(u'-', u'–'));
}

QTEST_GUILESS_MAIN(RecordChainTest)
#include "tst_recordchain.moc"
