/*
 * Describes the tax-rate table to the shared table code: its record layout, its read and upload
 * exchanges, and its list entry. The layout converts between a grid row and a five-byte record,
 * and the exchanges run a record chain over that layout. The entry ties these together through
 * factories, next to the command-line verbs and the page design. Upload values are checked before
 * a record is built, since record() itself checks nothing.
 */
#include "taxrates.h"

#include "fields/bigendian.h"
#include "fields/integer.h"
#include "link/frame.h"

namespace taxrates {

using namespace vantro;

namespace {

const ChainTexts kReadTexts{QStringLiteral("Читање стопа"), QStringLiteral("Прочитане стопе"),
                            false, false, false};
const ChainTexts kUploadTexts{QStringLiteral("Унос стопа"), QStringLiteral("Унете стопе"), false,
                              false, true};

// Offset and width of each field must agree with record() and takeRead(): 0+2, 2+2 and 4+1 fill
// the five bytes. The number has no name of its own; decoded lines show it as "#3", followed by
// "rate=1234".
constexpr Field kRateFields[] = {
    {nullptr, 0, 2, Codec::Number, Column::Number},
    {"rate", 2, 2, Codec::Number, Column::Rate},
    {"letter", 4, 1, Codec::Name, Column::Letter},
};

} // namespace

// For example, record(3, 1234, 'Z') gives the bytes 00 03 04 D2 5A.
QByteArray record(int number, int rate, char letter)
{
    QByteArray bytes(Record::Size, '\0');
    putBigEndian(bytes, 0, quint64(number), 2);
    putBigEndian(bytes, 2, quint64(rate), 2);
    bytes[4] = letter;
    return bytes;
}

RecordCommands TaxRateLayout::commands() const
{
    return recordCommands(kRead, "read-tax-rate", "write-tax-rate", Record::Size, kRateFields);
}

RecordRequest TaxRateLayout::readRequest(int, int number) const
{
    return {kRead, recordNumberData(number), true, Record::Size};
}

// Reads the record's fixed offsets without a length check, so data must hold all five bytes;
// readRequest() asks for that size. The bytes 00 03 04 D2 5A put "1234" and "Z" in the row. The
// number in bytes 0 and 1 is not stored.
void TaxRateLayout::takeRead(int, int row, const quint8* data, TextGrid& table) const
{
    table.setCell(Column::Rate, row, QString::number(bigEndian(data, 2, 2)));
    table.setCell(Column::Letter, row, QString(QChar(data[4])));
}

StepRequest TaxRateLayout::uploadRequest(int step, const TextGrid& table, int row) const
{
    // A row is written by one record at step 0; later steps have nothing to send.
    if (step > 0)
        return StepRequest::ok(std::nullopt);
    const Result<qint32> number = toInteger(table.cell(Column::Number, row));
    if (!number)
        return StepRequest::fail(number.failure());
    const Result<qint32> rate = toInteger(table.cell(Column::Rate, row));
    const QString letter = table.cell(Column::Letter, row);
    // The order matters: rate is tested before it is dereferenced, and the letter's length before
    // its first character is read, so an empty cell fails instead of being indexed. The rate must
    // fit two bytes, 0 to 65535. The letter must be ASCII because it is narrowed to one byte:
    // U+0416 would otherwise go out as 16 hex.
    if (!rate || *rate < 0 || *rate > 0xFFFF || letter.size() != 1 || letter[0].unicode() > 0x7F)
        return StepRequest::fail(Error{ErrorKind::Data, {}});
    return acknowledgedStep(kWrite, record(*number, *rate, char(letter[0].unicode())));
}

QList<int> TaxRateLayout::wireColumns() const
{
    return {Column::Number, Column::Rate, Column::Letter};
}

// An upload sets the whole record, bytes 0 to 4.
QList<QPair<int, int>> TaxRateLayout::writtenBytes(int) const
{
    return {{0, Record::Size}};
}

// The chain is given the address of m_layout, so the class declares m_layout before m_chain: it is
// built first and destroyed last.
TaxRateExchanges::TaxRateExchanges(RegisterLink* link, TextGrid* table)
    : m_chain(link, &m_layout, table)
{
    follow(&m_chain, TableOp::Write);
    setRowChain(&m_chain, &m_layout, kReadTexts, kUploadTexts);
    handle(TableOp::Read, [this] { m_chain.read(kReadTexts); });
    handle(TableOp::Upload, [this] { m_chain.upload(kUploadTexts); });
}

TableEntry taxRateEntry()
{
    using C = TableCommand;
    TableEntry entry{
        kTaxRates,
        "TabStope",
        "BtnTabStope",
        QStringLiteral("Стопе"),
        true,
        QStringLiteral("Cash_stope.CSV"),
        {},
        {},
        {{"read-tax-rates", TableOp::Read, C::OutputFile, "Read the five tax rates into FILE."},
         {"upload-tax-rates", TableOp::Upload, C::InputFile,
          "Write the tax rate file FILE to the register."}}};
    entry.file.readBack = {0, 0, 0};
    // Builds a new grid on each call, owned by the caller, with one row per tax rate. The three
    // headings stand in the order of the Column values.
    entry.makeTable = [] {
        return std::make_unique<TextGrid>(
            QStringList{QStringLiteral("Број"), QStringLiteral("Стопа"), QStringLiteral("Ознака")},
            kRateCount);
    };
    entry.makeLayout = [] { return std::make_unique<TaxRateLayout>(); };
    // The link and the table are handed on as raw pointers and stay the caller's. The options are
    // ignored.
    entry.makeExchanges = [](RegisterLink* link, TextGrid* table, const ExchangeOptions&) {
        return std::make_unique<TaxRateExchanges>(link, table);
    };
    entry.historyName = QStringLiteral("tax-rates");
    PageDesign& page = entry.pageDesign;
    page.box = {"GBStope", QRect(12, 20, 433, 345)};
    page.grid = {"sgStope", QRect(39, 24, 357, 160)};
    page.columnWidths = {60, 120, 80};
    page.gridName = "Табела стопа";
    page.read = {"BtnSRead", QRect(59, 277, 121, 25)};
    page.upload = {"BtnSWrite", QRect(217, 277, 121, 25)};
    page.fileRead = {"BtnSFileRead", QRect(59, 309, 121, 25)};
    page.fileWrite = {"BtnSFileWrite", QRect(217, 309, 121, 25)};
    return entry;
}

} // namespace taxrates
