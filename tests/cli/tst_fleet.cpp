// The fleet's manifest, its arguments and its usage errors; its runs are in tests/net.

#include "cli/fleet.h"
#include "support/filetools.h"
#include "support/programs.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace vantro;

// Checks fleet mode at two levels: some tests call readFleetManifest, fleetCommandIndex and
// withFleetName directly, others start the VANTRO_CLI program and judge its exit code, output and
// files. Qt Test runs the private slots in the order declared and calls a slot once for each row
// of its _data partner. Tests that need files build them in a temporary folder of their own, so no
// row depends on another. A simulator stands in where a register has to answer or fall silent, and
// /dev/vantro-none-* paths where a port must fail to open. The descriptor limit is the one
// process-wide setting touched, and its test puts it back.
class FleetTest : public QObject
{
    Q_OBJECT

private slots:
    void readsManifest();
    void refusesManifest_data();
    void refusesManifest();
    void takesTheLimitsAtTheirEdges_data();
    void takesTheLimitsAtTheirEdges();
    void refusesAManifestThatIsNoFile();
    void manifestAddressReachesItsRun();
    void secondStopEndsTheRunsAtOnce();
    void failureKeepsTheLastWordsOfTheRun();
    void findsTheFleetCommand_data();
    void findsTheFleetCommand();
    void replacesName();
    void usageErrorsExitTwo_data();
    void usageErrorsExitTwo();
    void manifestMistakesExitTwoBeforeAnyRegister_data();
    void manifestMistakesExitTwoBeforeAnyRegister();
    void jsonIsOneArrayOfRecords();
    void jobsFollowTheDescriptorLimit();
};

void FleetTest::readsManifest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    // The text packs the tolerated layouts into one file: a comment line, an empty line, leading
    // blanks, a tab between fields, a comment after the fields, a CRLF ending and a line of blanks
    // alone. Two registers must come out of it.
    QVERIFY(writeBytes(path, "# the chain\n"
                             "\n"
                             "  shop-01\ttcp://10.8.0.21:4001   # main street\n"
                             "Shop_2 /dev/ttyUSB0 2\r\n"
                             "   \n"));
    const auto registers = readFleetManifest(path);
    QVERIFY2(registers, qPrintable(registers.error()));
    QCOMPARE(registers->size(), 2);
    QCOMPARE(registers->at(0).name, QStringLiteral("shop-01"));
    QCOMPARE(registers->at(0).port, QStringLiteral("tcp://10.8.0.21:4001"));
    // A missing address stays an empty string, so a caller can tell it from address 0, which is a
    // valid one.
    QCOMPARE(registers->at(0).address, QString());
    QCOMPARE(registers->at(1).name, QStringLiteral("Shop_2"));
    QCOMPARE(registers->at(1).port, QStringLiteral("/dev/ttyUSB0"));
    // The CRLF ending must be gone by now; a reader that cut lines at \n alone would give "2\r"
    // here.
    QCOMPARE(registers->at(1).address, QStringLiteral("2"));
}

// Each row pairs a manifest with the part of the message that names the line and the reason. Lines
// count from 1, and comments and blank lines count too.
void FleetTest::refusesManifest_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("error"); // a part of the message, with the line
    // The fault is on the second line, after a good first one, so a reader that reported 1 for
    // everything would fail here.
    QTest::newRow("a path in the name")
        << QByteArray("a x\n../b /dev/ttyS0\n") << ":2: the name '../b'";
    QTest::newRow("a dot in the name") << QByteArray("a.b /dev/ttyS0\n") << ":1: the name 'a.b'";
    // One character over the limit of 64. The row checks only the start of the message, so how a
    // long name is quoted stays open.
    QTest::newRow("name too long") << QByteArray(65, 'n') + " /dev/ttyS0\n"
                                   << ":1: the name";
    QTest::newRow("no port") << QByteArray("shop\n") << ":1: a register is NAME PORT [ADDRESS]";
    QTest::newRow("four fields") << QByteArray("shop p 1 2\n") << ":1: a register is NAME PORT";
    QTest::newRow("twice") << QByteArray("a p\nb q\na r\n") << ":3: the name 'a' is given twice";
    QTest::newRow("address 256") << QByteArray("a p 256\n") << ":1: the address '256'";
    // QString::toInt would read "+1" as 1, so a range check on the number is not enough; the text
    // itself must be judged.
    QTest::newRow("address with a sign") << QByteArray("a p +1\n") << ":1: the address '+1'";
    // This error concerns the file as a whole, so it carries no line number.
    QTest::newRow("only comments") << QByteArray("# none yet\n\n") << ": no register in it";
    // A name a command line would take for an option.
    QTest::newRow("an option as name")
        << QByteArray("--help /dev/ttyS0\n") << ":1: the name '--help'";
    QTest::newRow("a dash first") << QByteArray("a x\n-b y\n") << ":2: the name '-b'";
    QTest::newRow("an underscore first") << QByteArray("_a x\n") << ":1: the name '_a'";
    QTest::newRow("a malformed network port")
        << QByteArray("a tcp://till\n") << ":1: 'tcp://till' is no network port";
}

void FleetTest::refusesManifest()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, manifest));
    const auto registers = readFleetManifest(path);
    QVERIFY(!registers);
    // The message opens with the manifest's path, and the row's text follows it: "a x" then "../b
    // /dev/ttyS0" gives the path followed by ":2: the name '../b'".
    QVERIFY2(registers.error().startsWith(path), qPrintable(registers.error()));
    QVERIFY2(registers.error().contains(error), qPrintable(registers.error()));
}

// Pairs of values on both sides of each limit: names of 1 and 64 characters pass and 65 does not;
// addresses 0 and 255 pass, -1 and 256 do not.
void FleetTest::takesTheLimitsAtTheirEdges_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("name of 64") << QByteArray(64, 'n') << QByteArray() << true;
    QTest::newRow("name of 65") << QByteArray(65, 'n') << QByteArray() << false;
    QTest::newRow("name of 1") << QByteArray("n") << QByteArray() << true;
    QTest::newRow("address 0") << QByteArray("n") << QByteArray("0") << true;
    QTest::newRow("address 255") << QByteArray("n") << QByteArray("255") << true;
    QTest::newRow("address 256") << QByteArray("n") << QByteArray("256") << false;
    QTest::newRow("address -1") << QByteArray("n") << QByteArray("-1") << false;
    // The value would be 0, which is in range; it is the spelling with a needless zero that is
    // refused.
    QTest::newRow("address 00") << QByteArray("n") << QByteArray("00") << false;
}

void FleetTest::takesTheLimitsAtTheirEdges()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, address);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    // With an empty address the line is "n /dev/ttyS0 " and ends in a blank, which must count as
    // no address rather than an empty third field.
    QVERIFY(writeBytes(path, name + " /dev/ttyS0 " + address + "\n"));
    const auto registers = readFleetManifest(path);
    QCOMPARE(bool(registers), taken);
    // A refused manifest leaves an error and no list, so the checks below would read a value that
    // is not there.
    if (!taken)
        return;
    QCOMPARE(registers->size(), 1);
    QCOMPARE(registers->at(0).name, QString::fromLatin1(name));
    QCOMPARE(registers->at(0).address, QString::fromLatin1(address));
}

// A pipe would block the fleet before it starts, and /dev/zero would never end.
void FleetTest::refusesAManifestThatIsNoFile()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("shops.fifo"));
    QVERIFY(makeFifo(fifo));
    // A folder is the third case. The path goes into the failure text because all three share the
    // same checks, and the line alone would not tell which one failed.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        const auto registers = readFleetManifest(path);
        QVERIFY2(!registers, qPrintable(path));
        QVERIFY2(registers.error().startsWith(path), qPrintable(registers.error()));
    }
}

// A register that answers only at its own address, which "fkase.ini" does not name.
void FleetTest::manifestAddressReachesItsRun()
{
    QTemporaryDir dir;
    SimulatorProgram sim;
    // With --own-address-only the simulator keeps silent at any address but 9, so a run that fell
    // back on the 1 in "fkase.ini" would get no answer.
    const QString port =
        sim.start(dir.path(), {QStringLiteral("--demo"), QStringLiteral("--address"),
                               QStringLiteral("9"), QStringLiteral("--own-address-only")});
    QVERIFY(!port.isEmpty());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, "north " + QFile::encodeName(port) + " 9\n"));
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    // The short time-out makes a wrong address fail quickly instead of using up the 30 seconds
    // allowed for the whole program.
    const ProgramRun run = runProgram(
        cli, QStringLiteral(VANTRO_CLI),
        {"--timeout-ms", "300", "fleet", "--json", path, "read-departments", "{name}.csv"}, 30000);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QJsonArray records = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).toObject().value("result").toString(), QStringLiteral("done"));
    QCOMPARE(records.at(0).toObject().value("address").toInt(), 9);
    QCOMPARE(records.at(0).toObject().value("rows").toInt(), 10);
    // The run was given "{name}.csv", so the file shows both that the name was filled in and that
    // the relative path is taken from the working folder.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("north.csv"))));
}

// The first stop lets a run wait for its answer (here: a long time-out of a silent register);
// a second one, later than a second, does not wait.
void FleetTest::secondStopEndsTheRunsAtOnce()
{
    QTemporaryDir dir;
    SimulatorProgram sim;
    // Silent from the first frame on, so the run sends its question and then waits up to the 60000
    // ms set below.
    const QString port =
        sim.start(dir.path(), {QStringLiteral("--demo"), QStringLiteral("--silent-after"),
                               QStringLiteral("0")});
    QVERIFY(!port.isEmpty());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    const QString trace = dir.filePath(QStringLiteral("north.trace"));
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, "north " + QFile::encodeName(port) + "\n"));
    QProcess fleet;
    fleet.setWorkingDirectory(dir.path());
    fleet.start(QStringLiteral(VANTRO_CLI),
                {"--timeout-ms", "60000", "--trace", dir.filePath("{name}.trace"), "fleet", path,
                 "read-departments", "{name}.csv"});
    QVERIFY(fleet.waitForStarted(10000));
    // The first stop must find the run waiting for an answer. A " tx " in its trace shows that a
    // frame has gone out; a signal sent earlier could stop the run before it waits at all, and the
    // next check would fail.
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(trace).contains(" tx "), 10000);
    QVERIFY(::kill(pid_t(fleet.processId()), SIGTERM) == 0);
    // Past the second in which signals count as one request; the run still waits.
    QVERIFY(!fleet.waitForFinished(1200));
    // Well inside the run's own time-out of a minute.
    QVERIFY(::kill(pid_t(fleet.processId()), SIGTERM) == 0);
    QVERIFY(fleet.waitForFinished(20000));
    QCOMPARE(fleet.exitCode(), 5);
    const QStringList lines =
        QString::fromUtf8(fleet.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // A header line and one line for the register; the empty piece after the last newline is
    // skipped by the split.
    QCOMPARE(lines.size(), 2);
    // The columns are padded with blanks, so simplified() brings them down to one blank before the
    // compare.
    QVERIFY2(lines.at(1).simplified().startsWith(QStringLiteral("north cancelled ")),
             qPrintable(lines.at(1)));
}

// A restore that stops in its second table says six lines; the fleet's message is the last of
// them, which say where it stopped, not the first, which say how it began.
void FleetTest::failureKeepsTheLastWordsOfTheRun()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    const QString backup = dir.filePath(QStringLiteral("bk"));
    const QString trace = dir.filePath(QStringLiteral("articles.trace"));
    // Every program of this test runs in the same folder and environment, with a short time-out so
    // that the silent register is given up soon.
    const auto cli = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(serbianNumbers());
        process.setWorkingDirectory(dir.path());
        return runProgram(process, QStringLiteral(VANTRO_CLI),
                          QStringList{"--timeout-ms", "300"} + arguments, 60000);
    };
    // Holds how many frames an article upload sends. The silence is placed by this count, so the
    // test does not break when the demo's articles or the way they are sent change.
    int articleFrames = 0;
    {
        SimulatorProgram sim;
        const QString port = sim.start(dir.path(), {QStringLiteral("--demo")});
        QVERIFY(!port.isEmpty());
        QCOMPARE(cli({"--port", port, "backup", backup}).exitCode, 0);
        // Uploads the article file of the backup just made, on its own and with a trace, to learn
        // how many frames that first step of the restore takes.
        QCOMPARE(
            cli({"--port", port, "--trace", trace, "upload-articles", backup + "/Cash_artikli.CSV"})
                .exitCode,
            0);
        articleFrames = int(readBytes(trace).count(" tx "));
    }
    // The fresh simulator answers the whole article upload and two frames more. If the articles
    // took 50 frames, it falls silent after 52: the restore gets through articles, finishes
    // department rows 1 and 2, and stops at the third. That is where the "rows finished: 1-2"
    // below comes from.
    SimulatorProgram sim;
    const QString port = sim.start(dir.path(), {QStringLiteral("--demo"), "--silent-after",
                                                QString::number(articleFrames + 2)});
    QVERIFY(!port.isEmpty());
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, "north " + QFile::encodeName(port) + "\n"));
    const ProgramRun run = cli({"fleet", "--json", path, "restore", backup});
    QCOMPARE(run.exitCode, 3);
    const QJsonArray records = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QCOMPARE(records.size(), 1);
    const QString message = records.at(0).toObject().value("message").toString();
    QCOMPARE(records.at(0).toObject().value("result").toString(), QStringLiteral("no-answer"));
    // The end of the message must say which step stopped, which was done and which never began, as
    // this is what a user needs to take the restore up again.
    QVERIFY2(message.endsWith(QStringLiteral("the restore stopped at upload-departments; done "
                                             "before it: upload-articles; not begun: "
                                             "write-operators.")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("rows finished: 1-2")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("артикала")), qPrintable(message));
}

// The index counts the program's own name as 0, so "fleet" given as the first argument is at 1.
void FleetTest::findsTheFleetCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("index"); // -1: not a fleet
    QTest::newRow("first") << QStringList{"cli", "fleet", "m", "read-departments", "f"} << 1;
    // "--timeout-ms 500" takes two places and "--trace=t{name}" one, so with the program at 0,
    // fleet is at 4. Both ways of giving a value must be stepped over.
    QTest::newRow("after options")
        << QStringList{"cli", "--timeout-ms", "500", "--trace=t{name}", "fleet", "m", "x"} << 4;
    QTest::newRow("after the language and the address")
        << QStringList{"cli", "--language", "en", "--address", "2", "fleet", "m", "x"} << 5;
    // Here "fleet" is the value of --port. The search has to know which options take a value, or
    // it would take this for the command.
    QTest::newRow("option value named fleet")
        << QStringList{"cli", "--port", "fleet", "read-departments", "f"} << -1;
    // The first word that is no option or option value is the command; a "fleet" after it is only
    // an argument of that command.
    QTest::newRow("another command") << QStringList{"cli", "read-articles", "fleet"} << -1;
    QTest::newRow("none") << QStringList{"cli", "--help"} << -1;
}

void FleetTest::findsTheFleetCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, index);
    const auto found = fleetCommandIndex(arguments);
    // An empty result is turned into -1, which no real index can be, so one column serves both
    // outcomes.
    QCOMPARE(found ? int(*found) : -1, index);
}

void FleetTest::replacesName()
{
    // Each {name} is replaced, also when one argument holds two, and arguments without it come
    // back unchanged and in the same order.
    QCOMPARE(withFleetName({"backups/{name}.csv", "--rows", "1-5", "{name}/{name}"}, "shop-7"),
             (QStringList{"backups/shop-7.csv", "--rows", "1-5", "shop-7/shop-7"}));
}

// No row creates its "m.txt", so the expected message shows that the arguments are judged before
// the manifest is opened.
void FleetTest::usageErrorsExitTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no manifest") << QStringList{"fleet"} << "fleet needs a MANIFEST";
    QTest::newRow("no command") << QStringList{"fleet", "m.txt"} << "fleet needs a COMMAND";
    QTest::newRow("jobs 0") << QStringList{"fleet", "--jobs", "0", "m.txt", "x"}
                            << "--jobs must be a positive number, not '0'";
    QTest::newRow("jobs text") << QStringList{"fleet", "--jobs=all", "m.txt", "x"}
                               << "--jobs must be a positive number, not 'all'";
    QTest::newRow("unknown option")
        << QStringList{"fleet", "--fast", "m.txt", "x"} << "unknown fleet option '--fast'";
    // One fixed trace file would be shared by the runs of all registers, so the name has to differ
    // for each of them.
    QTest::newRow("one trace") << QStringList{"--trace", "t.txt", "fleet", "m.txt", "x"}
                               << "--trace needs {name}";
    // The same rule has to hold for options written after the inner command, here in the
    // --trace=FILE form.
    QTest::newRow("one trace after the command")
        << QStringList{"fleet", "m.txt", "read-departments", "--trace=t.txt", "d.csv"}
        << "--trace needs {name}";
    QTest::newRow("fleet of fleets")
        << QStringList{"fleet", "m.txt", "fleet", "n.txt", "x"} << "not another fleet";
}

void FleetTest::usageErrorsExitTwo()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QProcess cli;
    cli.start(QStringLiteral(VANTRO_CLI), arguments);
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 2);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // Nothing may reach standard output on a usage error, so a script that reads the results never
    // takes a message for one.
    QCOMPARE(cli.readAllStandardOutput(), QByteArray());
}

// Mistakes that show only once the manifest is read: a port used twice, or a target that several
// registers would write to.
void FleetTest::manifestMistakesExitTwoBeforeAnyRegister_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("a port on two lines")
        << QByteArray("a /dev/vantro-none-1\nb /dev/vantro-none-2\nc /dev/vantro-none-1\n")
        << QStringList{"read-departments", "{name}.csv"}
        << "the port /dev/vantro-none-1 is on line 1 and on line 3";
    QTest::newRow("a network port on two lines")
        << QByteArray("a tcp://127.0.0.1:4001\n# b\nb TCP://127.0.0.1:4001\n")
        << QStringList{"read-departments", "{name}.csv"} << "is on line 1 and on line 3";
    QTest::newRow("one file for every read")
        << QByteArray("a /dev/vantro-none-1\nb /dev/vantro-none-2\n")
        << QStringList{"read-departments", "all.csv"} << "'all.csv' needs {name}";
    QTest::newRow("one folder for every backup")
        << QByteArray("a /dev/vantro-none-1\nb /dev/vantro-none-2\n") << QStringList{"backup", "bk"}
        << "'bk' needs {name}";
}

void FleetTest::manifestMistakesExitTwoBeforeAnyRegister()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QStringList, command);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, manifest));
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(VANTRO_CLI), QStringList{"fleet", path} + command);
    QVERIFY(cli.waitForFinished(10000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // Ports that do not open would end the fleet with 4, as the JSON test shows; 2 means it
    // stopped at the manifest.
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(cli.readAllStandardOutput(), QByteArray());
    // No register was asked: none had the time to fail.
    QVERIFY2(!err.contains(QStringLiteral("port-error")), qPrintable(err));
}

void FleetTest::jsonIsOneArrayOfRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    // Neither port exists, so each run ends by itself with a port error, and the records can be
    // checked without a simulator. Only north has an address, to show both forms of that field.
    QVERIFY(writeBytes(path, "north /dev/vantro-none-1 7\nsouth /dev/vantro-none-2\n"));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(VANTRO_CLI),
              {"fleet", "--json", path, "read-departments", "{name}.csv"});
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 4);
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(cli.readAllStandardOutput(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(json.isArray());
    const QJsonArray records = json.array();
    QCOMPARE(records.size(), 2);
    const QStringList fields{"name",   "port", "address", "command", "exit",
                             "result", "rows", "seconds", "message"};
    for (const QJsonValue value : records) {
        const QJsonObject record = value.toObject();
        // The same number of keys, together with each listed field being present, means there are
        // exactly these nine and no others.
        QCOMPARE(record.keys().size(), fields.size());
        for (const QString& field : fields)
            QVERIFY2(record.contains(field), qPrintable(field));
        QCOMPARE(record.value("command").toString(), QStringLiteral("read-departments"));
        QCOMPARE(record.value("exit").toInt(), 4);
        QCOMPARE(record.value("result").toString(), QStringLiteral("port-error"));
        QVERIFY(record.value("seconds").isDouble());
        // Each message must name the port of its own record, which would fail if the output of two
        // runs were mixed up.
        QVERIFY2(record.value("message").toString().contains(record.value("port").toString()),
                 qPrintable(record.value("message").toString()));
    }
    QCOMPARE(records.at(0).toObject().value("name").toString(), QStringLiteral("north"));
    QCOMPARE(records.at(0).toObject().value("port").toString(),
             QStringLiteral("/dev/vantro-none-1"));
    QCOMPARE(records.at(0).toObject().value("address").toInt(), 7);
    // The record shows the address of the manifest, not the 1 of "fkase.ini"; null says that none
    // was given, where a 0 would be a real address.
    QVERIFY(records.at(1).toObject().value("address").isNull());
}

void FleetTest::jobsFollowTheDescriptorLimit()
{
    // 128 registers (on ports that do not open, so each run is short) under a limit of 256
    // descriptors: started as the limit allows, every one runs to its own end.
    QTemporaryDir dir;
    QByteArray manifest;
    for (int i = 1; i <= 128; ++i)
        manifest +=
            "r" + QByteArray::number(i) + " /dev/vantro-none-" + QByteArray::number(i) + "\n";
    const QString path = dir.filePath(QStringLiteral("shops.txt"));
    QVERIFY(writeBytes(path, manifest));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n"));
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);
    rlimit limit = saved;
    // Only the soft limit is lowered. Lowering the hard one could not be undone without
    // privileges, and a soft limit above the hard one is refused, hence the minimum.
    limit.rlim_cur = std::min<rlim_t>(256, saved.rlim_max);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(VANTRO_CLI), {"fleet", path, "read-departments", "{name}.csv"});
    // The child inherits the limit as it starts, so the old one may come back only after this
    // wait.
    const bool started = cli.waitForStarted(10000);
    // Put back before the start is checked: a failed QVERIFY leaves the function, and the tests
    // after it would then run under the low limit.
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &saved) == 0);
    QVERIFY(started);
    QVERIFY(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitCode(), 4);
    QVERIFY2(!err.contains(QStringLiteral("Too many open files")), qPrintable(err.left(2000)));
    const QStringList lines =
        QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // 128 registers and the header line; a run dropped or started twice would change the count.
    QCOMPARE(lines.size(), 129);
    // Past the header, the second column (section counts from 0) is the result. A run that failed
    // for want of descriptors would not have reached its port error.
    for (const QString& line : lines.mid(1))
        QVERIFY2(line.simplified().section(u' ', 1, 1) == QStringLiteral("port-error"),
                 qPrintable(line));
}

QTEST_GUILESS_MAIN(FleetTest)
#include "tst_fleet.moc"
