/*
 * Sums up the article and department tables and shows the result as two charts side by side, with
 * a total below. refresh() takes a new summary and rebuilds both charts and the total from it.
 * savePdf() writes the summary last taken, so the PDF agrees with the charts even if the tables
 * have changed since. The tables are held by pointer and read at each refresh, so they must live
 * as long as the view can be refreshed.
 */
#include "turnoverview.h"

#include "turnover/turnovercharts.h"

#include <QChart>
#include <QChartView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace vantro {

TurnoverView::TurnoverView(const TextGrid* articles, const TextGrid* departments,
                           FileDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), m_articles(articles), m_departments(departments),
      m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("TurnoverView"));
    setWindowTitle(tr("Промет артикала"));
    resize(1000, 640);
    Artikli = new QChartView(this);
    Artikli->setObjectName(QStringLiteral("Artikli"));
    Artikli->setRenderHint(QPainter::Antialiasing);
    Odeljenja = new QChartView(this);
    Odeljenja->setObjectName(QStringLiteral("Odeljenja"));
    Odeljenja->setRenderHint(QPainter::Antialiasing);
    auto* charts = new QSplitter(Qt::Horizontal, this);
    charts->addWidget(Artikli);
    charts->addWidget(Odeljenja);
    charts->setStretchFactor(0, 1);
    charts->setStretchFactor(1, 1);

    // Made before the refresh() at the end of the constructor, which writes into it.
    m_total = new QLabel(this);
    BtnPdf = new QPushButton(tr("Сачувај PDF..."), this);
    BtnPdf->setObjectName(QStringLiteral("BtnPdf"));
    connect(BtnPdf, &QPushButton::clicked, this, &TurnoverView::savePdf);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_total);
    bottom->addStretch();
    bottom->addWidget(BtnPdf);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(charts, 1);
    layout->addLayout(bottom);
    TurnoverView::refresh(); // its own: a subclass is not made yet
}

void TurnoverView::refresh()
{
    // Asked for at each refresh, so the charts and the total share one separator.
    const QString sep = systemDecimalSeparator();
    m_summary = summarizeTurnover(*m_articles, m_departments, sep);
    // The view owns its chart; the one it replaces goes with it.
    const auto show = [](QChartView* view, QChart* chart) {
        // Fetched first, since chart() gives the new one after setChart(). setChart() leaves the
        // old chart to its caller, which deletes it once the view has let go of it.
        QChart* old = view->chart();
        chart->setAnimationOptions(QChart::NoAnimation);
        view->setChart(chart);
        delete old;
    };
    show(Artikli, makeArticleChart(m_summary, sep));
    QChart* shares = makeDepartmentChart(m_summary, sep);
    // The window's pie is narrower than the page's: a smaller legend keeps its labels whole.
    QFont legendFont = shares->legend()->font();
    // Works on a font sized in points: 10 becomes 8.5. A font set in pixels would report -1 here.
    legendFont.setPointSizeF(legendFont.pointSizeF() * 0.85);
    shares->legend()->setFont(legendFont);
    shares->legend()->setAlignment(Qt::AlignRight);
    // The cast is not checked at run time, so makeDepartmentChart() must put nothing but pie
    // series in its chart.
    for (QAbstractSeries* series : shares->series())
        static_cast<QPieSeries*>(series)->setPieSize(0.7);
    show(Odeljenja, shares);
    // The total is kept in hundredths: 123405 gives 1234, the separator and 05. Padding to two
    // digits keeps that zero.
    m_total->setText(
        tr("Укупно: %1, артикала са прометом: %2")
            .arg(QString::number(m_summary.articleTotal / 100) + sep +
                 QStringLiteral("%1").arg(m_summary.articleTotal % 100, 2, 10, QChar(u'0')))
            .arg(m_summary.articles.size()));
}

void TurnoverView::savePdf()
{
    const QString path = m_dialogs.saveFile(this, QStringLiteral("vantro-promet.pdf"));
    if (path.isEmpty())
        return;
    // An empty text means the PDF was written; otherwise it holds the reason shown to the user.
    const QString error = writeTurnoverPdf(m_summary, path, systemDecimalSeparator());
    if (!error.isEmpty())
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              path + QStringLiteral(": ") + error);
}

} // namespace vantro
