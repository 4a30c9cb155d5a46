#include "recordchain.h"

#include "link/frame.h"

#include <algorithm>

namespace vantro {

RecordChain::RecordChain(RegisterLink* link, const TableLayout* layout, TextGrid* table,
                         QObject* parent)
    : QObject(parent), m_link(link), m_notifier(link->notifier()), m_layout(layout),
      m_table(table)
{
}

bool RecordChain::sendStep(const RecordRequest& request, int number, std::function<void()> onReply,
                           bool locked)
{
    const auto frame = m_link->buildRequest(request.command, request.data);
    if (!frame)
        return false;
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

bool RecordChain::begin(Kind kind, const ChainTexts& texts, const QList<int>& rows)
{
    m_kind = kind;
    m_texts = texts;
    m_rows = rows;
    m_pos = 0;
    m_step = 0;
    m_done = 0;
    m_reported = -1;
    m_running = true;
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
    if (m_texts.rowNumberInStatus)
        m_notifier->setStatus(QString::number(done));
    m_step = 0;
    m_done = ++m_pos;
    const bool more = m_pos < m_rows.size();
    m_link->CurrentIndex = more ? m_rows.at(m_pos) : done + 1;
    return more;
}

// --- Reading -------------------------------------------------------------------------------

void RecordChain::read(const ChainTexts& texts, int first, int last)
{
    read(texts, rowRange(m_layout->rowCount(), first, last));
}

void RecordChain::read(const ChainTexts& texts, const QList<int>& rows)
{
    m_table->ObrisiGrid();
    if (!begin(Kind::Read, texts, rows))
        return;
    sendRead();
    reportProgress();
}

void RecordChain::sendRead()
{
    const int number = m_link->CurrentIndex;
    if (!sendStep(m_layout->readRequest(m_step, number), number, [this] { onRead(); }))
        stop({}); // the address error is reported already
}

void RecordChain::onRead()
{
    m_link->releaseLock();
    const int row = m_link->CurrentIndex;
    m_layout->takeRead(m_step, row, m_link->rxBuffer().bytes() + Frame::HeaderSize, *m_table);
    m_link->ResetRxBuffer();
    if (++m_step < m_layout->readSteps()) {
        sendRead();
        return;
    }
    if (!nextRow(row)) {
        reportProgress();
        m_running = false;
        m_notifier->setStatus(m_texts.done);
        emit finished(Kind::Read);
        return;
    }
    // The next request goes out first: showing the count may cost a repaint.
    sendRead();
    reportProgress();
}

// --- Uploading -----------------------------------------------------------------------------

void RecordChain::upload(const ChainTexts& texts, int first, int last)
{
    upload(texts, rowRange(m_layout->rowCount(), first, last));
}

void RecordChain::upload(const ChainTexts& texts, const QList<int>& rows)
{
    if (texts.setsMassUpload)
        m_link->MassUpload = true;
    if (!begin(Kind::Upload, texts, rows))
        return;
    sendUpload();
    reportProgress();
}

void RecordChain::sendUpload()
{
    const int row = m_link->CurrentIndex;
    const StepRequest request = m_layout->uploadRequest(m_step, *m_table, row);
    if (request && !*request) {
        finishUploadRow();
        return;
    }
    if (!sendable(request))
        return;
    m_link->ResetRxBuffer();
    sendStep(**request, row, [this] { onUploaded(); });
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
    if (!nextRow(row) || !m_layout->uploadsRow(*m_table, m_link->CurrentIndex)) {
        reportProgress();
        m_running = false;
        m_notifier->setStatus(m_texts.done);
        m_link->UnlockNavigation();
        m_link->ResetRxBuffer();
        emit finished(Kind::Upload);
        return;
    }
    sendUpload();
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
    sendSingle();
}

void RecordChain::sendSingle()
{
    const StepRequest request = m_single.request(m_step);
    if (request && !*request) {
        emit finished(Kind::Single);
        return;
    }
    if (!sendable(request))
        return;
    sendStep(**request, 0, [this] {
        if (m_single.locked)
            m_link->releaseLock();
        else
            m_link->AcceptReply();
        m_single.answered(m_step);
        ++m_step;
        sendSingle();
    }, m_single.locked);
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

} // namespace vantro
