/*
 * Describes the article table's commands: reading and writing the record, reading and writing the
 * barcode, and deleting barcodes, each with its sizes, fields and flags.
 */
#include "articleexchanges.h"

#include "articlerecord.h"
#include "link/frame.h"

namespace vantro {

RecordCommands ArticleLayout::commands() const
{
    RecordCommands commands = recordCommands(Cmd::ReadArticle, "read-article", "write-article",
                                             ArticleRecord::Size, articleFields());
    // The barcode's reply answers with any length; its fields need the whole barcode.
    RecordCommand readBarcode{Cmd::ReadBarcode, "read-barcode"};
    readBarcode.replyFieldsSize = BarcodeData::Size;
    readBarcode.fields = barcodeFields();
    RecordCommand writeBarcode{Cmd::WriteBarcode, "write-barcode", BarcodeData::Size};
    writeBarcode.acknowledged = true;
    writeBarcode.fields = barcodeFields();
    // Deletion sends no record, so its size is 0 and it gets no fields, but like the barcode write
    // it is acknowledged.
    RecordCommand deletion{Cmd::DeleteBarcodes, "delete-barcodes", 0, 0};
    deletion.carriesRecord = false;
    deletion.acknowledged = true;
    deletion.freeLane = true;
    deletion.showsStrayData = true;
    commands << readBarcode << writeBarcode << deletion;
    return commands;
}

} // namespace vantro
