#include "articlerecord.h"

#include "fields/bigendian.h"
#include "fields/charset.h"
#include "fields/encodings.h"
#include "fields/integer.h"
#include "link/frame.h"

namespace vantro {

void encodeEmptyArticleRecord(int number, QByteArray& record)
{
    clearRecord(record, ArticleRecord::Size);
    putRecordNumber(record, ArticleRecord::Number, number);
    record[ArticleRecord::Tax] = char(ArticleRecord::EmptyTaxIndex);
}

Status encodeEditorRecord(const ArticleEditor& editor, QByteArray& record, const QString& sep)
{
    if (editor.name.isEmpty()) {
        encodeEmptyArticleRecord(editor.numberIndex + 1, record);
        return Status::ok();
    }
    clearRecord(record, ArticleRecord::Size);
    putRecordNumber(record, ArticleRecord::Number, editor.numberIndex + 1);
    const Result<quint32> price = ParseAmount(editor.price, 100, sep);
    if (conversionFailed(price))
        return Status::from(price);
    const Result<quint32> quantity = ParseAmount(editor.quantity, 1000, sep);
    if (conversionFailed(quantity))
        return Status::from(quantity);
    bool dataError =
        !price || !quantity || hasControlCharacter(editor.name) || !codeDigits(editor.barcode);
    putBigEndian(record, ArticleRecord::Price, price ? *price : 0, 4);
    putBigEndian(record, ArticleRecord::Quantity, quantity ? *quantity : 0, 4);

    const bool indicesValid = editor.numberIndex >= 0 && editor.numberIndex < kArticleCount &&
                              editor.groupIndex >= 0 && editor.groupIndex <= 9 &&
                              editor.taxIndex >= 0 && editor.taxIndex <= 8 &&
                              editor.departmentIndex >= 0 && editor.departmentIndex <= 10;
    dataError = dataError || !indicesValid;
    record[ArticleRecord::Group] = char(editor.groupIndex);
    record[ArticleRecord::Tax] = char(editor.taxIndex);
    putName(record, ArticleRecord::Name, editor.name, ArticleRecord::NameLength);
    record[ArticleRecord::Department] = char(editor.departmentIndex);
    return dataError ? Status::dataError() : Status::ok();
}

namespace {

// The record of a grid row. `fault`, where given, gets the column to show the user: that of the
// conversion error reported, else the leftmost cell with a data error.
Status encodeRow(const TextGrid& table, int row, QByteArray& record, const QString& sep, int* fault)
{
    const auto dataErrorAt = [fault](int column) {
        if (fault && (*fault < 0 || column < *fault))
            *fault = column;
        return true;
    };
    const auto conversionErrorAt = [fault](int column) {
        if (fault)
            *fault = column;
    };
    const auto number = toInteger(table.cell(ArticleColumn::Number, row));
    if (!number) {
        conversionErrorAt(ArticleColumn::Number);
        return Status::from(number);
    }
    const QString name = table.cell(ArticleColumn::Name, row);
    if (name.isEmpty()) {
        encodeEmptyArticleRecord(*number, record);
        return Status::ok();
    }
    clearRecord(record, ArticleRecord::Size);
    putRecordNumber(record, ArticleRecord::Number, *number);
    const QString& barcode = table.cell(ArticleColumn::Barcode, row);
    bool dataError = (barcode.size() > kArticleBarcodeLength || !codeDigits(barcode)) &&
                     dataErrorAt(ArticleColumn::Barcode);
    dataError = (hasControlCharacter(name) && dataErrorAt(ArticleColumn::Name)) || dataError;

    const Result<quint32> price = ParseAmount(table.cell(ArticleColumn::Price, row), 100, sep);
    if (conversionFailed(price)) {
        conversionErrorAt(ArticleColumn::Price);
        return Status::from(price);
    }
    const Result<quint32> quantity =
        ParseAmount(table.cell(ArticleColumn::Quantity, row), 1000, sep);
    if (conversionFailed(quantity)) {
        conversionErrorAt(ArticleColumn::Quantity);
        return Status::from(quantity);
    }
    dataError = (!price && dataErrorAt(ArticleColumn::Price)) || dataError;
    dataError = (!quantity && dataErrorAt(ArticleColumn::Quantity)) || dataError;
    putBigEndian(record, ArticleRecord::Price, price ? *price : 0, 4);
    putBigEndian(record, ArticleRecord::Quantity, quantity ? *quantity : 0, 4);

    const auto group = numberIn(table.cell(ArticleColumn::Group, row), 1, 10);
    const auto tax = TaxLetterIndex(table.cell(ArticleColumn::Tax, row));
    const auto department = numberIn(table.cell(ArticleColumn::Department, row), 0, 10);
    dataError = (!group && dataErrorAt(ArticleColumn::Group)) || dataError;
    dataError = (!tax && dataErrorAt(ArticleColumn::Tax)) || dataError;
    dataError = (!department && dataErrorAt(ArticleColumn::Department)) || dataError;
    record[ArticleRecord::Group] = char(group.value_or(1) - 1);
    record[ArticleRecord::Tax] = char(tax.value_or(0));
    putName(record, ArticleRecord::Name, name, ArticleRecord::NameLength);
    record[ArticleRecord::Department] = char(department.value_or(0));
    return dataError ? Status::dataError() : Status::ok();
}

} // namespace

Status encodeRowRecord(const TextGrid& table, int row, QByteArray& record, const QString& sep)
{
    return encodeRow(table, row, record, sep, nullptr);
}

int rowRecordFault(const TextGrid& table, int row, const QString& sep)
{
    QByteArray record;
    int fault = -1;
    encodeRow(table, row, record, sep, &fault);
    return fault;
}

void encodeBarcodeData(int number, const QString& barcode, bool named, QByteArray& data)
{
    clearRecord(data, BarcodeData::Size);
    putRecordNumber(data, 0, number);
    const QString digits = barcode.trimmed();
    if (!named || digits.isEmpty())
        return;
    putField(data, BarcodeData::Barcode, PackBcd12(digits));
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

ArticleRow decodeArticleRecord(const quint8* r, const QString& sep)
{
    using namespace ArticleRecord;
    ArticleRow row;
    row[ArticleColumn::Number] = QString::number(bigEndian(r, Number, 2));
    row[ArticleColumn::Price] = FormatAmount(bigEndian(r, Price, 4), 100, sep);
    row[ArticleColumn::Quantity] = FormatAmount(bigEndian(r, Quantity, 4), 1000, sep);
    row[ArticleColumn::Group] = QString::number(r[Group] + 1);
    row[ArticleColumn::Tax] = taxLetter(r[Tax]);
    row[ArticleColumn::Turnover] = FormatAmount(bigEndian(r, Turnover, 5), 100, sep);
    row[ArticleColumn::Name] = nameFromRegister(r + Name, NameLength);
    row[ArticleColumn::Department] = QString::number(r[Department]);
    const quint8 flags = r[Flags];
    row[ArticleColumn::SaleBan] = flagText(flags & 0x01);
    row[ArticleColumn::SingleTransaction] = flagText(flags & 0x02);
    row[ArticleColumn::WholeQuantity] = flagText(flags & 0x04);
    row[ArticleColumn::NonNegative] = flagText(flags & 0x08);
    row[ArticleColumn::Sold] = FormatAmount(bigEndian(r, Sold, 4), 1000, sep);
    return row;
}

QString decodeBarcodeReply(const quint8* data)
{
    return UnpackBarcode(data + BarcodeData::Barcode);
}

} // namespace vantro
