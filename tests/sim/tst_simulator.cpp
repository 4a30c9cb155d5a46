// The register's side of the protocol: replies byte for byte, request assembly and
// resynchronisation, and the fault switches.

#include "simframes.h"
#include "support/bytes.h"

#include "sim/simulator.h"

#include <QTest>

using namespace vantro::sim;

// Feeds raw request bytes to RegisterSimulator::receive() and checks the Reply deliveries it
// returns, the stored model and the counters. No time passes here: splitting, delays and gaps are
// read as fields of a Reply, not waited for. A frame is AA 55, address, code, data length, data
// and a checksum that brings the sum from the address on to 0 modulo 256. Data-driven tests take
// their rows from the slot of the same name plus _data, and Faults is a metatype so that it fits
// in a row. Each test builds its own simulator, so neither memory nor reply numbering carries
// over.
Q_DECLARE_METATYPE(vantro::sim::Faults)

namespace {

// The bytes of every reply, one after the other.
QByteArray joined(const QList<Reply>& replies)
{
    // Joining loses where one delivery ends and the next begins, so tests of splitting or extra
    // frames look at the list itself. An empty list gives an empty array, which is what an
    // unanswered request is compared with.
    QByteArray bytes;
    for (const Reply& r : replies)
        bytes += r.bytes;
    return bytes;
}

} // namespace

class SimulatorTest : public QObject
{
    Q_OBJECT

private slots:
    void repliesMatchPrintedFrames_data();
    void repliesMatchPrintedFrames();
    void writeThenReadGivesStoredBytesBack_data();
    void writeThenReadGivesStoredBytesBack();
    void outOfRangeWriteIsAcknowledgedAndStoresNothing_data();
    void outOfRangeWriteIsAcknowledgedAndStoresNothing();
    void barcodeDeletionClearsEveryBarcode();
    void replyCarriesRegisterAddressWhateverRequestSays();
    void chunkingDoesNotChangeReplies_data();
    void chunkingDoesNotChangeReplies();
    void assemblyResynchronises_data();
    void assemblyResynchronises();
    void countersCountFramesPerCommand();
    void silentAfterAnswersThatManyRequests();
    void faultSwitchesShapeReplies_data();
    void faultSwitchesShapeReplies();
    void setFaultsRestartsReplyNumbering();
    void extraDeliveriesComeAtTheirPlace_data();
    void extraDeliveriesComeAtTheirPlace();
    void unaskedReplyCarriesRecordAndChangesNothing_data();
    void unaskedReplyCarriesRecordAndChangesNothing();
    void randomFaultsRepeatWithTheirSeed();
    void forgottenWriteIsAcknowledgedButNotStored();
};

void SimulatorTest::repliesMatchPrintedFrames_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("read article 1") << hex(Frames::ReadArticle1) << hex(Frames::EmptyArticle1);
    // Reading number 0 still gets an answer: the number comes back with an empty record, whose
    // tenth byte is 02 and not 0.
    QTest::newRow("read article 0")
        << hex("AA 55 01 16 02 00 00 E7") << hex("AA 55 01 16 29 00 00 00*9 02 00*29 BE");
    // The request's checksum in hex: 01 + 1E + 02 + 00 + 39 = 5A, and 100 - 5A = A6. In the reply,
    // length 08 is two bytes of number and six of barcode.
    QTest::newRow("read barcode 57")
        << hex("AA 55 01 1E 02 00 39 A6") << hex("AA 55 01 1E 08 00 39 00*6 A0");
    // Length 24 is 36 in decimal, two bytes of number and 34 of record; the operator's 14 below is
    // 2 + 18.
    QTest::newRow("read department 10")
        << hex("AA 55 01 17 02 00 0A DC") << hex("AA 55 01 17 24 00 0A 00*34 BA");
    QTest::newRow("read operator 8")
        << hex("AA 55 01 1A 02 00 08 DB") << hex("AA 55 01 1A 14 00 08 00*18 C9");
    // A write is acknowledged with its code and number alone, so the length drops to 02 whatever
    // the record holds.
    QTest::newRow("write article 57") << hex(Frames::WriteArticle57) << hex(Frames::AckArticle57);
    QTest::newRow("write barcode 57")
        << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6") << hex("AA 55 01 4E 02 00 39 76");
    QTest::newRow("write department 3")
        << hex("AA 55 01 47 24 00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4 AB")
        << hex("AA 55 01 47 02 00 03 B3");
    QTest::newRow("write operator 1")
        << hex("AA 55 01 4A 14 00 01 41 4E 41 00*9 12 3F FF FF 00 00 81")
        << hex("AA 55 01 4A 02 00 01 B2");
    // Deletion has no data, so the checksum follows length 00 directly. The acknowledgement is the
    // same six bytes, because the request happens to carry the register's own address.
    QTest::newRow("delete barcodes") << hex("AA 55 01 2F 00 D0") << hex("AA 55 01 2F 00 D0");
    // The frame is well formed, but a code the register does not know gets no reply at all, not
    // even an error.
    QTest::newRow("unknown command") << hex("AA 55 01 20 01 07 D7") << QByteArray();
}

void SimulatorTest::repliesMatchPrintedFrames()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    RegisterSimulator sim;
    const QList<Reply> replies = sim.receive(request);
    QCOMPARE(shown(joined(replies)), shown(reply));
    // With no faults set, a reply comes in one piece and without delay.
    for (const Reply& r : replies) {
        QVERIFY(!r.split);
        QCOMPARE(r.delayMs, 0);
    }
}

void SimulatorTest::writeThenReadGivesStoredBytesBack_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<QByteArray>("reply");
    // The demonstration memory has turnover, sold quantities and flags: a write replaces them
    // with the zeros the tool sends.
    QTest::newRow("article") << hex(Frames::WriteArticle57) << hex("AA 55 01 16 02 00 39 AE")
                             << hex("AA 55 01 16 29 00 39 00 00 23 27 00 00 27 10 02 03 00*5 "
                                    "4D 4C 45 4B 4F 00*13 00 00 00*4 89");
    // Writing an empty record must leave nothing of the demonstration article 1: the read then
    // gives the same bytes as from a fresh register.
    QTest::newRow("article with zero totals over a traded one")
        << hex("AA 55 01 46 29 00 01 00*9 02 00*29 8D") << hex(Frames::ReadArticle1)
        << hex(Frames::EmptyArticle1);
    // The read returns the written data under another code. Each read code is 30 hex below its
    // write code (4E and 1E here), so the checksum is 30 higher: D6 + 30 = 106, kept as 06.
    QTest::newRow("barcode") << hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6")
                             << hex("AA 55 01 1E 02 00 39 A6")
                             << hex("AA 55 01 1E 08 00 39 86 00 12 34 56 78 06");
    QTest::newRow("department")
        << hex("AA 55 01 47 24 00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4 AB")
        << hex("AA 55 01 17 02 00 03 E3")
        << hex("AA 55 01 17 24 00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4 DB");
    QTest::newRow("operator") << hex("AA 55 01 4A 14 00 01 41 4E 41 00*9 12 3F FF FF 00 00 81")
                              << hex("AA 55 01 1A 02 00 01 E2")
                              << hex("AA 55 01 1A 14 00 01 41 4E 41 00*9 12 3F FF FF 00 00 B1");
}

void SimulatorTest::writeThenReadGivesStoredBytesBack()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, read);
    QFETCH(QByteArray, reply);
    RegisterSimulator sim;
    // Filled before the write, so that a field the write failed to replace would show in the read.
    fillDemo(sim.model());
    QCOMPARE(sim.receive(write).size(), 1);
    QCOMPARE(shown(joined(sim.receive(read))), shown(reply));
}

void SimulatorTest::outOfRangeWriteIsAcknowledgedAndStoresNothing_data()
{
    QTest::addColumn<QByteArray>("write");
    QTest::addColumn<QByteArray>("ack");
    // 08 35 is 8 x 256 + 53 = 2101, high byte first. The acknowledgement repeats the number as for
    // a stored record, so a sender cannot tell from it that nothing was kept.
    QTest::newRow("article 2101") << hex("AA 55 01 46 29 08 35 00*9 02 00*29 51")
                                  << hex("AA 55 01 46 02 08 35 7A");
    // Barcodes are numbered from 1, so 0 is out of range at the lower end.
    QTest::newRow("barcode 0") << hex("AA 55 01 4E 08 00 00 12 3F FF FF FF FF 5C")
                               << hex("AA 55 01 4E 02 00 00 AF");
    QTest::newRow("department 11")
        << hex("AA 55 01 47 24 00 0B 00*34 89") << hex("AA 55 01 47 02 00 0B AB");
    QTest::newRow("operator 9") << hex("AA 55 01 4A 14 00 09 41 00*17 57")
                                << hex("AA 55 01 4A 02 00 09 AA");
}

void SimulatorTest::outOfRangeWriteIsAcknowledgedAndStoresNothing()
{
    QFETCH(QByteArray, write);
    QFETCH(QByteArray, ack);
    RegisterSimulator sim;
    QCOMPARE(shown(joined(sim.receive(write))), shown(ack));
    // The whole model is compared with a fresh one, so a write that landed under some other number
    // would show too.
    QVERIFY(sim.model() == RegisterModel());
}

void SimulatorTest::barcodeDeletionClearsEveryBarcode()
{
    RegisterSimulator sim;
    fillDemo(sim.model());
    // Makes sure there is something to delete; otherwise the loop below would also pass on a
    // memory that was empty from the start.
    QVERIFY(sim.model().barcode(1) != hex("00*6"));
    QCOMPARE(sim.receive(hex("AA 55 01 2F 00 D0")).size(), 1);
    for (int n = 1; n <= Layout::ArticleCount; ++n)
        QCOMPARE(sim.model().barcode(n), hex("00*6"));
    // A cleared barcode can still be read: the reply carries six zero bytes.
    QCOMPARE(shown(joined(sim.receive(hex("AA 55 01 1E 02 00 01 DE")))),
             shown(hex("AA 55 01 1E 08 00 01 00*6 D8")));
}

void SimulatorTest::replyCarriesRegisterAddressWhateverRequestSays()
{
    RegisterSimulator sim;
    sim.setAddress(7);
    // The request names address 05 and is still answered, by a register at 07. The reply's
    // checksum follows its own address: 07 + 16 + 29 + 01 + 02 = 49 in hex, hence B7.
    QCOMPARE(shown(joined(sim.receive(hex("AA 55 05 16 02 00 01 E2")))),
             shown(hex("AA 55 07 16 29 00 01 00*9 02 00*29 B7")));
    QCOMPARE(shown(joined(sim.receive(hex("AA 55 01 2F 00 D0")))), shown(hex("AA 55 07 2F 00 CA")));
}

void SimulatorTest::chunkingDoesNotChangeReplies_data()
{
    QTest::addColumn<QList<int>>("chunks");
    // mid() cuts a size that runs past the end down to what is left, so 1000 passes all 69 bytes
    // in one call.
    QTest::newRow("whole") << QList<int>{1000};
    QTest::newRow("byte by byte") << QList<int>{1};
    // The first five sizes add up to 33, still inside the 47 bytes of the article write. The chunk
    // of 50 then holds the rest of it and the three other requests.
    QTest::newRow("ragged") << QList<int>{3, 7, 1, 20, 2, 50, 5};
    // 5 and 42 cut the article write after its header, and 5 and 3 do the same to the read that
    // follows.
    QTest::newRow("header and rest") << QList<int>{5, 42, 5, 3};
}

void SimulatorTest::chunkingDoesNotChangeReplies()
{
    QFETCH(QList<int>, chunks);
    const QByteArray stream = hex(Frames::WriteArticle57) + hex("AA 55 01 16 02 00 39 AE") +
                              hex("AA 55 01 2F 00 D0") + hex("AA 55 01 1E 02 00 39 A6");
    RegisterSimulator whole;
    const QByteArray expected = joined(whole.receive(stream));
    // Acknowledgement, article, deletion and barcode reply. Fixing the size keeps the comparison
    // below from passing on two equally empty results.
    QCOMPARE(expected.size(), 8 + 47 + 6 + 14);

    RegisterSimulator sim;
    QByteArray got;
    qsizetype at = 0;
    for (int i = 0; at < stream.size(); ++i) {
        // The sizes are used again from the start until the stream runs out.
        const int size = chunks.at(i % chunks.size());
        got += joined(sim.receive(stream.mid(at, size)));
        at += size;
    }
    QCOMPARE(shown(got), shown(expected));
    QCOMPARE(sim.framesReceived(), 4);
}

void SimulatorTest::assemblyResynchronises_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("replies");
    QTest::addColumn<int>("badFrames");
    QTest::addColumn<int>("skipped");
    const QByteArray good = hex(Frames::ReadArticle1);
    QTest::newRow("stray bytes before a frame") << hex("00 FF 55") + good << 1 << 0 << 3;
    // The second AA is followed by the AA of the real frame, so the search must give up one byte
    // and try the next as a new start.
    QTest::newRow("AA not followed by 55") << hex("AA 00 AA") + good << 1 << 0 << 3;
    // A complete frame with E7 where E6 is due: it counts once as bad, and its eight bytes count
    // as skipped.
    QTest::newRow("bad checksum dropped") << hex("AA 55 01 16 02 00 01 E7") + good << 1 << 1 << 8;
    // The missing bytes are taken from the next request: 00 AA becomes the data and 55 the
    // checksum, which does not fit. Six bytes are skipped and not eight, so the search resumes
    // inside the failed frame and finds the AA 55 of the good one.
    QTest::newRow("cut-off request then a whole one")
        << hex("AA 55 01 16 02 00") + good << 1 << 1 << 6;
    // A read takes two data bytes. Length 03 does not fit code 16, so the nine bytes are skipped
    // without counting as a bad frame.
    QTest::newRow("known command with a foreign length")
        << hex("AA 55 01 16 03 00 01 00 E4") + good << 1 << 0 << 9;
    // An unknown code is passed over as a whole frame by the length it states, so nothing counts
    // as skipped.
    QTest::newRow("unknown command consumed unanswered")
        << hex("AA 55 01 20 01 07 D7") + good << 1 << 0 << 0;
    // AA 55 within the operator's record must not start a frame, since the length has already
    // claimed those bytes. Both requests are answered.
    QTest::newRow("start bytes inside the data")
        << hex("AA 55 01 4A 14 00 01 AA 55 AA 55 00*8 12 3F FF FF 00 00 53") + good << 2 << 0 << 0;
}

void SimulatorTest::assemblyResynchronises()
{
    QFETCH(QByteArray, input);
    QFETCH(int, replies);
    QFETCH(int, badFrames);
    QFETCH(int, skipped);
    RegisterSimulator sim;
    const QList<Reply> got = sim.receive(input);
    QCOMPARE(got.size(), replies);
    // The good read ends each input, so its reply must be the last one. The size check before this
    // also ensures that last() has an element to return.
    QCOMPARE(shown(got.last().bytes), shown(hex(Frames::EmptyArticle1)));
    QCOMPARE(sim.badFrames(), badFrames);
    QCOMPARE(sim.skippedBytes(), skipped);
}

void SimulatorTest::countersCountFramesPerCommand()
{
    RegisterSimulator sim;
    // Five whole frames: the unknown code 20 counts as received but not as answered, which leaves
    // four replies.
    sim.receive(hex(Frames::ReadArticle1).repeated(3) + hex("AA 55 01 2F 00 D0") +
                hex("AA 55 01 20 01 07 D7"));
    QCOMPARE(sim.framesReceived(0x16), 3);
    QCOMPARE(sim.framesReceived(0x2F), 1);
    QCOMPARE(sim.framesReceived(0x20), 1);
    QCOMPARE(sim.framesReceived(0x1E), 0);
    QCOMPARE(sim.framesReceived(), 5);
    QCOMPARE(sim.repliesSent(), 4);
    sim.resetCounters();
    QCOMPARE(sim.framesReceived(), 0);
    QCOMPARE(sim.framesReceived(0x16), 0);
    QCOMPARE(sim.repliesSent(), 0);
}

void SimulatorTest::silentAfterAnswersThatManyRequests()
{
    RegisterSimulator sim;
    Faults faults;
    // Two requests are answered. The third read, the deletion and the article write are the three
    // silenced ones counted at the end.
    faults.silentAfter = 2;
    sim.setFaults(faults);
    QCOMPARE(sim.receive(hex(Frames::ReadArticle1).repeated(3)).size(), 2);
    QCOMPARE(sim.receive(hex("AA 55 01 2F 00 D0")).size(), 0);
    // Still listening: the writes take effect though nothing answers.
    QCOMPARE(sim.receive(hex(Frames::WriteArticle57)).size(), 0);
    QCOMPARE(sim.model().articleRecord(57), hex(Frames::Article57Record));
    QCOMPARE(sim.framesReceived(), 5);
    QCOMPARE(sim.silencedRequests(), 3);
}

void SimulatorTest::faultSwitchesShapeReplies_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QList<QByteArray>>("bytes"); // of replies 1, 2, 3
    QTest::addColumn<QList<bool>>("split");
    QTest::addColumn<int>("delayMs");
    const QByteArray ok = hex(Frames::EmptyArticle1);
    // Corruption turns over the bits of the checksum and leaves the rest of the frame alone: BD
    // becomes 42.
    const QByteArray bad = hex("AA 55 01 16 29 00 01 00*9 02 00*29 42");
    const QByteArray stray = hex("00") + ok;
    const QList<bool> whole{false, false, false};

    Faults f;
    QTest::newRow("none") << f << QList<QByteArray>{ok, ok, ok} << whole << 0;
    // Starting again from {} keeps the switches of one row out of the next.
    f = {};
    // Replies are numbered from 1, so 2 spoils the middle one of three.
    f.corruptReply = 2;
    QTest::newRow("corrupt reply 2") << f << QList<QByteArray>{ok, bad, ok} << whole << 0;
    f.corruptReply = Faults::Every;
    QTest::newRow("corrupt every reply") << f << QList<QByteArray>{bad, bad, bad} << whole << 0;
    f = {};
    f.strayBeforeReply = 1;
    QTest::newRow("stray before reply 1") << f << QList<QByteArray>{stray, ok, ok} << whole << 0;
    f = {};
    f.doubleReply = 3;
    QTest::newRow("reply 3 twice") << f << QList<QByteArray>{ok, ok, ok + ok} << whole << 0;
    f = {};
    f.splitReplies = true;
    QTest::newRow("split") << f << QList<QByteArray>{ok, ok, ok} << QList<bool>{true, true, true}
                           << 0;
    f = {};
    f.lateMs = 250;
    QTest::newRow("late") << f << QList<QByteArray>{ok, ok, ok} << whole << 250;
    f = {};
    // All three switches meet on reply 1. The doubled frame is corrupt in both copies, and a
    // single stray byte goes before the pair, not before each copy.
    f.corruptReply = 1;
    f.strayBeforeReply = 1;
    f.doubleReply = 1;
    QTest::newRow("corrupt, stray and double together")
        << f << QList<QByteArray>{hex("00") + bad + bad, ok, ok} << whole << 0;
}

void SimulatorTest::faultSwitchesShapeReplies()
{
    QFETCH(Faults, faults);
    QFETCH(QList<QByteArray>, bytes);
    QFETCH(QList<bool>, split);
    QFETCH(int, delayMs);
    RegisterSimulator sim;
    sim.setFaults(faults);
    // Three requests in one call give three list entries, so index i holds reply i + 1.
    const QList<Reply> replies = sim.receive(hex(Frames::ReadArticle1).repeated(3));
    QCOMPARE(replies.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(shown(replies[i].bytes), shown(bytes[i]));
        QCOMPARE(replies[i].split, split[i]);
        QCOMPARE(replies[i].delayMs, delayMs);
    }
}

void SimulatorTest::setFaultsRestartsReplyNumbering()
{
    RegisterSimulator sim;
    // These two replies would use up number 1 if counting ran on; after setFaults() the next reply
    // is number 1 again.
    QCOMPARE(sim.receive(hex(Frames::ReadArticle1).repeated(2)).size(), 2);
    Faults f;
    f.corruptReply = 1;
    sim.setFaults(f);
    const QList<Reply> replies = sim.receive(hex(Frames::ReadArticle1).repeated(2));
    QCOMPARE(replies.size(), 2);
    QVERIFY(replies[0].bytes != hex(Frames::EmptyArticle1));
    QCOMPARE(replies[1].bytes, hex(Frames::EmptyArticle1));
}

void SimulatorTest::extraDeliveriesComeAtTheirPlace_data()
{
    QTest::addColumn<Faults>("faults");
    QTest::addColumn<QList<QByteArray>>("bytes"); // of every delivery, in order
    QTest::addColumn<QList<int>>("gapsMs");       // -1: timed from the request alone
    // Three different requests, so that each reply shows its place.
    const QByteArray r1 = hex(Frames::EmptyArticle1);
    const QByteArray r2 = hex("AA 55 01 1A 14 00 08 00*18 C9");
    const QByteArray r3 = hex("AA 55 01 17 24 00 0A 00*34 BA");
    // The rows leave unaskedNumber at its default, and the unasked frame then speaks of number 1.
    const QByteArray ack = hex("AA 55 01 46 02 00 01 B6");

    Faults f;
    // The copy is a delivery of its own right after the reply it repeats. Its gap counts from that
    // reply and is 5 ms unless duplicateApartMs is set.
    f.duplicateApart = 2;
    QTest::newRow("copy of reply 2 apart")
        << f << QList<QByteArray>{r1, r2, r2, r3} << QList<int>{-1, -1, 5, -1};
    f.duplicateApart = Faults::Every;
    f.duplicateApartMs = 40;
    QTest::newRow("copy of every reply, 40 ms apart")
        << f << QList<QByteArray>{r1, r1, r2, r2, r3, r3} << QList<int>{-1, 40, -1, 40, -1, 40};
    f = {};
    // The copy repeats the reply as the other faults left it, stray byte and doubling included.
    f.duplicateApart = 1;
    f.corruptReply = 1;
    f.strayBeforeReply = 1;
    f.doubleReply = 1;
    const QByteArray bad = hex("AA 55 01 16 29 00 01 00*9 02 00*29 42");
    QTest::newRow("apart copy of a corrupt, stray, doubled reply")
        << f << QList<QByteArray>{hex("00") + bad + bad, hex("00") + bad + bad, r2, r3}
        << QList<int>{-1, 5, -1, -1};
    f = {};
    // The unasked frame is the one timed from the request (-1); the reply then follows it at a
    // distance of unaskedApartMs, 5 ms by default.
    f.unaskedCode = 0x46;
    f.unaskedBeforeReply = 3;
    QTest::newRow("unasked acknowledgement before reply 3")
        << f << QList<QByteArray>{r1, r2, ack, r3} << QList<int>{-1, -1, -1, 5};
    f.unaskedBeforeReply = Faults::Every;
    // A gap of 0 still ties the reply to the frame before it, which sets it apart from -1.
    f.unaskedApartMs = 0;
    QTest::newRow("unasked acknowledgement before every reply")
        << f << QList<QByteArray>{ack, r1, ack, r2, ack, r3} << QList<int>{-1, 0, -1, 0, -1, 0};
    f = {};
    f.unaskedCode = 0x2F;
    f.unaskedBeforeReply = 2;
    // Replies 2 and 3 are silenced, yet the frame due before reply 2 still goes out.
    f.silentAfter = 1;
    QTest::newRow("unasked frame from a register that has gone silent")
        << f << QList<QByteArray>{r1, hex("AA 55 01 2F 00 D0")} << QList<int>{-1, -1};
    f = {};
    f.unaskedCode = 0x4A;
    // Both extras surround reply 2: unasked frame, 20 ms, reply, 30 ms, copy. Splitting and the
    // 100 ms of lateness hold for all five deliveries, extras included.
    f.unaskedBeforeReply = 2;
    f.unaskedApartMs = 20;
    f.duplicateApart = 2;
    f.duplicateApartMs = 30;
    f.lateMs = 100;
    f.splitReplies = true;
    QTest::newRow("unasked frame and apart copy on one late, split reply")
        << f << QList<QByteArray>{r1, hex("AA 55 01 4A 02 00 01 B2"), r2, r2, r3}
        << QList<int>{-1, -1, 20, 30, -1};
    f = {};
    // No frame can be made for this code, so reply 1 keeps its gap of -1 as if the switch were
    // off.
    f.unaskedCode = 0x20;
    f.unaskedBeforeReply = 1;
    QTest::newRow("unasked code the register does not know: nothing")
        << f << QList<QByteArray>{r1, r2, r3} << QList<int>{-1, -1, -1};
}

void SimulatorTest::extraDeliveriesComeAtTheirPlace()
{
    QFETCH(Faults, faults);
    QFETCH(QList<QByteArray>, bytes);
    QFETCH(QList<int>, gapsMs);
    RegisterSimulator sim;
    sim.setFaults(faults);
    const QList<Reply> replies =
        sim.receive(hex(Frames::ReadArticle1) + hex("AA 55 01 1A 02 00 08 DB") +
                    hex("AA 55 01 17 02 00 0A DC"));
    // Bytes and gap become one text per delivery, so comparing the lists checks number, order,
    // content and timing together.
    QStringList got, expected;
    for (const Reply& r : replies)
        got << shown(r.bytes) + QStringLiteral(" gap %1").arg(r.gapMs);
    for (int i = 0; i < bytes.size(); ++i)
        expected << shown(bytes[i]) + QStringLiteral(" gap %1").arg(gapsMs[i]);
    QCOMPARE(got, expected);
    for (const Reply& r : replies) {
        QCOMPARE(r.split, faults.splitReplies);
        QCOMPARE(r.delayMs, faults.lateMs);
    }
    // Extra frames are no replies: the counters count requests answered.
    QCOMPARE(sim.repliesSent(), faults.silentAfter < 0 ? 3 : faults.silentAfter);
    QCOMPARE(sim.framesReceived(), 3);
}

void SimulatorTest::unaskedReplyCarriesRecordAndChangesNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("frame");
    // The test first writes article 57, barcode 57, department 3 and operator 1. The rows marked
    // empty ask for records that none of these writes touched.
    QTest::newRow("article record 57")
        << 0x16 << 57
        << hex("AA 55 01 16 29 00 39 00 00 23 27 00 00 27 10 02 03 00*5 4D 4C 45 4B 4F 00*13 00 "
               "00 00*4 89");
    QTest::newRow("article record 1 (empty)") << 0x16 << 1 << hex(Frames::EmptyArticle1);
    QTest::newRow("barcode 57") << 0x1E << 57 << hex("AA 55 01 1E 08 00 39 86 00 12 34 56 78 06");
    QTest::newRow("barcode 1 (empty)") << 0x1E << 1 << hex("AA 55 01 1E 08 00 01 00*6 D8");
    QTest::newRow("department record 3")
        << 0x17 << 3 << hex("AA 55 01 17 24 00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4 DB");
    QTest::newRow("operator record 1")
        << 0x1A << 1 << hex("AA 55 01 1A 14 00 01 41 4E 41 00*9 12 3F FF FF 00 00 B1");
    QTest::newRow("article write acknowledgement") << 0x46 << 57 << hex(Frames::AckArticle57);
    QTest::newRow("barcode write acknowledgement") << 0x4E << 57 << hex("AA 55 01 4E 02 00 39 76");
    QTest::newRow("department write acknowledgement")
        << 0x47 << 3 << hex("AA 55 01 47 02 00 03 B3");
    QTest::newRow("operator write acknowledgement") << 0x4A << 1 << hex("AA 55 01 4A 02 00 01 B2");
    // A deletion frame carries no number, so the 1 given here does not appear in it.
    QTest::newRow("barcode deletion acknowledgement") << 0x2F << 1 << hex("AA 55 01 2F 00 D0");
}

void SimulatorTest::unaskedReplyCarriesRecordAndChangesNothing()
{
    QFETCH(int, code);
    QFETCH(int, number);
    QFETCH(QByteArray, frame);
    RegisterSimulator sim;
    // The records are stored before the faults are set. setFaults() restarts the numbering, so
    // reply 1 is then the answer to the read below and not to one of these writes.
    for (const char* write : {Frames::WriteArticle57, "AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6",
                              "AA 55 01 47 24 00 03 00 00 04 E2 00 00 00*5 00*18 00 00*4 AB",
                              "AA 55 01 4A 14 00 01 41 4E 41 00*9 12 3F FF FF 00 00 81"})
        QCOMPARE(sim.receive(hex(write)).size(), 1);
    // Held by value, so that a change in the simulator's memory would show against it.
    const RegisterModel before = sim.model();
    Faults f;
    f.unaskedCode = quint8(code);
    f.unaskedBeforeReply = 1;
    f.unaskedNumber = number;
    sim.setFaults(f);

    // replyTo() builds the frame with no request at all; the same bytes must then come as the
    // delivery ahead of the real answer. The model check at the end covers both ways.
    QCOMPARE(shown(*sim.replyTo(quint8(code), number)), shown(frame));
    const QList<Reply> replies = sim.receive(hex(Frames::ReadArticle1));
    QCOMPARE(replies.size(), 2);
    QCOMPARE(shown(replies[0].bytes), shown(frame));
    QCOMPARE(shown(replies[1].bytes), shown(hex(Frames::EmptyArticle1)));
    QVERIFY(sim.model() == before);
}

void SimulatorTest::randomFaultsRepeatWithTheirSeed()
{
    Faults f;
    f.randomRate = 0.2;
    f.seed = 42;
    f.randomLateMaxMs = 30;
    // Each run has a new simulator, so two runs share nothing but the settings, the seed among
    // them.
    auto run = [](const Faults& faults) {
        RegisterSimulator sim;
        sim.setFaults(faults);
        QList<Reply> replies;
        for (int i = 0; i < 300; ++i) {
            const QList<Reply> r = sim.receive(hex(Frames::ReadArticle1));
            replies.append(r.isEmpty() ? Reply{QByteArray("dropped"), false, -1} : r.first());
        }
        return replies;
    };
    const QList<Reply> first = run(f);
    const QList<Reply> again = run(f);
    int dropped = 0, corrupt = 0, stray = 0, twice = 0, split = 0, late = 0, clean = 0;
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(again[i].bytes, first[i].bytes);
        QCOMPARE(again[i].split, first[i].split);
        QCOMPARE(again[i].delayMs, first[i].delayMs);
        const QByteArray& b = first[i].bytes;
        // Dropped entries hold no frame, so they are counted and kept out of the checks on bytes.
        if (first[i].delayMs < 0) {
            ++dropped;
            continue;
        }
        // A frame begins with AA, so a leading 00 must be the stray byte and is stepped over. The
        // next 47 bytes are the first copy, whole or corrupt.
        const QByteArray frame =
            b.mid(b.startsWith('\0') ? 1 : 0, hex(Frames::EmptyArticle1).size());
        corrupt += frame != hex(Frames::EmptyArticle1);
        stray += b.startsWith('\0');
        // The 1 allows for a stray byte: a single frame takes 47 or 48 bytes, a doubled one 94 or
        // 95.
        twice += b.size() > frame.size() + 1;
        split += first[i].split;
        late += first[i].delayMs > 0;
        QVERIFY(first[i].delayMs <= 30);
        clean += b == hex(Frames::EmptyArticle1) && !first[i].split && first[i].delayMs == 0;
    }
    // Each kind of fault must turn up at least once, and so must an untouched reply; otherwise the
    // repeat would prove little.
    for (int count : {dropped, corrupt, stray, twice, split, late, clean})
        QVERIFY(count > 0);

    f.seed = 43;
    const QList<Reply> other = run(f);
    // One difference in bytes or delay is enough, since two seeds may well agree on single
    // replies.
    bool differs = false;
    for (int i = 0; i < other.size(); ++i)
        differs |= other[i].bytes != first[i].bytes || other[i].delayMs != first[i].delayMs;
    QVERIFY(differs);
}

void SimulatorTest::forgottenWriteIsAcknowledgedButNotStored()
{
    RegisterSimulator sim;
    const RegisterModel before = sim.model();
    Faults f;
    // The barcode write is the first and is stored; the article write is the second and is
    // acknowledged without reaching the model.
    f.forgetWrite = 2;
    sim.setFaults(f);
    const QList<Reply> first = sim.receive(hex("AA 55 01 4E 08 00 39 86 00 12 34 56 78 D6"));
    // Taken between the two writes, to show further down that forgetting the second leaves the
    // first in place.
    const QByteArray barcode57 = sim.model().barcode(57);
    QVERIFY(barcode57 != before.barcode(57));
    const QList<Reply> second = sim.receive(hex(Frames::WriteArticle57));
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.front().bytes, hex(Frames::AckArticle57));
    QCOMPARE(sim.model().articleRecord(57), before.articleRecord(57));
    QCOMPARE(sim.model().barcode(57), barcode57);
    QCOMPARE(first.size(), 1);
}

QTEST_GUILESS_MAIN(SimulatorTest)
#include "tst_simulator.moc"
