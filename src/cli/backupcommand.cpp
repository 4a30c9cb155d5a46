// The command line of backup and restore: checked here, run as the table commands they take.

#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace vantro {

namespace {

// The two command words. parseBackupCommand tests for kRestore alone and takes anything else as a
// backup, so its caller has to ask isBackupCommand first.
const QString kBackup = QStringLiteral("backup");
const QString kRestore = QStringLiteral("restore");

// The result for a line that cannot run. Both values go in through one arg call, which fills the
// places in a single pass, so a "%2" that the user typed as an argument stays as typed in the
// message.
ParsedCommandLine usage(const QString& command, const QString& message)
{
    ParsedCommandLine result;
    result.kind = ParsedCommandLine::UsageError;
    result.text =
        QStringLiteral("vantro-cli: %1\nTry 'vantro-cli %2 --help' for more information.\n")
            .arg(message, command);
    return result;
}

} // namespace

bool isBackupCommand(const QString& name)
{
    return name == kBackup || name == kRestore;
}

QString backupHelpLines()
{
    // A negative field width pads on the right: "backup DIR" has 10 characters and gets 16 spaces,
    // so the descriptions line up at the same column.
    return QStringLiteral("  %1%2\n  %3%4\n")
        .arg(QStringLiteral("backup DIR"), -26)
        .arg(cliText("Read the three tables into DIR, with a manifest; all or nothing."))
        .arg(QStringLiteral("restore DIR"), -26)
        .arg(cliText("Write a backup's three tables to the register."));
}

// `rest` begins with the command word and so must not be empty; `leading` holds the arguments for
// the table commands that came before it. `result` arrives with what the caller has already set,
// and is returned with the backup's fields filled in, or replaced by a usage error.
ParsedCommandLine parseBackupCommand(const QStringList& leading, const QStringList& rest,
                                     ParsedCommandLine result)
{
    const QString& command = rest.first();
    const bool restore = command == kRestore;
    // The global options may follow the command too; they are handed on to the table commands.
    const QList<QCommandLineOption> globals = cliGlobalOptions();
    QCommandLineParser parser;
    parser.addOptions(globals);
    parser.addHelpOption();
    // The restore options are declared for restore alone, so "backup DIR --verify" fails as an
    // unknown option instead of being silently ignored.
    if (restore) {
        parser.setApplicationDescription(
            cliText("Checks DIR's manifest, then uploads its articles and departments and writes "
                    "its operators. A file missing or not as the manifest says is refused before "
                    "the first frame."));
        parser.addOption({QStringLiteral("baseline"),
                          cliText("An older backup, taken as what the register holds: only the "
                                  "rows that differ from it are sent."),
                          QStringLiteral("OLD_DIR")});
        parser.addOption({QStringLiteral("verify"),
                          cliText("Read the written rows back; a row that differs is an error.")});
        parser.addOption({QStringLiteral("accept-suspicious"),
                          cliText("Send changes against --baseline that look like a "
                                  "spreadsheet's damage all the same.")});
    } else {
        parser.setApplicationDescription(
            cliText("Reads articles, departments and operators into DIR (\"Cash_artikli.CSV\", "
                    "\"Cash_odeljenja.CSV\", \"Cash_kasiri.CSV\", \"vantro-backup.json\"). DIR "
                    "appears only when all three reads are complete; an older backup there is "
                    "replaced then, and stays whole otherwise."));
    }
    parser.addPositionalArgument(QStringLiteral("DIR"), cliText("The backup directory."));
    // parse, unlike process, neither prints nor exits, so errors go back to the caller. It skips
    // the first element as the program's name, which here is the command word.
    if (!parser.parse(rest))
        return usage(command, parser.errorText());
    // Asked before DIR is checked, so that "restore --help" works without one.
    if (parser.isSet(QStringLiteral("help"))) {
        result.kind = ParsedCommandLine::Help;
        // The first line of Qt's help text is its own usage line; section drops it in favour of
        // the one built here.
        result.text =
            QStringLiteral("Usage: vantro-cli [global options] %1\n")
                .arg(restore
                         ? QStringLiteral(
                               "restore DIR [--baseline OLD_DIR] [--verify] [--accept-suspicious]")
                         : QStringLiteral("backup DIR")) +
            parser.helpText().section(u'\n', 1);
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty() || positional.first().isEmpty())
        return usage(command, cliText("%1 needs a DIR").arg(command));
    if (positional.size() > 1)
        return usage(command, cliText("unexpected argument '%1'").arg(positional.at(1)));
    // BackupRun takes an empty baseline as none given, so without this test --baseline "" would
    // send the whole tables instead of the differences.
    if (restore && parser.isSet(QStringLiteral("baseline")) &&
        parser.value(QStringLiteral("baseline")).isEmpty())
        return usage(command, cliText("--baseline needs an OLD_DIR"));

    BackupCommand& backup = result.invocation.backup;
    backup.mode = restore ? BackupCommand::Restore : BackupCommand::Backup;
    backup.dir = positional.first();
    // Testing `restore` first keeps the parser from being asked for options that were never
    // declared for a backup.
    backup.baseline = restore ? parser.value(QStringLiteral("baseline")) : QString();
    backup.verify = restore && parser.isSet(QStringLiteral("verify"));
    backup.acceptSuspicious = restore && parser.isSet(QStringLiteral("accept-suspicious"));
    backup.tableArguments = leading;
    CliInvocation& run = result.invocation;
    for (const QCommandLineOption& option : globals) {
        // "--port=X" and "--port X" both become the two words "--port" and "X", placed after the
        // leading ones. This expects a global option to take a value; a plain flag would be
        // followed by an empty word.
        const QString name = option.names().first();
        if (parser.isSet(name))
            backup.tableArguments << QStringLiteral("--") + name << parser.value(name);
    }
    // The table commands get these through tableArguments; the copies here are for BackupRun's own
    // use, such as the manifest. Options not given after the command leave the values that came in
    // with `result`.
    if (parser.isSet(QStringLiteral("port")))
        run.port = parser.value(QStringLiteral("port"));
    if (parser.isSet(QStringLiteral("config")))
        run.config = parser.value(QStringLiteral("config"));
    if (parser.isSet(QStringLiteral("address")))
        run.address = parser.value(QStringLiteral("address"));
    result.kind = ParsedCommandLine::Run;
    return result;
}

} // namespace vantro
