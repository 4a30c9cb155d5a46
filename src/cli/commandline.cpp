/*
 * Turns the arguments of vantro-cli into a ParsedCommandLine: help or version text, a usage error,
 * or an invocation to run. Parsing takes two passes: a global parser stops at the command's name,
 * then a parser built from that command's options reads the rest, where global options may appear
 * again. Both passes fill the same CliInvocation, so their order decides which value stays. Checks
 * hand back error text, with an empty string for success, and the first error becomes the usage
 * message. Backup commands branch off after the first pass, with the global values already read.
 */
#include "commandline.h"

#include "fields/encodings.h"
#include "historycommands.h"
#include "i18n/language.h"
#include "net/tcpserialline.h"
#include "viewcommands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>
#include <utility>

namespace vantro {

namespace {

// Stands in the help and the errors in place of the first argument, so the texts are the same
// however the program was started.
const QString kProgram = QStringLiteral("vantro-cli");

// Given to both parsers, which is why these options work on either side of the command's name. A
// new entry is accepted and shown in the help at once, but has no effect until readGlobalOptions()
// reads it.
QList<QCommandLineOption> globalOptions()
{
    return {
        {QStringLiteral("port"),
         QStringLiteral("Serial port of the register (default %1), or tcp://HOST:PORT (raw) or "
                        "rfc2217://HOST:PORT (RFC 2217) of a serial device server.")
             .arg(defaultCliPort()),
         QStringLiteral("NAME")},
        {QStringLiteral("config"),
         QStringLiteral("Configuration file; its first line is the register address "
                        "(default fkase.ini in the working directory)."),
         QStringLiteral("FILE")},
        {QStringLiteral("timeout-ms"),
         QStringLiteral("Reply time-out in milliseconds (default 5000)."), QStringLiteral("N")},
        {QStringLiteral("trace"),
         QStringLiteral("Append every frame sent and received, as hex, to FILE."),
         QStringLiteral("FILE")},
        {QStringLiteral("trace-max"),
         QStringLiteral("Keep the trace FILE under MB megabytes (of 1 048 576 bytes): when full "
                        "it becomes FILE.1, replacing the one before, and FILE starts again."),
         QStringLiteral("MB")},
        {QStringLiteral("address"),
         QCoreApplication::translate("Cli", "Register address, 0 to 255; fkase.ini is then not "
                                            "read."),
         QStringLiteral("N")},
        {QStringLiteral("history"),
         QCoreApplication::translate("Cli",
                                     "Keep the history of reads and writes in FILE (an "
                                     "SQLite file) or postgresql://HOST/DATABASE "
                                     "(default ~/.local/share/vantro-setup/history.sqlite)."),
         QStringLiteral("FILE|URL")},
        {QStringLiteral("no-history"),
         QCoreApplication::translate("Cli", "Keep no history of this run.")},
        {QStringLiteral("language"),
         QStringLiteral("Language of the register's messages: sr (Cyrillic), sr@latin or en "
                        "(default sr, or sr@latin when the locale is sr_RS@latin)."),
         QStringLiteral("CODE")},
    };
}

} // namespace

// Gives an error only for a port that isTcpPortName() claims and parseTcpPortName() cannot read.
// Any other name passes unchecked here, so an empty result does not mean that the port exists.
QString networkPortError(const QString& port)
{
    if (!isTcpPortName(port) || parseTcpPortName(port))
        return {};
    // Both values go into one arg() call, so a "%2" typed inside the port is not taken for a
    // placeholder.
    return QCoreApplication::translate("Cli", "'%1' is no network port: write %2")
        .arg(port, tcpPortNameForms());
}

namespace {

// The description is read as UTF-8 because the tax help contains Cyrillic letters, which
// fromLatin1() would garble.
QCommandLineOption valueOption(const char* name, const char* description, const char* value)
{
    return {QString::fromLatin1(name), QString::fromUtf8(description), QString::fromLatin1(value)};
}

// The result feeds the command's parser and, through it, the help; readCommandOptions() also uses
// it to learn which names the command knows. An option added here therefore needs its reading
// added there. The two Write forms return their own lists, while the other commands collect theirs
// step by step according to table and operation.
QList<QCommandLineOption> commandOptions(const CliCommand& command)
{
    if (command.is(TableId::Articles, TableOp::Write)) {
        return {
            valueOption("number", "Article number, 1 to 2100 (required).", "N"),
            valueOption("name", "Name, at most 18 characters (default empty).", "T"),
            valueOption("barcode", "Barcode, at most 13 characters.", "B"),
            valueOption("price", "Price, with the system's decimal separator.", "P"),
            valueOption("quantity", "Quantity, with the system's decimal separator.", "Q"),
            valueOption("group", "Group, 1 to 10 (default 1).", "G"),
            valueOption("tax", "Tax letter: А Г Д Ђ Е Ж И J К (Cyrillic, J Latin; default А).",
                        "L"),
            valueOption("department", "Department, 0 to 10 (default 0).", "D"),
        };
    }
    if (command.is(TableId::Departments, TableOp::Write)) {
        return {
            valueOption("number", "Department number, 1 to 10 (required).", "N"),
            valueOption("name", "Name, at most 18 characters (default empty).", "T"),
            valueOption("price", "Price, with the system's decimal separator.", "P"),
            valueOption("group", "Group, 1 to 10 (default 1).", "G"),
            valueOption("tax", "Tax letter: А Г Д Ђ Е Ж И J К (Cyrillic, J Latin; default А).",
                        "L"),
        };
    }
    QList<QCommandLineOption> options;
    const bool ranged = tableEntry(command.table).rangedRows;
    if (ranged && (command.op == TableOp::Read || command.op == TableOp::Upload))
        options << valueOption("rows",
                               "Rows A to B only (default 1-2100); a read writes just "
                               "their lines.",
                               "A-B");
    // A read offers --rows and --last side by side; readCommandOptions() refuses them when they
    // are given together.
    if (ranged && command.op == TableOp::Read)
        options << valueOption("last", "Read articles 1 to N only: --rows 1-N.", "N");
    if (command.op == TableOp::Upload) {
        options << valueOption("baseline",
                               "The table file of what the register holds (typically the "
                               "last read): send only the rows that differ from it.",
                               "OLD")
                << QCommandLineOption(QStringLiteral("dry-run"),
                                      QStringLiteral("Print what the upload would change and "
                                                     "send nothing."))
                << QCommandLineOption(QStringLiteral("verify"),
                                      QStringLiteral("Read the written rows back; a row that "
                                                     "differs is an error."))
                << QCommandLineOption(
                       QStringLiteral("save-turnover"),
                       QCoreApplication::translate("Cli", "Read the rows to be written first and "
                                                          "keep their turnover in the history "
                                                          "(the default with --baseline)."))
                << QCommandLineOption(
                       QStringLiteral("no-save-turnover"),
                       QCoreApplication::translate("Cli", "Write without reading the turnover "
                                                          "the write clears."))
                << valueOption("columns",
                               "FILE comes from other software: its columns by key, e.g. "
                               "\"number=1,name=2,barcode=5,price=4\" (1-based positions, or "
                               "titles of its first row in double quotes). Columns not named "
                               "keep --baseline's values (else empty).",
                               "SPEC")
                << QCommandLineOption(QStringLiteral("accept-suspicious"),
                                      QStringLiteral("Send changes against --baseline that look "
                                                     "like a spreadsheet's damage (leading "
                                                     "zeros lost, ...) all the same."));
    }
    if (command.op == TableOp::Read)
        options << QCommandLineOption(QStringLiteral("resume"),
                                      QStringLiteral("Read only the rows FILE.partial (left by a "
                                                     "read that ended early) lacks, then write "
                                                     "FILE whole and remove FILE.partial."));
    // sendsRows() is asked of the table's own entry, so the command is looked up again by name. A
    // name that is not found just goes without --blank-missing.
    if (const std::optional<FoundCommand> found = findTableCommand(command.name);
        found && found->command->sendsRows())
        options << QCommandLineOption(QStringLiteral("blank-missing"),
                                      QStringLiteral("Send the rows the file lacks empty, "
                                                     "erasing what the register holds there."));
    // A printing command reaches the --pdf line only if the steps above added nothing. Giving such
    // a command another option up there would take --pdf away from it.
    if (!options.isEmpty())
        return options;
    if (command.prints())
        return {valueOption("pdf", "The PDF file to write (required).", "OUT")};
    return {};
}

// The usage line replaces QCommandLineParser's, which names the program by its full path.
QString helpWithUsage(const QCommandLineParser& parser, const QString& usage)
{
    // Relies on helpText() having its usage on the first line: section() from field 1 keeps what
    // follows the first line break.
    return QStringLiteral("Usage: %1\n").arg(usage) + parser.helpText().section(u'\n', 1);
}

// Table commands are listed from tableList(), so a new one appears here without a change. The
// view, history, fleet, probe and backup lines do not come from that list and are appended one
// after another.
QString globalHelp(const QCommandLineParser& parser)
{
    QString text = helpWithUsage(
        parser,
        kProgram + QStringLiteral(" [--port NAME] [--config FILE] [--timeout-ms N] "
                                  "[--trace FILE] [--address N] [--language CODE] COMMAND [ARGS]"));
    text += QStringLiteral("\nCommands:\n");
    for (const TableEntry& table : tableList()) {
        for (const TableCommand& info : table.commands) {
            const QString name =
                QString::fromLatin1(info.name) +
                (info.file == TableCommand::NoFile ? QString() : QStringLiteral(" FILE"));
            // A width of -26 pads the name on the right so that the summaries line up. "probe
            // [PORT...]", set with the same width below, has 15 characters and gets 11 spaces; a
            // name longer than 26 is not cut but pushes its summary to the right.
            text += QStringLiteral("  %1%2\n").arg(name, -26).arg(QString::fromUtf8(info.summary));
        }
    }
    text += viewCommandsHelp();
    text += historyCommandsHelp();
    text += QStringLiteral("  %1%2\n")
                .arg(QStringLiteral("fleet MANIFEST COMMAND"), -26)
                .arg(QCoreApplication::translate("Cli", "Run COMMAND on every register of "
                                                        "MANIFEST at once ('fleet --help')."));
    text += QStringLiteral("  %1%2\n")
                .arg(QStringLiteral("probe [PORT...]"), -26)
                .arg(QCoreApplication::translate("Cli", "Find the registers on the ports "
                                                        "('probe --help')."));
    text += backupHelpLines();
    // The exit numbers are written out as text, so a change to a code such as ExitCancelled has to
    // be made here too.
    text += QStringLiteral("\n'%1 COMMAND --help' describes the options of a command.\n"
                           "Exit status: 0 done, 1 data, file or configuration error, 2 usage "
                           "error,\n3 no answer from the register, 4 port error, 5 cancelled "
                           "(SIGINT or SIGTERM).\n")
                .arg(kProgram);
    return text;
}

// Builds a fresh result, so whatever was already read into an invocation is dropped. With a
// command the hint names that command's own help, without one the general help.
ParsedCommandLine usageError(const QString& message, const QString& command = {})
{
    ParsedCommandLine result;
    result.kind = ParsedCommandLine::UsageError;
    const QString help = command.isEmpty() ? kProgram + QStringLiteral(" --help")
                                           : kProgram + u' ' + command + QStringLiteral(" --help");
    // The three values are filled in by a single arg() call because the message may quote what the
    // user typed: a "%3" in it stays as it is.
    result.text =
        QStringLiteral("%1: %2\nTry '%3' for more information.\n").arg(kProgram, message, help);
    return result;
}

// A value the editor's list offers: exactly one of the texts first..last.
std::optional<int> listValue(const QString& text, int first, int last)
{
    // toInt() alone would also take "007" or "+7". Both give 7, whose own text is "7", so the
    // comparison turns them down and each number has one accepted spelling.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < first || value > last || QString::number(value) != text)
        return std::nullopt;
    return value;
}

// Reads the command's own options into the invocation; the error text, or empty.
QString readCommandOptions(const QCommandLineParser& parser, CliInvocation& run)
{
    // An option that is not given yields the fallback and no error. On a bad value the error is
    // returned and out keeps what it held, so callers start from a valid number.
    const auto ranged = [&](const char* name, int first, int last, int fallback,
                            int& out) -> QString {
        const QString option = QString::fromLatin1(name);
        if (!parser.isSet(option)) {
            out = fallback;
            return {};
        }
        const QString text = parser.value(option);
        const auto value = listValue(text, first, last);
        if (!value)
            return QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                .arg(option)
                .arg(first)
                .arg(last)
                .arg(text);
        out = *value;
        return {};
    };
    // The length is counted in UTF-16 units, as QString::size() does. An option that is not given
    // leaves out empty, which passes.
    const auto limited = [&](const char* name, int maxLength, QString& out) -> QString {
        const QString option = QString::fromLatin1(name);
        out = parser.value(option);
        if (out.size() > maxLength)
            return QStringLiteral("--%1 takes at most %2 characters").arg(option).arg(maxLength);
        return {};
    };
    // Without --tax the index is 0, so the letter the help calls the default has to stay first in
    // the list of tax letters.
    const auto tax = [&](int& out) -> QString {
        if (!parser.isSet(QStringLiteral("tax"))) {
            out = 0;
            return {};
        }
        const auto index = TaxLetterIndex(parser.value(QStringLiteral("tax")));
        if (!index)
            return QStringLiteral("--tax must be one of %1").arg(TaxLetters().join(u' '));
        out = *index;
        return {};
    };
    // Checks that the option was given, not that its value holds anything. For --number an empty
    // value is caught by the range check that follows it.
    const auto required = [&](const char* name) -> QString {
        if (parser.isSet(QString::fromLatin1(name)))
            return {};
        return QStringLiteral("--%1 is required").arg(QString::fromLatin1(name));
    };

    // Takes the result of each check, including the empty strings of those that passed. Only the
    // first error is reported, so the order of the checks is their order of precedence: a missing
    // --number is named before an overlong --name.
    QStringList errors;
    int number = 0;
    const CliCommand& command = run.command;
    if (command.is(TableId::Articles, TableOp::Write)) {
        ArticleEditor& e = run.article;
        errors << required("number") << ranged("number", 1, kArticleCount, 1, number);
        // The option counts from 1 and the index from 0: --number 2100 gives 2099. The group is
        // shifted in the same way, but the department is not, because its range starts at 0.
        e.numberIndex = number - 1;
        errors << limited("name", 18, e.name) << limited("barcode", 13, e.barcode);
        // Price and quantity are passed on as typed; no check of their format is made here.
        e.price = parser.value(QStringLiteral("price"));
        e.quantity = parser.value(QStringLiteral("quantity"));
        int group = 1;
        errors << ranged("group", 1, 10, 1, group);
        e.groupIndex = group - 1;
        errors << tax(e.taxIndex) << ranged("department", 0, 10, 0, e.departmentIndex);
        run.editor = e;
    } else if (command.is(TableId::Departments, TableOp::Write)) {
        DepartmentEditor& e = run.department;
        errors << required("number") << ranged("number", 1, kDepartmentCount, 1, number);
        e.numberIndex = number - 1;
        errors << limited("name", 18, e.name);
        e.price = parser.value(QStringLiteral("price"));
        int group = 1;
        errors << ranged("group", 1, 10, 1, group);
        e.groupIndex = group - 1;
        errors << tax(e.taxIndex);
        run.editor = e;
    } else if (command.prints()) {
        errors << required("pdf");
        run.pdf = parser.value(QStringLiteral("pdf"));
    }
    // QCommandLineParser warns when it is asked about an option it was never given. The names this
    // command has are collected first, so that given() can answer false for the others without
    // asking the parser.
    QStringList known;
    for (const QCommandLineOption& option : commandOptions(command))
        known += option.names();
    const auto given = [&](const char* name) {
        return known.contains(QLatin1String(name)) && parser.isSet(QString::fromLatin1(name));
    };
    // Two ranges would leave one of them unsaid: the last one given is not a choice to guess.
    if (given("rows") && (parser.values(QStringLiteral("rows")).size() > 1 || given("last")))
        errors << QStringLiteral("--rows may be given once, and not with --last");
    if (given("last") && parser.values(QStringLiteral("last")).size() > 1)
        errors << QStringLiteral("--last may be given once");
    // Only lastRow is written. For --last N to mean rows 1 to N, firstRow must still have a
    // starting value of 1.
    if (given("last")) {
        errors << ranged("last", 1, kArticleCount, kArticleCount, run.lastRow);
        run.rowsGiven = true;
    }
    if (given("rows")) {
        const QString text = parser.value(QStringLiteral("rows"));
        // value() gives an empty text for a part that is not there, and listValue() refuses it, so
        // "10" fails without an index check. "10-20" gives rows 10 to 20, "10-20-30" fails on its
        // three parts, and "20-10" fails on the order.
        const QStringList ends = text.split(u'-');
        const auto first = listValue(ends.value(0), 1, kArticleCount);
        const auto last = listValue(ends.value(1), 1, kArticleCount);
        if (ends.size() != 2 || !first || !last || *last < *first)
            errors << QStringLiteral("--rows must be A-B with 1 <= A <= B <= %1, not '%2'")
                          .arg(kArticleCount)
                          .arg(text);
        else
            std::tie(run.firstRow, run.lastRow) = std::pair(*first, *last);
        // Set after a bad range too, which has no effect: the error makes the caller discard this
        // invocation.
        run.rowsGiven = true;
    }
    if (given("baseline"))
        run.baseline = parser.value(QStringLiteral("baseline"));
    // A switch the command does not offer comes out false, so these lines need no test of the
    // operation.
    run.blankMissing = given("blank-missing");
    run.resume = given("resume");
    run.dryRun = given("dry-run");
    run.verify = given("verify");
    // With neither switch given, saveTurnover keeps its initial value. That keeps "not said" apart
    // from a plain yes or no, which matters because the help describes a default that depends on
    // --baseline.
    if (given("save-turnover") && given("no-save-turnover"))
        errors << QCoreApplication::translate("Cli", "--save-turnover and --no-save-turnover "
                                                     "exclude each other");
    else if (given("save-turnover") || given("no-save-turnover"))
        run.saveTurnover = given("save-turnover");
    run.acceptSuspicious = given("accept-suspicious");
    if (given("columns"))
        run.columns = parser.value(QStringLiteral("columns"));
    // Without this step value(0) could return the empty string of a check that passed and hide a
    // later error. Once the list is empty, value(0) itself gives the empty string that means
    // success.
    errors.removeAll(QString());
    return errors.value(0);
}

// Global options may also follow the command; a value given there wins.
QString readGlobalOptions(const QCommandLineParser& parser, CliInvocation& run)
{
    // Runs once for each parser on the same invocation. Fields are written only when their option
    // is set, so the second pass leaves alone what was given before the command; a default
    // assigned here would wipe it out.
    if (parser.isSet(QStringLiteral("port"))) {
        run.port = parser.value(QStringLiteral("port"));
        if (const QString error = networkPortError(run.port); !error.isEmpty())
            return error;
    }
    if (parser.isSet(QStringLiteral("config")))
        run.config = parser.value(QStringLiteral("config"));
    if (parser.isSet(QStringLiteral("trace")))
        run.trace = parser.value(QStringLiteral("trace"));
    if (parser.isSet(QStringLiteral("address"))) {
        const QString text = parser.value(QStringLiteral("address"));
        const auto value = listValue(text, 0, 255);
        if (!value)
            return QCoreApplication::translate("Cli",
                                               "--address must be a number from 0 to 255, not "
                                               "'%1'")
                .arg(text);
        // The address stays text, but only after listValue() has accepted it as a plain decimal:
        // "255" gets through, "0255" and "256" do not.
        run.address = text;
    }
    if (parser.isSet(QStringLiteral("history")))
        run.history = parser.value(QStringLiteral("history"));
    // Can only be switched on: a --no-history before the command is not undone by a --history
    // after it, and both values then stand in the invocation.
    if (parser.isSet(QStringLiteral("no-history")))
        run.noHistory = true;
    if (parser.isSet(QStringLiteral("language"))) {
        run.language = parser.value(QStringLiteral("language"));
        if (!parseLanguage(run.language))
            return QStringLiteral("--language must be one of %1, not '%2'")
                .arg(languageCodes().join(QStringLiteral(", ")), run.language);
    }
    if (parser.isSet(QStringLiteral("timeout-ms"))) {
        const QString text = parser.value(QStringLiteral("timeout-ms"));
        // The upper limit is one day, 24 * 3600 * 1000 = 86 400 000 ms, which leaves plenty of
        // room in an int for a margin added later.
        const auto value = listValue(text, 1, 24 * 3600 * 1000);
        if (!value)
            return QStringLiteral("--timeout-ms must be a positive number of milliseconds, not "
                                  "'%1'")
                .arg(text);
        run.timeoutMs = *value;
    }
    if (parser.isSet(QStringLiteral("trace-max"))) {
        const QString text = parser.value(QStringLiteral("trace-max"));
        const auto value = listValue(text, 1, 1024 * 1024);
        if (!value)
            return QStringLiteral("--trace-max must be a positive number of megabytes, not '%1'")
                .arg(text);
        // Widened before multiplying: 2048 MB are 2 147 483 648 bytes, one more than a 32-bit int
        // can hold. The largest value allowed, 1 048 576 MB, gives 2^40.
        run.traceMaxBytes = qint64(*value) * 1024 * 1024;
    }
    return {};
}

void setUpGlobalParser(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Programs the Vantro fiscal cash register over its serial line."));
    parser.addOptions(globalOptions());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("What to do (below)."),
                                 QStringLiteral("COMMAND [ARGS]"));
    // Makes parsing stop at the first word that is not an option, so everything from the command's
    // name onwards comes back as positional arguments. Without it a command's option such as
    // --rows would be an unknown option here, and cliCommandIndex() could not count back to the
    // name.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

} // namespace

QList<QCommandLineOption> cliGlobalOptions()
{
    return globalOptions();
}

// The help of --port quotes this value, so it follows a change made here.
QString defaultCliPort()
{
    return QStringLiteral("/dev/ttyS0");
}

// Finds where the command's name stands, or nothing when parsing fails or no command is given. The
// name and all that follows it are positional, so counting them back from the end leads to it:
// "vantro-cli --port X CMD FILE" has 5 arguments, 2 of them positional, which gives index 3.
std::optional<qsizetype> cliCommandIndex(const QStringList& arguments)
{
    // Asked for the same arguments seven times before the first request (which program, which
    // command), each time building the whole parser: the last answer is kept.
    static std::optional<std::pair<QStringList, std::optional<qsizetype>>> last;
    // The outer optional tells whether an answer is kept, the inner one whether a command was
    // found, so "no command" is remembered too. The answer is replaced without a lock, so calls
    // must come from one thread.
    if (!last || last->first != arguments) {
        QCommandLineParser parser;
        setUpGlobalParser(parser);
        std::optional<qsizetype> index;
        if (parser.parse(arguments) && !parser.positionalArguments().isEmpty())
            index = arguments.size() - parser.positionalArguments().size();
        last.emplace(arguments, index);
    }
    return last->second;
}

QString cliLanguageOption(const QStringList& arguments)
{
    QCommandLineParser parser;
    setUpGlobalParser(parser);
    // The result of parse() is not looked at and the code is not checked, so the caller may get an
    // empty or unknown language. A --language after the command is not seen, since it counts as
    // positional here.
    parser.parse(arguments);
    return parser.value(QStringLiteral("language"));
}

bool cliNeedsGui(const QStringList& arguments)
{
    const std::optional<qsizetype> at = cliCommandIndex(arguments);
    // Compares only the word in the command's place, so a file of that name after another command
    // does not count.
    return at && arguments.at(*at) == QLatin1String("print-articles");
}

// Expects the program's name as the first argument, since parse() skips it. The order of the steps
// decides which error the user sees, and each early return ends the parse with either a finished
// text or a fresh error result.
ParsedCommandLine parseCliArguments(const QStringList& arguments)
{
    QCommandLineParser global;
    setUpGlobalParser(global);
    if (!global.parse(arguments))
        return usageError(global.errorText());

    ParsedCommandLine result;
    // addHelpOption() also registers --help-all, which gets the same text. Help and version are
    // answered before the option values are checked, so they work next to a malformed --address.
    if (global.isSet(QStringLiteral("help")) || global.isSet(QStringLiteral("help-all"))) {
        result.kind = ParsedCommandLine::Help;
        result.text = globalHelp(global);
        return result;
    }
    if (global.isSet(QStringLiteral("version"))) {
        result.kind = ParsedCommandLine::Version;
        result.text = kProgram + u' ' + QStringLiteral(VANTRO_VERSION) + u'\n';
        return result;
    }
    // A reference into result, so each later step fills the very object that is returned at the
    // end.
    CliInvocation& run = result.invocation;
    if (const QString error = readGlobalOptions(global, run); !error.isEmpty())
        return usageError(error);

    const QStringList rest = global.positionalArguments();
    if (rest.isEmpty())
        return usageError(QStringLiteral("no command given"));
    // Passes on the arguments before the command's name, the name with what follows it, and the
    // result with the global values in it. With 5 arguments and 2 of them in rest, the first part
    // holds 3.
    if (isBackupCommand(rest.first()))
        return parseBackupCommand(arguments.mid(0, arguments.size() - rest.size()), rest, result);
    const std::optional<FoundCommand> found = findTableCommand(rest.first());
    if (!found)
        return usageError(QStringLiteral("unknown command '%1'").arg(rest.first()));
    const TableCommand* info = found->command;
    const QString name = QString::fromLatin1(info->name);
    // Must be set before the second parser is built, because commandOptions() selects the options
    // by it.
    run.command = {found->table->id, info->op, name};
    run.fileUse = info->file;

    // Keeps Qt's default mode, so the options may stand before or after FILE. It has no version
    // option: --version after a command is an unknown option.
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(info->summary));
    parser.addOptions(globalOptions());
    parser.addOptions(commandOptions(run.command));
    parser.addHelpOption();
    if (info->file != TableCommand::NoFile)
        parser.addPositionalArgument(QStringLiteral("FILE"),
                                     info->file == TableCommand::InputFile
                                         ? QStringLiteral("The file to load; - reads standard "
                                                          "input.")
                                         : QStringLiteral("The file to save; left as it was unless "
                                                          "the whole read succeeds. - writes to "
                                                          "standard output."));
    // The command name stands where a parser expects the program.
    if (!parser.parse(rest))
        return usageError(parser.errorText(), name);
    // Answered before FILE and the required options are checked, so the help can be had without
    // them.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        result.kind = ParsedCommandLine::Help;
        result.text = helpWithUsage(
            parser,
            QStringLiteral("%1 [global options] %2 [options]%3")
                .arg(kProgram, name,
                     info->file == TableCommand::NoFile ? QString() : QStringLiteral(" FILE")));
        return result;
    }
    // The second pass over the same invocation: with --timeout-ms 1000 before the command and 3000
    // after it, 3000 stays.
    if (const QString error = readGlobalOptions(parser, run); !error.isEmpty())
        return usageError(error, name);

    const QStringList positional = parser.positionalArguments();
    // Serves as the number of arguments expected and as the index of the first one too many: with
    // FILE expected and "a b" given, at(1) names "b".
    const qsizetype wanted = info->file == TableCommand::NoFile ? 0 : 1;
    if (positional.size() < wanted)
        return usageError(QStringLiteral("%1 needs a FILE").arg(name), name);
    if (positional.size() > wanted)
        return usageError(QStringLiteral("unexpected argument '%1'").arg(positional.at(wanted)),
                          name);
    run.file = positional.value(0);
    // An argument given as an empty string passes the count above, so it has to be refused here.
    if (run.file.isEmpty() && wanted > 0)
        return usageError(QStringLiteral("%1 needs a FILE").arg(name), name);

    // Comes after the checks on FILE, so a missing file is reported before a bad --rows.
    if (const QString error = readCommandOptions(parser, run); !error.isEmpty())
        return usageError(error, name);
    // Reached only when every check above has passed; the error and help returns have set a kind
    // of their own.
    result.kind = ParsedCommandLine::Run;
    return result;
}

} // namespace vantro
