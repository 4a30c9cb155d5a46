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

void RecordChain::begin(Kind kind, const ChainTexts& texts, int first, int last)
{
    m_kind = kind;
    m_texts = texts;
    m_first = std::clamp(first, 1, m_layout->rowCount());
    m_last = last < 0 ? m_layout->rowCount() : std::clamp(last, m_first, m_layout->rowCount());
    m_step = 0;
    m_notifier->setStatus(m_texts.running);
    m_link->CurrentIndex = m_first;
}

bool RecordChain::nextRow(int done)
{
    if (m_texts.rowNumberInStatus)
        m_notifier->setStatus(QString::number(done));
    emit progress(done - m_first + 1, total());
    m_link->CurrentIndex = done + 1;
    m_step = 0;
    return m_link->CurrentIndex <= m_last;
}

// --- Reading -------------------------------------------------------------------------------

void RecordChain::read(const ChainTexts& texts, int first, int last)
{
    begin(Kind::Read, texts, first, last);
    m_table->ObrisiGrid();
    emit progress(0, total());
    sendRead();
}

void RecordChain::sendRead()
{
    const int number = m_link->CurrentIndex;
    if (!sendStep(m_layout->readRequest(m_step, number), number, [this] { onRead(); }))
        emit stopped(Kind::Read);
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
        m_notifier->setStatus(m_texts.done);
        emit finished(Kind::Read);
        return;
    }
    sendRead();
}

// --- Uploading -----------------------------------------------------------------------------

void RecordChain::upload(const ChainTexts& texts, int first, int last)
{
    begin(Kind::Upload, texts, first, last);
    if (m_texts.setsMassUpload)
        m_link->MassUpload = true;
    emit progress(0, total());
    sendUpload();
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
    if (!nextRow(m_link->CurrentIndex) || !m_layout->uploadsRow(*m_table, m_link->CurrentIndex)) {
        m_notifier->setStatus(m_texts.done);
        m_link->UnlockNavigation();
        m_link->ResetRxBuffer();
        emit finished(Kind::Upload);
        return;
    }
    sendUpload();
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
    emit stopped(m_kind);
}

} // namespace vantro
