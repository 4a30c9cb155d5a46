#include "windowhistory.h"

#include "articlepage.h"
#include "guinotifier.h"
#include "mainwindow.h"
#include "portbox.h"

#include "exchange/recordchain.h"
#include "history/historyrows.h"
#include "history/historystore.h"
#include "link/registerlink.h"

#include "appsettings.h"

#include <QCommandLineParser>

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
    if (parser.isSet(QStringLiteral("history")))
        settings.setHistory(parser.value(QStringLiteral("history")));
    const QString kept = settings.history();
    return kept.isEmpty() ? HistoryStore::defaultLocation() : kept;
}

WindowHistory::WindowHistory(TForm1* window, QString where, QObject* parent)
    : QObject(parent), m_window(window), m_where(std::move(where))
{
    if (m_where.isEmpty())
        return;
    watch(window->TabArtikli->exchanges(), window->TabArtikli->table(), QStringLiteral("articles"),
          true);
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
    // Single writes and the barcode deletion carry no rows the history could count on.
    if (op != TableOp::Read && op != TableOp::Upload)
        return;
    HistoryEvent event;
    event.reg = {m_window->CB_ComPort->currentText(), m_window->link()->deviceAddress(), {}};
    event.time = QDateTime::currentDateTime();
    event.kind = op == TableOp::Read ? HistoryKind::Read : HistoryKind::Upload;
    event.table = name;
    event.exitCode = exitCode;
    event.complete = exitCode == 0;
    event.version = QStringLiteral(VANTRO_VERSION);
    const QList<int> rows =
        exchanges->rowChain() ? exchanges->rowChain()->rowsDone() : QList<int>();
    event.rowCount = int(rows.size());
    event.rows = historyRows(*table, rows, articles, op != TableOp::Read);
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    if (store) {
        if (const auto kept = store->record(event); !kept)
            error = kept.error();
    }
    if (!error.isEmpty())
        m_window->notifier()->showError(tr("Историја није уписана: %1").arg(error));
}

} // namespace vantro
