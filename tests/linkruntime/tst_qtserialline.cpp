// The QSerialPort line on a pseudo-terminal made by the test: settings, errors, bytes both ways.

#include "link/frame.h"
#include "link/qtserialline.h"
#include "link/registerlink.h"
#include "support/bytes.h"
#include "support/exchangerig.h"
#include "support/recordingnotifier.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace vantro;

namespace {

// An upper bound for waiting on the other end, not a delay: the waits end as soon as their
// condition holds.
constexpr int kWaitMs = 5000;

// The master side of a pseudo-terminal; the line under test opens the slave. Closed with the
// test function that made it.
class PseudoTerminal
{
public:
    // A constructor cannot return a failure, so a step that fails leaves the slave's name empty
    // and the tests ask isValid first. The slave can be opened only after grantpt and unlockpt.
    // O_NONBLOCK lets read() return at once when nothing is there, and O_NOCTTY keeps the terminal
    // from becoming the test's controlling one.
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        // ptsname may return a static buffer that its next call overwrites, so the name is copied
        // at once.
        const char* name = ptsname(m_master);
        if (name)
            m_slave = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() { closeMaster(); }
    // Not copyable, because two objects would close the same descriptor.
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return m_master >= 0 && !m_slave.isEmpty(); }
    const QString& slave() const { return m_slave; }
    int masterHandle() const { return m_master; }

    // The slave's settings: on Linux the master reports the termios of its slave.
    termios settings() const
    {
        // Zeroed first, so a failing tcgetattr gives empty settings and not random ones.
        termios t{};
        tcgetattr(m_master, &t);
        return t;
    }

    // What has arrived at the master so far, without waiting.
    QByteArray read()
    {
        QByteArray bytes;
        char chunk[512];
        ssize_t n;
        // Ends at the first result that is not positive: on this non-blocking descriptor an empty
        // line gives -1 instead of waiting.
        while ((n = ::read(m_master, chunk, sizeof chunk)) > 0)
            bytes.append(chunk, n);
        return bytes;
    }
    // Collects at the master until `size` bytes have come, spinning the event loop meanwhile.
    QByteArray readAtLeast(qsizetype size)
    {
        // The result of the wait is dropped on purpose. After kWaitMs the bytes that did come are
        // returned, fewer than asked for, and the caller's comparison then shows them. More than
        // `size` can come back too, since each turn takes all that is there.
        QByteArray bytes;
        (void)QTest::qWaitFor(
            [&] {
                bytes += read();
                return bytes.size() >= size;
            },
            kWaitMs);
        return bytes;
    }
    bool write(const QByteArray& bytes)
    {
        // True only if the terminal took all the bytes in one call; a partial write is not
        // continued.
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // May be called more than once: the handle is set to -1, so the destructor does not close it
    // again after a test has hung up early.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    QString m_slave;
};

bool writeLock(const QString& path, const QByteArray& contents)
{
    // NewOnly makes the open fail if the file exists, so a lock that some other program holds is
    // not overwritten.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
           file.write(contents) == contents.size();
}

} // namespace

class QtSerialLineTest : public QObject
{
    Q_OBJECT

private slots:
    void registerLineOpensWith9600EightDataBitsTwoStopBits();
    void scannerLineUsesOneStopBit();
    void missingPortNamesTheDeviceAndItsReason();
    void sameDeviceCannotBeOpenedTwiceInOneProcess();
    void permissionErrorSaysWhy_data();
    void permissionErrorSaysWhy();
    void portLockedByAQtProgramNamesIt();
    void portLockedByAnotherProgramNamesIt();
    void writtenBytesArriveAtTheOtherEnd();
    void writtenBytesLeaveWithoutTheEventLoop();
    void bytesFromTheOtherEndArriveAsReadyRead();
    void linkAcceptsReplyOverThePseudoTerminal();
    void driverWakesTheLinkOnlyForWhatTheFrontFrameLacks_data();
    void driverWakesTheLinkOnlyForWhatTheFrontFrameLacks();
    void bytesHeldBelowTheThresholdAreDroppedAtTheTimeOut();
    void writeOnClosedLineFails();
    void otherEndGoneBreaksTheLine();
    void lowLatencyAskedForAndGivenBack_data();
    void lowLatencyAskedForAndGivenBack();
    void pseudoTerminalRefusesLowLatencyAndOpens();
};

// A driver's flags as a fake USB adapter keeps them; `refuses` turns every change down.
struct AdapterFlags
{
    int flags = 0;
    bool refuses = false;
    // Counts accepted changes only; a refused one leaves both the count and the flags alone.
    int changes = 0;
    // The functions hold a pointer to this object, so it must outlive the line that receives them.
    // The first reads the flags, the second sets them.
    LowLatency driver()
    {
        return LowLatency({[this](int, int* f) {
                               *f = flags;
                               return true;
                           },
                           [this](int, int f) {
                               if (refuses)
                                   return false;
                               ++changes;
                               flags = f;
                               return true;
                           }});
    }
};

// With the timer on, opening sets the flag and closing takes it back, two changes in all. If the
// flag is there already, nothing is changed, and closing must not clear it. A driver that refuses
// ends with 0 changes, and the line must open all the same.
void QtSerialLineTest::lowLatencyAskedForAndGivenBack_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("refuses");
    QTest::addColumn<int>("changes");
    const int other = 0x40; // some other flag of the driver, kept as it is
    QTest::newRow("timer on") << other << false << 2;
    QTest::newRow("already low") << (other | LowLatency::flag()) << false << 0;
    QTest::newRow("driver refuses") << other << true << 0;
}

void QtSerialLineTest::lowLatencyAskedForAndGivenBack()
{
    QFETCH(int, before);
    QFETCH(bool, refuses);
    QFETCH(int, changes);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    // Declared before the line, so it is destroyed after it.
    AdapterFlags adapter{before, refuses};
    QtSerialLine line(QSerialPort::TwoStop);
    // Set before open, since the flag is expected as soon as the line is open.
    line.setLowLatency(adapter.driver());
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    // After opening the flag is set, unless the driver refused and it was not set before. In the
    // "timer on" row the flags go from 0x40 to 0x40 with the flag added, and back to 0x40 on
    // closing.
    QCOMPARE((adapter.flags & LowLatency::flag()) != 0,
             !refuses || (before & LowLatency::flag()) != 0);
    // The driver's other bits must come through the change as they were.
    QCOMPARE(adapter.flags & ~LowLatency::flag(), before & ~LowLatency::flag());
    line.close();
    QCOMPARE(adapter.flags, before);
    QCOMPARE(adapter.changes, changes);
}

// A pseudo-terminal has no such setting, as many drivers have not: the line opens and works.
void QtSerialLineTest::pseudoTerminalRefusesLowLatencyAndOpens()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    QVERIFY(line.write(QByteArrayLiteral("\xAA\x55")));
    QCOMPARE(pty.readAtLeast(2), QByteArrayLiteral("\xAA\x55"));
    // Closed first, because QSerialPort holds the device exclusively while it is open and the
    // plain open below could be refused.
    line.close();
    const int fd = ::open(QFile::encodeName(pty.slave()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    // Made without functions of the test's own, unlike the fake adapter above. On a
    // pseudo-terminal apply must report failure and leave nothing marked as applied.
    LowLatency system;
    QVERIFY(!system.apply(fd));
    QVERIFY(!system.applied());
    ::close(fd);
}

void QtSerialLineTest::registerLineOpensWith9600EightDataBitsTwoStopBits()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    QVERIFY(line.isOpen());

    // Read through the master while the line is open, so these are the settings in force on the
    // device, not those the line object remembers.
    const termios t = pty.settings();
    QVERIFY(t.c_cflag & CSTOPB);
    // CSIZE is the mask over the size bits and CS8 one value within it. The casts give both sides
    // of QCOMPARE the same type.
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_cflag & PARENB, tcflag_t(0));
    QCOMPARE(t.c_cflag & CRTSCTS, tcflag_t(0));
    // With software flow control on, the bytes 0x11 and 0x13 would be taken as stop and go signals
    // and not as data; frames may contain both.
    QCOMPARE(t.c_iflag & (IXON | IXOFF), tcflag_t(0));
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(cfgetispeed(&t), speed_t(B9600));

    line.close();
    QVERIFY(!line.isOpen());
}

void QtSerialLineTest::scannerLineUsesOneStopBit()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::OneStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    const termios t = pty.settings();
    // A clear CSTOPB means one stop bit; the register's line, opened with TwoStop, has it set.
    QCOMPARE(t.c_cflag & CSTOPB, tcflag_t(0));
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
}

void QtSerialLineTest::missingPortNamesTheDeviceAndItsReason()
{
    QtSerialLine line(QSerialPort::TwoStop);
    const QString name = QStringLiteral("/dev/vantro-no-such-port");
    QVERIFY(!line.open(name));
    QVERIFY(!line.isOpen());
    const QString prefix = QStringLiteral("Unable to open com port %1: ").arg(name);
    QVERIFY2(line.errorString().startsWith(prefix), qPrintable(line.errorString()));
    // Only asks that some reason follows the prefix, as its wording comes from the system.
    QVERIFY(line.errorString().size() > prefix.size());
}

void QtSerialLineTest::sameDeviceCannotBeOpenedTwiceInOneProcess()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine first(QSerialPort::TwoStop);
    QtSerialLine second(QSerialPort::OneStop);
    QVERIFY2(first.open(pty.slave()), qPrintable(first.errorString()));

    // The two lines differ in stop bits, yet the device may have one user at a time, whatever the
    // settings.
    QVERIFY(!second.open(pty.slave()));
    QVERIFY2(second.errorString().startsWith(
                 QStringLiteral("Unable to open com port %1: ").arg(pty.slave())),
             qPrintable(second.errorString()));
    QVERIFY(!second.isOpen());

    // Another name for the same device is the same device.
    QTemporaryDir dir;
    // A check by name alone would let the symbolic link through.
    const QString link = dir.filePath(QStringLiteral("register"));
    QVERIFY(QFile::link(pty.slave(), link));
    QVERIFY(!second.open(link));

    // The refused attempts must not have closed or disturbed the first line. Once it is closed,
    // the object that was refused twice has to open normally.
    QVERIFY(first.isOpen());
    first.close();
    QVERIFY2(second.open(pty.slave()), qPrintable(second.errorString()));
}

// The rows fix which reason wins. For a permission error a known holder comes first, even if the
// user has no access either; then missing access, with the hint about the group; and with neither,
// "another program".
void QtSerialLineTest::permissionErrorSaysWhy_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("systemText");
    QTest::addColumn<qint64>("pid"); // 0: no lock file names a live process
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("accessDenied");
    QTest::addColumn<QString>("reason");

    const QString locking = QStringLiteral("Permission error while locking the device");
    QTest::newRow("held by a named process")
        << int(QSerialPort::PermissionError) << locking << qint64(4711) << "minicom" << false
        << "the port is in use by process 4711 (minicom)";
    // Without a program name the brackets are left out as well.
    QTest::newRow("held, and closed to the user besides")
        << int(QSerialPort::PermissionError) << locking << qint64(4711) << "" << true
        << "the port is in use by process 4711";
    QTest::newRow("busy, nobody named")
        << int(QSerialPort::PermissionError) << "Device or resource busy" << qint64(0) << ""
        << false << "the port is in use by another program";
    QTest::newRow("closed to the user")
        << int(QSerialPort::PermissionError) << "Permission denied" << qint64(0) << "" << true
        << "Permission denied. The user must be a member of the dialout group";
    // Holder and missing access are both given here and must be ignored, because the error is not
    // a permission error.
    QTest::newRow("other errors as the system says")
        << int(QSerialPort::DeviceNotFoundError) << "No such file or directory" << qint64(4711)
        << "minicom" << true << "No such file or directory";
}

void QtSerialLineTest::permissionErrorSaysWhy()
{
    QFETCH(int, error);
    QFETCH(QString, systemText);
    QFETCH(qint64, pid);
    QFETCH(QString, program);
    QFETCH(bool, accessDenied);
    QFETCH(QString, reason);
    PortBlock block;
    // A pid of 0 leaves the holder unset, which is how a block without a known process looks.
    if (pid)
        block.holder = PortBlock::Holder{pid, program};
    block.accessDenied = accessDenied;
    // Called on the class with made-up values, so no device, lock or special user rights are
    // needed.
    QCOMPARE(QtSerialLine::openErrorText(QStringLiteral("/dev/ttyUSB0"),
                                         QSerialPort::SerialPortError(error), systemText, block),
             QStringLiteral("Unable to open com port /dev/ttyUSB0: ") + reason);
}

// Another program of this kind: QSerialPort's lock file names the process and its program.
void QtSerialLineTest::portLockedByAQtProgramNamesIt()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    // The holder is a plain QSerialPort in this same process, so the message must name the test's
    // own process id and program file.
    QSerialPort holder;
    holder.setPortName(pty.slave());
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));

    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY(!line.open(pty.slave()));
    QCOMPARE(line.errorString(),
             QStringLiteral("Unable to open com port %1: the port is in use by process %2 (%3)")
                 .arg(pty.slave())
                 .arg(QCoreApplication::applicationPid())
                 .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));

    // The refusal must end with the holder: once it closes, the same line object opens.
    holder.close();
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
}

// Another process's lock, as QLockFile writes it: its id, its program, the host.
void QtSerialLineTest::portLockedByAnotherProgramNamesIt()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    const QString lockDirectory = QStringLiteral("/var/lock");
    // Skipped and not failed, because writing there depends on the rights of the user running the
    // test.
    if (!QFileInfo(lockDirectory).isWritable())
        QSKIP("the lock directory is not writable here");
    QProcess other;
    // A real process has to be alive behind the lock: QLockFile treats a lock whose process is
    // gone as stale and takes it over. The name written to the file below is that of the program
    // started here.
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(other.waitForStarted());
    const qint64 pid = other.processId();
    // The lock's name drops "/dev/", five characters, and turns the remaining slashes into
    // underscores: /dev/pts/3 gives LCK..pts_3.
    const QString lock =
        lockDirectory + QStringLiteral("/LCK..") + pty.slave().mid(5).replace(u'/', u'_');
    QVERIFY(writeLock(lock, QByteArray::number(pid) + "\nsleep\n" +
                                QSysInfo::machineHostName().toUtf8() + '\n'));

    // The error is kept and compared only after cleaning up. A failing QCOMPARE returns at once
    // and would otherwise leave the lock file behind. If the line opens by mistake, the text stays
    // empty and the comparison fails.
    QString error;
    {
        QtSerialLine line(QSerialPort::TwoStop);
        if (!line.open(pty.slave()))
            error = line.errorString();
    }
    QFile::remove(lock);
    other.kill();
    other.waitForFinished();
    QCOMPARE(error,
             QStringLiteral("Unable to open com port %1: the port is in use by process %2 (sleep)")
                 .arg(pty.slave())
                 .arg(pid));
}

void QtSerialLineTest::writtenBytesArriveAtTheOtherEnd()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    // Bytes with every bit pattern the frames use, including those a terminal would interpret.
    const QByteArray frame =
        buildFrame(0x01, Cmd::WriteArticle, QByteArray("\x00\x0D\x0A\x11\x13\x7F\xFF", 7));
    // The data above starts with a zero byte, so its length of 7 is given; without it QByteArray
    // would stop at that byte and the frame would carry no data.
    QVERIFY(line.write(frame));
    QCOMPARE(pty.readAtLeast(frame.size()).toHex(' '), frame.toHex(' '));
}

void QtSerialLineTest::writtenBytesLeaveWithoutTheEventLoop()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    const QByteArray frame = buildFrame(0x01, Cmd::ReadArticle, recordNumberData(1));
    // The line itself has to push the bytes out to the device before control returns to an event
    // loop.
    QVERIFY(line.write(frame));
    // No event loop runs here: bytes still in the port's buffer would never come.
    QByteArray arrived;
    QElapsedTimer waited;
    waited.start();
    // Uses poll and not readAtLeast, whose wait spins the event loop and would hide bytes still
    // held back. The frame may come in pieces, so they are added up. The time is checked only
    // between polls, so a silent line can take up to about twice kWaitMs.
    while (arrived.size() < frame.size() && waited.elapsed() < kWaitMs) {
        pollfd p{pty.masterHandle(), POLLIN, 0};
        if (::poll(&p, 1, kWaitMs) > 0)
            arrived += pty.read();
    }
    QCOMPARE(arrived.toHex(' '), frame.toHex(' '));
}

void QtSerialLineTest::bytesFromTheOtherEndArriveAsReadyRead()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY2(line.open(pty.slave()), qPrintable(line.errorString()));
    QSignalSpy ready(&line, &SerialLine::readyRead);
    // Contains 0D 0A, which a terminal not in raw mode could change on the way in.
    const QByteArray reply = hex("AA 55 01 1E 02 0D 0A 3C");
    QVERIFY(pty.write(reply));
    QByteArray received;
    // The reply may come in several parts, so the parts are collected and only a minimum of one
    // signal is asked for below.
    QVERIFY(QTest::qWaitFor(
        [&] {
            received += line.readAll();
            return received.size() >= reply.size();
        },
        kWaitMs));
    QVERIFY(ready.size() >= 1);
    QCOMPARE(received.toHex(' '), reply.toHex(' '));
}

void QtSerialLineTest::linkAcceptsReplyOverThePseudoTerminal()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ExchangeRig<QtSerialLine> rig(kWaitMs, pty.slave(), QSerialPort::TwoStop);
    int handled = 0;
    // The rig has the line open by now; a dialog here would mean that opening failed, and its text
    // is shown.
    QVERIFY2(rig.notifier.dialogs.isEmpty(), qPrintable(rig.notifier.dialogs.value(0).second));

    // The expected reply is for record 8 and has 20 bytes of data: two for the record number and
    // the 18 letters added below. The handler gives up the lock and clears the buffer itself.
    rig.link.sendLocked(*rig.link.buildRequest(Cmd::ReadOperator, recordNumberData(8)),
                        {Cmd::ReadOperator, 8, 20, [&](const ReplyFrame&) {
                             rig.link.releaseLock();
                             ++handled;
                             rig.link.ResetRxBuffer();
                         }});
    // The frame carries the command 1a, the data length 02 and the record number 00 08.
    QCOMPARE(pty.readAtLeast(8).toHex(' '), QByteArray("aa 55 01 1a 02 00 08 db"));
    const QByteArray reply =
        replyFrame(Cmd::ReadOperator, recordNumberData(8) + QByteArray(18, 'A'));
    // Sent in two writes, so the link has to join the parts: the reply has 26 bytes, 10 in the
    // first part and 16 in the second.
    QVERIFY(pty.write(reply.left(10)));
    QVERIFY(pty.write(reply.mid(10)));
    QTRY_COMPARE_WITH_TIMEOUT(handled, 1, kWaitMs);
    // A handled reply must also end the exchange: the timer stops, navigation is possible again
    // and no error was shown.
    QVERIFY(!rig.link.timerActive());
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(rig.notifier.errors.isEmpty());
}

// The link sets the terminal's VMIN to what the frame at its buffer's front still lacks, so a
// paced reply wakes it twice (header, last byte), not once a byte; where nothing can complete
// a frame (a foreign code, a frame longer than the buffer) it takes each byte as before.
void QtSerialLineTest::driverWakesTheLinkOnlyForWhatTheFrontFrameLacks_data()
{
    QTest::addColumn<QByteArray>("arrived");
    QTest::addColumn<int>("vmin");
    const QByteArray reply =
        replyFrame(Cmd::ReadOperator, recordNumberData(8) + QByteArray(18, 'A'));
    // The reply has 26 bytes in all, so after 10 the driver is asked to wait for the other 16.
    QTest::newRow("header and four data bytes") << reply.left(10) << int(reply.size() - 10);
    QTest::newRow("header only") << reply.left(Frame::Overhead)
                                 << int(reply.size() - Frame::Overhead);
    QTest::newRow("code of no table") << hex("AA 55 01 99 02 00") << 1;
    // The length byte FF announces 255 bytes of data, more than the buffer can take, so waiting
    // for the rest would never end.
    QTest::newRow("longer than the buffer") << hex("AA 55 01 1A FF 00 08") << 1;
}

void QtSerialLineTest::driverWakesTheLinkOnlyForWhatTheFrontFrameLacks()
{
    QFETCH(QByteArray, arrived);
    QFETCH(int, vmin);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ExchangeRig<QtSerialLine> rig(kWaitMs, pty.slave(), QSerialPort::TwoStop);
    // With an empty buffer the link waits for the length of the shortest frame, one without data.
    QCOMPARE(int(pty.settings().c_cc[VMIN]), Frame::Overhead);
    // With VTIME at 0 no timer cuts the wait short; only the number of bytes counts.
    QCOMPARE(int(pty.settings().c_cc[VTIME]), 0);
    // The handler is left empty, because no row delivers a complete frame.
    rig.link.sendLocked(*rig.link.buildRequest(Cmd::ReadOperator, recordNumberData(8)),
                        {Cmd::ReadOperator, 8, 20, {}});
    QCOMPARE(pty.readAtLeast(8).size(), 8);
    QVERIFY(pty.write(arrived));
    // The threshold is compared only once the link has taken the bytes in, since it follows from
    // them. Each row brings at least Frame::Overhead bytes; fewer would not wake the link at all.
    QTRY_COMPARE_WITH_TIMEOUT(rig.link.rxBuffer().count(), int(arrived.size()), kWaitMs);
    QCOMPARE(int(pty.settings().c_cc[VMIN]), vmin);
    // Emptying the buffer must also put the threshold back, or the start of the next reply could
    // wait unnoticed behind a larger count.
    rig.link.ResetRxBuffer();
    QCOMPARE(int(pty.settings().c_cc[VMIN]), Frame::Overhead);
}

// Bytes too few to wake the link still arrived before the time-out: they are dropped with the
// buffer and named in the trace, and the next request starts from an empty line.
void QtSerialLineTest::bytesHeldBelowTheThresholdAreDroppedAtTheTimeOut()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    // A short time-out of 300 ms, so that the missing answer is noticed well within kWaitMs.
    ExchangeRig<QtSerialLine> rig(300, pty.slave(), QSerialPort::TwoStop);
    QSignalSpy dropped(&rig.link, &RegisterLink::bytesDropped);
    QSignalSpy noAnswer(&rig.link, &RegisterLink::noAnswer);
    rig.link.sendLocked(*rig.link.buildRequest(Cmd::ReadOperator, recordNumberData(8)),
                        {Cmd::ReadOperator, 8, 20, {}});
    QCOMPARE(pty.readAtLeast(8).size(), 8);
    // Three bytes are fewer than Frame::Overhead, so the driver keeps them and the link is not
    // told that they came.
    QVERIFY(pty.write(hex("AA 55 01")));
    QVERIFY(noAnswer.wait(kWaitMs));
    // Checked right after noAnswer, so the dropped bytes must be reported no later than that
    // signal.
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.front().front().toByteArray().toHex(' '), QByteArray("aa 55 01"));
    // Nothing may be left for the next exchange: the buffer is empty and the threshold is that of
    // an idle link again.
    QCOMPARE(rig.link.rxBuffer().count(), 0);
    QCOMPARE(int(pty.settings().c_cc[VMIN]), Frame::Overhead);
    QCOMPARE(rig.notifier.dialogs.size(), 1);
    QCOMPARE(rig.notifier.dialogs.front().second, Texts::NoAnswer);
}

void QtSerialLineTest::writeOnClosedLineFails()
{
    // The line is never opened here; write must refuse and leave a text that says why.
    QtSerialLine line(QSerialPort::TwoStop);
    QVERIFY(!line.write(hex("AA 55 01 2F 00 D0")));
    QVERIFY(!line.errorString().isEmpty());
}

void QtSerialLineTest::otherEndGoneBreaksTheLine()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ExchangeRig<QtSerialLine> rig(kWaitMs, pty.slave(), QSerialPort::TwoStop);
    QSignalSpy failed(&rig.link, &RegisterLink::portFailed);
    // A request is left waiting, so that the break comes in the middle of an exchange. Deleting
    // the barcodes concerns no single record, hence -1 in the record's place, and no data is
    // expected back.
    rig.link.sendLocked(*rig.link.buildRequest(Cmd::DeleteBarcodes),
                        {Cmd::DeleteBarcodes, -1, 0, {}});
    // Six bytes are a whole frame without data; reading them first makes sure the request had left
    // before the line breaks.
    QCOMPARE(pty.readAtLeast(6).size(), 6);

    // Closing the master hangs up the slave, much as pulling out an adapter would.
    pty.closeMaster();
    QVERIFY(failed.wait(kWaitMs));
    // The failure must undo all of it: port and link closed, timer stopped, navigation free again.
    // With the timer stopped, no time-out can follow and add a second dialog.
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.link.linkOpen());
    QVERIFY(rig.link.navigationEnabled());
    QVERIFY(!rig.link.timerActive());
    QCOMPARE(rig.notifier.dialogs.size(), 1);
    QCOMPARE(rig.notifier.dialogs.front().first, Titles::Error);
    // The text starts differently from that of a failed open; what follows the device's name is
    // left open here.
    QVERIFY2(rig.notifier.dialogs.front().second.startsWith(
                 QStringLiteral("Serial port %1: ").arg(pty.slave())),
             qPrintable(rig.notifier.dialogs.front().second));
}

// The QCoreApplication made here also supplies the process id and file name that the lock test
// expects.
QTEST_GUILESS_MAIN(QtSerialLineTest)
#include "tst_qtserialline.moc"
