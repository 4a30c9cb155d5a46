#pragma once

#include "changes.h"
#include "changetracker.h"
#include "readback.h"
#include "tableexchanges.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vantro {

// One table's work with the register, as the window and vantro-cli both drive it: its
// exchanges, the image of what the register holds, the plan of an upload, the upload of that
// plan by its own requests (resumed by them after a stop) and its read-back.
class TableSession : public QObject
{
    Q_OBJECT
public:
    TableSession(RegisterLink* link, TableExchanges* exchanges, TextGrid* table,
                 QObject* parent = nullptr);

    TableExchanges* exchanges() const { return m_exchanges; }
    TextGrid* table() const { return m_table; }
    const TableLayout& layout() const { return *m_exchanges->layout(); }

    // What the register is known to hold, as followRegister() keeps it (the window).
    ChangeTracker* image() { return &m_image; }
    const ChangeTracker* image() const { return &m_image; }
    // From now on a complete read or upload leaves the register holding the table, a single
    // write its row, a read that ends early the rows it finished; a written row's turnover and
    // sold quantity count from zero again in the table too, as the register counts them.
    void followRegister();

    // The changed rows against the image followed (vantro-cli plans against a baseline file
    // with planChanges before it has a session).
    UploadPlan changes() const { return m_image.plan(); }

    // Sends the plan's rows by its requests; planUploaded() when that upload has run to its
    // end, also after a stop and a resume.
    void upload(const UploadPlan& plan);
    // The plan of the running, or last, upload of a plan.
    const UploadPlan& sent() const { return m_sent; }

    // Reads the rows `written` wrote back and compares them with what it sent (verified();
    // when every row came back as sent, the status line says so). A session following the
    // register then holds the rows that came back as written.
    void readBack(const UploadPlan& written);
    // The check's own chain: its stop, whether it runs.
    ReadBack* readBackCheck() { return &m_readBack; }

    // Stops the running read, upload or read-back after the exchange in flight; the exchanges'
    // resume() goes on with a stopped upload of a plan by the plan's requests.
    bool requestStop() { return m_readBack.requestStop() || m_exchanges->requestStop(); }

signals:
    void planUploaded();
    // The rows of the read-back's plan that came back otherwise (empty: none), in row order.
    void verified(const QList<int>& differing);

private:
    void clearCounts(const QList<int>& rows);
    void readEnded();

    RegisterLink* m_link;
    TableExchanges* m_exchanges;
    TextGrid* m_table;
    ChangeTracker m_image;
    ReadBack m_readBack;
    UploadPlan m_sent;
    UploadPlan m_checked; // the plan being read back
    bool m_uploading = false;
    bool m_following = false;
};

} // namespace vantro
