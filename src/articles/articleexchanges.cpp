/*
 * Moves articles between the grid and the register, each as up to two requests: step 0 carries the
 * record, step 1 the barcode. ArticleLayout builds the requests and decodes the replies row by row
 * for the chain that runs reads and mass uploads. ArticleExchanges starts those runs over a chosen
 * range, and also writes the single article in the editor and deletes the barcodes. A single write
 * keeps what each step sent in m_sent, because the grid is updated only when the acknowledgement
 * arrives.
 */
#include "articleexchanges.h"

#include "articlerecord.h"
#include "fields/encodings.h"
#include "fields/integer.h"
#include "link/frame.h"

#include <algorithm>

namespace vantro {

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation under the context "Messages" and leaves it
// unchanged, so the translation has to be looked up later.
const QString ReadDone =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршено читање артикала из касе"));
const QString WriteDone = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Артикал успешно убачен"));
const QString UploadRunning =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Масован унос артикала.Молимо сачекајте..."));
const QString UploadDone =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен масован унос артикала."));
const QString BarcodesDeleted = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Обрисани баркодови"));

// These sets use the strings above. Static objects in one source file are initialised in the order
// of their definition, so the sets must stay below the strings.
const ChainTexts ReadTexts{QString(), ReadDone, true, false, false};
const ChainTexts UploadTexts{UploadRunning, UploadDone, true, true, true};
const ChainTexts ChangedUploadTexts{
    QStringLiteral(
        QT_TRANSLATE_NOOP("Messages", "Унос измена артикала у касу. Молимо сачекајте...")),
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Завршен унос измена артикала.")), true, true,
    true};

// Both callers, the mass upload and the single write, set `named` from whether the article's name
// is non-empty.
StepRequest barcodeRequest(int number, const QString& barcode, bool named)
{
    QByteArray data;
    encodeBarcodeData(number, barcode, named, data);
    return acknowledgedStep(Cmd::WriteBarcode, data);
}

} // namespace

// --- Layout --------------------------------------------------------------------------------

RecordRequest ArticleLayout::readRequest(int step, int number) const
{
    if (step == 0)
        return {Cmd::ReadArticle, recordNumberData(number), true, ArticleRecord::Size};
    return {Cmd::ReadBarcode, recordNumberData(number), false, 0};
}

// The barcode reply: the article's number and the six bytes of its packed barcode.
int ArticleLayout::readReplySize(int step) const
{
    // Of the 8 bytes, six are the barcode, which leaves two for the number.
    return step == 0 ? ArticleRecord::Size : 8;
}

void ArticleLayout::takeRead(int step, int row, const quint8* data, TextGrid& table) const
{
    if (step == 1) {
        table.setCell(ArticleColumn::Barcode, row, decodeBarcodeReply(data));
        return;
    }
    const ArticleRow texts = decodeArticleRecord(data, decimalSeparator);
    for (int c = 0; c < ArticleColumn::Count; ++c) {
        // The record step leaves the barcode cell alone; the barcode reply of step 1 fills it.
        if (c != ArticleColumn::Barcode)
            table.setCell(c, row, texts[std::size_t(c)]);
    }
}

StepRequest ArticleLayout::uploadRequest(int step, const TextGrid& table, int row) const
{
    if (step == 0) {
        QByteArray record;
        const Status built = encodeRowRecord(table, row, record, decimalSeparator);
        // A failed encoding travels in `built`, so the chain gets the error together with the
        // request.
        return acknowledgedStep(Cmd::WriteArticle, record, built);
    }
    const QString barcode = table.cell(ArticleColumn::Barcode, row);
    // Success without a request means that the row has nothing more to send. An article without a
    // barcode thus takes one request, one with a barcode two.
    if (step > 1 || !rowHasBarcode(barcode))
        return StepRequest::ok(std::nullopt);
    // The number comes from the row's number cell, not from the row index, and a cell that is not
    // an integer fails the step.
    const auto number = toInteger(table.cell(ArticleColumn::Number, row));
    if (!number)
        return StepRequest::fail(number.error());
    return barcodeRequest(*number, barcode, !table.cell(ArticleColumn::Name, row).isEmpty());
}

QList<int> ArticleLayout::wireColumns() const
{
    return {ArticleColumn::Number,   ArticleColumn::Name,      ArticleColumn::Barcode,
            ArticleColumn::Group,    ArticleColumn::Price,     ArticleColumn::Tax,
            ArticleColumn::Quantity, ArticleColumn::Department};
}

ColumnKind ArticleLayout::columnKind(int column) const
{
    // The barcode's column is filled by the barcode's own reply.
    return column == ArticleColumn::Barcode ? columnKindIn(barcodeFields(), column)
                                            : columnKindIn(articleFields(), column);
}

int ArticleLayout::faultColumn(const TextGrid& table, int row) const
{
    return rowRecordFault(table, row, decimalSeparator);
}

// Everything the record request carries but the turnover, flags and sold quantity (sent as
// zero, kept by the register as it counts); the barcode request's six code bytes.
QList<QPair<int, int>> ArticleLayout::writtenBytes(int step) const
{
    if (step == 1)
        return {{BarcodeData::Barcode, BarcodeData::Size}};
    // Worked out on the first call and kept for the later ones.
    static const QList<QPair<int, int>> ranges = sentRanges(articleFields());
    return ranges;
}

// --- Exchanges -----------------------------------------------------------------------------

ArticleExchanges::ArticleExchanges(RegisterLink* link, ArticleTable* table, EditorSource editor,
                                   QObject* parent)
    : TableExchanges(parent), m_notifier(link->notifier()), m_table(table),
      m_editor(std::move(editor)), m_chain(link, &m_layout, table),
      m_deletion(link, &m_layout, table)
{
    // The row count is the upper limit for setRows() and setLastArticle(); until one of them is
    // called, the range ends at the table's last row.
    m_layout.rows = table->rows();
    m_lastArticle = m_layout.rows;
    // Deletion has a chain of its own, followed under its own operation, so its end is not
    // reported as a Write.
    follow(&m_chain, TableOp::Write);
    follow(&m_deletion, TableOp::DeleteBarcodes);
    setRowChain(&m_chain, &m_layout, ReadTexts, ChangedUploadTexts);
    handle(TableOp::Read, [this] { BtnReadArtikliClick(); });
    handle(TableOp::Write, [this] { BtnWriteArtikliClick(); });
    handle(TableOp::Upload, [this] { BtnAMasUnosClick(); });
    handle(TableOp::DeleteBarcodes, [this] { btnBrisanjeClick(); });
}

// Without an editor source the result is a default-constructed editor.
ArticleEditor ArticleExchanges::editor() const
{
    return m_editor ? m_editor() : ArticleEditor{};
}

// Forces the range into the table and keeps it from running backwards, as the last article is
// clamped to no less than the first. With 100 rows, 0 to 250 becomes 1 to 100, and 30 to 10
// becomes 30 to 30. The table needs at least one row, since std::clamp requires its lower limit
// not to exceed the upper.
void ArticleExchanges::setRows(int first, int last)
{
    m_firstArticle = std::clamp(first, 1, m_layout.rows);
    m_lastArticle = std::clamp(last, m_firstArticle, m_layout.rows);
}

void ArticleExchanges::setLastArticle(int number)
{
    m_lastArticle = std::clamp(number, 1, m_layout.rows);
}

void ArticleExchanges::BtnReadArtikliClick()
{
    m_chain.read(ReadTexts, m_firstArticle, m_lastArticle);
}

void ArticleExchanges::BtnAMasUnosClick()
{
    m_chain.upload(UploadTexts, m_firstArticle, m_lastArticle);
}

void ArticleExchanges::BtnWriteArtikliClick()
{
    m_notifier->setStatus(QString());
    // The link is shared with the mass upload, so the flag is cleared before a single article is
    // written.
    m_chain.link()->MassUpload = false;
    // writeStep() supplies the request of each step and writeAnswered() handles its
    // acknowledgement.
    m_chain.single({[this](int step) { return writeStep(step); },
                    [this](int step) { writeAnswered(step); }, true});
}

// The record from the editor, then its barcode. The editor is read anew for the barcode: the
// scanner may have changed it since the record went out. What each request carried is kept for
// its acknowledgement, so the grid gets what the register got, whatever is scanned meanwhile.
StepRequest ArticleExchanges::writeStep(int step)
{
    const ArticleEditor edited = editor();
    // m_sent is used for steps 0 and 1 only; the call after them just ends the sequence and must
    // not store anything.
    if (step <= 1)
        m_sent[step] = edited;
    if (step == 0) {
        QByteArray record;
        const Status built = encodeEditorRecord(edited, record, decimalSeparator());
        return acknowledgedStep(Cmd::WriteArticle, record, built);
    }
    if (step == 1) {
        // Read anew, so checked anew.
        if (!edited.name.isEmpty() && !codeDigits(edited.barcode))
            return StepRequest::dataError();
        // The editor's index counts from 0 and articles from 1, so index 4 is article 5.
        return barcodeRequest(edited.numberIndex + 1, edited.barcode, !edited.name.isEmpty());
    }
    return StepRequest::ok(std::nullopt);
}

void ArticleExchanges::writeAnswered(int step)
{
    // Uses the copy kept by writeStep() for this step, since the live editor may already hold
    // another article.
    const ArticleEditor& edited = m_sent[std::clamp(step, 0, 1)];
    const int row = edited.numberIndex + 1;
    if (step == 0) {
        m_notifier->setStatus(WriteDone);
        m_table->setCell(ArticleColumn::Name, row, edited.name);
        m_table->setCell(ArticleColumn::Price, row, edited.price);
        m_table->setCell(ArticleColumn::Quantity, row, edited.quantity);
        // The group index counts from 0 and its cell from 1, so index 2 is stored as 3. The
        // department index goes into its cell unchanged.
        m_table->setCell(ArticleColumn::Group, row, QString::number(edited.groupIndex + 1));
        m_table->setCell(ArticleColumn::Tax, row, taxLetter(edited.taxIndex));
        m_table->setCell(ArticleColumn::Department, row, QString::number(edited.departmentIndex));
    }
    // After the record, the barcode the next request is about to send (it reads the editor
    // anew); after that request, the barcode it did send.
    m_table->setCell(ArticleColumn::Barcode, row, editorBarcodeCell(step == 0 ? editor() : edited));
    m_chain.link()->ResetRxBuffer();
}

void ArticleExchanges::btnBrisanjeClick()
{
    m_notifier->setStatus(QString());
    // Deletion is one request without data; step 1 returns none and ends the sequence.
    m_deletion.single({[](int step) {
                           return step == 0 ? acknowledgedStep(Cmd::DeleteBarcodes, {})
                                            : StepRequest::ok(std::nullopt);
                       },
                       [this](int) {
                           m_notifier->setStatus(BarcodesDeleted);
                           m_deletion.link()->ResetRxBuffer();
                       },
                       false});
}

} // namespace vantro
