#pragma once

#include "base/result.h"
#include "childprocess.h"

#include "history/historystore.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vantro {

// One register of a fleet manifest: a line `NAME PORT [ADDRESS]`.
struct FleetRegister
{
    QString name;
    QString port;
    QString address; // empty: the configuration file's
    int line = 0;    // in the manifest, from 1
};

// A register's name goes into file paths and into a command line: letters, digits, '-' and
// '_' only, beginning with a letter or a digit (so that no name is taken for an option).
bool isFleetName(const QString& name);

// The manifest's registers in their order; '#' starts a comment, blank lines are skipped. The
// error names the line.
Result<QList<FleetRegister>> readFleetManifest(const QString& path);

// `{name}` replaced by the register's name in every argument.
QStringList withFleetName(const QStringList& arguments, const QString& name);

// Why the manifest cannot run as one fleet (a port on two lines: two runs on one line throw
// each other off), or empty.
QString fleetPortClash(const QList<FleetRegister>& registers);

// The files and folders a register's command writes, {name} not yet replaced: the table file of
// a read, a backup's folder, a report's PDF. Empty when the command is none of vantro-cli's
// table or backup commands.
QStringList fleetOutputPaths(const QStringList& globalArguments, const QStringList& command);

// Where `fleet` stands among the arguments (arguments[0] is the program): the first argument
// that is neither an option nor an option's value. Null when the command is another one.
std::optional<qsizetype> fleetCommandIndex(const QStringList& arguments);

// What a fleet run is asked to do.
struct FleetInvocation
{
    QString program;             // the vantro-cli each register runs
    QStringList globalArguments; // the options before "fleet", for every register
    QString manifest;
    int jobs = 0;        // at most this many at once; 0: as many as the descriptors allow
    QStringList command; // COMMAND [ARGS], {name} not yet replaced
    bool json = false;   // the table as one JSON array
};

// How many registers may run at once when --jobs does not say: each run holds about four of
// the fleet's descriptors (its pipes and its process descriptor), and some stay for the fleet.
int fleetJobsForDescriptors();

// One run of a command per register, each in a vantro-cli process of its own, at most `jobs`
// at once. A register's failure ends only its own process. Prints a line on `log` as each
// register ends (with the last words of one that failed) and the table at the end on `out`;
// done() with the worst exit status.
class FleetRun : public QObject
{
    Q_OBJECT
public:
    FleetRun(FleetInvocation invocation, QList<FleetRegister> registers, std::FILE* out,
             std::FILE* log, QObject* parent = nullptr);
    ~FleetRun() override;

    void start();
    // SIGINT or SIGTERM: the registers that run are asked to stop (SIGTERM), those not started
    // yet are not started; the table follows as usual. A second call kills the runs.
    void cancel();

signals:
    void done(int exitCode);

private:
    struct Member
    {
        FleetRegister target;
        std::unique_ptr<ChildProcess> process;
        QElapsedTimer clock;
        double seconds = 0;
        int exitCode = -1;
        bool crashed = false;
        bool started = false;
        bool signalled = false; // the fleet sent it a stop signal or killed it
        std::optional<int> rows;
        QByteArray outPending;
        QByteArray errTail;
        QString historyError; // the events it handed over could not be kept
    };
    // A register's last events, handed over to be kept with those of the others that end in
    // the same moment.
    struct HandedOver
    {
        std::size_t member;
        QString where;
        QList<HistoryEvent> events;
    };

    void launchNext();
    void finishMember(Member& member);
    // Where the register's run hands over its last events.
    QString historyFile(const Member& member) const;
    // The handed-over events in one transaction a history, then their registers' ends.
    void keepHandedOver();
    // The line of a register that ended, and the next one started (or the fleet's end).
    void completeMember(Member& member);
    QStringList argumentsFor(const Member& member) const;
    // The table, or with --json the array, on standard output.
    void printResults();
    void printTable();
    void printJson();
    // Where a register's own output lines go: beside the table, or away from the JSON.
    std::FILE* registerOutput() const { return m_run.json ? m_log : m_out; }
    QString resultText(const Member& member) const;
    QString lastWords(const Member& member) const;
    void removePartialFiles(const Member& member) const;
    int statusOf(const Member& member) const;

    FleetInvocation m_run;
    std::vector<Member> m_members;
    std::FILE* m_out;
    std::FILE* m_log;
    QTemporaryDir m_results;
    QList<QByteArray> m_environment; // the fleet's own, for every run
    QList<HandedOver> m_handedOver;
    std::map<QString, std::unique_ptr<HistoryStore>> m_stores; // by location, opened once
    qsizetype m_next = 0;
    int m_running = 0;
    bool m_cancelled = false;
    QElapsedTimer m_cancelClock; // since the first stop request
};

// vantro-cli [global options] fleet [--jobs N] MANIFEST COMMAND [ARGS]: the exit status.
// arguments[fleetAt] is "fleet".
int runFleet(const QStringList& arguments, qsizetype fleetAt);

// A register's run tells the fleet how many rows it moved: a file named by this environment
// variable, written at the end of any vantro-cli run that has it.
inline constexpr char kFleetResultVariable[] = "VANTRO_FLEET_RESULT";
void writeFleetResult(int rows);

} // namespace vantro
