#pragma once

#include "articletable.h"
#include "fields/amount.h"
#include "fields/fieldtable.h"
#include "fields/recordfields.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace vantro {

// ArticleRecord: the 41-byte wire form of one article, the data of request 0x46 and of reply
// 0x16. Offsets are within the record (it starts at frame offset 5); integers are unsigned
// big-endian.
namespace ArticleRecord {
constexpr int Size = 41;
constexpr int Number = 0;    // 2 bytes
constexpr int Price = 2;     // 4 bytes, hundredths
constexpr int Quantity = 6;  // 4 bytes, thousandths
constexpr int Group = 10;    // group - 1
constexpr int Tax = 11;      // index into TaxLetters
constexpr int Turnover = 12; // 5 bytes, hundredths; zero on write
constexpr int Name = 17;     // 18 bytes, register character set, zero padded
constexpr int NameLength = 18;
constexpr int Department = 35;
constexpr int Flags = 36;        // bits 0-3: the four sale flags; zero on write
constexpr int Sold = 37;         // 4 bytes, thousandths; zero on write
constexpr int EmptyTaxIndex = 2; // the tax of the empty article record (Д)
} // namespace ArticleRecord

// Request 0x4E carries the article number and six packed barcode bytes; reply 0x1E carries
// the barcode at the same data offset.
namespace BarcodeData {
constexpr int Size = 8;
constexpr int Barcode = 2;
} // namespace BarcodeData

// The fields of the article record (request 0x46, reply 0x16) and of the barcode's data
// (request 0x4E, reply 0x1E), by the columns of the article table.
FieldTable articleFields();
FieldTable barcodeFields();

// The empty article record: the number, tax index 2, every other byte zero. `record` is resized
// to ArticleRecord::Size; the out-parameters let a chain reuse one buffer per exchange.
void encodeEmptyArticleRecord(int number, QByteArray& record);

// The record of the editor row for a single write. An empty name gives the empty record and
// tests nothing; otherwise price and quantity go through ParseAmount. A combo-box index out of
// its list is a data error, so no made-up value is ever sent.
Status encodeEditorRecord(const ArticleEditor& editor, QByteArray& record,
                          const QString& decimalSeparator = systemDecimalSeparator());

// The record of grid row `row` for the mass upload. Column 0 must be a whole number (else a
// conversion error). An empty name gives the empty record; otherwise a barcode over 13
// characters, a price or quantity ParseAmount refuses, a group outside 1..10, a tax text that
// is none of the nine letters or a department outside 0..10 is a data error. Every cell is
// checked even after a data error; a conversion error stops at once. Columns 8-13 are never
// read.
Status encodeRowRecord(const TextGrid& table, int row, QByteArray& record,
                       const QString& decimalSeparator = systemDecimalSeparator());

// The column of grid row `row` whose cell keeps its record from being sent (the cell of the
// error encodeRowRecord reports: a conversion error's, else the leftmost data error), or -1.
int rowRecordFault(const TextGrid& table, int row,
                   const QString& decimalSeparator = systemDecimalSeparator());

// The data of request 0x4E: the number and PackBcd12 of the trimmed barcode, or six zero bytes
// for an article without a name.
void encodeBarcodeData(int number, const QString& barcode, bool named, QByteArray& data);

// A grid barcode that the mass upload sends: not blank and not the twelve or thirteen zeros
// that stand for "no barcode".
bool rowHasBarcode(const QString& barcodeCell);

// The barcode text a successful single write leaves in the grid: the editor's text, or
// thirteen zeros for an article without a name.
QString editorBarcodeCell(const ArticleEditor& editor);

// The cell texts of reply 0x16's record, indexed by ArticleColumn. The barcode is not in the
// record: that element stays empty and is not meant to be written.
using ArticleRow = std::array<QString, ArticleColumn::Count>;
ArticleRow decodeArticleRecord(const quint8* record,
                               const QString& decimalSeparator = systemDecimalSeparator());

// The barcode of reply 0x1E, from its data bytes.
QString decodeBarcodeReply(const quint8* data);

} // namespace vantro
