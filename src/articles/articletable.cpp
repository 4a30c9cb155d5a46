/*
 * Supplies the article grid's fixed content: headers, length limits, column widths and start-up
 * texts. The constructor hands the headers and row count to TextGrid, then sets editing and limits
 * and ends by filling the rows. Headers and widths are matched to ArticleColumn by position alone,
 * so a new or moved column has to be changed in both lists as well as in the enum.
 */
#include "articletable.h"

#include <QCoreApplication>

namespace vantro {

namespace {

QStringList articleHeaders()
{
    // The texts are looked up when the table is constructed, so a translator installed later does
    // not change them.
    return {QCoreApplication::translate("vantro::ArticleTable", "Број"),
            QCoreApplication::translate("vantro::ArticleTable", "Назив"),
            QCoreApplication::translate("vantro::ArticleTable", "Бар-код"),
            QCoreApplication::translate("vantro::ArticleTable", "Група"),
            QCoreApplication::translate("vantro::ArticleTable", "Цена"),
            QCoreApplication::translate("vantro::ArticleTable", "Порез"),
            QCoreApplication::translate("vantro::ArticleTable", "Количина"),
            QCoreApplication::translate("vantro::ArticleTable", "Одељење"),
            QCoreApplication::translate("vantro::ArticleTable", "Промет"),
            QCoreApplication::translate("vantro::ArticleTable", "Продато"),
            QCoreApplication::translate("vantro::ArticleTable", "Забрана продаје"),
            QCoreApplication::translate("vantro::ArticleTable", "Јед.трансакција"),
            QCoreApplication::translate("vantro::ArticleTable", "Цела количина"),
            QCoreApplication::translate("vantro::ArticleTable", "Ненегативна кол.")};
}

} // namespace

ArticleTable::ArticleTable(QObject* parent, int rows) : TextGrid(articleHeaders(), rows, parent)
{
    QList<int> editable;
    for (int c = ArticleColumn::Name; c < ArticleColumn::Count; ++c)
        editable.append(c);
    setEditableColumns(editable);
    setMaxLength(ArticleColumn::Name, kArticleNameLength);
    setMaxLength(ArticleColumn::Barcode, kArticleBarcodeLength);
    fillDefaults();
}

void ArticleTable::fillDefaults()
{
    static const QStringList defaults = [] {
        QStringList row(ArticleColumn::Count, QStringLiteral("0"));
        row[ArticleColumn::Name] = QString();
        // rowHasBarcode() takes twelve zeros as "no barcode", so an untouched row counts as having
        // none to upload.
        row[ArticleColumn::Barcode] = QStringLiteral("000000000000");
        row[ArticleColumn::Group] = QStringLiteral("1");
        row[ArticleColumn::Tax] = QStringLiteral("Д");
        return row;
    }();
    fillRecords(defaults);
}

const QList<int>& ArticleTable::columnWidths()
{
    // One width per column in ArticleColumn order: 168 belongs to Name, 29 to Department.
    static const QList<int> widths = {50, 168, 100, 38, 83, 41, 59, 29, 71, 59, 72, 75, 80, 50};
    return widths;
}

} // namespace vantro
