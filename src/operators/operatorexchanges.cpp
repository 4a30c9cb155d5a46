/*
 * Maps operator rows to and from the register's records and starts the chains that move them.
 * OperatorExchanges gives its layout to the record chain and binds the table's read and write
 * operations to the two button methods, which start the chain with the matching texts. The layout
 * keeps no state of its own, so what it returns depends on its arguments and the field table.
 */
#include "operatorexchanges.h"

#include "link/frame.h"
#include "operatorrecord.h"

namespace vantro {

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools. The source text is what is
// stored, so editing it loses its existing translations.
const ChainTexts OperatorRead{
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Читање касира у току. Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршено читање оператера.")), false, false,
    false};
const ChainTexts OperatorWrite{
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Унос касира у току.Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен упис оператера.")), false, false, false};

} // namespace

// --- Layout --------------------------------------------------------------------------------

RecordRequest OperatorLayout::readRequest(int, int number) const
{
    return {Cmd::ReadOperator, recordNumberData(number), true, OperatorRecord::Size};
}

void OperatorLayout::takeRead(int, int row, const quint8* data, TextGrid& table) const
{
    // The pointer carries no length: the caller must have a whole 20-byte record behind it.
    putRowCells(table, row, decodeOperatorRecord(data), OperatorColumn::Count - 1);
}

StepRequest OperatorLayout::uploadRequest(int step, const TextGrid& table, int row) const
{
    // A row takes one request, at step 0; a later step succeeds with nothing to send.
    if (step > 0)
        return StepRequest::ok(std::nullopt);
    QByteArray record;
    const Status built = encodeOperatorRow(table, row, record);
    return acknowledgedStep(Cmd::WriteOperator, record, built);
}

bool OperatorLayout::uploadsRow(const TextGrid& table, int row) const
{
    return rowNumbered(table, row);
}

QList<int> OperatorLayout::wireColumns() const
{
    return {OperatorColumn::Number, OperatorColumn::Name, OperatorColumn::Code};
}

ColumnKind OperatorLayout::columnKind(int column) const
{
    return columnKindIn(operatorFields(), column);
}

// All but the reserved bytes.
QList<QPair<int, int>> OperatorLayout::writtenBytes(int) const
{
    // Built on the first call and then shared, which is sound because the field table is constant.
    static const QList<QPair<int, int>> ranges = sentRanges(operatorFields());
    return ranges;
}

// --- Exchanges -----------------------------------------------------------------------------

OperatorExchanges::OperatorExchanges(RegisterLink* link, OperatorTable* table, QObject* parent)
    : TableExchanges(parent), m_chain(link, &m_layout, table)
{
    // The operators have no single write: their write sends the whole table.
    follow(&m_chain, TableOp::Write, TableOp::Write);
    // m_layout is declared before m_chain, so it exists when the chain is built on its address and
    // is destroyed after it. Keep that order.
    setRowChain(&m_chain, &m_layout, OperatorRead, OperatorWrite);
    handle(TableOp::Read, [this] { BtnKReadClick(); });
    handle(TableOp::Write, [this] { BtnKWriteClick(); });
}

void OperatorExchanges::BtnKReadClick()
{
    m_chain.read(OperatorRead);
}

void OperatorExchanges::BtnKWriteClick()
{
    m_chain.upload(OperatorWrite);
}

} // namespace vantro
