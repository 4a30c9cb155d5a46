/*
 * Builds history events from finished runs and stores them, or passes them to the fleet process
 * that started the run. An event gets its time and version in stamp() and then goes either
 * straight into the HistoryStore or, packed, into a file that readHandedOverEvents() opens on the
 * other side. The CliRun methods at the end use this path: recordHistory() describes how the run
 * ended, and saveTurnoverFirst() keeps the register's turnover before an upload clears it. An
 * empty location means that no history is kept, and the recording functions count that as success.
 */
#include "clihistory.h"

#include "clinotifier.h"
#include "commandline.h"

#include "config/configfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

namespace vantro {

QString cliHistoryLocation(const CliInvocation& run)
{
    if (run.noHistory)
        return {};
    return run.history.isEmpty() ? HistoryStore::defaultLocation() : run.history;
}

// The name comes from the environment and is empty unless that variable is set for the process.
HistoryRegister cliRegister(const CliInvocation& run, const QString& address)
{
    return {run.port, address, qEnvironmentVariable(kFleetNameVariable)};
}

namespace {

// The location as a message may show it: a URL without what follows its host, so that no
// option of a connection is shown.
QString shownLocation(const QString& where)
{
    // RemoveUserInfo drops the user name and password as well. The path stays, so the database can
    // still be told from others on the same host.
    return isPostgresUrl(where) ? QUrl(where).toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                : where;
}

// A time that is already set is kept, so stamping an event twice, as the fallback of
// recordCliEndEvents() does, does not move it.
void stamp(HistoryEvent& event)
{
    if (!event.time.isValid())
        event.time = QDateTime::currentDateTime();
    event.version = QStringLiteral(VANTRO_VERSION);
}

} // namespace

QString historyNotRecordedText(const QString& where, const QString& reason)
{
    return cliText("history %1: not recorded: %2").arg(shownLocation(where), reason);
}

bool recordCliEvents(const CliInvocation& run, QList<HistoryEvent> events, CliNotifier* notifier)
{
    const QString where = cliHistoryLocation(run);
    // Nothing to keep is not a failure, so the exit status stays as it was.
    if (where.isEmpty() || events.isEmpty())
        return true;
    for (HistoryEvent& event : events)
        stamp(event);
    QString error;
    // A store that does not open and a record that fails both leave their reason in `error` and
    // share the one report below.
    const auto store = HistoryStore::open(where, &error);
    if (store) {
        const Result<QList<qint64>> kept = store->record(events);
        if (kept)
            return true;
        error = kept.error();
    }
    notifier->report(historyNotRecordedText(where, error));
    return false;
}

bool recordCliEvent(const CliInvocation& run, HistoryEvent event, CliNotifier* notifier)
{
    return recordCliEvents(run, {std::move(event)}, notifier);
}

bool recordCliEndEvents(const CliInvocation& run, QList<HistoryEvent> events, CliNotifier* notifier)
{
    const QString where = cliHistoryLocation(run);
    const QString handOver = qEnvironmentVariable(kFleetHistoryVariable);
    if (where.isEmpty() || events.isEmpty() || handOver.isEmpty())
        return recordCliEvents(run, std::move(events), notifier);
    // Stamped before the hand-over, so the events carry the time this run ended and not the time
    // they are stored.
    for (HistoryEvent& event : events)
        stamp(event);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // readHandedOverEvents() reads the location and the packed events in this same order; change
    // both together.
    out << where << packHistoryEvents(events);
    // QSaveFile writes to a temporary file and renames it on commit, so the reader never finds
    // half a file under this name.
    QSaveFile file(handOver);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    // Where the fleet's folder cannot take it, the run keeps its events itself.
    return recordCliEvents(run, std::move(events), notifier);
}

// No file gives nullopt, which differs from a damaged one: that gives a value with `error` filled
// and no events.
std::optional<HandedOverEvents> readHandedOverEvents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(file.readAll());
    HandedOverEvents handed;
    QByteArray packed;
    in >> handed.where >> packed;
    // The unpacked list counts only if the stream read cleanly and named a location, since a
    // cut-off file can leave either field empty.
    if (std::optional<QList<HistoryEvent>> events = unpackHistoryEvents(packed);
        in.status() == QDataStream::Ok && !handed.where.isEmpty() && events)
        handed.events = std::move(*events);
    else
        handed.error =
            historyNotRecordedText(handed.where, cliText("the run's events could not be read"));
    return handed;
}

bool recordBackupEvent(const CliInvocation& run, int exitCode, CliNotifier* notifier)
{
    // An address that cannot be read does not stop the event; it is kept with an empty address.
    const Result<QString> address =
        run.address.isEmpty() ? readDeviceAddress(run.config) : Result<QString>::ok(run.address);
    HistoryEvent event;
    event.reg = cliRegister(run, address ? *address : QString());
    event.kind =
        run.backup.mode == BackupCommand::Backup ? HistoryKind::Backup : HistoryKind::Restore;
    event.exitCode = exitCode;
    event.complete = exitCode == ExitDone;
    event.note = QDir::cleanPath(run.backup.dir);
    return recordCliEvent(run, event, notifier);
}

} // namespace vantro

// The run's own part of the history, apart from clirun.cpp so that its hooks stay one call.
#include "clirun.h"

#include "articles/articletable.h"
#include "exchange/recordchain.h"
#include "exchange/tableexchanges.h"
#include "exchange/tablesession.h"
#include "fields/amount.h"
#include "files/csv.h"
#include "history/historyrows.h"
#include "link/registerlink.h"
#include "turnover/turnover.h"

namespace vantro {

// Describes the ended operation as one event, plus one for the read-back if there was any, and
// returns false when they could not be kept. end() calls it once, with the exit code as it stands
// before a history failure can change it.
bool CliRun::recordHistory(int exitCode)
{
    // Nothing went on the line: a dry run, a port that did not open, a file that did not load.
    if (!m_exchanges || m_run.dryRun)
        return true;
    const TableOp op = *m_run.command.op;
    const bool sales = table().keepsSales;
    HistoryEvent event;
    event.reg = cliRegister(m_run, m_address);
    event.table = table().historyName;
    event.exitCode = exitCode;
    QList<int> rows;
    // Null for an operation that has no chain of rows; the event then lists none.
    const RecordChain* chain = m_exchanges->rowChain();
    switch (op) {
    case TableOp::Read:
        event.kind = HistoryKind::Read;
        rows = chain ? chain->rowsDone() : QList<int>();
        event.complete = exitCode == ExitDone;
        break;
    case TableOp::Upload:
        event.kind = HistoryKind::Upload;
        rows = chain ? chain->rowsDone() : QList<int>();
        event.complete = exitCode == ExitDone;
        break;
    case TableOp::Write:
        event.kind = HistoryKind::Write;
        // A table without a single write writes its whole file.
        if (m_exchanges->writtenRow() == 0)
            rows = chain ? chain->rowsDone() : QList<int>();
        else if (exitCode == ExitDone)
            rows = {m_exchanges->writtenRow()};
        break;
    case TableOp::DeleteBarcodes:
        event.kind = QStringLiteral("delete-barcodes");
        break;
    }
    event.rowCount = int(rows.size());
    // For a read the rows hold what the register sent, for the other operations what was sent to
    // it; the last argument tells historyRows() which.
    event.rows = historyRows(*m_table, rows, sales, op != TableOp::Read);
    // Both events go in one call, so the upload and its check are kept together or not at all.
    QList<HistoryEvent> events{event};
    if (m_checking)
        events.append(readBackEvent(event, m_session->readBackCheck()->differing()));
    // A backup's tables are kept as they end, beside the backup's own event.
    if (m_deferHistoryFailure)
        return recordCliEvents(m_run, events, m_notifier);
    return recordCliEndEvents(m_run, events, m_notifier);
}

// Returns false when there is nothing to save, and the caller must then start the upload itself.
// On true the upload is started from here, once the turnover is read and kept, or the run ends
// without it.
bool CliRun::saveTurnoverFirst(std::function<void()> upload)
{
    // An explicit choice wins; without one, an upload of changed rows saves and a plain upload
    // does not.
    const bool asked = m_run.saveTurnover.value_or(!m_run.baseline.isEmpty());
    if (m_run.command.op != TableOp::Upload || !asked || cliHistoryLocation(m_run).isEmpty())
        return false;
    const TableLayout* layout = m_exchanges->layout();
    const QList<int> rows =
        m_plan ? m_plan->rows : rowRange(layout->rowCount(), m_run.firstRow, m_run.lastRow);
    if (rows.isEmpty())
        return false;
    // A grid of its own, because reading into m_table would overwrite the values about to be
    // uploaded.
    m_saved =
        std::make_unique<TextGrid>(QStringList(m_table->columns(), QString()), m_table->rows());
    m_saveChain = std::make_unique<RecordChain>(m_link.get(), layout, m_saved.get());
    // Rows and upload are captured by value, since this runs from the event loop after the method
    // has returned.
    connect(m_saveChain.get(), &RecordChain::finished, this, [this, rows, upload] {
        HistoryEvent event;
        event.reg = cliRegister(m_run, m_address);
        event.kind = HistoryKind::SaveTurnover;
        event.table = table().historyName;
        event.rowCount = int(rows.size());
        event.rows = historyRows(*m_saved, rows, table().keepsSales, false);
        // What the write would clear could not be kept: nothing is written.
        if (!recordCliEvent(m_run, event, m_notifier)) {
            m_notifier->report(cliText("Nothing was written."));
            end(ExitDataError);
            return;
        }
        upload();
    });
    connect(m_saveChain.get(), &RecordChain::stopped, this, [this] { end(ExitDataError); });
    connect(m_saveChain.get(), &RecordChain::cancelled, this, &CliRun::cancelled);
    m_saveChain->read(turnoverReadTexts(), rows);
    return true;
}

QString CliRun::turnoverPreview() const
{
    // The choice below follows the same rule as saveTurnoverFirst(), so the preview promises what
    // the upload will do; keep the two in step.
    if (!table().keepsSales || m_plan->rows.isEmpty())
        return {};
    const bool saved =
        m_run.saveTurnover.value_or(m_baseline != nullptr) && !cliHistoryLocation(m_run).isEmpty();
    return saved ? cliText("their turnover is read from the register and kept in the history "
                           "first\n")
                 : cliText("their turnover is not kept first (--save-turnover keeps it)\n");
}

} // namespace vantro
