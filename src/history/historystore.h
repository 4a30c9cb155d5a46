#pragma once

#include "base/result.h"
#include "sales.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vantro {

// A register as the tool reached it; the fleet manifest's name where there is one.
struct HistoryRegister
{
    QString port;
    QString address;
    QString name;

    // The name when there is one, else the port and the address.
    QString shown() const;
};

// One row of a table as read or as sent: the cells after the number, and for articles the
// turnover (hundredths) and sold quantity (thousandths), which a write sets to zero.
struct HistoryRow
{
    int number = 0;
    QStringList cells;
    std::optional<qint64> turnover;
    std::optional<qint64> sold;
};

// The kinds of event kept.
namespace HistoryKind {
inline const QString Read = QStringLiteral("read");
inline const QString Upload = QStringLiteral("upload");
inline const QString Write = QStringLiteral("write");
inline const QString Backup = QStringLiteral("backup");
inline const QString Restore = QStringLiteral("restore");
inline const QString Verify = QStringLiteral("verify");
// The read of the rows an upload is about to write, so that their sales are kept.
inline const QString SaveTurnover = QStringLiteral("save-turnover");
// Whether the kind's rows are what the register held (a read) or what was sent.
bool reads(const QString& kind);
bool writes(const QString& kind);
} // namespace HistoryKind

struct HistoryEvent
{
    qint64 id = 0;
    HistoryRegister reg;
    QDateTime time;
    QString kind;
    QString table;    // articles, departments, operators; empty for a whole-register event
    int rowCount = 0; // rows moved (also when their contents are not kept)
    int exitCode = 0;
    bool complete = true;
    QString version;
    QString note;
    QList<HistoryRow> rows;
};

// The sales between two times, with the names last recorded and the gaps the history cannot
// explain.
struct SalesReport
{
    QList<SalesLine> lines;
    QHash<int, QString> names;
    QList<SalesGap> gaps;
    QHash<qint64, QString> registers; // the gaps' registers, as shown
};

struct HistoryFilter
{
    QString reg; // a register's name or port; empty for all
    std::optional<QDateTime> since;
    std::optional<QDateTime> until;
    QString table;
    bool withRows = false;
};

class HistoryBackend;

// The store: SQLite (one file) or PostgreSQL (a postgresql:// URL). Every statement binds its
// values; nothing from outside is written into SQL text. The database itself is reached through
// the vantro-history plug-in (historybackend.h), loaded at the first open.
class HistoryStore
{
public:
    static constexpr int kSchemaVersion = 2;

    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens (and creates or migrates) the store `where` names: a postgresql:// URL or a file.
    // `upTo` stops the migrations at that version (tests of older stores).
    // Nothing, and the reason in `error`, when it cannot be opened (also when the plug-in is
    // missing).
    static std::unique_ptr<HistoryStore> open(const QString& where, QString* error = nullptr,
                                              int upTo = kSchemaVersion);
    // The file the history is kept in when none is named.
    static QString defaultLocation();

    int schemaVersion() const;
    bool isPostgres() const;

    Result<qint64> record(const HistoryEvent& event);
    // The events in one transaction, so with one wait for the disk: all kept, or none.
    Result<QList<qint64>> record(const QList<HistoryEvent>& events);
    Result<QList<HistoryEvent>> events(const HistoryFilter& filter) const;
    Result<HistoryEvent> event(qint64 id) const;
    // Deletes the events before `before`; how many.
    Result<int> prune(const QDateTime& before);
    // The article sales between `from` and `to` on the registers `reg` names (all when empty).
    Result<SalesReport> sales(const QDateTime& from, const QDateTime& to,
                              const QString& reg = {}) const;

private:
    explicit HistoryStore(std::unique_ptr<HistoryBackend> backend);

    std::unique_ptr<HistoryBackend> m_backend;
};

// Events as bytes and back, for a run that hands its events to the fleet that started it.
// Nothing when the bytes are not such a list.
QByteArray packHistoryEvents(const QList<HistoryEvent>& events);
std::optional<QList<HistoryEvent>> unpackHistoryEvents(const QByteArray& bytes);

// A postgresql:// URL's parts as QPSQL takes them; the error for one that carries a password
// or an option outside the few kept. The password only ever comes from libpq's own places.
struct PostgresTarget
{
    QString host; // empty: libpq's default (PGHOST, the socket)
    int port = -1;
    QString database;
    QString user;
    QString options; // "key=value;..." for QSqlDatabase::setConnectOptions
};
Result<PostgresTarget> parsePostgresUrl(const QString& url);
bool isPostgresUrl(const QString& where);

} // namespace vantro
