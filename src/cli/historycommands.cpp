/*
 * Answers vantro-cli's `history` and `sales` commands from the events recorded in a history store.
 * runHistoryCommand picks the command and hands it a word list in which the global options follow
 * the command's own arguments. A command declares its options, lets parse() settle help and usage
 * errors, checks its values and then opens the store through openStore(), so a malformed argument
 * ends the run before the history is touched. Results go to standard output or to the files named,
 * complaints to standard error, and the returned number is the exit status. runHistoryCommand
 * relies on historyCommand having recognised the arguments first.
 */
#include "historycommands.h"

#include "clihistory.h"
#include "clinotifier.h"
#include "commandline.h"
#include "painting.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "exchange/recordchain.h"
#include "fields/amount.h"
#include "fields/charset.h"
#include "files/csv.h"
#include "files/fileio.h"
#include "files/spreadsheet.h"
#include "files/tablefiles.h"
#include "history/historyexport.h"
#include "history/historyrows.h"
#include "history/historystore.h"
#include "operators/operatortable.h"
#include "tables/tablelist.h"
#include "turnover/turnover.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace vantro {

namespace {

const QString kHistory = QStringLiteral("history");
const QString kSales = QStringLiteral("sales");

// The text goes out through fputs, not as a format string, so a '%' in an article name or a path
// is printed as it stands.
void print(std::FILE* out, const QString& text)
{
    std::fputs(text.toUtf8().constData(), out);
}

// Returns the exit status, so that a caller can report and leave in one statement. Both texts are
// filled in by a single arg() call: a "%2" inside the message, which may quote what the user
// typed, is not taken for a placeholder.
int usage(const QString& command, const QString& message)
{
    print(stderr, QStringLiteral("vantro-cli: %1\nTry 'vantro-cli %2 --help' for more "
                                 "information.\n")
                      .arg(message, command));
    return ExitUsage;
}

// FROM or TO as ISO 8601, local time unless it says otherwise; a date alone is the start of
// that day, or with `endOfDay` its last millisecond.
std::optional<QDateTime> parseTime(const QString& text, bool endOfDay)
{
    // Qt also reads a date from the front of a longer ISO string, so a valid date alone proves
    // little. The length check lets only a bare "2024-03-05" through here; without it
    // "2024-03-05T14:30" would lose its time and become midnight.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return endOfDay ? date.endOfDay() : date.startOfDay();
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// An empty table of the kind an event names, or null for another name. diffCommand uses it twice
// over: null tells it that the rows cannot be compared, and otherwise row 0 of the table supplies
// the column headings.
std::unique_ptr<TextGrid> makeTable(const QString& name)
{
    if (name == QLatin1String("articles"))
        return std::make_unique<ArticleTable>();
    if (name == QLatin1String("departments"))
        return std::make_unique<DepartmentTable>();
    if (name == QLatin1String("operators"))
        return std::make_unique<OperatorTable>();
    return nullptr;
}

// A command's own parser, with the global options (--history, --no-history are the ones that
// count here) allowed anywhere.
struct Parsed
{
    std::optional<int> done; // help printed or a usage error
    // Filled in only when `done` is empty, so callers must look at `done` first and return its
    // value if there is one.
    CliInvocation run;
};

// Completes a command's parser and runs it. The command's own options must already be added, as
// parsing happens here. words[0] stands where QCommandLineParser expects the program's name and is
// skipped; `positionals` is the exact number of arguments wanted, neither fewer nor more. The
// parser object belongs to the caller, who reads the command's own values from it afterwards.
Parsed parse(QCommandLineParser& parser, const QStringList& words, const QString& usageLine,
             qsizetype positionals)
{
    parser.addHelpOption();
    // Each option is taken by value because its flags are changed here. Hidden, the global options
    // are still accepted but do not crowd the command's own help.
    for (QCommandLineOption option : cliGlobalOptions()) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    Parsed parsed;
    // "history list", or "sales": as the help names it.
    const QString command =
        usageLine.section(u' ', 0, usageLine.startsWith(kHistory + u' ') ? 1 : 0);
    // parse() rather than process(): the latter would print and end the process itself, while here
    // the status has to travel back through `done`.
    if (!parser.parse(words)) {
        parsed.done = usage(command, parser.errorText());
        return parsed;
    }
    // Asked before the arguments are counted, so that `history export --help` prints help instead
    // of complaining that ID and FILE are absent. An unknown option beside --help is still an
    // error, as parse() has failed by then.
    if (parser.isSet(QStringLiteral("help"))) {
        // Qt's help text begins with a usage line built from the program's name. section() drops
        // that first line, and the command's own usage line takes its place.
        print(stdout, QStringLiteral("Usage: vantro-cli %1\n").arg(usageLine) +
                          parser.helpText().section(u'\n', 1));
        parsed.done = ExitDone;
        return parsed;
    }
    if (parser.positionalArguments().size() != positionals) {
        parsed.done = usage(command, cliText("usage: vantro-cli %1").arg(usageLine));
        return parsed;
    }
    parsed.run.history = parser.value(QStringLiteral("history"));
    parsed.run.noHistory = parser.isSet(QStringLiteral("no-history"));
    return parsed;
}

// The store the command reads, or the exit status after reporting why there is none.
std::unique_ptr<HistoryStore> openStore(const CliInvocation& run, CliNotifier& notifier, int& exit)
{
    const QString where = cliHistoryLocation(run);
    if (where.isEmpty()) {
        notifier.report(cliText("--no-history: there is no history to answer from"));
        exit = ExitUsage;
        return nullptr;
    }
    QString error;
    auto store = HistoryStore::open(where, &error);
    if (!store) {
        notifier.report(cliText("history: %1").arg(error));
        exit = ExitDataError;
    }
    return store;
}

// One event as space-separated fields. An empty table name is printed as "-" so that the row count
// and the exit status after it keep their places; the word "incomplete" comes last and only when
// it applies, bringing its own leading space.
QString eventLine(const HistoryEvent& e)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7%8\n")
        .arg(e.id)
        .arg(e.time.toString(Qt::ISODate), e.reg.shown(), e.kind,
             e.table.isEmpty() ? QStringLiteral("-") : e.table)
        .arg(e.rowCount)
        .arg(e.exitCode)
        .arg(e.complete ? QString() : QStringLiteral(" incomplete"));
}

int listCommand(const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(cliText("List the recorded events, oldest first: id, time, "
                                             "register, kind, table, rows, exit status."));
    parser.addOption({QStringLiteral("register"), cliText("Only this register (name or port)."),
                      QStringLiteral("NAME|PORT")});
    parser.addOption({QStringLiteral("since"), cliText("Only events from this time on (ISO 8601)."),
                      QStringLiteral("DATE")});
    Parsed parsed = parse(parser, words,
                          QStringLiteral("history list [--register NAME|PORT] "
                                         "[--since DATE]"),
                          0);
    if (parsed.done)
        return *parsed.done;
    HistoryFilter filter;
    filter.reg = parser.value(QStringLiteral("register"));
    if (parser.isSet(QStringLiteral("since"))) {
        // A date alone means the start of its day, so `--since 2024-03-05` includes the whole of
        // the 5th.
        filter.since = parseTime(parser.value(QStringLiteral("since")), false);
        if (!filter.since)
            return usage(QStringLiteral("history list"),
                         cliText("--since must be an ISO 8601 date or time"));
    }
    CliNotifier notifier(stderr, false);
    int exit = ExitDone;
    const auto store = openStore(parsed.run, notifier, exit);
    if (!store)
        return exit;
    const auto found = store->events(filter);
    if (!found) {
        notifier.report(cliText("history: %1").arg(found.error()));
        return ExitDataError;
    }
    // The lines are gathered first and printed once, after the query has succeeded; a failed query
    // therefore leaves standard output empty.
    QString out;
    for (const HistoryEvent& e : *found)
        out += eventLine(e);
    print(stdout, out);
    return ExitDone;
}

// Accepts whole numbers from 1 up. Text that is no number, or one too large for 64 bits, clears
// `ok`; "0" converts but is refused by the second test.
std::optional<qint64> eventId(const QString& text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional(id) : std::nullopt;
}

int exportCommand(const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cliText("Write the table event ID recorded into the table file FILE."));
    parser.addPositionalArgument(QStringLiteral("ID"), cliText("The event (history list)."));
    parser.addPositionalArgument(QStringLiteral("FILE"), cliText("The table file to write."));
    Parsed parsed = parse(parser, words, QStringLiteral("history export ID FILE"), 2);
    if (parsed.done)
        return *parsed.done;
    const auto id = eventId(parser.positionalArguments().at(0));
    if (!id)
        return usage(QStringLiteral("history export"), cliText("ID must be an event's number"));
    const QString file = parser.positionalArguments().at(1);
    CliNotifier notifier(stderr, false);
    int exit = ExitDone;
    const auto store = openStore(parsed.run, notifier, exit);
    if (!store)
        return exit;
    const auto event = store->event(*id);
    if (!event) {
        notifier.report(cliText("history: %1").arg(event.error()));
        return ExitDataError;
    }
    // The error from exportEvent is prefixed with the file's name, unlike the store's errors
    // above, which are marked "history:".
    if (const Status saved = exportEvent(*event, file, FieldSeparator().at(0)); !saved) {
        notifier.report(file + QStringLiteral(": ") + saved.error());
        return ExitDataError;
    }
    return ExitDone;
}

// Matches the rows of two events by their number, not by their position, and prints a line per
// differing cell or one-sided row. The exit status is ExitDone whether or not there are
// differences; only the printed count tells.
int diffCommand(const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cliText("Print the rows and cells that differ between two recorded tables."));
    parser.addPositionalArgument(QStringLiteral("ID1"), cliText("The earlier event."));
    parser.addPositionalArgument(QStringLiteral("ID2"), cliText("The later event."));
    Parsed parsed = parse(parser, words, QStringLiteral("history diff ID1 ID2"), 2);
    if (parsed.done)
        return *parsed.done;
    const auto first = eventId(parser.positionalArguments().at(0));
    const auto second = eventId(parser.positionalArguments().at(1));
    if (!first || !second)
        return usage(QStringLiteral("history diff"),
                     cliText("ID1 and ID2 must be events' numbers"));
    CliNotifier notifier(stderr, false);
    int exit = ExitDone;
    const auto store = openStore(parsed.run, notifier, exit);
    if (!store)
        return exit;
    const auto a = store->event(*first);
    const auto b = store->event(*second);
    // Both results are checked before either is dereferenced; if both failed, only the first one's
    // error is reported.
    for (const auto* e : {&a, &b}) {
        if (!*e) {
            notifier.report(cliText("history: %1").arg(e->error()));
            return ExitDataError;
        }
    }
    // Two events of the same table are still refused when makeTable does not know that table,
    // since there would be no headings to name the cells by. This check is also what keeps
    // `headers` below from being null.
    if (a->table != b->table || !makeTable(a->table)) {
        notifier.report(cliText("events %1 and %2 are not of one table").arg(*first).arg(*second));
        return ExitDataError;
    }
    const std::unique_ptr<TextGrid> headers = makeTable(a->table);
    // The maps point into the rows of `a` and `b`, which must stay alive and unchanged until the
    // comparison ends. Should a number occur twice in one event, the later row replaces the
    // earlier.
    QMap<int, const HistoryRow*> before, after;
    for (const HistoryRow& row : a->rows)
        before.insert(row.number, &row);
    for (const HistoryRow& row : b->rows)
        after.insert(row.number, &row);
    // The union of both events' row numbers in ascending order. Rows 1, 2 in the first and 2, 3 in
    // the second give 1, 2, 2, 3 and then 1, 2, 3. unique() drops only neighbouring duplicates, so
    // the sort has to come first.
    QList<int> numbers = before.keys() + after.keys();
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QString out;
    int differing = 0;
    for (const int number : numbers) {
        // value() yields null for a number the map lacks. As each number came from at least one of
        // the maps, x and y are not both null, and a non-null x below means that the row is only
        // in the first event.
        const HistoryRow* x = before.value(number);
        const HistoryRow* y = after.value(number);
        if (!x || !y) {
            out += cliText("row %1: only in %2\n").arg(number).arg(x ? *first : *second);
            ++differing;
            continue;
        }
        bool rowDiffers = false;
        // Column 0 of the table is left out, and a row's cells are stored from column 1 on, hence
        // `column - 1`: column 3 is cells[2]. A row with too few cells reads as empty text there,
        // so a missing cell and an empty one count as equal.
        for (int column = 1; column < headers->columns(); ++column) {
            const QString was = x->cells.value(column - 1);
            const QString is = y->cells.value(column - 1);
            if (was == is)
                continue;
            // The heading and both cell texts go in through one arg() call, so a "%4" inside a
            // cell's old text is not replaced by the new one.
            out += QStringLiteral("row %1, %2: \"%3\" -> \"%4\"\n")
                       .arg(number)
                       .arg(headers->cell(column, 0), was, is);
            rowDiffers = true;
        }
        // Adds 0 or 1: a row with three changed cells prints three lines but counts once.
        differing += rowDiffers;
    }
    out += cliText("rows that differ: %1\n").arg(differing);
    print(stdout, out);
    return ExitDone;
}

int pruneCommand(const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(cliText("Delete the events recorded before DATE."));
    parser.addOption({QStringLiteral("before"), cliText("The first time kept (ISO 8601)."),
                      QStringLiteral("DATE")});
    Parsed parsed = parse(parser, words, QStringLiteral("history prune --before DATE"), 0);
    if (parsed.done)
        return *parsed.done;
    // Without --before the value is empty and fails to parse, so an omitted date and a malformed
    // one end in the same usage error and nothing is deleted. A date alone is the start of that
    // day: `--before 2024-03-05` removes events up to the end of the 4th and keeps the 5th.
    const auto before = parseTime(parser.value(QStringLiteral("before")), false);
    if (!before)
        return usage(QStringLiteral("history prune"),
                     cliText("--before DATE is required (ISO 8601)"));
    CliNotifier notifier(stderr, false);
    int exit = ExitDone;
    const auto store = openStore(parsed.run, notifier, exit);
    if (!store)
        return exit;
    const auto removed = store->prune(*before);
    if (!removed) {
        notifier.report(cliText("history: %1").arg(removed.error()));
        return ExitDataError;
    }
    print(stdout, cliText("events deleted: %1\n").arg(*removed));
    return ExitDone;
}

// Words one gap of a sales report. The times are always passed as from, then to, and arg() assigns
// them by placeholder number, not by position; that is why the UnsavedWrite text can mention %4,
// the write, ahead of %3, the read before it. A new wording must keep to these four numbers.
QString gapText(const SalesReport& report, const SalesGap& gap)
{
    const char* why = nullptr;
    switch (gap.why) {
    case SalesGap::TwoWrites:
        why = "%1, article %2: written at %3 and at %4 with no read between: the sales between "
              "are not known";
        break;
    case SalesGap::UnsavedWrite:
        why = "%1, article %2: written at %4 without reading its turnover first: the sales "
              "since the read at %3 are not known";
        break;
    case SalesGap::CounterDown:
        why = "%1, article %2: the counters went down between %3 and %4 with no write "
              "recorded: not counted";
        break;
    }
    return cliText(why)
        .arg(report.registers.value(gap.reg))
        .arg(gap.number)
        .arg(QDateTime::fromMSecsSinceEpoch(gap.fromMs).toString(Qt::ISODate),
             QDateTime::fromMSecsSinceEpoch(gap.toMs).toString(Qt::ISODate));
}

// The sales as CSV with CRLF line ends, still as Unicode text: salesCommand converts it for a file
// or for the terminal. The headings are taken from an empty article table.
QString salesCsv(const SalesReport& report, QChar separator, const QString& decimal)
{
    const ArticleTable headers;
    // Doubles the quotes inside a name and encloses it, so that a separator in the name does not
    // split the field: Tea "Earl" becomes "Tea ""Earl""". The text is a copy, so the report's
    // names are not altered.
    const auto quoted = [](QString text) {
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    QString text = headers.cell(ArticleColumn::Number, 0) + separator +
                   headers.cell(ArticleColumn::Name, 0) + separator +
                   headers.cell(ArticleColumn::Turnover, 0) + separator +
                   headers.cell(ArticleColumn::Sold, 0) + QStringLiteral("\r\n");
    for (const SalesLine& line : report.lines) {
        text += QString::number(line.number) + separator + quoted(report.names.value(line.number)) +
                separator + FormatAmount(quint64(line.turnover), 100, decimal) + separator +
                FormatAmount(quint64(line.sold), 1000, decimal) + QStringLiteral("\r\n");
    }
    return text;
}

// The sales as a workbook's first sheet: the number, the name as text, the amounts as numbers.
Result<QByteArray> salesSheet(const SalesReport& report, TableFormat format)
{
    const ArticleTable headers;
    QList<SheetRow> rows;
    for (const SalesLine& line : report.lines) {
        // Turnover is held as whole hundredths and the quantity as whole thousandths, so a
        // turnover of 12345 becomes 123.45 and a quantity of 1500 becomes 1.5. The last value of
        // each numeric cell goes with its divisor: 2 for 100, 3 for 1000. salesCsv uses the same
        // two divisors and must change along with these.
        rows.append({SheetCell{{}, true, double(line.number), 0},
                     SheetCell{report.names.value(line.number)},
                     SheetCell{{}, true, double(line.turnover) / 100, 2},
                     SheetCell{{}, true, double(line.sold) / 1000, 3}});
    }
    return writeSheet(format,
                      {headers.cell(ArticleColumn::Number, 0), headers.cell(ArticleColumn::Name, 0),
                       headers.cell(ArticleColumn::Turnover, 0),
                       headers.cell(ArticleColumn::Sold, 0)},
                      rows);
}

int salesCommand(const QStringList& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cliText("Per article, the turnover and the quantity sold between FROM and TO, from the "
                "reads recorded."));
    parser.addPositionalArgument(QStringLiteral("FROM"), cliText("ISO 8601 date or time."));
    parser.addPositionalArgument(QStringLiteral("TO"), cliText("ISO 8601 date or time."));
    parser.addOption({QStringLiteral("register"), cliText("Only this register (name or port)."),
                      QStringLiteral("NAME|PORT")});
    parser.addOption({QStringLiteral("out"),
                      cliText("Write the sales to FILE (.csv, .xlsx or .ods)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("pdf"), cliText("A chart of the best sellers (PDF)."),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("png"), cliText("A chart of the best sellers (PNG)."),
                      QStringLiteral("OUT")});
    Parsed parsed = parse(parser, words,
                          QStringLiteral("sales FROM TO [--register R] [--out FILE] [--pdf OUT] "
                                         "[--png OUT]"),
                          2);
    if (parsed.done)
        return *parsed.done;
    // TO as a bare date reaches to the end of its day, so `sales 2024-03-05 2024-03-05` covers
    // that whole day. Equal times are accepted; only a TO before FROM is refused.
    const auto from = parseTime(parser.positionalArguments().at(0), false);
    const auto to = parseTime(parser.positionalArguments().at(1), true);
    if (!from || !to || *to < *from)
        return usage(kSales, cliText("FROM and TO must be ISO 8601 dates or times, FROM first"));
    const QString out = parser.value(QStringLiteral("out"));
    // Being classed as Csv is not enough for --out: the suffix must be csv as well, in either
    // case. A name such as sales.txt is thus refused here if tableFormatOf takes it for CSV,
    // instead of being filled with it.
    const bool csvOut = tableFormatOf(out) == TableFormat::Csv;
    if (!out.isEmpty() && csvOut &&
        QFileInfo(out).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
        return usage(kSales, cliText("--out takes a .csv, .xlsx or .ods file"));
    const QString pdf = parser.value(QStringLiteral("pdf"));
    const QString png = parser.value(QStringLiteral("png"));
    CliNotifier notifier(stderr, false);
    // Checked before the store is opened and --out is written, so a program without the painting
    // functions fails without leaving half of the requested files. The turnoverPdf entry answers
    // for PNG too, so the two entries have to be set together.
    if ((!pdf.isEmpty() || !png.isEmpty()) && !painting().turnoverPdf) {
        notifier.report(cliText("sales --pdf/--png needs vantro-cli-paint"));
        return ExitDataError;
    }
    int exit = ExitDone;
    const auto store = openStore(parsed.run, notifier, exit);
    if (!store)
        return exit;
    const auto report = store->sales(*from, *to, parser.value(QStringLiteral("register")));
    if (!report) {
        notifier.report(cliText("history: %1").arg(report.error()));
        return ExitDataError;
    }
    // The field separator is derived from the decimal sign, so both must come from the same value
    // and be passed on together.
    const QString decimal = systemDecimalSeparator();
    const QChar separator = FieldSeparator(decimal).at(0);
    // On standard output the same lines as the file, in the terminal's UTF-8.
    if (out.isEmpty()) {
        print(stdout, salesCsv(*report, separator, decimal)
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        // A CSV file is encoded as Windows-1251 and keeps its CRLF ends, unlike the output on the
        // terminal; a workbook's bytes are written as salesSheet made them.
        const Result<QByteArray> bytes =
            csvOut ? Result<QByteArray>::ok(toWin1251(salesCsv(*report, separator, decimal)))
                   : salesSheet(*report, tableFormatOf(out));
        // A sheet that cannot be made leaves the file as it was.
        if (const Status written = bytes ? writeWholeFile(out, *bytes) : Status::from(bytes);
            !written) {
            notifier.report(out + QStringLiteral(": ") + written.error());
            return ExitDataError;
        }
    }
    if (!pdf.isEmpty() || !png.isEmpty()) {
        // The period's sales as the turnover of an article table: the turnover view's charts.
        ArticleTable sold;
        fillSoldTable(sold, *report, decimal);
        const TurnoverSummary summary = summarizeTurnover(sold, nullptr, decimal);
        for (const auto& [path, writer] :
             {std::pair{pdf, painting().turnoverPdf}, std::pair{png, painting().turnoverPng}}) {
            if (path.isEmpty())
                continue;
            // A writer returns its error text, empty on success. The PDF comes before the PNG, and
            // the first failure ends the command: files already written stay, and the gaps below
            // are not reported.
            if (const QString error = writer(summary, path, decimal); !error.isEmpty()) {
                notifier.report(path + QStringLiteral(": ") + error);
                return ExitDataError;
            }
        }
    }
    // A period the history cannot fully account for is no complete answer.
    for (const SalesGap& gap : report->gaps)
        notifier.report(cliText("gap: %1").arg(gapText(*report, gap)));
    // The sales have been printed or written by now, so ExitDataError can accompany
    // complete-looking output; a script has to check the status to learn of gaps.
    return report->gaps.isEmpty() ? ExitDone : ExitDataError;
}

// The command word and what follows, with the global options before it left where they stand.
QStringList commandWords(const QStringList& arguments, qsizetype at)
{
    // The command word must come first, as the parser skips the first word. `vantro-cli
    // --no-history sales A B` has at = 2 and becomes sales A B --no-history. With at = 1 there is
    // nothing to append.
    QStringList words = arguments.mid(at);
    words += arguments.mid(1, at - 1);
    return words;
}

} // namespace

// The command word if it is one handled here, otherwise nothing. Without a command word the empty
// string is compared, which matches neither.
std::optional<QString> historyCommand(const QStringList& arguments)
{
    const std::optional<qsizetype> at = cliCommandIndex(arguments);
    const QString word = at ? arguments.at(*at) : QString();
    return word == kHistory || word == kSales ? std::optional(word) : std::nullopt;
}

// Looks at the raw arguments, without parsing them. The prefix test catches both `--pdf OUT` and
// `--pdf=OUT`; it can also say yes to a misspelt option such as --pdfx, which the parser then
// rejects.
bool historyCommandNeedsWidgets(const QStringList& arguments)
{
    return historyCommand(arguments) == kSales &&
           std::any_of(arguments.begin(), arguments.end(), [](const QString& a) {
               return a.startsWith(QLatin1String("--pdf")) || a.startsWith(QLatin1String("--png"));
           });
}

int runHistoryCommand(const QStringList& arguments)
{
    // Dereferenced without a check: call this only when historyCommand returned a value for the
    // same arguments.
    const qsizetype at = *cliCommandIndex(arguments);
    if (arguments.at(at) == kSales)
        return salesCommand(commandWords(arguments, at));
    // value() gives an empty string when nothing follows `history`; that matches no branch and
    // ends in the usage error at the bottom. Otherwise this word also becomes the first of
    // `words`, where the parser skips it.
    const QString sub = arguments.value(at + 1);
    // The global options before the command word go along; the word itself does not.
    QStringList words = arguments.mid(at + 1) + arguments.mid(1, at - 1);
    if (sub == QLatin1String("list"))
        return listCommand(words);
    if (sub == QLatin1String("export"))
        return exportCommand(words);
    if (sub == QLatin1String("diff"))
        return diffCommand(words);
    if (sub == QLatin1String("prune"))
        return pruneCommand(words);
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        print(stdout, QStringLiteral("Usage: vantro-cli history list|export|diff|prune ...\n") +
                          historyCommandsHelp());
        return ExitDone;
    }
    return usage(kHistory, cliText("history takes list, export, diff or prune, not '%1'").arg(sub));
}

QString historyCommandsHelp()
{
    const auto line = [](const QString& name, const QString& text) {
        // The negative width pads the name on the right to 26 characters, so the descriptions line
        // up: "history export ID FILE" has 22 and gets four spaces. A name of 26 or more would run
        // into its description.
        return QStringLiteral("  %1%2\n").arg(name, -26).arg(text);
    };
    return line(QStringLiteral("history list"), cliText("The recorded reads and writes.")) +
           line(QStringLiteral("history export ID FILE"),
                cliText("A recorded table into a table file.")) +
           line(QStringLiteral("history diff ID1 ID2"),
                cliText("The cells that differ between two recorded tables.")) +
           line(QStringLiteral("history prune"),
                cliText("Delete the events before --before DATE.")) +
           line(QStringLiteral("sales FROM TO"),
                cliText("Per article, the sales between two times, from the history."));
}

} // namespace vantro
