/*
 * Draws a TurnoverSummary as a two-page report and saves it as PDF or PNG. Both writers go through
 * paintTurnoverPage with the same pageArea, so one layout in 96 dpi pixels serves both; the PNG
 * holds only the first page. The charts page builds its two charts afresh, paints them through
 * renderChart and deletes them, while the list page prints the same figures as text. Each writer
 * completes its output in a buffer before writeWholeFile touches the disk.
 */
#include "turnovercharts.h"

#include "files/fileio.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace vantro {

namespace {

// The context lupdate gives these texts: tr() in the namespace, outside any class.
QString tr(const char* text)
{
    return QCoreApplication::translate("vantro", text);
}

// 210 by 297 mm at 96 dots an inch come to 793.7 by 1122.5, rounded up here.
constexpr qreal kPageWidth = 794; // A4 at 96 dpi
constexpr qreal kPageHeight = 1123;
constexpr qreal kMargin = 38;

double units(quint64 hundredths)
{
    return double(hundredths) / 100.0;
}

QString amount(quint64 hundredths, const QString& sep)
{
    return QString::number(hundredths / 100) + sep +
           QStringLiteral("%1").arg(hundredths % 100, 2, 10, QChar(u'0'));
}

// Renders a chart into `target` without a view: a scene of its own for the time of painting.
void renderChart(QPainter* painter, QChart* chart, const QRectF& target)
{
    // addItem makes the scene the chart's owner, so removeItem at the end must hand it back:
    // otherwise the scene's destructor would delete a chart that the caller's unique_ptr deletes
    // again.
    QGraphicsScene scene;
    chart->setAnimationOptions(QChart::NoAnimation);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
    scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
    // Source and target have the same size, so the chart is painted unscaled.
    scene.render(painter, target, scene.sceneRect());
    scene.removeItem(chart);
}

void paintChartsPage(QPainter* painter, const QRectF& area, const TurnoverSummary& summary,
                     const QString& sep)
{
    QFont title(QStringLiteral("Arial"), 16, QFont::Bold);
    painter->setFont(title);
    const QRectF titleBox(area.left(), area.top(), area.width(), 30);
    painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, tr("Промет артикала"));
    QFont body(QStringLiteral("Arial"), 10);
    painter->setFont(body);
    painter->drawText(QRectF(area.left(), titleBox.bottom(), area.width(), 20),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      tr("Укупно: %1, артикала са прометом: %2")
                          .arg(amount(summary.articleTotal, sep))
                          .arg(summary.articles.size()));
    const qreal top = titleBox.bottom() + 26;
    // With pageArea the body runs from 94 to 1085: the bars get 0.62 of those 991 pixels, about
    // 614, and the pie the remaining 369 after a gap of 8.
    const qreal barsHeight = (area.bottom() - top) * 0.62;
    std::unique_ptr<QChart> bars(makeArticleChart(summary, sep));
    renderChart(painter, bars.get(), QRectF(area.left(), top, area.width(), barsHeight));
    std::unique_ptr<QChart> pie(makeDepartmentChart(summary, sep));
    renderChart(painter, pie.get(),
                QRectF(area.left(), top + barsHeight + 8, area.width(),
                       area.bottom() - top - barsHeight - 8));
}

void paintListPage(QPainter* painter, const QRectF& area, const TurnoverSummary& summary,
                   const QString& sep)
{
    QFont heading(QStringLiteral("Arial"), 13, QFont::Bold);
    QFont body(QStringLiteral("Arial"), 10);
    const qreal line = QFontMetricsF(body).height() * 1.35;
    qreal y = area.top();
    // Both lambdas move the shared y down the page. This one leaves the body font set, which the
    // rows after it rely on.
    const auto headingLine = [&](const QString& text) {
        painter->setFont(heading);
        painter->drawText(QRectF(area.left(), y, area.width(), 26),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
        y += 30;
        painter->setFont(body);
    };
    // Three columns: rank and label, amount, share.
    const auto row = [&](const QString& label, const QString& value, const QString& share) {
        // The amount's box starts at the left edge like the label's, but its right alignment ends
        // every amount at 78 % of the width, so the digits line up in a column; the share takes
        // the rest.
        const qreal valueRight = area.left() + area.width() * 0.78;
        painter->drawText(QRectF(area.left(), y, area.width() * 0.58, line),
                          Qt::AlignLeft | Qt::AlignVCenter, label);
        painter->drawText(QRectF(area.left(), y, valueRight - area.left(), line),
                          Qt::AlignRight | Qt::AlignVCenter, value);
        painter->drawText(QRectF(valueRight, y, area.right() - valueRight, line),
                          Qt::AlignRight | Qt::AlignVCenter, share);
        y += line;
    };
    headingLine(tr("Најпродаванији артикли по промету"));
    // The list is already ranked, so the index gives the rank. Shares are of all articles'
    // turnover, so those printed here may add up to less than 100 %.
    const QList<TurnoverItem> top = topItems(summary.articles, kTopArticles);
    for (int i = 0; i < top.size(); ++i)
        row(QStringLiteral("%1. %2").arg(i + 1).arg(articleLabel(top[i])),
            amount(top[i].turnover, sep), shareText(top[i].turnover, summary.articleTotal, sep));
    if (top.isEmpty())
        row(tr("Ниједан артикал нема промет."), {}, {});
    y += line;
    headingLine(summary.departmentsFromRecords ? tr("Удео одељења у промету")
                                               : tr("Удео одељења у промету артикала"));
    for (const TurnoverItem& item : summary.departments)
        row(departmentLabel(item), amount(item.turnover, sep),
            shareText(item.turnover, summary.departmentTotal, sep));
    if (summary.departments.isEmpty())
        row(tr("Ниједно одељење нема промет."), {}, {});
}

// A4 at 96 dpi, so the PDF and the picture share one layout.
QRectF pageArea()
{
    return QRectF(kMargin, kMargin, kPageWidth - 2 * kMargin, kPageHeight - 2 * kMargin);
}

} // namespace

QString articleLabel(const TurnoverItem& item)
{
    // The name goes in last, so a "%1" inside it is printed as it stands and not taken for a
    // placeholder.
    return item.name.isEmpty() ? tr("артикал %1").arg(item.number)
                               : QStringLiteral("%1 %2").arg(item.number).arg(item.name);
}

QString departmentLabel(const TurnoverItem& item)
{
    const QString number = tr("Одељење %1").arg(item.number);
    return item.name.isEmpty() ? number : number + QStringLiteral(" ") + item.name;
}

QChart* makeArticleChart(const TurnoverSummary& summary, const QString& sep)
{
    Q_UNUSED(sep);
    auto* chart = new QChart;
    chart->setTitle(tr("Првих %1 артикала по промету").arg(kTopArticles));
    chart->legend()->hide();
    auto* set = new QBarSet(tr("Промет"));
    QStringList categories;
    const QList<TurnoverItem> top = topItems(summary.articles, kTopArticles);
    // A horizontal bar chart draws its first category at the bottom: the largest goes last.
    for (auto it = top.crbegin(); it != top.crend(); ++it) {
        *set << units(it->turnover);
        // Bars and categories are paired by position, so one loop fills both. QBarCategoryAxis
        // wants distinct texts; the number in the label keeps apart two articles that share a
        // name.
        categories << articleLabel(*it);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.7);
    // The series and each axis must be in the chart before attachAxis can join them. The chart
    // takes ownership of them all, so deleting it frees them.
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    names->append(categories);
    chart->addAxis(names, Qt::AlignLeft);
    series->attachAxis(names);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    values->setMin(0);
    // The first item is the largest, and 5 % is added beyond it: 2000 gives 2100, which
    // applyNiceNumbers then widens to a round tick. Without articles, 1 keeps the axis from having
    // no length.
    values->setMax(top.isEmpty() ? 1.0 : units(top.first().turnover) * 1.05);
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    return chart;
}

QChart* makeDepartmentChart(const TurnoverSummary& summary, const QString& sep)
{
    auto* chart = new QChart;
    chart->setTitle(summary.departmentsFromRecords ? tr("Удео одељења у промету")
                                                   : tr("Удео одељења у промету артикала"));
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* series = new QPieSeries;
    for (const TurnoverItem& item : summary.departments) {
        QPieSlice* slice =
            series->append(departmentLabel(item) + QStringLiteral(": ") +
                               shareText(item.turnover, summary.departmentTotal, sep),
                           units(item.turnover));
        // The legend still shows the slice's label, so the name and share are read there instead
        // of around the pie.
        slice->setLabelVisible(false);
    }
    // The departments left out: an entry of the legend with no slice.
    if (summary.departmentsWithoutTurnover > 0) {
        QPieSlice* none = series->append(
            tr("Без промета: %1 одељења").arg(summary.departmentsWithoutTurnover), 0);
        none->setLabelVisible(false);
    }
    series->setPieSize(0.8);
    chart->addSeries(series);
    return chart;
}

// Must agree with paintTurnoverPage, which paints the list for any page but 0: a new page needs a
// change in both.
int turnoverPageCount()
{
    return 2;
}

void paintTurnoverPage(QPainter* painter, int page, const QRectF& area,
                       const TurnoverSummary& summary, const QString& sep)
{
    if (page == 0)
        paintChartsPage(painter, area, summary, sep);
    else
        paintListPage(painter, area, summary, sep);
}

// Rendered in memory first: the file is written whole or not at all, as every output is.
QString writeTurnoverPdf(const TurnoverSummary& summary, const QString& path, const QString& sep)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // pageArea already leaves the margin, and at 96 dpi one painter unit is one layout pixel.
        // Other values here would shift or scale the pages against the PNG.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(96);
        writer.setTitle(tr("Промет артикала"));
        writer.setCreator(QStringLiteral("vantro-setup"));
        QPainter painter(&writer);
        for (int page = 0; page < turnoverPageCount(); ++page) {
            // The writer starts with its first page open; calling newPage for that one too would
            // leave a blank page in front.
            if (page > 0)
                writer.newPage();
            paintTurnoverPage(&painter, page, pageArea(), summary, sep);
        }
        // Ending the painter completes the document in the buffer. It is called explicitly for its
        // result, which the destructor would not report.
        if (!painter.end())
            return tr("the PDF could not be rendered");
    }
    const Status written = writeWholeFile(path, buffer.data());
    return written ? QString() : written.error();
}

QString writeTurnoverPng(const TurnoverSummary& summary, const QString& path, const QString& sep)
{
    // Twice the layout size, 1588 by 2246 pixels; painter.scale below lets the page code keep its
    // 96 dpi coordinates.
    constexpr int scale = 2;
    QImage image(int(kPageWidth) * scale, int(kPageHeight) * scale, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the page code paints no background of its own.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        paintTurnoverPage(&painter, 0, pageArea(), summary, sep);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file extension to tell the format from, so it is named.
    if (!image.save(&buffer, "PNG"))
        return tr("the picture could not be rendered");
    const Status written = writeWholeFile(path, buffer.data());
    return written ? QString() : written.error();
}

} // namespace vantro
