#include "recordchain.h"

#include "changes.h"
#include "fields/bigendian.h"
#include "link/frame.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace vantro {

namespace {

// Below this the line has not yet shown its pace: the estimate is the line time alone.
constexpr qint64 kPaceAfterMs = 2000;

} // namespace

RecordChain::RecordChain(RegisterLink* link, const TableLayout* layout, TextGrid* table,
                         QObject* parent)
    : QObject(parent), m_link(link), m_notifier(link->notifier()), m_layout(layout), m_table(table),
      m_paceAfterMs(kPaceAfterMs)
{
    m_settle.setSingleShot(true);
    m_settle.setTimerType(Qt::PreciseTimer); // a whole reply time, never a coarse one short
    connect(&m_settle, &QTimer::timeout, this, &RecordChain::settled);
    connect(m_link, &RegisterLink::noAnswer, this, [this] {
        showTaken();
        if (rowChainRunning() && m_kind != Kind::Single &&
            !m_link->laneInTime(RegisterLink::Lane::Chain))
            emit standing(m_rowKind);
    });
}

bool RecordChain::sendStep(const RecordRequest& request, int number, Awaited::Handler onReply,
                           bool locked)
{
    const auto frame = m_link->buildRequest(request.command, request.data);
    if (!frame)
        return false;
    if (request.command == Cmd::WriteArticle || request.command == Cmd::WriteBarcode ||
        request.command == Cmd::WriteDepartment || request.command == Cmd::WriteOperator) {
        const int record =
            request.data.size() >= 2
                ? int(bigEndian(reinterpret_cast<const quint8*>(request.data.constData()), 0, 2))
                : number;
        if (!m_written.contains(record))
            m_written.append(record);
    }
    Awaited awaited{request.command, request.replyCarriesNumber ? number : -1, request.replySize,
                    std::move(onReply)};
    if (locked)
        m_link->sendLocked(*frame, std::move(awaited));
    else
        m_link->SendRequest(*frame, std::move(awaited), RegisterLink::Lane::Free);
    return true;
}

QList<int> rowRange(int count, int first, int last)
{
    first = std::clamp(first, 1, count);
    last = last < 0 ? count : std::clamp(last, first, count);
    QList<int> rows;
    rows.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        rows.append(row);
    return rows;
}

QString rowList(const QList<int>& rows)
{
    QStringList numbers;
    for (const int row : rows)
        numbers.append(QString::number(row));
    return numbers.join(QStringLiteral(", "));
}

QString rowSpans(const QList<int>& rows, QChar dash)
{
    QStringList spans;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows.at(j + 1) == rows.at(j) + 1)
            ++j;
        spans.append(j == i ? QString::number(rows.at(i))
                            : QString::number(rows.at(i)) + dash + QString::number(rows.at(j)));
        i = j + 1;
    }
    return spans.join(QStringLiteral(", "));
}

bool RecordChain::begin(Kind kind, const ChainTexts& texts, const QList<int>& rows)
{
    showTaken();
    m_kind = kind;
    m_texts = texts;
    m_rows = rows;
    m_pos = 0;
    m_step = 0;
    m_done = 0;
    m_reported = -1;
    m_running = true;
    m_rowKind = kind;
    m_rowTexts = texts;
    m_stopRequested = false;
    startWatchingAcks();
    if (kind == Kind::Read) {
        m_readRows = rows;
        m_readDone = 0;
    }
    m_lineCostsDue = true;
    restartClock();
    m_notifier->setStatus(m_texts.running);
    if (m_rows.isEmpty()) {
        // Nothing to send: done at once.
        m_running = false;
        m_notifier->setStatus(m_texts.done);
        emit finished(kind);
        return false;
    }
    m_link->CurrentIndex = m_rows.front();
    return true;
}

bool RecordChain::nextRow(int done)
{
    m_step = 0;
    m_done = ++m_pos;
    // The count of rows done, as the progress bar counts them; over a whole table it is the
    // number of the row just finished.
    if (m_texts.rowNumberInStatus)
        m_countDue = true;
    if (m_rowKind == Kind::Read)
        m_readDone = m_pos;
    const bool more = m_pos < m_rows.size();
    m_link->CurrentIndex = more ? m_rows.at(m_pos) : done + 1;
    return more;
}

void RecordChain::showTaken()
{
    if (m_pending.step >= 0) {
        const PendingRead pending = std::exchange(m_pending, {});
        m_layout->takeRead(pending.step, pending.row, pending.data.data(), *m_table);
    }
    if (std::exchange(m_countDue, false))
        m_notifier->setStatus(QString::number(m_done));
}

// --- Reading -------------------------------------------------------------------------------

void RecordChain::read(const ChainTexts& texts, int first, int last)
{
    read(texts, rowRange(m_layout->rowCount(), first, last));
}

void RecordChain::read(const ChainTexts& texts, const QList<int>& rows)
{
    showTaken();
    m_table->ObrisiGrid();
    if (!begin(Kind::Read, texts, rows))
        return;
    sendRead();
    reportProgress();
}

void RecordChain::sendRead()
{
    if (endIfStopRequested())
        return;
    const int number = m_link->CurrentIndex;
    if (!sendStep(m_layout->readRequest(m_step, number), number,
                  [this, number](const ReplyFrame& reply) { onRead(number, reply); }))
        stop({}); // the address error is reported already
}

void RecordChain::onRead(int row, const ReplyFrame& reply)
{
    m_link->releaseLock();
    // A line that answers at once hands the next reply over inside the send below: the reply
    // before it goes into the table first.
    showTaken();
    m_pending.step = m_step;
    m_pending.row = row;
    std::copy_n(reply.data(), std::min<int>(reply.dataSize(), Frame::MaxSize),
                m_pending.data.begin());
    m_link->ResetRxBuffer();
    if (++m_step < m_layout->readSteps()) {
        sendRead();
        showTaken();
        return;
    }
    if (!nextRow(row)) {
        showTaken();
        reportProgress();
        m_running = false;
        m_notifier->setStatus(m_texts.done);
        emit finished(Kind::Read);
        return;
    }
    // The next request goes out first: the table, the count and the progress bar after it.
    sendRead();
    showTaken();
    reportProgress();
}

// --- Uploading -----------------------------------------------------------------------------

void RecordChain::upload(const ChainTexts& texts, int first, int last)
{
    upload(texts, rowRange(m_layout->rowCount(), first, last));
}

void RecordChain::upload(const ChainTexts& texts, const QList<int>& rows)
{
    m_planned.reset();
    if (texts.setsMassUpload)
        m_link->MassUpload = true;
    if (!begin(Kind::Upload, texts, rows))
        return;
    sendUpload();
    reportProgress();
}

void RecordChain::upload(const ChainTexts& texts, const QList<int>& rows,
                         const QHash<int, QList<RecordRequest>>& requests)
{
    if (texts.setsMassUpload)
        m_link->MassUpload = true;
    m_planned = requests;
    if (!begin(Kind::Upload, texts, rows))
        return;
    sendUpload();
    reportProgress();
}

StepRequest RecordChain::uploadStep(int row) const
{
    if (!m_planned)
        return m_layout->uploadRequest(m_step, *m_table, row);
    const QList<RecordRequest> requests = m_planned->value(row);
    if (m_step >= requests.size())
        return StepRequest::ok(std::nullopt);
    return StepRequest::ok(requests.at(m_step));
}

void RecordChain::sendUpload()
{
    const int row = m_link->CurrentIndex;
    const StepRequest request = uploadStep(row);
    if (request && !*request) {
        finishUploadRow();
        return;
    }
    if (endIfStopRequested())
        return;
    if (!sendable(request))
        return;
    m_link->ResetRxBuffer();
    sendStep(**request, row, [this](const ReplyFrame&) { onUploaded(); });
}

void RecordChain::onUploaded()
{
    m_link->releaseLock();
    m_link->ResetRxBuffer();
    ++m_step;
    sendUpload();
}

void RecordChain::finishUploadRow()
{
    const int row = m_link->CurrentIndex;
    // A plan holds only rows the upload goes on to.
    if (!nextRow(row) || (!m_planned && !m_layout->uploadsRow(*m_table, m_link->CurrentIndex))) {
        showTaken();
        reportProgress();
        m_running = false;
        m_notifier->setStatus(m_texts.done);
        m_link->UnlockNavigation();
        m_link->ResetRxBuffer();
        settle(Kind::Upload);
        return;
    }
    sendUpload();
    showTaken();
    reportProgress();
}

// The rows finished so far, once each count; a chain that stopped has said its last.
void RecordChain::reportProgress()
{
    if (!m_running || m_reported == m_done)
        return;
    m_reported = m_done;
    emit progress(m_done, total());
}

// --- Single exchanges ----------------------------------------------------------------------

void RecordChain::single(Single exchange)
{
    m_kind = Kind::Single;
    m_texts = {};
    m_single = std::move(exchange);
    m_step = 0;
    startWatchingAcks();
    sendSingle();
}

void RecordChain::sendSingle()
{
    const StepRequest request = m_single.request(m_step);
    if (request && !*request) {
        settle(Kind::Single);
        return;
    }
    if (!sendable(request))
        return;
    sendStep(
        **request, 0,
        [this](const ReplyFrame&) {
            if (m_single.locked)
                m_link->releaseLock();
            else
                m_link->AcceptReply();
            m_single.answered(m_step);
            ++m_step;
            sendSingle();
        },
        m_single.locked);
}

// The address converts (its error is the one reported, before the request's own) and the
// request was built; otherwise the chain stops.
bool RecordChain::sendable(const StepRequest& request)
{
    if (const auto address = deviceAddressByte(m_link->deviceAddress()); !address) {
        stop(address.failure());
        return false;
    }
    if (!request) {
        stop(request.failure());
        return false;
    }
    return true;
}

// A chain stops with the link free and its buffer empty; then the error's own report.
void RecordChain::stop(const Error& error)
{
    showTaken();
    m_link->UnlockNavigation();
    m_link->ResetRxBuffer();
    if (error.kind == ErrorKind::Data) {
        if (m_texts.dataErrorClearsStatus)
            m_notifier->setStatus(QString());
        m_notifier->showDialog(Titles::Attention, Texts::DataError);
    } else if (!error.text.isEmpty()) {
        m_notifier->showError(error.text);
    }
    reportProgress();
    m_running = false;
    emit stopped(m_kind);
}

// --- The end of a write ---------------------------------------------------------------------

void RecordChain::startWatchingAcks()
{
    // The watch of the chain before ends with what has come so far.
    if (m_settle.isActive())
        settled();
    m_acksBefore = m_link->unansweredAcks().size();
    m_written.clear();
}

void RecordChain::settle(Kind kind)
{
    if (!m_written.isEmpty() && !m_settle.isActive()) {
        m_settle.setInterval(m_link->replyTimeMs());
        m_settle.start();
    }
    emit finished(kind);
}

bool RecordChain::settling() const
{
    return m_settle.isActive();
}

void RecordChain::settled()
{
    m_settle.stop();
    // Where acknowledgements name their record, each was taken only for its own write: a copy
    // of one of ours is harmless, another record's is someone else's write. One that names
    // none may have been taken for any of ours.
    const bool numbered = m_link->acknowledgementsNumbered().value_or(false);
    QList<int> rows;
    bool doubt = false;
    for (const int number : m_link->unansweredAcks().mid(m_acksBefore)) {
        if (numbered && m_written.contains(number))
            continue;
        doubt = true;
        if (numbered && number >= 1 && number <= m_layout->rowCount() && !rows.contains(number))
            rows.append(number);
    }
    if (doubt && rows.isEmpty())
        rows = m_written;
    std::sort(rows.begin(), rows.end());
    if (doubt)
        m_notifier->setStatus(
            QCoreApplication::translate("RecordChain",
                                        "Потврда уписа стигла је без захтева: упис редова %1 "
                                        "можда није успео. Проверите их читањем из касе.")
                .arg(rowSpans(rows, u'–')));
    emit writesSettled(rows);
}

// --- Stop and resume ----------------------------------------------------------------------

bool RecordChain::requestStop()
{
    if (!rowChainRunning())
        return false;
    if (m_stopRequested)
        return true;
    const bool inFlight = m_kind != Kind::Single && m_link->laneInTime(RegisterLink::Lane::Chain);
    if (inFlight) {
        // The frame on the line is the register's to answer: the chain ends with its answer, or
        // quietly when none comes.
        m_stopRequested = true;
        m_notifier->setStatus(QCoreApplication::translate(
            "RecordChain", "Заустављање: чека се одговор касе на захтев који је у току..."));
        m_link->endQuietlyOnSilence(RegisterLink::Lane::Chain, [this] { endCancelled(); });
        return true;
    }
    // Standing after a time-out: its late answer must not set it going again.
    if (m_kind != Kind::Single)
        m_link->abandon(RegisterLink::Lane::Chain);
    endCancelled();
    return true;
}

bool RecordChain::endIfStopRequested()
{
    if (!m_stopRequested)
        return false;
    endCancelled();
    return true;
}

void RecordChain::endCancelled()
{
    showTaken();
    m_stopRequested = false;
    // A row whose first reply came but not its last is not read: it stays empty, as the rows
    // after it.
    if (m_rowKind == Kind::Read && m_step > 0 && m_pos < total()) {
        for (int column = 1; column < m_table->columnCount(); ++column)
            m_table->setCell(column, m_rows.at(m_pos), QString());
    }
    m_link->UnlockNavigation();
    m_link->ResetRxBuffer();
    reportProgress();
    m_running = false;
    m_notifier->setStatus(
        QCoreApplication::translate("RecordChain",
                                    "Заустављено: урађено %1 од %2 редова, наставак од реда %3")
            .arg(m_pos)
            .arg(total())
            .arg(resumeRow()));
    emit cancelled(m_rowKind);
}

bool RecordChain::resumable() const
{
    if (m_rows.isEmpty() || m_pos >= total() || m_stopRequested)
        return false;
    return !m_running || m_kind == Kind::Single || !m_link->laneInTime(RegisterLink::Lane::Chain);
}

bool RecordChain::resume()
{
    if (!resumable())
        return false;
    showTaken();
    if (m_running && m_kind != Kind::Single)
        m_link->abandon(RegisterLink::Lane::Chain);
    m_kind = m_rowKind;
    m_texts = m_rowTexts;
    m_step = 0;
    m_reported = -1;
    m_running = true;
    if (m_kind == Kind::Upload && m_texts.setsMassUpload)
        m_link->MassUpload = true;
    m_link->CurrentIndex = m_rows.at(m_pos);
    m_notifier->setStatus(m_texts.running);
    // An upload's rows may have been mended since it stopped.
    if (m_kind == Kind::Upload)
        m_lineCostsDue = true;
    restartClock();
    if (m_kind == Kind::Read)
        sendRead();
    else
        sendUpload();
    reportProgress();
    return true;
}

void RecordChain::forgetRead()
{
    m_readRows.clear();
    m_readDone = 0;
    emit readForgotten();
}

void RecordChain::restartClock()
{
    m_clock.start();
    m_startedPos = m_pos;
}

// What each row costs on the line: a read the same for every row, an upload by the frames the
// row sends (none past the first row it does not upload). Worked out when first asked for, not
// as the chain starts, so that the first request of a whole table does not wait for every row
// to be encoded once more.
void RecordChain::noteLineCosts() const
{
    m_lineCostsDue = false;
    m_lineBefore.clear();
    m_lineBefore.reserve(m_rows.size() + 1);
    m_lineBefore.append(0.0);
    if (m_rows.isEmpty())
        return;
    double sum = 0.0;
    if (m_rowKind == Kind::Read) {
        qint64 bytes = 0;
        for (int step = 0; step < m_layout->readSteps(); ++step) {
            const RecordRequest request = m_layout->readRequest(step, m_rows.front());
            bytes += request.data.size() + m_layout->readReplySize(step) + 2 * Frame::Overhead;
        }
        const double row = lineSeconds(bytes, 0);
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            m_lineBefore.append(sum += row);
        return;
    }
    bool sending = true;
    for (const int row : std::as_const(m_rows)) {
        if (sending && m_rowKind == Kind::Upload && row != m_rows.front() && !m_planned)
            sending = m_layout->uploadsRow(*m_table, row);
        const auto requests = !sending    ? Result<QList<RecordRequest>>::ok({})
                              : m_planned ? Result<QList<RecordRequest>>::ok(m_planned->value(row))
                                          : uploadRequests(*m_layout, *m_table, row);
        if (requests && !requests->isEmpty()) {
            qint64 bytes = 0;
            for (const RecordRequest& request : *requests)
                bytes += request.data.size() + Frame::Overhead;
            sum += lineSeconds(bytes, int(requests->size()));
        }
        m_lineBefore.append(sum);
    }
}

double RecordChain::secondsLeft() const
{
    if (!rowChainRunning())
        return 0.0;
    if (m_lineCostsDue)
        noteLineCosts();
    if (m_lineBefore.size() != total() + 1)
        return 0.0;
    double left = m_lineBefore.back() - m_lineBefore.at(m_pos);
    const double kept = m_lineBefore.at(m_pos) - m_lineBefore.at(m_startedPos);
    const qint64 elapsed = m_clock.isValid() ? m_clock.elapsed() : 0;
    if (elapsed >= m_paceAfterMs && kept > 0.0)
        left *= std::max(1.0, double(elapsed) / 1000.0 / kept);
    return left;
}

} // namespace vantro
