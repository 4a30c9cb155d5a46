#pragma once

#include "grid/textgrid.h"

#include <QList>
#include <QString>

namespace vantro {

constexpr int kArticleCount = 2100;
constexpr int kArticleNameLength = 18;
constexpr int kArticleBarcodeLength = 13;

namespace ArticleColumn {
enum : int {
    Number = 0,
    Name,
    Barcode,
    Group,
    Price,
    Tax,
    Quantity,
    Department,
    Turnover,
    Sold,
    SaleBan,
    SingleTransaction,
    WholeQuantity,
    NonNegative,
    Count
};
} // namespace ArticleColumn

// The article table: 2100 rows of 14 text cells (row r is article r), names limited to 18 and
// barcodes to 13 characters, every column but the number editable. Constructed with the
// start-up contents. Owned by the main window (or the CLI run) for the program's life.
class ArticleTable : public TextGrid
{
    Q_OBJECT
public:
    // `rows` fewer than the register's articles only for the fuzz targets' small tables.
    explicit ArticleTable(QObject* parent = nullptr, int rows = kArticleCount);

    // The start-up contents of every row: name empty, barcode twelve zeros, group 1, price 0,
    // tax Д, the rest 0.
    void fillDefaults();

    static const QList<int>& columnWidths();
};

// The editor row above the grid, as the page reads it at the moment of sending.
struct ArticleEditor
{
    int numberIndex = 0;     // CB_broj: article number - 1
    QString name;            // EdtNaziv, at most 18 characters
    QString barcode;         // EdtBarKod, at most 13 characters
    int groupIndex = 0;      // CB_Odeljenje: items "1".."10"
    QString price;           // EdtCena
    int taxIndex = 0;        // CB_VAT: TaxLetters
    QString quantity;        // EdtKolicina
    int departmentIndex = 0; // CB_Pododeljenje: items "0".."10"
};

} // namespace vantro
