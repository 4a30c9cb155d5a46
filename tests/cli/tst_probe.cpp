// vantro-cli probe against simulated registers on pseudo-terminals.

#include "probe/registerprobe.h"
#include "support/filetools.h"
#include "support/programs.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// In milliseconds, for one whole run of the program, so that one that hangs fails its test instead
// of holding up the rest.
constexpr int kRunBoundMs = 30000;

} // namespace

// Runs the probe command against simulators that answer at one address or not at all, and checks
// which registers it reports and how it exits; the address list parser is called directly. Before
// each test, init makes a new folder with a configuration in it, startSim puts each simulator in a
// subfolder there, and runCli starts the program in that folder. So init has to come before either
// helper, as both use m_dir.
class ProbeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsAddressLists_data();
    void readsAddressLists();
    void findsEachRegisterAtItsAddress();
    void addressDefaultsToTheConfiguration();
    void exitsThreeWhenNoneAnswersAndFourWhenNoPortOpens_data();
    void exitsThreeWhenNoneAnswersAndFourWhenNoPortOpens();

private:
    ProgramRun runCli(const QStringList& arguments);
    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString startSim(SimulatorProgram& sim, const QString& name, const QStringList& options,
                     SimulatorProgram::Log log = SimulatorProgram::Log::Quiet);

    // Replaced by init before each test and each data row; dropping the old folder deletes it, so
    // no file passes from one row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ProbeTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Address 2 is what addressDefaultsToTheConfiguration relies on; changing it here means
    // changing that test.
    QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "2\r\n"));
}

ProgramRun ProbeTest::runCli(const QStringList& arguments)
{
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(m_dir->path());
    return runProgram(cli, QStringLiteral(VANTRO_CLI), arguments, kRunBoundMs);
}

// Gives back the simulator's port, or an empty string when the folder cannot be made, so callers
// must check for empty before they use it.
QString ProbeTest::startSim(SimulatorProgram& sim, const QString& name, const QStringList& options,
                            SimulatorProgram::Log log)
{
    if (!QDir(m_dir->path()).mkpath(name))
        return {};
    return sim.start(path(name), options, log);
}

void ProbeTest::readsAddressLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("addresses"); // empty: refused
    QTest::newRow("one") << "7" << QList<int>{7};
    QTest::newRow("range and one") << "1-3,15" << QList<int>{1, 2, 3, 15};
    // The order is as written, not sorted, and a repeat is dropped: 2-4 gives 2, 3, 4, then 3 is
    // there already, then 1 is added last.
    QTest::newRow("overlap given once") << "2-4,3,1" << QList<int>{2, 3, 4, 1};
    QTest::newRow("ends of the range") << "0,255" << QList<int>{0, 255};
    QTest::newRow("above 255") << "250-256" << QList<int>{};
    QTest::newRow("backwards") << "9-1" << QList<int>{};
    QTest::newRow("empty item") << "1,,2" << QList<int>{};
    QTest::newRow("not a number") << "a" << QList<int>{};
    // The number would be 7, but the spelling is refused, as a fleet manifest refuses the address
    // 00.
    QTest::newRow("leading zero") << "07" << QList<int>{};
}

void ProbeTest::readsAddressLists()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, addresses);
    const std::optional<QList<int>> parsed = vantro::parseAddressList(text);
    // An empty expected list stands for a refusal, so a valid text can never be given as an empty
    // list in the rows.
    QCOMPARE(parsed.has_value(), !addresses.isEmpty());
    if (parsed)
        QCOMPARE(*parsed, addresses);
}

void ProbeTest::findsEachRegisterAtItsAddress()
{
    SimulatorProgram two;
    SimulatorProgram silent;
    SimulatorProgram nine;
    // This simulator's log is kept because the frames it received are counted at the end.
    const QString atTwo = startSim(two, QStringLiteral("two"),
                                   {QStringLiteral("--demo"), QStringLiteral("--address"),
                                    QStringLiteral("2"), QStringLiteral("--own-address-only")},
                                   SimulatorProgram::Log::Kept);
    const QString quiet = startSim(silent, QStringLiteral("silent"),
                                   {QStringLiteral("--silent-after"), QStringLiteral("0")});
    const QString atNine = startSim(
        nine, QStringLiteral("nine"),
        {QStringLiteral("--address"), QStringLiteral("9"), QStringLiteral("--own-address-only")});
    QVERIFY(!atTwo.isEmpty() && !quiet.isEmpty() && !atNine.isEmpty());

    const ProgramRun result = runCli({QStringLiteral("probe"), QStringLiteral("--addresses"),
                                      QStringLiteral("1-3,9"), atTwo, quiet, atNine});
    QVERIFY(result.finished);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // Standard output holds only the registers found, in the order found.
    QCOMPARE(result.out, QStringLiteral("%1 2\n%2 9\n").arg(atTwo, atNine));

    // Only reads of department 1 reached the register, once per address.
    two.process().terminate();
    QVERIFY(two.process().waitForFinished(10000));
    const QStringList received = QString::fromUtf8(two.process().readAllStandardError())
                                     .split(u'\n')
                                     .filter(QRegularExpression(QStringLiteral("^\\S+ rx ")));
    // Addresses 1, 2, 3 and 9 make four frames. The register logs those meant for others too,
    // though it answers only at 2, so a fifth frame would mean a question was repeated.
    QCOMPARE(received.size(), 4);
    for (const QString& frame : received)
        QVERIFY2(frame.section(u' ', 2).contains(
                     QRegularExpression(QStringLiteral("^AA 55 [0-9A-F]{2} 17 02 00 01 "))),
                 qPrintable(frame));
}

void ProbeTest::addressDefaultsToTheConfiguration()
{
    SimulatorProgram two;
    const QString atTwo = startSim(
        two, QStringLiteral("two"),
        {QStringLiteral("--address"), QStringLiteral("2"), QStringLiteral("--own-address-only")});
    QVERIFY(!atTwo.isEmpty());
    const ProgramRun fromConfig = runCli({QStringLiteral("probe"), atTwo});
    QCOMPARE(fromConfig.exitCode, 0);
    QCOMPARE(fromConfig.out, atTwo + QStringLiteral(" 2\n"));
    // The option wins over the configuration: the register sits at 2 and is asked at 3, so nobody
    // answers.
    const ProgramRun fromOption =
        runCli({QStringLiteral("--address"), QStringLiteral("3"), QStringLiteral("probe"), atTwo});
    QCOMPARE(fromOption.exitCode, 3);
    QCOMPARE(fromOption.out, QString());
}

void ProbeTest::exitsThreeWhenNoneAnswersAndFourWhenNoPortOpens_data()
{
    QTest::addColumn<bool>("silentPort");
    QTest::addColumn<bool>("missingPort");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("a silent register") << true << false << 3;
    // One port that opened is enough for 3, "none answered"; 4 is kept for when not a single port
    // could be opened.
    QTest::newRow("a silent register and a missing port") << true << true << 3;
    QTest::newRow("a missing port") << false << true << 4;
}

void ProbeTest::exitsThreeWhenNoneAnswersAndFourWhenNoPortOpens()
{
    QFETCH(bool, silentPort);
    QFETCH(bool, missingPort);
    QFETCH(int, exitCode);
    SimulatorProgram silent;
    QStringList arguments{QStringLiteral("probe"), QStringLiteral("--addresses"),
                          QStringLiteral("1-2")};
    // The missing port comes first in the arguments, so the probe has to go on past it to reach
    // the silent one.
    if (missingPort)
        arguments << path(QStringLiteral("no-such-port"));
    if (silentPort) {
        const QString port = startSim(silent, QStringLiteral("silent"),
                                      {QStringLiteral("--silent-after"), QStringLiteral("0")});
        QVERIFY(!port.isEmpty());
        arguments << port;
    }
    const ProgramRun result = runCli(arguments);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, QString());
    // The port that failed is named on standard error even when the exit code is 3 and does not
    // tell of it.
    if (missingPort)
        QVERIFY2(result.err.contains(QStringLiteral("no-such-port")), qPrintable(result.err));
}

QTEST_GUILESS_MAIN(ProbeTest)
#include "tst_probe.moc"
