/*
 * Reads uploaded rows again through a record chain whose layout compares each reply with the
 * request sent instead of filling a table, and hands out the differing rows at the end.
 */
#include "readback.h"

namespace vantro {

void ReadBack::Compare::takeRead(int step, int row, const quint8* data, TextGrid&) const
{
    const QList<RecordRequest> sent = m_written.requests.value(row);
    if (step >= sent.size())
        return; // nothing was written by this step (an article without a barcode request)
    const QByteArray& wrote = sent.at(step).data;
    for (const auto& [begin, end] : m_layout->writtenBytes(step)) {
        const QByteArray back(reinterpret_cast<const char*>(data) + begin, end - begin);
        if (wrote.mid(begin, end - begin) != back) {
            // The steps of a row come one after another, so checking the last entry keeps it from
            // being listed twice.
            if (m_differing.isEmpty() || m_differing.back() != row)
                m_differing.append(row);
            return;
        }
    }
}

// The chain empties its table before reading, so it gets a scratch grid.
ReadBack::ReadBack(RegisterLink* link, const TableLayout* layout, QObject* parent)
    : QObject(parent), m_compare(layout), m_scratch({QStringLiteral("#")}, layout->rowCount()),
      m_chain(link, &m_compare, &m_scratch)
{
    connect(&m_chain, &RecordChain::finished, this,
            [this] { emit finished(m_compare.m_differing); });
    connect(&m_chain, &RecordChain::stopped, this, &ReadBack::stopped);
    connect(&m_chain, &RecordChain::cancelled, this, &ReadBack::cancelled);
}

void ReadBack::start(const UploadPlan& written, const ChainTexts& texts)
{
    // Both are set before read(), which finishes within the call when there are no rows.
    m_compare.m_written = written;
    m_compare.m_differing.clear();
    m_chain.read(texts, written.rows);
}

} // namespace vantro
