#pragma once

#include "exchange/tableexchanges.h"
#include "link/registerlink.h"
#include "operatortable.h"

#include <QObject>

namespace vantro {

using OperatorOp = TableOp;

// The operator wire form: read by 0x1A, written by 0x4A, up to the first row without a number.
class OperatorLayout : public TableLayout
{
public:
    int rowCount() const override { return kOperatorCount; }
    RecordCommands commands() const override;
    RecordRequest readRequest(int step, int number) const override;
    void takeRead(int step, int row, const quint8* data, TextGrid& table) const override;
    StepRequest uploadRequest(int step, const TextGrid& table, int row) const override;
    QList<int> wireColumns() const override;
    QList<QPair<int, int>> writtenBytes(int step) const override;
    ColumnKind columnKind(int column) const override;
    bool uploadsRow(const TextGrid& table, int row) const override;
};

// Operator read chain and write chain, run by the record chain. Lives as long as the link and
// the table.
class OperatorExchanges : public TableExchanges
{
    Q_OBJECT
public:
    OperatorExchanges(RegisterLink* link, OperatorTable* table, QObject* parent = nullptr);

    void BtnKReadClick();
    void BtnKWriteClick();

private:
    OperatorLayout m_layout;
    RecordChain m_chain;
};

} // namespace vantro
