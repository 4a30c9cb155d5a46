#include "historystore.h"

#include "historybackend.h"

#include "base/plugins.h"

#include <QStandardPaths>

namespace vantro {

QString HistoryStore::defaultLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vantro-setup/history.sqlite");
}

HistoryStore::HistoryStore(std::unique_ptr<HistoryBackend> backend) : m_backend(std::move(backend))
{
}

HistoryStore::~HistoryStore() = default;

std::unique_ptr<HistoryStore> HistoryStore::open(const QString& where, QString* error, int upTo)
{
    QString reason;
    HistoryBackendFactory* factory =
        programPluginAs<HistoryBackendFactory>(QStringLiteral("vantro-history"), &reason);
    std::unique_ptr<HistoryBackend> backend;
    if (!factory)
        reason = historyStoreText(QT_TRANSLATE_NOOP("vantro::HistoryStore",
                                                    "Део програма за историју недостаје (%1)"))
                     .arg(reason);
    else
        backend = factory->open(where, &reason, upTo);
    if (!backend) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return std::unique_ptr<HistoryStore>(new HistoryStore(std::move(backend)));
}

int HistoryStore::schemaVersion() const
{
    return m_backend->schemaVersion();
}

bool HistoryStore::isPostgres() const
{
    return m_backend->isPostgres();
}

Result<qint64> HistoryStore::record(const HistoryEvent& event)
{
    return m_backend->record(event);
}

Result<QList<HistoryEvent>> HistoryStore::events(const HistoryFilter& filter) const
{
    return m_backend->events(filter);
}

Result<HistoryEvent> HistoryStore::event(qint64 id) const
{
    return m_backend->event(id);
}

Result<int> HistoryStore::prune(const QDateTime& before)
{
    return m_backend->prune(before);
}

Result<SalesReport> HistoryStore::sales(const QDateTime& from, const QDateTime& to,
                                        const QString& reg) const
{
    return m_backend->sales(from, to, reg);
}

} // namespace vantro
