// The traffic view (Ctrl+L) and the turnover view (Ctrl+T) over the demonstration register
// in-process. With VANTRO_SCREENSHOTS set to a directory, the views are saved there as seen.

#include "app/articlepage.h"
#include "app/dataviews.h"
#include "app/mainwindow.h"
#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "i18n/language.h"
#include "link/registerlink.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"
#include "support/filetools.h"
#include "support/shopwindow.h"
#include "turnover/turnovercharts.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGuiApplication>
#include <QMap>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantro;

namespace {

// Upper limit in milliseconds for one whole table read. QSignalSpy::wait() returns as soon as the
// signal comes, so the full 20 seconds pass just when a read does not end.
constexpr int kWaitMs = 20000;
// The last article the demonstration read covers. It must stay above kTopArticles, because
// turnoverViewAfterARead() needs more ranked articles than the chart has bars.
constexpr int kRows = 40;

// Runs the event loop whether or not pictures are wanted, so a test behaves alike in both cases.
// After a failed save QVERIFY returns from this helper alone: the test is marked failed, but the
// caller goes on.
void screenshot(QWidget* widget, const char* name)
{
    const QString dir = qEnvironmentVariable("VANTRO_SCREENSHOTS");
    // The layouts settle on the next pass of the event loop.
    QCoreApplication::processEvents();
    if (!dir.isEmpty())
        QVERIFY(widget->grab().save(dir + u'/' + QString::fromLatin1(name)));
}

struct Shop : ShopWindow
{
    Shop() : ShopWindow({.lastArticle = kRows, .portOpen = true, .active = true}) {}
};

// Where each control of the main window stands (the views' own widgets are not its controls).
QMap<QString, QRect> geometries(const QWidget* window)
{
    // Keyed by object name, so two snapshots compare with one QCOMPARE whatever the order of the
    // children. Widgets sharing a name leave one entry, the last one found.
    QMap<QString, QRect> all;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && w->window() == window)
            all.insert(w->objectName(), w->geometry());
    }
    return all;
}

} // namespace

// QTest runs the slots in the order of their declaration. Each builds its own shop or tables, so
// none relies on what an earlier one left behind.
class TestDataViews : public QObject
{
    Q_OBJECT

private slots:
    void trafficViewDuringARead()
    {
        Shop shop;
        QVERIFY(shop.form->link()->linkOpen());
        QVERIFY(shop.active);
        const QMap<QString, QRect> before = geometries(shop.form.get());
        QTest::keyClick(shop.form.get(), Qt::Key_L, Qt::ControlModifier);
        TrafficView* traffic = shop.form->dataViews()->traffic();
        QVERIFY(traffic && traffic->isVisible());
        // Without a minimum, two empty maps would compare equal and prove nothing.
        QVERIFY(before.size() > 20);
        QCOMPARE(geometries(shop.form.get()), before);

        ArticleExchanges* articles = shop.form->TabArtikli->exchanges();
        // At article 20 of 40 the read is under way, so the pictures show a half-filled view. The
        // view is the connection's context object, so the lambda is disconnected when the view is
        // destroyed.
        connect(articles, &TableExchanges::progress, traffic, [&](int done, int) {
            if (done == kRows / 2) {
                traffic->flush();
                screenshot(traffic, "traffic-during-read.png");
                screenshot(shop.form.get(), "window-during-read.png");
            }
        });
        QSignalSpy finished(articles, &TableExchanges::finished);
        shop.form->TabArtikli->BtnReadArtikli->click();
        QVERIFY(finished.wait(kWaitMs));

        const QStringList lines = traffic->lines();
        // Four lines an article make 160. Article 3, for instance, takes the lines at 8 to 11,
        // because (3 - 1) * 4 is 8.
        QCOMPARE(lines.size(), 4 * kRows);
        const ArticleTable& table = *shop.form->articleTable();
        for (int article = 1; article <= kRows; ++article) {
            const QString n = QString::number(article);
            const QStringList four = lines.mid((article - 1) * 4, 4);
            QVERIFY2(four[0].endsWith(" tx read-article #" + n), qPrintable(four[0]));
            QVERIFY2(four[1].contains(" rx read-article #" + n + " name=\"" +
                                      table.cell(ArticleColumn::Name, article) + u'"'),
                     qPrintable(four[1]));
            QVERIFY2(four[3].endsWith("barcode=" + table.cell(ArticleColumn::Barcode, article)),
                     qPrintable(four[3]));
        }
        traffic->flush();
        QCOMPARE(traffic->Lines->toPlainText().split(u'\n'), lines);

        // Copying and saving both end the last line with a newline, which the text box does not
        // show.
        traffic->BtnKopiraj->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), lines.join(u'\n') + u'\n');
        traffic->BtnSacuvaj->click();
        QCOMPARE(readBytes(shop.dir.filePath(QStringLiteral("vantro-traffic.txt"))),
                 (lines.join(u'\n') + u'\n').toUtf8());
        traffic->BtnObrisi->click();
        QVERIFY(traffic->lines().isEmpty());
    }

    // A dropped reply shows with its reason.
    void droppedFrameShows()
    {
        Shop shop;
        TrafficView* traffic = shop.form->dataViews()->openTraffic();
        // A signal is a public member function, so the test can raise it without sending bytes
        // over the line.
        emit shop.form->link()->bytesDropped(QByteArray("\x41\x42", 2));
        // section() cuts off what stands before the first space. value(0) yields an empty string
        // when nothing was logged, so the comparison fails rather than the access.
        QCOMPARE(traffic->lines().value(0).section(u' ', 1),
                 QStringLiteral("drop: stray bytes, not a frame [41 42]"));
    }

    void turnoverViewAfterARead()
    {
        Shop shop;
        QVERIFY(shop.active);
        QTest::keyClick(shop.form.get(), Qt::Key_T, Qt::ControlModifier);
        TurnoverView* view = shop.form->dataViews()->turnover();
        QVERIFY(view && view->isVisible());
        // Empty before the read, so whatever the summary holds later was put there while the view
        // stood open.
        QVERIFY(view->summary().articles.isEmpty());

        QSignalSpy finished(shop.form->TabArtikli->exchanges(), &TableExchanges::finished);
        shop.form->TabArtikli->BtnReadArtikli->click();
        QVERIFY(finished.wait(kWaitMs));

        // Redrawn by the read: every article with a turnover, largest first.
        const ArticleTable& table = *shop.form->articleTable();
        const TurnoverSummary expected = summarizeTurnover(table, nullptr);
        const QList<TurnoverItem>& ranked = view->summary().articles;
        // More articles than bars, or the check of the axis below would not show that the chart
        // cuts the list.
        QVERIFY(ranked.size() > kTopArticles);
        QCOMPARE(ranked.size(), expected.articles.size());
        for (qsizetype i = 1; i < ranked.size(); ++i)
            QVERIFY(ranked[i - 1].turnover >= ranked[i].turnover);
        auto* axis =
            qobject_cast<QBarCategoryAxis*>(view->Artikli->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(axis);
        QCOMPARE(axis->count(), kTopArticles);
        // The largest bar stands on top: the last category.
        QCOMPARE(axis->categories().last(), articleLabel(ranked.first()));
        QCOMPARE(table.cell(ArticleColumn::Name, ranked.first().number), ranked.first().name);
        screenshot(view, "turnover-view.png");
    }

    // The charts speak the window's language; a department without turnover has no slice, and
    // the legend says how many were left out.
    void departmentChartLeavesOutTheIdle()
    {
        Translations translations;
        translations.install(Language::English);
        ArticleTable articles;
        DepartmentTable departments;
        // The two turnovers add up to 100,00, so each amount is also its percentage: 48,30 gives
        // 48,3 %. Department 1 with 0,00 counts as idle along with the seven left empty, which
        // makes 8.
        departments.setCell(DepartmentColumn::Turnover, 4, QStringLiteral("48,30"));
        departments.setCell(DepartmentColumn::Turnover, 7, QStringLiteral("51,70"));
        departments.setCell(DepartmentColumn::Turnover, 1, QStringLiteral("0,00"));
        const TurnoverSummary summary =
            summarizeTurnover(articles, &departments, QStringLiteral(","));
        QCOMPARE(summary.departmentsWithoutTurnover, 8);
        std::unique_ptr<QChart> chart(makeDepartmentChart(summary, QStringLiteral(",")));
        QCOMPARE(chart->title(), QStringLiteral("Departments' share of the turnover"));
        auto* pie = qobject_cast<QPieSeries*>(chart->series().value(0));
        QVERIFY(pie);
        QStringList labels;
        for (const QPieSlice* slice : pie->slices())
            labels << slice->label();
        // Largest share first, although department 4 was entered before 7. The idle departments
        // come last as one entry.
        QCOMPARE(labels, (QStringList{QStringLiteral("Department 7: 51,7 %"),
                                      QStringLiteral("Department 4: 48,3 %"),
                                      QStringLiteral("No turnover: 8 departments")}));
        std::unique_ptr<QChart> bars(makeArticleChart(summary, QStringLiteral(",")));
        QCOMPARE(bars->title(), QStringLiteral("Top 20 articles by turnover"));
    }
};

QTEST_MAIN(TestDataViews)
#include "tst_dataviews.moc"
