// Stop and resume in the window, the time left on the progress bar, and the questions before an
// incompletely read table is saved or sent whole: against the in-process simulator.

#include "app/appsettings.h"
#include "app/articlepage.h"
#include "app/chaincontrols.h"
#include "app/changedupload.h"
#include "app/departmentpage.h"
#include "app/desktopfit.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "app/portbox.h"
#include "app/widgetlook.h"
#include "articles/articletable.h"
#include "exchange/readback.h"
#include "files/tablefiles.h"
#include "i18n/language.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"
#include "support/filetools.h"
#include "support/shopwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace vantro;

namespace {

constexpr int kWaitMs = 30000;

struct Shop : ShopWindow
{
    Shop() : ShopWindow({.portOpen = true}) { saveAs = QStringLiteral("saved.csv"); }

    ChainControls* controls() const { return form->chainControls(); }

    // Presses stop while the chain reports `rows` done: the next row's request is on the line.
    void stopAt(TableExchanges* exchanges, int rows)
    {
        QObject::connect(exchanges, &TableExchanges::progress, form.get(),
                         [this, rows](int done, int) {
                             if (done != rows || stopPressed >= 0)
                                 return;
                             stopEnabled = controls()->BtnStop->isEnabled();
                             resumeEnabled = controls()->BtnResume->isEnabled();
                             stopPressed = int(sent.size());
                             controls()->BtnStop->click();
                         });
    }

    int stopPressed = -1; // frames sent when stop was pressed
    bool stopEnabled = false;
    bool resumeEnabled = true;
};

} // namespace

class ChainControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void controlsStandInFreeSpaceAndWaitForAChain();
    void stoppedReadIsMarkedGuardedAndResumed();
    void incompleteMarkSaysNoRowAndFitsItsSpace();
    void stoppedUploadSendsNothingMoreAndResumesAtItsRow();
    void fileLoadMakesTheTableWholeAgain();
    void progressShowsTheTimeLeft();
    void readThatTimedOutIsMarkedAndResumes();
    void stopEndsTheReadBackOfTheChangedRows();
    void resumedChangedRowsUploadEndsWithItsReadBack();
    void spaceAfterStopLeavesThePortOpen_data();
    void spaceAfterStopLeavesThePortOpen();
    void spaceAfterCtrlRLeavesThePortOpen_data();
    void spaceAfterCtrlRLeavesThePortOpen();
    void stopWaitsForTheAnswerAndSaysSo();
};

void ChainControlsTest::controlsStandInFreeSpaceAndWaitForAChain()
{
    Shop shop;
    ChainControls* c = shop.controls();
    QVERIFY(!c->BtnStop->isEnabled());
    QVERIFY(!c->BtnResume->isEnabled());
    QVERIFY(c->LblIncomplete->text().isEmpty());
    // Between the title's line and the page buttons, left of the port controls.
    QWidget* area = shop.form->centralWidget();
    for (QWidget* control : {static_cast<QWidget*>(c->BtnStop), static_cast<QWidget*>(c->BtnResume),
                             static_cast<QWidget*>(c->LblIncomplete)}) {
        const QRect place = control->geometry();
        QVERIFY(place.top() > shop.form->LblGlavniNaziv->geometry().bottom());
        QVERIFY(place.bottom() < shop.form->BtnTabArtikli->geometry().top());
        QVERIFY(place.left() > shop.form->BtnTabOperateri->geometry().right());
        QVERIFY(place.right() < shop.form->CB_ComPort->geometry().left());
        QCOMPARE(control->parentWidget(), area);
    }
}

// A table stopped before its first row says so in words, not with an empty range. A mark too
// long for its line wraps into two lines of smaller print, under the title and above the stop
// button; what two lines cannot hold loses its middle, the whole of it in the tool tip.
void ChainControlsTest::incompleteMarkSaysNoRowAndFitsItsSpace()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    shop.stopAt(x, 0);
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    ChainControls* c = shop.controls();
    QLabel* mark = c->LblIncomplete;
    const QString whole = QStringLiteral("Непотпуно: Артикли ниједан ред");
    QCOMPARE(mark->toolTip(), whole);
    QCOMPARE(mark->text(), whole);
    QCOMPARE(mark->geometry(), QRect(232, 23, 200, 14));
    QVERIFY(!mark->wordWrap());

    const QRect title = shop.form->LblGlavniNaziv->geometry();
    const QRect stop = c->BtnStop->geometry();
    const QFont lineFont = shop.form->centralWidget()->font();
    for (const int width : {110, 60}) {
        mark->resize(width, mark->height());
        c->refresh();
        const QString shown = mark->text();
        QCOMPARE(mark->toolTip(), whole);
        QVERIFY(mark->wordWrap());
        QCOMPARE(mark->x(), 232);
        QCOMPARE(mark->width(), width);
        QVERIFY(mark->geometry().top() > title.bottom());
        QVERIFY(mark->geometry().bottom() < stop.top());
        QVERIFY(QFontInfo(mark->font()).pixelSize() < QFontInfo(lineFont).pixelSize());
        const QFontMetrics metrics(mark->font());
        QVERIFY(2 * metrics.lineSpacing() <= mark->height());
        const int lines =
            metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, shown).height() /
            metrics.lineSpacing();
        QCOMPARE(lines, 2);
        // Two lines, more than the line would hold.
        QVERIFY(metrics.horizontalAdvance(shown) > width);
        if (width == 110) {
            QCOMPARE(shown, whole);
        } else {
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY(shown.startsWith(QStringLiteral("Непот")));
            QVERIFY(shown.endsWith(QStringLiteral("ред")));
        }
    }
    if (qEnvironmentVariableIsSet("VANTRO_SCREENSHOTS")) {
        // Narrowed, so that this short mark shows the two lines.
        mark->resize(110, mark->height());
        c->refresh();
        shop.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(shop.form.get()));
        shop.form->grab().save(qEnvironmentVariable("VANTRO_SCREENSHOTS") + "/incomplete-mark.png");
    }
}

void ChainControlsTest::stoppedReadIsMarkedGuardedAndResumed()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QSignalSpy finished(x, &TableExchanges::finished);
    shop.stopAt(x, 5);
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QVERIFY(shop.stopEnabled);
    QVERIFY(!shop.resumeEnabled);
    // Row 6's record was on the line: it was answered, and nothing went out after it.
    QCOMPARE(shop.sent.size(), shop.stopPressed);
    QCOMPARE(shop.sent.last().at(3), char(Cmd::ReadArticle));
    QTest::qWait(1200); // past the reply time-out: nothing is awaited
    QVERIFY(!shop.form->Dialog->isVisible());
    QCOMPARE(shop.sent.size(), shop.stopPressed);
    QVERIFY(shop.form->link()->navigationEnabled());
    QVERIFY(shop.form->BtnTabOdeljenja->isEnabled());
    QVERIFY(shop.articles()->BtnReadArtikli->isEnabled());
    QVERIFY(!shop.controls()->BtnStop->isEnabled());
    QVERIFY(shop.controls()->BtnResume->isEnabled());
    QCOMPARE(shop.controls()->LblIncomplete->text(), QStringLiteral("Непотпуно: Артикли 1–5"));
    // Row 6's record came, its barcode did not: the row is not half shown.
    QCOMPARE(shop.form->articleTable()->cell(1, 6), QString());
    QVERIFY(!shop.form->articleTable()->cell(1, 5).isEmpty());
    QCOMPARE(shop.form->Status->text(),
             QStringLiteral("Табела није потпуна: прочитани редови 1–5 од 2100, наставак од "
                            "реда 6"));

    // Saving asks first, naming the rows read; no is no file.
    shop.articles()->BtnAFileWrite->click();
    QCOMPARE(shop.questions.size(), 1);
    QVERIFY(shop.questions.last().contains(QStringLiteral("редови 1–5 од 2100")));
    QCOMPARE(shop.saveAsked, 0);
    // So does the mass upload; no sends nothing.
    const qsizetype before = shop.sent.size();
    shop.articles()->BtnAMasUnos->click();
    QCOMPARE(shop.questions.size(), 2);
    QVERIFY(shop.questions.last().contains(QStringLiteral("редови 1–5 од 2100")));
    QCOMPARE(shop.sent.size(), before);
    shop.answer = true;
    shop.articles()->BtnAFileWrite->click();
    QCOMPARE(shop.questions.size(), 3);
    QCOMPARE(shop.saveAsked, 1);

    // Resume: row 6 from its first request to the last article, the first rows kept.
    const QString first = shop.form->articleTable()->cell(1, 1);
    QVERIFY(!first.isEmpty());
    shop.controls()->BtnResume->click();
    QVERIFY(finished.wait(kWaitMs));
    const QList<QByteArray> resumed = shop.sent.mid(before);
    QCOMPARE(resumed.size(), 2 * (2100 - 5));
    QCOMPARE(resumed.first(),
             *BuildRequest(QStringLiteral("1"), Cmd::ReadArticle, recordNumberData(6)));
    QCOMPARE(shop.form->articleTable()->cell(1, 1), first);
    QVERIFY(shop.controls()->LblIncomplete->text().isEmpty());
    QVERIFY(!shop.controls()->BtnResume->isEnabled());
    shop.articles()->BtnAFileWrite->click();
    QCOMPARE(shop.questions.size(), 3); // whole now: no question
    QCOMPARE(shop.saveAsked, 2);
}

void ChainControlsTest::stoppedUploadSendsNothingMoreAndResumesAtItsRow()
{
    Shop shop;
    DepartmentExchanges* x = shop.form->TabOdeljenja->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QSignalSpy finished(x, &TableExchanges::finished);
    x->BtnRPodOClick(); // the register's departments, to send back
    QVERIFY(finished.wait(kWaitMs));
    shop.sent.clear();
    shop.stopAt(x, 3);
    x->BtnOMasUnosClick();
    QVERIFY2(cancelled.wait(kWaitMs), qPrintable(shop.form->Status->text()));
    QVERIFY(shop.stopEnabled);
    QCOMPARE(shop.sent.size(), shop.stopPressed);
    QCOMPARE(shop.sent.size(), 4);
    QTest::qWait(1200);
    QVERIFY(!shop.form->Dialog->isVisible());
    QVERIFY(shop.form->link()->navigationEnabled());
    QVERIFY(shop.form->Status->text().endsWith(QStringLiteral("наставак од реда 5")));
    // An upload leaves the table as it was: nothing is marked.
    QVERIFY(shop.controls()->LblIncomplete->text().isEmpty());
    shop.controls()->BtnResume->click();
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(shop.sent.size(), 10);
    QCOMPARE((quint8(shop.sent.at(4).at(5)) << 8) | quint8(shop.sent.at(4).at(6)), 5);
}

void ChainControlsTest::fileLoadMakesTheTableWholeAgain()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    shop.stopAt(x, 2);
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QVERIFY(!shop.controls()->LblIncomplete->text().isEmpty());
    shop.openPath = shop.dir.filePath(QStringLiteral("whole.csv"));
    ArticleTable whole;
    whole.fillDefaults();
    QVERIFY(saveArticleFile(whole, shop.openPath, fileSeparator()));
    shop.articles()->BtnAFileRead->click();
    QVERIFY(shop.controls()->LblIncomplete->text().isEmpty());
    shop.articles()->BtnAFileWrite->click();
    QVERIFY(shop.questions.isEmpty());
    QCOMPARE(shop.saveAsked, 1);
}

// The line time of the 1800 articles left at 9600 baud: a request of 8 bytes and a record of 47,
// then a request of 8 and a barcode reply of 14, 11 bits each. VANTRO_SCREENSHOT names a file
// for the window as it stands then.
void ChainControlsTest::progressShowsTheTimeLeft()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QString shown;
    bool stopEnabled = false;
    QObject::connect(x, &TableExchanges::progress, shop.form.get(), [&](int done, int) {
        if (done != 300)
            return;
        shop.form->Progress->showValue(done, 2100);
        shown = shop.form->Progress->text();
        stopEnabled = shop.controls()->BtnStop->isEnabled();
        if (const QString path = qEnvironmentVariable("VANTRO_SCREENSHOT"); !path.isEmpty())
            shop.form->grab().save(path);
        shop.controls()->BtnStop->click();
    });
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QVERIFY(stopEnabled);
    const int seconds = int(std::ceil(1800 * (8 + 47 + 8 + 14) * 11 / 9600.0));
    QCOMPARE(shown, QStringLiteral("300 / 2100   још %1:%2")
                        .arg(seconds / 60)
                        .arg(seconds % 60, 2, 10, QChar(u'0')));
}

// A read that got no answer: the no-answer message as always, the table marked with the rows
// read, and the resume takes it on from the row that went unanswered.
void ChainControlsTest::readThatTimedOutIsMarkedAndResumes()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    x->setLastArticle(30);
    QSignalSpy finished(x, &TableExchanges::finished);
    QSignalSpy noAnswer(shop.form->link(), &RegisterLink::noAnswer);
    sim::Faults faults;
    faults.silentAfter = 21; // ten articles and the record of the eleventh
    shop.line.simulator().setFaults(faults);
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(noAnswer.wait(kWaitMs));
    QVERIFY(shop.form->Dialog->isVisible());
    QCOMPARE(shop.controls()->LblIncomplete->text(), QStringLiteral("Непотпуно: Артикли 1–10"));
    QVERIFY(!shop.controls()->BtnStop->isEnabled());
    QVERIFY(shop.controls()->BtnResume->isEnabled());
    shop.articles()->BtnAFileWrite->click();
    QCOMPARE(shop.questions.size(), 1);
    QVERIFY(shop.questions.last().contains(QStringLiteral("редови 1–10 од 30")));

    shop.line.simulator().setFaults({});
    const qsizetype before = shop.sent.size();
    shop.controls()->BtnResume->click();
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(shop.sent.size() - before, 2 * 20);
    QCOMPARE(shop.sent.at(before),
             *BuildRequest(QStringLiteral("1"), Cmd::ReadArticle, recordNumberData(11)));
    QVERIFY(shop.controls()->LblIncomplete->text().isEmpty());
}

// "Унос измена у касу" reads its rows back after the writes: the stop ends that check too.
void ChainControlsTest::stopEndsTheReadBackOfTheChangedRows()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy finished(x, &TableExchanges::finished);
    x->BtnReadArtikliClick();
    QVERIFY(finished.wait(kWaitMs));
    for (const int row : {3, 4, 5})
        shop.form->articleTable()->setCell(ArticleColumn::Price, row, QStringLiteral("1.25"));
    ReadBack* readBack = shop.articles()->changedUpload()->readBack();
    QSignalSpy cancelled(readBack, &ReadBack::cancelled);
    QSignalSpy checked(readBack, &ReadBack::finished);
    bool writing = false;
    QObject::connect(shop.form->link(), &RegisterLink::frameSent, shop.form.get(),
                     [&](const QByteArray& frame) {
                         const quint8 command = quint8(frame.at(3));
                         writing = writing || command == Cmd::WriteArticle;
                         // The first request of the read-back is on the line.
                         if (writing && command == Cmd::ReadArticle && shop.stopPressed < 0) {
                             shop.stopEnabled = shop.controls()->BtnStop->isEnabled();
                             shop.stopPressed = int(shop.sent.size());
                             shop.controls()->BtnStop->click();
                         }
                     });
    shop.answer = true;
    shop.sent.clear();
    shop.articles()->BtnAIzmene->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QVERIFY(shop.stopEnabled);
    QCOMPARE(checked.size(), 0);
    // The request in flight was answered and nothing followed it.
    QTest::qWait(1200);
    QCOMPARE(shop.sent.size(), shop.stopPressed);
    QVERIFY(!shop.form->Dialog->isVisible());
    QVERIFY(shop.form->link()->navigationEnabled());
    QVERIFY(!shop.controls()->BtnStop->isEnabled());
}

void ChainControlsTest::resumedChangedRowsUploadEndsWithItsReadBack()
{
    Shop shop;
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy finished(x, &TableExchanges::finished);
    x->BtnReadArtikliClick();
    QVERIFY(finished.wait(kWaitMs));
    for (const int row : {3, 4, 5})
        shop.form->articleTable()->setCell(ArticleColumn::Price, row, QStringLiteral("1.25"));
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QSignalSpy checked(shop.articles()->changedUpload()->readBack(), &ReadBack::finished);
    shop.stopAt(x, 1);
    shop.answer = true;
    shop.articles()->BtnAIzmene->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QCOMPARE(checked.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(shop.controls()->BtnResume->isEnabled(), kWaitMs);
    shop.controls()->BtnResume->click();
    QVERIFY(checked.wait(kWaitMs));
    QCOMPARE(checked.first().first().value<QList<int>>(), QList<int>());
    QTRY_COMPARE_WITH_TIMEOUT(shop.articles()->changedUpload()->tracker()->markedRows(), 0,
                              kWaitMs);
}

void ChainControlsTest::spaceAfterStopLeavesThePortOpen_data()
{
    QTest::addColumn<bool>("resume"); // then Resume by Space too, to the read's end
    QTest::newRow("stop") << false;
    QTest::newRow("stop, then resume") << true;
}

void ChainControlsTest::spaceAfterStopLeavesThePortOpen()
{
    QFETCH(bool, resume);
    Shop shop;
    QApplication::setActiveWindow(shop.form.get());
    QVERIFY(QTest::qWaitForWindowActive(shop.form.get()));
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QSignalSpy finished(x, &TableExchanges::finished);
    QObject::connect(x, &TableExchanges::progress, shop.form.get(), [&shop](int done, int) {
        if (done == 2 && shop.stopPressed < 0) {
            shop.stopPressed = done;
            shop.controls()->BtnStop->setFocus();
            QTest::keyClick(shop.controls()->BtnStop, Qt::Key_Space);
        }
    });
    shop.articles()->BtnReadArtikli->setFocus();
    QTest::keyClick(shop.articles()->BtnReadArtikli, Qt::Key_Space);
    QVERIFY(cancelled.wait(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->link()->navigationEnabled(), kWaitMs);
    if (resume) {
        QTRY_VERIFY_WITH_TIMEOUT(shop.controls()->BtnResume->isEnabled(), kWaitMs);
        shop.controls()->BtnResume->setFocus();
        QTest::keyClick(shop.controls()->BtnResume, Qt::Key_Space);
        QVERIFY(finished.wait(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(shop.form->link()->navigationEnabled(), kWaitMs);
    }
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != shop.form->BtnCom);
    if (!resume)
        QCOMPARE(focused, shop.articles()->BtnReadArtikli);
    if (focused)
        QTest::keyClick(focused, Qt::Key_Space);
    QTest::qWait(50);
    QVERIFY(shop.form->link()->linkOpen());
}

void ChainControlsTest::spaceAfterCtrlRLeavesThePortOpen_data()
{
    QTest::addColumn<bool>("onResume"); // the focus on Resume after a stopped read; else on Read
    QTest::newRow("the read button") << false;
    QTest::newRow("resume after a stop") << true;
}

// Ctrl+R's read disables the focused control: the focus must not pass on to the port button,
// so a Space while the read runs, and one after it, leave the port open.
void ChainControlsTest::spaceAfterCtrlRLeavesThePortOpen()
{
    QFETCH(bool, onResume);
    Shop shop;
    AppSettings settings(shop.dir.filePath(QStringLiteral("settings.ini")));
    DesktopFit fit(shop.form.get(), &settings, Language::Cyrillic);
    QApplication::setActiveWindow(shop.form.get());
    QVERIFY(QTest::qWaitForWindowActive(shop.form.get()));
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    QSignalSpy finished(x, &TableExchanges::finished);
    QWidget* start = shop.articles()->BtnReadArtikli;
    if (onResume) {
        shop.stopAt(x, 1);
        shop.articles()->BtnReadArtikli->click();
        QVERIFY(cancelled.wait(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(shop.form->link()->navigationEnabled(), kWaitMs);
        start = shop.controls()->BtnResume;
        QVERIFY(start->isEnabled());
    }
    bool pressed = false;
    QWidget* focusedWhileReading = nullptr;
    QObject::connect(x, &TableExchanges::progress, shop.form.get(), [&](int done, int) {
        if (done != 3 || pressed)
            return;
        pressed = true;
        focusedWhileReading = QApplication::focusWidget();
        // A button's Space would press it (the port's, or the exit's with its question).
        if (qobject_cast<QAbstractButton*>(focusedWhileReading))
            return;
        QTest::keyClick(focusedWhileReading ? focusedWhileReading
                                            : static_cast<QWidget*>(shop.form.get()),
                        Qt::Key_Space);
    });
    start->setFocus();
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(pressed);
    QVERIFY2(!qobject_cast<QAbstractButton*>(focusedWhileReading),
             qPrintable(focusedWhileReading ? focusedWhileReading->objectName() : QString()));
    QVERIFY(shop.form->link()->linkOpen());
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->link()->navigationEnabled(), kWaitMs);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused != shop.form->BtnCom);
    if (!onResume)
        QCOMPARE(focused, start);
    else
        QCOMPARE(focused, static_cast<QWidget*>(shop.articles()->findChild<QTableView*>()));
}

void ChainControlsTest::stopWaitsForTheAnswerAndSaysSo()
{
    Shop shop;
    sim::Faults faults;
    faults.lateMs = 300;
    shop.line.simulator().setFaults(faults);
    ArticleExchanges* x = shop.articles()->exchanges();
    QSignalSpy cancelled(x, &TableExchanges::cancelled);
    bool lockedAfterStop = false;
    QString statusAfterStop;
    QObject::connect(x, &TableExchanges::progress, shop.form.get(), [&](int done, int) {
        if (done != 1 || shop.stopPressed >= 0)
            return;
        shop.stopPressed = done;
        // Once this reply's handler has sent the next request.
        QTimer::singleShot(0, shop.form.get(), [&] {
            shop.controls()->BtnStop->click();
            lockedAfterStop =
                !shop.form->link()->navigationEnabled() && !shop.articles()->isEnabled();
            statusAfterStop = shop.form->Status->text();
        });
    });
    shop.articles()->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QVERIFY(lockedAfterStop);
    QVERIFY2(statusAfterStop.contains(QStringLiteral("чека се одговор")),
             qPrintable(statusAfterStop));
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->link()->navigationEnabled(), kWaitMs);
}

QTEST_MAIN(ChainControlsTest)
#include "tst_chaincontrols.moc"
