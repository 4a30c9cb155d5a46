/*
 * Parses and runs two commands that work on files alone, and turns the outcome into an exit
 * status. viewCommand() picks the command word and runViewCommand() passes the arguments on to its
 * function, where parse() settles help and usage errors before an input is opened. The trace
 * command streams its input through a TraceDecoder to standard output. The report loads its
 * tables, sums them up, and draws when no article row has an unreadable turnover. A wrong call
 * ends in ExitUsage, a failing file or bad data in ExitDataError.
 */
#include "viewcommands.h"

#include "clinotifier.h"
#include "commandline.h"
#include "stdstreams.h"

#include "articles/articletable.h"
#include "base/diskfiles.h"
#include "decode/tracefile.h"
#include "departments/departmenttable.h"
#include "fields/amount.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "painting.h"
#include "tables/tablelist.h"
#include "turnover/turnover.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace vantro {

namespace {

const QString kDecodeTrace = QStringLiteral("decode-trace");
const QString kTurnoverReport = QStringLiteral("turnover-report");

QString tr(const char* text)
{
    return QCoreApplication::translate("Cli", text);
}

int usage(const QString& command, const QString& message)
{
    std::fputs(QStringLiteral("vantro-cli: %1\nTry 'vantro-cli %2 --help' for more information.\n")
                   .arg(message, command)
                   .toUtf8()
                   .constData(),
               stderr);
    return ExitUsage;
}

void print(std::FILE* out, const QString& text)
{
    std::fputs(text.toUtf8().constData(), out);
}

// The command's own arguments parsed; nothing after reporting a usage error or printing help.
std::optional<int> parse(QCommandLineParser& parser, const QString& command,
                         const QStringList& arguments, const QString& usageLine)
{
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), tr("The file to read."));
    // QCommandLineParser::parse() skips the first element as the program name, so the command word
    // is moved there: {vantro-cli, --x, decode-trace, FILE} becomes {decode-trace, --x, FILE}. One
    // match is removed, so a FILE after the command that has the same name stays.
    QStringList rest = arguments.mid(1);
    rest.removeOne(command);
    rest.prepend(command);
    // The global options are known so that they may stand anywhere; these commands ignore them.
    for (QCommandLineOption option : cliGlobalOptions()) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // parse() returns false on an error where process() would end the program, and it does not act
    // on --help, which is why that is tested next.
    if (!parser.parse(rest))
        return usage(command, parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        // The first line of helpText() is Qt's own usage line; section() from 1 drops it in favour
        // of the one given. Help is answered before FILE is counted, so --help works without a
        // FILE.
        print(stdout, QStringLiteral("Usage: vantro-cli %1\n").arg(usageLine) +
                          parser.helpText().section(u'\n', 1));
        return ExitDone;
    }
    if (parser.positionalArguments().size() != 1)
        return usage(command, tr("%1 needs one FILE").arg(command));
    return std::nullopt;
}

int decodeTraceCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Print the trace file FILE decoded, one line a frame."));
    parser.addOption({QStringLiteral("register-side"),
                      tr("FILE is the register's side, as vantro-sim --verbose logs it.")});
    if (const auto done = parse(parser, kDecodeTrace, arguments,
                                kDecodeTrace + QStringLiteral(" [--register-side] FILE")))
        return *done;
    const QString path = parser.positionalArguments().first();
    CliNotifier notifier(stderr, false);
    // Standard input, or a regular file of any length: decoded as it is read.
    const bool standardInput = path == QStringLiteral("-");
    // A descriptor from openInputFile() is closed after decoding; standard input is not ours to
    // close.
    const Result<int> opened = standardInput ? Result<int>::ok(STDIN_FILENO) : openInputFile(path);
    if (!opened) {
        notifier.report(path + QStringLiteral(": ") + opened.error());
        return ExitDataError;
    }
    TraceDecoder decoder(tableCommands(), systemDecimalSeparator(),
                         parser.isSet(QStringLiteral("register-side")) ? TraceSide::Register
                                                                       : TraceSide::Tool);
    bool bad = false;
    const Status read = decodeTraceStream(
        *opened, decoder,
        [](const QByteArray& lines) {
            std::fwrite(lines.constData(), 1, size_t(lines.size()), stdout);
        },
        [&](qint64 line) {
            bad = true;
            std::fflush(stdout);
            notifier.report(tr("%1, line %2: not a trace line").arg(path).arg(line));
        });
    if (!standardInput)
        ::close(*opened);
    // A full disk under the output is a failure, not a decoded trace.
    errno = 0;
    // ferror() also catches an fwrite that failed earlier. The flush may then succeed and leave
    // errno at 0, and EIO stands in for the lost reason.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        notifier.report(QStringLiteral("-: ") +
                        fileErrorText(errno != 0 ? errno : EIO, FileAccess::Write));
        return ExitDataError;
    }
    if (!read) {
        notifier.report(path + QStringLiteral(": ") + read.error());
        return ExitDataError;
    }
    // A bad line does not stop the decoding; it shows in the exit status once the whole input is
    // through.
    return bad ? ExitDataError : ExitDone;
}

int turnoverReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Render the turnover of the article file FILE: the top 20 articles as bars and each "
           "department's share, largest turnover first."));
    parser.addOption({QStringLiteral("pdf"), tr("The PDF file to write."), QStringLiteral("OUT")});
    parser.addOption(
        {QStringLiteral("png"), tr("The picture (PNG) to write."), QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("departments"),
                      tr("The department file: the departments' names and own turnovers."),
                      QStringLiteral("FILE")});
    if (const auto done = parse(parser, kTurnoverReport, arguments,
                                kTurnoverReport + QStringLiteral(" FILE [--pdf OUT] [--png OUT] "
                                                                 "[--departments FILE]")))
        return *done;
    const QString pdf = parser.value(QStringLiteral("pdf"));
    const QString png = parser.value(QStringLiteral("png"));
    if (pdf.isEmpty() && png.isEmpty())
        return usage(kTurnoverReport, tr("--pdf OUT or --png OUT is required"));
    CliNotifier notifier(stderr, false);
    // Tested before a table is read, so a program without the painting fails at once.
    if (!painting().turnoverPdf) {
        notifier.report(QStringLiteral("turnover-report needs vantro-cli-paint"));
        return ExitDataError;
    }
    const QChar separator = FieldSeparator().at(0);
    ArticleTable articles;
    QString articleFile = parser.positionalArguments().first();
    // The picture written over the table it is drawn from would lose the table.
    for (const QString& out : {pdf, png}) {
        const QFileInfo target(out);
        for (const QString& in : {articleFile, parser.value(QStringLiteral("departments"))}) {
            // canonicalFilePath() resolves links and relative parts, so a.csv and ./a.csv match.
            // It is empty for a path that does not exist, hence exists(): two missing files would
            // otherwise compare equal.
            if (!out.isEmpty() && !in.isEmpty() && target.exists() &&
                target.canonicalFilePath() == QFileInfo(in).canonicalFilePath())
                return usage(kTurnoverReport,
                             tr("%1 is an input file; the picture must go elsewhere").arg(out));
        }
    }
    // Must outlive both loads below, because its temporary folder holds the copy articleFile then
    // points to.
    StandardStreams streams;
    if (StandardStreams::names(articleFile)) {
        const Result<QString> input = streams.inputFile();
        if (!input) {
            notifier.report(input.error());
            return ExitDataError;
        }
        articleFile = *input;
    }
    if (const Status loaded = tableEntry(TableId::Articles).load(articles, articleFile, separator);
        !loaded) {
        notifier.report(articleFile + QStringLiteral(": ") + loaded.error());
        return ExitDataError;
    }
    // The same file is gone through again, now for the turnovers of the articles just loaded, so
    // the order of the two loads matters.
    if (const Status loaded = loadArticleTurnovers(articles, articleFile, separator); !loaded) {
        notifier.report(articleFile + QStringLiteral(": ") + loaded.error());
        return ExitDataError;
    }
    // Stays empty without --departments, and summarizeTurnover() then gets a null pointer.
    std::optional<DepartmentTable> departments;
    if (parser.isSet(QStringLiteral("departments"))) {
        const QString file = parser.value(QStringLiteral("departments"));
        departments.emplace();
        if (const Status loaded =
                tableEntry(TableId::Departments).load(*departments, file, separator);
            !loaded) {
            notifier.report(file + QStringLiteral(": ") + loaded.error());
            return ExitDataError;
        }
    }
    const QString sep = systemDecimalSeparator();
    const TurnoverSummary summary =
        summarizeTurnover(articles, departments ? &*departments : nullptr, sep);
    // A turnover that is no amount (NaN, inf, 1e29, negative) is a data error, as on upload.
    for (const int row : summary.unreadableArticleRows)
        notifier.report(tr("row %1: the turnover is no amount").arg(row));
    // Leaves after the loop has named all the bad rows, and before a picture is written.
    if (!summary.unreadableArticleRows.isEmpty())
        return ExitDataError;
    // An output that was not asked for counts as written. The writer returns an error text, empty
    // on success.
    const auto write = [&](const QString& path, auto writer) {
        if (path.isEmpty())
            return true;
        const QString error = writer(summary, path, sep);
        if (error.isEmpty())
            return true;
        notifier.report(path + QStringLiteral(": ") + error);
        return false;
    };
    // The PNG is not tried when the PDF fails; a PDF already written stays when the PNG fails.
    const bool written = write(pdf, painting().turnoverPdf) && write(png, painting().turnoverPng);
    return written ? ExitDone : ExitDataError;
}

} // namespace

// Looks at one word, the one cliCommandIndex() points to, so a FILE called decode-trace does not
// choose the command. No index gives an empty word, which matches neither name.
std::optional<QString> viewCommand(const QStringList& arguments)
{
    const std::optional<qsizetype> at = cliCommandIndex(arguments);
    const QString word = at ? arguments.at(*at) : QString();
    return word == kDecodeTrace || word == kTurnoverReport ? std::optional(word) : std::nullopt;
}

bool viewCommandNeedsWidgets(const QStringList& arguments)
{
    return viewCommand(arguments) == kTurnoverReport;
}

// Expects arguments for which viewCommand() has a value: whatever is not decode-trace, even no
// command at all, runs the report.
int runViewCommand(const QStringList& arguments)
{
    return viewCommand(arguments) == kDecodeTrace ? decodeTraceCommand(arguments)
                                                  : turnoverReportCommand(arguments);
}

QString viewCommandsHelp()
{
    // The width -26 pads on the right to 26 columns: "decode-trace FILE" has 17 characters and
    // gets 9 spaces, so the descriptions line up.
    return QStringLiteral("  %1%2\n")
               .arg(kDecodeTrace + QStringLiteral(" FILE"), -26)
               .arg(tr("Print the trace file FILE decoded, one line a frame.")) +
           QStringLiteral("  %1%2\n")
               .arg(kTurnoverReport + QStringLiteral(" FILE"), -26)
               .arg(tr("Render the turnover of the article file FILE, to --pdf/--png OUT."));
}

} // namespace vantro
