#include "articlerecord.h"

#include "fields/encodings.h"
#include "fields/integer.h"

namespace vantro {

void encodeEmptyArticleRecord(int number, QByteArray& record)
{
    clearRecord(record, ArticleRecord::Size);
    putRecordNumber(record, ArticleRecord::Number, number);
    record[ArticleRecord::Tax] = char(ArticleRecord::EmptyTaxIndex);
}

namespace {

using namespace ArticleRecord;

// The decoder shows the fields in this order; number, price and quantity are checked in it.
constexpr Field kArticleFields[] = {
    {nullptr, Number, 2, Codec::Number, ArticleColumn::Number},
    {"name", Name, NameLength, Codec::Name, ArticleColumn::Name},
    {"price", Price, 4, Codec::Amount, ArticleColumn::Price, 100},
    {"quantity", Quantity, 4, Codec::Amount, ArticleColumn::Quantity, 1000},
    {"group", Group, 1, Codec::Group, ArticleColumn::Group},
    {"tax", Tax, 1, Codec::TaxLetter, ArticleColumn::Tax},
    {"department", Department, 1, Codec::SmallNumber, ArticleColumn::Department, 10},
    {"turnover", Turnover, 5, Codec::Amount, ArticleColumn::Turnover, 100, false},
    {"sold", Sold, 4, Codec::Amount, ArticleColumn::Sold, 1000, false},
    {"flags", Flags, 1, Codec::Flags, ArticleColumn::SaleBan, 4, false},
};

// The article's number heads the barcode's data too; its reply's number is not read back.
constexpr Field kBarcodeFields[] = {
    {nullptr, 0, 2, Codec::Number, ArticleColumn::Number},
    {"barcode", BarcodeData::Barcode, 6, Codec::Barcode, ArticleColumn::Barcode},
};

// A barcode cell the mass upload refuses: longer than the grid allows, or not digits.
bool barcodeRefused(const QString& barcode)
{
    return barcode.size() > kArticleBarcodeLength || !codeDigits(barcode);
}

} // namespace

FieldTable articleFields()
{
    return kArticleFields;
}

FieldTable barcodeFields()
{
    return kBarcodeFields;
}

Status encodeEditorRecord(const ArticleEditor& editor, QByteArray& record, const QString& sep)
{
    if (editor.name.isEmpty()) {
        encodeEmptyArticleRecord(editor.numberIndex + 1, record);
        return Status::ok();
    }
    ArticleRow cells;
    cells[ArticleColumn::Number] = QString::number(editor.numberIndex + 1);
    cells[ArticleColumn::Name] = editor.name;
    cells[ArticleColumn::Price] = editor.price;
    cells[ArticleColumn::Quantity] = editor.quantity;
    cells[ArticleColumn::Group] = QString::number(editor.groupIndex + 1);
    cells[ArticleColumn::Tax] = taxLetter(editor.taxIndex);
    cells[ArticleColumn::Department] = QString::number(editor.departmentIndex);
    clearRecord(record, Size);
    const EncodedRow encoded = encodeFields(
        kArticleFields, [&cells](int column) { return cells[std::size_t(column)]; }, record, sep);
    if (conversionFailed(encoded.status))
        return encoded.status;
    // A combo-box index out of its list is a data error, so no made-up value is ever sent.
    const bool indicesValid = editor.numberIndex >= 0 && editor.numberIndex < kArticleCount &&
                              editor.groupIndex >= 0 && editor.groupIndex <= 9 &&
                              editor.taxIndex >= 0 && editor.taxIndex <= 8 &&
                              editor.departmentIndex >= 0 && editor.departmentIndex <= 10;
    if (!encoded.status || !indicesValid || !codeDigits(editor.barcode))
        return Status::dataError();
    return Status::ok();
}

namespace {

// The record of a grid row, and the column to show the user: that of the conversion error
// reported, else the leftmost cell with a data error.
EncodedRow encodeRow(const TextGrid& table, int row, QByteArray& record, const QString& sep)
{
    const auto number = toInteger(table.cell(ArticleColumn::Number, row));
    if (!number)
        return {Status::from(number), ArticleColumn::Number};
    if (table.cell(ArticleColumn::Name, row).isEmpty()) {
        encodeEmptyArticleRecord(*number, record);
        return {};
    }
    clearRecord(record, Size);
    EncodedRow encoded = encodeFields(
        kArticleFields, [&table, row](int column) { return table.cell(column, row); }, record, sep);
    // The barcode goes in a request of its own, but a row with a bad one sends neither.
    if (!conversionFailed(encoded.status) &&
        barcodeRefused(table.cell(ArticleColumn::Barcode, row)) &&
        (encoded.faultColumn < 0 || ArticleColumn::Barcode < encoded.faultColumn))
        encoded = {Status::dataError(), ArticleColumn::Barcode};
    return encoded;
}

} // namespace

Status encodeRowRecord(const TextGrid& table, int row, QByteArray& record, const QString& sep)
{
    return encodeRow(table, row, record, sep).status;
}

int rowRecordFault(const TextGrid& table, int row, const QString& sep)
{
    QByteArray record;
    return encodeRow(table, row, record, sep).faultColumn;
}

void encodeBarcodeData(int number, const QString& barcode, bool named, QByteArray& data)
{
    clearRecord(data, BarcodeData::Size);
    encodeFields(
        kBarcodeFields,
        [&](int column) {
            if (column == ArticleColumn::Number)
                return QString::number(number);
            return named ? barcode : QString();
        },
        data, QString());
}

bool rowHasBarcode(const QString& barcodeCell)
{
    static const QString twelveZeros = QStringLiteral("000000000000");
    static const QString thirteenZeros = QStringLiteral("0000000000000");
    return !barcodeCell.trimmed().isEmpty() && barcodeCell != twelveZeros &&
           barcodeCell != thirteenZeros;
}

QString editorBarcodeCell(const ArticleEditor& editor)
{
    static const QString thirteenZeros = QStringLiteral("0000000000000");
    return editor.name.isEmpty() ? thirteenZeros : editor.barcode;
}

ArticleRow decodeArticleRecord(const quint8* record, const QString& sep)
{
    ArticleRow row;
    decodeFields(kArticleFields, record, row.data(), sep);
    return row;
}

QString decodeBarcodeReply(const quint8* data)
{
    ArticleRow row;
    decodeFields(kBarcodeFields, data, row.data(), QString());
    return row[ArticleColumn::Barcode];
}

} // namespace vantro
