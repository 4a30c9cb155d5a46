#include "departmentexchanges.h"

#include "articles/amount.h"
#include "departmentrecord.h"
#include "link/frame.h"

namespace vantro {

namespace {

const QString DepartmentReadRunning = QStringLiteral("Читање одељења у току.Молимо сачекајте...");
const QString DepartmentReadDone = QStringLiteral("Завршено читање одељења.");
const QString DepartmentWriteDone = QStringLiteral("Завршен упис одељења");
const QString DepartmentUploadRunning =
    QStringLiteral("Масован унос одељења у току.Молимо сачекајте...");
const QString DepartmentUploadDone = QStringLiteral("Завршен масован унос одељења.");
const QString OperatorReadRunning = QStringLiteral("Читање касира у току. Молимо сачекајте...");
const QString OperatorReadDone = QStringLiteral("Завршено читање оператера.");
const QString OperatorWriteRunning = QStringLiteral("Унос касира у току.Молимо сачекајте...");
const QString OperatorWriteDone = QStringLiteral("Завршен упис оператера.");

// The data of the reply in RxBuffer. The buffer is zero beyond the collected bytes, so a short
// reply reads as zeros at the fixed offsets.
const quint8* replyData(const RegisterLink* link)
{
    return link->rxBuffer().bytes() + Frame::HeaderSize;
}

void putRecordNumber(QByteArray& data, int number)
{
    data[0] = char((number >> 8) & 0xFF);
    data[1] = char(number & 0xFF);
}

} // namespace

// --- Departments ---------------------------------------------------------------------------

DepartmentExchanges::DepartmentExchanges(RegisterLink* link, DepartmentTable* table,
                                         EditorSource editor, QObject* parent)
    : QObject(parent), m_link(link), m_notifier(link->notifier()), m_table(table),
      m_editor(std::move(editor)), m_decimalSeparator(systemDecimalSeparator()),
      m_numberData(2, '\0'), m_record(DepartmentRecord::Size, '\0')
{
    m_link->setHandler(Cmd::ReadDepartment, [this] { onDepartmentRecord(); });
    m_link->setHandler(Cmd::WriteDepartment, [this] { onDepartmentWritten(); });
}

bool DepartmentExchanges::sendReadRequest()
{
    putRecordNumber(m_numberData, m_link->CurrentIndex);
    const auto frame = m_link->buildRequest(Cmd::ReadDepartment, m_numberData);
    if (!frame)
        return false;
    m_link->sendLocked(*frame);
    return true;
}

void DepartmentExchanges::BtnRPodOClick()
{
    m_notifier->setStatus(DepartmentReadRunning);
    m_table->ObrisiGrid();
    m_link->CurrentIndex = 1;
    if (!sendReadRequest())
        emit stopped(DepartmentOp::Read);
}

void DepartmentExchanges::onDepartmentRecord()
{
    m_link->releaseLock();
    const int row = m_link->CurrentIndex;
    const DepartmentRow cells = decodeDepartmentRecord(replyData(m_link), m_decimalSeparator);
    m_table->beginBulkChange();
    for (int c = 0; c < DepartmentColumn::Count; ++c)
        m_table->setCell(c, row, cells[std::size_t(c)]);
    m_table->endBulkChange();
    m_link->ResetRxBuffer();
    m_link->CurrentIndex = row + 1;
    if (m_link->CurrentIndex > kDepartmentCount) {
        m_notifier->setStatus(DepartmentReadDone);
        emit finished(DepartmentOp::Read);
        return;
    }
    if (!sendReadRequest())
        emit stopped(DepartmentOp::Read);
}

void DepartmentExchanges::BtnWPodOClick()
{
    m_notifier->setStatus(QString());
    m_link->MassUpload = false;
    const RecordStatus status = encodeDepartmentEditor(m_editor(), m_record, m_decimalSeparator);
    const auto frame = m_link->buildRequest(Cmd::WriteDepartment, m_record);
    if (!frame) {
        emit stopped(DepartmentOp::Write);
        return;
    }
    if (status.status == Amount::ConversionError) {
        m_notifier->showError(status.error);
        emit stopped(DepartmentOp::Write);
        return;
    }
    if (status.status == Amount::DataError) {
        m_notifier->showDialog(Titles::Attention, Texts::DataError);
        emit stopped(DepartmentOp::Write);
        return;
    }
    m_link->sendLocked(*frame);
}

void DepartmentExchanges::BtnOMasUnosClick()
{
    m_link->MassUpload = true;
    m_link->CurrentIndex = 1;
    m_notifier->setStatus(DepartmentUploadRunning);
    if (!sendUploadRow())
        emit stopped(DepartmentOp::Upload);
}

bool DepartmentExchanges::sendUploadRow()
{
    const RecordStatus status =
        encodeDepartmentRow(*m_table, m_link->CurrentIndex, m_record, m_decimalSeparator);
    const auto frame = m_link->buildRequest(Cmd::WriteDepartment, m_record);
    if (!frame)
        return false;
    if (status.status == Amount::ConversionError) {
        m_notifier->showError(status.error);
        return false;
    }
    if (status.status == Amount::DataError) {
        m_notifier->showDialog(Titles::Attention, Texts::DataError);
        return false;
    }
    m_link->sendLocked(*frame);
    return true;
}

void DepartmentExchanges::onDepartmentWritten()
{
    m_link->releaseLock();
    if (!m_link->MassUpload) {
        m_notifier->setStatus(DepartmentWriteDone);
        const DepartmentEditor editor = m_editor();
        const DepartmentRow cells = departmentEditorCells(editor);
        const int row = editor.numberIndex + 1;
        for (int c = DepartmentColumn::Number; c <= DepartmentColumn::Tax; ++c)
            m_table->setCell(c, row, cells[std::size_t(c)]);
        m_link->ResetRxBuffer();
        emit finished(DepartmentOp::Write);
        return;
    }

    // The buffer is emptied before the next request goes out, and also when building it fails,
    // so the link stays usable.
    m_link->ResetRxBuffer();
    const int next = ++m_link->CurrentIndex;
    if (next <= kDepartmentCount && !m_table->cell(DepartmentColumn::Number, next).isEmpty()) {
        if (!sendUploadRow())
            emit stopped(DepartmentOp::Upload);
        return;
    }
    m_notifier->setStatus(DepartmentUploadDone);
    emit finished(DepartmentOp::Upload);
}

// --- Operators -----------------------------------------------------------------------------

OperatorExchanges::OperatorExchanges(RegisterLink* link, OperatorTable* table, QObject* parent)
    : QObject(parent), m_link(link), m_notifier(link->notifier()), m_table(table),
      m_numberData(2, '\0'), m_record(OperatorRecord::Size, '\0')
{
    m_link->setHandler(Cmd::ReadOperator, [this] { onOperatorRecord(); });
    m_link->setHandler(Cmd::WriteOperator, [this] { onOperatorWritten(); });
}

bool OperatorExchanges::sendReadRequest()
{
    putRecordNumber(m_numberData, m_link->CurrentIndex);
    const auto frame = m_link->buildRequest(Cmd::ReadOperator, m_numberData);
    if (!frame)
        return false;
    m_link->sendLocked(*frame);
    return true;
}

bool OperatorExchanges::sendWriteRow()
{
    const RecordStatus status = encodeOperatorRow(*m_table, m_link->CurrentIndex, m_record);
    const auto frame = m_link->buildRequest(Cmd::WriteOperator, m_record);
    if (!frame)
        return false;
    if (!status.ok()) {
        m_notifier->showError(status.error);
        return false;
    }
    m_link->sendLocked(*frame);
    return true;
}

void OperatorExchanges::BtnKReadClick()
{
    m_notifier->setStatus(OperatorReadRunning);
    m_table->ObrisiGrid();
    m_link->CurrentIndex = 1;
    if (!sendReadRequest())
        emit stopped(OperatorOp::Read);
}

void OperatorExchanges::onOperatorRecord()
{
    m_link->releaseLock();
    const int row = m_link->CurrentIndex;
    const OperatorRow cells = decodeOperatorRecord(replyData(m_link));
    m_table->beginBulkChange();
    for (int c = 0; c < OperatorColumn::Count; ++c)
        m_table->setCell(c, row, cells[std::size_t(c)]);
    m_table->endBulkChange();
    m_link->ResetRxBuffer();
    m_link->CurrentIndex = row + 1;
    if (m_link->CurrentIndex > kOperatorCount) {
        m_notifier->setStatus(OperatorReadDone);
        emit finished(OperatorOp::Read);
        return;
    }
    if (!sendReadRequest())
        emit stopped(OperatorOp::Read);
}

void OperatorExchanges::BtnKWriteClick()
{
    m_link->CurrentIndex = 1;
    m_notifier->setStatus(OperatorWriteRunning);
    if (!sendWriteRow())
        emit stopped(OperatorOp::Write);
}

void OperatorExchanges::onOperatorWritten()
{
    m_link->releaseLock();
    m_link->ResetRxBuffer();
    const int next = ++m_link->CurrentIndex;
    if (next <= kOperatorCount && !m_table->cell(OperatorColumn::Number, next).isEmpty()) {
        if (!sendWriteRow())
            emit stopped(OperatorOp::Write);
        return;
    }
    m_notifier->setStatus(OperatorWriteDone);
    emit finished(OperatorOp::Write);
}

} // namespace vantro
