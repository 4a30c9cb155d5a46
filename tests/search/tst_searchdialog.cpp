/*
 * Drives a real TfrmTrazi dialog over a 2100-row TextGrid and checks which row it reports and
 * which message it shows. Qt Test calls init() before each test and cleanup() after it, so every
 * test gets a fresh table and dialog. The searching tests go through search(), which sets the mode
 * and the text and clicks the button. Results come back as rowFound signals, counted by a
 * QSignalSpy, and as the text of LblTrazi.
 */
#include "grid/textgrid.h"
#include "search/searchdialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace vantro;

class SearchDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensEmptyInBarcodeMode();
    void pressingTraziSelectsTheFirstMatchEveryTime();
    void failedSearchSelectsNothing();
    void emptyTextAsksForText();
    void scannedCodeFillsTheFieldWithoutSearching();

private:
    void search(int mode, const QString& text);
    std::unique_ptr<TextGrid> m_table;
    std::unique_ptr<TfrmTrazi> m_dialog;
};

void SearchDialogTest::init()
{
    m_table = std::make_unique<TextGrid>(QStringList(14, QStringLiteral("h")), 2100);
    for (int r = 1; r <= m_table->rows(); ++r)
        m_table->setCell(2, r, QStringLiteral("000000000000"));
    // Row 7 only begins with the word and row 30 is exactly it, so a search by name shows whether
    // the first hit from the top wins over the better one.
    m_table->setCell(1, 7, QStringLiteral("KAFA DOUBLE"));
    m_table->setCell(1, 30, QStringLiteral("KAFA"));
    m_table->setCell(2, 30, QStringLiteral("8600000000030"));
    m_dialog = std::make_unique<TfrmTrazi>(m_table.get());
}

void SearchDialogTest::cleanup()
{
    // The dialog was given a plain pointer to the table, so it has to go first.
    m_dialog.reset();
    m_table.reset();
}

void SearchDialogTest::search(int mode, const QString& text)
{
    m_dialog->RadioGroup1->button(mode)->setChecked(true);
    m_dialog->EdtTrazi->setText(text);
    QTest::mouseClick(m_dialog->BtnTrazi, Qt::LeftButton);
}

void SearchDialogTest::opensEmptyInBarcodeMode()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Pretraživanje"));
    QVERIFY(m_dialog->isModal());
    QVERIFY(m_dialog->EdtTrazi->text().isEmpty());
    QCOMPARE(m_dialog->RadioGroup1->checkedId(), 0);
    QCOMPARE(m_dialog->RadioGroup1->button(0)->text(), QStringLiteral("BarKod"));
    QCOMPARE(m_dialog->RadioGroup1->button(1)->text(), QStringLiteral("Naziv"));
    QCOMPARE(m_dialog->BtnTrazi->text(), QStringLiteral("Тражи"));
    QVERIFY(m_dialog->LblTrazi->text().isEmpty());
}

void SearchDialogTest::pressingTraziSelectsTheFirstMatchEveryTime()
{
    QSignalSpy found(m_dialog.get(), &TfrmTrazi::rowFound);
    m_dialog->show();
    search(1, QStringLiteral("kafa"));
    // A second press with nothing changed must start again at the top: it reports row 7 again, not
    // the next match, 30.
    QTest::mouseClick(m_dialog->BtnTrazi, Qt::LeftButton);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).at(0).toInt(), 7);
    QCOMPARE(found.at(1).at(0).toInt(), 7);
    QCOMPARE(m_dialog->LblTrazi->text(), QStringLiteral("Пронађен артикал"));

    search(0, QStringLiteral("8600000000030"));
    QCOMPARE(found.size(), 3);
    QCOMPARE(found.at(2).at(0).toInt(), 30);
}

void SearchDialogTest::failedSearchSelectsNothing()
{
    QSignalSpy found(m_dialog.get(), &TfrmTrazi::rowFound);
    // The code is that of row 30 plus a space, so it fails only because the text is compared
    // untrimmed. Likewise three spaces count as text to look for, not as an empty field.
    search(0, QStringLiteral("8600000000030 "));
    QCOMPARE(m_dialog->LblTrazi->text(), QStringLiteral("Артикал није пронађен"));
    search(1, QStringLiteral("   "));
    QCOMPARE(m_dialog->LblTrazi->text(), QStringLiteral("Артикал није пронађен"));
    QCOMPARE(found.size(), 0);
}

void SearchDialogTest::emptyTextAsksForText()
{
    QSignalSpy found(m_dialog.get(), &TfrmTrazi::rowFound);
    for (int mode : {0, 1}) {
        // Without this the message left by mode 0 would let mode 1 pass unseen.
        m_dialog->LblTrazi->clear();
        search(mode, QString());
        QCOMPARE(m_dialog->LblTrazi->text(), QStringLiteral("Унесите податак за претраживање!!!"));
    }
    QCOMPARE(found.size(), 0);
}

void SearchDialogTest::scannedCodeFillsTheFieldWithoutSearching()
{
    QSignalSpy found(m_dialog.get(), &TfrmTrazi::rowFound);
    m_dialog->show();
    // Leaves the "not found" message behind. The scanned code does exist in row 30, so a search
    // started by setScannedCode() would change that message and emit rowFound.
    search(1, QStringLiteral("PEPSI"));
    m_dialog->setScannedCode(QStringLiteral("8600000000030"));
    QCOMPARE(m_dialog->EdtTrazi->text(), QStringLiteral("8600000000030"));
    QCOMPARE(m_dialog->RadioGroup1->checkedId(), 0);
    QCOMPARE(m_dialog->LblTrazi->text(), QStringLiteral("Артикал није пронађен"));
    QCOMPARE(found.size(), 0);
}

QTEST_MAIN(SearchDialogTest)
#include "tst_searchdialog.moc"
