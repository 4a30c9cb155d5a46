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

void barcodeFields(const quint8* data, FrameFields& out)
{
    out.add("barcode", UnpackBarcode(data + BarcodeData::Barcode));
}

} // namespace

RecordCommands ArticleLayout::commands() const
{
    RecordCommand read{Cmd::ReadArticle, "read-article"};
    read.replySize = read.replyFieldsSize = ArticleRecord::Size;
    read.fields = [](const quint8* data, bool sent, const QString& separator, FrameFields& out) {
        if (!sent)
            articleFields(data, separator, true, out);
    };
    RecordCommand readBarcode{Cmd::ReadBarcode, "read-barcode"};
    readBarcode.replyFieldsSize = BarcodeData::Size;
    readBarcode.fields = [](const quint8* data, bool sent, const QString&, FrameFields& out) {
        if (!sent)
            barcodeFields(data, out);
    };
    RecordCommand write{Cmd::WriteArticle, "write-article", ArticleRecord::Size};
    write.acknowledged = true;
    write.fields = [](const quint8* data, bool, const QString& separator, FrameFields& out) {
        articleFields(data, separator, false, out);
    };
    RecordCommand writeBarcode{Cmd::WriteBarcode, "write-barcode", BarcodeData::Size};
    writeBarcode.acknowledged = true;
    writeBarcode.fields = [](const quint8* data, bool, const QString&, FrameFields& out) {
        barcodeFields(data, out);
    };
    RecordCommand deletion{Cmd::DeleteBarcodes, "delete-barcodes", 0, 0};
    deletion.carriesRecord = false;
    deletion.acknowledged = true;
    deletion.freeLane = true;
    deletion.showsStrayData = true;
    return {read, readBarcode, write, writeBarcode, deletion};
}

} // namespace vantro
