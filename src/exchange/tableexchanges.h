#pragma once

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

signals:
    // Rows completed by the running read or upload, of `total`.
    void progress(int done, int total);
    // The operation ran to its end.
    void finished(vantro::TableOp op);
    // An error ended the operation (already reported to the user).
    void stopped(vantro::TableOp op);

protected:
    // Passes the chain's progress and ends on as this table's; its short chains are `single`,
    // its uploads `upload`.
    void follow(RecordChain* chain, TableOp single, TableOp upload = TableOp::Upload);
    // What the button of `op` runs.
    void handle(TableOp op, std::function<void()> button);

private:
    std::map<TableOp, std::function<void()>> m_buttons;
};

} // namespace vantro

Q_DECLARE_METATYPE(vantro::TableOp)
