#pragma once

#include "base/result.h"
#include "exchange/recordcommand.h"
#include "fields/fieldtable.h"
#include "grid/textgrid.h"
#include "link/frame.h"
#include "link/registerlink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace vantro {

// One request of a table's exchange, and what its reply must carry to answer it.
struct RecordRequest
{
    quint8 command = 0;
    QByteArray data;
    // The reply carries the record's number in its first two data bytes (record replies).
    bool replyCarriesNumber = false;
    // The least data the reply needs: a record reply shorter than its record answers nothing.
    int replySize = 0;
};

// A step's request, none (the row sends no more), or the error that stops the chain.
using StepRequest = Result<std::optional<RecordRequest>>;

// The step that sends `data` by `command` and waits for its acknowledgement, or the error that
// building `data` found.
inline StepRequest acknowledgedStep(quint8 command, const QByteArray& data,
                                    const Status& built = Status::ok())
{
    if (!built)
        return StepRequest::fail(built.failure());
    return StepRequest::ok(RecordRequest{command, data, false, 0});
}

// A table's wire form as the chains see it. A row is read, and written, by one or more
// exchanges ("steps"): an article takes a second one for its barcode.
class TableLayout
{
public:
    virtual ~TableLayout() = default;

    virtual int rowCount() const = 0;

    // Every command of the table's wire form; the link takes the replies of these codes.
    virtual RecordCommands commands() const { return {}; }
    ReplyCodes replyCodes() const { return replyCodesOf(commands()); }

    virtual int readSteps() const { return 1; }
    virtual RecordRequest readRequest(int step, int number) const = 0;
    // The data bytes a read step's reply carries, for the time left (its least by default).
    virtual int readReplySize(int step) const { return readRequest(step, 1).replySize; }
    // Writes the cells a read step's reply brings into row `row`; `data` is the reply's data.
    virtual void takeRead(int step, int row, const quint8* data, TextGrid& table) const = 0;

    // Step `step` of the upload of row `row`. Step 0 is the record and must give a request; a
    // later step reads the row as it stands when the step before it was answered.
    virtual StepRequest uploadRequest(int step, const TextGrid& table, int row) const = 0;
    // Whether a mass upload goes on to row `row` (past the last row it never does).
    virtual bool uploadsRow(const TextGrid& table, int row) const
    {
        Q_UNUSED(table);
        Q_UNUSED(row);
        return true;
    }

    // The columns whose cells the uploads carry.
    virtual QList<int> wireColumns() const = 0;
    // The data bytes of read step `step`'s reply that must equal those of upload step `step`'s
    // request for a row to hold what was written: [begin, end) offsets into the data.
    virtual QList<QPair<int, int>> writtenBytes(int step) const = 0;

    virtual ColumnKind columnKind(int column) const
    {
        Q_UNUSED(column);
        return {};
    }
    // The counted columns (turnover, sold quantity) a write of a row sets to zero on the
    // register, as its record carries zeros there.
    virtual QList<int> clearedByWrite() const { return {}; }
    // The column whose cell keeps row `row` from being sent, or -1 when none is known.
    virtual int faultColumn(const TextGrid& table, int row) const
    {
        Q_UNUSED(table);
        Q_UNUSED(row);
        return -1;
    }
};

// Rows `first`..`last` of a table of `count` rows, clamped to it (-1: its last row).
QList<int> rowRange(int count, int first, int last);

// Row numbers as "3, 6, 10".
QString rowList(const QList<int>& rows);

// Ascending row numbers with runs joined by `dash`: "1-40, 57, 60-61".
QString rowSpans(const QList<int>& rows, QChar dash = u'-');

// What a chain shows on the status line, and the few ways tables differ in it.
struct ChainTexts
{
    QString running; // at the start; empty clears the status line
    QString done;
    bool rowNumberInStatus = false; // the count of rows finished (a whole table: the row number)
    bool dataErrorClearsStatus = false;
    bool setsMassUpload = false;
};

// The one record chain: reads or uploads a table's rows by number through the link, one
// exchange at a time, each next request sent from the reply to the one before. Also runs a
// table's single writes as short chains. Keeps the running chain's step; the row is the
// link's CurrentIndex. A chain that gets no answer is abandoned where it stood, and a late
// reply to its last request resumes it.
class RecordChain : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Read, Upload, Single };

    RecordChain(RegisterLink* link, const TableLayout* layout, TextGrid* table,
                QObject* parent = nullptr);

    RegisterLink* link() const { return m_link; }
    TextGrid* table() const { return m_table; }

    // Rows `first`..`last` (clamped to the table; -1: its last), or the rows listed in
    // ascending order; the read empties the table first. An upload of a range ends before the
    // first row the layout does not upload.
    void read(const ChainTexts& texts, int first = 1, int last = -1);
    void read(const ChainTexts& texts, const QList<int>& rows);
    void upload(const ChainTexts& texts, int first = 1, int last = -1);
    void upload(const ChainTexts& texts, const QList<int>& rows);
    // Sends the rows of a plan (changes.h) by the plan's own requests, as they were checked;
    // a resume goes on with them.
    void upload(const ChainTexts& texts, const QList<int>& rows,
                const QHash<int, QList<RecordRequest>>& requests);

    // A short chain of `steps` requests: step k is asked for when step k-1 has been answered;
    // `answered(k)` runs on each answer, and the chain ends after the last or when `request`
    // gives none. `locked` false sends it on the free lane, without the navigation lock.
    struct Single
    {
        std::function<StepRequest(int step)> request;
        std::function<void(int step)> answered;
        bool locked = true;
    };
    void single(Single exchange);

    // Sends a request of this table's wire form on the chain lane, under the lock; false when
    // the address does not convert (already reported).
    bool sendStep(const RecordRequest& request, int number, Awaited::Handler onReply,
                  bool locked = true);

    // Asks the running read or upload to stop. It ends once the exchange in flight is answered
    // or has timed out (at once when it stands after a time-out), never inside a frame: the
    // lock released, no no-answer report, the status line saying where, then cancelled().
    // False when no read or upload is running.
    bool requestStop();
    bool stopRequested() const { return m_stopRequested; }
    // A read or upload has begun and neither finished nor ended (it may stand after a time-out).
    bool rowChainRunning() const { return m_running && !m_rows.isEmpty(); }
    // The last read or upload ended before its last row (a stop, a time-out, an error, a lost
    // port) and nothing is in flight for it: resume() goes on from resumeRow().
    bool resumable() const;
    Kind rowKind() const { return m_rowKind; }
    // The row the read or upload continues from; 0 when it has none left.
    int resumeRow() const { return m_pos < total() ? m_rows.at(m_pos) : 0; }
    // The rows of the last read or upload that it finished, of all it was given.
    QList<int> rowsDone() const { return m_rows.mid(0, m_pos); }
    const QList<int>& chainRows() const { return m_rows; }
    // Continues that read or upload from the row where it ended, step 0 of that row, keeping the
    // rows it finished (a read does not empty the table again); a planned upload goes on with
    // its plan's requests, another encodes its rows as they stand then. False when there is
    // none.
    bool resume();

    // The last read of the table ended before its last row; rowsRead() are the rows it
    // finished. A table filled otherwise since (a file) forgets it.
    bool readIncomplete() const { return m_readRows.size() > m_readDone; }
    QList<int> rowsRead() const { return m_readRows.mid(0, m_readDone); }
    const QList<int>& readRows() const { return m_readRows; }
    void forgetRead();

    // The line time of what the running read or upload has left, at 9600 baud 8N2, scaled to
    // the pace the line has kept once it has kept one for a while.
    double secondsLeft() const;
    // How long a chain runs before the estimate follows its pace (2 s; tests shorten it).
    void setPaceAfterMs(qint64 ms) { m_paceAfterMs = ms; }

    // An upload or write finished and its watch for late acknowledgements runs (writesSettled
    // ends it).
    bool settling() const;

signals:
    // Rows completed by the running read or upload, of `total`.
    void progress(int done, int total);
    void finished(vantro::RecordChain::Kind kind);
    // An error ended the chain (already reported to the user).
    void stopped(vantro::RecordChain::Kind kind);
    // A stop request ended the read or upload (see requestStop).
    void cancelled(vantro::RecordChain::Kind kind);
    // forgetRead() was called: the table no longer holds what the last read brought.
    void readForgotten();
    // The read or upload's request got no answer; it stands where it was (resumable).
    void standing(vantro::RecordChain::Kind kind);
    // One reply time after an upload or single write finished: the rows whose writes may be
    // lost, because an acknowledgement came during it or after that answered no request (a
    // copy, a late one, another client's); said on the status line. Empty: none.
    void writesSettled(const QList<int>& inDoubt);

private:
    // False when there is no row: the chain has finished already.
    bool begin(Kind kind, const ChainTexts& texts, const QList<int>& rows);
    // Row `done` is finished: counted, and CurrentIndex on the next; false past the last row.
    bool nextRow(int done);
    void sendRead();
    // The reply to read step m_step of row `row`.
    void onRead(int row, const ReplyFrame& reply);
    // Shows what the chain has taken in but not yet shown: a read reply's cells and the count
    // of rows on the status line. Each reply is shown once the next request has gone, so the
    // register need not wait for the table; everything that looks at the table or the status
    // line after that shows it first.
    void showTaken();
    void sendUpload();
    // Step m_step of the upload of `row`: the plan's request, or the layout's from the table.
    StepRequest uploadStep(int row) const;
    void onUploaded();
    void finishUploadRow();
    void sendSingle();
    void reportProgress();
    bool sendable(const StepRequest& request);
    void stop(const Error& error);
    // A stop request ends the chain here, instead of sending the next request.
    bool endIfStopRequested();
    void endCancelled();
    void noteLineCosts() const;
    // The end of an upload or a write chain: finished(), then one more reply time watching for
    // a late copy of an acknowledgement, then writesSettled().
    void settle(Kind kind);
    void settled();
    void startWatchingAcks();
    void restartClock();
    int total() const { return int(m_rows.size()); }

    RegisterLink* m_link;
    Notifier* m_notifier;
    const TableLayout* m_layout;
    TextGrid* m_table;
    Kind m_kind = Kind::Read;
    ChainTexts m_texts;
    Single m_single;
    QList<int> m_rows; // the rows of the running read or upload
    // The requests of a planned upload, by row; none: the layout encodes each row as it goes.
    std::optional<QHash<int, QList<RecordRequest>>> m_planned;
    int m_pos = 0; // index of CurrentIndex in m_rows
    int m_step = 0;
    bool m_running = false; // the read or upload has neither finished nor stopped
    int m_done = 0;         // rows of the range finished
    int m_reported = -1;    // the count last reported
    // A read reply not yet in the table (pending.step < 0: none), and a count of rows due on
    // the status line.
    struct PendingRead
    {
        int step = -1;
        int row = 0;
        std::array<quint8, Frame::MaxSize> data{};
    };
    PendingRead m_pending;
    bool m_countDue = false;
    Kind m_rowKind = Kind::Read;
    ChainTexts m_rowTexts; // of the read or upload, kept across single writes for resume()
    bool m_stopRequested = false;
    QList<int> m_readRows; // the last read's rows, and how many of them it finished
    int m_readDone = 0;
    // Line seconds of the rows before each index of m_rows (one more entry than rows).
    mutable QList<double> m_lineBefore;
    mutable bool m_lineCostsDue = false; // the chain began or resumed since they were noted
    QElapsedTimer m_clock;               // since the chain, or its resume, began
    int m_startedPos = 0;                // m_pos then
    qint64 m_paceAfterMs;
    QTimer m_settle;
    qsizetype m_acksBefore = 0; // the link's unanswered acknowledgements when the chain began
    QList<int> m_written;       // the records the chain's writes named
};

} // namespace vantro
