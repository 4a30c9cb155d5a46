#pragma once

#include "historystore.h"

#include <QtPlugin>

namespace vantro {

// What HistoryStore asks of its database. QtSql and its drivers live in a plug-in of their own
// (vantro-history), loaded at the first open: the window and a register's run reach the history
// only after a read, and most runs of vantro-cli never. Nothing of the plug-in's own classes
// crosses: this interface and the history's plain types.
class HistoryBackend
{
public:
    virtual ~HistoryBackend() = default;
    virtual int schemaVersion() const = 0;
    virtual bool isPostgres() const = 0;
    // The events in one transaction: all kept, or none.
    virtual Result<QList<qint64>> record(const QList<HistoryEvent>& events) = 0;
    virtual Result<QList<HistoryEvent>> events(const HistoryFilter& filter) const = 0;
    virtual Result<HistoryEvent> event(qint64 id) const = 0;
    virtual Result<int> prune(const QDateTime& before) = 0;
    virtual Result<SalesReport> sales(const QDateTime& from, const QDateTime& to,
                                      const QString& reg) const = 0;
};

class HistoryBackendFactory
{
public:
    virtual ~HistoryBackendFactory() = default;
    // As HistoryStore::open.
    virtual std::unique_ptr<HistoryBackend> open(const QString& where, QString* error,
                                                 int upTo) = 0;
};

// The store's own reasons, in the language the program shows (the database's own stay as its
// driver words them).
QString historyStoreText(const char* text);

} // namespace vantro

#define VantroHistoryBackendFactory_iid "org.vantro-setup.HistoryBackendFactory/2"
Q_DECLARE_INTERFACE(vantro::HistoryBackendFactory, VantroHistoryBackendFactory_iid)
