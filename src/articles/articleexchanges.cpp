#include "articleexchanges.h"

#include "articlerecord.h"
#include "link/encodings.h"
#include "link/frame.h"
#include "link/integer.h"

#include <algorithm>

namespace vantro {

namespace {

const QString ReadDone = QStringLiteral("Завршено читање артикала из касе");
const QString WriteDone = QStringLiteral("Артикал успешно убачен");
const QString UploadRunning = QStringLiteral("Масован унос артикала.Молимо сачекајте...");
const QString UploadDone = QStringLiteral("Завршен масован унос артикала.");
const QString BarcodesDeleted = QStringLiteral("Обрисани баркодови");

// The data of a reply in RxBuffer, right after the frame header. The buffer is zero beyond
// the collected bytes, so a short reply reads as zeros at the fixed offsets.
const quint8* replyData(const RegisterLink* link)
{
    return link->rxBuffer().bytes() + Frame::HeaderSize;
}

} // namespace

ArticleExchanges::ArticleExchanges(RegisterLink* link, ArticleTable* table, EditorSource editor,
                                   QObject* parent)
    : QObject(parent), m_link(link), m_notifier(link->notifier()), m_table(table),
      m_editor(std::move(editor)), m_decimalSeparator(systemDecimalSeparator()),
      m_numberData(2, '\0'), m_record(ArticleRecord::Size, '\0'),
      m_barcodeData(BarcodeData::Size, '\0')
{
    m_link->setHandler(Cmd::ReadArticle, [this] { onArticleRecord(); });
    m_link->setHandler(Cmd::ReadBarcode, [this] { onArticleBarcode(); });
    m_link->setHandler(Cmd::WriteArticle, [this] { onRecordWritten(); });
    m_link->setHandler(Cmd::WriteBarcode, [this] { onBarcodeWritten(); });
    m_link->setHandler(Cmd::DeleteBarcodes, [this] { onBarcodesDeleted(); });
}

ArticleEditor ArticleExchanges::editor() const
{
    return m_editor ? m_editor() : ArticleEditor{};
}

void ArticleExchanges::setLastArticle(int number)
{
    m_lastArticle = std::clamp(number, 1, kArticleCount);
}

// --- Reading -------------------------------------------------------------------------------

void ArticleExchanges::BtnReadArtikliClick()
{
    m_notifier->setStatus(QString());
    m_table->ObrisiGrid();
    m_link->CurrentIndex = 1;
    emit progress(0, m_lastArticle);
    if (!sendReadRequest(Cmd::ReadArticle))
        emit stopped(ArticleOp::Read);
}

bool ArticleExchanges::sendReadRequest(quint8 command)
{
    const int number = m_link->CurrentIndex;
    m_numberData[0] = char((number >> 8) & 0xFF);
    m_numberData[1] = char(number & 0xFF);
    const auto frame = m_link->buildRequest(command, m_numberData);
    if (!frame)
        return false;
    m_link->sendLocked(*frame);
    return true;
}

void ArticleExchanges::onArticleRecord()
{
    m_link->releaseLock();
    const int row = m_link->CurrentIndex;
    const ArticleRow texts = decodeArticleRecord(replyData(m_link), m_decimalSeparator);
    for (int c = 0; c < ArticleColumn::Count; ++c) {
        if (c != ArticleColumn::Barcode)
            m_table->setCell(c, row, texts[std::size_t(c)]);
    }
    m_link->ResetRxBuffer();
    if (!sendReadRequest(Cmd::ReadBarcode))
        emit stopped(ArticleOp::Read);
}

void ArticleExchanges::onArticleBarcode()
{
    m_link->releaseLock();
    const int row = m_link->CurrentIndex;
    m_notifier->setStatus(QString::number(row));
    m_table->setCell(ArticleColumn::Barcode, row, decodeBarcodeReply(replyData(m_link)));
    m_link->ResetRxBuffer();
    emit progress(row, m_lastArticle);
    m_link->CurrentIndex = row + 1;
    if (m_link->CurrentIndex > m_lastArticle) {
        m_notifier->setStatus(ReadDone);
        emit finished(ArticleOp::Read);
        return;
    }
    if (!sendReadRequest(Cmd::ReadArticle))
        emit stopped(ArticleOp::Read);
}

// --- Single write --------------------------------------------------------------------------

void ArticleExchanges::BtnWriteArtikliClick()
{
    m_notifier->setStatus(QString());
    m_link->MassUpload = false;
    const RecordStatus status = encodeEditorRecord(editor(), m_record, m_decimalSeparator);
    const auto frame = m_link->buildRequest(Cmd::WriteArticle, m_record);
    if (!frame) {
        emit stopped(ArticleOp::Write);
        return;
    }
    if (status.status == Amount::ConversionError) {
        m_notifier->showError(status.error);
        emit stopped(ArticleOp::Write);
        return;
    }
    if (status.status == Amount::DataError) {
        m_notifier->showDialog(Titles::Attention, Texts::DataError);
        emit stopped(ArticleOp::Write);
        return;
    }
    m_link->sendLocked(*frame);
}

void ArticleExchanges::onRecordWritten()
{
    m_link->releaseLock();
    if (m_link->MassUpload) {
        const int row = m_link->CurrentIndex;
        const QString barcode = m_table->cell(ArticleColumn::Barcode, row);
        if (!rowHasBarcode(barcode)) {
            finishUploadRow();
            return;
        }
        const auto number = toInteger(m_table->cell(ArticleColumn::Number, row));
        if (!number) {
            stopUpload(number.error());
            return;
        }
        const bool named = !m_table->cell(ArticleColumn::Name, row).isEmpty();
        encodeBarcodeData(*number, barcode, named, m_barcodeData);
        const auto frame = m_link->buildRequest(Cmd::WriteBarcode, m_barcodeData);
        if (!frame) {
            stopUpload();
            return;
        }
        m_link->ResetRxBuffer();
        m_link->sendLocked(*frame);
        return;
    }

    m_notifier->setStatus(WriteDone);
    // The editor is read anew: the scanner may have changed the barcode since the request.
    const ArticleEditor edited = editor();
    const int row = edited.numberIndex + 1;
    m_table->setCell(ArticleColumn::Name, row, edited.name);
    m_table->setCell(ArticleColumn::Price, row, edited.price);
    m_table->setCell(ArticleColumn::Barcode, row, editorBarcodeCell(edited));
    m_table->setCell(ArticleColumn::Quantity, row, edited.quantity);
    m_table->setCell(ArticleColumn::Group, row, QString::number(edited.groupIndex + 1));
    m_table->setCell(ArticleColumn::Tax, row, taxLetter(edited.taxIndex));
    m_table->setCell(ArticleColumn::Department, row, QString::number(edited.departmentIndex));
    m_link->ResetRxBuffer();
    encodeBarcodeData(row, edited.barcode, !edited.name.isEmpty(), m_barcodeData);
    const auto frame = m_link->buildRequest(Cmd::WriteBarcode, m_barcodeData);
    if (!frame) {
        emit stopped(ArticleOp::Write);
        return;
    }
    m_link->sendLocked(*frame);
}

void ArticleExchanges::onBarcodeWritten()
{
    if (m_link->MassUpload) {
        // Navigation stays locked: the next row's request follows at once.
        m_link->AcceptReply();
        finishUploadRow();
        return;
    }
    m_link->releaseLock();
    const ArticleEditor edited = editor();
    m_table->setCell(ArticleColumn::Barcode, edited.numberIndex + 1, editorBarcodeCell(edited));
    m_link->ResetRxBuffer();
    emit finished(ArticleOp::Write);
}

// --- Mass upload ---------------------------------------------------------------------------

void ArticleExchanges::BtnAMasUnosClick()
{
    m_notifier->setStatus(UploadRunning);
    m_link->CurrentIndex = 1;
    m_link->MassUpload = true;
    emit progress(0, m_lastArticle);
    sendUploadRow();
}

void ArticleExchanges::sendUploadRow()
{
    const RecordStatus status =
        encodeRowRecord(*m_table, m_link->CurrentIndex, m_record, m_decimalSeparator);
    const auto frame = m_link->buildRequest(Cmd::WriteArticle, m_record);
    if (!frame) {
        stopUpload();
        return;
    }
    if (status.status == Amount::ConversionError) {
        stopUpload(status.error);
        return;
    }
    if (status.status == Amount::DataError) {
        m_link->UnlockNavigation();
        m_notifier->setStatus(QString());
        m_link->ResetRxBuffer();
        m_notifier->showDialog(Titles::Attention, Texts::DataError);
        emit stopped(ArticleOp::Upload);
        return;
    }
    m_link->ResetRxBuffer();
    m_link->sendLocked(*frame);
}

void ArticleExchanges::finishUploadRow()
{
    const int row = m_link->CurrentIndex;
    m_notifier->setStatus(QString::number(row));
    emit progress(row, m_lastArticle);
    m_link->CurrentIndex = row + 1;
    if (m_link->CurrentIndex > m_lastArticle) {
        m_notifier->setStatus(UploadDone);
        m_link->UnlockNavigation();
        m_link->ResetRxBuffer();
        emit finished(ArticleOp::Upload);
        return;
    }
    sendUploadRow();
}

// The upload ends at the current row with the link free; then the error box, unless the
// address conversion has already shown it.
void ArticleExchanges::stopUpload(const QString& conversionError)
{
    m_link->UnlockNavigation();
    m_link->ResetRxBuffer();
    if (!conversionError.isEmpty())
        m_notifier->showError(conversionError);
    emit stopped(ArticleOp::Upload);
}

// --- Barcode deletion ----------------------------------------------------------------------

void ArticleExchanges::btnBrisanjeClick()
{
    m_notifier->setStatus(QString());
    const auto frame = m_link->buildRequest(Cmd::DeleteBarcodes);
    if (!frame) {
        emit stopped(ArticleOp::DeleteBarcodes);
        return;
    }
    m_link->SendRequest(*frame);
}

void ArticleExchanges::onBarcodesDeleted()
{
    m_link->AcceptReply();
    m_notifier->setStatus(BarcodesDeleted);
    m_link->ResetRxBuffer();
    emit finished(ArticleOp::DeleteBarcodes);
}

} // namespace vantro
