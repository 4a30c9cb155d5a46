#include "articleexchanges.h"

#include "articlerecord.h"
#include "link/encodings.h"
#include "link/frame.h"

namespace vantro {

namespace {

// `counts`: the record as the register sends it, with turnover, sold quantity and flags.
void articleFields(const quint8* data, const QString& separator, bool counts, FrameFields& out)
{
    const ArticleRow row = decodeArticleRecord(data, separator);
    out.addQuoted("name", row[ArticleColumn::Name]);
    out.add("price", row[ArticleColumn::Price]);
    out.add("quantity", row[ArticleColumn::Quantity]);
    out.add("group", row[ArticleColumn::Group]);
    out.add("tax", row[ArticleColumn::Tax]);
    out.add("department", row[ArticleColumn::Department]);
    if (!counts)
        return;
    out.add("turnover", row[ArticleColumn::Turnover]);
    out.add("sold", row[ArticleColumn::Sold]);
    out.add("flags", row[ArticleColumn::SaleBan] + row[ArticleColumn::SingleTransaction] +
                         row[ArticleColumn::WholeQuantity] + row[ArticleColumn::NonNegative]);
}

void barcodeFields(const quint8* data, const QString&, FrameFields& out)
{
    out.add("barcode", UnpackBarcode(data + BarcodeData::Barcode));
}

} // namespace

RecordCommands ArticleLayout::commands() const
{
    RecordCommands commands = recordCommands(
        Cmd::ReadArticle, "read-article", "write-article", ArticleRecord::Size,
        [](const quint8* data, const QString& separator, FrameFields& out) {
            articleFields(data, separator, true, out);
        },
        [](const quint8* data, const QString& separator, FrameFields& out) {
            articleFields(data, separator, false, out);
        });
    // The barcode's reply answers with any length; its fields need the whole barcode.
    RecordCommand readBarcode{Cmd::ReadBarcode, "read-barcode"};
    readBarcode.replyFieldsSize = BarcodeData::Size;
    readBarcode.fields = barcodeFields;
    RecordCommand writeBarcode{Cmd::WriteBarcode, "write-barcode", BarcodeData::Size};
    writeBarcode.acknowledged = true;
    writeBarcode.fields = barcodeFields;
    RecordCommand deletion{Cmd::DeleteBarcodes, "delete-barcodes", 0, 0};
    deletion.carriesRecord = false;
    deletion.acknowledged = true;
    deletion.freeLane = true;
    deletion.showsStrayData = true;
    commands << readBarcode << writeBarcode << deletion;
    return commands;
}

} // namespace vantro
