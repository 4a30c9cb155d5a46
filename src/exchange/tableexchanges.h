#pragma once

#include "recordchain.h"

#include <QMetaType>
#include <QObject>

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
    virtual bool start(TableOp op) = 0;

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
};

} // namespace vantro

Q_DECLARE_METATYPE(vantro::TableOp)
