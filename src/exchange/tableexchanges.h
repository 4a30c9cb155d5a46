#pragma once

#include "changes.h"
#include "recordchain.h"

#include <QMetaType>
#include <QObject>

#include <functional>
#include <map>

namespace vantro {

// What a table's buttons (and commands) start.
enum class TableOp { Read, Write, Upload, DeleteBarcodes };

// A table's exchanges as the window and the command line drive them: every operation is run by
// a record chain and ends in exactly one of finished or stopped.
class TableExchanges : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the operation as its button does; false when the table has none such.
    bool start(TableOp op);

    // The table's wire form.
    const TableLayout* layout() const { return m_layout; }
    // The row the last single write went to (0: the table has none).
    virtual int writtenRow() const { return 0; }
    // Reads rows `first`..`last` (finished(Read)), as the full read does for every row.
    void readRows(int first, int last);
    // Reads exactly these rows, in ascending order (finished(Read)).
    void readRows(const QList<int>& rows);
    // Sends the plan's rows by the plan's own requests, in row order: the changed-rows upload
    // (finished(Upload)).
    void uploadRows(const UploadPlan& plan);

    // The chain of the table's reads and uploads: stop, resume, what the last read reached.
    RecordChain* rowChain() const { return m_rowChain; }
    // Stops the running read or upload after the exchange in flight (cancelled(op)).
    bool requestStop() { return m_rowChain && m_rowChain->requestStop(); }
    bool resumable() const { return m_rowChain && m_rowChain->resumable(); }
    // Continues the read or upload that ended early from its row (finished, stopped or
    // cancelled as it ends).
    bool resume() { return m_rowChain && m_rowChain->resume(); }

signals:
    // Rows completed by the running read or upload, of `total`.
    void progress(int done, int total);
    // The operation ran to its end.
    void finished(vantro::TableOp op);
    // An error ended the operation (already reported to the user).
    void stopped(vantro::TableOp op);
    // A stop request ended the read or upload.
    void cancelled(vantro::TableOp op);

protected:
    // Passes the chain's progress and ends on as this table's; its short chains are `single`,
    // its uploads `upload`.
    void follow(RecordChain* chain, TableOp single, TableOp upload = TableOp::Upload);
    // What the button of `op` runs.
    void handle(TableOp op, std::function<void()> button);
    // The chain and the texts readRows and uploadRows use.
    void setRowChain(RecordChain* chain, const TableLayout* layout, const ChainTexts& read,
                     const ChainTexts& changedUpload);

private:
    RecordChain* m_rowChain = nullptr;
    const TableLayout* m_layout = nullptr;
    ChainTexts m_readTexts;
    ChainTexts m_changedTexts;
    std::map<TableOp, std::function<void()>> m_buttons;
};

} // namespace vantro

Q_DECLARE_METATYPE(vantro::TableOp)
