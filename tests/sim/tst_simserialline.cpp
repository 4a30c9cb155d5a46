// The in-process register line: replies arrive as later events, never inside write().

#include "simframes.h"
#include "support/bytes.h"

#include "sim/simserialline.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantro::sim;

// Drives a SimSerialLine with a simulated register behind it and checks when bytes come back more
// than what they mean. A test opens the line, may set Faults on its simulator, writes a request
// and runs the event loop until readyRead lets it fetch the reply with readAll(). In between, the
// reply counts in pendingDeliveries(). Faults is made a metatype because the data-driven test
// keeps it in a table column.
Q_DECLARE_METATYPE(vantro::sim::Faults)

class SimSerialLineTest : public QObject
{
    Q_OBJECT

private slots:
    void replyArrivesAfterWriteReturns();
    void splitReplyArrivesOneByteAnEvent();
    void doubleReplyArrivesInOneEvent();
    void extraFramesArriveAsEventsOfTheirOwn_data();
    void extraFramesArriveAsEventsOfTheirOwn();
    void lateReplyWaitsForItsDelay();
    void replyChainNeverRecurses();
    void closeDropsRepliesOnTheirWay();
    void openFailsWhenTold();
    void writeFailsOnClosedOrFailingLine();
    void brokenLineReportsFailure();
};

void SimSerialLineTest::replyArrivesAfterWriteReturns()
{
    SimSerialLine line;
    QVERIFY(line.open(QStringLiteral("sim")));
    QCOMPARE(line.openedName(), QStringLiteral("sim"));
    QSignalSpy ready(&line, &SimSerialLine::readyRead);
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    // No event loop has run yet, so the reply may exist only as a pending delivery; a signal here
    // would mean that write() calls back into its caller.
    QCOMPARE(ready.count(), 0);
    QCOMPARE(line.readAll(), QByteArray());
    QCOMPARE(line.pendingDeliveries(), 1);
    QVERIFY(ready.wait(5000));
    QCOMPARE(line.readAll(), hex(Frames::EmptyArticle1));
    QCOMPARE(line.written(), QList<QByteArray>{hex(Frames::ReadArticle1)});
    QCOMPARE(line.simulator().framesReceived(0x16), 1);
}

void SimSerialLineTest::splitReplyArrivesOneByteAnEvent()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    Faults f;
    f.splitReplies = true;
    line.simulator().setFaults(f);
    QByteArray got;
    int events = 0;
    // A failing QCOMPARE returns from the lambda, so an event of another size is not counted.
    connect(&line, &SimSerialLine::readyRead, this, [&] {
        const QByteArray bytes = line.readAll();
        QCOMPARE(bytes.size(), 1);
        got += bytes;
        ++events;
    });
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    // One reply is five header bytes (AA 55, address, code, length), 0x29 = 41 data bytes and the
    // checksum: 47 events.
    QTRY_COMPARE_WITH_TIMEOUT(events, 47, 5000);
    QCOMPARE(got, hex(Frames::EmptyArticle1));
}

void SimSerialLineTest::doubleReplyArrivesInOneEvent()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    Faults f;
    f.doubleReply = 1;
    line.simulator().setFaults(f);
    QSignalSpy ready(&line, &SimSerialLine::readyRead);
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    QVERIFY(ready.wait(5000));
    // Doubling joins both copies into one delivery, 2 x 47 = 94 bytes behind a single signal.
    QCOMPARE(ready.count(), 1);
    QCOMPARE(line.readAll(), hex(Frames::EmptyArticle1).repeated(2));
}

void SimSerialLineTest::extraFramesArriveAsEventsOfTheirOwn_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QList<QByteArray>>("events");
    const QByteArray reply = hex(Frames::EmptyArticle1);
    Faults f;
    f.duplicateApart = 1;
    QTest::newRow("apart copy") << f << QList<QByteArray>{reply, reply};
    // A distance of 0 ms must not merge the copy with its reply: there are still two events.
    f.duplicateApartMs = 0;
    QTest::newRow("apart copy at no distance") << f << QList<QByteArray>{reply, reply};
    // f keeps the settings of the rows above, so the copy repeats the doubled bytes.
    f.doubleReply = 1;
    QTest::newRow("apart copy of a double reply")
        << f << QList<QByteArray>{reply + reply, reply + reply};
    f = {};
    f.unaskedCode = 0x4E;
    f.unaskedBeforeReply = 1;
    f.lateMs = 50;
    QTest::newRow("unasked acknowledgement, then the late reply")
        << f << QList<QByteArray>{hex("AA 55 01 4E 02 00 01 AE"), reply};
}

void SimSerialLineTest::extraFramesArriveAsEventsOfTheirOwn()
{
    QFETCH(Faults, faults);
    QFETCH(QList<QByteArray>, events);
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    line.simulator().setFaults(faults);
    QList<QByteArray> got;
    connect(&line, &SimSerialLine::readyRead, this, [&] { got.append(line.readAll()); });
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    // Checked before the event loop runs: write() has already queued one delivery for each
    // expected event.
    QCOMPARE(line.pendingDeliveries(), events.size());
    QTRY_COMPARE_WITH_TIMEOUT(line.pendingDeliveries(), 0, 5000);
    QCOMPARE(got, events);
}

void SimSerialLineTest::lateReplyWaitsForItsDelay()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    Faults f;
    f.lateMs = 300;
    line.simulator().setFaults(f);
    QSignalSpy ready(&line, &SimSerialLine::readyRead);
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    // A reply without delay could come through in these rounds; one held back by 300 ms stays
    // pending.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 0);
    QCOMPARE(line.pendingDeliveries(), 1);
    QVERIFY(ready.wait(5000));
    QCOMPARE(line.readAll(), hex(Frames::EmptyArticle1));
}

void SimSerialLineTest::replyChainNeverRecurses()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    int depth = 0, deepest = 0, replies = 0;
    const QByteArray request = hex(Frames::ReadArticle1);
    // depth counts handlers running inside one another. If write() delivered directly, the handler
    // would enter itself and deepest would reach 2 at the second reply.
    connect(&line, &SimSerialLine::readyRead, this, [&] {
        deepest = std::max(deepest, ++depth);
        // The first request comes from outside and replies 1 to 4199 send one more each, which
        // makes 4200 frames. A wrong reply ends the chain, and the wait times out.
        if (line.readAll() == hex(Frames::EmptyArticle1) && ++replies < 4200)
            line.write(request);
        --depth;
    });
    line.write(request);
    QTRY_COMPARE_WITH_TIMEOUT(replies, 4200, 60000);
    QCOMPARE(deepest, 1);
    QCOMPARE(line.simulator().framesReceived(), 4200);
}

void SimSerialLineTest::closeDropsRepliesOnTheirWay()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    QSignalSpy ready(&line, &SimSerialLine::readyRead);
    // One whole request puts a reply on its way; four bytes of another leave the simulator in the
    // middle of a frame.
    line.write(hex(Frames::ReadArticle1) + hex("AA 55 01 16"));
    line.close();
    QCOMPARE(line.pendingDeliveries(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(ready.count(), 0);
    // The half frame went with the line: a new request is answered on its own.
    QVERIFY(line.open(QStringLiteral("sim")));
    line.write(hex(Frames::ReadArticle1));
    QVERIFY(ready.wait(5000));
    QCOMPARE(line.readAll(), hex(Frames::EmptyArticle1));
}

void SimSerialLineTest::openFailsWhenTold()
{
    SimSerialLine line;
    // The failure is used up by one open(), so the next call with the same name succeeds.
    line.failNextOpen(QStringLiteral("Unable to open com port sim"));
    QVERIFY(!line.open(QStringLiteral("sim")));
    QVERIFY(!line.isOpen());
    QCOMPARE(line.errorString(), QStringLiteral("Unable to open com port sim"));
    QVERIFY(line.open(QStringLiteral("sim")));
    QVERIFY(line.isOpen());
}

void SimSerialLineTest::writeFailsOnClosedOrFailingLine()
{
    SimSerialLine line;
    QVERIFY(!line.write(hex(Frames::ReadArticle1)));
    QVERIFY(!line.errorString().isEmpty());
    line.open(QStringLiteral("sim"));
    line.failWrites(QStringLiteral("Write error"));
    QVERIFY(!line.write(hex(Frames::ReadArticle1)));
    QCOMPARE(line.errorString(), QStringLiteral("Write error"));
    // Neither refused write reached the simulator, the one on the closed line included.
    QCOMPARE(line.simulator().framesReceived(), 0);
    // Passing {} lifts the failure without opening the line again.
    line.failWrites({});
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
}

void SimSerialLineTest::brokenLineReportsFailure()
{
    SimSerialLine line;
    line.open(QStringLiteral("sim"));
    QSignalSpy failed(&line, &SimSerialLine::failed);
    line.breakLine(QStringLiteral("gone"));
    // No event loop runs in between, so failed() is emitted from within breakLine().
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("gone"));
    QVERIFY(!line.isOpen());
}

// Deliveries need the event loop of a QCoreApplication, but no window system.
QTEST_GUILESS_MAIN(SimSerialLineTest)
#include "tst_simserialline.moc"
