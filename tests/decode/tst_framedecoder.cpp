/*
 * Checks how frames between the tool and the register turn into readable lines, and why a dropped
 * frame answered nothing. The helpers build records with known values, and frame wraps them with
 * their command and checksum. The decoder keeps state: what it decoded as sent and received
 * decides the reason given for a later dropped frame, so those tests feed it in the order of a
 * real exchange. The last tests start from trace text, first a single line, then a whole file,
 * then a stream from a pipe whose output must equal that of the whole contents.
 */
#include "decode/framedecoder.h"
#include "decode/tracefile.h"
#include "link/frame.h"
#include "support/bytes.h"
#include "tables/tablelist.h"

#include <QTest>

#include <thread>
#include <unistd.h>

using namespace vantro;
using Direction = DecodedFrame::Direction;

namespace {

// "Ђак шећер" in the register's character set, not Windows-1251: Ђ 0x85, а 0xA0, к 0xAB, ...
const char* const kName = "85 A0 AB 20 BD A6 B6 A6 B3";
// The quotes belong to the text, because the decoder prints names in them.
const QString kNameText = QStringLiteral("\"Ђак шећер\"");

QByteArray frame(quint8 command, const QByteArray& data)
{
    // The 1 becomes the byte behind AA 55, as in the trace line "AA 55 01 16 02 00 07 E0": command
    // 16, two data bytes, the data and the checksum.
    return buildFrame(1, command, data);
}

// Article 7: price 12,50, quantity 2,5, group 3, tax Ђ, turnover 1000, department 4, flags 1010,
// sold 1.
QByteArray articleRecord()
{
    // The numbers are scaled: 0x04E2 is 1250, shown as 12,5 with two decimals, and 0x09C4 is 2500,
    // shown as 2,5 with three. Group 3 is stored as 02. Flags 05 read from the lowest bit up,
    // giving 1010. With 18 bytes of name the record has 41 bytes, the number the short cases
    // report.
    return hex("00 07 000004E2 000009C4 02 03 00000186A0") + hex(kName) + zeros(9) +
           hex("04 05 000003E8");
}

// Department 3: price 2, group 2, tax К, turnover 1, flags 110, sold 0,5.
QByteArray departmentRecord()
{
    // 0xC8 is 200, a price of 2, and 0x01F4 is 500, a sold quantity of 0,5. Flags 03 show as 110:
    // three flags, the lowest bit first.
    return hex("00 03 000000C8 01 08 0000000064") + hex(kName) + zeros(9) + hex("03 000001F4");
}

// Operator 8, code 1234.
QByteArray operatorRecord()
{
    // These bytes are expected to show as code=00001234, the two digit pairs moved to the end
    // behind zeros.
    return hex("00 08") + hex(kName) + zeros(3) + hex("12 34 FF FF 00 00");
}

QByteArray barcodeData()
{
    // Two digits to a byte: the six bytes after the number 5 read as 860123456789.
    return hex("00 05 86 01 23 45 67 89");
}

} // namespace

class TestFrameDecoder : public QObject
{
    Q_OBJECT

private slots:
    void everyCommand_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("line");
        // Rows give only the data; the lambda adds the frame around it. The direction travels as
        // an int and is cast back in the test.
        const auto row = [](const char* tag, Direction d, quint8 command, const QByteArray& data,
                            const QString& line) {
            QTest::newRow(tag) << int(d) << frame(command, data) << line;
        };
        // Holds only the fields a write sends. The reply's row adds turnover, sold and flags,
        // although both rows carry the same 41 bytes.
        const QString article = QStringLiteral("name=%1 price=12,5 quantity=2,5 group=3 tax=Ђ "
                                               "department=4")
                                    .arg(kNameText);
        const QString department = QStringLiteral("name=%1 price=2 group=2 tax=К").arg(kNameText);
        using D = Direction;
        row("tx 16", D::Sent, Cmd::ReadArticle, hex("00 07"), "tx read-article #7");
        row("rx 16", D::Received, Cmd::ReadArticle, articleRecord(),
            "rx read-article #7 " + article + " turnover=1000 sold=1 flags=1010");
        row("tx 1E", D::Sent, Cmd::ReadBarcode, hex("00 05"), "tx read-barcode #5");
        row("rx 1E", D::Received, Cmd::ReadBarcode, barcodeData(),
            "rx read-barcode #5 barcode=860123456789");
        row("tx 46", D::Sent, Cmd::WriteArticle, articleRecord(), "tx write-article #7 " + article);
        // The answer to a write carries only the record's number, which the line shows as an
        // acknowledgement.
        row("rx 46", D::Received, Cmd::WriteArticle, hex("00 07"), "rx write-article #7 ack");
        row("tx 4E", D::Sent, Cmd::WriteBarcode, barcodeData(),
            "tx write-barcode #5 barcode=860123456789");
        row("rx 4E", D::Received, Cmd::WriteBarcode, hex("00 05"), "rx write-barcode #5 ack");
        // This command has no data, so the line has no record number either.
        row("tx 2F", D::Sent, Cmd::DeleteBarcodes, {}, "tx delete-barcodes");
        row("rx 2F", D::Received, Cmd::DeleteBarcodes, {}, "rx delete-barcodes ack");
        row("tx 17", D::Sent, Cmd::ReadDepartment, hex("00 03"), "tx read-department #3");
        row("rx 17", D::Received, Cmd::ReadDepartment, departmentRecord(),
            "rx read-department #3 " + department + " turnover=1 sold=0,5 flags=110");
        row("tx 47", D::Sent, Cmd::WriteDepartment, departmentRecord(),
            "tx write-department #3 " + department);
        row("rx 47", D::Received, Cmd::WriteDepartment, hex("00 03"), "rx write-department #3 ack");
        row("tx 1A", D::Sent, Cmd::ReadOperator, hex("00 08"), "tx read-operator #8");
        row("rx 1A", D::Received, Cmd::ReadOperator, operatorRecord(),
            "rx read-operator #8 name=" + kNameText + " code=00001234");
        row("tx 4A", D::Sent, Cmd::WriteOperator, operatorRecord(),
            "tx write-operator #8 name=" + kNameText + " code=00001234");
        row("rx 4A", D::Received, Cmd::WriteOperator, hex("00 08"), "rx write-operator #8 ack");
        // A record cut short is said so, and nothing is read past its end.
        row("rx 16 short", D::Received, Cmd::ReadArticle, articleRecord().left(20),
            "rx read-article #7 short=20/41");
        row("rx 1E short", D::Received, Cmd::ReadBarcode, barcodeData().left(4),
            "rx read-barcode #5 short=4/8");
        // The first two bytes are enough for the number, so even a record of three bytes is shown
        // as #7.
        row("tx 46 short", D::Sent, Cmd::WriteArticle, hex("00 07 00"),
            "tx write-article #7 short=3/41");
    }
    void everyCommand()
    {
        QFETCH(int, direction);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        const DecodedFrame decoded = decoder.decode(Direction(direction), bytes);
        QCOMPARE(decoded.line(), line);
        QVERIFY(decoded.dropReason.isEmpty());
    }

    void timeComesFirst()
    {
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        QCOMPARE(decoder
                     .decode(Direction::Sent, frame(Cmd::ReadArticle, hex("00 01")),
                             QStringLiteral("12:00:01.250"))
                     .line(),
                 QStringLiteral("12:00:01.250 tx read-article #1"));
    }

    // A name byte that would end the line or the quotes stays inside them; a control byte shows
    // as the "?" the tables take it as.
    void nameCannotBreakTheLine()
    {
        QByteArray record = operatorRecord();
        // The name starts at byte 2, behind the number, so this replaces its first three
        // characters with a quote, a line feed and a backslash. The quote and the backslash come
        // out escaped, the line feed as "?".
        record.replace(2, 3, hex("22 0A 5C"));
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        QCOMPARE(decoder.decode(Direction::Received, frame(Cmd::ReadOperator, record)).line(),
                 QStringLiteral("rx read-operator #8 name=\"\\\"?\\\\ шећер\" code=00001234"));
    }

    void dropped_data()
    {
        QTest::addColumn<QByteArray>("before"); // answered by the frame that precedes, if any
        QTest::addColumn<QByteArray>("bytes");
        // Holds either the beginning of the decoded line, in the rows that start with "drop", or
        // the complete drop reason.
        QTest::addColumn<QString>("line");
        const QByteArray reply = frame(Cmd::ReadArticle, articleRecord());
        QByteArray badSum = reply;
        // Flips one bit of the checksum and leaves the data alone, so the sum is the only thing
        // wrong with the frame.
        badSum[badSum.size() - 1] = char(badSum.back() ^ 0x01);
        const QString asked = QStringLiteral("(asked: read-article #7)");
        QTest::newRow("stray") << QByteArray() << hex("41 42")
                               << "drop: stray bytes, not a frame [41 42]";
        QTest::newRow("header cut")
            << QByteArray() << hex("AA 55 01") << "drop: incomplete frame header [AA 55 01]";
        // Nine bytes are five of header and four of data, hence 4/41. The whole frame would be 5 +
        // 41 + 1 = 47 bytes.
        QTest::newRow("incomplete")
            << QByteArray() << reply.left(9)
            << "drop read-article #7 short=4/41: incomplete frame, 9 of 47 bytes [" +
                   QString::fromLatin1(reply.left(9).toHex(' ').toUpper()) + "]";
        QTest::newRow("bad checksum")
            << QByteArray() << badSum
            << QStringLiteral("bad checksum 0x%1, should be 0x%2")
                   .arg(QString::fromLatin1(badSum.right(1).toHex().toUpper()),
                        QString::fromLatin1(reply.right(1).toHex().toUpper()));
        QTest::newRow("unknown") << QByteArray() << frame(0x99, hex("00 07"))
                                 << "drop 0x99: unknown command";
        // Only the low byte of the number changes, from 7 to 8. The frame is rebuilt around it, so
        // its checksum is right and the number alone is the reason.
        QTest::newRow("other number")
            << QByteArray() << frame(Cmd::ReadArticle, articleRecord().replace(1, 1, "\x08", 1))
            << "a record of another number " + asked;
        QTest::newRow("other command") << QByteArray() << frame(Cmd::ReadBarcode, barcodeData())
                                       << "answers nothing asked " + asked;
        // The frame itself is complete with a correct checksum; its data has 30 of the 41 bytes an
        // article needs.
        QTest::newRow("short record")
            << QByteArray() << frame(Cmd::ReadArticle, articleRecord().left(30))
            << "shorter than its record " + asked;
        // The same bytes come twice: the first time they answer the request, the second time they
        // are a repeat.
        QTest::newRow("copy") << reply << reply << "a copy of a reply already taken";
        QByteArray changed = articleRecord();
        // Changes the high byte of the price, so the frame still answers article 7 but is no byte
        // for byte copy of the first reply. This separates "already answered" from "a copy".
        changed[2] = 0x01;
        QTest::newRow("answered") << reply << frame(Cmd::ReadArticle, changed)
                                  << "answers a request already answered (read-article #7)";
        // The link cannot take a frame behind a stray byte: the time-out empties both.
        QTest::newRow("held up")
            << QByteArray() << hex("00") + reply
            << "1 stray byte ahead of a frame (read-article #7 name=" + kNameText +
                   " price=12,5 quantity=2,5 group=3 tax=Ђ department=4 turnover=1000 sold=1 "
                   "flags=1010); both waited for the time-out; that frame: answers the "
                   "outstanding read-article #7";
        QTest::newRow("stray ahead of a header")
            << QByteArray() << hex("41 42 AA 55 01")
            << "2 stray bytes ahead of an incomplete frame header";
    }
    // After the tool asked for article 7: the reason each frame answers nothing.
    void dropped()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        // Puts article 7 on record as the outstanding request; every reason in the rows is
        // relative to it.
        decoder.decode(Direction::Sent, frame(Cmd::ReadArticle, hex("00 07")));
        if (!before.isEmpty())
            decoder.decode(Direction::Received, before);
        const DecodedFrame decoded = decoder.decode(Direction::Dropped, bytes);
        // Each row may match in either way, so one column serves both kinds of expectation.
        QVERIFY2(decoded.line().startsWith(line) || decoded.dropReason == line,
                 qPrintable(decoded.line()));
        // Whatever the reason, the line ends with all the bytes in hex, so nothing that was
        // dropped is lost from the trace.
        QVERIFY(
            decoded.line().endsWith(u'[' + QString::fromLatin1(bytes.toHex(' ').toUpper()) + u']'));
    }

    void nothingAsked()
    {
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        // The decoder is new and has seen no request, so even a well-formed acknowledgement has
        // nothing to answer.
        QCOMPARE(
            decoder.decode(Direction::Dropped, frame(Cmd::WriteArticle, hex("00 07"))).dropReason,
            QStringLiteral("nothing was asked"));
    }

    // The deletion's lane is its own: its request does not change what the chain asked for.
    void deletionHasItsOwnLane()
    {
        FrameDecoder decoder(tableCommands(), QStringLiteral(","));
        decoder.decode(Direction::Sent, frame(Cmd::ReadArticle, hex("00 07")));
        decoder.decode(Direction::Sent, frame(Cmd::DeleteBarcodes, {}));
        // The record has its full length and only the number 9 is wrong. If the deletion had
        // replaced the request for article 7, the reason would not name read-article #7.
        QCOMPARE(decoder
                     .decode(Direction::Dropped,
                             frame(Cmd::ReadArticle, hex("00 09") + articleRecord().mid(2)))
                     .dropReason,
                 QStringLiteral("a record of another number (asked: read-article #7)"));
    }

    void traceLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("time");
        QTest::newRow("--trace") << "2026-12-23T23:15:07.716 tx AA 55 01 16 02 00 01 E6" << true
                                 << "2026-12-23T23:15:07.716";
        // Whatever stands before the direction word is kept as the time, even when it is a log
        // category.
        QTest::newRow("category") << "vantro.link: rx AA 55" << true << "vantro.link:";
        QTest::newRow("bare") << "drop 41" << true << "";
        // A note in brackets behind the bytes does not spoil the line.
        QTest::newRow("simulator's note")
            << "12:00:00.000 tx AA 55 (double)" << true << "12:00:00.000";
        // A direction without bytes is no entry, although the time and the direction can be read.
        QTest::newRow("no bytes") << "2026-12-23T23:15:07.716 tx" << false << "";
        QTest::newRow("not hex") << "tx AA 5G" << false << "";
        QTest::newRow("prose") << "the register went silent" << false << "";
    }
    void traceLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(QString, time);
        const std::optional<TraceEntry> entry = parseTraceLine(line);
        QCOMPARE(entry.has_value(), valid);
        // The time is looked at only when there is an entry; dereferencing an empty optional would
        // be undefined.
        if (valid)
            QCOMPARE(entry->time, time);
    }

    void traceFile()
    {
        const QByteArray trace = "T1 tx AA 55 01 16 02 00 07 E0\n"
                                 "\n"
                                 "garbage\n"
                                 "T2 rx " +
                                 frame(Cmd::ReadArticle, articleRecord()).toHex(' ') + "\n";
        const DecodedTrace decoded = decodeTrace(trace, tableCommands(), QStringLiteral(","));
        QCOMPARE(decoded.badLines, QList<int>{3});
        QCOMPARE(decoded.lines.size(), 2);
        QCOMPARE(decoded.lines[0], QStringLiteral("T1 tx read-article #7"));
        QVERIFY(decoded.lines[1].startsWith("T2 rx read-article #7 name=" + kNameText));
    }

    // Read in pieces from a descriptor, the trace gives what the whole contents give, also when
    // lines cross the pieces' borders (a few megabytes), a line is cut short at the end or far
    // too long, and lines end in CR LF.
    void traceStream_data()
    {
        QTest::addColumn<QByteArray>("trace");
        const QByteArray request = "T1 tx AA 55 01 16 02 00 07 E0\r\n";
        const QByteArray reply =
            "T2 rx " + frame(Cmd::ReadArticle, articleRecord()).toHex(' ') + "\n";
        QByteArray many;
        // Lines of different lengths, 8, 31 and 147 bytes, make a piece's border fall at changing
        // places within a line. The garbage at every 97th line checks that line numbers stay right
        // far into the stream.
        for (int n = 0; many.size() < 3 * 1024 * 1024; ++n)
            many += n % 97 == 0 ? QByteArray("garbage\n") : n % 2 ? reply : request;
        QTest::newRow("megabytes") << many;
        // The last line ends after 30 characters without a line end, so it must be handled when
        // the stream closes.
        QTest::newRow("cut at the end") << request + reply.left(30);
        QTest::newRow("blank lines only") << QByteArray("\n \r\n\t\n");
        // The reply behind the overlong line must still be decoded, so the reader has to find the
        // next line end again.
        QTest::newRow("long line") << request + "x tx " + QByteArray(100000, 'A') + "\n" + reply;
        // Three megabytes without a line end, up to the end of the stream.
        QTest::newRow("long line at the end") << reply + QByteArray(3 * 1024 * 1024, '\0');
    }
    void traceStream()
    {
        QFETCH(QByteArray, trace);
        int pipe[2];
        QVERIFY(::pipe(pipe) == 0);
        // The writer runs beside the reader, so the pipe hands the trace over in pieces.
        std::thread writer([&] {
            // write may take fewer bytes than offered, so the loop goes on from where it stopped.
            // Closing the pipe's write end afterwards is what gives the reader its end of file.
            for (qsizetype at = 0; at < trace.size();) {
                const ssize_t n = ::write(pipe[1], trace.constData() + at,
                                          size_t(std::min<qsizetype>(trace.size() - at, 70000)));
                if (n <= 0)
                    break;
                at += n;
            }
            ::close(pipe[1]);
        });
        TraceDecoder decoder(tableCommands(), QStringLiteral(","));
        QByteArray out;
        QList<int> bad;
        // The decoder hands over its output and the numbers of bad lines piece by piece; both are
        // gathered here to compare with the whole.
        const Status read = decodeTraceStream(
            pipe[0], decoder, [&](const QByteArray& lines) { out += lines; },
            [&](qint64 line) { bad.append(int(line)); });
        // Joined before the first check, because QVERIFY2 returns on failure and destroying a
        // thread that is still joinable ends the program.
        writer.join();
        ::close(pipe[0]);
        QVERIFY2(read, qPrintable(read.error()));
        // The long lines are refused without being read as frames: here, as whole contents,
        // they are a line of bytes that are no hex either.
        const DecodedTrace whole = decodeTrace(trace, tableCommands(), QStringLiteral(","));
        QCOMPARE(bad, whole.badLines);
        // The stream ends each line with a line feed, while join only puts them between lines, so
        // one is added. Without any lines the output must be empty, not a single line feed.
        QCOMPARE(out,
                 whole.lines.isEmpty() ? QByteArray() : (whole.lines.join(u'\n') + u'\n').toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestFrameDecoder)
#include "tst_framedecoder.moc"
