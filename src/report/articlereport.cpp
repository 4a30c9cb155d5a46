#include "articlereport.h"

#include "base/diskfiles.h"
#include "grid/textgrid.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace vantro {

namespace {

const QString ReportTitle = QStringLiteral("Artikli");

// Band heights and text places in millimetres, from the band's top and the left margin.
constexpr qreal TitleBand = 9.26;
constexpr qreal HeaderBand = 8.47;
constexpr qreal DetailBand = 4.23;
constexpr qreal FooterBand = 10.58;
constexpr qreal TitleLeft = 86.78;
constexpr qreal HeaderTop = 1.06;
constexpr qreal DetailTop = -0.26;

struct HeaderText
{
    const char* text;
    qreal left;
};
constexpr HeaderText Headers[] = {
    {"Sifra", 2.12}, {"Naziv", 50.80}, {"Barkod", 116.42}, {"Cena", 146.05}, {"Stopa", 157.69}};

constexpr qreal SifraRight = 12.96;
constexpr qreal NazivLeft = 19.05;
constexpr qreal BarkodRight = 131.23;
constexpr qreal CenaRight = 154.78;
constexpr qreal StopaCentre = 162.32;

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QFont arial(qreal points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws texts at millimetre places on the painter's device, whose origin is the top left of
// the printable area inside the margins.
class BandPainter
{
public:
    explicit BandPainter(QPainter& painter)
        : m_painter(painter), m_dotsX(painter.device()->logicalDpiX() / 25.4),
          m_dotsY(painter.device()->logicalDpiY() / 25.4)
    {
    }

    void setFont(const QFont& font) { m_painter.setFont(font); }

    // anchor is the left edge, right edge or centre of the text, as the alignment says.
    void text(const QString& text, qreal anchor, qreal top, Qt::Alignment alignment)
    {
        const QFontMetricsF metrics(m_painter.font(), m_painter.device());
        qreal x = anchor * m_dotsX;
        if (alignment & Qt::AlignRight)
            x -= metrics.horizontalAdvance(text);
        else if (alignment & Qt::AlignHCenter)
            x -= metrics.horizontalAdvance(text) / 2;
        m_painter.drawText(QPointF(x, top * m_dotsY + metrics.ascent()), text);
    }

private:
    QPainter& m_painter;
    qreal m_dotsX;
    qreal m_dotsY;
};

} // namespace

QList<ReportRow> reportRows(const TextGrid& articles)
{
    QList<ReportRow> rows;
    for (int row = 1; row <= articles.rows(); ++row) {
        const QString name = articles.cell(1, row);
        if (name.isEmpty())
            continue;
        rows.append({articles.cell(0, row).left(4), name.left(36), articles.cell(2, row).left(14),
                     articles.cell(4, row).left(9), articles.cell(5, row).left(1)});
    }
    return rows;
}

void setUpReportPrinter(QPrinter* printer)
{
    printer->setPageLayout(reportPageLayout());
    printer->setFullPage(false);
    printer->setDocName(ReportTitle);
}

namespace {

bool paintPages(QPagedPaintDevice* device, const QList<ReportRow>& rows)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    painter.setPen(Qt::black);
    BandPainter bands(painter);
    // The page footer band prints nothing but keeps its place at the foot of every page.
    const qreal detailLimit =
        device->pageLayout().paintRect(QPageLayout::Millimeter).height() - FooterBand;

    qreal y = 0;
    bands.setFont(arial(18, true));
    bands.text(ReportTitle, TitleLeft, y, Qt::AlignLeft);
    y += TitleBand;

    const auto columnHeaders = [&] {
        bands.setFont(arial(10, true));
        for (const HeaderText& header : Headers)
            bands.text(QString::fromLatin1(header.text), header.left, y + HeaderTop, Qt::AlignLeft);
        y += HeaderBand;
        bands.setFont(arial(10, false));
    };
    columnHeaders();

    int rowsOnPage = 0;
    for (const ReportRow& row : rows) {
        // A page too small for even one row still takes one, so the report always ends.
        if (y + DetailBand > detailLimit && rowsOnPage > 0) {
            device->newPage();
            y = 0;
            rowsOnPage = 0;
            columnHeaders();
        }
        ++rowsOnPage;
        const qreal top = y + DetailTop;
        bands.text(row.sifra, SifraRight, top, Qt::AlignRight);
        bands.text(row.naziv, NazivLeft, top, Qt::AlignLeft);
        bands.text(row.barkod, BarkodRight, top, Qt::AlignRight);
        bands.text(row.cena, CenaRight, top, Qt::AlignRight);
        bands.text(row.stopa, StopaCentre, top, Qt::AlignHCenter);
        y += DetailBand;
    }
    return painter.end();
}

} // namespace

void paintReport(QPagedPaintDevice* device, const QList<ReportRow>& rows)
{
    paintPages(device, rows);
}

QString writeReportPdf(const QList<ReportRow>& rows, const QString& path)
{
    // Drawn whole in memory first, then written in one atomic save: a failure part-way leaves
    // the old PDF as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(ReportTitle);
        writer.setCreator(QStringLiteral("vantro-setup"));
        painted = paintPages(&writer, rows);
    }
    if (!painted)
        return QStringLiteral("The report could not be drawn");
    if (const Status saved = writeOutputFile(path, buffer.data()); !saved)
        return saved.error();
    return {};
}

} // namespace vantro
