/*
 * Turns the end of a page's table exchange into a history event and stores it, showing a failed
 * store in the error box. The constructor has watch() tie the end signals to record(), which
 * builds the event and passes it to keep(). On pages with a changed-rows upload, saveTurnover()
 * runs first: it reads the rows from the register, keeps them, and only then lets the upload
 * start. The upload's event stays in m_lastUpload as the base of the read-back's event, so it has
 * to be recorded before that read-back finishes.
 */
#include "windowhistory.h"

#include "changedupload.h"
#include "guinotifier.h"
#include "historyview.h"
#include "mainwindow.h"
#include "portbox.h"
#include "tablepage.h"

#include "exchange/recordchain.h"
#include "fields/amount.h"
#include "history/historyrows.h"
#include "history/historystore.h"
#include "link/registerlink.h"

#include "appsettings.h"

#include <QCommandLineParser>
#include <QShortcut>
#include <QUrl>

#include <cstdio>

namespace vantro {

QList<QCommandLineOption> WindowHistory::options()
{
    return {{QStringLiteral("history"),
             QStringLiteral("Keeps the history of reads and uploads in FILE (SQLite) or "
                            "postgresql://HOST/DATABASE; remembered."),
             QStringLiteral("FILE|URL")},
            {QStringLiteral("no-history"), QStringLiteral("Keeps no history.")}};
}

// An empty result means that no history is kept. --no-history is looked at first, so it wins over
// --history, and it leaves the remembered location alone for the next start.
QString WindowHistory::location(const QCommandLineParser& parser, AppSettings& settings)
{
    if (parser.isSet(QStringLiteral("no-history")))
        return {};
    if (parser.isSet(QStringLiteral("history"))) {
        const QString given = parser.value(QStringLiteral("history"));
        // A password never goes into the settings file: libpq reads it from its own places.
        if (isPostgresUrl(given) && !QUrl(given).password().isEmpty()) {
            std::fputs("vantro-setup: --history: a password does not belong in the URL (use "
                       "~/.pgpass); no history is kept\n",
                       stderr);
            // Returns before setHistory(), so a location remembered earlier stays in the settings.
            return {};
        }
        settings.setHistory(given);
    }
    const QString kept = settings.history();
    return kept.isEmpty() ? HistoryStore::defaultLocation() : kept;
}

WindowHistory::WindowHistory(TForm1* window, QString where, FileDialogs dialogs, QObject* parent)
    : QObject(parent), m_window(window), m_where(std::move(where)), m_dialogs(std::move(dialogs))
{
    // Without a location nothing is connected: no shortcut, no events, and a changed-rows upload
    // gets no turnover read before it.
    if (m_where.isEmpty())
        return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), window);
    shortcut->setObjectName(QStringLiteral("HistoryShortcut"));
    connect(shortcut, &QShortcut::activated, this, &WindowHistory::openView);
    for (const TablePage* page : window->tablePages()) {
        watch(page);
        ChangedUpload* changed = page->changedUpload();
        // Only pages that offer a changed-rows upload need the hook and the read-back event below.
        if (!changed)
            continue;
        // The upload comes in as a function and waits until saveTurnover() calls it; if that never
        // happens, nothing is written to the register. The second function gives the text that
        // tells the user about the extra read.
        changed->setBeforeUpload(
            [this, page](const QList<int>& rows, std::function<void()> upload) {
                saveTurnover(page, rows, std::move(upload));
            },
            [](const QList<int>&) {
                return tr("Пре уписа се промет ових редова чита из касе и чува у историји.");
            });
        // The read-back follows the changed rows' upload, the last event kept.
        connect(changed->readBack(), &ReadBack::finished, this,
                [this](const QList<int>& differing) {
                    HistoryEvent verify = readBackEvent(m_lastUpload, differing);
                    // The time and the result are the read-back's own: differing rows 3 and 7 give
                    // exit code 1, an empty list gives 0.
                    verify.time = QDateTime::currentDateTime();
                    verify.exitCode = differing.isEmpty() ? 0 : 1;
                    keep(verify);
                });
    }
}

// Defined here because the header only forward-declares TextGrid and RecordChain, and the
// unique_ptr members need the complete types to delete them.
WindowHistory::~WindowHistory() = default;

HistoryView* WindowHistory::openView()
{
    if (m_where.isEmpty())
        return nullptr;
    // The view is made on first use and then reused. m_view is a QPointer, so it turns null if the
    // view is destroyed, and the next call makes a new one. The port is passed as a function, so
    // the view can ask for the current choice instead of the one at its creation.
    if (!m_view)
        m_view = new HistoryView(
            m_where, [this] { return m_window->CB_ComPort->currentText(); }, m_dialogs,
            m_window->notifier(), m_window);
    m_view->refresh();
    m_view->show();
    m_view->raise();
    m_view->activateWindow();
    return m_view;
}

// Opens the store anew for each event. The return value matters to saveTurnover(), which holds the
// upload back on false; the other callers ignore it.
bool WindowHistory::keep(const HistoryEvent& event)
{
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    if (store) {
        if (const auto kept = store->record(event); !kept)
            error = kept.error();
    }
    // Opening and recording share one error text, and an empty text counts as success.
    if (error.isEmpty())
        return true;
    m_window->notifier()->showError(tr("Историја није уписана: %1").arg(error));
    return false;
}

void WindowHistory::saveTurnover(const TablePage* page, const QList<int>& rows,
                                 std::function<void()> upload)
{
    const TextGrid* table = page->table();
    // A scratch grid of the page's size, so row and column numbers match while the values read do
    // not overwrite what the user has edited in the page's own grid. It and the chain are members
    // because the read goes on after this function returns.
    m_saved = std::make_unique<TextGrid>(QStringList(table->columns(), QString()), table->rows());
    m_saveChain =
        std::make_unique<RecordChain>(m_window->link(), page->exchanges()->layout(), m_saved.get());
    // Stopped or without an answer: the link has said so, and nothing is written.
    connect(m_saveChain.get(), &RecordChain::finished, this, [=, this] {
        // Runs after this function has returned, so the rows and the upload are captured by value.
        HistoryEvent event;
        event.reg = {m_window->CB_ComPort->currentText(), m_window->link()->deviceAddress(), {}};
        event.time = QDateTime::currentDateTime();
        event.kind = HistoryKind::SaveTurnover;
        event.table = page->entry().historyName;
        event.version = QStringLiteral(VANTRO_VERSION);
        event.rowCount = int(rows.size());
        event.rows = historyRows(*m_saved, rows, page->entry().keepsSales, false);
        // The upload may go out only once the old turnover is in the history. If keep() fails, the
        // user has seen the error and the upload is not started.
        if (keep(event))
            upload();
    });
    // Started last, with the finished handler already connected.
    m_saveChain->read(turnoverReadTexts(), rows);
}

// Each way an exchange can end gets its own exit code: 0 finished, 1 stopped, 5 cancelled.
void WindowHistory::watch(const TablePage* page)
{
    // The exit statuses of vantro-cli, so the two programs' events read alike.
    TableExchanges* exchanges = page->exchanges();
    connect(exchanges, &TableExchanges::finished, this,
            [this, page](TableOp op) { record(page, op, 0); });
    connect(exchanges, &TableExchanges::stopped, this,
            [this, page](TableOp op) { record(page, op, 1); });
    connect(exchanges, &TableExchanges::cancelled, this,
            [this, page](TableOp op) { record(page, op, 5); });
}

void WindowHistory::record(const TablePage* page, TableOp op, int exitCode)
{
    const TableEntry& entry = page->entry();
    const TableExchanges* exchanges = page->exchanges();
    // A page whose upload button writes sends its whole table (the operators); a single write
    // its row.
    const bool wholeWrite = op == TableOp::Write && entry.pageDesign.uploadOp == TableOp::Write;
    // Leaves barcode deletion out of the history; the choice of kind below would otherwise file it
    // as a Write.
    if (op == TableOp::DeleteBarcodes)
        return;
    HistoryEvent event;
    event.reg = {m_window->CB_ComPort->currentText(), m_window->link()->deviceAddress(), {}};
    event.time = QDateTime::currentDateTime();
    event.kind = op == TableOp::Read     ? HistoryKind::Read
                 : op == TableOp::Upload ? HistoryKind::Upload
                                         : HistoryKind::Write;
    event.table = entry.historyName;
    event.exitCode = exitCode;
    // An interrupted exchange is kept too, marked incomplete. An upload stopped after 20 finished
    // rows gives exit code 1, complete false and a row count of 20.
    event.complete = exitCode == 0;
    event.version = QStringLiteral(VANTRO_VERSION);
    QList<int> rows;
    // Reads, uploads and whole-table writes take their rows from the row chain, or none if the
    // page has no chain. A single write names its row only if it succeeded and the row number is
    // above 0; otherwise the event has no rows.
    if (op != TableOp::Write || wholeWrite)
        rows = exchanges->rowChain() ? exchanges->rowChain()->rowsDone() : QList<int>();
    else if (exitCode == 0 && exchanges->writtenRow() > 0)
        rows = {exchanges->writtenRow()};
    event.rowCount = int(rows.size());
    event.rows = historyRows(*page->table(), rows, entry.keepsSales, op != TableOp::Read);
    // Set for stopped and cancelled uploads as well, and before keep(), so it holds even when the
    // history cannot be written.
    if (op == TableOp::Upload)
        m_lastUpload = event;
    keep(event);
}

} // namespace vantro
