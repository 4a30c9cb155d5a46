#pragma once

#include "changes.h"
#include "recordchain.h"

#include <QList>
#include <QObject>

namespace vantro {

// Reads written rows back and compares, byte for byte, what each request wrote (the bytes the
// layout names) with what the register returns: a character the register cannot hold is no
// difference, a write it acknowledged but did not store is.
class ReadBack : public QObject
{
    Q_OBJECT
public:
    ReadBack(RegisterLink* link, const TableLayout* layout, QObject* parent = nullptr);

    // Reads the plan's rows.
    void start(const UploadPlan& written, const ChainTexts& texts);
    // Stops after the exchange in flight (cancelled()); false when no read-back runs.
    bool requestStop() { return m_chain.requestStop(); }
    // A read-back on the line that no stop has been asked of yet.
    bool running() const { return m_chain.rowChainRunning() && !m_chain.stopRequested(); }
    // The rows of the last read-back that came back otherwise, so far.
    const QList<int>& differing() const { return m_compare.m_differing; }

signals:
    // The rows whose written bytes came back otherwise, in row order.
    void finished(const QList<int>& differing);
    void stopped();
    void cancelled();

private:
    class Compare : public TableLayout
    {
    public:
        explicit Compare(const TableLayout* layout) : m_layout(layout) {}
        int rowCount() const override { return m_layout->rowCount(); }
        int readSteps() const override { return m_layout->readSteps(); }
        RecordRequest readRequest(int step, int number) const override
        {
            return m_layout->readRequest(step, number);
        }
        void takeRead(int step, int row, const quint8* data, TextGrid& table) const override;
        StepRequest uploadRequest(int, const TextGrid&, int) const override
        {
            return StepRequest::ok(std::nullopt);
        }
        QList<int> wireColumns() const override { return m_layout->wireColumns(); }
        QList<QPair<int, int>> writtenBytes(int step) const override
        {
            return m_layout->writtenBytes(step);
        }

        const TableLayout* m_layout;
        UploadPlan m_written;
        mutable QList<int> m_differing;
    };

    Compare m_compare;
    TextGrid m_scratch;
    RecordChain m_chain;
};

} // namespace vantro
