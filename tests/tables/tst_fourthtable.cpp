// A table registered with the table list alone goes through the command line's read and upload,
// its file's save and load, the link and the trace decoder as the three real tables do.

#include "taxrates.h"

#include "cli/clinotifier.h"
#include "cli/clirun.h"
#include "cli/commandline.h"
#include "decode/tracefile.h"
#include "fields/bigendian.h"
#include "files/csv.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "support/exchangerig.h"
#include "support/recordingnotifier.h"

#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <optional>

using namespace vantro;
using namespace taxrates;

namespace {

// The register's side for the tax rates only, behind a pseudo-terminal: answers each 0x18 with
// the record it holds and each 0x48 by keeping the record and acknowledging it.
class TaxRateRegister : public QObject
{
public:
    // Any failure while opening the master returns early with m_slave still -1, which isOpen()
    // reports and init() checks. The slave's name is asked for after the grant and unlock, as the
    // pseudo-terminal calls require.
    TaxRateRegister()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_path = QString::fromLocal8Bit(::ptsname(m_master));
        // Held open so the master never sees a hang-up between the tool's runs.
        m_slave = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        // Raw mode keeps the terminal layer from altering binary frames. With the usual settings
        // it would echo input, hold it back until a line ends and could turn a 0D byte into 0A.
        termios raw{};
        ::tcgetattr(m_slave, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
        // Requests are served from the test's own event loop, in the same thread as the tool, so
        // the register answers only while that loop runs.
        auto* notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readRequests(); });
        for (int number = 1; number <= kRateCount; ++number)
            records.append(record(number, 1000 * number, char('A' + number - 1)));
    }
    ~TaxRateRegister() override
    {
        ::close(m_slave);
        ::close(m_master);
    }

    bool isOpen() const { return m_slave >= 0; }
    const QString& path() const { return m_path; }

    // The record of tax rate n is at index n - 1; it starts as rate 1000 * n with letters from
    // 'A', so the fifth holds 5000 and 'E'.
    QList<QByteArray> records;
    // Numbers of the records written, in order of arrival; a repeated write would show as a
    // repeated number.
    QList<int> written;

private:
    // One read may bring part of a frame or several, so bytes gather in m_in and only whole frames
    // are taken out.
    void readRequests()
    {
        char bytes[512];
        const ssize_t n = ::read(m_master, bytes, sizeof bytes);
        if (n <= 0)
            return;
        m_in.append(bytes, n);
        // Byte 4 is the data length, and a frame is that many bytes plus the overhead. The first
        // test makes sure that byte is there before it is read. The cast keeps a length above 127
        // from turning negative where char is signed.
        while (m_in.size() >= Frame::Overhead && m_in.size() >= quint8(m_in[4]) + Frame::Overhead) {
            const QByteArray frame = m_in.left(quint8(m_in[4]) + Frame::Overhead);
            m_in.remove(0, frame.size());
            answer(frame);
        }
    }
    // The record number is the first two data bytes of both a read and a write request.
    void answer(const QByteArray& frame)
    {
        const quint8 code = quint8(frame[3]);
        const QByteArray data = frame.mid(Frame::HeaderSize, quint8(frame[4]));
        const int number = int(bigEndian(reinterpret_cast<const quint8*>(data.constData()), 0, 2));
        // A number outside 1 to 5 gets no reply and never reaches the list index below.
        if (number < 1 || number > kRateCount)
            return;
        QByteArray reply;
        if (code == kRead) {
            reply = buildFrame(1, kRead, records[number - 1]);
        } else if (code == kWrite) {
            records[number - 1] = data;
            written.append(number);
            // The acknowledgement carries back just the two number bytes, 00 03 for the third
            // rate, which the decoder later shows as "#3 ack".
            reply = buildFrame(1, kWrite, data.left(2));
        }
        QVERIFY(::write(m_master, reply.constData(), size_t(reply.size())) == reply.size());
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    // Bytes received that do not yet make a whole frame.
    QByteArray m_in;
};

} // namespace

// Takes the tax-rate table through the tool and the link without a window. The table is registered
// once for the whole run, while each test gets a new register with its starting records.
class TestFourthTable : public QObject
{
    Q_OBJECT

private:
    // vantro-cli's run of `arguments` in this process, against the register; its exit status.
    void runCli(QStringList arguments, int& exitCode)
    {
        // The program name comes first, as in a real argument list, then the options shared by the
        // runs, then the caller's command.
        arguments = QStringList{QStringLiteral("vantro-cli"), QStringLiteral("--port"),
                                m_register->path(),           QStringLiteral("--address"),
                                QStringLiteral("1"),          QStringLiteral("--no-history")} +
                    arguments;
        const ParsedCommandLine parsed = parseCliArguments(arguments);
        QCOMPARE(parsed.kind, ParsedCommandLine::Run);
        CliNotifier notifier(stderr, false);
        CliRun run(parsed.invocation, &notifier);
        // Stays empty until done arrives, so an exit status of 0 is not mistaken for a run still
        // going.
        std::optional<int> code;
        connect(&run, &CliRun::done, this, [&code](int c) { code = c; });
        // The start waits for the event loop, which the next line spins; that loop also serves the
        // register's replies. On a time-out the macro returns from this function and exitCode
        // keeps the caller's value. Such macros return without a value, which is why the status
        // comes back by reference.
        QTimer::singleShot(0, &run, &CliRun::start);
        QTRY_VERIFY_WITH_TIMEOUT(code.has_value(), 20000);
        exitCode = *code;
    }

    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    std::unique_ptr<TaxRateRegister> m_register;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Done here rather than in init(), which runs before each test and would register the
        // table again.
        registerTable(taxRateEntry());
    }

    void init()
    {
        m_register = std::make_unique<TaxRateRegister>();
        QVERIFY(m_register->isOpen());
    }

    // Follows the five rates from register to file, from file to grid, and from a changed file
    // back to the register, then decodes the traces of both runs.
    void readSaveLoadUploadAndDecode()
    {
        const TableEntry& entry = tableEntry(kTaxRates);
        // Starts at a value that differs from the status of a finished run, so a run that sets
        // nothing fails the comparison.
        int code = -1;
        runCli({QStringLiteral("read-tax-rates"), file("rates.csv"), QStringLiteral("--trace"),
                file("read.trace")},
               code);
        QCOMPARE(code, int(ExitDone));

        // The file the read saved loads into the table as the register held it.
        const std::unique_ptr<TextGrid> table = entry.makeTable();
        QVERIFY(entry.load(*table, file("rates.csv"), FieldSeparator().at(0)));
        for (int row = 1; row <= kRateCount; ++row) {
            QCOMPARE(table->cell(Column::Number, row), QString::number(row));
            QCOMPARE(table->cell(Column::Rate, row), QString::number(1000 * row));
            QCOMPARE(table->cell(Column::Letter, row), QString(QChar(u'A' + row - 1)));
        }

        // Only the third row changes, so the upload can be seen to carry both a new record and
        // untouched ones.
        table->setCell(Column::Rate, 3, QStringLiteral("1234"));
        table->setCell(Column::Letter, 3, QStringLiteral("Z"));
        QVERIFY(entry.save(*table, file("changed.csv"), FieldSeparator().at(0)));
        runCli({QStringLiteral("upload-tax-rates"), file("changed.csv"), QStringLiteral("--verify"),
                QStringLiteral("--trace"), file("upload.trace")},
               code);
        QCOMPARE(code, int(ExitDone));
        // Five writes in row order, each number once: the verification adds no second write.
        QCOMPARE(m_register->written, (QList<int>{1, 2, 3, 4, 5}));
        // Index 2 is the changed third rate; index 4 is the fifth, still 5000 and 'E' after its
        // trip through both files.
        QCOMPARE(m_register->records[2], record(3, 1234, 'Z'));
        QCOMPARE(m_register->records[4], record(5, 5000, 'E'));

        QFile read(file("read.trace"));
        QVERIFY(read.open(QIODevice::ReadOnly));
        const QStringList readLines =
            decodeTrace(read.readAll(), tableCommands(), QStringLiteral(",")).lines;
        // The filter matches part of a line, and a size of 1 proves that the first rate was asked
        // for exactly once.
        QVERIFY(readLines.filter(QStringLiteral("tx read-tax-rate #1")).size() == 1);
        QVERIFY(
            readLines.filter(QStringLiteral("rx read-tax-rate #5 rate=5000 letter=\"E\"")).size() ==
            1);
        QFile upload(file("upload.trace"));
        QVERIFY(upload.open(QIODevice::ReadOnly));
        const QStringList uploadLines =
            decodeTrace(upload.readAll(), tableCommands(), QStringLiteral(",")).lines;
        QVERIFY(uploadLines.filter(QStringLiteral("tx write-tax-rate #3 rate=1234 letter=\"Z\""))
                    .size() == 1);
        QVERIFY(uploadLines.filter(QStringLiteral("rx write-tax-rate #3 ack")).size() == 1);
    }

    // Every link takes every registered table's replies: one of the new table's that answers
    // nothing is dropped as a frame at once, not left for the time-out as foreign bytes.
    void unaskedReplyOfTheNewTableIsDroppedAtOnce()
    {
        FakeSerialLine line;
        RecordingNotifier notifier;
        // The reply codes come from the table list, so the tax-rate table must be registered
        // before this link is made; initTestCase() sees to that.
        RegisterLink link(&line, &notifier, tableReplyCodes());
        QVERIFY(link.openPort(QStringLiteral("COM1")));
        QSignalSpy dropped(&link, &RegisterLink::bytesDropped);
        const QByteArray reply = buildFrame(1, kRead, record(2, 2000, 'B'));
        line.inject(reply);
        // Checked straight after the bytes go in, with no wait, so a drop that came from a timer
        // would fail here. The signal carries the whole frame and the receive buffer is left
        // empty.
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.front().front().toByteArray(), reply);
        QCOMPARE(link.rxBuffer().count(), 0);
    }

    // The fuzz targets' small article table: its exchanges go over its own rows, not 2100.
    void shortTableUploadsJustItsRows()
    {
        const TableEntry& entry = tableEntry(TableId::Articles);
        // The factory is optional in an entry, so it is checked before it is called.
        QVERIFY(entry.makeShortTable);
        const std::unique_ptr<TextGrid> table = entry.makeShortTable(8);
        QCOMPARE(table->rows(), 8);
        ExchangeRig<> rig;
        const std::unique_ptr<TableExchanges> exchanges =
            entry.makeExchanges(&rig.link, table.get(), {});
        // The spy is attached before the start so that it also catches a finish signalled during
        // the calls below.
        QSignalSpy finished(exchanges.get(), &TableExchanges::finished);
        QVERIFY(exchanges->start(TableOp::Upload));
        acknowledgeAll(rig.port);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(rig.port.written().size(), 8);
        for (qsizetype i = 0; i < rig.port.written().size(); ++i) {
            const QByteArray& frame = rig.port.written().at(i);
            QCOMPARE(quint8(frame[3]), Cmd::WriteArticle);
            // The first two data bytes are the article number: frame 0 must carry 1 and frame 7
            // must carry 8.
            QCOMPARE(int(bigEndian(reinterpret_cast<const quint8*>(frame.constData()),
                                   Frame::HeaderSize, 2)),
                     int(i + 1));
        }
    }
};

// Runs on a core application without a GUI, which still supplies the event loop that the notifier
// and timers need.
QTEST_GUILESS_MAIN(TestFourthTable)
#include "tst_fourthtable.moc"
