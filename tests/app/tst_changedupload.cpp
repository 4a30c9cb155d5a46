// "Унос измена у касу" in the window against the in-process simulator (decimal point, as ctest
// runs the suites): what the register is
// known to hold, the changed cells marked, the preview's question, the buttons' enabled state,
// and the read-back that catches a write the register did not store.

#include "app/articlepage.h"
#include "app/chaincontrols.h"
#include "app/changedupload.h"
#include "app/departmentpage.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"
#include "support/filetools.h"
#include "support/gridrows.h"
#include "support/shopwindow.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantro;

namespace {

// Upper limit in milliseconds for the signal waits and polls below. They return as soon as their
// condition holds, so the full time is spent only when a test is about to fail.
constexpr int kWaitMs = 20000;
// The tests use articles up to number 12, so a lower limit could leave a row they edit or write
// unread.
constexpr int kRows = 20; // the article reads stop there

// The preview's questions are answered with `answer`.
struct Shop : ShopWindow
{
    // The port starts closed here, so a test that talks to the register clicks BtnCom first. The
    // same button closes the port again.
    Shop() : ShopWindow({.lastArticle = kRows}) {}
};

} // namespace

// Tests the upload of changed rows by working the window's own buttons. Each test builds its own
// Shop, so table, faults and frame counters start fresh. The usual path is to open the port, read
// the table so that the register's content is known, edit cells, press the upload button, and then
// check the questions, the marks and the frames the simulator received. Marks follow edits with a
// delay, so a count that should rise or fall is polled, while a count that should stay at zero is
// checked after a fixed wait.
class ChangedUploadTest : public QObject
{
    Q_OBJECT
private slots:
    void buttonsNeedTheRegisterPort();
    void changedCellsAreMarkedAndThePreviewCountsRows();
    void withoutARegisterImageNothingIsSent();
    void changedRowsGoOutAndAreReadBack();
    void readBackReportsAWriteTheRegisterDropped();
    void secondReadBackNamesOnlyItsOwnRows();
    void marksEndWithTheLastRowAndClearAfterARead();
    void singleWriteLeavesItsRowUnmarked();
    void rereadThatEndsEarlyOffersNoRowItDidNotReach_data();
    void rereadThatEndsEarlyOffersNoRowItDidNotReach();
    void rowsAReadFinishedBeforeItEndedAreNoChanges();
    void unaskedAcknowledgementIsSaidAndMarksTheRows();
    void wholeUploadOfAFileThatLacksRowsNamesThem();
    void badChangedRowIsNamedAndSelected();
    void previewListsSuspiciousChangesFirst();
    void otherProgramsFileIsMatchedByColumn();
};

// Takes the port through closed, open and closed again, and looks at both pages' buttons on the
// way. The pages can be changed with the port closed, which lets the department button be seen
// disabled first.
void ChangedUploadTest::buttonsNeedTheRegisterPort()
{
    Shop shop;
    QVERIFY(!shop.articles()->BtnAIzmene->isEnabled());
    shop.form->BtnTabOdeljenja->click();
    // QVERIFY returns from the test when it fails, so a page without this button ends the test
    // here and not in a null dereference on the next line.
    QVERIFY(shop.form->TabOdeljenja->BtnOIzmene);
    QVERIFY(!shop.form->TabOdeljenja->BtnOIzmene->isEnabled());
    shop.form->BtnCom->click();
    QVERIFY(shop.form->TabOdeljenja->BtnOIzmene->isEnabled());
    shop.form->BtnTabArtikli->click();
    QVERIFY(shop.articles()->BtnAIzmene->isEnabled());
    shop.form->BtnCom->click();
    QVERIFY(!shop.articles()->BtnAIzmene->isEnabled());
}

// Makes two real changes and two that must not count, then declines the preview. The expected
// count of 2 comes from rows 3 and 5; rows 6 and 2 would raise it to 4 if the comparison were of
// plain text over all columns.
void ChangedUploadTest::changedCellsAreMarkedAndThePreviewCountsRows()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    QVERIFY(shop.tracker()->known());
    QCOMPARE(shop.tracker()->markedRows(), 0);

    // Taken before the edit, because the preview's line for row 3 shows the old price in front of
    // the new one.
    const QString price3 = shop.table()->cell(ArticleColumn::Price, 3);
    shop.table()->setCell(ArticleColumn::Price, 3, QStringLiteral("1.25"));
    shop.table()->setCell(ArticleColumn::Name, 5, QStringLiteral("ХЛЕБ"));
    // A column the register never takes, and the same price written otherwise: no change.
    shop.table()->setCell(ArticleColumn::Turnover, 6, QStringLiteral("5"));
    // Pins the price that was read. Were it not 65, the 65.00 written next would be a real change
    // and the check that row 2 stays unmarked would prove nothing.
    QCOMPARE(shop.table()->cell(ArticleColumn::Price, 2), QStringLiteral("65"));
    shop.table()->setCell(ArticleColumn::Price, 2, QStringLiteral("65.00"));
    QTRY_COMPARE_WITH_TIMEOUT(shop.tracker()->markedRows(), 2, kWaitMs);
    QVERIFY(shop.tracker()->isMarked(ArticleColumn::Price, 3));
    QVERIFY(shop.tracker()->isMarked(ArticleColumn::Name, 5));
    QVERIFY(!shop.tracker()->isMarked(ArticleColumn::Name, 3));
    QVERIFY(!shop.tracker()->isMarked(ArticleColumn::Turnover, 6));
    QVERIFY(!shop.tracker()->isMarked(ArticleColumn::Price, 2));

    // Counted after the read, whose own frames would otherwise hide whether the button sent
    // something.
    const qsizetype before = shop.line.simulator().framesReceived();
    shop.articles()->BtnAIzmene->click();
    QCOMPARE(shop.questions.size(), 1);
    QVERIFY2(shop.questions.front().contains(QStringLiteral("Редова за унос: 2 (")),
             qPrintable(shop.questions.front()));
    QVERIFY2(shop.details.contains(QStringLiteral("3, Цена: %1 → 1.25").arg(price3)),
             qPrintable(shop.details));
    // Runs the event loop for a moment, so that a frame sent by mistake reaches the simulator
    // before the counts are compared.
    QTest::qWait(50);
    QCOMPARE(shop.line.simulator().framesReceived(), before); // answered no: nothing sent
}

// Opens the port but reads nothing, so there is no register content to compare the table with. The
// refusal comes as a message in the window's dialog and not as a question, and the frame count can
// be compared with zero because nothing was sent before.
void ChangedUploadTest::withoutARegisterImageNothingIsSent()
{
    Shop shop;
    shop.form->BtnCom->click();
    shop.articles()->BtnAIzmene->click();
    QVERIFY(shop.questions.isEmpty());
    QVERIFY(shop.form->Dialog->isVisible());
    QVERIFY(shop.form->Dialog->tekst->text().startsWith(QStringLiteral("Није познато")));
    QCOMPARE(shop.line.simulator().framesReceived(), 0);
}

// Follows one changed row through question, write and read-back. Row 5 is the control: its cells
// are kept beforehand and must be the same afterwards, which shows that the zeroing touches the
// written row alone.
void ChangedUploadTest::changedRowsGoOutAndAreReadBack()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    shop.table()->setCell(ArticleColumn::Price, 4, QStringLiteral("9.5"));
    const QString turnover = shop.table()->cell(ArticleColumn::Turnover, 4);
    const QString sold = shop.table()->cell(ArticleColumn::Sold, 4);
    const QStringList row5 = rowCells(*shop.table(), 5);
    // Both values must start away from zero, or finding zeros after the upload would not show that
    // the write cleared them.
    QVERIFY(turnover != QStringLiteral("0") && sold != QStringLiteral("0"));
    shop.answer = true;
    // Drops the counts of the first read, so the numbers checked below are those of the upload and
    // its read-back.
    shop.line.simulator().resetCounters();
    shop.articles()->BtnAIzmene->click();
    // The question says what the write clears on the register, and the grid then shows it.
    QVERIFY2(shop.questions.value(0).startsWith(
                 QStringLiteral("Упис поставља на нулу промет (%1) и продату количину (%2) ових "
                                "редова у каси.\n")
                     .arg(turnover, sold)),
             qPrintable(shop.questions.value(0)));
    // This text appears once the read-back has agreed, so waiting for it covers the write and the
    // check together. The assertions after it rely on both being over.
    QTRY_COMPARE_WITH_TIMEOUT(shop.form->Status->text(),
                              QStringLiteral("Провера: уписани редови су у каси какви су послати."),
                              kWaitMs);
    QCOMPARE(shop.table()->cell(ArticleColumn::Turnover, 4), QStringLiteral("0"));
    QCOMPARE(shop.table()->cell(ArticleColumn::Sold, 4), QStringLiteral("0"));
    QCOMPARE(rowCells(*shop.table(), 5), row5);
    // Counts are per command: the row's barcode goes out as a frame of its own and does not add to
    // the article writes. One changed row therefore gives one record written and one record read.
    QCOMPARE(shop.line.simulator().framesReceived(Cmd::WriteArticle), 1);
    QCOMPARE(shop.line.simulator().framesReceived(Cmd::ReadArticle), 1);
    QCOMPARE(shop.tracker()->markedRows(), 0); // the register holds the row now
    QVERIFY(shop.form->BtnTabOdeljenja->isEnabled());
}

// Lets the simulator drop one of two records. The read-back must name that row alone, select it in
// the grid and leave it marked, while row 2, which was stored, loses its mark.
void ChangedUploadTest::readBackReportsAWriteTheRegisterDropped()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    shop.table()->setCell(ArticleColumn::Price, 2, QStringLiteral("2.2"));
    shop.table()->setCell(ArticleColumn::Price, 8, QStringLiteral("8.8"));
    sim::Faults faults;
    faults.forgetWrite = 3; // row 2 sends its record and barcode: the third is row 8's record
    shop.line.simulator().setFaults(faults);
    shop.answer = true;
    shop.articles()->BtnAIzmene->click();
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->Dialog->isVisible(), kWaitMs);
    QCOMPARE(shop.form->Dialog->tekst->text(),
             QStringLiteral("Ови редови у каси нису какви су послати: 8"));
    // Grid rows count from 0 and articles from 1, so index 7 is article 8.
    QCOMPARE(shop.articles()->sgArtikli->currentIndex().row(), 7);
    // Row 2 is held as sent; row 8 still differs.
    QTRY_COMPARE_WITH_TIMEOUT(shop.tracker()->markedRows(), 1, kWaitMs);
    QVERIFY(shop.tracker()->isMarked(ArticleColumn::Price, 8));
}

// Runs two uploads in one window with a different record dropped in each. The second message must
// name 9 alone: row 8, reported the first time, is stored by then and must not be carried over.
void ChangedUploadTest::secondReadBackNamesOnlyItsOwnRows()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    shop.table()->setCell(ArticleColumn::Price, 8, QStringLiteral("8.8"));
    sim::Faults faults;
    faults.forgetWrite = 1; // row 8's record
    shop.line.simulator().setFaults(faults);
    shop.answer = true;
    shop.articles()->BtnAIzmene->click();
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->Dialog->isVisible(), kWaitMs);
    QCOMPARE(shop.form->Dialog->tekst->text(),
             QStringLiteral("Ови редови у каси нису какви су послати: 8"));
    // Without this the wait for the second message would succeed at once on the first one, still
    // on the screen.
    shop.form->Dialog->close();

    // Row 8 goes out again and is stored this time; row 9's record is the one dropped.
    shop.table()->setCell(ArticleColumn::Price, 9, QStringLiteral("9.9"));
    // Row 8 still differs from the register after the dropped write, and row 9 joins it, which
    // makes 2.
    QTRY_COMPARE_WITH_TIMEOUT(shop.tracker()->markedRows(), 2, kWaitMs);
    faults.forgetWrite = 3; // after row 8's record and barcode
    // The expected result needs writes counted anew from this call. The first upload already sent
    // two for row 8, so a running count would make the third one row 8's record again instead of
    // row 9's.
    shop.line.simulator().setFaults(faults);
    shop.articles()->BtnAIzmene->click();
    QTRY_VERIFY_WITH_TIMEOUT(shop.form->Dialog->isVisible(), kWaitMs);
    QCOMPARE(shop.form->Dialog->tekst->text(),
             QStringLiteral("Ови редови у каси нису какви су послати: 9"));
    QTRY_COMPARE_WITH_TIMEOUT(shop.tracker()->markedRows(), 1, kWaitMs);
    QVERIFY(shop.tracker()->isMarked(ArticleColumn::Price, 9));
}

// Uses the departments to show that marks cover just the rows an upload would reach, and that they
// come back when the gap in the table is filled. A new read then replaces the edited prices and
// clears the marks.
void ChangedUploadTest::marksEndWithTheLastRowAndClearAfterARead()
{
    Shop shop;
    shop.form->BtnCom->click();
    shop.form->BtnTabOdeljenja->click();
    DepartmentPage* page = shop.form->TabOdeljenja;
    ChangeTracker* tracker = page->changedUpload()->tracker();
    DepartmentTable* table = shop.form->departmentTable();
    QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
    page->BtnRPodO->click();
    QVERIFY(finished.wait(kWaitMs));
    QVERIFY(tracker->known());
    table->setCell(DepartmentColumn::Price, 3, QStringLiteral("1.5"));
    table->setCell(DepartmentColumn::Price, 8, QStringLiteral("8.5"));
    QTRY_COMPARE_WITH_TIMEOUT(tracker->markedRows(), 2, kWaitMs);

    // A department without its number ends the table: the upload never gets to 8.
    table->setCell(DepartmentColumn::Number, 6, QString());
    QTRY_COMPARE_WITH_TIMEOUT(tracker->markedRows(), 1, kWaitMs);
    QVERIFY(tracker->isMarked(DepartmentColumn::Price, 3));
    QVERIFY(!tracker->isMarked(DepartmentColumn::Price, 8));
    // The plan holds row numbers counted from 1 and must agree with the marks: with number 6
    // missing, row 3 is still offered and row 8 is not.
    QCOMPARE(tracker->plan().rows, QList<int>{3});
    table->setCell(DepartmentColumn::Number, 6, QStringLiteral("6"));
    QTRY_COMPARE_WITH_TIMEOUT(tracker->markedRows(), 2, kWaitMs);
    QVERIFY(tracker->isMarked(DepartmentColumn::Price, 8));

    // Meanwhile the register's department 3 changed elsewhere; a read brings back what the
    // register holds, and nothing is a change any more.
    sim::Department third = shop.line.simulator().model().department(3);
    // The model counts the price in hundredths, so 4200 shows in the grid as 42, which the last
    // line of the test checks. The value differs from the 1.5 typed above, so the cell must come
    // from the new read.
    third.price = 4200;
    QVERIFY(shop.line.simulator().model().setDepartment(3, third));
    page->BtnRPodO->click();
    // wait() looks for a signal emitted during the call, so the entry the spy holds from the first
    // read does not satisfy it.
    QVERIFY(finished.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(tracker->markedRows(), 0, kWaitMs);
    QVERIFY(!tracker->isMarked(DepartmentColumn::Price, 3));
    QVERIFY(!tracker->isMarked(DepartmentColumn::Price, 8));
    QCOMPARE(table->cell(DepartmentColumn::Price, 3), QStringLiteral("42"));
}

// Writes article 12 through the edit fields instead of the table upload. Its name then differs
// from what was read, yet the row must stay unmarked, because the register has taken the same
// values.
void ChangedUploadTest::singleWriteLeavesItsRowUnmarked()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    ArticlePage* page = shop.articles();
    page->CB_broj->setCurrentIndex(11); // article 12
    page->EdtNaziv->setText(QStringLiteral("СОК"));
    page->EdtCena->setText(QStringLiteral("99"));
    QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
    page->BtnWriteArtikli->click();
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(shop.table()->cell(ArticleColumn::Name, 12), QStringLiteral("СОК"));
    QTest::qWait(200); // longer than the marks wait for a burst of edits
    // A poll would pass at once here, as the count is zero before the marks are worked out again.
    // That is why the fixed wait stands before it.
    QCOMPARE(shop.tracker()->markedRows(), 0);
}

// Makes one change that looks like damaged text and one ordinary price change. Both rows count for
// the upload, but the warning counts 1 and stands at the head of the question, and the details
// open with the damaged column.
void ChangedUploadTest::previewListsSuspiciousChangesFirst()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    shop.table()->setCell(ArticleColumn::Name, 4, QStringLiteral("РњР›Р•РљРћ"));
    shop.table()->setCell(ArticleColumn::Price, 6, QStringLiteral("181"));
    QTRY_COMPARE_WITH_TIMEOUT(shop.tracker()->markedRows(), 2, kWaitMs);
    const qsizetype before = shop.line.simulator().framesReceived();
    shop.articles()->BtnAIzmene->click();
    QCOMPARE(shop.questions.size(), 1);
    QVERIFY2(shop.questions.front().startsWith(
                 QStringLiteral("Пажња: 1 измена личи на штету табеларног програма")),
             qPrintable(shop.questions.front()));
    QVERIFY2(shop.questions.front().contains(QStringLiteral("Редова за унос: 2 (")),
             qPrintable(shop.questions.front()));
    QVERIFY2(shop.details.startsWith(QStringLiteral(
                 "1 × колона „Назив“: UTF-8 прочитан као Windows-1251; сачувајте фајл као UTF-8 "
                 "(ред 4: „ЂЕВРЕК“ -> „РњР›Р•РљРћ“)\n\nред 4, Назив: ЂЕВРЕК → РњР›Р•РљРћ\n")),
             qPrintable(shop.details));
    QTest::qWait(50);
    QCOMPARE(shop.line.simulator().framesReceived(), before); // answered no: nothing sent
}

// A price list of other software: the window asks which column is which, takes the columns
// named and keeps the rest of the table as it was.
void ChangedUploadTest::otherProgramsFileIsMatchedByColumn()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    // Row 3 is in the file and row 4 is not; both are kept to show what the load leaves alone.
    const QStringList row3 = rowCells(*shop.table(), 3);
    const QStringList row4 = rowCells(*shop.table(), 4);
    shop.openPath = shop.dir.filePath(QStringLiteral("list.csv"));
    QVERIFY(writeBytes(shop.openPath, QStringLiteral("EAN;Naziv;Cena;Šifra\r\n"
                                                     "860000100003;Jogurt;199.99;3\r\n")
                                          .toUtf8()));
    // Stands for the user's answer, with file columns counted from 1: column 4, Šifra, gives the
    // article number 3, and column 3, Cena, gives the price 199.99. EAN and Naziv are left out, so
    // Jogurt must not reach the table.
    shop.matchAnswer = QStringLiteral("number=4,price=3");
    shop.articles()->BtnAFileRead->click();
    // The recorded request has three lists: the keys of the table's columns, their titles, and the
    // headings found in the file.
    QCOMPARE(shop.matched.value(0), articleColumnKeys());
    QCOMPARE(shop.matched.value(1).value(4), QStringLiteral("Цена"));
    QCOMPARE(shop.matched.value(2), (QStringList{"EAN", "Naziv", "Cena", "Šifra"}));
    QStringList expected = row3;
    expected[ArticleColumn::Price] = QStringLiteral("199.99");
    QCOMPARE(rowCells(*shop.table(), 3, 8), expected.mid(0, 8));
    QCOMPARE(rowCells(*shop.table(), 4, 8), row4.mid(0, 8));

    // Cancelled: the table stays.
    shop.matchAnswer.clear();
    // Set to something other than the file's 199.99, so that a load despite the cancel would show.
    shop.table()->setCell(ArticleColumn::Price, 3, QStringLiteral("1"));
    shop.articles()->BtnAFileRead->click();
    QCOMPARE(shop.table()->cell(ArticleColumn::Price, 3), QStringLiteral("1"));
}

void ChangedUploadTest::rereadThatEndsEarlyOffersNoRowItDidNotReach_data()
{
    QTest::addColumn<bool>("stop"); // stopped at once, else the register falls silent
    QTest::newRow("time-out after three rows") << false;
    QTest::newRow("stopped before any row") << true;
}

// Reads the table once in full and then again, ending the second read early in one of two ways.
// The rows the second read did not reach must be neither marked nor offered for upload.
void ChangedUploadTest::rereadThatEndsEarlyOffersNoRowItDidNotReach()
{
    QFETCH(bool, stop);
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    const QString name3 = shop.table()->cell(ArticleColumn::Name, 3);
    ArticlePage* page = shop.articles();
    if (stop) {
        QSignalSpy cancelled(page->exchanges(), &TableExchanges::cancelled);
        page->BtnReadArtikli->click();
        // Pressed before control returns to the event loop, so no reply of this read has been
        // handled and no row is finished.
        shop.form->chainControls()->BtnStop->click();
        QVERIFY(cancelled.wait(kWaitMs));
    } else {
        sim::Faults faults;
        // An article takes two requests, one for its record and one for its barcode, so six
        // answers make three whole rows.
        faults.silentAfter = 6;
        shop.line.simulator().setFaults(faults);
        QSignalSpy silent(shop.form->link(), &RegisterLink::noAnswer);
        page->BtnReadArtikli->click();
        QVERIFY(silent.wait(kWaitMs));
        shop.line.simulator().setFaults({});
        QCOMPARE(shop.table()->cell(ArticleColumn::Name, 3), name3);
    }
    QTest::qWait(200); // longer than the marks wait for a burst of edits
    QCOMPARE(shop.tracker()->markedRows(), 0);
    const int before = shop.line.simulator().framesReceived();
    // With yes as the answer, a question asked by mistake would also lead to frames being sent,
    // and the count below would show them.
    shop.answer = true;
    page->BtnAIzmene->click();
    QVERIFY2(shop.questions.isEmpty(), qPrintable(shop.questions.join(u'\n')));
    QTest::qWait(50);
    QCOMPARE(shop.line.simulator().framesReceived(), before);
}

// A read that timed out, a single write, then a read stopped after three rows: what the reads
// finished is what the register holds, never "empty -> read value".
void ChangedUploadTest::rowsAReadFinishedBeforeItEndedAreNoChanges()
{
    Shop shop;
    shop.form->BtnCom->click();
    ArticlePage* page = shop.articles();
    sim::Faults faults;
    // Four answers are two whole articles; the third gets none.
    faults.silentAfter = 4;
    shop.line.simulator().setFaults(faults);
    QSignalSpy silent(shop.form->link(), &RegisterLink::noAnswer);
    page->BtnReadArtikli->click();
    QVERIFY(silent.wait(kWaitMs));
    // The register must answer again, or the single write that follows would time out as well.
    shop.line.simulator().setFaults({});

    page->CB_broj->setCurrentIndex(11); // article 12
    page->EdtNaziv->setText(QStringLiteral("СОК"));
    page->EdtCena->setText(QStringLiteral("99"));
    QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
    page->BtnWriteArtikli->click();
    QVERIFY(finished.wait(kWaitMs));

    QSignalSpy cancelled(page->exchanges(), &TableExchanges::cancelled);
    // The form is the context object, so the connection ends with it and the lambda cannot run
    // once the form it reaches through is gone.
    connect(page->exchanges(), &TableExchanges::progress, shop.form.get(), [&shop](int done, int) {
        if (done == 3)
            shop.form->chainControls()->BtnStop->click();
    });
    page->BtnReadArtikli->click();
    QVERIFY(cancelled.wait(kWaitMs));
    QTest::qWait(200);
    // Rows 1 to 3 come from the stopped read and article 12 from the single write. Knowledge
    // gathered in these separate steps must add up without a full read.
    QCOMPARE(shop.tracker()->markedRows(), 0);
    shop.answer = false;
    page->BtnAIzmene->click();
    QVERIFY2(shop.questions.isEmpty(), qPrintable(shop.questions.join(u'\n')));
}

// Another client's acknowledgement comes first and every reply then answers the request before
// it: the last one answers nothing, and the upload is not taken as done.
void ChangedUploadTest::unaskedAcknowledgementIsSaidAndMarksTheRows()
{
    Shop shop;
    shop.form->BtnCom->click();
    shop.form->BtnTabOdeljenja->click();
    DepartmentPage* page = shop.form->TabOdeljenja;
    QSignalSpy read(page->exchanges(), &TableExchanges::finished);
    page->BtnRPodO->click();
    QVERIFY(read.wait(kWaitMs));
    sim::Faults faults;
    faults.bareAcks = true;
    faults.unaskedCode = Cmd::WriteDepartment;
    // The extra acknowledgement goes out ahead of the first reply, so the whole upload is shifted
    // by one answer from its start.
    faults.unaskedBeforeReply = 1;
    faults.unaskedNumber = 10;
    shop.line.simulator().setFaults(faults);
    // The test waits for this signal of the row chain instead of the exchange's finished, because
    // the upload must not count as done.
    QSignalSpy settled(page->exchanges()->rowChain(), &RecordChain::writesSettled);
    page->BtnOMasUnos->click();
    QVERIFY(settled.wait(kWaitMs));
    // The signal carries the rows whose write is in doubt. The shift began with the first reply,
    // so that is all 10 departments.
    QCOMPARE(settled.first().first().value<QList<int>>().size(), 10);
    QVERIFY2(shop.form->Status->text().contains(QStringLiteral("упис редова 1–10 можда није")),
             qPrintable(shop.form->Status->text()));
    // The table still equals what was read, so a mark can come only from rows no longer being
    // taken as held by the register.
    QTRY_VERIFY_WITH_TIMEOUT(page->changedUpload()->tracker()->markedRows() > 0, kWaitMs);
}

// Loads a file with departments 1 and 3 and presses the whole upload without any read before it.
// Of the ten rows, 2 and 4 to 10 are missing, which is 1 + 7 = 8, the number in brackets in the
// question. Declining it must send nothing.
void ChangedUploadTest::wholeUploadOfAFileThatLacksRowsNamesThem()
{
    Shop shop;
    shop.form->BtnCom->click();
    shop.form->BtnTabOdeljenja->click();
    DepartmentPage* page = shop.form->TabOdeljenja;
    const QString file = shop.dir.filePath(QStringLiteral("d.csv"));
    QVERIFY(writeBytes(file, "1,\"A\",1.5,1,\"\xC0\",,\r\n3,\"C\",2,1,\"\xC0\",,\r\n"));
    QVERIFY(loadDepartmentFile(*shop.form->departmentTable(), file, u','));
    const int before = shop.line.simulator().framesReceived();
    shop.answer = false;
    page->BtnOMasUnos->click();
    QCOMPARE(shop.questions.size(), 1);
    QVERIFY2(shop.questions.front().contains(QStringLiteral("Недостају редови 2, 4–10 (8).")),
             qPrintable(shop.questions.front()));
    QTest::qWait(50);
    QCOMPARE(shop.line.simulator().framesReceived(), before);
}

void ChangedUploadTest::badChangedRowIsNamedAndSelected()
{
    Shop shop;
    shop.form->BtnCom->click();
    QVERIFY(shop.readArticles());
    // A valid change ahead of the bad one: the refusal must hold back the whole upload and not
    // just row 4.
    shop.table()->setCell(ArticleColumn::Price, 2, QStringLiteral("1.25"));
    shop.table()->setCell(ArticleColumn::Tax, 4, QStringLiteral("Q"));
    const int before = shop.line.simulator().framesReceived();
    // Pressed without waiting for the marks, so finding the bad row must not depend on their
    // delay.
    shop.articles()->BtnAIzmene->click();
    // Row 0 of the table holds the column titles. Taking the title from there keeps it the same as
    // the one the message should name.
    const QString header = shop.table()->cell(ArticleColumn::Tax, 0);
    QVERIFY2(shop.form->Status->text().contains(QStringLiteral("ред 4")) &&
                 shop.form->Status->text().contains(header),
             qPrintable(shop.form->Status->text()));
    const QModelIndex current = shop.articles()->sgArtikli->currentIndex();
    // The view counts from 0, hence the added 1 to compare with the article number.
    QCOMPARE(current.row() + 1, 4);
    QCOMPARE(current.column(), int(ArticleColumn::Tax));
    QVERIFY(shop.questions.isEmpty());
    QTest::qWait(50);
    QCOMPARE(shop.line.simulator().framesReceived(), before);
}

// Creates the QApplication the widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ChangedUploadTest)
#include "tst_changedupload.moc"
