// Stopping vantro-cli with a signal, and whole-register backups and restores: the built
// vantro-cli against the built vantro-sim on pseudo-terminals.

#include "articles/articleexchanges.h"
#include "departments/departmentexchanges.h"
#include "files/tablefiles.h"
#include "operators/operatorexchanges.h"
#include "support/filetools.h"
#include "support/programs.h"
#include "support/testdata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vantro;

namespace {

// Longer than a single table needs: a backup of the demonstration register takes 4218 exchanges,
// two for each of 2100 articles and one for each of 10 departments and 8 operators.
constexpr int kProcessMs = 120000;
// The order articles, departments, operators is relied on by index: wireCells() picks the loader
// by it, the backup test pairs it with the read commands and row counts, and the damage test takes
// entry 1 for the departments.
const QStringList kFiles{QStringLiteral("Cash_artikli.CSV"), QStringLiteral("Cash_odeljenja.CSV"),
                         QStringLiteral("Cash_kasiri.CSV")};

struct Run
{
    // Stays -1 for a program that crashed or had to be killed, which no test expects.
    int exitCode = -1;
    QString err;
    QList<QByteArray> trace; // "tx HEX" and "rx HEX", in order
    int sent() const
    {
        return int(std::count_if(trace.begin(), trace.end(),
                                 [](const QByteArray& line) { return line.startsWith("tx"); }));
    }
};

// Reduces a trace to direction and bytes by dropping the first word of each line. It also serves
// while the program is still writing, so the last line may be incomplete.
QList<QByteArray> traceLines(const QString& path)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : readBytes(path).split('\n')) {
        const qsizetype at = line.indexOf(' ');
        // Wants at least one character after the two-letter direction. With the space at index 1,
        // "T tx AA" has 7 characters, more than 4, and is kept as "tx AA"; "T tx", cut off after
        // 4, is dropped. A line cut later, within its bytes, still counts.
        if (at > 0 && line.size() > at + 3)
            lines.append(line.mid(at + 1));
    }
    return lines;
}

// A register on a pseudo-terminal (the demonstration shop unless blank), and vantro-cli runs
// against it from one working directory.
class Register
{
public:
    explicit Register(const QString& dir, const QString& name, QStringList simOptions = {})
        : m_dir(dir), m_name(name)
    {
        // A second Register in the same directory writes the same bytes again, which changes
        // nothing. The simulator gets a folder named after the register, so that two of them can
        // run side by side.
        writeBytes(dir + QStringLiteral("/fkase.ini"), "1\r\n");
        QDir(dir).mkpath(name);
        m_port = m_sim.start(dir + u'/' + name, simOptions);
    }
    bool ready() const { return !m_port.isEmpty(); }
    const QString& port() const { return m_port; }

    // Starts the program and returns at once, so that a test can signal it on the way. The caller
    // owns the process and must keep it until finish() has run. The short timeout makes a register
    // that has gone silent show within half a second per wait.
    QProcess* launch(const QStringList& arguments, const QString& trace)
    {
        auto* cli = new QProcess;
        cli->setProcessEnvironment(serbianNumbers());
        cli->setWorkingDirectory(m_dir);
        cli->start(QStringLiteral(VANTRO_CLI),
                   QStringList{QStringLiteral("--port"), m_port, QStringLiteral("--trace"), trace,
                               QStringLiteral("--timeout-ms"), QStringLiteral("500")} +
                       arguments);
        return cli;
    }

    Run cli(const QStringList& arguments)
    {
        // The counter gives each run its own trace, such as shop-trace1 and shop-trace2, so a test
        // never counts the frames of an earlier run.
        const QString trace = m_dir + QStringLiteral("/%1-trace%2").arg(m_name).arg(++m_runs);
        std::unique_ptr<QProcess> cli(launch(arguments, trace));
        return finish(*cli, trace);
    }

    // Ends a run started by launch() and collects what it left. The trace is read last, once the
    // process is gone and can add nothing to it.
    static Run finish(QProcess& cli, const QString& trace)
    {
        if (!cli.waitForFinished(kProcessMs))
            cli.kill();
        // Collects a process that was just killed. For one that has already ended it returns at
        // once.
        cli.waitForFinished(kProcessMs);
        Run run;
        // exitCode() means nothing after a crash or a kill, so those are reported as -1.
        run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        run.err = QString::fromUtf8(cli.readAllStandardError());
        run.trace = traceLines(trace);
        return run;
    }

private:
    QString m_dir;
    QString m_name;
    SimulatorProgram m_sim;
    QString m_port;
    int m_runs = 0;
};

// Every file of a directory and its bytes' hash: a directory compared byte for byte.
QMap<QString, QByteArray> contents(const QString& dir)
{
    // A map keeps the names sorted, so two snapshots compare equal whatever order the directory
    // lists them in. Hidden files are included and would show as a difference; subfolders are not
    // looked into.
    QMap<QString, QByteArray> files;
    const QDir d(dir);
    for (const QString& name : d.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, QCryptographicHash::hash(readBytes(d.filePath(name)),
                                                    QCryptographicHash::Sha256));
    return files;
}

// The cells the uploads carry, of a backup's three tables (written with the decimal comma).
QStringList wireCells(const QString& dir)
{
    // Flattens the three tables into one list, table by table and row by row, so that two backups
    // compare with a single equality. What a register keeps for itself, such as turnover, is left
    // out, as it may differ after a faithful restore.
    QStringList cells;
    ArticleTable articles;
    DepartmentTable departments;
    OperatorTable operators;
    // Pairs each table with its columns through the common base TextGrid. The pointers refer to
    // the locals above and must not outlive this call.
    const QList<QPair<TextGrid*, QList<int>>> tables{
        {&articles, ArticleLayout().wireColumns()},
        {&departments, DepartmentLayout().wireColumns()},
        {&operators, OperatorLayout().wireColumns()}};
    for (qsizetype t = 0; t < tables.size(); ++t) {
        TextGrid* table = tables.at(t).first;
        const QString path = QDir(dir).filePath(kFiles.at(t));
        const Status loaded = t == 0   ? loadArticleFile(articles, path, u';')
                              : t == 1 ? loadDepartmentFile(departments, path, u';')
                                       : loadOperatorFile(operators, path, u';');
        // The path in the text keeps two failed loads from different folders from comparing equal,
        // and a failed one never matches a real table.
        if (!loaded)
            return {QStringLiteral("load failed: ") + path};
        for (int row = 1; row <= table->rowCount(); ++row) {
            for (const int column : tables.at(t).second)
                cells.append(table->cell(column, row));
        }
    }
    return cells;
}

} // namespace

// Each test makes its temporary directory first and its registers after it. Locals are destroyed
// in reverse, so the simulators are gone before their folders are removed; keep that order in new
// tests.
class CliStopTest : public QObject
{
    Q_OBJECT
private slots:
    void signalEndsTheRunAfterTheExchangeInFlight_data();
    void signalEndsTheRunAfterTheExchangeInFlight();
    void backupIsTheThreeReadsByteForByte();
    void backupMakesItsParentFoldersAndTakesGlobalOptionsAfterIt();
    void backupKeepsAFolderNameThatIsNotUtf8();
    void restoreIntoABlankRegisterReproducesIt();
    void restoreWithBaselineSendsOnlyTheChangedRows();
    void restoreRefusesASpreadsheetsDamage();
    void failedBackupLeavesNothingAndAnOlderBackupWhole();
    void damagedBackupIsRefusedBeforeTheFirstFrame_data();
    void damagedBackupIsRefusedBeforeTheFirstFrame();
};

void CliStopTest::signalEndsTheRunAfterTheExchangeInFlight_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signalNumber");
    // A second signal within a second: Ctrl-C reaches the whole process group, and a fleet
    // then sends its SIGTERM too.
    QTest::addColumn<bool>("twice");
    QTest::newRow("read, SIGINT") << "read-articles" << int(SIGINT) << false;
    QTest::newRow("read, SIGTERM") << "read-articles" << int(SIGTERM) << false;
    QTest::newRow("upload, SIGINT") << "upload-articles" << int(SIGINT) << false;
    QTest::newRow("read, SIGINT and SIGTERM") << "read-articles" << int(SIGINT) << true;
    QTest::newRow("upload, SIGINT and SIGTERM") << "upload-articles" << int(SIGINT) << true;
}

// On a line paced at 9600 baud: the request on the line when the signal comes is answered,
// none follows it, the read leaves no file, and standard error says where to go on from.
void CliStopTest::signalEndsTheRunAfterTheExchangeInFlight()
{
    QFETCH(QString, command);
    QFETCH(int, signalNumber);
    QFETCH(bool, twice);
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"),
                  {QStringLiteral("--demo"), QStringLiteral("--baud"), QStringLiteral("9600")});
    QVERIFY(shop.ready());
    const QString file = testDataPath(QStringLiteral("demo-articles.csv"));
    const QString trace = dir.filePath(QStringLiteral("stop-trace"));
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    std::unique_ptr<QProcess> cli(
        shop.launch({command, command == QLatin1String("read-articles") ? out : file}, trace));
    // Waits until the exchanges are well under way, so that the signal meets a run in the middle
    // of its work and not its start or its end.
    QTRY_VERIFY_WITH_TIMEOUT(traceLines(trace).size() > 20, 30000);
    Run before;
    before.trace = traceLines(trace);
    // The program keeps running between this count and the signal, so the count is a lower bound
    // of what was sent before the stop.
    const int sentBefore = before.sent();
    ::kill(pid_t(cli->processId()), signalNumber);
    if (twice)
        ::kill(pid_t(cli->processId()), SIGTERM);
    const Run run = Register::finish(*cli, trace);
    // An interrupted run has a code of its own, apart from the 1 for bad data and the 3 for a
    // register that stops answering.
    QCOMPARE(run.exitCode, 5);
    QVERIFY2(!QFileInfo::exists(out), "a stopped read writes no file");
    // At most the request that was going out as the trace was looked at; and it was answered.
    QVERIFY(run.sent() - sentBefore <= 1);
    QVERIFY(run.trace.last().startsWith("rx"));
    const bool reading = command == QLatin1String("read-articles");
    // A read keeps the rows it finished beside the file and says how to read the rest; an
    // upload says where to go on.
    const QRegularExpression resume(reading ? QStringLiteral("rows finished: 1-(\\d+);")
                                            : QStringLiteral("--rows (\\d+)-2100"));
    // The two patterns capture different rows: for a read the last one finished, for an upload the
    // first one still to be sent.
    const QRegularExpressionMatch match = resume.match(run.err);
    QVERIFY2(match.hasMatch(), qPrintable(run.err));
    // The rows finished are those before it: an article takes two requests when read.
    const int next = match.captured(1).toInt() + (reading ? 1 : 0);
    if (reading) {
        QCOMPARE(readBytes(out + QStringLiteral(".partial")).count("\r\n"), next - 1);
        QVERIFY2(run.err.contains(QStringLiteral("read-articles %1 --resume").arg(out)),
                 qPrintable(run.err));
    }
    // Zero switches the count below off for an upload, whose number of frames is not tied to its
    // rows here.
    const int perRow = command == QLatin1String("read-articles") ? 2 : 0;
    if (perRow > 0) {
        QVERIFY(next > 1);
        // With next at 7, six finished articles account for 12 requests, and the seventh may have
        // had one or both of its own: the total lies between 12 and 14.
        QVERIFY(run.sent() >= (next - 1) * perRow && run.sent() <= next * perRow);
    }
    QVERIFY(run.err.contains(QStringLiteral("rows finished: 1-%1").arg(next - 1)));
    // The words mean that there was no response. A stop asked for by the user must not be reported
    // as a register that failed to answer.
    QVERIFY(!run.err.contains(QStringLiteral("Нема одзива")));
}

void CliStopTest::backupIsTheThreeReadsByteForByte()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    const QString backup = dir.filePath(QStringLiteral("backup"));
    const Run made = shop.cli({QStringLiteral("backup"), backup});
    QCOMPARE(made.exitCode, 0);
    const QStringList reads{QStringLiteral("read-articles"), QStringLiteral("read-departments"),
                            QStringLiteral("read-operators")};
    // The register is not changed between the backup and these reads, so any difference in the
    // bytes comes from how the backup writes its files.
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const QString single = dir.filePath(QStringLiteral("single-") + kFiles.at(i));
        QCOMPARE(shop.cli({reads.at(i), single}).exitCode, 0);
        QCOMPARE(readBytes(QDir(backup).filePath(kFiles.at(i))), readBytes(single));
    }
    // A missing or broken manifest parses to an empty object, so it fails at the comparisons below
    // and not here.
    const QJsonObject manifest =
        QJsonDocument::fromJson(
            readBytes(QDir(backup).filePath(QStringLiteral("vantro-backup.json"))))
            .object();
    QCOMPARE(manifest.value(QStringLiteral("address")).toString(), QStringLiteral("1"));
    QVERIFY(QDateTime::fromString(manifest.value(QStringLiteral("created")).toString(),
                                  Qt::ISODateWithMs)
                .isValid());
    // The path of the simulator's own port ends in the folder name given to Register, which shows
    // that the manifest records the port in use.
    QVERIFY(manifest.value(QStringLiteral("port"))
                .toString()
                .endsWith(QStringLiteral("/shop/register")));
    QVERIFY(!manifest.value(QStringLiteral("version")).toString().isEmpty());
    const QJsonArray files = manifest.value(QStringLiteral("files")).toArray();
    // The three files, then every record as the register sent it: a reply frame each.
    QCOMPARE(files.size(), 4);
    const QStringList names = kFiles + QStringList{QStringLiteral("vantro-records.bin")};
    // The last count is of replies, not table rows: 2 × 2100 + 10 + 8 = 4218, as an article is
    // read in two requests.
    const QList<int> rows{2100, 10, 8, 2 * 2100 + 10 + 8};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QJsonObject entry = files.at(i).toObject();
        QCOMPARE(entry.value(QStringLiteral("name")).toString(), names.at(i));
        QCOMPARE(entry.value(QStringLiteral("rows")).toInt(), rows.at(i));
        // Hashed from the file on disk, so the manifest has to describe the final bytes and not an
        // earlier stage of them.
        QCOMPARE(entry.value(QStringLiteral("sha256")).toString().toLatin1(),
                 QCryptographicHash::hash(readBytes(QDir(backup).filePath(names.at(i))),
                                          QCryptographicHash::Sha256)
                     .toHex());
    }
    // Nothing of the making is left beside it.
    QCOMPARE(
        QDir(dir.path()).entryList({QStringLiteral(".backup*")}, QDir::AllEntries | QDir::Hidden),
        QStringList{});
}

// As a fleet runs it: a folder per night, made as needed, and the register's own --address
// after the command word.
void CliStopTest::backupMakesItsParentFoldersAndTakesGlobalOptionsAfterIt()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    const QString backup = dir.filePath(QStringLiteral("nightly/2026-12-23/shop"));
    const Run made = shop.cli(
        {QStringLiteral("backup"), backup, QStringLiteral("--address"), QStringLiteral("7")});
    QCOMPARE(made.exitCode, 0);
    QVERIFY(made.sent() > 0);
    for (const QByteArray& line : made.trace) {
        // The bytes after "tx " are hex text, and fromHex() skips the spaces in it. A frame begins
        // AA 55, so index 2 is the address: 7 from the option, where the other runs have 01.
        if (line.startsWith("tx"))
            QCOMPARE(QByteArray::fromHex(line.mid(3)).at(2), char(7));
    }
    const QJsonObject manifest =
        QJsonDocument::fromJson(
            readBytes(QDir(backup).filePath(QStringLiteral("vantro-backup.json"))))
            .object();
    QCOMPARE(manifest.value(QStringLiteral("address")).toString(), QStringLiteral("7"));
    // The three tables, the records file and the manifest, with nothing else in the folder.
    QCOMPARE(contents(backup).size(), 5);
}

// QProcess passes arguments through QString; a shell puts the byte 0xFF in. The backup and the
// restore find the folder by the bytes given, parent folder included.
void CliStopTest::backupKeepsAFolderNameThatIsNotUtf8()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    // Here %1 is filled in by arg() with the command, while $0 and $1 are left for the shell. Both
    // runs build the same byte path, so the restore has to find exactly the folder the backup
    // made.
    const auto run = [&](const QString& command) {
        QProcess cli;
        cli.setProcessEnvironment(serbianNumbers());
        cli.setWorkingDirectory(dir.path());
        cli.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --port \"$1\" %1 \"$(printf 'bad\\377')/day\"")
                       .arg(command),
                   QStringLiteral(VANTRO_CLI), shop.port()});
        cli.waitForFinished(kProcessMs);
        return QPair<int, QByteArray>(cli.exitStatus() == QProcess::NormalExit ? cli.exitCode()
                                                                               : -1,
                                      cli.readAllStandardError());
    };
    const auto made = run(QStringLiteral("backup"));
    QVERIFY2(made.first == 0, made.second.constData());
    const QByteArray base = QFile::encodeName(dir.path());
    // access() takes the raw bytes, which a QString path could not carry.
    for (const QString& name : kFiles + QStringList{QStringLiteral("vantro-backup.json")})
        QCOMPARE(::access((base + "/bad\xFF/day/" + name.toUtf8()).constData(), R_OK), 0);
    // EF BF BD is the UTF-8 form of the replacement character; a folder so named would mean that
    // the byte 0xFF was lost on the way.
    QCOMPARE(::access((base + "/bad\xEF\xBF\xBD").constData(), F_OK), -1);
    const auto restored = run(QStringLiteral("restore"));
    QVERIFY2(restored.first == 0, restored.second.constData());
}

void CliStopTest::restoreIntoABlankRegisterReproducesIt()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    Register blank(dir.path(), QStringLiteral("blank"));
    QVERIFY(shop.ready() && blank.ready());
    const QString backup = dir.filePath(QStringLiteral("backup"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), backup}).exitCode, 0);
    const QString before = dir.filePath(QStringLiteral("blank-before"));
    QCOMPARE(blank.cli({QStringLiteral("backup"), before}).exitCode, 0);
    // The two registers must differ at the start, or their being equal at the end would say
    // nothing about the restore.
    QVERIFY(wireCells(before) != wireCells(backup));

    const Run restored = blank.cli({QStringLiteral("restore"), backup, QStringLiteral("--verify")});
    QCOMPARE(restored.exitCode, 0);
    const QString after = dir.filePath(QStringLiteral("blank-after"));
    QCOMPARE(blank.cli({QStringLiteral("backup"), after}).exitCode, 0);
    // Compares the cells that an upload carries and not the files, since a restore cannot set what
    // the register counts for itself.
    QCOMPARE(wireCells(after), wireCells(backup));
}

// The baseline is the register's own older backup: only the article changed since is sent, and
// the operators, unchanged, are not written.
void CliStopTest::restoreWithBaselineSendsOnlyTheChangedRows()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    const QString older = dir.filePath(QStringLiteral("older"));
    const QString newer = dir.filePath(QStringLiteral("newer"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), older}).exitCode, 0);
    QCOMPARE(
        shop.cli({QStringLiteral("write-article"), QStringLiteral("--number"), QStringLiteral("7"),
                  QStringLiteral("--name"), QStringLiteral("НОВО"), QStringLiteral("--barcode"),
                  QStringLiteral("8600009999997"), QStringLiteral("--price"), QStringLiteral("10")})
            .exitCode,
        0);
    QCOMPARE(shop.cli({QStringLiteral("backup"), newer}).exitCode, 0);
    // Back to the older state, then forward again by the difference alone.
    QCOMPARE(
        shop.cli({QStringLiteral("restore"), older, QStringLiteral("--baseline"), newer}).exitCode,
        0);
    // After the step back the register matches the older backup, which makes that backup a true
    // baseline: the difference to send is article 7 alone.
    const Run forward = shop.cli({QStringLiteral("restore"), newer, QStringLiteral("--baseline"),
                                  older, QStringLiteral("--verify")});
    QCOMPARE(forward.exitCode, 0);
    // The writes: article 7's record and barcode, nothing else; then the read-backs.
    QList<QByteArray> writes;
    for (const QByteArray& line : forward.trace) {
        const QByteArray frame = QByteArray::fromHex(line.mid(3));
        // Byte 3 is the command, and a high half of 4 marks a write: 0x46 and 0x4E both give 0x40
        // under the mask, which sets them apart from the read-backs of --verify. Eleven characters
        // of hex text are the first four bytes.
        if (line.startsWith("tx") && frame.size() > 6 && (quint8(frame[3]) & 0xF0) == 0x40)
            writes.append(line.mid(3, 11));
    }
    QCOMPARE(writes, (QList<QByteArray>{"AA 55 01 46", "AA 55 01 4E"}));
    const QByteArray record = QByteArray::fromHex(forward.trace.first().mid(3));
    // The number is stored high byte first, so 00 07 gives 0 × 256 + 7 = 7. The casts matter where
    // char is signed: a byte from 0x80 up would otherwise turn negative and spoil the sum.
    QCOMPARE((quint8(record[5]) << 8) | quint8(record[6]), 7);
    const QString now = dir.filePath(QStringLiteral("now"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), now}).exitCode, 0);
    QCOMPARE(wireCells(now), wireCells(newer));
}

// A backup whose department name is UTF-8 read as Windows-1251 (and whose articles changed as
// a user changes them) is refused against the older one before the first frame of either table;
// --accept-suspicious sends it.
void CliStopTest::restoreRefusesASpreadsheetsDamage()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    const QString older = dir.filePath(QStringLiteral("older"));
    const QString newer = dir.filePath(QStringLiteral("newer"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), older}).exitCode, 0);
    QCOMPARE(shop.cli({QStringLiteral("write-article"), QStringLiteral("--number"),
                       QStringLiteral("7"), QStringLiteral("--name"), QStringLiteral("НОВО")})
                 .exitCode,
             0);
    // Each letter of "Џрџ" is two bytes in UTF-8: D0 8F, D1 80, D1 9F. Read one byte at a time as
    // Windows-1251 they become РЏ, СЂ and Сџ, the six letters given here.
    QCOMPARE(shop.cli({QStringLiteral("write-department"), QStringLiteral("--number"),
                       QStringLiteral("2"), QStringLiteral("--name"),
                       // "Џрџ" in UTF-8, in letters the register has.
                       QStringLiteral("РЏСЂСџ")})
                 .exitCode,
             0);
    QCOMPARE(shop.cli({QStringLiteral("backup"), newer}).exitCode, 0);
    // Puts the register back to the state that the baseline describes, before the newer backup is
    // offered to it.
    QCOMPARE(shop.cli({QStringLiteral("restore"), older}).exitCode, 0);

    const Run refused =
        shop.cli({QStringLiteral("restore"), newer, QStringLiteral("--baseline"), older});
    QCOMPARE(refused.exitCode, 1);
    // One hit, in the departments. The renamed article is also a change against the baseline but
    // is ordinary text and must not be counted.
    QVERIFY2(refused.err.contains(QStringLiteral("Cash_odeljenja.CSV:\n1 × колона „Назив“: "
                                                 "UTF-8 прочитан као Windows-1251")),
             qPrintable(refused.err));
    QCOMPARE(refused.sent(), 0);
    // The same restore with the one option added, so the refusal above was due to the suspicious
    // text alone.
    const Run sent = shop.cli({QStringLiteral("restore"), newer, QStringLiteral("--baseline"),
                               older, QStringLiteral("--accept-suspicious")});
    QVERIFY2(sent.exitCode == 0, qPrintable(sent.err));
    QVERIFY(sent.sent() > 0);
}

void CliStopTest::failedBackupLeavesNothingAndAnOlderBackupWhole()
{
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    // Answers 1000 requests and then goes silent, far short of the 4218 that a whole backup needs.
    // The failure thus falls in the middle of the work.
    Register failing(
        dir.path(), QStringLiteral("failing"),
        {QStringLiteral("--demo"), QStringLiteral("--silent-after"), QStringLiteral("1000")});
    QVERIFY(shop.ready() && failing.ready());
    const QString older = dir.filePath(QStringLiteral("older"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), older}).exitCode, 0);
    const QMap<QString, QByteArray> kept = contents(older);
    QCOMPARE(kept.size(), 5);

    const Run over = failing.cli({QStringLiteral("backup"), older});
    QCOMPARE(over.exitCode, 3);
    // The total also shows that the unanswered request is not sent a second time.
    QCOMPARE(over.sent(), 1001); // the one after the thousandth got no answer
    // Names and hashes are as before, so the failed run neither replaced a file of the older
    // backup nor added one.
    QCOMPARE(contents(older), kept);
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    QCOMPARE(failing.cli({QStringLiteral("backup"), fresh}).exitCode, 3);
    QVERIFY(!QFileInfo::exists(fresh));
    // Lists folders with the hidden ones, so an unfinished working folder would appear here. What
    // remains is the older backup and the folders of the two simulators.
    const QStringList left =
        QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, (QStringList{QStringLiteral("failing"), QStringLiteral("older"),
                                QStringLiteral("shop")}));
}

void CliStopTest::damagedBackupIsRefusedBeforeTheFirstFrame_data()
{
    // Selects the branch that spoils the backup; "manifest" has none of its own and falls to the
    // last one.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("said");
    QTest::newRow("a byte changed") << "change"
                                    << "SHA-256";
    QTest::newRow("a file missing") << "remove"
                                    << "missing";
    QTest::newRow("no manifest") << "manifest"
                                 << "no manifest";
    QTest::newRow("a line added") << "append"
                                  << "SHA-256";
    // Special files are never read: a pipe would block the restore before it starts.
    QTest::newRow("a file a pipe") << "fifo"
                                   << "missing or unreadable";
    QTest::newRow("the manifest a pipe") << "manifest fifo"
                                         << "no manifest";
}

void CliStopTest::damagedBackupIsRefusedBeforeTheFirstFrame()
{
    QFETCH(QString, damage);
    QFETCH(QString, said);
    QTemporaryDir dir;
    Register shop(dir.path(), QStringLiteral("shop"), {QStringLiteral("--demo")});
    QVERIFY(shop.ready());
    const QString backup = dir.filePath(QStringLiteral("backup"));
    QCOMPARE(shop.cli({QStringLiteral("backup"), backup}).exitCode, 0);
    const QString departments = QDir(backup).filePath(kFiles.at(1));
    QByteArray bytes = readBytes(departments);
    if (damage == QLatin1String("change")) {
        // Changes the first character inside the first quotes. The file keeps its length and its
        // row structure, so it is the hash that gives the change away.
        bytes[bytes.indexOf('"') + 1] = 'X';
        QVERIFY(writeBytes(departments, bytes));
    } else if (damage == QLatin1String("append")) {
        // Appends a copy of the first line, which is a well-formed row by itself; again the hash
        // has to notice.
        QVERIFY(writeBytes(departments, bytes + bytes.left(bytes.indexOf('\n') + 1)));
    } else if (damage == QLatin1String("remove")) {
        QVERIFY(QFile::remove(departments));
    } else if (damage == QLatin1String("fifo")) {
        // The file goes first because a pipe cannot be created under a name that is taken.
        QVERIFY(QFile::remove(departments) && makeFifo(departments));
    } else if (damage == QLatin1String("manifest fifo")) {
        const QString manifest = QDir(backup).filePath(QStringLiteral("vantro-backup.json"));
        QVERIFY(QFile::remove(manifest) && makeFifo(manifest));
    } else {
        QVERIFY(QFile::remove(QDir(backup).filePath(QStringLiteral("vantro-backup.json"))));
    }
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--verify")}}) {
        const Run refused = shop.cli(QStringList{QStringLiteral("restore"), backup} + options);
        QCOMPARE(refused.exitCode, 1);
        // Not a frame in either direction: the backup is checked in full before the register is
        // spoken to, with --verify and without.
        QVERIFY(refused.trace.isEmpty());
        QVERIFY2(refused.err.contains(said), qPrintable(refused.err));
    }
    // A damaged baseline is refused alike.
    const QString whole = dir.filePath(QStringLiteral("whole"));
    // The register was never written to, so this backup is a good one. With it as the source and
    // the damaged one as the baseline, the refusal can come from the baseline alone.
    QCOMPARE(shop.cli({QStringLiteral("backup"), whole}).exitCode, 0);
    const Run refused =
        shop.cli({QStringLiteral("restore"), whole, QStringLiteral("--baseline"), backup});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.trace.isEmpty());
}

QTEST_GUILESS_MAIN(CliStopTest)
#include "tst_clistop.moc"
