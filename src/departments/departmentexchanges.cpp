/*
 * Turns a department row into register requests and a reply back into table cells, and starts the
 * three exchanges built on that. The layout answers for one row at a time and holds nothing but
 * the decimal separator. The exchanges hand the layout, the table and the status texts to the
 * record chain, which runs them. Reading fills table rows and the mass upload takes them, while
 * the single write encodes the editor and puts the editor's cells in the table once the register
 * has answered.
 */
#include "departmentexchanges.h"

#include "departmentrecord.h"
#include "fields/recordfields.h"
#include "link/frame.h"

namespace vantro {

namespace {

const ChainTexts DepartmentRead{
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Читање одељења у току.Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршено читање одељења.")), false, false, false};
const ChainTexts DepartmentChangedUpload{
    QStringLiteral(
        QT_TRANSLATE_NOOP("Messages", "Унос измена одељења у касу. Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен унос измена одељења.")), false, false,
    true};
const QString DepartmentWriteDone =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен упис одељења"));
const ChainTexts DepartmentUpload{
    QStringLiteral(
        QT_TRANSLATE_NOOP("Messages", "Масован унос одељења у току.Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен масован унос одељења.")), false, false,
    true};

} // namespace

// --- Layout --------------------------------------------------------------------------------

RecordRequest DepartmentLayout::readRequest(int, int number) const
{
    return {Cmd::ReadDepartment, recordNumberData(number), true, DepartmentRecord::Size};
}

void DepartmentLayout::takeRead(int, int row, const quint8* data, TextGrid& table) const
{
    // The last argument is the last column written: Count - 1 = 9 puts all ten cells, those the
    // register keeps included.
    putRowCells(table, row, decodeDepartmentRecord(data, decimalSeparator),
                DepartmentColumn::Count - 1);
}

StepRequest DepartmentLayout::uploadRequest(int step, const TextGrid& table, int row) const
{
    // A row is one request, sent at step 0. The empty step after it marks the row's end;
    // uploadRequests asks step after step until it gets one.
    if (step > 0)
        return StepRequest::ok(std::nullopt);
    QByteArray record;
    const Status built = encodeDepartmentRow(table, row, record, decimalSeparator);
    return acknowledgedStep(Cmd::WriteDepartment, record, built);
}

bool DepartmentLayout::uploadsRow(const TextGrid& table, int row) const
{
    // A false ends an upload plan instead of skipping the row: with rows 1, 2 and 4 numbered, row
    // 4 is not planned.
    return rowNumbered(table, row);
}

QList<int> DepartmentLayout::wireColumns() const
{
    // Keep in step with the sent entries of the field table. A changed-rows plan lists cell
    // changes from these columns alone, so a column missing here would alter the request without
    // being listed.
    return {DepartmentColumn::Number, DepartmentColumn::Name, DepartmentColumn::Price,
            DepartmentColumn::Group, DepartmentColumn::Tax};
}

ColumnKind DepartmentLayout::columnKind(int column) const
{
    return columnKindIn(departmentFields(), column);
}

int DepartmentLayout::faultColumn(const TextGrid& table, int row) const
{
    // The record is thrown away: the row is encoded just to learn which cell stops it.
    QByteArray record;
    return encodeDepartmentFields(table, row, record, decimalSeparator).faultColumn;
}

// What the record request carries: all but the turnover, flags and sold quantity, which the
// register keeps as it counts.
QList<QPair<int, int>> DepartmentLayout::writtenBytes(int) const
{
    // Worked out on the first call and kept, since the field table is constant.
    static const QList<QPair<int, int>> ranges = sentRanges(departmentFields());
    return ranges;
}

// --- Exchanges -----------------------------------------------------------------------------

DepartmentExchanges::DepartmentExchanges(RegisterLink* link, DepartmentTable* table,
                                         EditorSource editor, QObject* parent)
    : TableExchanges(parent), m_notifier(link->notifier()), m_table(table),
      m_editor(std::move(editor)), m_chain(link, &m_layout, table)
{
    // The chain is given the address of m_layout, which is declared before it and so is built
    // first and destroyed last. Keep that order.
    follow(&m_chain, TableOp::Write);
    setRowChain(&m_chain, &m_layout, DepartmentRead, DepartmentChangedUpload);
    handle(TableOp::Read, [this] { BtnRPodOClick(); });
    handle(TableOp::Write, [this] { BtnWPodOClick(); });
    handle(TableOp::Upload, [this] { BtnOMasUnosClick(); });
}

void DepartmentExchanges::BtnRPodOClick()
{
    m_chain.read(DepartmentRead);
}

void DepartmentExchanges::BtnOMasUnosClick()
{
    m_chain.upload(DepartmentUpload);
}

void DepartmentExchanges::BtnWPodOClick()
{
    m_notifier->setStatus(QString());
    m_chain.link()->MassUpload = false;
    RecordChain::Single write;
    write.request = [this](int step) {
        // The editor gives a single record, so the steps after 0 are empty.
        if (step > 0)
            return StepRequest::ok(std::nullopt);
        QByteArray record;
        const Status built = encodeDepartmentEditor(m_editor(), record, m_layout.decimalSeparator);
        return acknowledgedStep(Cmd::WriteDepartment, record, built);
    };
    write.answered = [this](int) {
        m_notifier->setStatus(DepartmentWriteDone);
        const DepartmentEditor editor = m_editor();
        // The index counts from 0 and rows from 1: index 4 is department 5, in row 5. Stopping at
        // Tax keeps the empty elements of columns 5-9 from blanking their cells.
        putRowCells(*m_table, editor.numberIndex + 1, departmentEditorCells(editor),
                    DepartmentColumn::Tax);
        m_chain.link()->ResetRxBuffer();
    };
    // Both lambdas capture this and no local, so they stay valid after the method returns.
    m_chain.single(std::move(write));
}

} // namespace vantro
