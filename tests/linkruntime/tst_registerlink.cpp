// Reply assembly, dispatch, the time-out and the navigation lock of the register link, on the
// in-process port with a short time-out.

#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "support/bytes.h"
#include "support/exchangerig.h"
#include "support/recordingnotifier.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vantro;

namespace {

constexpr int kTimeoutMs = 100;
constexpr int kWaitMs = 5000; // bound for waiting on a signal, far above any time-out used

const QPair<QString, QString> kNoAnswerDialog{Titles::Error, Texts::NoAnswer};

// A reply 0x16 as the register sends it for article `number`; the rest of it is not examined.
QByteArray articleReply(int number)
{
    return replyFrame(Cmd::ReadArticle,
                      recordNumberData(number) + hex("00 00 04 E2") + QByteArray(35, '\0'));
}

const QByteArray kArticle1Request = hex("AA 55 01 16 02 00 01 E6");
const QByteArray kArticle2Request = hex("AA 55 01 16 02 00 02 E5");
const QByteArray kArticleReply = articleReply(1);

// A link at address 1 on an open fake port. Every request it sends awaits a reply of its own
// code, whose handler follows the common pattern: release the lock (the deletion has none),
// take the reply it is given, empty the buffer. The handler of 0x16 goes on to the next article
// while CurrentIndex is below `lastArticle`.
struct Rig : ExchangeRig<>
{
    explicit Rig(int timeoutMs = kTimeoutMs) : ExchangeRig(timeoutMs) {}

    Awaited awaiting(quint8 code, int number = -1, int minData = 0)
    {
        return {code, number, minData,
                [this, code](const ReplyFrame& reply) { handle(code, reply); }};
    }

    void handle(quint8 code, const ReplyFrame& reply)
    {
        // The deletion never took the lock, so its reply does not release it.
        if (code == Cmd::DeleteBarcodes)
            link.AcceptReply();
        else
            link.releaseLock();
        handled.append(code);
        data.append(reply.bytes().toByteArray());
        link.ResetRxBuffer();
        if (code == Cmd::ReadArticle && link.CurrentIndex < lastArticle)
            readArticle(link.CurrentIndex + 1);
    }

    void readArticle(int number)
    {
        link.CurrentIndex = number;
        link.sendLocked(*link.buildRequest(Cmd::ReadArticle, recordNumberData(number)),
                        awaiting(Cmd::ReadArticle, number, 41));
    }

    void deleteBarcodes()
    {
        link.SendRequest(*link.buildRequest(Cmd::DeleteBarcodes), awaiting(Cmd::DeleteBarcodes));
    }

    bool waitNoAnswer()
    {
        QSignalSpy spy(&link, &RegisterLink::noAnswer);
        return spy.wait(kWaitMs);
    }

    QList<quint8> handled;
    QList<QByteArray> data;
    int lastArticle = 0;
};

} // namespace

class RegisterLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void replySplitOverEventsIsAcceptedAtItsLastByte();
    void floodThatFormsNoReplyIsGarbageNotSilence_data();
    void floodThatFormsNoReplyIsGarbageNotSilence();
    void replyGoesToTheHandlerOfItsCode_data();
    void replyGoesToTheHandlerOfItsCode();
    void replyWithCodeOutsideTheTableIsNeverAccepted();
    void secondCopyInOneEventAnswersNothing();
    void strayByteBlocksReplyUntilTimeoutThenNextRequestWorks();
    void timeoutClearsStatusEmptiesBufferAndUnlocks();
    void lateReplyAfterTimeoutResumesReadChain();
    void eachLaneStandsWaitingOverdueOrIdle();
    void chainAnnouncesOnlyTheLockEachReplyLeaves();
    void closingPortDuringLockedExchangeKeepsNavigationLocked();
    void repeatedSendKeepsTheFirstDeadline();
    void openingSendsNothingAndStartsNoTimer();
    void openFailureShowsPortTextAndLeavesLinkClosed();
    void portFailureMidExchangeReportsUnlocksAndCloses();
    void writeFailureIsShownAndTimeoutFollows();
    void bytesBeyondBufferAreDroppedUntilTimeout();
    void badAddressShowsErrorAndSendsNothing();
    void replyThatAnswersNothingIsDroppedAlone_data();
    void replyThatAnswersNothingIsDroppedAlone();
    void duplicateDeliveredApartAnswersNothing();
    void deletionReplyLeavesTheReadTimeoutRunning();
    void deletionTimeoutKeepsTheLockOfAWaitingRead();
    void inputFromBeforeTheOpenAnswersNothing();
    void replyTimeFollowsTheSlowestAnswer();
};

void RegisterLinkTest::replySplitOverEventsIsAcceptedAtItsLastByte()
{
    // Every split into two events, and one event per byte.
    for (int cut = 1; cut <= kArticleReply.size(); ++cut) {
        Rig rig;
        rig.readArticle(1);
        rig.port.inject(kArticleReply.left(cut));
        QCOMPARE(rig.handled.size(), cut == kArticleReply.size() ? 1 : 0);
        rig.port.inject(kArticleReply.mid(cut));
        QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
        QCOMPARE(rig.data.front(), kArticleReply);
        QVERIFY(!rig.link.timerActive());
        QVERIFY(!rig.link.awaitingReply());
        QVERIFY(rig.link.navigationEnabled());
        QCOMPARE(rig.link.rxBuffer().count(), 0);
    }

    Rig rig;
    rig.readArticle(1);
    for (qsizetype i = 0; i < kArticleReply.size(); ++i) {
        QCOMPARE(rig.handled.size(), 0);
        rig.port.inject(kArticleReply.mid(i, 1));
    }
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
    QVERIFY(rig.notifier.dialogs.isEmpty());
}

void RegisterLinkTest::replyGoesToTheHandlerOfItsCode_data()
{
    QTest::addColumn<int>("code");
    for (const quint8 code : tableReplyCodes().codes())
        QTest::addRow("0x%02X", code) << int(code);
}

void RegisterLinkTest::replyGoesToTheHandlerOfItsCode()
{
    QFETCH(int, code);

    Rig rig;
    QSignalSpy accepted(&rig.link, &RegisterLink::replyAccepted);
    rig.link.sendLocked(*rig.link.buildRequest(quint8(code), recordNumberData(1)),
                        rig.awaiting(quint8(code)));
    // The address byte of a reply is not compared with the register's address.
    const QByteArray reply = buildFrame(0x5A, quint8(code), hex("00 01 AA 55"));
    rig.port.inject(reply);
    QCOMPARE(rig.handled, QList<quint8>{quint8(code)});
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(accepted.front().front().toByteArray(), reply);
}

void RegisterLinkTest::floodThatFormsNoReplyIsGarbageNotSilence_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("one stray byte") << 1 << Texts::NoAnswer;
    QTest::newRow("a flood of noise") << 500 << Texts::Garbage;
}

void RegisterLinkTest::floodThatFormsNoReplyIsGarbageNotSilence()
{
    QFETCH(int, bytes);
    QFETCH(QString, text);
    Rig rig;
    rig.readArticle(1);
    for (int i = 0; i < bytes; i += 50)
        rig.port.inject(QByteArray(std::min(50, bytes - i), '\x5A'));
    QVERIFY(rig.waitNoAnswer());
    QVERIFY(rig.handled.isEmpty());
    QCOMPARE(rig.notifier.dialogs, (QList<QPair<QString, QString>>{{Titles::Error, text}}));
}

void RegisterLinkTest::replyWithCodeOutsideTheTableIsNeverAccepted()
{
    Rig rig;
    rig.link.sendLocked(*rig.link.buildRequest(0x99), rig.awaiting(0x99));
    rig.port.inject(buildFrame(0x01, 0x99, hex("00 01")));
    QVERIFY(rig.waitNoAnswer());
    QVERIFY(rig.handled.isEmpty());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
}

// Each reply leaves the buffer on its own: of two copies in one delivery the first answers, the
// second finds nothing to answer.
void RegisterLinkTest::secondCopyInOneEventAnswersNothing()
{
    Rig rig;
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    rig.readArticle(1);
    rig.port.inject(kArticleReply + kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
    QCOMPARE(rig.data, QList{kArticleReply});
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.at(0).at(0).toByteArray(), kArticleReply);
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(!rig.link.awaitingReply());
    QVERIFY(!rig.link.timerActive());

    // With the next request out, the copy of the last reply still answers nothing.
    Rig chain;
    chain.lastArticle = 2;
    chain.readArticle(1);
    chain.port.inject(kArticleReply + kArticleReply + articleReply(2));
    QCOMPARE(chain.data, (QList{articleReply(1), articleReply(2)}));
    QVERIFY(chain.link.navigationEnabled());
    QVERIFY(chain.notifier.dialogs.isEmpty());
}

void RegisterLinkTest::strayByteBlocksReplyUntilTimeoutThenNextRequestWorks()
{
    Rig rig;
    rig.readArticle(1);
    rig.port.inject(hex("00") + kArticleReply);
    QVERIFY(rig.waitNoAnswer());
    QVERIFY(rig.handled.isEmpty());
    QCOMPARE(rig.link.rxBuffer().count(), 0);

    rig.readArticle(1);
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
    QCOMPARE(rig.notifier.dialogs.size(), 1);
}

void RegisterLinkTest::timeoutClearsStatusEmptiesBufferAndUnlocks()
{
    Rig rig;
    rig.notifier.setStatus(QStringLiteral("Читање артикла 1"));
    rig.readArticle(1);
    QVERIFY(!rig.link.navigationEnabled());
    rig.port.inject(kArticleReply.left(5));
    QCOMPARE(rig.link.rxBuffer().count(), 5);
    QVERIFY(rig.waitNoAnswer());
    QCOMPARE(rig.notifier.status, QString());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.timerActive());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
    // The exchange is abandoned where it stood.
    QCOMPARE(rig.port.written(), QList{kArticle1Request});
    QCOMPARE(rig.link.CurrentIndex, 1);
}

void RegisterLinkTest::lateReplyAfterTimeoutResumesReadChain()
{
    Rig rig;
    rig.lastArticle = 2;
    rig.readArticle(1);
    QVERIFY(rig.waitNoAnswer());
    QVERIFY(rig.link.awaitingReply());

    rig.port.inject(kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
    QCOMPARE(rig.link.CurrentIndex, 2);
    QCOMPARE(rig.port.written(), (QList{kArticle1Request, kArticle2Request}));
    QVERIFY(rig.link.awaitingReply());
    QVERIFY(rig.link.timerActive());
    QVERIFY(!rig.link.navigationEnabled());
}

void RegisterLinkTest::eachLaneStandsWaitingOverdueOrIdle()
{
    using State = RegisterLink::LaneState;
    using Lane = RegisterLink::Lane;
    Rig rig;
    rig.lastArticle = 2;
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Idle);
    rig.readArticle(1);
    rig.deleteBarcodes();
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Waiting);
    QCOMPARE(rig.link.laneState(Lane::Free), State::Waiting);
    // The deletion's answer leaves the read outstanding.
    rig.port.inject(replyFrame(Cmd::DeleteBarcodes));
    QCOMPARE(rig.link.laneState(Lane::Free), State::Idle);
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Waiting);
    QVERIFY(rig.waitNoAnswer());
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Overdue);
    QVERIFY(rig.link.awaitingReply());
    // The late answer goes on to article 2, whose answer ends the chain.
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Waiting);
    rig.port.inject(articleReply(2));
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Idle);
    QVERIFY(!rig.link.awaitingReply());
    // A silence that ends quietly leaves nothing outstanding.
    rig.readArticle(3);
    bool quiet = false;
    rig.link.endQuietlyOnSilence(Lane::Chain, [&quiet] { quiet = true; });
    QTRY_VERIFY_WITH_TIMEOUT(quiet, kWaitMs);
    QCOMPARE(rig.link.laneState(Lane::Chain), State::Idle);
    QVERIFY(!rig.link.awaitingReply());
}

void RegisterLinkTest::chainAnnouncesOnlyTheLockEachReplyLeaves()
{
    Rig rig;
    rig.lastArticle = 2;
    rig.readArticle(1);
    QSignalSpy navigation(&rig.link, &RegisterLink::navigationEnabledChanged);
    // Released and taken again for article 2 within the handler: nothing to announce.
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.port.written(), (QList{kArticle1Request, kArticle2Request}));
    QVERIFY(!rig.link.navigationEnabled());
    QCOMPARE(navigation.size(), 0);
    // The last reply only releases it.
    rig.port.inject(articleReply(2));
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(navigation.size(), 1);
    QCOMPARE(navigation.front().front().toBool(), true);
}

void RegisterLinkTest::closingPortDuringLockedExchangeKeepsNavigationLocked()
{
    Rig rig;
    QSignalSpy navigation(&rig.link, &RegisterLink::navigationEnabledChanged);
    rig.readArticle(1);
    rig.link.closePort();
    QVERIFY(!rig.link.linkOpen());
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.link.timerActive()); // the running time-out is left alone

    QVERIFY(rig.waitNoAnswer());
    QVERIFY(!rig.link.navigationEnabled());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
    QCOMPARE(navigation.size(), 1);

    // Only opening the port again makes the page buttons usable.
    QVERIFY(rig.link.openPort(QStringLiteral("COM1")));
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(navigation.size(), 2);
    QCOMPARE(navigation.back().front().toBool(), true);
}

void RegisterLinkTest::repeatedSendKeepsTheFirstDeadline()
{
    const int timeoutMs = 1000;
    Rig rig(timeoutMs);
    const QByteArray deleteRequest = *rig.link.buildRequest(Cmd::DeleteBarcodes);
    rig.deleteBarcodes();
    const int first = rig.link.timerRemainingMs();
    QVERIFY2(first > timeoutMs / 2, qPrintable(QString::number(first)));
    // Let a good part of the time-out pass, then press again.
    QTRY_VERIFY_WITH_TIMEOUT(rig.link.timerRemainingMs() < first - 200, kWaitMs);
    rig.deleteBarcodes();
    // A restarted timer would be back at the full time-out.
    QVERIFY2(rig.link.timerRemainingMs() < first - 200,
             qPrintable(QString::number(rig.link.timerRemainingMs())));
    QCOMPARE(rig.port.written(), (QList{deleteRequest, deleteRequest}));

    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    QVERIFY(noAnswer.wait(kWaitMs));
    QVERIFY(!rig.link.timerActive());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
}

void RegisterLinkTest::openingSendsNothingAndStartsNoTimer()
{
    FakeSerialLine port;
    RecordingNotifier notifier;
    RegisterLink link(&port, &notifier, tableReplyCodes(), kTimeoutMs);
    QSignalSpy opened(&link, &RegisterLink::linkOpenChanged);
    QVERIFY(link.openPort(QStringLiteral("/dev/ttyUSB0")));
    QCOMPARE(port.openedName(), QStringLiteral("/dev/ttyUSB0"));
    QVERIFY(link.linkOpen());
    QCOMPARE(opened.size(), 1);
    QVERIFY(port.written().isEmpty());
    QVERIFY(!link.timerActive());
    QVERIFY(!link.awaitingReply());
    QVERIFY(notifier.dialogs.isEmpty());
}

void RegisterLinkTest::openFailureShowsPortTextAndLeavesLinkClosed()
{
    FakeSerialLine port;
    RecordingNotifier notifier;
    RegisterLink link(&port, &notifier, tableReplyCodes(), kTimeoutMs);
    QSignalSpy opened(&link, &RegisterLink::linkOpenChanged);
    const QString text =
        QStringLiteral("Unable to open com port /dev/ttyS7: No such file or directory");
    port.failNextOpen(text);

    QVERIFY(!link.openPort(QStringLiteral("/dev/ttyS7")));
    QCOMPARE(notifier.dialogs, (QList<QPair<QString, QString>>{{Titles::Error, text}}));
    QVERIFY(!link.linkOpen());
    QVERIFY(!port.isOpen());
    QCOMPARE(opened.size(), 0);
    QVERIFY(!link.timerActive());

    // The port can be tried again.
    QVERIFY(link.openPort(QStringLiteral("/dev/ttyS0")));
    QVERIFY(link.linkOpen());
    QCOMPARE(notifier.dialogs.size(), 1);
}

void RegisterLinkTest::portFailureMidExchangeReportsUnlocksAndCloses()
{
    Rig rig;
    QSignalSpy failed(&rig.link, &RegisterLink::portFailed);
    QSignalSpy opened(&rig.link, &RegisterLink::linkOpenChanged);
    rig.readArticle(1);
    rig.port.inject(kArticleReply.left(3));
    const QString text = QStringLiteral("Serial port /dev/ttyUSB0: device removed");
    rig.port.breakLine(text);

    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.front().front().toString(), text);
    QCOMPARE(rig.notifier.dialogs, (QList<QPair<QString, QString>>{{Titles::Error, text}}));
    QVERIFY(!rig.link.linkOpen());
    QCOMPARE(opened.size(), 1);
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.timerActive()); // no time-out message follows the failure
    QVERIFY(!rig.link.awaitingReply());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
}

void RegisterLinkTest::writeFailureIsShownAndTimeoutFollows()
{
    Rig rig;
    const QString text = QStringLiteral("Write error: Input/output error");
    rig.port.failWrites(text);
    rig.readArticle(1);
    QCOMPARE(rig.notifier.errors, QStringList{text});
    QVERIFY(rig.link.awaitingReply());
    QVERIFY(rig.link.timerActive());
    QVERIFY(rig.waitNoAnswer());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
}

void RegisterLinkTest::bytesBeyondBufferAreDroppedUntilTimeout()
{
    Rig rig;
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    rig.readArticle(1);
    // A stray byte first: no frame at the front, so nothing leaves the buffer until the time-out.
    QByteArray flood(300, char(0x5A));
    flood.replace(1, kArticleReply.size(), kArticleReply);
    rig.port.inject(flood.left(200));
    rig.port.inject(flood.mid(200));
    QCOMPARE(rig.link.rxBuffer().count(), RxBuffer::Capacity);
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.front().front().toByteArray(), flood.mid(RxBuffer::Capacity));
    QVERIFY(rig.handled.isEmpty());

    QVERIFY(rig.waitNoAnswer());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    rig.readArticle(1);
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
}

void RegisterLinkTest::badAddressShowsErrorAndSendsNothing()
{
    Rig rig;
    rig.link.setDeviceAddress(QStringLiteral("abc"));
    QCOMPARE(rig.link.buildRequest(Cmd::ReadArticle, recordNumberData(1)), std::nullopt);
    QCOMPARE(rig.notifier.errors,
             QStringList{QStringLiteral("'abc' is not a valid integer value")});
    QVERIFY(rig.port.written().isEmpty());
    QVERIFY(!rig.link.timerActive());

    rig.link.setDeviceAddress(QStringLiteral("258"));
    QCOMPARE(*rig.link.buildRequest(Cmd::DeleteBarcodes), hex("AA 55 02 2F 00 CF"));
}

void RegisterLinkTest::replyThatAnswersNothingIsDroppedAlone_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::newRow("write acknowledgement") << buildFrame(0x01, Cmd::WriteArticle, {});
    QTest::newRow("barcode deletion") << buildFrame(0x01, Cmd::DeleteBarcodes, {});
    QTest::newRow("record of another article") << articleReply(7);
    QTest::newRow("record without data") << buildFrame(0x01, Cmd::ReadArticle, {});
    QTest::newRow("record one byte short")
        << buildFrame(0x01, Cmd::ReadArticle, articleReply(1).mid(5, 40));
    QTest::newRow("department record")
        << buildFrame(0x01, Cmd::ReadDepartment, recordNumberData(1) + QByteArray(34, '\0'));
}

// A frame nobody asked for leaves the buffer on its own: the reply behind it in the same
// delivery is still taken, and nothing runs for the stray.
void RegisterLinkTest::replyThatAnswersNothingIsDroppedAlone()
{
    QFETCH(QByteArray, stray);
    Rig rig;
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    rig.readArticle(1);
    rig.port.inject(stray);
    QVERIFY(rig.handled.isEmpty());
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.at(0).at(0).toByteArray(), stray);
    QVERIFY(rig.link.timerActive());
    QVERIFY(!rig.link.navigationEnabled());

    rig.port.inject(stray + kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
    QCOMPARE(rig.data, QList{kArticleReply});
    QCOMPARE(dropped.size(), 2);
    QVERIFY(!rig.link.timerActive());
    QVERIFY(rig.notifier.dialogs.isEmpty());
}

void RegisterLinkTest::duplicateDeliveredApartAnswersNothing()
{
    Rig rig;
    rig.lastArticle = 3;
    rig.readArticle(1);
    rig.port.inject(kArticleReply);
    rig.port.inject(kArticleReply); // late copy: article 2 is asked for now
    QCOMPARE(rig.handled.size(), 1);
    QCOMPARE(rig.port.written(), (QList{kArticle1Request, kArticle2Request}));
    QCOMPARE(rig.link.CurrentIndex, 2);
    rig.port.inject(articleReply(2));
    rig.port.inject(articleReply(2));
    rig.port.inject(articleReply(3));
    QCOMPARE(rig.data, (QList{articleReply(1), articleReply(2), articleReply(3)}));
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.awaitingReply());
}

// The deletion goes without the lock, so a read may follow before its reply; each keeps its own
// time-out.
void RegisterLinkTest::deletionReplyLeavesTheReadTimeoutRunning()
{
    Rig rig;
    rig.deleteBarcodes();
    rig.readArticle(1);
    rig.port.inject(buildFrame(0x01, Cmd::DeleteBarcodes, {}));
    QCOMPARE(rig.handled, QList<quint8>{Cmd::DeleteBarcodes});
    QVERIFY(rig.link.timerActive());
    QVERIFY(rig.link.awaitingReply());
    QVERIFY(!rig.link.navigationEnabled());

    // The read is still answerable, and still times out when it is not answered.
    QVERIFY(rig.waitNoAnswer());
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.notifier.dialogs, QList{kNoAnswerDialog});
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.handled, (QList<quint8>{Cmd::DeleteBarcodes, Cmd::ReadArticle}));
}

void RegisterLinkTest::deletionTimeoutKeepsTheLockOfAWaitingRead()
{
    Rig rig(300);
    rig.deleteBarcodes();
    QTest::qWait(100);
    rig.readArticle(1);
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    QVERIFY(noAnswer.wait(kWaitMs));
    QVERIFY(!rig.link.navigationEnabled()); // the read's own time-out has not come yet
    QVERIFY(rig.link.timerActive());
    QVERIFY(noAnswer.wait(kWaitMs));
    QVERIFY(rig.link.navigationEnabled());
    QCOMPARE(rig.notifier.dialogs, (QList{kNoAnswerDialog, kNoAnswerDialog}));
}

void RegisterLinkTest::inputFromBeforeTheOpenAnswersNothing()
{
    Rig rig;
    rig.readArticle(1);
    rig.link.closePort();
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    rig.port.inject(kArticleReply); // arrives while the port is closed
    QVERIFY(rig.handled.isEmpty());
    QCOMPARE(dropped.size(), 1);

    // A partial frame collected before a close is gone after the open, too.
    QVERIFY(rig.link.openPort(QStringLiteral("COM1")));
    rig.readArticle(1);
    rig.port.inject(kArticleReply.left(10));
    rig.link.closePort();
    QVERIFY(rig.link.openPort(QStringLiteral("COM1")));
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    rig.readArticle(1);
    rig.port.inject(kArticleReply);
    QCOMPARE(rig.handled, QList<quint8>{Cmd::ReadArticle});
}

// The listening after a write lasts the register's own reply time, not the whole time-out.
void RegisterLinkTest::replyTimeFollowsTheSlowestAnswer()
{
    {
        Rig rig(5000);
        QCOMPARE(rig.link.replyTimeMs(), 250); // nothing answered yet: the floor
        rig.readArticle(1);
        QTest::qWait(100); // the register takes its time
        rig.port.inject(kArticleReply);
        QCOMPARE(rig.handled.size(), 1);
        QVERIFY(rig.link.replyTimeMs() >= 300);
        QVERIFY(rig.link.replyTimeMs() < 5000);
    }
    {
        Rig rig(120); // never more than the time-out
        rig.readArticle(1);
        QTest::qWait(60);
        rig.port.inject(kArticleReply);
        QCOMPARE(rig.handled.size(), 1);
        QCOMPARE(rig.link.replyTimeMs(), 120);
    }
}

QTEST_GUILESS_MAIN(RegisterLinkTest)
#include "tst_registerlink.moc"
