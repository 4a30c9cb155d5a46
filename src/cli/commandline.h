#pragma once

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "tables/tablelist.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <any>
#include <optional>

namespace vantro {

// vantro-cli's own messages, in English, under the translation context "Cli".
inline QString cliText(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

// Exit status of vantro-cli; scripts test these.
enum CliExit : int {
    ExitDone = 0,
    ExitDataError = 1, // data, file or configuration
    ExitUsage = 2,
    ExitNoAnswer = 3,
    ExitPortError = 4, // the port did not open or broke during the transfer
    ExitCancelled = 5, // SIGINT or SIGTERM: the exchange in flight finished, no file written
};

// A command of vantro-cli: one operation of one table (print-articles runs none).
struct CliCommand
{
    TableId table = TableId::Articles;
    std::optional<TableOp> op;
    QString name;

    bool is(TableId t, std::optional<TableOp> o) const { return table == t && op == o; }
    // The print command: it only turns a file into a report.
    bool prints() const { return !op; }
};

// The options every command takes (--port, --config, ...), for the fleet's own parsing.
QList<QCommandLineOption> cliGlobalOptions();

// Why a port name is a malformed network name (tcp:// or rfc2217:// without a HOST:PORT
// after it), or empty: such a name is a usage error, not a port that fails to open.
QString networkPortError(const QString& port);

// The first serial port of the machine: the register port when --port names none.
QString defaultCliPort();

// backup DIR, restore DIR [--baseline OLD_DIR] [--verify]: whole-register commands, each run as
// the table commands it takes, given `tableArguments` (the program and the global options).
struct BackupCommand
{
    enum Mode { None, Backup, Restore };
    Mode mode = None;
    QString dir;
    QString baseline;
    bool verify = false;
    bool acceptSuspicious = false;
    QStringList tableArguments;
};

// One run of vantro-cli as the command line asks for it, checked against the editor lists.
struct CliInvocation
{
    QString port = defaultCliPort();
    QString config = QStringLiteral("fkase.ini");
    QString address; // --address: used instead of the configuration file's; empty when not given
    int timeoutMs = 5000;
    QString trace;
    qint64 traceMaxBytes = 0; // --trace-max MB; 0: no limit
    QString language;         // --language: sr, sr@latin or en; empty follows the locale
    QString history;          // --history FILE|URL; empty: the user's data folder
    bool noHistory = false;
    CliCommand command;
    TableCommand::File fileUse = TableCommand::NoFile;
    QString file; // the table file read or written
    QString pdf;  // print-articles
    // read-articles, upload-articles: the rows (--rows A-B; --last N is 1-N)
    int firstRow = 1;
    int lastRow = kArticleCount;
    bool rowsGiven = false;
    // The uploads: what the register holds (a table file), preview only, read back after.
    QString baseline;
    bool dryRun = false;
    // The uploads and write-operators: rows the file lacks are sent empty instead of refused.
    bool blankMissing = false;
    // The reads: complete FILE from FILE.partial, reading only the rows it lacks.
    bool resume = false;
    // A restore's uploads: the backup's records as the register sent them (no option sets it).
    QString records;
    bool verify = false;
    // Read the rows an upload writes, and keep them in the history, before writing: by default
    // with a baseline, asked for (--save-turnover) for a whole-table upload.
    std::optional<bool> saveTurnover;
    QString columns; // --columns: the input file's columns, when another program wrote it
    bool acceptSuspicious = false; // --accept-suspicious: the guard against a spreadsheet's damage
    ArticleEditor article;
    DepartmentEditor department;
    // The editor of the command's single write (one of the above), for its table's exchanges.
    std::any editor;
    BackupCommand backup;
};

struct ParsedCommandLine
{
    enum Kind { Run, Help, Version, UsageError };
    Kind kind = UsageError;
    CliInvocation invocation;
    // Help or version text (for standard output), or the usage error (for standard error).
    QString text;
};

// arguments[0] is the program; options follow GNU conventions and may stand before or after
// the command.
ParsedCommandLine parseCliArguments(const QStringList& arguments);

// backup and restore (backupcommand.cpp): `leading` are the arguments before the command, `rest`
// the command and what follows; `result` holds the global options read so far.
bool isBackupCommand(const QString& name);
ParsedCommandLine parseBackupCommand(const QStringList& leading, const QStringList& rest,
                                     ParsedCommandLine result);
QString backupHelpLines();

// Where the command word stands in `arguments`, after the global options; none for --help alone
// or a usage error.
std::optional<qsizetype> cliCommandIndex(const QStringList& arguments);
// The --language given before the command word (the commands outside the table list take it
// there); empty when none.
QString cliLanguageOption(const QStringList& arguments);
// Whether the command line asks for the one command that paints (and so needs QtGui).
bool cliNeedsGui(const QStringList& arguments);

} // namespace vantro
