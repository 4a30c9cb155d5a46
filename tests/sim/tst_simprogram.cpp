// vantro-sim as a program, and the pseudo-terminal register it is built on, through QSerialPort.

#include "simframes.h"
#include "support/bytes.h"
#include "support/filetools.h"

#include "link/frame.h"
#include "link/qtserialline.h"
#include "sim/ptyregister.h"
#include "sim/registermodel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace vantro;
using namespace vantro::sim;

namespace {

// An upper limit for the waits, not a delay: they end as soon as their condition holds, so a large
// value costs time only when a test fails.
constexpr int SlackMs = 10000;

// Collects what the line receives.
struct Receiver
{
    // The bytes pile up until the test clears them, since a reply may arrive in several pieces.
    // The connection holds this object's address and lasts as long as the line, so a Receiver must
    // not be copied or moved, and must exist while the line can still deliver.
    explicit Receiver(SerialLine& line)
    {
        QObject::connect(&line, &SerialLine::readyRead, &line,
                         [this, &line] { bytes += line.readAll(); });
    }
    QByteArray bytes;
};

} // namespace

// Most tests start the built program and talk to it through the link to its pseudo-terminal; the
// ptyRegister tests run the register inside the test process. Both reach it through QtSerialLine.
// A started program is usable once its first output line has arrived, and that line is the device
// path.
class SimProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void programServesRegisterAndEndsCleanlyOnSigterm();
    void programPacedWithDemoDataAndAddress();
    void programRefusesCorruptStateFile();
    void programRefusesStateThatIsNoPlainFile_data();
    void programRefusesStateThatIsNoPlainFile();
    void programRefusesBadOption_data();
    void programRefusesBadOption();
    void programSendsExtraFrames_data();
    void programSendsExtraFrames();
    void programWritesApartCopyOnItsOwnAtLinePace();
    void ptyRegisterAnswersInProcess();
    void ptyRegisterHoldsRepliesAsAUsbAdapter_data();
    void ptyRegisterHoldsRepliesAsAUsbAdapter();
};

void SimProgramTest::programServesRegisterAndEndsCleanlyOnSigterm()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("register"));
    const QString state = dir.filePath(QStringLiteral("memory"));
    QFile::link(QStringLiteral("/nonexistent"), link); // a stale link is replaced

    QProcess sim;
    // Only the error output is passed on to the test's own; standard output stays readable here
    // for the device path.
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(VANTRO_SIM),
              {QStringLiteral("--link"), link, QStringLiteral("--state"), state,
               QStringLiteral("--quiet")});
    // The program prints the path once it is ready, so the link must already point to the device
    // when this line arrives.
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), SlackMs);
    const QString pty = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY(pty.startsWith(QStringLiteral("/dev/")));
    QCOMPARE(QFileInfo(link).symLinkTarget(), pty);

    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(link), qPrintable(line.errorString()));
    Receiver rx(line);
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex(Frames::EmptyArticle1)), SlackMs);
    // Without this the first reply would stay in front of the second and the comparison could not
    // match.
    rx.bytes.clear();
    QVERIFY(line.write(hex(Frames::WriteArticle57)));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex(Frames::AckArticle57)), SlackMs);
    line.close();

    // The spy exists before the program is told to stop, so the signal cannot be missed.
    QSignalSpy finished(&sim, &QProcess::finished);
    sim.terminate();
    QVERIFY(finished.wait(SlackMs));
    // A process killed by an unhandled SIGTERM would count as crashed, so this proves that the
    // program caught the signal and ended by itself.
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
    // Both checks are needed: exists() follows the link and is also false for a link whose device
    // has gone, while isSymLink() sees the link itself.
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(link));

    // The program saved its memory by the time it ended, including the article written over the
    // line above.
    RegisterModel saved;
    const Status read = saved.load(state);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(saved.articleRecord(57), hex(Frames::Article57Record));
    QCOMPARE(saved.article(57).name, QStringLiteral("MLEKO"));
}

void SimProgramTest::programPacedWithDemoDataAndAddress()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("register"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(VANTRO_SIM),
              {QStringLiteral("--link"), link, QStringLiteral("--demo"),
               QStringLiteral("--address"), QStringLiteral("3"), QStringLiteral("--baud"),
               QStringLiteral("9600"), QStringLiteral("--quiet")});
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), SlackMs);

    RegisterModel demo;
    fillDemo(demo);
    // 29 hex is 41, the length of an article record. The reply carries the address 3 given to the
    // program, although the request below is addressed to 1.
    QByteArray expected = hex("AA 55 03 16 29") + demo.articleRecord(4);
    // Makes room for the checksum first, as CRC1() is given the frame at its full length; the
    // result then replaces the zero.
    expected += char(0);
    expected[expected.size() - 1] = char(vantro::CRC1(expected));

    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(link), qPrintable(line.errorString()));
    Receiver rx(line);
    QVERIFY(line.write(hex("AA 55 01 16 02 00 04 E3")));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(expected), SlackMs);
    line.close();

    QSignalSpy finished(&sim, &QProcess::finished);
    sim.terminate();
    QVERIFY(finished.wait(SlackMs));
    QCOMPARE(sim.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(link));
}

void SimProgramTest::programRefusesCorruptStateFile()
{
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("memory"));
    QFile file(state);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second line holds one byte where an article record needs 41, and the error text has to
    // name that line.
    file.write("vantro-sim memory 1\narticle 1 00\nend 1\n");
    file.close();

    QProcess sim;
    sim.start(QStringLiteral(VANTRO_SIM), {QStringLiteral("--state"), state});
    // QProcess reports the end from the event loop, so a spy made just after start() still catches
    // it.
    QSignalSpy finished(&sim, &QProcess::finished);
    QVERIFY(finished.wait(SlackMs));
    // The program ends with 1 for a state file it cannot use and with 2 for a bad option.
    QCOMPARE(sim.exitCode(), 1);
    QVERIFY(sim.readAllStandardError().contains("line 2"));
    // No device path was announced, so nobody waiting for one would take the program for started.
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused file must still be there as it was, not overwritten with an empty memory on the
    // way out.
    QCOMPARE(file.readAll(), QByteArray("vantro-sim memory 1\narticle 1 00\nend 1\n"));
}

void SimProgramTest::programRefusesStateThatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    // The pipe blocked the program in open(), beyond SIGTERM; /dev/zero took 18.9 GB in 5 s.
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("/dev/zero") << "/dev/zero";
}

void SimProgramTest::programRefusesStateThatIsNoPlainFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString state = dir.filePath(QStringLiteral("memory"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(state));
    else
        state = kind;
    QProcess sim;
    sim.start(QStringLiteral(VANTRO_SIM), {QStringLiteral("--state"), state});
    QSignalSpy finished(&sim, &QProcess::finished);
    // Ending at all within the limit is the main point: a program that opened the pipe and waited
    // for a writer would still be running.
    QVERIFY(finished.wait(SlackMs));
    QCOMPARE(sim.exitCode(), 1);
    QVERIFY(sim.readAllStandardError().contains("not a regular file"));
}

void SimProgramTest::programRefusesBadOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("address above 255")
        << QStringList{QStringLiteral("--address"), QStringLiteral("256")};
    QTest::newRow("baud not a number")
        << QStringList{QStringLiteral("--baud"), QStringLiteral("fast")};
    QTest::newRow("adapter latency below 0")
        << QStringList{QStringLiteral("--adapter-latency"), QStringLiteral("-16")};
    QTest::newRow("corrupt reply 0")
        << QStringList{QStringLiteral("--corrupt"), QStringLiteral("0")};
    QTest::newRow("probability above 1")
        << QStringList{QStringLiteral("--random-faults"), QStringLiteral("2")};
    QTest::newRow("apart copy of reply 0")
        << QStringList{QStringLiteral("--double-apart"), QStringLiteral("0")};
    QTest::newRow("negative apart distance")
        << QStringList{QStringLiteral("--double-apart-ms"), QStringLiteral("-1")};
    // The value has the form code:reply or code:reply:record, with the code in hex and "every"
    // allowed in place of the reply number. Replies count from 1, so 0 is refused here and for the
    // other options that take a reply number.
    QTest::newRow("unasked without a reply number")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("46")};
    QTest::newRow("unasked code the register does not answer")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("20:1")};
    QTest::newRow("unasked code of three digits")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("146:1")};
    QTest::newRow("unasked code that is only a prefix")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("0x:1")};
    QTest::newRow("unasked before reply 0")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("46:0")};
    // The length of a frame's data is a single byte, so 255 is the most it can announce.
    QTest::newRow("unasked data beyond a frame")
        << QStringList{QStringLiteral("--unasked-data"), QStringLiteral("256")};
    QTest::newRow("unasked data not a number")
        << QStringList{QStringLiteral("--unasked-data"), QStringLiteral("x")};
    // The record number takes two bytes, so 65535 is the highest that fits.
    QTest::newRow("unasked record beyond two bytes")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("16:1:65536")};
    QTest::newRow("unasked with a fourth field")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("16:1:7:1")};
    QTest::newRow("stale code not hex")
        << QStringList{QStringLiteral("--stale"), QStringLiteral("GG")};
    QTest::newRow("stale code the register does not answer")
        << QStringList{QStringLiteral("--stale"), QStringLiteral("0x20")};
    QTest::newRow("stale record not a number")
        << QStringList{QStringLiteral("--stale"), QStringLiteral("16:x")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--loud")};
    QTest::newRow("stray argument") << QStringList{QStringLiteral("COM1")};
}

void SimProgramTest::programRefusesBadOption()
{
    QFETCH(QStringList, arguments);
    QProcess sim;
    sim.start(QStringLiteral(VANTRO_SIM), arguments);
    QSignalSpy finished(&sim, &QProcess::finished);
    QVERIFY(finished.wait(SlackMs));
    // Exit code 2 tells a wrong command line from a failure at work, which gives 1.
    QCOMPARE(sim.exitCode(), 2);
    QVERIFY(sim.readAllStandardOutput().isEmpty());
    // A known option with a bad value is refused for its value, not taken for an unknown one.
    if (arguments.size() == 2) {
        // The rows with two arguments are an option and its value; for "--baud fast" the text must
        // contain: invalid value "fast" for --baud. The unknown option and the stray argument have
        // no value to name.
        const QByteArray error = sim.readAllStandardError();
        QVERIFY2(error.contains(QStringLiteral("invalid value \"%1\" for %2")
                                    .arg(arguments[1], arguments[0])
                                    .toUtf8()),
                 error.constData());
    }
}

// What waits in a terminal's input when it is opened, up to `size` bytes or until SlackMs pass.
QByteArray readWaiting(const QString& path, qsizetype size)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test, and
    // O_NONBLOCK keeps read() from hanging when nothing is there.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return "open failed";
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (bytes.size() < size && clock.elapsed() < SlackMs) {
        // Waits in steps of 50 ms so that the time limit is looked at again even if no byte comes.
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0)
            continue;
        char chunk[256];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0)
            bytes.append(chunk, n);
    }
    ::close(fd);
    // After a timeout this holds whatever did arrive, so the caller's comparison shows the part
    // received. A failed open shows up there too, through the text returned above.
    return bytes;
}

void SimProgramTest::programSendsExtraFrames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("received"); // on opening, then after each request
    // The normal answer to each request. An extra frame stands before it or repeats it, but never
    // takes its place.
    const QByteArray reply = hex(Frames::EmptyArticle1);
    // With no record number given, the extra frame is for record 1. It is there before any
    // request, hence the entry at index 0.
    QTest::newRow("stale acknowledgement waits for the port")
        << QStringList{QStringLiteral("--stale"), QStringLiteral("46")}
        << QList<QByteArray>{hex("AA 55 01 46 02 00 01 B6"), reply};
    QTest::newRow("stale operator record 8")
        << QStringList{QStringLiteral("--stale"), QStringLiteral("0x1A:8")}
        << QList<QByteArray>{hex("AA 55 01 1A 14 00 08 00*18 C9"), reply};
    // The empty first entry means that nothing waits on opening. Two requests are needed here,
    // since the first reply must come alone and the second with the frame in front.
    QTest::newRow("unasked acknowledgement before reply 2")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("46:2")}
        << QList<QByteArray>{{}, reply, hex("AA 55 01 46 02 00 01 B6") + reply};
    // 39 hex is 57, the record asked for in the third field. The data is 8 bytes: the number and
    // the six bytes of its empty barcode.
    QTest::newRow("unasked barcode 57 before every reply")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("0x1E:every:57")}
        << QList<QByteArray>{{},
                             hex("AA 55 01 1E 08 00 39 00*6 A0") + reply,
                             hex("AA 55 01 1E 08 00 39 00*6 A0") + reply};
    // With no data the frame is only header, length 0 and checksum: 01 + 16 + 00 + E9 = 100 hex,
    // which leaves 0 in one byte.
    QTest::newRow("unasked record without data before reply 1")
        << QStringList{QStringLiteral("--unasked"), QStringLiteral("16:1"),
                       QStringLiteral("--unasked-data"), QStringLiteral("0")}
        << QList<QByteArray>{{}, hex("AA 55 01 16 00 E9") + reply};
    // The copies follow 20 ms after each reply. The test counts the bytes gathered after each
    // request, so the gap does not matter here.
    QTest::newRow("apart copy of every reply")
        << QStringList{QStringLiteral("--double-apart"), QStringLiteral("every"),
                       QStringLiteral("--double-apart-ms"), QStringLiteral("20")}
        << QList<QByteArray>{{}, reply + reply, reply + reply};
}

void SimProgramTest::programSendsExtraFrames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, received);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("register"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(VANTRO_SIM),
              arguments + QStringList{QStringLiteral("--link"), link, QStringLiteral("--quiet")});
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), SlackMs);

    // The port is opened by another process than the one that made the device, after it. The
    // tool's own line discards what waited before its open, so a plain open reads that part.
    if (!received[0].isEmpty())
        QCOMPARE(shown(readWaiting(link, received[0].size())), shown(received[0]));
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(link), qPrintable(line.errorString()));
    Receiver rx(line);
    // Entry 0 was dealt with above, so entry i is what request number i must bring. The expected
    // bytes include the extra frames, and the next request goes out only after all of them have
    // come.
    for (qsizetype i = 1; i < received.size(); ++i) {
        rx.bytes.clear();
        QVERIFY(line.write(hex(Frames::ReadArticle1)));
        QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(received[i]), SlackMs);
    }
    line.close();

    QSignalSpy finished(&sim, &QProcess::finished);
    sim.terminate();
    QVERIFY(finished.wait(SlackMs));
    QCOMPARE(sim.exitCode(), 0);
}

void SimProgramTest::programWritesApartCopyOnItsOwnAtLinePace()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("register"));
    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The 47 bytes of the reply take about 54 ms at 9600 baud. The gap of 500 ms leaves plenty of
    // time to see the reply alone before its copy begins.
    sim.start(QStringLiteral(VANTRO_SIM), {QStringLiteral("--link"), link, QStringLiteral("--baud"),
                                           QStringLiteral("9600"), QStringLiteral("--double-apart"),
                                           QStringLiteral("1"), QStringLiteral("--double-apart-ms"),
                                           QStringLiteral("500"), QStringLiteral("--quiet")});
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), SlackMs);

    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(link), qPrintable(line.errorString()));
    Receiver rx(line);
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    // The reply is seen alone before its copy: two writes, not one.
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex(Frames::EmptyArticle1)), SlackMs);
    // Nothing more is sent and nothing is cleared, so the second 47 bytes must come from the
    // program's own timing, not from another request.
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex(Frames::EmptyArticle1).repeated(2)),
                              SlackMs);
    line.close();

    QSignalSpy finished(&sim, &QProcess::finished);
    sim.terminate();
    QVERIFY(finished.wait(SlackMs));
    QCOMPARE(sim.exitCode(), 0);
}

void SimProgramTest::ptyRegisterAnswersInProcess()
{
    // Declared before the PtyRegister, which holds a pointer to it, so that it is destroyed after
    // it.
    RegisterSimulator simulator;
    Faults f;
    // Only the second reply is doubled: the first exchange below expects one frame, the second two
    // and the third one again.
    f.doubleReply = 2;
    simulator.setFaults(f);
    PtyRegister reg(&simulator);
    QVERIFY2(reg.open(), qPrintable(reg.errorString()));

    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(reg.slavePath()), qPrintable(line.errorString()));
    Receiver rx(line);
    // A request without data is answered here by the very same six bytes. Register and line share
    // this thread, so the waiting macro has to run the event loop for both; a blocking read would
    // leave the register no chance to answer.
    QVERIFY(line.write(hex("AA 55 01 2F 00 D0")));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex("AA 55 01 2F 00 D0")), SlackMs);
    rx.bytes.clear();
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex(Frames::EmptyArticle1).repeated(2)),
                              SlackMs);
    // Closing and opening the tool's end does not disturb the register.
    line.close();
    QVERIFY(line.open(reg.slavePath()));
    rx.bytes.clear();
    QVERIFY(line.write(hex("AA 55 01 1A 02 00 08 DB")));
    QTRY_COMPARE_WITH_TIMEOUT(shown(rx.bytes), shown(hex("AA 55 01 1A 14 00 08 00*18 C9")),
                              SlackMs);
    // The three requests and nothing else: closing and reopening the line must not look like a
    // frame to the register.
    QCOMPARE(simulator.framesReceived(), 3);
}

void SimProgramTest::ptyRegisterHoldsRepliesAsAUsbAdapter_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("mostWrites");
    // Unpaced: the whole reply at once, the latency after it was due.
    QTest::newRow("unpaced") << 0 << 150 << 1;
    // 47 bytes at 9600 baud cross in 54 ms: three bunches, 20, 40 and 60 ms after the first.
    QTest::newRow("9600 baud") << 9600 << 20 << 3;
}

void SimProgramTest::ptyRegisterHoldsRepliesAsAUsbAdapter()
{
    QFETCH(int, baud);
    QFETCH(int, latencyMs);
    QFETCH(int, mostWrites);
    RegisterSimulator simulator;
    PtyRegister reg(&simulator);
    // A baud rate of 0 turns pacing off. Both settings are made before open(), so they hold from
    // the first byte.
    reg.setBaudRate(baud);
    reg.setAdapterLatency(latencyMs);
    QVERIFY2(reg.open(), qPrintable(reg.errorString()));
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(reg.slavePath()), qPrintable(line.errorString()));
    QElapsedTimer sent;
    QByteArray bytes;
    QList<qint64> arrivals;
    connect(&line, &SerialLine::readyRead, &line, [&] {
        // Notes the time of each bunch as it is read, so the list has one entry for each time the
        // line reported data.
        bytes += line.readAll();
        arrivals.append(sent.elapsed());
    });
    // Started before the request is written, so the measured time can only be longer than the
    // register's own delay.
    sent.start();
    QVERIFY(line.write(hex(Frames::ReadArticle1)));
    QTRY_COMPARE_WITH_TIMEOUT(shown(bytes), shown(hex(Frames::EmptyArticle1)), SlackMs);
    // The list cannot be empty here, because the whole reply has already been compared. Only a
    // lower limit on time is checked, so a slow machine does not fail the test.
    QVERIFY2(arrivals.first() >= latencyMs, qPrintable(QString::number(arrivals.first())));
    // The number of bunches has only an upper limit, because a late reader may find two of them
    // joined. Without the adapter's hold, a paced reply could come in many small pieces.
    QVERIFY2(arrivals.size() <= mostWrites, qPrintable(QString::number(arrivals.size())));
}

// The tests need an event loop for the processes, timers and serial lines but no widgets, so this
// main makes a QCoreApplication and runs without a display.
QTEST_GUILESS_MAIN(SimProgramTest)
#include "tst_simprogram.moc"
