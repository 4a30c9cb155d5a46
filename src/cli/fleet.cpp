/*
 * Runs one vantro-cli command for each register of a manifest, as parallel child processes, and
 * reports the outcomes as a table or as JSON. runFleet reads the fleet's options, refuses input
 * that would make the runs collide, and hands a FleetRun to the event loop. A started register
 * goes through launchNext, finishMember and completeMember, with a stop in keepHandedOver when it
 * left history events to store. m_next is the next register to start and m_running counts those
 * not yet completed; the last completion prints the results and emits done. m_members keeps its
 * size after the constructor, so callbacks can hold an index into it.
 */
#include "fleet.h"

#include "clihistory.h"

#include "commandline.h"
#include "stopsignals.h"

#include "base/diskfiles.h"
#include "net/tcpserialline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace vantro {

namespace {

const QString kPlaceholder = QStringLiteral("{name}");
constexpr int kMaxNameLength = 64;
constexpr int kTailBytes = 2048; // what is kept of a register's standard error
constexpr int kExitCancelled = ExitCancelled;

QString fleetUsage()
{
    return cliText(
        "Usage: vantro-cli [global options] fleet [--jobs N] [--json] MANIFEST COMMAND [ARGS]\n"
        "Runs COMMAND on every register of MANIFEST at once, each with its own link.\n"
        "\n"
        "MANIFEST has one register a line: NAME PORT [ADDRESS]. NAME is letters, digits,\n"
        "'-' and '_', beginning with a letter or a digit; PORT a device, tcp://HOST:PORT or\n"
        "rfc2217://HOST:PORT, each on one line only; ADDRESS, when given, is used instead\n"
        "of fkase.ini. '#' starts a comment. {name} in ARGS and in the global options is\n"
        "replaced by each register's NAME; with more than one register, every file or\n"
        "folder the command writes must hold {name}.\n"
        "\n"
        "Options:\n"
        "  --jobs N   Run at most N registers at once (default: as many as the process's\n"
        "             descriptor limit allows).\n"
        "  --json     Print the table as one JSON array of {name, port, address, command,\n"
        "             exit, result, rows, seconds, message}.\n"
        "\n"
        "At the end a table (name, result, rows, seconds) goes to standard output; its\n"
        "results are done, data-error, usage-error, no-answer, port-error, cancelled,\n"
        "not-started and crashed. The exit status is the worst of the registers' (0 only\n"
        "when all succeeded).\n");
}

// Hands back the exit status, so that a caller can print the message and leave in one return
// statement.
int usageError(const QString& message)
{
    std::fputs(QStringLiteral("vantro-cli: %1\nTry 'vantro-cli fleet --help' for more "
                              "information.\n")
                   .arg(message)
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return ExitUsage;
}

} // namespace

// The name becomes a file name in m_results and a prefix of output lines, so it can hold no slash,
// dot or blank. The first character may not be '-', which keeps it from looking like an option
// once it replaces {name}. An empty name fails, since the pattern needs at least one character.
bool isFleetName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]*$"));
    return name.size() <= kMaxNameLength && form.match(name).hasMatch();
}

// Stops at the first bad line and returns its error with the path and line number; no partial list
// is returned. A list that is returned holds at least one register, with names that differ
// (compared with case).
Result<QList<FleetRegister>> readFleetManifest(const QString& path)
{
    using Registers = Result<QList<FleetRegister>>;
    // A manifest of thousands of shops stays far below this.
    const Result<QByteArray> bytes = readInputFile(path, 1 << 20);
    if (!bytes)
        return Registers::fail(QStringLiteral("%1: %2").arg(path, bytes.error()));
    const QStringList lines = QString::fromUtf8(*bytes).split(u'\n');
    QList<FleetRegister> registers;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto wrong = [&](const QString& why) {
            return Registers::fail(QStringLiteral("%1:%2: %3").arg(path).arg(i + 1).arg(why));
        };
        // Cuts the comment first, then the blanks: "shop1 /dev/ttyS0 # till" leaves "shop1
        // /dev/ttyS0". Trimming also drops the carriage return of a CRLF file, and it keeps the
        // split below from giving an empty first field.
        const QString line = lines.at(i).section(u'#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        const QStringList fields = line.split(blanks);
        if (fields.size() < 2 || fields.size() > 3)
            return wrong(cliText("a register is NAME PORT [ADDRESS]"));
        // A missing ADDRESS becomes an empty string here. The line number counts blank and comment
        // lines too, so it matches what an editor shows.
        FleetRegister entry{fields.at(0), fields.at(1), fields.value(2), int(i + 1)};
        if (!isFleetName(entry.name))
            return wrong(cliText("the name '%1' is not letters, digits, '-' and '_' beginning "
                                 "with a letter or a digit (at most %2)")
                             .arg(entry.name)
                             .arg(kMaxNameLength));
        if (const QString error = networkPortError(entry.port); !error.isEmpty())
            return wrong(error);
        if (std::any_of(registers.cbegin(), registers.cend(),
                        [&](const FleetRegister& r) { return r.name == entry.name; }))
            return wrong(cliText("the name '%1' is given twice").arg(entry.name));
        bool ok = false;
        const int address = entry.address.toInt(&ok);
        // Comparing with the number printed back refuses other spellings of it: "007" reads as 7,
        // which prints as "7" and differs. An empty address is let through first, because toInt
        // fails on it.
        if (!entry.address.isEmpty() &&
            (!ok || address < 0 || address > 255 || QString::number(address) != entry.address))
            return wrong(
                cliText("the address '%1' is not a number from 0 to 255").arg(entry.address));
        registers << entry;
    }
    if (registers.isEmpty())
        return Registers::fail(QStringLiteral("%1: %2").arg(path, cliText("no register in it")));
    return Registers::ok(registers);
}

// Replaces every {name} in each argument, also inside a longer one: "out/{name}.csv" becomes
// "out/shop1.csv" for shop1. The loop takes each argument by value because replace changes it in
// place.
QStringList withFleetName(const QStringList& arguments, const QString& name)
{
    QStringList result;
    for (QString argument : arguments)
        result << argument.replace(kPlaceholder, name);
    return result;
}

// Returns the message for the first pair of registers that share a port, or an empty string when
// there is none.
QString fleetPortClash(const QList<FleetRegister>& registers)
{
    // A device by the file it is (a link names the same line), a network port by its name.
    const auto key = [](const QString& port) {
        // Lower case makes two spellings of one host the same key. Two different names of one host
        // still count as two ports.
        if (isTcpPortName(port))
            return port.toLower();
        // canonicalFilePath is empty for a path that does not exist; the port's own text then
        // serves as the key, so that two missing devices do not clash with each other.
        const QString real = QFileInfo(port).canonicalFilePath();
        return real.isEmpty() ? port : real;
    };
    std::map<QString, const FleetRegister*> seen;
    for (const FleetRegister& entry : registers) {
        // emplace leaves an entry that is already there alone, so `at` points to the earlier
        // register and the message names its line first. The stored pointers refer to the caller's
        // list, which does not change meanwhile.
        const auto [at, added] = seen.emplace(key(entry.port), &entry);
        if (!added)
            return cliText("the port %1 is on line %2 and on line %3: two runs on one line "
                           "would throw each other off")
                .arg(entry.port)
                .arg(at->second->line)
                .arg(entry.line);
    }
    return {};
}

// Puts the arguments through the parser of a single run, so that the fleet needs no list of its
// own of the commands that write. Placeholders stay as they are given: runFleet looks for {name}
// in the result, while removePartialFiles passes a command with the name filled in.
QStringList fleetOutputPaths(const QStringList& globalArguments, const QStringList& command)
{
    const ParsedCommandLine parsed =
        parseCliArguments(QStringList{QStringLiteral("vantro-cli")} + globalArguments + command);
    // Help, version and usage errors name no output here; each run gets the same arguments and
    // reports for itself.
    if (parsed.kind != ParsedCommandLine::Run)
        return {};
    const CliInvocation& run = parsed.invocation;
    if (run.backup.mode == BackupCommand::Backup)
        return {run.backup.dir};
    if (run.command.prints())
        return {run.pdf};
    if (run.fileUse == TableCommand::OutputFile)
        return {run.file};
    return {};
}

// How many runs fit in the soft limit on open descriptors. With a limit of 1024 it is (1024 - 32)
// / 4 = 248.
int fleetJobsForDescriptors()
{
    constexpr int perRun = 4;
    constexpr int forTheFleet = 32; // its own files, the event loop, the manifest, slack
    rlimit limit{};
    // No limit, or one that cannot be read, gives a number so large that the number of registers
    // decides in start().
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    // The limit is capped before the cast, so that a huge one does not overflow int. A limit under
    // 36 would give zero or less, and max() turns that into one run at a time; with zero, start()
    // would launch nothing and done would never come.
    return std::max(1, (int(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) - forTheFleet) / perRun);
}

// Gives the index of the command word when that word is "fleet", and none for another command or
// no command at all.
std::optional<qsizetype> fleetCommandIndex(const QStringList& arguments)
{
    const std::optional<qsizetype> at = cliCommandIndex(arguments);
    return at && arguments.at(*at) == QLatin1String("fleet") ? at : std::nullopt;
}

FleetRun::FleetRun(FleetInvocation invocation, QList<FleetRegister> registers, std::FILE* out,
                   std::FILE* log, QObject* parent)
    : QObject(parent), m_run(std::move(invocation)), m_out(out), m_log(log)
{
    for (FleetRegister& target : registers) {
        Member member;
        member.target = std::move(target);
        m_members.push_back(std::move(member));
    }
    // Taken once: each run gets it with its own two variables added.
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        // A variable inherited under one of these names is dropped, as launchNext adds its own
        // value and the child would otherwise get the name twice.
        const QByteArray name = variable.left(variable.indexOf('='));
        if (name != kFleetResultVariable && name != kFleetNameVariable &&
            name != kFleetHistoryVariable)
            m_environment << variable;
    }
}

// Waits after the kill, so that no child is still running when its process object and the folder
// it writes to go away.
FleetRun::~FleetRun()
{
    for (Member& member : m_members) {
        if (member.process && member.process->isRunning()) {
            member.process->kill();
            member.process->waitForFinished();
        }
    }
}

// The first call asks the running children to end and gives up on those not yet started; a further
// call kills what still runs. `signalled` is set before the signal goes out, so that statusOf
// reads the death that follows as cancelled and not as a crash.
void FleetRun::cancel()
{
    if (m_cancelled) {
        for (Member& member : m_members) {
            if (member.process && member.process->isRunning()) {
                member.signalled = true;
                member.process->kill();
            }
        }
        return;
    }
    m_cancelled = true;
    for (Member& member : m_members) {
        if (member.process && member.process->isRunning()) {
            member.signalled = true;
            member.process->terminate();
        }
    }
    // Moving m_next to the end keeps completeMember from launching more. The skipped members keep
    // `started` false, which resultText shows as "not-started".
    for (; m_next < qsizetype(m_members.size()); ++m_next)
        m_members[std::size_t(m_next)].exitCode = kExitCancelled;
    // With no run in progress no completeMember will follow to end the fleet, so the end is
    // announced from here, on the next pass of the event loop. Otherwise the last child to
    // complete does it.
    if (m_running == 0)
        QTimer::singleShot(0, this, [this] {
            printResults();
            emit done(kExitCancelled);
        });
}

void FleetRun::start()
{
    // A --jobs given by the user is taken as it is; the descriptor limit shapes the default alone.
    // With 300 registers and room for 248 runs, 248 start here and the other 52 follow one by one
    // as runs complete.
    const int jobs =
        m_run.jobs > 0 ? m_run.jobs : std::min(int(m_members.size()), fleetJobsForDescriptors());
    while (m_running < jobs && m_next < qsizetype(m_members.size()))
        launchNext();
}

// Builds the command line of one run: the global options, the command word, the manifest's port
// and address, then the rest. For shop1 on /dev/ttyS0, "--config {name}.ini" and "read-articles
// {name}.csv" give "--config shop1.ini read-articles --port /dev/ttyS0 shop1.csv". The command may
// not be empty, which runFleet checks.
QStringList FleetRun::argumentsFor(const Member& member) const
{
    const FleetRegister& target = member.target;
    // Options after the command win over those before it: the manifest's port and address
    // over any given for the whole fleet.
    QStringList arguments = withFleetName(m_run.globalArguments, target.name);
    const QStringList command = withFleetName(m_run.command, target.name);
    arguments << command.first() << QStringLiteral("--port") << target.port;
    if (!target.address.isEmpty())
        arguments << QStringLiteral("--address") << target.address;
    arguments << command.mid(1);
    return arguments;
}

void FleetRun::launchNext()
{
    if (m_cancelled || m_next >= qsizetype(m_members.size()))
        return;
    const qsizetype index = m_next++;
    Member& member = m_members[std::size_t(index)];
    member.process = std::make_unique<ChildProcess>();
    ChildProcess* process = member.process.get();
    // A register's own output lines go on with its name in front; its standard error is kept
    // for the report of a failure (a long read says a line per row).
    connect(process, &ChildProcess::readyReadStandardOutput, this, [this, index] {
        Member& m = m_members[std::size_t(index)];
        // A read can end in the middle of a line. Only whole lines are passed on, so that lines of
        // different registers do not mix: after "ab\ncd", "ab" is printed and "cd" waits for more,
        // or for completeMember to print it.
        m.outPending += m.process->readAllStandardOutput();
        qsizetype end;
        while ((end = m.outPending.indexOf('\n')) >= 0) {
            const QByteArray line = m.outPending.left(end + 1);
            m.outPending.remove(0, end + 1);
            std::fputs((m.target.name.toUtf8() + ": " + line).constData(), registerOutput());
        }
        std::fflush(registerOutput());
    });
    connect(process, &ChildProcess::readyReadStandardError, this, [this, index] {
        Member& m = m_members[std::size_t(index)];
        m.errTail += m.process->readAllStandardError();
        // Keeps the end and drops the beginning, as the reason for a failure comes last; a long
        // run therefore does not grow the fleet's memory.
        if (m.errTail.size() > kTailBytes)
            m.errTail = m.errTail.right(kTailBytes);
    });
    connect(process, &ChildProcess::finished, this, [this, index](int code, bool crashed) {
        Member& m = m_members[std::size_t(index)];
        m.exitCode = code;
        m.crashed = crashed;
        finishMember(m);
    });
    // There is no exit code from a program that did not start, so it counts as crashed, with the
    // system's error text in place of its standard error.
    const auto failedToStart = [this, index] {
        Member& m = m_members[std::size_t(index)];
        m.crashed = true;
        m.errTail = m.process->errorString().toUtf8();
        finishMember(m);
    };
    connect(process, &ChildProcess::failedToStart, this, failedToStart);
    // Counted before start() is tried: a failed start also ends in completeMember, which takes one
    // off again. The clock starts here too, because finishMember reads it in both cases.
    ++m_running;
    member.started = true;
    member.clock.start();
    // The three variables tell the child where to leave its row count, which register it is, and
    // where to leave its history events for the fleet to store.
    QList<QByteArray> environment = m_environment;
    environment << QByteArray(kFleetResultVariable) + '=' +
                       QFile::encodeName(m_results.filePath(member.target.name))
                << QByteArray(kFleetNameVariable) + '=' + member.target.name.toUtf8()
                << QByteArray(kFleetHistoryVariable) + '=' + QFile::encodeName(historyFile(member));
    if (!process->start(m_run.program, argumentsFor(member), environment))
        // As a run that could not be executed, and not from inside launchNext's loop.
        QTimer::singleShot(0, this, failedToStart);
}

QString FleetRun::historyFile(const Member& member) const
{
    // A name has no dot: no register's result file is another's history file.
    return m_results.filePath(member.target.name + QStringLiteral(".history"));
}

// Collects what the child left in m_results. Without a readable row count `rows` stays unset,
// which the table shows as "-" and the JSON as null.
void FleetRun::finishMember(Member& member)
{
    member.seconds = double(member.clock.elapsed()) / 1000.0;
    QFile result(m_results.filePath(member.target.name));
    if (result.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int rows = result.readAll().trimmed().toInt(&ok);
        if (ok)
            member.rows = rows;
    }
    // The registers that end together write their history in one transaction: each on its own,
    // they took turns at the history's lock and waited for the disk once each.
    if (std::optional<HandedOverEvents> handed = readHandedOverEvents(historyFile(member))) {
        if (handed->error.isEmpty()) {
            // The first member of a batch schedules keepHandedOver; those that end before it runs
            // just join the list, so one pass serves them all.
            if (m_handedOver.isEmpty())
                QTimer::singleShot(0, this, &FleetRun::keepHandedOver);
            // The index comes from the distance to the first element, so `member` must be an
            // element of m_members and not a copy.
            m_handedOver.append({std::size_t(&member - m_members.data()), std::move(handed->where),
                                 std::move(handed->events)});
            // The member still counts in m_running until keepHandedOver completes it, so the fleet
            // cannot end before its history is dealt with.
            return;
        }
        member.historyError = handed->error;
    }
    completeMember(member);
}

// Stores the events of all waiting members, with one record call for each place, and only then
// completes the members, since a failed write changes their status.
void FleetRun::keepHandedOver()
{
    // Empties the shared list first, so that a member ending later finds it empty and schedules a
    // new pass.
    const QList<HandedOver> batch = std::exchange(m_handedOver, {});
    std::map<QString, QList<HistoryEvent>> byPlace;
    for (const HandedOver& handed : batch)
        byPlace[handed.where] += handed.events;
    for (const auto& [where, events] : byPlace) {
        // An opened store is kept for later batches. One that failed to open stays null in the
        // map, so the next batch for that place tries again.
        std::unique_ptr<HistoryStore>& store = m_stores[where];
        QString error;
        if (!store)
            store = HistoryStore::open(where, &error);
        if (store) {
            if (const Result<QList<qint64>> kept = store->record(events); !kept)
                error = kept.error();
            else
                continue;
        }
        // The events went in as one write, so a failure is charged to each member that handed over
        // events for this place, and to none of another place.
        for (const HandedOver& handed : batch) {
            if (handed.where == where)
                m_members[handed.member].historyError = historyNotRecordedText(where, error);
        }
    }
    for (const HandedOver& handed : batch)
        completeMember(m_members[handed.member]);
}

// The single point where a started register leaves m_running. It reports the register, then either
// schedules the next launch, waits for others, or ends the fleet.
void FleetRun::completeMember(Member& member)
{
    // Added at the end of the kept text, because lastWords takes the last three lines.
    if (!member.historyError.isEmpty())
        member.errTail += '\n' + member.historyError.toLocal8Bit();
    // What is left is a last line without a newline; it gets one here, so that the next register's
    // output begins on its own line.
    if (!member.outPending.isEmpty())
        std::fputs((member.target.name.toUtf8() + ": " + member.outPending + '\n').constData(),
                   registerOutput());
    if (member.crashed && !member.signalled)
        removePartialFiles(member);
    QString line = cliText("%1: %2, %3 rows, %4 s")
                       .arg(member.target.name, resultText(member),
                            member.rows ? QString::number(*member.rows) : QStringLiteral("-"))
                       .arg(member.seconds, 0, 'f', 1);
    if (statusOf(member) != ExitDone) {
        // The register's own last words say why.
        for (const QString& said : lastWords(member).split(u'\n', Qt::SkipEmptyParts))
            line += QStringLiteral("\n%1:   %2").arg(member.target.name, said);
    }
    std::fputs((line + u'\n').toLocal8Bit().constData(), m_log);
    std::fflush(m_log);
    --m_running;
    if (m_next < qsizetype(m_members.size())) {
        // Not from inside the process's own signal: the next process starts on the next pass.
        QTimer::singleShot(0, this, &FleetRun::launchNext);
        return;
    }
    // Others are still running or waiting for their history to be stored; the last of them prints
    // the results.
    if (m_running > 0)
        return;
    printResults();
    // The larger exit status counts as the worse: registers ending with 0, 3 and 1 make the fleet
    // end with 3, and a cancelled one (5) outweighs the other CliExit values.
    int worst = ExitDone;
    for (const Member& m : std::as_const(m_members))
        worst = std::max(worst, statusOf(m));
    emit done(worst);
}

// The status that counts for the report and for the fleet, which can differ from the child's exit
// code. A history failure turns only a success into a data error: a run that ended with 3 stays at
// 3.
int FleetRun::statusOf(const Member& member) const
{
    // A register whose run died is no success; it counts as its port failing, unless the
    // fleet itself stopped it.
    if (member.crashed)
        return member.signalled ? kExitCancelled : ExitPortError;
    // As the run itself would have ended had it kept its history.
    if (!member.historyError.isEmpty() && member.exitCode == ExitDone)
        return ExitDataError;
    return member.exitCode;
}

QString FleetRun::resultText(const Member& member) const
{
    // One word each, so that a script finds the table's columns.
    if (member.crashed && !member.signalled)
        return QStringLiteral("crashed");
    switch (statusOf(member)) {
    case ExitDone:
        return QStringLiteral("done");
    case ExitDataError:
        return QStringLiteral("data-error");
    case ExitUsage:
        return QStringLiteral("usage-error");
    case ExitNoAnswer:
        return QStringLiteral("no-answer");
    case ExitPortError:
        return QStringLiteral("port-error");
    case kExitCancelled:
        return member.started ? QStringLiteral("cancelled") : QStringLiteral("not-started");
    }
    // An exit code outside CliExit is still shown, for instance as "exit-7".
    return QStringLiteral("exit-%1").arg(member.exitCode);
}

// The last three lines of the kept standard error, without those that turn out blank. "row 1\rrow
// 2" gives "row 2", as a terminal would show it.
QString FleetRun::lastWords(const Member& member) const
{
    QStringList words;
    const QList<QByteArray> said = member.errTail.trimmed().split('\n');
    for (qsizetype i = std::max<qsizetype>(0, said.size() - 3); i < said.size(); ++i) {
        // A progress line's carriage returns leave only what it said last.
        const QString text = QString::fromLocal8Bit(said.at(i)).section(u'\r', -1).trimmed();
        if (!text.isEmpty())
            words << text;
    }
    return words.join(u'\n');
}

// Clears two forms of unfinished output beside the target. For out/shop1.csv these are
// out/shop1.csv.partial and hidden entries such as out/.shop1.csv.partial-x, which may be files or
// folders. The finished target itself is not touched.
void FleetRun::removePartialFiles(const Member& member) const
{
    // What a run removes itself when it ends short, it cannot when it is killed.
    for (const QString& path : fleetOutputPaths(m_run.globalArguments,
                                                withFleetName(m_run.command, member.target.name))) {
        QFile::remove(path + QStringLiteral(".partial"));
        const QFileInfo folder(path);
        QDir parent = folder.absoluteDir();
        const QStringList leftOver =
            parent.entryList({QStringLiteral(".%1.partial-*").arg(folder.fileName())},
                             QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& name : leftOver) {
            const QString entry = parent.filePath(name);
            if (QFileInfo(entry).isDir())
                QDir(entry).removeRecursively();
            else
                QFile::remove(entry);
        }
    }
}

void FleetRun::printResults()
{
    if (m_run.json)
        printJson();
    else
        printTable();
}

// One record for each register in the manifest's order, whatever order they ended in. `exit` is
// null for a register that was never started, and `message` is empty for one that succeeded.
void FleetRun::printJson()
{
    QJsonArray records;
    for (const Member& m : std::as_const(m_members)) {
        QJsonObject record;
        record.insert(QStringLiteral("name"), m.target.name);
        record.insert(QStringLiteral("port"), m.target.port);
        // readFleetManifest let only plain numbers from 0 to 255 through, so toInt cannot fail
        // here.
        record.insert(QStringLiteral("address"), m.target.address.isEmpty()
                                                     ? QJsonValue(QJsonValue::Null)
                                                     : QJsonValue(m.target.address.toInt()));
        record.insert(QStringLiteral("command"), m_run.command.value(0));
        record.insert(QStringLiteral("exit"),
                      m.started ? QJsonValue(statusOf(m)) : QJsonValue(QJsonValue::Null));
        record.insert(QStringLiteral("result"), resultText(m));
        record.insert(QStringLiteral("rows"),
                      m.rows ? QJsonValue(*m.rows) : QJsonValue(QJsonValue::Null));
        // Rounded to milliseconds: 1.23456 becomes 1235 / 1000 = 1.235.
        record.insert(QStringLiteral("seconds"), std::round(m.seconds * 1000) / 1000);
        record.insert(QStringLiteral("message"),
                      statusOf(m) == ExitDone ? QString() : lastWords(m));
        records.append(record);
    }
    std::fputs(QJsonDocument(records).toJson(QJsonDocument::Indented).constData(), m_out);
    std::fflush(m_out);
}

void FleetRun::printTable()
{
    const QStringList heads{cliText("NAME"), cliText("RESULT"), cliText("ROWS"),
                            cliText("SECONDS")};
    QList<QStringList> rows{heads};
    for (const Member& m : std::as_const(m_members)) {
        rows << QStringList{m.target.name, resultText(m),
                            m.rows ? QString::number(*m.rows) : QStringLiteral("-"),
                            QString::number(m.seconds, 'f', 1)};
    }
    // Each column is as wide as its longest cell. The headings are the first row, so they count as
    // well, in whatever language they are.
    QList<qsizetype> widths(heads.size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row.at(c).size());
    }
    QString text;
    for (const QStringList& row : rows) {
        // Names and results to the left, the numbers to the right.
        text += row.at(0).leftJustified(widths[0]) + QStringLiteral("  ") +
                row.at(1).leftJustified(widths[1]) + QStringLiteral("  ") +
                row.at(2).rightJustified(widths[2]) + QStringLiteral("  ") +
                row.at(3).rightJustified(widths[3]) + u'\n';
    }
    std::fputs(text.toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
}

// `fleetAt` is the index of the word "fleet" in `arguments`. Everything that can be refused is
// checked before the first child starts; after that the event loop runs until FleetRun emits done,
// whose status becomes the return value.
int runFleet(const QStringList& arguments, qsizetype fleetAt)
{
    FleetInvocation run;
    run.program = QCoreApplication::applicationFilePath();
    // Skips the program name: with "vantro-cli --config a.ini fleet ...", fleetAt is 3 and the two
    // arguments from index 1 are taken.
    run.globalArguments = arguments.mid(1, fleetAt - 1);
    qsizetype i = fleetAt + 1;
    // Stops at the first word that is not an option, which is the MANIFEST. Options after it
    // belong to COMMAND and are passed on unread.
    for (; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            std::fputs(fleetUsage().toLocal8Bit().constData(), stdout);
            return ExitDone;
        }
        if (argument == QLatin1String("--jobs") || argument.startsWith(QLatin1String("--jobs="))) {
            const QString text =
                argument.contains(u'=') ? argument.section(u'=', 1) : arguments.value(++i);
            bool ok = false;
            run.jobs = text.toInt(&ok);
            // A missing value arrives as an empty string and fails in toInt. The comparison
            // refuses spellings such as "04" or "+4".
            if (!ok || run.jobs < 1 || QString::number(run.jobs) != text)
                return usageError(cliText("--jobs must be a positive number, not '%1'").arg(text));
            continue;
        }
        if (argument == QLatin1String("--json")) {
            run.json = true;
            continue;
        }
        // Ends the fleet's options, so that a manifest whose name begins with '-' can be given.
        if (argument == QLatin1String("--")) {
            ++i;
            break;
        }
        if (argument.startsWith(u'-') && argument.size() > 1)
            return usageError(cliText("unknown fleet option '%1'").arg(argument));
        break;
    }
    // Both calls accept an index past the end and give an empty result, which the checks below
    // turn into messages.
    run.manifest = arguments.value(i);
    run.command = arguments.mid(i + 1);
    if (run.manifest.isEmpty())
        return usageError(cliText("fleet needs a MANIFEST"));
    if (run.command.isEmpty())
        return usageError(cliText("fleet needs a COMMAND to run"));
    if (run.command.first() == QLatin1String("fleet"))
        return usageError(cliText("a fleet runs a command of one register, not another fleet"));
    // Every register's frames in one file would be one tangle.
    const QStringList given = run.globalArguments + run.command;
    for (qsizetype a = 0; a < given.size(); ++a) {
        const QString& argument = given.at(a);
        const bool trace =
            argument == QLatin1String("--trace") || argument.startsWith(QLatin1String("--trace="));
        // The value stands after '=' or in the next argument. A --trace at the very end has an
        // empty value and is refused like one without {name}. This holds for a manifest of one
        // register too.
        const QString value =
            argument.contains(u'=') ? argument.section(u'=', 1) : given.value(a + 1);
        if (trace && !value.contains(kPlaceholder))
            return usageError(cliText("in a fleet, --trace needs {name} in its FILE"));
    }

    const Result<QList<FleetRegister>> registers = readFleetManifest(run.manifest);
    if (!registers) {
        std::fputs(
            QStringLiteral("vantro-cli: %1\n").arg(registers.error()).toLocal8Bit().constData(),
            stderr);
        return ExitDataError;
    }
    // Both before any register is asked.
    if (const QString clash = fleetPortClash(*registers); !clash.isEmpty())
        return usageError(QStringLiteral("%1: %2").arg(run.manifest, clash));
    if (registers->size() > 1) {
        // The paths still hold the placeholder at this point, so one without it would be the same
        // file or folder for each register.
        for (const QString& path : fleetOutputPaths(run.globalArguments, run.command)) {
            if (!path.contains(kPlaceholder))
                return usageError(cliText("with more than one register, '%1' needs {name} in "
                                          "it: every register would write the same one")
                                      .arg(path));
        }
    }
    FleetRun fleet(run, *registers, stdout, stderr);
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::requested, &fleet, &FleetRun::cancel);
    QObject::connect(&fleet, &FleetRun::done, &fleet,
                     [](int code) { QCoreApplication::exit(code); });
    // Started from inside the event loop: an exit() called before exec() has no effect, so a done
    // emitted too early would be lost.
    QTimer::singleShot(0, &fleet, &FleetRun::start);
    return QCoreApplication::exec();
}

// The child's side of the row count that finishMember reads. Outside a fleet the variable is not
// set and nothing is written.
void writeFleetResult(int rows)
{
    const QString path = qEnvironmentVariable(kFleetResultVariable);
    if (path.isEmpty())
        return;
    // QSaveFile puts the file in place at commit(), so the fleet finds a whole number or no file.
    // A failed write is not reported; the register then shows no row count.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(rows) + '\n');
        file.commit();
    }
}

} // namespace vantro
