/*
 * Turns the signals of record chains into a table's own, and starts the table's operations. A
 * derived class registers its buttons with handle, connects its chains with follow and names the
 * chain for rows with setRowChain, which must come before readRows or uploadRows, as these use the
 * pointer unchecked.
 */
#include "tableexchanges.h"

namespace vantro {

void TableExchanges::follow(RecordChain* chain, TableOp single, TableOp upload)
{
    // Captured by value because the connected lambdas outlive this call. Calling follow twice for
    // one chain would emit each signal twice.
    const auto op = [single, upload](RecordChain::Kind kind) {
        switch (kind) {
        case RecordChain::Kind::Read:
            return TableOp::Read;
        case RecordChain::Kind::Upload:
            return upload;
        case RecordChain::Kind::Single:
            break;
        }
        return single;
    };
    connect(chain, &RecordChain::progress, this, &TableExchanges::progress);
    connect(chain, &RecordChain::finished, this,
            [this, op](RecordChain::Kind kind) { emit finished(op(kind)); });
    connect(chain, &RecordChain::stopped, this,
            [this, op](RecordChain::Kind kind) { emit stopped(op(kind)); });
    connect(chain, &RecordChain::cancelled, this,
            [this, op](RecordChain::Kind kind) { emit cancelled(op(kind)); });
}

void TableExchanges::handle(TableOp op, std::function<void()> button)
{
    // A second call for the same operation replaces the first.
    m_buttons[op] = std::move(button);
}

bool TableExchanges::start(TableOp op)
{
    const auto button = m_buttons.find(op);
    if (button == m_buttons.end())
        return false;
    button->second();
    return true;
}

void TableExchanges::setRowChain(RecordChain* chain, const TableLayout* layout,
                                 const ChainTexts& read, const ChainTexts& changedUpload)
{
    m_rowChain = chain;
    m_layout = layout;
    m_readTexts = read;
    m_changedTexts = changedUpload;
}

void TableExchanges::readRows(int first, int last)
{
    m_rowChain->read(m_readTexts, first, last);
}

void TableExchanges::readRows(const QList<int>& rows)
{
    m_rowChain->read(m_readTexts, rows);
}

void TableExchanges::uploadRows(const UploadPlan& plan)
{
    // The rows and their requests come from the same plan, so the two lists belong together.
    m_rowChain->upload(m_changedTexts, plan.rows, plan.requests);
}

} // namespace vantro
