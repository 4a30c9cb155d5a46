#include "articletable.h"

namespace vantro {

namespace {

QStringList articleHeaders()
{
    return {QStringLiteral("Број"),
            QStringLiteral("Назив"),
            QStringLiteral("Бар-код"),
            QStringLiteral("Група"),
            QStringLiteral("Цена"),
            QStringLiteral("Порез"),
            QStringLiteral("Количина"),
            QStringLiteral("Одељење"),
            QStringLiteral("Промет"),
            QStringLiteral("Продато"),
            QStringLiteral("Забрана продаје"),
            QStringLiteral("Јед.трансакција"),
            QStringLiteral("Цела количина"),
            QStringLiteral("Ненегативна кол.")};
}

} // namespace

ArticleTable::ArticleTable(QObject* parent) : TextGrid(articleHeaders(), kArticleCount, parent)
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
    static const QString twelveZeros = QStringLiteral("000000000000");
    static const QString one = QStringLiteral("1");
    static const QString zero = QStringLiteral("0");
    static const QString defaultTax = QStringLiteral("Д");
    beginBulkChange();
    for (int r = 1; r <= rows(); ++r) {
        setCell(ArticleColumn::Number, r, QString::number(r));
        setCell(ArticleColumn::Name, r, QString());
        setCell(ArticleColumn::Barcode, r, twelveZeros);
        setCell(ArticleColumn::Group, r, one);
        setCell(ArticleColumn::Price, r, zero);
        setCell(ArticleColumn::Tax, r, defaultTax);
        for (int c = ArticleColumn::Quantity; c < ArticleColumn::Count; ++c)
            setCell(c, r, zero);
    }
    endBulkChange();
}

const QList<int>& ArticleTable::columnWidths()
{
    static const QList<int> widths = {50, 168, 100, 38, 83, 41, 59, 29, 71, 59, 72, 75, 80, 50};
    return widths;
}

} // namespace vantro
