// vantro-cli under every way the register can fail it: each command ends within its reply
// time-out and a small margin, with the exit status that names what happened, and never leaves
// a half-written file or a stray temporary file behind. The built programs, on a pseudo-terminal.

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"
#include "support/filetools.h"
#include "support/outcome.h"
#include "support/programs.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

constexpr int kTimeoutMs = 200;
// The run's own margin over the reply time-out (CliRun::kWatchdogMarginMs).
constexpr int kCliMarginMs = 1000;
// Starting and stopping the program, on a loaded machine and under the sanitizers.
constexpr int kStartSlackMs = 4000;
constexpr int kShortBoundMs = kTimeoutMs + kCliMarginMs + kStartSlackMs;
// A complete run of 2100 articles.
constexpr int kFullRunBoundMs = 60000;
constexpr int kProcessMs = 10000;

const QString kNoAnswer =
    QStringLiteral("Нема одзива са комуникационог порта. Молимо, проверите прикључке");
const QByteArray kOldFile = "old contents\r\n";

enum class Register { Silent, CorruptMidChain, Late, Random, Split, Killed };

struct Command
{
    const char* name;
    QStringList arguments; // FILE stands for the table file
    const char* input;     // table file it reads: "articles", "departments", "operators"
    int outputLines;       // lines of the file it writes; 0: writes none
    int frames;            // requests of a fault-free run
};

const QList<Command>& commands()
{
    static const QList<Command> list = {
        {"delete-barcodes", {"delete-barcodes"}, nullptr, 0, 1},
        {"read-articles", {"read-articles", "FILE"}, nullptr, 2100, 4200},
        {"upload-articles", {"upload-articles", "FILE"}, "articles", 0, 2101},
        {"write-article",
         {"write-article", "--number", "57", "--name", "MLEKO", "--price", "89,99", "--barcode",
          "8600123456789"},
         nullptr,
         0,
         2},
        {"read-departments", {"read-departments", "FILE"}, nullptr, 10, 10},
        {"upload-departments", {"upload-departments", "FILE"}, "departments", 0, 10},
        {"write-department",
         {"write-department", "--number", "3", "--name", "Пиће", "--price", "12,5"},
         nullptr,
         0,
         1},
        {"read-operators", {"read-operators", "FILE"}, nullptr, 8, 8},
        {"write-operators", {"write-operators", "FILE"}, "operators", 0, 8},
    };
    return list;
}

// The input table files, as the tool itself writes them (";" with "," decimals).
QString writeInput(const QString& kind, const QString& path)
{
    if (kind == QLatin1String("articles")) {
        vantro::ArticleTable table;
        table.setCell(vantro::ArticleColumn::Name, 1, QStringLiteral("Хлеб"));
        table.setCell(vantro::ArticleColumn::Barcode, 1, QStringLiteral("8600123456789"));
        table.setCell(vantro::ArticleColumn::Name, 2, QStringLiteral("Со"));
        return errorText(vantro::saveArticleFile(table, path, u';'));
    }
    if (kind == QLatin1String("departments")) {
        vantro::DepartmentTable table;
        for (int k = 1; k <= vantro::kDepartmentCount; ++k) {
            table.setCell(vantro::DepartmentColumn::Name, k, QStringLiteral("Одељење %1").arg(k));
            table.setCell(vantro::DepartmentColumn::Price, k, QStringLiteral("%1,5").arg(k));
            table.setCell(vantro::DepartmentColumn::Group, k, QString::number(k));
            table.setCell(vantro::DepartmentColumn::Tax, k, QStringLiteral("Д"));
        }
        return errorText(vantro::saveDepartmentFile(table, path, u';'));
    }
    vantro::OperatorTable table;
    for (int k = 1; k <= vantro::kOperatorCount; ++k) {
        table.setCell(vantro::OperatorColumn::Name, k, QStringLiteral("Касир %1").arg(k));
        table.setCell(vantro::OperatorColumn::Code, k, QStringLiteral("12%1").arg(k));
    }
    return errorText(vantro::saveOperatorFile(table, path, u';'));
}

QStringList entries(const QString& dir)
{
    QStringList names =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("register")); // the simulator's link to its terminal
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Register)

class CliFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void commandEndsInTimeWithWholeFiles_data();
    void commandEndsInTimeWithWholeFiles();
    void fullDiskLeavesOldFile_data();
    void fullDiskLeavesOldFile();
    void repliesThatAnswerNothingChangeNothing_data();
    void repliesThatAnswerNothingChangeNothing();
};

void CliFaultsTest::commandEndsInTimeWithWholeFiles_data()
{
    QTest::addColumn<int>("command"); // index into commands()
    QTest::addColumn<Register>("behaviour");

    const struct
    {
        const char* name;
        Register behaviour;
    } behaviours[] = {
        {"silent", Register::Silent},
        {"corrupt reply mid-chain", Register::CorruptMidChain},
        {"every reply late", Register::Late},
        {"random faults", Register::Random},
        {"every reply split", Register::Split},
        {"simulator killed", Register::Killed},
    };
    for (int c = 0; c < commands().size(); ++c) {
        for (const auto& b : behaviours) {
            // A byte-by-byte run of thousands of replies proves nothing more and takes long.
            if (b.behaviour == Register::Split && commands().at(c).frames > 100)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                QLatin1String(commands().at(c).name), QLatin1String(b.name))))
                << c << b.behaviour;
        }
    }
}

void CliFaultsTest::commandEndsInTimeWithWholeFiles()
{
    QFETCH(int, command);
    QFETCH(Register, behaviour);
    const Command& cmd = commands().at(command);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    const QString file = dir.filePath(QStringLiteral("table.csv"));
    if (cmd.input) {
        const QString error = writeInput(QLatin1String(cmd.input), file);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    } else if (cmd.outputLines > 0) {
        QVERIFY(writeBytes(file, kOldFile));
    }
    const QByteArray fileBefore = readBytes(file);
    const QStringList entriesBefore = entries(dir.path());

    // Where the faults strike: the second frame of a chain, the first of a single request.
    const int mid = qMin(2, cmd.frames);
    QStringList simOptions;
    int expected = 3;
    switch (behaviour) {
    case Register::Silent:
        simOptions << QStringLiteral("--silent-after") << QStringLiteral("0");
        break;
    case Register::CorruptMidChain:
        simOptions << QStringLiteral("--corrupt") << QString::number(mid);
        break;
    case Register::Late:
        simOptions << QStringLiteral("--late") << QString::number(2 * kTimeoutMs);
        break;
    case Register::Random:
        simOptions << QStringLiteral("--random-faults") << QStringLiteral("0.3")
                   << QStringLiteral("--seed") << QString::number(command + 1);
        expected = -1; // done or no answer, whichever the dice give
        break;
    case Register::Split:
        simOptions << QStringLiteral("--split");
        expected = 0;
        break;
    case Register::Killed:
        // Silent, so only the port's loss can end the run before its long time-out.
        simOptions << QStringLiteral("--silent-after") << QStringLiteral("0");
        expected = 4;
        break;
    }

    // Its log tells when the first request has arrived; only the killed register logs, since
    // nobody reads the log while the test waits for the tool.
    SimulatorProgram sim;
    const QString port = sim.start(dir.path(), simOptions,
                                   behaviour == Register::Killed ? SimulatorProgram::Log::Kept
                                                                 : SimulatorProgram::Log::Quiet);
    QVERIFY(!port.isEmpty());

    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(dir.path());
    QStringList arguments = cmd.arguments;
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    const int timeout = behaviour == Register::Killed ? 60000 : kTimeoutMs;
    cli.start(QStringLiteral(VANTRO_CLI),
              QStringList{QStringLiteral("--port"), port, QStringLiteral("--timeout-ms"),
                          QString::number(timeout)} +
                  arguments);
    QVERIFY(cli.waitForStarted(kProcessMs));

    int bound = expected == 0 && cmd.frames > 100 ? kFullRunBoundMs : kShortBoundMs;
    if (behaviour == Register::Killed) {
        // Gone while the tool waits for the reply to its first request.
        QByteArray simLog;
        QTRY_VERIFY_WITH_TIMEOUT((simLog += sim.process().readAllStandardError()).contains(" rx "),
                                 kProcessMs);
        sim.process().kill();
        QVERIFY(sim.process().waitForFinished(kProcessMs));
        bound = kStartSlackMs;
    }
    const bool finished = cli.waitForFinished(bound);
    if (!finished) {
        cli.kill();
        cli.waitForFinished(kProcessMs);
    }
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(finished,
             qPrintable(QStringLiteral("still running after %1 ms: %2").arg(bound).arg(err)));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    const int code = cli.exitCode();
    if (expected < 0)
        QVERIFY2(code == 0 || code == 3, qPrintable(err));
    else
        QVERIFY2(code == expected, qPrintable(QStringLiteral("exit %1: %2").arg(code).arg(err)));
    if (code == 3)
        QVERIFY2(err.contains(kNoAnswer), qPrintable(err));
    if (code == 4) {
        QVERIFY2(err.contains(QStringLiteral("Serial port %1: the device is gone").arg(port)),
                 qPrintable(err));
    }

    // A written file is whole or not there at all; the one before stays as it was.
    const QByteArray fileAfter = readBytes(file);
    if (code == 0 && cmd.outputLines > 0) {
        QCOMPARE(fileAfter.count("\r\n"), cmd.outputLines);
        QVERIFY(fileAfter.endsWith("\r\n"));
        QVERIFY(fileAfter.startsWith("1;"));
        QVERIFY(fileAfter.contains("\r\n" + QByteArray::number(cmd.outputLines) + ';'));
    } else {
        QCOMPARE(fileAfter, fileBefore);
    }
    // A read that ended early keeps the rows it finished beside its file, in whole lines.
    QStringList after = entries(dir.path());
    const QString partial = QFileInfo(file).fileName() + QStringLiteral(".partial");
    if (code != 0 && cmd.outputLines > 0 && after.removeAll(partial) > 0) {
        const QByteArray kept = readBytes(file + QStringLiteral(".partial"));
        QVERIFY(kept.endsWith("\r\n") && kept.startsWith("1;"));
        QVERIFY(kept.count("\r\n") < cmd.outputLines);
    }
    QCOMPARE(after, entriesBefore);

    if (sim.process().state() != QProcess::NotRunning) {
        sim.process().terminate();
        QVERIFY(sim.process().waitForFinished(kProcessMs));
    }
}

void CliFaultsTest::fullDiskLeavesOldFile_data()
{
    QTest::addColumn<int>("command");
    for (int c = 0; c < commands().size(); ++c) {
        if (commands().at(c).outputLines > 0)
            QTest::newRow(commands().at(c).name) << c;
    }
}

void CliFaultsTest::fullDiskLeavesOldFile()
{
    QFETCH(int, command);
    const Command& cmd = commands().at(command);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    const QString file = dir.filePath(QStringLiteral("table.csv"));
    QVERIFY(writeBytes(file, kOldFile));
    const QStringList entriesBefore = entries(dir.path());

    SimulatorProgram sim;
    const QString port = sim.start(dir.path());
    QVERIFY(!port.isEmpty());

    // The disk fills after 128 bytes of any file the tool writes: room for the serial port's
    // lock file, not for a table file.
    QProcess cli;
    cli.setChildProcessModifier([] {
        const rlimit fileSize{128, 128};
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    cli.setWorkingDirectory(dir.path());
    QStringList arguments = cmd.arguments;
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    cli.start(QStringLiteral(VANTRO_CLI),
              QStringList{QStringLiteral("--port"), port, QStringLiteral("--timeout-ms"),
                          QString::number(kTimeoutMs)} +
                  arguments);
    QVERIFY(cli.waitForFinished(cmd.frames > 100 ? kFullRunBoundMs : kShortBoundMs));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QVERIFY2(cli.exitCode() == 1, qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("File too large")), qPrintable(err));
    QCOMPARE(readBytes(file), kOldFile);
    QCOMPARE(entries(dir.path()), entriesBefore);
    sim.process().terminate();
    QVERIFY(sim.process().waitForFinished(kProcessMs));
}

// What one run of a command against the demonstration register left: the exit status, the
// file it wrote, the frames it sent and the register's memory afterwards.
struct RunResult
{
    int exitCode = -1;
    QString err;
    QByteArray file;
    QList<QByteArray> sent;
    int dropped = 0;
    QByteArray memory;
};

RunResult runAgainstDemo(const Command& cmd, const QStringList& simOptions)
{
    RunResult out;
    QTemporaryDir dir;
    if (!dir.isValid() || !writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"))
        return out;
    const QString file = dir.filePath(QStringLiteral("table.csv"));
    if (cmd.input && !writeInput(QLatin1String(cmd.input), file).isEmpty())
        return out;
    const QString memory = dir.filePath(QStringLiteral("memory"));
    const QString trace = dir.filePath(QStringLiteral("trace"));

    SimulatorProgram sim;
    const QString port = sim.start(
        dir.path(),
        QStringList{QStringLiteral("--demo"), QStringLiteral("--state"), memory} + simOptions);
    if (port.isEmpty())
        return out;

    QProcess cli;
    cli.setProcessEnvironment(serbianNumbers());
    cli.setWorkingDirectory(dir.path());
    QStringList arguments = cmd.arguments;
    arguments.replaceInStrings(QStringLiteral("FILE"), file);
    cli.start(QStringLiteral(VANTRO_CLI),
              QStringList{QStringLiteral("--port"), port, QStringLiteral("--trace"), trace,
                          QStringLiteral("--timeout-ms"), QString::number(kTimeoutMs)} +
                  arguments);
    if (cli.waitForFinished(kFullRunBoundMs)) {
        out.exitCode = cli.exitCode();
        out.err = QString::fromUtf8(cli.readAllStandardError());
    }
    // Whatever the register still has on its way arrives before it saves its memory.
    QTest::qWait(50);
    sim.process().terminate();
    sim.process().waitForFinished(kProcessMs);
    out.file = readBytes(file);
    out.memory = readBytes(memory);
    for (const QByteArray& line : readBytes(trace).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.value(1) == "tx")
            out.sent.append(line.mid(line.indexOf(" tx ") + 4));
        out.dropped += fields.value(1) == "drop";
    }
    return out;
}

void CliFaultsTest::repliesThatAnswerNothingChangeNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<bool>("dropSeen"); // the tool is still listening when the stray comes

    const auto index = [](const char* name) {
        for (int c = 0; c < commands().size(); ++c) {
            if (qstrcmp(commands().at(c).name, name) == 0)
                return c;
        }
        return -1;
    };
    const auto row = [&](const char* name, const char* title, const QStringList& options,
                         bool dropSeen) {
        QTest::newRow(
            qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(title))))
            << index(name) << options << dropSeen;
    };
    const QStringList apart = {QStringLiteral("--double-apart"), QStringLiteral("every")};
    const auto unasked = [](const char* spec) {
        return QStringList{QStringLiteral("--unasked"), QString::fromLatin1(spec)};
    };
    const auto stale = [](const char* spec) {
        return QStringList{QStringLiteral("--stale"), QString::fromLatin1(spec)};
    };
    const QStringList shortRecord = {QStringLiteral("--unasked-data"), QStringLiteral("0")};

    row("read-articles", "every reply again, apart", apart, true);
    row("read-articles", "unasked write acknowledgement", unasked("46:3"), true);
    row("read-articles", "unasked deletion acknowledgement", unasked("2F:5"), true);
    row("read-articles", "unasked record of another article", unasked("16:4:9"), true);
    row("read-articles", "unasked record without data", unasked("16:3") + shortRecord, true);
    // The port's open discards these before they reach the tool: no trace of them.
    row("read-articles", "reply of an earlier run on the line", stale("16:1"), false);
    row("upload-articles", "every reply again, apart", apart, true);
    row("upload-articles", "unasked record reply", unasked("16:2"), true);
    row("upload-articles", "unasked barcode acknowledgement first", unasked("4E:1"), true);
    row("delete-barcodes", "unasked write acknowledgement", unasked("46:1"), true);
    row("read-departments", "every reply again, apart", apart, true);
    row("read-departments", "unasked department write acknowledgement", unasked("47:1"), true);
    row("read-departments", "unasked record of department 1", unasked("17:3:1"), true);
    row("upload-departments", "every reply again, apart", apart, false);
    row("read-operators", "every reply again, apart", apart, true);
    row("read-operators", "reply of an earlier run on the line", stale("1A:1"), false);
    row("read-operators", "unasked record cut short",
        unasked("1A:2") + QStringList{QStringLiteral("--unasked-data"), QStringLiteral("5")}, true);
    row("write-operators", "every reply again, apart", apart, false);
}

// A reply nobody asked for, a second copy of one, or bytes of an earlier run: the command still
// ends with exit 0, and its file, its frames and the register are those of a clean run.
void CliFaultsTest::repliesThatAnswerNothingChangeNothing()
{
    QFETCH(int, command);
    QFETCH(QStringList, simOptions);
    QFETCH(bool, dropSeen);
    const Command& cmd = commands().at(command);

    static QHash<int, RunResult> clean;
    if (!clean.contains(command))
        clean.insert(command, runAgainstDemo(cmd, {}));
    const RunResult& want = clean[command];
    QVERIFY2(want.exitCode == 0, qPrintable(want.err));
    QCOMPARE(want.dropped, 0);
    QCOMPARE(want.sent.size(), cmd.frames);

    const RunResult got = runAgainstDemo(cmd, simOptions);
    QVERIFY2(got.exitCode == 0,
             qPrintable(QStringLiteral("exit %1: %2").arg(got.exitCode).arg(got.err)));
    QCOMPARE(got.sent, want.sent);
    QCOMPARE(got.file, want.file);
    QCOMPARE(got.memory, want.memory);
    if (dropSeen)
        QVERIFY(got.dropped > 0);
}

QTEST_GUILESS_MAIN(CliFaultsTest)
#include "tst_clifaults.moc"
