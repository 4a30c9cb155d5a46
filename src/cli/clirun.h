#pragma once

#include "commandline.h"
#include "stdstreams.h"

#include "base/result.h"
#include "exchange/changes.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace vantro {

class ArticleTable;
class RawRecords;
class CliNotifier;
class RecordChain;
class TableLayout;
class LinkTrace;
class RegisterLink;
class SerialLine;
class TableExchanges;
class TableSession;

// One command of vantro-cli from its start to its exit status: owns the port, the link, the
// table and the exchange the command drives, and says done() exactly once. Ends within the
// reply time-out and a small margin of the register's last sign of life, whatever it does.
class CliRun : public QObject
{
    Q_OBJECT
public:
    CliRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent = nullptr);
    ~CliRun() override;

    void start();
    // The rows the command has moved so far (read, sent or written).
    int rows() const { return m_rows; }
    // SIGINT or SIGTERM: the exchange in flight finishes, nothing is written, exit 5. A second
    // one ends the run at once.
    void cancel();
    // A history not kept fails the run (exit 1) unless its caller, which goes on to more steps,
    // asks to tell it at its own end.
    void deferHistoryFailure() { m_deferHistoryFailure = true; }
    bool historyFailed() const { return m_historyFailed; }

    // How much longer than the reply time-out the run waits for any sign of life.
    static constexpr int kWatchdogMarginMs = 1000;

signals:
    void done(int exitCode);
    // A reply the link took, whole: a backup keeps the records as the register sent them.
    void replyTaken(const QByteArray& frame);

private:
    bool loadInput();
    bool fileHoldsRows() const;
    // --resume: FILE.partial read, and the rows it lacks to be read; false when it cannot be.
    bool loadPartial();
    // A restore's raw records (CliInvocation::records); false when they cannot be read.
    bool loadRecords();
    QString partialPath() const { return m_run.file + QStringLiteral(".partial"); }
    // The rows of the command's read that the table holds now: the finished ones, and those of
    // FILE.partial (copied into the table).
    QList<int> rowsHeld();
    // A read that ends early keeps what it finished in FILE.partial, never in FILE.
    void writePartial();
    Status loadMappedInput(const QString& file);
    bool openLink(const QString& deviceAddress);
    void startExchange();
    void completed();
    void end(int exitCode);
    int printArticles();
    // The upload's plan, when it takes one (a baseline, a dry run, a read-back); false when the
    // run has ended.
    bool plan();
    void printPlan() const;
    void readBack();
    const TableEntry& table() const { return tableEntry(m_run.command.table); }
    void cancelled();
    // After an end short of done: the rows the read or upload finished and how to go on.
    void reportWhereItStopped() const;
    // The history (clihistory.cpp): the run's events, kept as it ends; false when they could not
    // be kept. Before an upload, the read of the rows it clears, then `upload`; false when no
    // such read is to be made.
    bool recordHistory(int exitCode);
    bool saveTurnoverFirst(std::function<void()> upload);
    QString turnoverPreview() const;

    CliInvocation m_run;
    CliNotifier* m_notifier;
    std::unique_ptr<SerialLine> m_line;
    std::unique_ptr<RegisterLink> m_link;
    std::unique_ptr<LinkTrace> m_trace;
    // The command's table and the exchanges that drive it.
    std::unique_ptr<TextGrid> m_table;
    std::unique_ptr<TableExchanges> m_exchanges;
    std::unique_ptr<TextGrid> m_baseline;
    std::unique_ptr<TableLayout> m_layout;
    std::optional<UploadPlan> m_plan;
    // The table's session over the exchanges: the plan's upload and the read-back after it.
    std::unique_ptr<TableSession> m_session;
    bool m_checking = false; // the read-back has begun
    // `-` as FILE.
    StandardStreams m_streams;
    std::unique_ptr<TextGrid> m_saved; // the rows read before the upload
    std::unique_ptr<RecordChain> m_saveChain;
    QString m_address;
    bool m_deferHistoryFailure = false;
    bool m_historyFailed = false;
    QTimer m_watchdog;
    bool m_ended = false;
    int m_rows = 0;
    bool m_cancelling = false;
    std::unique_ptr<TextGrid> m_partial; // --resume: what FILE.partial holds
    QList<int> m_resumeRows;             // and the rows it lacks
    bool m_partialWritten = false;
    std::shared_ptr<const RawRecords> m_records;
    std::unique_ptr<TableLayout> m_recordLayout; // what the records' writes carry
};

// Parses the arguments and runs the command in the application's event loop; the exit status.
int runCli(const QStringList& arguments);

} // namespace vantro
