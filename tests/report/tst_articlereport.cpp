/*
 * Builds article tables, takes report rows from them with reportRows(), writes those to a PDF and
 * reads the file back with the poppler tools to check content, paging and positions. writePdf()
 * hands on a path; words() gives texts with page and box, layoutLines() gives one page as lines,
 * and pdfInfo() gives one document property, all three through run(). Expected positions are
 * summed from band heights in millimetres and converted by points(). The PDFs share one temporary
 * directory, which initTestCase() checks first. The preview test needs no PDF and grabs the
 * dialog's window instead.
 */
#include "grid/textgrid.h"
#include "report/articlereport.h"
#include "report/reportwindow.h"

#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace vantro;

namespace {

// Page geometry of the report in millimetres; the PDF speaks points.
constexpr qreal Margin = 10;
// 279.4 mm is the height of an 11 inch page, 792 points; the margin comes off at top and bottom,
// which leaves 259.4 mm.
constexpr qreal PaintHeight = 279.4 - 2 * Margin;
// Stands on the first page only, which is why that page holds fewer rows than the later ones.
constexpr qreal TitleBand = 9.26;
constexpr qreal HeaderBand = 8.47;
constexpr qreal DetailBand = 4.23;
constexpr qreal FooterBand = 10.58;
// In points: the PDF writer rounds the margins to whole points (0.35 pt here).
constexpr qreal Tolerance = 0.5;
const int FirstPageRows = int((PaintHeight - TitleBand - HeaderBand - FooterBand) / DetailBand);
// Without the title band 240.35 mm remain, and 240.35 / 4.23 = 56.8 gives 56 rows.
const int OtherPageRows = int((PaintHeight - HeaderBand - FooterBand) / DetailBand);

// One inch is 25.4 mm or 72 points, so the 10 mm margin becomes 28.35 points.
qreal points(qreal mm)
{
    return mm * 72 / 25.4;
}

// Fills the cells of an article table except the names: column 1 stays empty in all 2100 rows, so
// reportRows() takes none of them until a test calls name(). Cells are addressed as column, then
// row, with rows counted from 1.
std::unique_ptr<TextGrid> articleTable()
{
    auto table = std::make_unique<TextGrid>(QStringList(14, QStringLiteral("h")), 2100);
    for (int r = 1; r <= table->rows(); ++r) {
        table->setCell(2, r, QStringLiteral("000000000000"));
        table->setCell(3, r, QStringLiteral("1"));
        table->setCell(4, r, QStringLiteral("0"));
        table->setCell(5, r, QStringLiteral("Д"));
    }
    return table;
}

// Turns a filler row into an article. An empty barcode leaves the cell as it was, while the price
// is written on each call, so leaving it out sets "0" even over an earlier price.
void name(TextGrid& table, int row, const QString& text, const QString& barcode = {},
          const QString& price = QStringLiteral("0"))
{
    table.setCell(1, row, text);
    if (!barcode.isEmpty())
        table.setCell(2, row, barcode);
    table.setCell(4, row, price);
}

struct Word
{
    // Counted from 1, as the poppler tools count pages.
    int page;
    QRectF box; // points from the page's top left
    QString text;
};

// Gives the program's standard output, or an empty string if it does not start, runs longer than
// 30 seconds or exits with an error. Callers cannot tell these cases from empty output; they show
// up as missing words or lines in the comparisons.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the positions from the HTML that pdftotext writes with -bbox. Page tags and words are
// matched by one pattern, in file order, so a running page count is enough to tell where a word
// stands. Entities such as &amp; are not decoded in the text.
QList<Word> words(const QString& pdf)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression pattern(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Word> found;
    int page = 0;
    for (const auto& m : pattern.globalMatch(html)) {
        // A page tag matches the first alternative, which has no groups, so it must be handled
        // before the coordinates are read.
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        found.append({page, QRectF(topLeft, bottomRight), m.captured(5)});
    }
    return found;
}

// Matches whole words only and keeps their order, so the pages of the result never go down.
QList<Word> wordsOf(const QList<Word>& all, const QString& text)
{
    QList<Word> found;
    for (const Word& w : all)
        if (w.text == text)
            found.append(w);
    return found;
}

// Gives the non-blank lines of one page. simplified() shrinks the gaps between columns to one
// blank, so a row compares as "3 КАФА ЗРНО 8600000000003 250 А" whatever the column distances are.
// The form feed that ends a page does not count as a line.
QStringList layoutLines(const QString& pdf, int page)
{
    const QString text =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().remove(u'\f').isEmpty())
            lines.append(line.simplified());
    return lines;
}

// Returns the value after "key:" in pdfinfo's output, or an empty string if there is no such line.
// The key goes into the pattern unescaped, so it has to be free of regular expression characters.
QString pdfInfo(const QString& pdf, const QString& key)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // Multiline matching lets ^ and $ stand for the ends of each line; without it only the first
    // line could match.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

} // namespace

class ArticleReportTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsAreNamedRowsInRowOrder();
    void fieldsAreCutToTheirWidths_data();
    void fieldsAreCutToTheirWidths();
    void pdfShowsTitleHeadersAndRowsInOrder();
    void textsStandAtTheirPlaces();
    void longTableRunsOverPagesWithHeadersOnEach();
    void emptyTableGivesOnePageWithTitleAndHeaders();
    void unwritablePathIsReported();
    void previewShowsTheRowsAndTakesThemAfresh();

private:
    // Returns the path of the written file, or an empty string after logging the error, so callers
    // check for empty before reading back. The same name overwrites the earlier file.
    QString writePdf(const QList<ReportRow>& rows, const QString& name);
    // Removed with its contents when the test object goes, so the PDFs do not outlast the run.
    QTemporaryDir m_dir;
};

// Qt Test runs this before the other tests and skips them if it fails, so a machine without the
// tools gives one clear message instead of many failed comparisons. pdfinfo comes in the same
// package.
void ArticleReportTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed to read the report back");
}

QString ArticleReportTest::writePdf(const QList<ReportRow>& rows, const QString& name)
{
    const QString path = m_dir.filePath(name);
    const QString error = writeReportPdf(rows, path);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return error.isEmpty() ? path : QString();
}

// Names the rows out of order to show that the result follows the table. Row 5 has a barcode and a
// price but no name and is left out, while the blanks in row 10 count as a name. The article
// number in sifra is the row number.
void ArticleReportTest::rowsAreNamedRowsInRowOrder()
{
    auto table = articleTable();
    name(*table, 7, QStringLiteral("SEDAM"));
    name(*table, 3, QStringLiteral("ТРИ"));
    name(*table, 5, QString(), QStringLiteral("8600000000005"), QStringLiteral("12,5"));
    name(*table, 10, QStringLiteral("   "));
    name(*table, 2100, QStringLiteral("POSLEDNJI"));

    const QList<ReportRow> rows = reportRows(*table);
    QStringList numbers;
    for (const ReportRow& row : rows)
        numbers.append(row.sifra);
    QCOMPARE(numbers, (QStringList{"3", "7", "10", "2100"}));
    QCOMPARE(rows.at(0).naziv, QStringLiteral("ТРИ"));
    QCOMPARE(rows.at(0).barkod, QStringLiteral("000000000000"));
    QCOMPARE(rows.at(0).cena, QStringLiteral("0"));
    QCOMPARE(rows.at(0).stopa, QStringLiteral("Д"));
    QCOMPARE(rows.at(2).naziv, QStringLiteral("   "));
}

void ArticleReportTest::fieldsAreCutToTheirWidths_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("printed");
    // Forty letters of two bytes each in UTF-8; the expected 36 shows that the cut counts
    // characters, not bytes.
    const QString cyrillic = QStringLiteral("абвгдђежзи").repeated(4);
    QTest::newRow("name of 40") << 1 << cyrillic << cyrillic.left(36);
    QTest::newRow("name of 36") << 1 << QString(36, u'n') << QString(36, u'n');
    QTest::newRow("barcode of 16") << 2 << "1234567890123456"
                                   << "12345678901234";
    // The decimal comma takes a place like any digit: nine characters of "1234567890,5" leave
    // "123456789", and the comma is lost.
    QTest::newRow("price of 12") << 4 << "1234567890,5"
                                 << "123456789";
    QTest::newRow("price of 9") << 4 << "123456,78"
                                << "123456,78";
    QTest::newRow("tax of 2") << 5 << "ДЂ"
                              << "Д";
}

void ArticleReportTest::fieldsAreCutToTheirWidths()
{
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(QString, printed);

    auto table = articleTable();
    // A row needs a name to be reported, so one is set before the cell under test; the cases for
    // column 1 overwrite it.
    name(*table, 12, QStringLiteral("N"));
    table->setCell(column, 12, cell);
    const QList<ReportRow> rows = reportRows(*table);
    QCOMPARE(rows.size(), 1);
    // Lined up so that the index is the table column. The report rows carry nothing from column 3,
    // so an empty string keeps the place and no case may use 3.
    const QString fields[] = {rows[0].sifra, rows[0].naziv, rows[0].barkod,
                              QString(),     rows[0].cena,  rows[0].stopa};
    QCOMPARE(fields[column], printed);

    // The PDF carries the cut text, not the cell.
    const QString pdf = writePdf(rows, QStringLiteral("cut.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = layoutLines(pdf, 1);
    // Title, column headers and the single row.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(2).contains(printed), qPrintable(lines.at(2)));
    // Uncut cases print the whole cell, so the check for its absence applies only where something
    // was cut off.
    if (printed != cell)
        QVERIFY2(!lines.at(2).contains(cell), qPrintable(lines.at(2)));
}

void ArticleReportTest::pdfShowsTitleHeadersAndRowsInOrder()
{
    auto table = articleTable();
    // Row 7 is filled before row 3 but must be printed after it. The names mix Latin letters with
    // carons and Cyrillic, so both must come back out of the PDF as text.
    name(*table, 7, QStringLiteral("ČOKOLADA MLEČNA"), QStringLiteral("8600000000007"),
         QStringLiteral("99,9"));
    name(*table, 3, QStringLiteral("КАФА ЗРНО"), QStringLiteral("8600000000003"),
         QStringLiteral("250"));
    table->setCell(5, 3, QStringLiteral("А"));
    const QString pdf = writePdf(reportRows(*table), QStringLiteral("order.pdf"));
    QVERIFY(!pdf.isEmpty());

    QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Artikli"));
    // The first three parts are width, "x" and height; the unit and paper name that pdfinfo adds
    // are dropped. 612 x 792 points is 8.5 x 11 inches.
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Page size")).section(u' ', 0, 2),
             QStringLiteral("612 x 792"));
    QCOMPARE(layoutLines(pdf, 1), (QStringList{"Artikli", "Sifra Naziv Barkod Cena Stopa",
                                               "3 КАФА ЗРНО 8600000000003 250 А",
                                               "7 ČOKOLADA MLEČNA 8600000000007 99,9 Д"}));
}

void ArticleReportTest::textsStandAtTheirPlaces()
{
    QList<ReportRow> rows;
    // Texts differ from row to row, "11", "22", "33" and so on, because the lookup below accepts
    // only a word that occurs once. The tax letter is the exception.
    for (int i = 1; i <= 3; ++i)
        rows.append({QString::number(i * 11), QStringLiteral("NAZIV%1").arg(i),
                     QStringLiteral("860000000000%1").arg(i), QStringLiteral("1,%1").arg(i),
                     QStringLiteral("Г")});
    const QString pdf = writePdf(rows, QStringLiteral("places.pdf"));
    QVERIFY(!pdf.isEmpty());
    const QList<Word> all = words(pdf);
    // Gives a null box when the text is missing or stands more than once, so isValid() afterwards
    // checks both.
    const auto at = [&](const QString& text) {
        const QList<Word> found = wordsOf(all, text);
        return found.size() == 1 ? found[0].box : QRectF();
    };

    const QRectF title = at(QStringLiteral("Artikli"));
    QVERIFY(title.isValid());
    // 10 + 86.78 mm is 274.3 points from the left edge of the page.
    QVERIFY(std::abs(title.left() - points(Margin + 86.78)) < Tolerance);
    QVERIFY(std::abs(title.top() - points(Margin)) < Tolerance);

    // Left edges of the headers in millimetres from the margin. Their tops are 1.06 mm below the
    // start of the header band: 10 + 9.26 + 1.06 = 20.32 mm, or 57.6 points.
    const std::pair<const char*, qreal> headers[] = {
        {"Sifra", 2.12}, {"Naziv", 50.80}, {"Barkod", 116.42}, {"Cena", 146.05}, {"Stopa", 157.69}};
    for (const auto& [text, left] : headers) {
        const QRectF box = at(QString::fromLatin1(text));
        QVERIFY2(box.isValid(), text);
        QVERIFY2(std::abs(box.left() - points(Margin + left)) < Tolerance, text);
        QVERIFY2(std::abs(box.top() - points(Margin + TitleBand + 1.06)) < Tolerance, text);
    }

    // Detail rows: sifra, barkod and cena right-aligned, naziv left-aligned, stopa centred.
    const QList<Word> taxes = wordsOf(all, QStringLiteral("Г"));
    QCOMPARE(taxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QRectF sifra = at(QString::number((i + 1) * 11));
        const QRectF naziv = at(QStringLiteral("NAZIV%1").arg(i + 1));
        const QRectF barkod = at(QStringLiteral("860000000000%1").arg(i + 1));
        const QRectF cena = at(QStringLiteral("1,%1").arg(i + 1));
        QVERIFY(sifra.isValid() && naziv.isValid() && barkod.isValid() && cena.isValid());
        // Numbers of different length share only their right edge, so for right-aligned columns
        // that edge is compared.
        QVERIFY(std::abs(sifra.right() - points(Margin + 12.96)) < Tolerance);
        QVERIFY(std::abs(naziv.left() - points(Margin + 19.05)) < Tolerance);
        QVERIFY(std::abs(barkod.right() - points(Margin + 131.23)) < Tolerance);
        QVERIFY(std::abs(cena.right() - points(Margin + 154.78)) < Tolerance);
        QVERIFY(std::abs(taxes[i].box.center().x() - points(Margin + 162.32)) < Tolerance);
        // The word boxes start 0.26 mm above the row's band. The first row is expected at 10 +
        // 9.26 + 8.47 - 0.26 = 27.47 mm, or 77.9 points, and each further row 4.23 mm lower.
        const qreal top = points(Margin + TitleBand + HeaderBand - 0.26 + i * DetailBand);
        QVERIFY(std::abs(naziv.top() - top) < Tolerance);
        // Within a row the tops must agree far more closely than the page tolerance. This also
        // confirms that the tax letter at index i, found by order alone, belongs to row i.
        for (const QRectF& box : {sifra, barkod, cena, taxes[i].box})
            QVERIFY(std::abs(box.top() - naziv.top()) < 0.01);
    }
}

void ArticleReportTest::longTableRunsOverPagesWithHeadersOnEach()
{
    // One row more than two pages hold: 54 + 56 + 1 = 111, so rows 1 to 54, 55 to 110 and 111 fall
    // on pages 1, 2 and 3.
    const int count = FirstPageRows + OtherPageRows + 1;
    QList<ReportRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), QStringLiteral("A%1").arg(i), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("Д")});
    const QString pdf = writePdf(rows, QStringLiteral("pages.pdf"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));

    const QList<Word> all = words(pdf);
    // Lists one page number per occurrence, so a text repeated on a page would show up as a
    // repeated number.
    const auto pagesOf = [&](const QString& text) {
        QList<int> pages;
        for (const Word& w : wordsOf(all, text))
            pages.append(w.page);
        return pages;
    };
    QCOMPARE(pagesOf(QStringLiteral("Artikli")), QList<int>{1});
    QCOMPARE(pagesOf(QStringLiteral("Stopa")), (QList<int>{1, 2, 3}));
    QCOMPARE(pagesOf(QStringLiteral("A%1").arg(FirstPageRows)), QList<int>{1});
    QCOMPARE(pagesOf(QStringLiteral("A%1").arg(FirstPageRows + 1)), QList<int>{2});
    QCOMPARE(pagesOf(QStringLiteral("A%1").arg(FirstPageRows + OtherPageRows)), QList<int>{2});
    QCOMPARE(pagesOf(QStringLiteral("A%1").arg(count)), QList<int>{3});

    // On later pages the headers stand at the top and the rows follow them.
    const QList<Word> second = wordsOf(all, QStringLiteral("A%1").arg(FirstPageRows + 1));
    // With no title band the first row moves up to 10 + 8.47 - 0.26 = 18.21 mm. Index 0 exists
    // because the page checks above end the test if the word was not found.
    QVERIFY(std::abs(second[0].box.top() - points(Margin + HeaderBand - 0.26)) < Tolerance);
    // The last row on a page keeps clear of the footer band.
    const QList<Word> last = wordsOf(all, QStringLiteral("A%1").arg(FirstPageRows + OtherPageRows));
    // The limit is 279.4 - 10 - 10.58 = 258.82 mm, or 733.7 points from the top.
    QVERIFY(last[0].box.bottom() < points(279.4 - Margin - FooterBand));

    const QStringList page2 = layoutLines(pdf, 2);
    QCOMPARE(page2.first(), QStringLiteral("Sifra Naziv Barkod Cena Stopa"));
    QCOMPARE(page2.size(), OtherPageRows + 1);
    for (int i = 1; i < page2.size(); ++i)
        QCOMPARE(page2.at(i).section(u' ', 0, 0), QString::number(FirstPageRows + i));
}

// The filler barcodes, prices and tax letters alone make no report row, and an empty list still
// has to produce a page.
void ArticleReportTest::emptyTableGivesOnePageWithTitleAndHeaders()
{
    const QList<ReportRow> rows = reportRows(*articleTable());
    QVERIFY(rows.isEmpty());
    const QString pdf = writePdf(rows, QStringLiteral("empty.pdf"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(layoutLines(pdf, 1), (QStringList{"Artikli", "Sifra Naziv Barkod Cena Stopa"}));
}

void ArticleReportTest::unwritablePathIsReported()
{
    // The directory "missing" is never created, so the file cannot be opened. The call bypasses
    // writePdf() because the error text itself is wanted.
    const QString error = writeReportPdf({}, m_dir.filePath(QStringLiteral("missing/report.pdf")));
    QVERIFY(!error.isEmpty());
}

void ArticleReportTest::previewShowsTheRowsAndTakesThemAfresh()
{
    auto table = articleTable();
    // Sixty rows are more than the 54 of a first page. The number is padded to five digits: row 7
    // gets barcode "8600000000007" and price "70,50".
    for (int r = 1; r <= 60; ++r)
        name(*table, r, QStringLiteral("АРТИКАЛ %1").arg(r),
             QStringLiteral("86000000%1").arg(r, 5, 10, QChar(u'0')),
             QStringLiteral("%1,50").arg(r * 10));

    TizvestajForm form;
    {
        // The first preview is gone at the end of the block. Preparing a second one on the same
        // form must again give 60 rows, not 120, so the rows are replaced and not appended.
        auto first = form.preparePreview(*table, nullptr);
        QCOMPARE(form.rows().size(), 60);
    }
    auto preview = form.preparePreview(*table, nullptr);
    QCOMPARE(form.rows().size(), 60);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Artikli"));

    // Attached before show(), since the dialog asks for its pages while it is being shown and an
    // earlier signal would be missed.
    QSignalSpy painted(preview.get(), &QPrintPreviewDialog::paintRequested);
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    QTRY_VERIFY(painted.size() > 0);
    // Lets updates that are still queued run before the window is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = preview->grab().toImage();
    QVERIFY(!shot.isNull());

    // One file, overwritten by each run, for a person to look at.
    const QString path = QDir::temp().filePath(QStringLiteral("vantro-report-preview.png"));
    QVERIFY(shot.save(path));
    qInfo("Print preview screenshot: %s", qPrintable(path));
    preview->close();
}

// The preview is a widget and needs a QApplication, which this macro creates. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ArticleReportTest)
#include "tst_articlereport.moc"
