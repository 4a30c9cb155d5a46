/*
 * Carries one table command from its input files to its exit status, and holds the entry point
 * that picks the kind of command. start() loads and checks the input, plan() works out an upload,
 * openLink() sets up the line, and startExchange() hands over to signals. From then on the event
 * loop drives the run: completed() takes a good end, and end() closes the run, records its history
 * and emits done(). A step that returns false before the exchange has either called end() itself
 * or reported its fault for start() to end the run. The m_ended flag makes later endings harmless.
 */
#include "clirun.h"

#include "backuprun.h"
#include "clinotifier.h"
#include "fleet.h"
#include "historycommands.h"
#include "probecommand.h"
#include "rawrecords.h"
#include "stopsignals.h"
#include "viewcommands.h"

#include "articles/articleexchanges.h"
#include "base/diskfiles.h"
#include "config/configfile.h"
#include "departments/departmentexchanges.h"
#include "exchange/filerows.h"
#include "exchange/suspicious.h"
#include "exchange/tablesession.h"
#include "fields/amount.h"
#include "fields/charset.h"
#include "files/csv.h"
#include "files/tablefiles.h"
#include "i18n/language.h"
#include "link/linktrace.h"
#include "link/registerlink.h"
#include "net/portline.h"
#include "net/tcpserialline.h"
#include "operators/operatorexchanges.h"
#include "painting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace vantro {

namespace {

QChar fieldSeparator()
{
    return FieldSeparator().at(0);
}

// The chains that send table rows one by one; their errors name the row.
bool sendsRows(const CliInvocation& run)
{
    // Asks a temporary TableCommand, so the rule stays in that one type.
    return TableCommand{"", run.command.op, run.fileUse, ""}.sendsRows();
}

} // namespace

CliRun::CliRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent)
    : QObject(parent), m_run(std::move(invocation)), m_notifier(notifier),
      m_table(tableEntry(m_run.command.table).makeTable())
{
    // Ends the run when the line stays silent. The margin on top of the link's own time-out gives
    // the link the chance to report first; both ways end with ExitNoAnswer.
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(m_run.timeoutMs + kWatchdogMarginMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_notifier->showDialog(Titles::Error, Texts::NoAnswer);
        end(ExitNoAnswer);
    });
}

CliRun::~CliRun()
{
    // The context function captures this run and reads m_link, while the notifier lives on, so it
    // has to go before the link does.
    m_notifier->setContext({});
    // The exchanges go before the link they send through, the link before its port.
    m_session.reset();
    m_saveChain.reset();
    m_exchanges.reset();
    m_trace.reset();
    m_link.reset();
    m_line.reset();
}

// Files and address are checked before the port is opened, so a bad input costs no traffic.
// Printing articles needs no register and ends right here.
void CliRun::start()
{
    if (m_run.command.prints()) {
        end(printArticles());
        return;
    }
    const Result<QString> address = m_run.address.isEmpty() ? readDeviceAddress(m_run.config)
                                                            : Result<QString>::ok(m_run.address);
    if (!address) {
        m_notifier->report(m_run.config + QStringLiteral(": ") + shownText(address.error()));
        end(ExitDataError);
        return;
    }
    m_address = *address;
    // The three loaders report their own faults, so just the exit status is left to set. The
    // partial file is read only when resuming.
    if (!loadInput() || (m_run.resume && !loadPartial()) || !loadRecords()) {
        end(ExitDataError);
        return;
    }
    if (!plan())
        return;
    if (!openLink(*address))
        return;
    // A network port's connection is still on its way: the exchange starts once it stands,
    // and until then only the connect time-out runs.
    if (auto* tcp = qobject_cast<TcpSerialLine*>(m_line.get()); tcp && !tcp->isConnected()) {
        // openLink() has started the watchdog, which would otherwise count the time the connection
        // takes as the register's silence.
        m_watchdog.stop();
        connect(tcp, &TcpSerialLine::connected, this, [this] {
            m_watchdog.start();
            startExchange();
        });
        return;
    }
    startExchange();
}

// Builds m_plan for an upload that needs one: changed rows, a dry run or a read-back. Returns true
// when the exchange may go on. False means that the run has already ended, be it with a fault or
// because a dry run has printed its plan.
bool CliRun::plan()
{
    const bool changedRows = !m_run.baseline.isEmpty();
    if (m_run.command.op != TableOp::Upload || (!changedRows && !m_run.dryRun && !m_run.verify))
        return true;
    m_layout = table().makeLayout();
    if (changedRows) {
        m_baseline = table().makeTable();
        const Status loaded = table().load(*m_baseline, m_run.baseline, fieldSeparator());
        if (!loaded) {
            m_notifier->report(m_run.baseline + QStringLiteral(": ") + shownText(loaded.error()));
            end(ExitDataError);
            return false;
        }
        // The counts the register held at the baseline's read, for the preview's note; a file
        // without them gives none.
        loadCountColumns(*m_baseline, m_run.baseline, fieldSeparator(), m_layout->clearedByWrite());
        // Changed rows are found by comparing the file with the baseline inside the row range.
        // Without a baseline the plan covers the rows of the range as a plain upload would.
        m_plan = planChanges(*m_layout, *m_table, *m_baseline, m_run.firstRow, m_run.lastRow);
    } else {
        m_plan = planUpload(*m_layout, *m_table, m_run.firstRow, m_run.lastRow);
    }
    // A changed-rows upload checks every row before the first frame; a mass upload keeps
    // stopping where the bad row is, as its button does.
    if (m_plan->badRow && (changedRows || m_run.dryRun)) {
        // A data error shows the same words as the attention dialog; other kinds bring their own
        // text.
        const QString reason =
            m_plan->error.kind == ErrorKind::Data
                ? shownText(Titles::Attention).trimmed() + u' ' + shownText(Texts::DataError)
                : shownText(m_plan->error.text);
        const int row = *m_plan->badRow;
        // Negative when the fault belongs to no single column; the message then names just the
        // row. Cell row 0 holds the column's heading.
        const int column = m_layout->faultColumn(*m_table, row);
        const QString where = column < 0
                                  ? QString::number(row)
                                  : cliText("%1, %2 \"%3\"")
                                        .arg(row)
                                        .arg(m_table->cell(column, 0), m_table->cell(column, row));
        QString hint;
        if (m_baseline && column >= 0) {
            // The faulty cell is also judged as a change from the baseline, so that the message
            // can name a likely cause beside the fault.
            const CellChange change{row, column, m_baseline->cell(column, row),
                                    m_table->cell(column, row)};
            if (const auto s = judgeChange(*m_layout, change, systemDecimalSeparator()))
                hint = u' ' + suspicionText(s->kind) + u'.';
        }
        m_notifier->report(
            cliText("row %1: %2 Nothing was sent.").arg(where, CliNotifier::withFullStop(reason)) +
            hint);
        end(ExitDataError);
        return false;
    }
    // Suspicion needs old values to compare with, so it is judged only against a baseline. This
    // comes before the dry-run branch, so a dry run fails on the same changes as the real upload.
    if (m_baseline && !m_run.acceptSuspicious) {
        const QList<Suspicion> found = findSuspicions(*m_layout, *m_plan, systemDecimalSeparator());
        if (!found.isEmpty()) {
            m_notifier->report(cliText("The changes look like a spreadsheet's damage; nothing "
                                       "was sent (--accept-suspicious sends them anyway):\n") +
                               describeSuspicions(found, *m_table).trimmed());
            end(ExitDataError);
            return false;
        }
    }
    if (m_run.dryRun) {
        printPlan();
        end(ExitDone);
        return false;
    }
    return true;
}

void CliRun::printPlan() const
{
    QString text;
    if (m_baseline) {
        for (const CellChange& change : m_plan->cells) {
            text += QStringLiteral("row %1, %2: \"%3\" -> \"%4\"\n")
                        .arg(change.row)
                        .arg(m_table->cell(change.column, 0), change.before, change.after);
        }
        text += QStringLiteral("rows changed: %1\n").arg(rowList(m_plan->rows));
    }
    // With a baseline the totals are what the register held at its read.
    const QList<int> counts = m_layout->clearedByWrite();
    // clearedByWrite() gives the turnover column first and the sold quantity second; a layout
    // without this pair gets no warning.
    if (counts.size() == 2 && !m_plan->rows.isEmpty()) {
        QString totals;
        if (m_baseline) {
            const QString separator = systemDecimalSeparator();
            quint64 turnover = 0;
            quint64 sold = 0;
            for (const int row : m_plan->rows) {
                // Amounts are added as whole hundredths and quantities as whole thousandths, which
                // avoids rounding: 1.50 and 2.25 add up as 150 + 225 = 375, shown as 3.75 with the
                // system's separator. A cell that does not parse counts as zero.
                const auto t = ParseAmount(m_baseline->cell(counts[0], row), 100, separator);
                const auto s = ParseAmount(m_baseline->cell(counts[1], row), 1000, separator);
                turnover += t ? *t : 0;
                sold += s ? *s : 0;
            }
            totals = cliText(" (%1 and %2)")
                         .arg(FormatAmount(turnover, 100, separator),
                              FormatAmount(sold, 1000, separator));
        }
        text += cliText("writing sets these rows' turnover and sold quantity%1 on the register "
                        "to zero\n")
                    .arg(totals);
    }
    text += QStringLiteral("%1 rows, %2 frames, %3 s on the line at 9600 baud\n")
                .arg(m_plan->rows.size())
                .arg(m_plan->frames())
                .arg(m_plan->lineSeconds(), 0, 'f', 1);
    text += turnoverPreview();
    std::fputs(text.toUtf8().constData(), stdout);
}

// Starts the check after an upload; the session's verified signal then ends the run. plan() has
// made m_plan, because completed() comes here just for uploads with --verify.
void CliRun::readBack()
{
    // The context names the row being sent, which would be wrong for messages of the read-back.
    m_notifier->setContext({});
    m_checking = true;
    // The read-back compares what was really sent: a restore's requests carry its records'
    // bytes (the link rewrites them on their way out).
    UploadPlan written = *m_plan;
    if (m_records) {
        for (QList<RecordRequest>& requests : written.requests) {
            for (RecordRequest& request : requests)
                request.data = m_records->rewriteData(request.command, request.data, *m_layout);
        }
    }
    m_session->readBack(written);
}

// Fills m_table from the command's input file. Messages name the file as the user gave it, even
// when standard input was first taken into another file.
bool CliRun::loadInput()
{
    if (m_run.fileUse != TableCommand::InputFile)
        return true;
    QString file = m_run.file;
    if (StandardStreams::names(file)) {
        const Result<QString> input = m_streams.inputFile();
        if (!input) {
            m_notifier->report(input.error());
            return false;
        }
        file = *input;
    }
    const Status loaded = m_run.columns.isEmpty() ? table().load(*m_table, file, fieldSeparator())
                                                  : loadMappedInput(file);
    if (!loaded) {
        m_notifier->report(m_run.file + QStringLiteral(": ") + shownText(loaded.error()));
        return false;
    }
    // Commands that do not send row by row skip the test for missing and doubled rows.
    return !sendsRows(m_run) || fileHoldsRows();
}

namespace {

// The rows the command is about. A table without row ranges ignores the first and last row of the
// command line, as startExchange() does too.
QList<int> commandRows(const CliInvocation& run, int count)
{
    const bool ranged = tableEntry(run.command.table).rangedRows;
    return rowRange(count, ranged ? run.firstRow : 1, ranged ? run.lastRow : -1);
}

} // namespace

bool CliRun::loadRecords()
{
    if (m_run.records.isEmpty())
        return true;
    const Result<QByteArray> bytes = readInputFile(m_run.records, 1 << 22);
    std::optional<RawRecords> records = bytes ? RawRecords::parse(*bytes) : std::nullopt;
    if (!records) {
        m_notifier->report(m_run.records + QStringLiteral(": ") +
                           (bytes ? cliText("not whole reply frames") : bytes.error()));
        return false;
    }
    // Records and their layout are set together; the rewriter installed in openLink() uses both
    // and tests just the records.
    m_records = std::make_shared<const RawRecords>(std::move(*records));
    m_recordLayout = table().makeLayout();
    return true;
}

// Takes up an earlier read that stopped. With rows 1 to 5 wanted and 1 to 3 in the partial file,
// m_resumeRows becomes 4 and 5, and the register is asked for those alone.
bool CliRun::loadPartial()
{
    m_partial = table().makeTable();
    const Status loaded = loadEveryColumn(*m_partial, partialPath(), fieldSeparator());
    if (!loaded) {
        m_notifier->report(partialPath() + QStringLiteral(": ") + loaded.error());
        return false;
    }
    const FileRowCheck check =
        checkFileRows(m_partial->fileLines().value_or(QList<int>()), m_partial->rows(),
                      commandRows(m_run, m_partial->rows()));
    // Doubled rows, or rows beyond the wanted ones, mean that the file belongs to another table or
    // range. Merging it would mix foreign data into the result.
    if (!check.twice.isEmpty() || !check.outside.isEmpty()) {
        m_notifier->report(partialPath() + QStringLiteral(": ") +
                           cliText("not a partial file of this table"));
        return false;
    }
    m_resumeRows = check.missing;
    return true;
}

// Gathers the rows this run can vouch for: those just read, plus the partial file's rows, which it
// copies into m_table on the way. completed() calls it for that copying, writePartial() for the
// list as well.
QList<int> CliRun::rowsHeld()
{
    QList<int> rows;
    if (m_exchanges && m_exchanges->rowChain() &&
        m_exchanges->rowChain()->rowKind() == RecordChain::Kind::Read)
        rows = m_exchanges->rowChain()->rowsRead();
    if (m_partial) {
        const QList<int> wanted = commandRows(m_run, m_table->rows());
        for (const int row : m_partial->fileLines().value_or(QList<int>())) {
            // A row read in this run wins over the partial file's older copy.
            if (!wanted.contains(row) || rows.contains(row))
                continue;
            // Column 0 is left out of the copy.
            for (int column = 1; column < m_table->columns(); ++column)
                m_table->setCell(column, row, m_partial->cell(column, row));
            rows.append(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Keeps what a stopped read has got so far. Rows of an earlier partial file are merged in first,
// so a second stop does not lose them. No rows means no file, and an existing partial file stays
// untouched.
void CliRun::writePartial()
{
    // Standard output cannot take a second file beside it.
    if (m_partialWritten || m_run.command.op != TableOp::Read ||
        StandardStreams::names(m_run.file) || m_run.fileUse != TableCommand::OutputFile ||
        !m_exchanges)
        return;
    const QList<int> rows = rowsHeld();
    if (rows.isEmpty())
        return;
    const Status saved =
        saveTableRows(*m_table, table().file, partialPath(), fieldSeparator(), rows);
    if (!saved) {
        m_notifier->report(partialPath() + QStringLiteral(": ") + saved.error());
        return;
    }
    m_partialWritten = true;
}

// A row the file lacks would go out empty and erase the register's, so the file must hold
// every row the upload sends, each once, unless --blank-missing asks for the empty rows.
bool CliRun::fileHoldsRows() const
{
    const int count = m_table->rows();
    const QList<int> wanted = commandRows(m_run, count);
    // A file of other software's columns completed from the baseline holds every row.
    if (!m_table->fileLines())
        return true;
    FileRowCheck check = checkFileRows(*m_table->fileLines(), count, wanted);
    // --blank-missing forgives missing rows only; doubled rows and numbers outside the table still
    // stop the upload.
    if (m_run.blankMissing)
        check.missing.clear();
    if (check.holdsAll())
        return true;
    QStringList problems;
    if (!check.missing.isEmpty())
        problems << cliText("rows missing: %1").arg(namedRows(check.missing));
    if (!check.twice.isEmpty())
        problems << cliText("rows given twice: %1").arg(namedRows(check.twice));
    if (!check.outside.isEmpty())
        problems << cliText("numbers outside the table: %1").arg(namedRows(check.outside));
    QString text = m_run.file + QStringLiteral(": ") +
                   cliText("the file does not hold the rows to send (%1); nothing was sent")
                       .arg(problems.join(QStringLiteral("; ")));
    if (!check.missing.isEmpty())
        text += cliText("; --blank-missing sends the missing rows empty");
    m_notifier->report(text);
    return false;
}

// A file of another program: the columns it does not hold come from the baseline.
Status CliRun::loadMappedInput(const QString& file)
{
    // Without a baseline a null pointer goes to loadMappedFile(), which then has no source for the
    // columns the file lacks.
    std::unique_ptr<TextGrid> baseline;
    if (!m_run.baseline.isEmpty()) {
        baseline = table().makeTable();
        const Status loaded = table().load(*baseline, m_run.baseline, fieldSeparator());
        if (!loaded)
            return Status::fail(m_run.baseline + QStringLiteral(": ") + shownText(loaded.error()));
    }
    return loadMappedFile(*m_table, table().file, file, fieldSeparator(), m_run.columns,
                          baseline.get());
}

// Builds line, link and trace, connects the signals and opens the port last, so the trace and the
// handlers are in place for the first frame. On failure it has already ended the run.
bool CliRun::openLink(const QString& deviceAddress)
{
    m_line = makeSerialLine(m_run.port, QSerialPort::TwoStop);
    m_link = std::make_unique<RegisterLink>(m_line.get(), m_notifier, tableReplyCodes(),
                                            m_run.timeoutMs);
    m_link->setDeviceAddress(deviceAddress);
    if (!m_run.trace.isEmpty()) {
        m_trace = std::make_unique<LinkTrace>(m_link.get());
        m_trace->setMaxBytes(m_run.traceMaxBytes);
        if (!m_trace->openFile(m_run.trace)) {
            m_notifier->report(m_run.trace + QStringLiteral(": ") + m_trace->errorString());
            end(ExitDataError);
            return false;
        }
        // Said once when it happens; the exchange goes on, and the exit status tells.
        connect(m_trace.get(), &LinkTrace::failed, this, [this](const QString& reason) {
            m_notifier->report(m_run.trace + QStringLiteral(": ") + reason);
        });
    }
    connect(m_link.get(), &RegisterLink::replyAccepted, this, &CliRun::replyTaken);
    if (m_records) {
        m_link->setRequestRewriter(
            [this](const QByteArray& frame) { return m_records->rewrite(frame, *m_recordLayout); });
    }
    connect(m_link.get(), &RegisterLink::noAnswer, this, [this] { end(ExitNoAnswer); });
    connect(m_link.get(), &RegisterLink::portFailed, this, [this] { end(ExitPortError); });
    // Each frame sent and each reply accepted starts the timer anew, so it measures silence and
    // not the length of the transfer.
    connect(m_link.get(), &RegisterLink::frameSent, &m_watchdog, qOverload<>(&QTimer::start));
    connect(m_link.get(), &RegisterLink::replyAccepted, &m_watchdog, qOverload<>(&QTimer::start));
    if (!m_link->openPort(m_run.port)) {
        end(ExitPortError);
        return false;
    }
    m_watchdog.start();
    return true;
}

void CliRun::startExchange()
{
    // The function is evaluated when a message is shown, so the row is the link's current one at
    // that moment.
    if (sendsRows(m_run))
        m_notifier->setContext(
            [this] { return QStringLiteral("row %1: ").arg(m_link->CurrentIndex); });

    ExchangeOptions options;
    options.editor = m_run.editor;
    if (table().rangedRows) {
        options.firstRow = m_run.firstRow;
        options.lastRow = m_run.lastRow;
    }
    m_exchanges = table().makeExchanges(m_link.get(), m_table.get(), options);

    // Only the end of this command's own operation ends the run.
    const TableOp op = *m_run.command.op;
    TableExchanges* x = m_exchanges.get();
    connect(x, &TableExchanges::progress, this, [this](int done, int total) {
        m_rows = done;
        m_notifier->setSecondsLeft(m_exchanges->rowChain()->secondsLeft());
        m_notifier->setProgress(done, total);
    });
    // An operation may run others on its way; their end must not be taken for the end of the
    // command.
    connect(x, &TableExchanges::finished, this, [this, op](TableOp ended) {
        if (ended == op)
            completed();
    });
    connect(x, &TableExchanges::stopped, this, [this, op](TableOp ended) {
        if (ended == op)
            end(ExitDataError);
    });
    connect(x, &TableExchanges::cancelled, this, &CliRun::cancelled);
    m_session = std::make_unique<TableSession>(m_link.get(), x, m_table.get());
    // Reached after a read-back: an empty list ends the run well, differing rows end it with
    // ExitDataError even though the upload itself went through.
    connect(m_session.get(), &TableSession::verified, this, [this](const QList<int>& differing) {
        if (differing.isEmpty()) {
            end(ExitDone);
            return;
        }
        m_notifier->report(
            QStringLiteral("rows that differ from what was written: %1").arg(rowList(differing)));
        end(ExitDataError);
    });
    ReadBack* check = m_session->readBackCheck();
    connect(check, &ReadBack::stopped, this, [this] { end(ExitDataError); });
    connect(check, &ReadBack::cancelled, this, &CliRun::cancelled);
    if (RecordChain* chain = x->rowChain()) {
        // An empty list means the writes are confirmed. completed() has returned early while the
        // chain was settling, and this call finishes its work.
        connect(chain, &RecordChain::writesSettled, this, [this](const QList<int>& rows) {
            if (rows.isEmpty()) {
                completed();
                return;
            }
            m_notifier->report(cliText("an acknowledgement came that answered no request: the "
                                       "writes of rows %1 may be lost; check them with --verify")
                                   .arg(rowSpans(rows)));
            end(ExitDataError);
        });
    }
    // Three ways to begin: the planned rows when there is a baseline, the missing rows when
    // resuming, or the table's ordinary operation. The plan of a plain upload is not sent from
    // here; it serves the read-back.
    const auto go = [this, x, op] {
        if (!m_run.baseline.isEmpty()) {
            m_session->upload(*m_plan);
            return;
        }
        if (m_partial) {
            x->readRows(m_resumeRows);
            return;
        }
        if (!x->start(op)) {
            m_notifier->report(m_run.command.name +
                               QStringLiteral(": not an operation of its table"));
            end(ExitUsage);
        }
    };
    // `go` runs either now or after the turnover has been saved, never both.
    if (!saveTurnoverFirst(go))
        go();
}

// Finishes an operation that ended well. It can be called more than once, early while
// acknowledgements are still settling and again when they have, so the two tests at the top must
// stay ahead of any work.
void CliRun::completed()
{
    if (m_ended)
        return;
    // A write is done once no late acknowledgement has put it in doubt (writesSettled).
    if (m_exchanges && m_exchanges->rowChain() && m_exchanges->rowChain()->settling())
        return;
    // A single write reports no progress: its one row is done.
    if (m_run.command.op == TableOp::Write && m_rows == 0)
        m_rows = 1;
    if (m_run.command.op == TableOp::Upload && m_run.verify) {
        readBack();
        return;
    }
    if (m_run.command.op == TableOp::Read) {
        // Adds the partial file's rows to m_table before saving; without it the output would lack
        // the rows this run did not ask for.
        if (m_partial)
            rowsHeld();
        const bool toOutput = StandardStreams::names(m_run.file);
        // Output for standard output is first saved as a file and sent on after the save has
        // succeeded.
        const QString file = toOutput ? m_streams.outputFile() : m_run.file;
        // A read of some rows writes just their lines.
        Status saved = m_run.rowsGiven
                           ? saveArticleFile(static_cast<const ArticleTable&>(*m_table), file,
                                             fieldSeparator(), m_run.firstRow, m_run.lastRow)
                           : table().save(*m_table, file, fieldSeparator());
        if (saved && toOutput)
            saved = m_streams.sendOutput();
        if (!saved) {
            m_notifier->report(m_run.file + QStringLiteral(": ") + saved.error());
            end(ExitDataError);
            return;
        }
        // Removed once the full file is saved, and not before, so a failed save can still be
        // resumed.
        if (m_partial)
            QFile::remove(partialPath());
        m_notifier->showDialog(Titles::Information, kSavedMessage);
    }
    end(ExitDone);
}

// Makes the report without touching the register and returns the exit status for start() to end
// with.
int CliRun::printArticles()
{
    if (!painting().articlePdf) {
        m_notifier->report(QStringLiteral("print-articles needs vantro-cli-paint"));
        return ExitDataError;
    }
    // The report written over the table it is made from would lose the table.
    if (const QFileInfo target(m_run.pdf);
        target.exists() &&
        target.canonicalFilePath() == QFileInfo(m_run.file).canonicalFilePath()) {
        m_notifier->report(
            cliText("%1 is the input file; the report must go elsewhere").arg(m_run.pdf));
        return ExitUsage;
    }
    const Status loaded = table().load(*m_table, m_run.file, fieldSeparator());
    if (!loaded) {
        m_notifier->report(m_run.file + QStringLiteral(": ") + loaded.error());
        return ExitDataError;
    }
    const QString pdfError = painting().articlePdf(*m_table, m_run.pdf);
    if (!pdfError.isEmpty()) {
        m_notifier->report(m_run.pdf + QStringLiteral(": ") + pdfError);
        return ExitDataError;
    }
    return ExitDone;
}

// Every ending comes through here and the first one wins: a watchdog that fires after an error
// changes nothing. The history is recorded before the partial file is written, and done() comes
// last, when nothing is left to report.
void CliRun::end(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    // Changed before the history is written, so the event carries the same failure as the exit
    // status.
    if (exitCode == ExitDone && m_trace && m_trace->hasFailed())
        exitCode = ExitDataError;
    m_watchdog.stop();
    // The job is done and its files written; a history not kept still fails the run.
    m_historyFailed = !recordHistory(exitCode);
    if (exitCode != ExitDone) {
        writePartial();
        reportWhereItStopped();
    }
    // An earlier failure keeps its own code; a lost history only spoils a run that was otherwise
    // good. With m_deferHistoryFailure the code stays as it is, and m_historyFailed keeps the
    // fact.
    if (m_historyFailed && !m_deferHistoryFailure && exitCode == ExitDone)
        exitCode = ExitDataError;
    m_notifier->setContext({});
    m_notifier->finish();
    emit done(exitCode);
}

namespace {

int runBackup(const CliInvocation& invocation, CliNotifier* notifier)
{
    BackupRun run(invocation, notifier);
    QObject::connect(&run, &BackupRun::done, &run, [](int code) { QCoreApplication::exit(code); });
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::requested, &run, &BackupRun::cancel);
    // Started from the event loop, because start() may emit done() at once, and
    // QCoreApplication::exit() has no effect before exec() runs.
    QTimer::singleShot(0, &run, &BackupRun::start);
    const int code = QCoreApplication::exec();
    notifier->finish();
    writeFleetResult(run.rows());
    return code;
}

} // namespace

// Tries the commands with their own parsers first and hands the rest to parseCliArguments(). The
// language is set before each of them runs, so that its messages are translated.
int runCli(const QStringList& arguments)
{
    // The command line's choice, else the locale's; the window's saved choice is not read.
    Translations translations;
    const auto speak = [&translations](const QString& given) {
        translations.install(chooseLanguage(given, {}, environmentLocale()));
    };
    if (viewCommand(arguments)) {
        speak(cliLanguageOption(arguments));
        return runViewCommand(arguments);
    }
    if (historyCommand(arguments)) {
        speak(cliLanguageOption(arguments));
        return runHistoryCommand(arguments);
    }
    if (const std::optional<qsizetype> fleetAt = fleetCommandIndex(arguments)) {
        speak(cliLanguageOption(arguments));
        return runFleet(arguments, *fleetAt);
    }
    if (const std::optional<qsizetype> probeAt = probeCommandIndex(arguments)) {
        speak(cliLanguageOption(arguments));
        return runProbe(arguments, *probeAt);
    }
    const ParsedCommandLine parsed = parseCliArguments(arguments);
    switch (parsed.kind) {
    case ParsedCommandLine::Help:
    case ParsedCommandLine::Version:
        // Help and version are the requested result and go to standard output; a usage error goes
        // to standard error, away from any piped data.
        std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
        return ExitDone;
    case ParsedCommandLine::UsageError:
        std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
        return ExitUsage;
    case ParsedCommandLine::Run:
        break;
    }
    speak(parsed.invocation.language);
    // Declared before the run and so destroyed after it; the run's destructor still uses the
    // notifier. The progress bar is drawn only if standard error is a terminal.
    CliNotifier notifier(stderr, isatty(fileno(stderr)) == 1);
    if (parsed.invocation.backup.mode != BackupCommand::None)
        return runBackup(parsed.invocation, &notifier);
    CliRun run(parsed.invocation, &notifier);
    QObject::connect(&run, &CliRun::done, &run, [](int code) { QCoreApplication::exit(code); });
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::requested, &run, &CliRun::cancel);
    QTimer::singleShot(0, &run, &CliRun::start);
    const int exitCode = QCoreApplication::exec();
    // Written after the event loop has ended, when the row count no longer changes.
    writeFleetResult(run.rows());
    return exitCode;
}

} // namespace vantro
