// The vantro-history plug-in: HistoryBackend over QtSql, SQLite (one file) or PostgreSQL.
// Every statement binds its values; nothing from outside is written into SQL text.
#include "historybackend.h"

#include <QAtomicInteger>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <limits>
#include <optional>
#include <utility>

namespace vantro {

namespace {

// Between the cells of a kept row: no cell holds a control character.
constexpr QChar kCellSeparator = QChar(0x1F);
// Serialises the migrations of every process that opens a PostgreSQL store at once.
constexpr qint64 kMigrationLock = 0x76616E74726FLL;
// How long a writer waits for the others, as the busy time-out does for every other statement.
constexpr int kBusyWaitMs = 15000;

// Numbers the connections. Qt finds a connection by its name and replaces one that is added again
// under the same name, so each store in the process needs a name of its own; the counter is atomic
// so that threads opening stores at once get different ones.
QAtomicInteger<quint64> connectionCount;

// The schema's steps, from the first version on; step i brings a store from version i to i + 1.
// %ID% is the dialect's own key column.
const QStringList& migrationSteps(int step)
{
    // An entry's index is the version it starts from, so a schema change goes in as a new entry at
    // the end. Editing an entry would not reach the stores that are already past it. The caller
    // must not ask for more steps than there are entries, as at() needs a valid index.
    static const QList<QStringList> steps = {
        {
            QStringLiteral("CREATE TABLE registers (id %ID%, port TEXT NOT NULL, address TEXT NOT "
                           "NULL, name TEXT NOT NULL, UNIQUE (port, address, name))"),
            QStringLiteral("CREATE TABLE events (id %ID%, register_id BIGINT NOT NULL REFERENCES "
                           "registers (id), at_ms BIGINT NOT NULL, kind TEXT NOT NULL, "
                           "table_name TEXT NOT NULL, row_count INTEGER NOT NULL, exit_code "
                           "INTEGER NOT NULL, complete INTEGER NOT NULL, version TEXT NOT NULL, "
                           "note TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE event_rows (event_id BIGINT NOT NULL REFERENCES events "
                           "(id), number INTEGER NOT NULL, cells TEXT NOT NULL, turnover BIGINT, "
                           "sold BIGINT, PRIMARY KEY (event_id, number))"),
        },
        {
            // The time lists and the sales walk in.
            QStringLiteral("CREATE INDEX events_by_time ON events (at_ms, id)"),
        },
    };
    return steps.at(step);
}

// Empty texts as text: a null QString binds as NULL.
QVariant text(const QString& value)
{
    // The columns these texts go to are NOT NULL, and the register lookup in insert compares them
    // with =, which matches no NULL.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

// One store on one named Qt connection, which the object owns: the destructor removes it, so a
// copy would pull the connection from under the other. As Qt ties a connection to the thread that
// made it, a store is used in the thread that opened it. The writing methods each run their own
// transaction and leave none open, whether they succeed or fail.
class SqlHistory : public HistoryBackend
{
public:
    explicit SqlHistory(QSqlDatabase db);
    ~SqlHistory() override;
    SqlHistory(const SqlHistory&) = delete;
    SqlHistory& operator=(const SqlHistory&) = delete;

    static std::unique_ptr<HistoryBackend> open(const QString& where, QString* error, int upTo);

    int schemaVersion() const override;
    bool isPostgres() const override;
    Result<QList<qint64>> record(const QList<HistoryEvent>& events) override;
    Result<QList<HistoryEvent>> events(const HistoryFilter& filter) const override;
    Result<HistoryEvent> event(qint64 id) const override;
    Result<int> prune(const QDateTime& before) override;
    Result<SalesReport> sales(const QDateTime& from, const QDateTime& to,
                              const QString& reg) const override;

private:
    Status migrate(int upTo);
    QString lastError(const QSqlQuery& query) const;
    bool beginWrite(QSqlQuery& query);
    // Inside a transaction: the event's id, or nothing with `q` holding the error.
    std::optional<qint64> insert(QSqlQuery& q, const HistoryEvent& event);

    // Kept beside the handle because the destructor needs the name after it has let go of the
    // handle.
    QString m_connection;
    QSqlDatabase m_db;
};

SqlHistory::SqlHistory(QSqlDatabase db) : m_connection(db.connectionName()), m_db(db) {}

SqlHistory::~SqlHistory()
{
    m_db.close();
    // removeDatabase expects that no handle to the connection is left, so the member is replaced
    // by an empty one first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

namespace {

// libsqlite3 binds some 1600 references to its own functions when it is loaded, and looked up
// through every library of the program first, they cost more than all the rest of a history
// write (3 M instructions, a fifth of a fleet register's run). Loaded with RTLD_DEEPBIND, the
// driver and its SQLite find their own symbols first; Qt's loader then takes the library
// already loaded. Sanitizers refuse deep binding: there the driver loads as Qt loads it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kDeepBind = false;
#elif defined(__has_feature)
constexpr bool kDeepBind = !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
#else
constexpr bool kDeepBind = true;
#endif

void loadSqliteDriver()
{
    if constexpr (kDeepBind) {
        // A function-local static: the load is tried once per process, and threads that arrive
        // together wait for the first. The result is not used, as open() asks the connection
        // itself whether it has a driver.
        static const bool loaded = [] {
            QPluginLoader driver(QStringLiteral("sqldrivers/libqsqlite"));
            // setLoadHints replaces the hints set before, so the one against unloading is named
            // together with deep binding.
            driver.setLoadHints(QLibrary::PreventUnloadHint | QLibrary::DeepBindHint);
            return driver.load();
        }();
        Q_UNUSED(loaded);
    }
}

} // namespace

// Adds the connection, sets it up for the kind of store that `where` names, opens it and brings
// the schema to version upTo. The order matters: the connection options take effect only when set
// before db.open(), and migrate needs an open connection. On failure the result is null and the
// reason goes to *error if the caller gave one.
std::unique_ptr<HistoryBackend> SqlHistory::open(const QString& where, QString* error, int upTo)
{
    struct Opened
    {
        static std::unique_ptr<HistoryBackend> fail(const QString& reason, QString* error)
        {
            if (error)
                *error = reason;
            return nullptr;
        }
    };
    const QString connection =
        QStringLiteral("vantro-history-%1").arg(connectionCount.fetchAndAddRelaxed(1));
    const bool postgres = isPostgresUrl(where);
    if (!postgres)
        loadSqliteDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(
        postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connection);
    // Made before the checks that follow, so that a return on any of them destroys the store and
    // its destructor takes the named connection out of Qt's list.
    auto store = std::make_unique<SqlHistory>(db);
    if (!db.isValid())
        return Opened::fail(
            historyStoreText(QT_TRANSLATE_NOOP("vantro::HistoryStore",
                                               "Управљачки програм базе %1 није инсталиран"))
                .arg(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE")),
            error);
    if (postgres) {
        const Result<PostgresTarget> target = parsePostgresUrl(where);
        if (!target)
            return Opened::fail(target.error(), error);
        db.setHostName(target->host);
        db.setPort(target->port);
        db.setDatabaseName(target->database);
        db.setUserName(target->user);
        db.setConnectOptions(target->options);
    } else {
        const QFileInfo file(where);
        // SQLite creates a missing file but not the folder it lies in.
        if (!QDir().mkpath(file.absolutePath()))
            return Opened::fail(
                historyStoreText(
                    QT_TRANSLATE_NOOP("vantro::HistoryStore", "Не може да се направи фасцикла %1"))
                    .arg(file.absolutePath()),
                error);
        db.setDatabaseName(where);
        // The fleet's processes and the window write at once: they wait for each other.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyWaitMs));
    }
    if (!db.open())
        return Opened::fail(db.lastError().text(), error);
    store->m_db = db;
    if (!postgres) {
        // Turning a new file to WAL takes it whole, and SQLite does not wait for that on its
        // busy time-out: the processes that make the file at once take turns here.
        QSqlQuery wal(db);
        QDeadlineTimer patience(kBusyWaitMs);
        // Codes 5 and 6 are SQLite's BUSY and LOCKED, the two that pass when another process is
        // done; any other error ends the opening at once. A file already in WAL mode keeps it, so
        // the statement then has nothing to change.
        while (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            const QString code = wal.lastError().nativeErrorCode();
            if ((code != QLatin1String("5") && code != QLatin1String("6")) || patience.hasExpired())
                return Opened::fail(store->lastError(wal), error);
            QThread::msleep(10);
        }
    }
    if (const Status migrated = store->migrate(upTo); !migrated)
        return Opened::fail(migrated.error(), error);
    return store;
}

bool SqlHistory::isPostgres() const
{
    return m_db.driverName() == QLatin1String("QPSQL");
}

// Starts the transaction of migrate, record and prune. No transaction may be open on the
// connection yet. When it returns false, `query` still holds the error of the last try, which the
// caller reads through lastError.
bool SqlHistory::beginWrite(QSqlQuery& query)
{
    // PostgreSQL does not lock the whole database for one writer, so there is nothing to wait for
    // at this point.
    if (isPostgres())
        return query.exec(QStringLiteral("BEGIN"));
    // Immediate: a deferred transaction that reads first could not wait for another writer.
    // SQLite's own busy wait sleeps the longer the longer it has waited, up to 100 ms a try, so
    // of a fleet's runs that end at once the last waited most of a second for writes of a
    // millisecond each; the write lock is asked for here every 2 ms instead (more often only
    // burns the processor the writer needs).
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // With the busy time-out at 0 each BEGIN IMMEDIATE returns at once, and the waiting is done by
    // this loop. Only code 5, another connection holding the lock, is tried again; other errors
    // leave the loop directly.
    QDeadlineTimer patience(kBusyWaitMs);
    bool begun = false;
    while (!(begun = query.exec(QStringLiteral("BEGIN IMMEDIATE"))) &&
           query.lastError().nativeErrorCode() == QLatin1String("5") && !patience.hasExpired())
        QThread::msleep(2);
    // Put back whether or not the transaction began, since later statements on this connection
    // count on it. It runs on a query of its own so that the error in `query` is not overwritten.
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyWaitMs));
    return begun;
}

QString SqlHistory::lastError(const QSqlQuery& query) const
{
    // Some failures are recorded on the connection and not on the query, so the connection's error
    // is the fallback.
    const QSqlError error = query.lastError();
    return error.isValid() ? error.text() : m_db.lastError().text();
}

// Brings the store from the version it has to upTo in a single transaction. Both databases can
// roll back CREATE statements, so a step that fails leaves neither half the tables nor a wrong
// version number.
Status SqlHistory::migrate(int upTo)
{
    // A store already up to date takes no lock: the fleet's processes open it at once.
    if (schemaVersion() == upTo)
        return Status::ok();
    QSqlQuery q(m_db);
    // The reason is taken before the ROLLBACK, which may set an error of its own on the
    // connection. The ROLLBACK also runs when beginWrite failed and there is no transaction; its
    // result is ignored.
    const auto fail = [&] {
        const QString reason = lastError(q);
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return Status::fail(reason);
    };
    if (!beginWrite(q))
        return fail();
    if (isPostgres()) {
        // Held until the transaction ends, so there is no unlock. It comes before CREATE TABLE IF
        // NOT EXISTS because two PostgreSQL sessions running that statement at once can still
        // collide. SQLite needs no such lock, as BEGIN IMMEDIATE already admits one writer.
        q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
        q.addBindValue(kMigrationLock);
        if (!q.exec())
            return fail();
    }
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)")) ||
        !q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")))
        return fail();
    // Read again under the lock, because another process may have migrated the store since the
    // check at the top. MAX over an empty table gives one row holding NULL, which stands for
    // version 0, a new store.
    const int found = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
    // Compared with the newest version this program knows and not with upTo: a store above upTo
    // that is still known passes, and the steps below then leave it unchanged.
    if (found > HistoryStore::kSchemaVersion) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return Status::fail(
            historyStoreText(
                QT_TRANSLATE_NOOP("vantro::HistoryStore",
                                  "Историју је направило новије издање програма (шема %1)"))
                .arg(found));
    }
    // AUTOINCREMENT keeps SQLite from giving the id of a pruned event to a later one.
    const QString id = isPostgres() ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                    : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // With found at 1 and upTo at 2 only the step of index 1 runs, the one that adds the index; a
    // new store runs both.
    for (int version = found; version < upTo; ++version) {
        // Taken by value on purpose: replace() changes the string in place, and the shared list
        // must keep its %ID%.
        for (QString statement : migrationSteps(version)) {
            if (!q.exec(statement.replace(QLatin1String("%ID%"), id)))
                return fail();
        }
    }
    if (upTo > found) {
        // The table holds a single row, so the old version goes before the new one is written,
        // inside the same transaction as the steps.
        if (!q.exec(QStringLiteral("DELETE FROM schema_version")))
            return fail();
        q.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        q.addBindValue(upTo);
        if (!q.exec())
            return fail();
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail();
    return Status::ok();
}

// A store without the version table makes the query fail, which reads as version 0; an empty table
// gives NULL, and that becomes 0 too. migrate calls this before its transaction, where such a
// failure leaves nothing to roll back.
int SqlHistory::schemaVersion() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

// All events or none: the first that fails rolls back those already inserted by this call. The ids
// come back in the order of `events`.
Result<QList<qint64>> SqlHistory::record(const QList<HistoryEvent>& events)
{
    QSqlQuery q(m_db);
    const auto fail = [&] {
        const QString reason = lastError(q);
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return Result<QList<qint64>>::fail(reason);
    };
    if (!beginWrite(q))
        return fail();
    QList<qint64> ids;
    ids.reserve(events.size());
    for (const HistoryEvent& event : events) {
        const std::optional<qint64> id = insert(q, event);
        if (!id)
            return fail();
        ids.append(*id);
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail();
    return Result<QList<qint64>>::ok(ids);
}

std::optional<qint64> SqlHistory::insert(QSqlQuery& q, const HistoryEvent& event)
{
    // A register already known is left alone. RETURNING would give no row in that case, so the id
    // is fetched by a second statement that works for old and new registers alike.
    q.prepare(QStringLiteral("INSERT INTO registers (port, address, name) VALUES (?, ?, ?) "
                             "ON CONFLICT DO NOTHING"));
    q.addBindValue(text(event.reg.port));
    q.addBindValue(text(event.reg.address));
    q.addBindValue(text(event.reg.name));
    if (!q.exec())
        return std::nullopt;
    q.prepare(
        QStringLiteral("SELECT id FROM registers WHERE port = ? AND address = ? AND name = ?"));
    q.addBindValue(text(event.reg.port));
    q.addBindValue(text(event.reg.address));
    q.addBindValue(text(event.reg.name));
    if (!q.exec() || !q.next())
        return std::nullopt;
    const qint64 reg = q.value(0).toLongLong();
    q.prepare(QStringLiteral("INSERT INTO events (register_id, at_ms, kind, table_name, row_count, "
                             "exit_code, complete, version, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                             "?) RETURNING id"));
    // An event without a valid time is recorded as happening now.
    const QDateTime at = event.time.isValid() ? event.time : QDateTime::currentDateTime();
    q.addBindValue(reg);
    q.addBindValue(at.toMSecsSinceEpoch());
    q.addBindValue(text(event.kind));
    q.addBindValue(text(event.table));
    // Stored as given, not counted from event.rows: a read-back event, for instance, counts all
    // rows checked but carries only those that differed.
    q.addBindValue(event.rowCount);
    q.addBindValue(event.exitCode);
    q.addBindValue(event.complete ? 1 : 0);
    q.addBindValue(text(event.version));
    q.addBindValue(text(event.note));
    if (!q.exec() || !q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    // Just one row of the RETURNING result was fetched, so the statement is still open; finish()
    // resets it before the rows are inserted on the same connection.
    q.finish();
    if (!event.rows.isEmpty()) {
        // Prepared once and run for each row with new values. It is a second query so that `q`
        // stays free for the error.
        QSqlQuery rows(m_db);
        rows.prepare(QStringLiteral("INSERT INTO event_rows (event_id, number, cells, turnover, "
                                    "sold) VALUES (?, ?, ?, ?, ?)"));
        for (const HistoryRow& row : event.rows) {
            rows.bindValue(0, id);
            rows.bindValue(1, row.number);
            rows.bindValue(2, row.cells.join(kCellSeparator));
            // A counter that was not readable is stored as NULL, which sales() can tell from a
            // real 0.
            rows.bindValue(3, row.turnover ? QVariant(*row.turnover) : QVariant());
            rows.bindValue(4, row.sold ? QVariant(*row.sold) : QVariant());
            if (!rows.exec()) {
                // The caller reads the error from `q`, so the failed query is handed over in its
                // place; otherwise the reason of the row's failure would be lost.
                q = std::move(rows);
                return std::nullopt;
            }
        }
    }
    return id;
}

namespace {

// eventFrom reads these by position, 0 to 11, so a column added or moved here must be changed
// there too. The aliases e and r have to exist in every query that uses the list.
const QString kEventColumns = QStringLiteral(
    "e.id, r.port, r.address, r.name, e.at_ms, e.kind, e.table_name, e.row_count, e.exit_code, "
    "e.complete, e.version, e.note");

HistoryEvent eventFrom(const QSqlQuery& q)
{
    HistoryEvent e;
    e.id = q.value(0).toLongLong();
    e.reg = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    // Stored as milliseconds since the epoch, which do not depend on a time zone, and given back
    // in local time.
    e.time = QDateTime::fromMSecsSinceEpoch(q.value(4).toLongLong());
    e.kind = q.value(5).toString();
    e.table = q.value(6).toString();
    e.rowCount = q.value(7).toInt();
    e.exitCode = q.value(8).toInt();
    e.complete = q.value(9).toInt() != 0;
    e.version = q.value(10).toString();
    e.note = q.value(11).toString();
    return e;
}

// The register condition: a name or a port, bound.
QString registerCondition(const QString& reg)
{
    // Holds two placeholders, so the caller binds the same text twice, and binds nothing when
    // `reg` is empty.
    return reg.isEmpty() ? QString() : QStringLiteral(" AND (r.name = ? OR r.port = ?)");
}

} // namespace

// Lists the events without their rows, which stay empty here; event() loads them for a single id.
Result<QList<HistoryEvent>> SqlHistory::events(const HistoryFilter& filter) const
{
    QSqlQuery q(m_db);
    // The optional conditions change the number of placeholders, so the values below are bound in
    // the order of this text: since, until, the register twice, the table.
    QString sql = QStringLiteral("SELECT ") + kEventColumns +
                  QStringLiteral(" FROM events e JOIN registers r ON r.id = e.register_id "
                                 "WHERE e.at_ms >= ? AND e.at_ms <= ?") +
                  registerCondition(filter.reg) +
                  (filter.table.isEmpty() ? QString() : QStringLiteral(" AND e.table_name = ?")) +
                  QStringLiteral(" ORDER BY e.at_ms, e.id");
    // The result is walked once from start to end, so Qt need not cache the rows already passed.
    q.setForwardOnly(true);
    q.prepare(sql);
    // Both ends are inclusive. An end that is not set binds the smallest or largest qint64, so the
    // time condition can stay in the statement and excludes nothing.
    q.addBindValue(filter.since ? filter.since->toMSecsSinceEpoch()
                                : std::numeric_limits<qint64>::min());
    q.addBindValue(filter.until ? filter.until->toMSecsSinceEpoch()
                                : std::numeric_limits<qint64>::max());
    if (!filter.reg.isEmpty()) {
        q.addBindValue(filter.reg);
        q.addBindValue(filter.reg);
    }
    if (!filter.table.isEmpty())
        q.addBindValue(filter.table);
    if (!q.exec())
        return Result<QList<HistoryEvent>>::fail(lastError(q));
    QList<HistoryEvent> found;
    while (q.next())
        found.append(eventFrom(q));
    return Result<QList<HistoryEvent>>::ok(found);
}

Result<HistoryEvent> SqlHistory::event(qint64 id) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT ") + kEventColumns +
              QStringLiteral(" FROM events e JOIN registers r ON r.id = e.register_id WHERE e.id "
                             "= ?"));
    q.addBindValue(id);
    if (!q.exec())
        return Result<HistoryEvent>::fail(lastError(q));
    if (!q.next())
        return Result<HistoryEvent>::fail(
            historyStoreText(
                QT_TRANSLATE_NOOP("vantro::HistoryStore", "У историји нема догађаја %1"))
                .arg(id));
    // Read out before `q` is prepared again, which discards the current record.
    HistoryEvent e = eventFrom(q);
    q.prepare(QStringLiteral("SELECT number, cells, turnover, sold FROM event_rows WHERE "
                             "event_id = ? ORDER BY number"));
    q.addBindValue(id);
    if (!q.exec())
        return Result<HistoryEvent>::fail(lastError(q));
    while (q.next()) {
        HistoryRow row;
        row.number = q.value(0).toInt();
        // split keeps empty parts, so an empty cell in the middle holds its place and the cells
        // after it keep their columns.
        row.cells = q.value(1).toString().split(kCellSeparator);
        if (!q.value(2).isNull())
            row.turnover = q.value(2).toLongLong();
        if (!q.value(3).isNull())
            row.sold = q.value(3).toLongLong();
        e.rows.append(std::move(row));
    }
    return Result<HistoryEvent>::ok(std::move(e));
}

// Removes the events strictly older than `before`, with their rows; one at exactly that time
// stays. Registers are kept even when no event is left for them.
Result<int> SqlHistory::prune(const QDateTime& before)
{
    QSqlQuery q(m_db);
    const auto fail = [&] {
        const QString reason = lastError(q);
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return Result<int>::fail(reason);
    };
    if (!beginWrite(q))
        return fail();
    // The rows go first: they are found through the events, and they refer to them, so deleting
    // the events first would leave rows that no id leads to, or be refused by the foreign key.
    q.prepare(QStringLiteral("DELETE FROM event_rows WHERE event_id IN (SELECT id FROM events "
                             "WHERE at_ms < ?)"));
    q.addBindValue(before.toMSecsSinceEpoch());
    if (!q.exec())
        return fail();
    q.prepare(QStringLiteral("DELETE FROM events WHERE at_ms < ?"));
    q.addBindValue(before.toMSecsSinceEpoch());
    if (!q.exec())
        return fail();
    // Counts events, not rows, and has to be read before COMMIT reuses the query.
    const int removed = q.numRowsAffected();
    if (!q.exec(QStringLiteral("COMMIT")))
        return fail();
    return Result<int>::ok(removed);
}

// Walks the article rows recorded up to `to`, oldest first, and feeds them to a SalesCounter,
// which works out the lines and gaps. The start is not a condition of the SQL: rows before `from`
// reach the counter as well, and it is given `from` to tell them apart.
Result<SalesReport> SqlHistory::sales(const QDateTime& from, const QDateTime& to,
                                      const QString& reg) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT e.register_id, e.at_ms, e.kind, x.number, x.turnover, x.sold, "
                             "e.id FROM events e JOIN registers r ON r.id = e.register_id JOIN "
                             "event_rows x ON x.event_id = e.id WHERE e.table_name = ? AND "
                             "e.at_ms <= ?") +
              registerCondition(reg) +
              QStringLiteral(" AND e.kind IN (?, ?, ?, ?) ORDER BY e.at_ms, e.id, x.number"));
    q.addBindValue(QStringLiteral("articles"));
    q.addBindValue(to.toMSecsSinceEpoch());
    if (!reg.isEmpty()) {
        q.addBindValue(reg);
        q.addBindValue(reg);
    }
    // Bound last, one for each placeholder of the IN list, which stands at the end of the
    // statement.
    for (const QString& kind :
         {HistoryKind::Read, HistoryKind::SaveTurnover, HistoryKind::Upload, HistoryKind::Write})
        q.addBindValue(kind);
    if (!q.exec())
        return Result<SalesReport>::fail(lastError(q));
    SalesCounter counter(from.toMSecsSinceEpoch());
    QHash<int, qint64> lastEvent; // where each article's name was last recorded
    while (q.next()) {
        const QString kind = q.value(2).toString();
        SalesObservation seen;
        seen.reg = q.value(0).toLongLong();
        seen.atMs = q.value(1).toLongLong();
        seen.number = q.value(3).toInt();
        // A row from a writing event is passed on for its place in time only; its stored counters
        // are not read.
        seen.kind = HistoryKind::writes(kind)           ? SalesObservation::Write
                    : kind == HistoryKind::SaveTurnover ? SalesObservation::TurnoverSave
                                                        : SalesObservation::Read;
        if (seen.kind != SalesObservation::Write) {
            // A read row whose counters did not read as amounts says nothing of its sales.
            if (q.value(4).isNull() || q.value(5).isNull())
                continue;
            seen.turnover = q.value(4).toLongLong();
            seen.sold = q.value(5).toLongLong();
        }
        // Rows arrive in time order, so a later event replaces an earlier one: an article seen in
        // event 3 and then in event 9 ends with 9. Rows skipped above do not count.
        lastEvent.insert(seen.number, q.value(6).toLongLong());
        counter.add(seen);
    }
    SalesReport report;
    report.lines = counter.lines();
    report.gaps = counter.gaps();
    QSqlQuery names(m_db);
    names.prepare(QStringLiteral("SELECT cells FROM event_rows WHERE event_id = ? AND number = ?"));
    // The name is looked up only for articles that made it into the report. Event and number form
    // the primary key, so there is at most one row, and its first cell is the name. A lookup that
    // fails leaves the name out and does not fail the report.
    for (const SalesLine& line : report.lines) {
        names.bindValue(0, lastEvent.value(line.number));
        names.bindValue(1, line.number);
        if (names.exec() && names.next())
            report.names.insert(line.number,
                                names.value(0).toString().section(kCellSeparator, 0, 0));
    }
    QSqlQuery regs(m_db);
    if (!regs.exec(QStringLiteral("SELECT id, port, address, name FROM registers")))
        return Result<SalesReport>::fail(lastError(regs));
    // Every register of the store is listed, whether or not it sold anything in the period.
    while (regs.next())
        report.registers.insert(regs.value(0).toLongLong(),
                                HistoryRegister{regs.value(1).toString(), regs.value(2).toString(),
                                                regs.value(3).toString()}
                                    .shown());
    return Result<SalesReport>::ok(std::move(report));
}

// The object Qt creates when it loads the plug-in. HistoryStore::open reaches it through the
// factory interface, so the program itself needs no link to the SQL code.
class HistoryPlugin : public QObject, public HistoryBackendFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantroHistoryBackendFactory_iid)
    Q_INTERFACES(vantro::HistoryBackendFactory)
public:
    std::unique_ptr<HistoryBackend> open(const QString& where, QString* error, int upTo) override
    {
        return SqlHistory::open(where, error, upTo);
    }
};

} // namespace vantro

#include "historysql.moc"
