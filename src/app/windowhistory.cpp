#include "windowhistory.h"

#include "articlepage.h"
#include "changedupload.h"
#include "departmentpage.h"
#include "guinotifier.h"
#include "historyview.h"
#include "mainwindow.h"
#include "operators/operatortable.h"
#include "portbox.h"
#include "tablepage.h"

#include "articles/articletable.h"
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
    if (m_where.isEmpty())
        return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), window);
    shortcut->setObjectName(QStringLiteral("HistoryShortcut"));
    connect(shortcut, &QShortcut::activated, this, &WindowHistory::openView);
    watch(window->TabArtikli->exchanges(), window->articleTable(), QStringLiteral("articles"),
          true);
    watch(window->TabOdeljenja->exchanges(), window->departmentTable(),
          QStringLiteral("departments"), false);
    watch(window->TabOperateri->exchanges(), window->operatorTable(), QStringLiteral("operators"),
          false);
    const auto keepTurnover = [this](ChangedUpload* changed, TableExchanges* exchanges,
                                     const TextGrid* table, const QString& name, bool articles) {
        changed->setBeforeUpload(
            [=, this](const QList<int>& rows, std::function<void()> upload) {
                saveTurnover(exchanges, table, name, articles, rows, std::move(upload));
            },
            [](const QList<int>&) {
                return tr("Пре уписа се промет ових редова чита из касе и чува у историји.");
            });
    };
    keepTurnover(window->TabArtikli->changedUpload(), window->TabArtikli->exchanges(),
                 window->articleTable(), QStringLiteral("articles"), true);
    keepTurnover(window->TabOdeljenja->changedUpload(), window->TabOdeljenja->exchanges(),
                 window->departmentTable(), QStringLiteral("departments"), false);
    for (ChangedUpload* changed :
         {window->TabArtikli->changedUpload(), window->TabOdeljenja->changedUpload()}) {
        // The read-back follows the changed rows' upload, the last event kept.
        connect(changed->readBack(), &ReadBack::finished, this,
                [this](const QList<int>& differing) {
                    HistoryEvent verify = readBackEvent(m_lastUpload, differing);
                    verify.time = QDateTime::currentDateTime();
                    verify.exitCode = differing.isEmpty() ? 0 : 1;
                    keep(verify);
                });
    }
}

WindowHistory::~WindowHistory() = default;

HistoryView* WindowHistory::openView()
{
    if (m_where.isEmpty())
        return nullptr;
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

bool WindowHistory::keep(const HistoryEvent& event)
{
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    if (store) {
        if (const auto kept = store->record(event); !kept)
            error = kept.error();
    }
    if (error.isEmpty())
        return true;
    m_window->notifier()->showError(tr("Историја није уписана: %1").arg(error));
    return false;
}

void WindowHistory::saveTurnover(TableExchanges* exchanges, const TextGrid* table,
                                 const QString& name, bool articles, const QList<int>& rows,
                                 std::function<void()> upload)
{
    m_saved = std::make_unique<TextGrid>(QStringList(table->columns(), QString()), table->rows());
    m_saveChain =
        std::make_unique<RecordChain>(m_window->link(), exchanges->layout(), m_saved.get());
    // Stopped or without an answer: the link has said so, and nothing is written.
    connect(m_saveChain.get(), &RecordChain::finished, this, [=, this] {
        HistoryEvent event;
        event.reg = {m_window->CB_ComPort->currentText(), m_window->link()->deviceAddress(), {}};
        event.time = QDateTime::currentDateTime();
        event.kind = HistoryKind::SaveTurnover;
        event.table = name;
        event.version = QStringLiteral(VANTRO_VERSION);
        event.rowCount = int(rows.size());
        event.rows = historyRows(*m_saved, rows, articles, false);
        if (keep(event))
            upload();
    });
    m_saveChain->read(turnoverReadTexts(), rows);
}

void WindowHistory::watch(TableExchanges* exchanges, const TextGrid* table, const QString& name,
                          bool articles)
{
    // The exit statuses of vantro-cli, so the two programs' events read alike.
    connect(exchanges, &TableExchanges::finished, this,
            [=, this](TableOp op) { record(exchanges, table, name, articles, op, 0); });
    connect(exchanges, &TableExchanges::stopped, this,
            [=, this](TableOp op) { record(exchanges, table, name, articles, op, 1); });
    connect(exchanges, &TableExchanges::cancelled, this,
            [=, this](TableOp op) { record(exchanges, table, name, articles, op, 5); });
}

void WindowHistory::record(TableExchanges* exchanges, const TextGrid* table, const QString& name,
                           bool articles, TableOp op, int exitCode)
{
    // The operators' write sends the whole table; a single write its row.
    const bool wholeWrite = op == TableOp::Write && name == QLatin1String("operators");
    if (op == TableOp::DeleteBarcodes)
        return;
    HistoryEvent event;
    event.reg = {m_window->CB_ComPort->currentText(), m_window->link()->deviceAddress(), {}};
    event.time = QDateTime::currentDateTime();
    event.kind = op == TableOp::Read     ? HistoryKind::Read
                 : op == TableOp::Upload ? HistoryKind::Upload
                                         : HistoryKind::Write;
    event.table = name;
    event.exitCode = exitCode;
    event.complete = exitCode == 0;
    event.version = QStringLiteral(VANTRO_VERSION);
    QList<int> rows;
    if (op != TableOp::Write || wholeWrite)
        rows = exchanges->rowChain() ? exchanges->rowChain()->rowsDone() : QList<int>();
    else if (exitCode == 0 && exchanges->writtenRow() > 0)
        rows = {exchanges->writtenRow()};
    event.rowCount = int(rows.size());
    event.rows = historyRows(*table, rows, articles, op != TableOp::Read);
    if (op == TableOp::Upload)
        m_lastUpload = event;
    keep(event);
}

} // namespace vantro
