// vantro-cli through a real serial device server: Debian's ser2net on 127.0.0.1, in front of
// the simulator program's pseudo-terminals.

#include "support/filetools.h"
#include "support/programs.h"
#include "support/ser2net.h"
#include "support/testdata.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

namespace {

constexpr int kShortTimeoutMs = 300;
constexpr int kCliMarginMs = 1000; // CliRun::kWatchdogMarginMs
constexpr int kStartSlackMs = 3000;
constexpr int kProcessSlackMs = 10000;
constexpr int kFullRunBoundMs = 120000;

using CliResult = ProgramRun;

// The frames of a trace file, direction and bytes, without their time stamps.
QStringList traceFrames(const QString& path)
{
    QStringList frames;
    for (const QString& line : QString::fromUtf8(readBytes(path)).split(u'\n')) {
        if (!line.isEmpty())
            frames << line.section(u' ', 1);
    }
    return frames;
}

QString tcpPort(quint16 port)
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(port);
}

// The processes whose parent is `parent`, from the kernel's table.
QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        // pid (comm) state ppid ...: the name may hold spaces, the last ')' ends it.
        const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            children << pid;
    }
    return children;
}

QString rfc2217Port(quint16 port)
{
    return QStringLiteral("rfc2217://127.0.0.1:%1").arg(port);
}

// A telnet accepter with RFC 2217, its device left at another speed and format.
Ser2NetProgram::Setup rfc2217Server()
{
    Ser2NetProgram::Setup setup;
    setup.accepter = QStringLiteral("telnet(rfc2217),tcp(nodelay)");
    setup.line = QStringLiteral("1200n81");
    return setup;
}

// Ten departments named PREFIX1 to PREFIX10.
QByteArray departmentFile(const QByteArray& prefix)
{
    QByteArray out;
    for (int number = 1; number <= 10; ++number)
        out += QByteArray::number(number) + ";\"" + prefix + QByteArray::number(number) +
               "\";1,5;1;\"\xC0\";;\r\n";
    return out;
}

// The department records a simulator saved in its memory file, in their order.
QList<QByteArray> savedDepartments(const QString& state)
{
    QList<QByteArray> records;
    for (const QByteArray& line : readBytes(state).split('\n')) {
        if (line.startsWith("department "))
            records << line;
    }
    return records;
}

// Ends the simulator as a user does, so that it saves its memory.
bool stopSim(SimulatorProgram& sim)
{
    sim.process().terminate();
    return sim.process().waitForFinished(kProcessSlackMs) &&
           sim.process().exitStatus() == QProcess::NormalExit;
}

} // namespace

class Ser2NetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void departmentReadIsByteExact_data();
    void departmentReadIsByteExact();
    void articleUploadIsByteExact();
    void refusedConnectionExitsFour();
    void connectionDroppedMidReadExitsFour();
    void addressOverridesConfig_data();
    void addressOverridesConfig();
    void fleetReportsTheSilentRegisterByName();
    void jobsRunRegistersOneAfterAnother();
    void stoppedFleetStartsNoMoreAndReports();
    void registerKilledFromOutsideIsCrashedAndLeavesNothing();
    void rfc2217ReadSetsTheLineBeforeTheFirstRequest();
    void rfc2217UploadIsByteExact();
    void rawPortToATelnetServerFailsAtOnce();
    void takeoverNeverEndsInSuccessWithARowMissing_data();
    void takeoverNeverEndsInSuccessWithARowMissing();

private:
    CliResult runCli(const QStringList& arguments, int boundMs = kFullRunBoundMs);
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // The articles of the two registers, each read on its own line, to net.csv and pty.csv.
    bool readArticlesOnTheirLines(const QString& networkDevice, const QString& lineDevice)
    {
        for (const auto& [device, file] : {std::pair(networkDevice, QStringLiteral("net.csv")),
                                           std::pair(lineDevice, QStringLiteral("pty.csv"))}) {
            if (runCli(
                    {QStringLiteral("--port"), device, QStringLiteral("read-articles"), path(file)})
                    .exitCode != 0)
                return false;
        }
        return true;
    }
    // A simulator of its own in dir/NAME; its pseudo-terminal, or empty.
    QString startSim(SimulatorProgram& sim, const QString& name, const QStringList& options);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void Ser2NetTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "1\r\n"));
}

CliResult Ser2NetTest::runCli(const QStringList& arguments, int boundMs)
{
    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(m_dir->path());
    return runProgram(cli, QStringLiteral(VANTRO_CLI), arguments, boundMs);
}

QString Ser2NetTest::startSim(SimulatorProgram& sim, const QString& name,
                              const QStringList& options)
{
    if (!QDir(m_dir->path()).mkpath(name))
        return {};
    return sim.start(path(name), options);
}

void Ser2NetTest::departmentReadIsByteExact_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::newRow("plain") << QStringList{QStringLiteral("--demo")};
    // An earlier run's reply to department 1 waits in the device, and ser2net hands it on at
    // once when the tool connects: it answers nothing, each request gets its own reply.
    QTest::newRow("a reply left in the device")
        << QStringList{QStringLiteral("--demo"), QStringLiteral("--stale"), QStringLiteral("17:1")};
}

void Ser2NetTest::departmentReadIsByteExact()
{
    QFETCH(QStringList, simOptions);
    SimulatorProgram sim;
    const QString device = startSim(sim, QStringLiteral("a"), simOptions);
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device});
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const CliResult network =
        runCli({QStringLiteral("--port"), tcpPort(ports.first()), QStringLiteral("--trace"),
                path(QStringLiteral("net.trace")), QStringLiteral("read-departments"),
                path(QStringLiteral("net.csv"))});
    QCOMPARE(network.exitCode, 0);
    server.stop();
    const CliResult direct =
        runCli({QStringLiteral("--port"), device, QStringLiteral("--trace"),
                path(QStringLiteral("pty.trace")), QStringLiteral("read-departments"),
                path(QStringLiteral("pty.csv"))});
    QCOMPARE(direct.exitCode, 0);

    QCOMPARE(readBytes(path(QStringLiteral("net.csv"))),
             readBytes(path(QStringLiteral("pty.csv"))));
    const QStringList frames = traceFrames(path(QStringLiteral("net.trace")));
    QCOMPARE(frames.size(), 20); // ten requests, ten replies
    QCOMPARE(frames, traceFrames(path(QStringLiteral("pty.trace"))));
}

void Ser2NetTest::articleUploadIsByteExact()
{
    // Two empty registers take the same table, one over the network and one on its own line:
    // the same frames go out, and each, read back on its own line, holds the same file.
    SimulatorProgram networkSim;
    SimulatorProgram lineSim;
    const QString networkDevice = startSim(networkSim, QStringLiteral("a"), {});
    const QString lineDevice = startSim(lineSim, QStringLiteral("b"), {});
    QVERIFY(!networkDevice.isEmpty() && !lineDevice.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {networkDevice});
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const QString table = testDataPath(QStringLiteral("demo-articles.csv"));
    const CliResult network =
        runCli({QStringLiteral("--port"), tcpPort(ports.first()), QStringLiteral("--trace"),
                path(QStringLiteral("net.trace")), QStringLiteral("upload-articles"), table});
    QCOMPARE(network.exitCode, 0);
    const CliResult direct =
        runCli({QStringLiteral("--port"), lineDevice, QStringLiteral("--trace"),
                path(QStringLiteral("pty.trace")), QStringLiteral("upload-articles"), table});
    QCOMPARE(direct.exitCode, 0);
    const QStringList frames = traceFrames(path(QStringLiteral("net.trace")));
    // Every article's record, and the barcode of those that have one.
    QCOMPARE(frames.filter(QRegularExpression(QStringLiteral("^tx AA 55 01 46 "))).size(), 2100);
    QCOMPARE(frames, traceFrames(path(QStringLiteral("pty.trace"))));

    server.stop();
    QVERIFY(readArticlesOnTheirLines(networkDevice, lineDevice));
    QCOMPARE(readBytes(path(QStringLiteral("net.csv"))),
             readBytes(path(QStringLiteral("pty.csv"))));
}

void Ser2NetTest::refusedConnectionExitsFour()
{
    const quint16 port = freeLoopbackPort();
    QVERIFY(port != 0);
    const QString target = path(QStringLiteral("out.csv"));
    const CliResult result =
        runCli({QStringLiteral("--port"), tcpPort(port), QStringLiteral("--timeout-ms"),
                QString::number(kShortTimeoutMs), QStringLiteral("read-departments"), target},
               kShortTimeoutMs + kCliMarginMs + kStartSlackMs);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4);
    const QString place = QStringLiteral("127.0.0.1 port %1 refused the connection").arg(port);
    QVERIFY2(result.err.contains(place), qPrintable(result.err));
    QVERIFY(!QFile::exists(target));
}

void Ser2NetTest::connectionDroppedMidReadExitsFour()
{
    SimulatorProgram sim;
    const QString device =
        startSim(sim, QStringLiteral("a"),
                 {QStringLiteral("--demo"), QStringLiteral("--baud"), QStringLiteral("9600")});
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device});
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const QString trace = path(QStringLiteral("trace.txt"));
    const QString target = path(QStringLiteral("out.csv"));
    QProcess cli;
    cli.setWorkingDirectory(m_dir->path());
    cli.start(QStringLiteral(VANTRO_CLI),
              {QStringLiteral("--port"), tcpPort(ports.first()), QStringLiteral("--timeout-ms"),
               QString::number(kShortTimeoutMs), QStringLiteral("--trace"), trace,
               QStringLiteral("read-articles"), target});
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).count(" rx ") >= 4, kProcessSlackMs);
    server.kill();
    // Within the time-out and the run's margin of the connection's end.
    QVERIFY(cli.waitForFinished(kShortTimeoutMs + kCliMarginMs));
    QCOMPARE(cli.exitCode(), 4);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("closed the connection")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("another client may have taken the register")),
             qPrintable(err));
    QVERIFY(!QFile::exists(target));
}

void Ser2NetTest::addressOverridesConfig_data()
{
    QTest::addColumn<bool>("withConfig");
    QTest::newRow("over fkase.ini") << true;
    QTest::newRow("without fkase.ini") << false;
}

void Ser2NetTest::addressOverridesConfig()
{
    QFETCH(bool, withConfig);
    if (!withConfig)
        QVERIFY(QFile::remove(path(QStringLiteral("fkase.ini"))));
    SimulatorProgram sim;
    const QString device = startSim(sim, QStringLiteral("a"), {QStringLiteral("--demo")});
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device});
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const QString trace = path(QStringLiteral("trace.txt"));
    const CliResult result =
        runCli({QStringLiteral("--port"), tcpPort(ports.first()), QStringLiteral("--address"),
                QStringLiteral("7"), QStringLiteral("--trace"), trace,
                QStringLiteral("read-departments"), path(QStringLiteral("out.csv"))});
    QCOMPARE(result.exitCode, 0);
    const QStringList sent = traceFrames(trace).filter(QRegularExpression(QStringLiteral("^tx ")));
    QCOMPARE(sent.size(), 10);
    for (const QString& frame : sent)
        QVERIFY2(frame.startsWith(QStringLiteral("tx AA 55 07 17 ")), qPrintable(frame));
}

void Ser2NetTest::fleetReportsTheSilentRegisterByName()
{
    const QStringList names{QStringLiteral("shop-a"), QStringLiteral("shop-b"),
                            QStringLiteral("shop_c"), QStringLiteral("shop-d")};
    const QString silent = QStringLiteral("shop_c");
    std::vector<std::unique_ptr<SimulatorProgram>> sims;
    QStringList devices;
    for (const QString& name : names) {
        sims.push_back(std::make_unique<SimulatorProgram>());
        QStringList options{QStringLiteral("--demo")};
        if (name == silent)
            options << QStringLiteral("--silent-after") << QStringLiteral("0");
        devices << startSim(*sims.back(), name, options);
        QVERIFY(!devices.last().isEmpty());
    }
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), devices);
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));
    // Two through the server, one of them with its address, two on their own lines.
    const QString manifest = path(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(manifest, QStringLiteral("# the chain\n"
                                                "%1 %2 1\n"
                                                "\n"
                                                "%3   %4   # the old till\n"
                                                "%5 %6\n"
                                                "%7 %8\n")
                                     .arg(names[0], tcpPort(ports[0]), names[1], devices[1],
                                          names[2], tcpPort(ports[2]), names[3], devices[3])
                                     .toUtf8()));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("backup")));

    const CliResult result = runCli(
        {QStringLiteral("--timeout-ms"), QString::number(kShortTimeoutMs),
         QStringLiteral("--trace"), path(QStringLiteral("{name}.trace")), QStringLiteral("fleet"),
         manifest, QStringLiteral("read-departments"), path(QStringLiteral("backup/{name}.csv"))});
    QCOMPARE(result.exitCode, 3);
    // Each register its own trace; the silent one's holds its one request.
    for (const QString& name : names) {
        const QStringList frames = traceFrames(path(name + QStringLiteral(".trace")));
        QCOMPARE(frames.size(), name == silent ? 1 : 20);
    }

    const CliResult reference =
        runCli({QStringLiteral("--port"), devices[0], QStringLiteral("read-departments"),
                path(QStringLiteral("reference.csv"))});
    QCOMPARE(reference.exitCode, 0);
    for (const QString& name : names) {
        const QString file = path(QStringLiteral("backup/%1.csv").arg(name));
        if (name == silent) {
            QVERIFY(!QFile::exists(file));
            continue;
        }
        QCOMPARE(readBytes(file), readBytes(path(QStringLiteral("reference.csv"))));
    }
    // The table: a line for each register, in the manifest's order.
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Four columns whatever the result, as awk splits them.
        const QStringList cells = lines.at(i + 1).simplified().split(u' ');
        QCOMPARE(cells.size(), 4);
        QCOMPARE(cells.first(), names.at(i));
        QCOMPARE(cells.at(1),
                 names.at(i) == silent ? QStringLiteral("no-answer") : QStringLiteral("done"));
        QCOMPARE(cells.at(cells.size() - 2),
                 names.at(i) == silent ? QStringLiteral("0") : QStringLiteral("10"));
    }
    QVERIFY2(result.err.contains(silent + QStringLiteral(": no-answer, 0 rows")),
             qPrintable(result.err));
    // With the register's own words for it.
    QVERIFY2(result.err.contains(silent + QStringLiteral(":   Грешка !!! Нема одзива")),
             qPrintable(result.err));
}

void Ser2NetTest::jobsRunRegistersOneAfterAnother()
{
    // With --jobs 1 each register's first frame follows the last frame of the one before.
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    std::vector<std::unique_ptr<SimulatorProgram>> sims;
    QString manifest;
    for (const QString& name : names) {
        sims.push_back(std::make_unique<SimulatorProgram>());
        // Paced, so that registers run at once would overlap by far.
        const QString device =
            startSim(*sims.back(), name,
                     {QStringLiteral("--demo"), QStringLiteral("--baud"), QStringLiteral("9600")});
        QVERIFY(!device.isEmpty());
        manifest += name + u' ' + device + u'\n';
    }
    QVERIFY(writeBytes(path(QStringLiteral("shops.txt")), manifest.toUtf8()));
    const CliResult result = runCli(
        {QStringLiteral("--trace"), path(QStringLiteral("{name}.trace")), QStringLiteral("fleet"),
         QStringLiteral("--jobs"), QStringLiteral("1"), path(QStringLiteral("shops.txt")),
         QStringLiteral("read-departments"), path(QStringLiteral("{name}.csv"))});
    QCOMPARE(result.exitCode, 0);
    QString previousEnd;
    for (const QString& name : names) {
        const QStringList lines =
            QString::fromUtf8(readBytes(path(name + QStringLiteral(".trace"))))
                .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 20);
        const QString start = lines.first().section(u' ', 0, 0);
        QVERIFY2(start >= previousEnd, qPrintable(name));
        previousEnd = lines.last().section(u' ', 0, 0);
    }
}

void Ser2NetTest::stoppedFleetStartsNoMoreAndReports()
{
    std::vector<std::unique_ptr<SimulatorProgram>> sims;
    QString manifest;
    for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
        sims.push_back(std::make_unique<SimulatorProgram>());
        const QString device =
            startSim(*sims.back(), name,
                     {QStringLiteral("--demo"), QStringLiteral("--baud"), QStringLiteral("9600")});
        QVERIFY(!device.isEmpty());
        manifest += name + u' ' + device + u'\n';
    }
    QVERIFY(writeBytes(path(QStringLiteral("shops.txt")), manifest.toUtf8()));
    QProcess fleet;
    fleet.setWorkingDirectory(m_dir->path());
    fleet.start(QStringLiteral(VANTRO_CLI),
                {QStringLiteral("--trace"), path(QStringLiteral("{name}.trace")),
                 QStringLiteral("fleet"), QStringLiteral("--jobs"), QStringLiteral("1"),
                 path(QStringLiteral("shops.txt")), QStringLiteral("read-articles"),
                 path(QStringLiteral("{name}.csv"))});
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(path(QStringLiteral("first.trace"))).count(" rx ") >= 2,
                             kProcessSlackMs);
    fleet.terminate();
    QVERIFY(fleet.waitForFinished(kProcessSlackMs));
    QCOMPARE(fleet.exitStatus(), QProcess::NormalExit);
    QCOMPARE(fleet.exitCode(), 5);
    const QStringList lines =
        QString::fromUtf8(fleet.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(1).simplified().startsWith(QStringLiteral("first cancelled ")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).simplified().startsWith(QStringLiteral("second not-started - ")),
             qPrintable(lines.at(2)));
    QVERIFY(!QFile::exists(path(QStringLiteral("first.csv"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("second.trace"))));
}

void Ser2NetTest::registerKilledFromOutsideIsCrashedAndLeavesNothing()
{
    std::vector<std::unique_ptr<SimulatorProgram>> sims;
    QString manifest;
    for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
        sims.push_back(std::make_unique<SimulatorProgram>());
        // The first paced, so that it is caught in the middle; the second quick.
        QStringList options{QStringLiteral("--demo")};
        if (name == QLatin1String("first"))
            options << QStringLiteral("--baud") << QStringLiteral("9600");
        const QString device = startSim(*sims.back(), name, options);
        QVERIFY(!device.isEmpty());
        manifest += name + u' ' + device + u'\n';
    }
    QVERIFY(writeBytes(path(QStringLiteral("shops.txt")), manifest.toUtf8()));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bk")));
    QProcess fleet;
    fleet.setWorkingDirectory(m_dir->path());
    fleet.start(QStringLiteral(VANTRO_CLI),
                {QStringLiteral("--trace"), path(QStringLiteral("{name}.trace")),
                 QStringLiteral("fleet"), QStringLiteral("--jobs"), QStringLiteral("1"),
                 path(QStringLiteral("shops.txt")), QStringLiteral("backup"),
                 path(QStringLiteral("bk/{name}"))});
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(path(QStringLiteral("first.trace"))).count(" rx ") >= 2,
                             kProcessSlackMs);
    // The backup's folder in the making is there; then the run dies of a signal the fleet did
    // not send.
    QCOMPARE(QDir(path(QStringLiteral("bk")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                 .size(),
             1);
    const QList<qint64> children = childrenOf(fleet.processId());
    QCOMPARE(children.size(), 1);
    QVERIFY(::kill(pid_t(children.first()), SIGKILL) == 0);
    QVERIFY(fleet.waitForFinished(kFullRunBoundMs));
    QCOMPARE(fleet.exitCode(), 4);
    const QStringList lines =
        QString::fromUtf8(fleet.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(1).simplified().startsWith(QStringLiteral("first crashed ")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).simplified().startsWith(QStringLiteral("second done ")),
             qPrintable(lines.at(2)));
    // Only the backup that finished is in the folder.
    QCOMPARE(QDir(path(QStringLiteral("bk")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("second")});
}

void Ser2NetTest::rfc2217ReadSetsTheLineBeforeTheFirstRequest()
{
    SimulatorProgram sim;
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("a")));
    const QString device = sim.start(path(QStringLiteral("a")), {QStringLiteral("--demo")},
                                     SimulatorProgram::Log::Kept);
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device}, rfc2217Server());
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const CliResult network =
        runCli({QStringLiteral("--port"), rfc2217Port(ports.first()), QStringLiteral("--trace"),
                path(QStringLiteral("net.trace")), QStringLiteral("read-departments"),
                path(QStringLiteral("net.csv"))});
    QVERIFY2(network.exitCode == 0, qPrintable(network.err));
    server.stop();
    // What the register's line was set to when the first request crossed it.
    sim.process().terminate();
    QVERIFY(sim.process().waitForFinished(kProcessSlackMs));
    QString lineAtFirstRequest;
    for (const QString& line :
         QString::fromUtf8(sim.process().readAllStandardError()).split(u'\n')) {
        const QString event = line.section(u' ', 1);
        if (event.startsWith(QStringLiteral("line ")))
            lineAtFirstRequest = event.mid(5);
        if (event.startsWith(QStringLiteral("rx ")))
            break;
    }
    QCOMPARE(lineAtFirstRequest, QStringLiteral("9600 8N2"));

    SimulatorProgram lineSim;
    const QString lineDevice = startSim(lineSim, QStringLiteral("b"), {QStringLiteral("--demo")});
    QVERIFY(!lineDevice.isEmpty());
    const CliResult direct =
        runCli({QStringLiteral("--port"), lineDevice, QStringLiteral("--trace"),
                path(QStringLiteral("pty.trace")), QStringLiteral("read-departments"),
                path(QStringLiteral("pty.csv"))});
    QCOMPARE(direct.exitCode, 0);
    QCOMPARE(readBytes(path(QStringLiteral("net.csv"))),
             readBytes(path(QStringLiteral("pty.csv"))));
    QCOMPARE(traceFrames(path(QStringLiteral("net.trace"))),
             traceFrames(path(QStringLiteral("pty.trace"))));
}

void Ser2NetTest::rfc2217UploadIsByteExact()
{
    // Article 1 at 655,35 carries FF FF in its price: doubled on the connection, single on
    // the register's line.
    QByteArray table = readBytes(testDataPath(QStringLiteral("demo-articles.csv")));
    const qsizetype at = table.indexOf(";139,99;");
    QVERIFY(at > 0 && at < table.indexOf('\n'));
    table.replace(at, 8, ";655,35;");
    const QString file = path(QStringLiteral("articles.csv"));
    QVERIFY(writeBytes(file, table));

    SimulatorProgram networkSim;
    SimulatorProgram lineSim;
    const QString networkDevice = startSim(networkSim, QStringLiteral("a"), {});
    const QString lineDevice = startSim(lineSim, QStringLiteral("b"), {});
    QVERIFY(!networkDevice.isEmpty() && !lineDevice.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {networkDevice}, rfc2217Server());
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));

    const CliResult network =
        runCli({QStringLiteral("--port"), rfc2217Port(ports.first()), QStringLiteral("--trace"),
                path(QStringLiteral("net.trace")), QStringLiteral("upload-articles"), file});
    QVERIFY2(network.exitCode == 0, qPrintable(network.err));
    const CliResult direct =
        runCli({QStringLiteral("--port"), lineDevice, QStringLiteral("--trace"),
                path(QStringLiteral("pty.trace")), QStringLiteral("upload-articles"), file});
    QCOMPARE(direct.exitCode, 0);
    const QStringList frames = traceFrames(path(QStringLiteral("net.trace")));
    QVERIFY(frames.filter(QStringLiteral(" FF FF ")).size() > 0);
    QCOMPARE(frames, traceFrames(path(QStringLiteral("pty.trace"))));

    server.stop();
    QVERIFY(readArticlesOnTheirLines(networkDevice, lineDevice));
    QCOMPARE(readBytes(path(QStringLiteral("net.csv"))),
             readBytes(path(QStringLiteral("pty.csv"))));
}

void Ser2NetTest::rawPortToATelnetServerFailsAtOnce()
{
    SimulatorProgram sim;
    const QString device = startSim(sim, QStringLiteral("a"), {QStringLiteral("--demo")});
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device}, rfc2217Server());
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));
    const QString trace = path(QStringLiteral("trace.txt"));
    // Well before the reply time-out.
    const CliResult result = runCli(
        {QStringLiteral("--port"), tcpPort(ports.first()), QStringLiteral("--timeout-ms"),
         QStringLiteral("20000"), QStringLiteral("--trace"), trace,
         QStringLiteral("upload-articles"), testDataPath(QStringLiteral("demo-articles.csv"))},
        kStartSlackMs + kCliMarginMs);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 4);
    QVERIFY2(result.err.contains(QStringLiteral("telnet")), qPrintable(result.err));
    QVERIFY2(result.err.contains(rfc2217Port(ports.first())), qPrintable(result.err));
    QVERIFY(traceFrames(trace).isEmpty());
}

void Ser2NetTest::takeoverNeverEndsInSuccessWithARowMissing_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::newRow("acknowledgements naming their record") << QStringList{};
    QTest::newRow("acknowledgements naming nothing") << QStringList{QStringLiteral("--bare-acks")};
}

// A second client takes the register over (ser2net's kickolduser) while the first one's write
// is unanswered; the register answers late, so that acknowledgement reaches the second client
// after its first request. However the tool takes that, an upload that ends with exit 0 must
// have left every one of its rows on the register.
void Ser2NetTest::takeoverNeverEndsInSuccessWithARowMissing()
{
    QFETCH(QStringList, simOptions);
    constexpr int kLateMs = 500;
    const QString timeout = QStringLiteral("1200");
    const QString first = path(QStringLiteral("first.csv"));
    const QString second = path(QStringLiteral("second.csv"));
    QVERIFY(writeBytes(first, departmentFile("PRVI")));
    QVERIFY(writeBytes(second, departmentFile("DRUGI")));

    // What the register holds after the second file alone.
    SimulatorProgram reference;
    const QString referenceState = path(QStringLiteral("reference.mem"));
    const QString referenceDevice =
        startSim(reference, QStringLiteral("r"), {QStringLiteral("--state"), referenceState});
    QVERIFY(!referenceDevice.isEmpty());
    QCOMPARE(runCli({QStringLiteral("--port"), referenceDevice,
                     QStringLiteral("upload-departments"), second})
                 .exitCode,
             0);
    QVERIFY(stopSim(reference));
    const QList<QByteArray> expected = savedDepartments(referenceState);
    QCOMPARE(expected.size(), 10);

    SimulatorProgram sim;
    const QString state = path(QStringLiteral("register.mem"));
    const QString device =
        startSim(sim, QStringLiteral("a"),
                 QStringList{QStringLiteral("--state"), state, QStringLiteral("--late"),
                             QString::number(kLateMs)} +
                     simOptions);
    QVERIFY(!device.isEmpty());
    Ser2NetProgram server;
    const QList<quint16> ports = server.start(m_dir->path(), {device});
    QVERIFY2(!ports.isEmpty(), qPrintable(server.error()));
    const QStringList common{QStringLiteral("--port"), tcpPort(ports.first()),
                             QStringLiteral("--timeout-ms"), timeout};

    const QString trace = path(QStringLiteral("first.trace"));
    QProcess firstCli;
    firstCli.setProcessEnvironment(serbianNumbers());
    firstCli.setWorkingDirectory(m_dir->path());
    firstCli.start(QStringLiteral(VANTRO_CLI),
                   common + QStringList{QStringLiteral("--trace"), trace,
                                        QStringLiteral("upload-departments"), first});
    // Write 4 sent, its acknowledgement still on its way.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).count(" tx ") >= 4, kProcessSlackMs);
    const CliResult taker =
        runCli(common + QStringList{QStringLiteral("upload-departments"), second});
    QVERIFY(firstCli.waitForFinished(kProcessSlackMs));
    QVERIFY2(firstCli.exitCode() != 0, qPrintable(firstCli.readAllStandardError()));

    server.stop();
    QVERIFY(stopSim(sim));
    QVERIFY(taker.finished);
    qInfo() << "second client" << taker.exitCode << taker.err.simplified();
    if (taker.exitCode == 0)
        QCOMPARE(savedDepartments(state), expected);
    else
        QVERIFY2(!taker.err.isEmpty(), "a failed upload says why");
}

QTEST_GUILESS_MAIN(Ser2NetTest)
#include "tst_ser2net.moc"
