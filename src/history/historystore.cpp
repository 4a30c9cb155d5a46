/*
 * Gives the program its history store without tying it to a database. HistoryStore::open loads the
 * vantro-history plug-in, asks its factory for a backend and wraps it; the other methods pass
 * their calls straight on to that backend. Apart from this, packHistoryEvents and
 * unpackHistoryEvents turn a list of events into bytes and back, and their field order must stay
 * the same on both sides.
 */
#include "historystore.h"

#include "historybackend.h"

#include "base/plugins.h"

#include <QDataStream>
#include <QIODevice>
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
    // On failure `reason` holds why the plug-in did not load, and the message below is built
    // around it. Otherwise the same variable receives the backend's own reason.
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
    // Sent as a list of one, so a single event goes through the same transaction as many, and its
    // id is the first of the list returned.
    const Result<QList<qint64>> ids = m_backend->record(QList{event});
    if (!ids)
        return Result<qint64>::fail(ids.error());
    return Result<qint64>::ok(ids->value(0));
}

Result<QList<qint64>> HistoryStore::record(const QList<HistoryEvent>& events)
{
    return m_backend->record(events);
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

namespace {

// Stands first in the bytes and is checked before anything else is used. A change to the layout
// needs another value, or old bytes would be read as the new form.
constexpr quint32 kPackMagic = 0x56484531; // "VHE1"

void writeRows(QDataStream& out, const QList<HistoryRow>& rows)
{
    out << qint32(rows.size());
    for (const HistoryRow& row : rows) {
        // An optional is written as a flag and a value, with 0 in place of a missing value. Each
        // row thus has the same fields, and the flag lets readRows tell an unset counter from a
        // real 0.
        out << qint32(row.number) << row.cells << row.turnover.has_value()
            << qint64(row.turnover.value_or(0)) << row.sold.has_value()
            << qint64(row.sold.value_or(0));
    }
}

bool readRows(QDataStream& in, QList<HistoryRow>& rows)
{
    qint32 count = 0;
    in >> count;
    if (count < 0)
        return false;
    // The count is not trusted for reserving memory: if it promises more rows than there are
    // bytes, the loop ends at the first read that fails.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        HistoryRow row;
        qint32 number = 0;
        bool hasTurnover = false, hasSold = false;
        qint64 turnover = 0, sold = 0;
        in >> number >> row.cells >> hasTurnover >> turnover >> hasSold >> sold;
        row.number = number;
        row.turnover = hasTurnover ? std::optional(turnover) : std::nullopt;
        row.sold = hasSold ? std::optional(sold) : std::nullopt;
        rows.append(std::move(row));
    }
    // The last row appended may be incomplete when this is false, so the caller must drop the
    // list, as unpackHistoryEvents does.
    return in.status() == QDataStream::Ok;
}

} // namespace

QByteArray packHistoryEvents(const QList<HistoryEvent>& events)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how Qt encodes strings, lists and times, so that programs built with different Qt
    // releases understand each other; unpackHistoryEvents sets the same version.
    out.setVersion(QDataStream::Qt_6_4);
    out << kPackMagic << qint32(events.size());
    for (const HistoryEvent& e : events) {
        // The event's id is not packed, as the store that records it assigns one.
        out << e.reg.port << e.reg.address << e.reg.name << e.time << e.kind << e.table
            << qint32(e.rowCount) << qint32(e.exitCode) << e.complete << e.version << e.note;
        writeRows(out, e.rows);
    }
    return bytes;
}

std::optional<QList<HistoryEvent>> unpackHistoryEvents(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 count = 0;
    in >> magic >> count;
    if (magic != kPackMagic || count < 0)
        return std::nullopt;
    QList<HistoryEvent> events;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        HistoryEvent e;
        qint32 rowCount = 0, exitCode = 0;
        in >> e.reg.port >> e.reg.address >> e.reg.name >> e.time >> e.kind >> e.table >>
            rowCount >> exitCode >> e.complete >> e.version >> e.note;
        if (!readRows(in, e.rows))
            return std::nullopt;
        e.rowCount = rowCount;
        e.exitCode = exitCode;
        events.append(std::move(e));
    }
    // Bytes left over after the last event are refused just like missing ones, so a result is
    // given only when the whole input was used up.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return events;
}

} // namespace vantro
