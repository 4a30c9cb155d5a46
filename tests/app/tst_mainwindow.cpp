/*
 * Drives the setup window end to end with no hardware. A test builds the window over in-process
 * serial lines, clicks or types as a user would, looks at the requests the window wrote, and
 * injects reply frames. Replies are handled inside the inject call, so their effects can be
 * checked on the next line; what hangs on a timer, a paint or the delegate's commit is awaited
 * with a signal spy or a QTRY macro. The current directory is the one piece of state shared
 * between tests, since a window given no configuration path looks there, and it is put back after
 * each test.
 */
#include "app/articlepage.h"
#include "app/departmentpage.h"
#include "app/gridview.h"
#include "app/guinotifier.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "app/portbox.h"
#include "app/tablepage.h"
#include "app/widgetlook.h"
#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "fields/encodings.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "link/registerlink.h"
#include "operators/operatortable.h"
#include "search/searchdialog.h"
#include "support/bytes.h"
#include "support/exchangerig.h"
#include "support/filetools.h"
#include "support/gridrows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

using namespace vantro;

namespace {

// A window over in-process lines, with "fkase.ini" in a directory of its own.
struct Harness
{
    // The default configuration gives device address "1". The default time-out of 5000 ms is long
    // enough not to interfere with a test that answers by hand; tests that want the time-out
    // itself pass 50 or 200.
    explicit Harness(const QByteArray& config = "1\r\n", int timeoutMs = 5000)
    {
        // Has to come before the window is built: by the time this constructor returns, the device
        // address has been taken from the file.
        writeBytes(dir.filePath(QStringLiteral("fkase.ini")), config);
        MainWindowOptions options;
        options.registerLine = &line;
        options.scannerLine = &scannerLine;
        options.timeoutMs = timeoutMs;
        // Reads the list at each call, so a test can assign a new list to ports and have the next
        // request see it. The callbacks capture this, so a harness must stay where it was built.
        options.listPorts = [this] { return ports; };
        // Deliberately a name that is not in ports, which lets tests tell the command line's port
        // from the system's.
        options.portName = QStringLiteral("/dev/pts/7");
        options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
        // Takes the place of the modal file dialog: it notes the file name the window proposes and
        // answers at once. An empty answer, the default, stands for a cancelled dialog.
        options.fileDialogs.openFile = [this](QWidget*, const QString& name) {
            offeredName = name;
            return openAnswer;
        };
        options.fileDialogs.saveFile = [this](QWidget*, const QString& name) {
            offeredName = name;
            return saveAnswer;
        };
        form = std::make_unique<TForm1>(options);
        form->show();
    }

    // The button is a toggle, so this opens the port only while it is closed; with the port open
    // the same click would close it.
    void openPort() { form->BtnCom->click(); }

    ArticlePage* articles() const { return form->TabArtikli; }

    // First member, so destroyed last: the configuration file and whatever a test saves beside it
    // outlive the window.
    QTemporaryDir dir;
    QList<SerialPortEntry> ports{{QStringLiteral("/dev/ttyS0")}, {QStringLiteral("/dev/ttyS1")}};
    FakeSerialLine line;
    FakeSerialLine scannerLine;
    QString openAnswer;
    QString saveAnswer;
    QString offeredName;
    // Last member, so destroyed first. The window holds plain pointers to both lines and callbacks
    // into this object, and all of those must still exist while it is torn down.
    std::unique_ptr<TForm1> form;
};

// A window over in-process lines, shown, with the given options otherwise.
struct LineWindow
{
    // Overwrites only the two lines in the options it is given. With no configPath set, the window
    // looks for "fkase.ini" in the current directory, so a test that relies on this has to change
    // directory before building one.
    explicit LineWindow(MainWindowOptions options = {})
    {
        options.registerLine = &line;
        options.scannerLine = &scanner;
        form = std::make_unique<TForm1>(options);
        form->show();
    }

    FakeSerialLine line;
    FakeSerialLine scanner;
    // Declared after the lines, so it is destroyed before them, as the window points to both.
    std::unique_ptr<TForm1> form;
};

// Standard error goes to a file while it lives.
class StandardErrorTo
{
public:
    // Keeps a duplicate of the present standard error before anything is redirected, then opens
    // the target, emptying it if it exists. Either call can fail and leave -1, which ok() reports.
    explicit StandardErrorTo(const QString& path)
        : m_saved(::dup(STDERR_FILENO)),
          m_file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600))
    {
        // Text still buffered belongs to the old destination, so it is pushed out before the
        // descriptor changes.
        std::fflush(stderr);
        // Redirects only when the old descriptor was saved as well; otherwise the destructor would
        // have nothing to go back to.
        if (m_saved >= 0 && m_file >= 0)
            ::dup2(m_file, STDERR_FILENO);
    }
    ~StandardErrorTo()
    {
        // The reverse of the flush in the constructor: what was written during the object's life
        // must reach the file before descriptor 2 points elsewhere again.
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
        }
        if (m_file >= 0)
            ::close(m_file);
    }
    // A copy would restore and close the same descriptors a second time.
    StandardErrorTo(const StandardErrorTo&) = delete;
    StandardErrorTo& operator=(const StandardErrorTo&) = delete;
    // To be checked right after construction: when it is false nothing was redirected, and a test
    // reading the file would draw conclusions from missing output.
    bool ok() const { return m_saved >= 0 && m_file >= 0; }

private:
    // Initialised in this order, the saved descriptor first. Each is -1 if its call failed, and
    // the destructor skips it then.
    int m_saved;
    int m_file;
};

// Which widgets were disabled by name, not by an ancestor.
QMap<QString, bool> explicitlyDisabled(const QWidget* window)
{
    // A widget under a disabled parent reports isEnabled() as false too. WA_ForceDisabled is set
    // only when the widget itself was disabled, so the map tells a control switched off on its own
    // from one that merely sits on a locked page.
    QMap<QString, bool> states;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Unnamed widgets cannot be keyed, and names starting with "qt_" belong to Qt's inner
        // parts such as viewports. Widgets that share a name share one entry, and the one visited
        // last decides it.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
            states[w->objectName()] = w->testAttribute(Qt::WA_ForceDisabled);
    }
    return states;
}

// Walks the later snapshot only. A name absent from the earlier one counts as having been enabled,
// so a widget created in between is reported only if it is disabled. The result says that a state
// changed, not which way; callers check the direction separately.
QStringList changedNames(const QMap<QString, bool>& before, const QMap<QString, bool>& after)
{
    QStringList names;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            names.append(it.key());
    // The order is by character code, capitals before small letters, which is why btnBrisanje
    // stands last in the expected lists.
    names.sort();
    return names;
}

QStringList comboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Answers every request written so far, and those the answers bring (the first `limit`
// requests where given), as the register does: a record for a read, an acknowledgement for the
// rest.
void answerAll(FakeSerialLine& line, qsizetype limit = -1)
{
    // The size is read afresh on each pass because an injected reply can make the window write its
    // next request, which lengthens the list. A limit of -1 never equals i, so the loop then ends
    // only when the chain stops asking. Counting starts at the first request ever written, so a
    // second call on the same line would answer old requests again.
    for (qsizetype i = 0; i < line.written().size() && i != limit; ++i) {
        // A copy, since the list may grow while the reply is being handled.
        const QByteArray request = line.written().at(i);
        // In a frame such as AA 55 01 2F 00 D0 the command is byte 3, here 2F, after two lead
        // bytes and the address; byte 4 is the data length, and the data begin at byte 5.
        const quint8 command = quint8(request.at(3));
        QByteArray data;
        if (command == Cmd::ReadArticle || command == Cmd::ReadBarcode) {
            // A record reply has a fixed size, 41 bytes for an article and 8 for a barcode. All
            // are zero but the first two, copied from the request so that the reply names the same
            // record. Other commands are acknowledged with an empty frame.
            data = QByteArray(command == Cmd::ReadArticle ? 41 : 8, '\0');
            data[0] = request.at(5);
            data[1] = request.at(6);
        }
        line.inject(buildFrame(1, command, data));
    }
}

// Null as long as no error box has been shown, so tests use it both to inspect a box and to prove
// there was none.
QMessageBox* errorBox(const TForm1& form)
{
    return form.notifier()->lastErrorBox();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row. init and cleanup are special names, called around
// each of those runs.
class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startUpGivesCaptions_data();
    void startUpGivesCaptions();
    void startUpState();
    void startUpFillsTablesAndChoices();
    void choiceListOpensInFieldFont();
    void pageButtonsShowDisabledPages();
    void openingPortEnablesRegisterControls();
    void closingPortDisablesRegisterControls();
    void portOpenedIsTheNameShown();
    void failedOpenChangesNothing();
    void closingPortWhileLockedLeavesPageButtonsDisabled();
    void navigationLockDisablesPagesAndPageButtons();
    void uploadEndsWithNavigationFree_data();
    void uploadEndsWithNavigationFree();
    void fileButtonsWorkWithThePortClosed();
    void portFailureKeepsRegisterPagesDisabled();
    void deletionReplyDuringReadLeavesReadItsTimeout();
    void exitClosesBothPorts();
    void missingConfigShowsExitMode();
    void unreadableConfigShowsExitModeWithReason();
    void onlyAConfigThatIsNotThereIsCalledMissing_data();
    void onlyAConfigThatIsNotThereIsCalledMissing();
    void configThatIsNamedPipeShowsExitModeAtOnce();
    void exitModeOkEndsProgram();
    void closingExitModeBoxEndsProgram();
    void noticeClosesWithoutEndingProgram();
    void noticeReplacesTitleAndText();
    void addressGoesOutAsLowByte_data();
    void addressGoesOutAsLowByte();
    void badAddressShowsErrorBoxAndSendsNothing_data();
    void badAddressShowsErrorBoxAndSendsNothing();
    void errorBoxAddsFullStop_data();
    void errorBoxAddsFullStop();
    void editorRowLimits_data();
    void editorRowLimits();
    void gridEditorTakesColumnLimit_data();
    void gridEditorTakesColumnLimit();
    void operatorGridEditsInPlaceAndTabMovesOn();
    void numberColumnStaysWhileGridScrollsSideways();
    void dataErrorShowsAttentionDialog();
    void stoppedUploadSelectsTheCellThatStoppedIt_data();
    void stoppedUploadSelectsTheCellThatStoppedIt();
    void focusReturnsToTheControlThatStartedTheExchange_data();
    void focusReturnsToTheControlThatStartedTheExchange();
    void progressShownWhileReadRuns();
    void progressCatchesUpWithAStalledChain();
    void progressPaintsThroughTheEventLoop();
    void saveWritesFileAndReportsSuccess();
    void cancelledLoadLeavesTable();
    void failedLoadShowsErrorAndLeavesTable();
    void scannedCodeFillsBarcodeAndSearchField();
    void scanDuringSingleWriteLeavesTheSentBarcodeInTheGrid();
    void controlCharacterTypedInEditorIsADataError_data();
    void controlCharacterTypedInEditorIsADataError();
    void scannerOpenFailureShowsDialog();
    void systemPortsJoinOnceWindowIsPainted();
    void portListIsAskedForEachTimeItOpens();
    void foundRowBecomesCurrent();

private:
    // The directory the run was in before the current test, set by init and used by cleanup.
    QString m_cwd;
};

// Notes the directory before each test and each data row, because several tests move into a
// temporary one.
void MainWindowTest::init()
{
    m_cwd = QDir::currentPath();
}

// Runs after a failed test too, so a check that returns early cannot leave later tests in a
// directory that has since been deleted.
void MainWindowTest::cleanup()
{
    QDir::setCurrent(m_cwd);
}

void MainWindowTest::startUpGivesCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The object name doubles as the row's tag, so a failure names the control at once. Captions
    // are Cyrillic and have to be read as UTF-8; object names are plain ASCII.
    const auto row = [](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
    };
    row("LblGlavniNaziv", "Параметризација Фискалне регистар касе \"Vantro\"");
    row("Label1", "Комуникациони порт");
    row("BtnCom", "Отвори порт");
    row("Label2", "Порт бар-код читача");
    row("BtnBCCom", "Отвори порт");
    row("BtnExit", "Излаз");
    row("BtnTabArtikli", "Артикли");
    row("BtnTabOdeljenja", "Одељења");
    row("BtnTabOperateri", "Касири");
    row("Status", "");
    row("LblBroj", "Број");
    row("LblNaziv", "Назив");
    row("LblBarKod", "Бар-код");
    row("LblOdeljenje", "Група");
    row("LblCena", "Цена");
    row("LblVAT", "Порез");
    row("LblKolicina", "Количина");
    row("LblPododeljenje", "Одељење");
    row("BtnWriteArtikli", "Унос у касу");
    row("BtnReadArtikli", "Читање из касе");
    row("BtnAMasUnos", "Унос у касу");
    row("btnBrisanje", "Брисање баркодова");
    row("BtnPretraga", "Тражи");
    row("BitBtn1", "");
    row("BtnAFileRead", "Читање из фајла");
    row("BtnAFileWrite", "Упис у фајл");
    row("LblBrojOd", "Број");
    row("LblNazivOd", "Назив");
    row("LblCenaOd", "Цена");
    row("LblOdOd", "Група");
    row("LblVATOd", "Порез");
    row("BtnWPodO", "Унос у касу");
    row("BtnRPodO", "Читање из касе");
    row("BtnOMasUnos", "Унос у касу");
    row("BtnOFileRead", "Читање из фајла");
    row("BtnOFileWrite", "Упис у фајл");
    row("BtnKRead", "Читање из касе");
    row("BtnKWrite", "Унос у касу");
    row("BtnKFileRead", "Читање из фајла");
    row("BtnKFileWrite", "Упис у фајл");
}

// Opens the other two pages before looking a control up, then compares its caption as a label or,
// failing that, as a push button. A new row must therefore name one of those two kinds.
void MainWindowTest::startUpGivesCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Harness h;
    // Each page as the user first sees it.
    h.form->BtnTabOdeljenja->click();
    h.form->BtnTabOperateri->click();
    // Searched as a plain QObject because the table mixes labels and buttons. The null check must
    // stay ahead of the casts, or a misspelt name would crash the run instead of failing one row.
    QObject* control = h.form->findChild<QObject*>(name);
    QVERIFY2(control, qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), text);
}

// Pins the state right after start-up with a good configuration and both ports closed: caption,
// size, font, first page, port choices, and which controls are usable.
void MainWindowTest::startUpState()
{
    Harness h;
    QVERIFY(h.form->startedUp());
    QCOMPARE(h.form->windowTitle(), QStringLiteral("V3.4 Setup Kase Vantro - "));
    QCOMPARE(h.form->size(), QSize(759, 513));
    QCOMPARE(h.form->font().family(), QStringLiteral("Arial"));
    QCOMPARE(h.form->font().pixelSize(), 11);
    QCOMPARE(h.form->Pages->currentWidget(), h.form->TabArtikli);
    QVERIFY(h.form->Status->text().isEmpty());
    QVERIFY(!h.form->Dialog->isVisible());
    // The file holds "1" and a line break; only the text of the line becomes the address.
    QCOMPARE(h.form->link()->deviceAddress(), QStringLiteral("1"));

    ArticlePage* a = h.articles();
    // These four talk to the register, so they stay off until the port is open. The next list
    // holds what must work without one: files, search, the grid, page changes and the port
    // controls.
    for (QWidget* off : std::initializer_list<QWidget*>{a->BtnReadArtikli, a->BtnAMasUnos,
                                                        a->btnBrisanje, a->BtnWriteArtikli})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    for (QWidget* on : std::initializer_list<QWidget*>{
             h.form->TabArtikli, a->BtnAFileRead, a->BtnAFileWrite, a->BtnPretraga, a->BitBtn1,
             a->sgArtikli, a->EdtNaziv, h.form->BtnTabArtikli, h.form->BtnTabOdeljenja,
             h.form->BtnTabOperateri, h.form->CB_ComPort, h.form->cbBCCom, h.form->BtnCom,
             h.form->BtnBCCom, h.form->BtnExit})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));

    // The command line's port is offered beside the system's and chosen; the scanner box
    // falls back to the first system port.
    QCOMPARE(comboItems(h.form->CB_ComPort),
             QStringList({"/dev/ttyS0", "/dev/ttyS1", "/dev/pts/7"}));
    QCOMPARE(h.form->CB_ComPort->currentText(), QStringLiteral("/dev/pts/7"));
    QVERIFY(h.form->CB_ComPort->isEditable());
    // Harness gives no scanner port, hence the first of the listed names.
    QCOMPARE(h.form->cbBCCom->currentText(), QStringLiteral("/dev/ttyS0"));
    QVERIFY(h.form->cbBCCom->isEditable());
}

void MainWindowTest::startUpFillsTablesAndChoices()
{
    Harness h;
    // An untouched article row. The first cell is the row's own number, and the barcode is twelve
    // zeros, not empty.
    QCOMPARE(rowCells(*h.form->articleTable(), 57),
             QStringList({"57", "", "000000000000", "1", "0", "Д", "0", "0", "0", "0", "0", "0",
                          "0", "0"}));
    ArticlePage* a = h.articles();
    QCOMPARE(a->CB_broj->count(), 2100);
    QCOMPARE(a->CB_broj->currentText(), QStringLiteral("1"));
    // Choices count from 0 and articles from 1, so index 2099 is article 2100.
    QCOMPARE(a->CB_broj->itemText(2099), QStringLiteral("2100"));
    QCOMPARE(comboItems(a->CB_VAT), TaxLetters());
    QCOMPARE(a->CB_VAT->currentText(), QStringLiteral("А"));
    QCOMPARE(comboItems(a->CB_Odeljenje),
             QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    QCOMPARE(a->CB_Odeljenje->currentText(), QStringLiteral("1"));
    // Eleven choices with "0" chosen at first, against ten groups that begin at "1".
    QCOMPARE(a->CB_Pododeljenje->count(), 11);
    QCOMPARE(a->CB_Pododeljenje->currentText(), QStringLiteral("0"));
    QCOMPARE(a->sgArtikli->model()->rowCount(), 2100);

    h.form->BtnTabOdeljenja->click();
    DepartmentPage* d = h.form->TabOdeljenja;
    QCOMPARE(comboItems(d->CB_VATOd), TaxLetters());
    QCOMPARE(d->CB_VATOd->currentIndex(), 0);
    QCOMPARE(d->CB_brOd->count(), 10);
    QCOMPARE(d->CB_OdOd->count(), 10);
    QCOMPARE(rowCells(*h.form->departmentTable(), 10).first(), QStringLiteral("10"));
    // The column comes first and the row second, and row 0 holds the headings. Data rows therefore
    // start at 1, one more than the row index in the grid's model.
    QCOMPARE(h.form->departmentTable()->cell(1, 0), QStringLiteral("Назив"));
    QCOMPARE(rowCells(*h.form->table(TableId::Operators), 8), QStringList({"8", "", "", ""}));
    QCOMPARE(h.form->table(TableId::Operators)->cell(3, 0), QStringLiteral("Резервисано"));
}

// The drop-down list is a widget of its own and would not follow the box's font by itself. Both a
// plain combo box and a port box are tried, with the list opened once and then with a changed
// font.
void MainWindowTest::choiceListOpensInFieldFont()
{
    Harness h;
    // The cast gives both entries the same pointer type, which the braced list needs to be
    // deduced.
    for (QComboBox* box : {h.articles()->CB_VAT, static_cast<QComboBox*>(h.form->CB_ComPort)}) {
        QVERIFY(box->font().bold());
        box->showPopup();
        QVERIFY(box->view()->isVisible());
        QCOMPARE(box->view()->font(), box->font());
        box->hidePopup();
        // Later changes reach the list at once.
        QFont larger = box->font();
        larger.setPixelSize(larger.pixelSize() + 2);
        box->setFont(larger);
        QCOMPARE(box->view()->font(), larger);
    }
}

// With the port closed, the pages can still be visited; it is their register controls that are
// off, not the pages or the buttons leading to them.
void MainWindowTest::pageButtonsShowDisabledPages()
{
    Harness h;
    h.form->BtnTabOdeljenja->click();
    QCOMPARE(h.form->Pages->currentWidget(), h.form->TabOdeljenja);
    QVERIFY(h.form->TabOdeljenja->isVisible());
    QVERIFY(!h.form->TabOdeljenja->BtnRPodO->isEnabled());
    h.form->BtnTabOperateri->click();
    QCOMPARE(h.form->Pages->currentWidget(), h.form->TabOperateri);
    QVERIFY(!h.form->TabOperateri->readButton()->isEnabled());
    h.form->BtnTabArtikli->click();
    QCOMPARE(h.form->Pages->currentWidget(), h.form->TabArtikli);
}

// Compares snapshots from before and after the click, so a control that changes without being
// expected fails the test just as a missing one does.
void MainWindowTest::openingPortEnablesRegisterControls()
{
    Harness h;
    const auto before = explicitlyDisabled(h.form.get());
    h.openPort();
    QVERIFY(h.line.isOpen());
    QVERIFY(h.form->link()->linkOpen());
    QCOMPARE(h.form->BtnCom->text(), QStringLiteral("Затвори порт"));
    // The names cover both directions: the register controls become enabled while CB_ComPort
    // becomes disabled, which the next check settles. No control of the department or operator
    // page is listed; neither page has been opened yet in this test.
    QCOMPARE(changedNames(before, explicitlyDisabled(h.form.get())),
             QStringList({"BtnAIzmene", "BtnAMasUnos", "BtnProbe", "BtnReadArtikli",
                          "BtnWriteArtikli", "CB_ComPort", "btnBrisanje"}));
    QVERIFY(!h.form->CB_ComPort->isEnabled());
    h.form->BtnTabOperateri->click();
    QVERIFY(h.form->TabOperateri->readButton()->isEnabled());
    // Opening the port sends nothing; the first request waits for a button.
    QVERIFY(h.line.written().isEmpty());
}

// The snapshot is taken with the port open, and the expected names equal those of opening it:
// closing undoes exactly that set. The article page itself stays enabled, as its file and search
// parts need no port.
void MainWindowTest::closingPortDisablesRegisterControls()
{
    Harness h;
    h.openPort();
    const auto before = explicitlyDisabled(h.form.get());
    h.form->BtnCom->click();
    QVERIFY(!h.line.isOpen());
    QVERIFY(!h.form->link()->linkOpen());
    QCOMPARE(h.form->BtnCom->text(), QStringLiteral("Отвори порт"));
    QCOMPARE(changedNames(before, explicitlyDisabled(h.form.get())),
             QStringList({"BtnAIzmene", "BtnAMasUnos", "BtnProbe", "BtnReadArtikli",
                          "BtnWriteArtikli", "CB_ComPort", "btnBrisanje"}));
    QVERIFY(h.form->CB_ComPort->isEnabled());
    QVERIFY(h.form->TabArtikli->isEnabled());
}

// A name typed into the box is what gets opened, even though it is in no list.
void MainWindowTest::portOpenedIsTheNameShown()
{
    Harness h;
    h.form->CB_ComPort->setEditText(QStringLiteral("/dev/ttyUSB3"));
    h.openPort();
    QCOMPARE(h.line.openedName(), QStringLiteral("/dev/ttyUSB3"));
}

void MainWindowTest::failedOpenChangesNothing()
{
    Harness h;
    const auto before = explicitlyDisabled(h.form.get());
    // The fake line refuses the next open with this message. The window puts the port name and the
    // part after the colon into its own Serbian sentence, so the expected text below keeps the
    // system's reason word for word.
    h.line.failNextOpen(
        QStringLiteral("Unable to open com port /dev/pts/7: No such file or directory"));
    h.openPort();
    QVERIFY(h.form->Dialog->isVisible());
    QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Грешка !!! "));
    QCOMPARE(h.form->Dialog->tekst->text(),
             QStringLiteral("Порт /dev/pts/7 не може да се отвори: No such file or directory"));
    QCOMPARE(h.form->BtnCom->text(), QStringLiteral("Отвори порт"));
    // Neither the port box nor a register control may move: a failed open must leave the window
    // ready for another try.
    QVERIFY(changedNames(before, explicitlyDisabled(h.form.get())).isEmpty());
}

// Closing the port while an exchange holds the lock gives the article page back but keeps the page
// buttons off. Only opening the port again frees those.
void MainWindowTest::closingPortWhileLockedLeavesPageButtonsDisabled()
{
    Harness h;
    h.openPort();
    h.form->link()->LockNavigation();
    h.form->BtnCom->click();
    QVERIFY(!h.form->BtnTabArtikli->isEnabled());
    QVERIFY(!h.form->BtnTabOperateri->isEnabled());
    QVERIFY(h.form->TabArtikli->isEnabled());
    // Opening again frees them, and the next lock takes them again.
    h.openPort();
    QVERIFY(h.form->BtnTabOperateri->isEnabled());
    h.form->link()->LockNavigation();
    QVERIFY(!h.form->BtnTabOperateri->isEnabled());
}

void MainWindowTest::navigationLockDisablesPagesAndPageButtons()
{
    Harness h;
    h.openPort();
    // The lock covers the three pages and the three buttons that switch between them.
    QWidget* const navigation[] = {h.form->TabArtikli,      h.form->TabOdeljenja,
                                   h.form->TabOperateri,    h.form->BtnTabArtikli,
                                   h.form->BtnTabOdeljenja, h.form->BtnTabOperateri};
    h.form->link()->LockNavigation();
    for (QWidget* w : navigation)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The port button stays usable under the lock, so an exchange can be broken off by closing the
    // port.
    QVERIFY(h.form->BtnCom->isEnabled());
    h.form->link()->UnlockNavigation();
    for (QWidget* w : navigation)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

// The deletion goes without the lock, so the read may start before its reply; that reply must
// not stop the read's time-out, or the window would wait locked forever.
void MainWindowTest::deletionReplyDuringReadLeavesReadItsTimeout()
{
    // A short time-out, so that the real timer runs out within the test; the 5000 ms given to the
    // spy is only an upper bound.
    Harness h("1\r\n", 200);
    h.openPort();
    h.articles()->btnBrisanje->click();
    h.articles()->BtnReadArtikli->click();
    QVERIFY(!h.form->BtnTabOdeljenja->isEnabled());
    // The read is the request in progress, yet this reply belongs to the deletion sent before it.
    // It may update the status line but must leave the lock and the running timer alone.
    h.line.inject(replyFrame(Cmd::DeleteBarcodes));
    QCOMPARE(h.form->Status->text(), QStringLiteral("Обрисани баркодови"));
    QVERIFY(!h.form->BtnTabOdeljenja->isEnabled()); // the read still waits, locked

    // Attached late without risk of missing the signal: the timer can fire only from the event
    // loop, which does not run until the wait.
    QSignalSpy noAnswer(h.form->link(), &RegisterLink::noAnswer);
    QVERIFY(noAnswer.wait(5000));
    QVERIFY(h.form->BtnTabOdeljenja->isEnabled());
    QVERIFY(h.articles()->BtnReadArtikli->isEnabled());
    QVERIFY(!h.form->link()->timerActive());
    // The time-out also clears the deletion text left in the status line.
    QCOMPARE(h.form->Status->text(), QString());
}

// Both rows end the upload just after the barcode of row 2. With 2100 articles, row 3 comes next
// and its group "11" is past the ten groups, so the data error stops it; with 2 articles there is
// no next row and the upload finishes.
void MainWindowTest::uploadEndsWithNavigationFree_data()
{
    QTest::addColumn<int>("lastArticle");
    QTest::addColumn<QString>("group3"); // the group cell of row 3
    QTest::addColumn<QString>("status");
    // Rows 2 and 3 are reached from a barcode's acknowledgement, which keeps the lock.
    QTest::newRow("data error right after a barcode row") << 2100 << "11"
                                                          << "";
    QTest::newRow("last row carries a barcode") << 2 << "1"
                                                << "Завршен масован унос артикала.";
}

void MainWindowTest::uploadEndsWithNavigationFree()
{
    QFETCH(int, lastArticle);
    QFETCH(QString, group3);
    QFETCH(QString, status);
    Harness h;
    h.openPort();
    h.articles()->exchanges()->setLastArticle(lastArticle);
    ArticleTable* table = h.form->articleTable();
    // Row 1 is left as it was, with its all-zero barcode, and takes one request. Row 2 has a real
    // barcode and takes two, the second sent when the first is acknowledged.
    table->setCell(ArticleColumn::Name, 2, QStringLiteral("MLEKO"));
    table->setCell(ArticleColumn::Barcode, 2, QStringLiteral("8600123456789"));
    table->setCell(ArticleColumn::Name, 3, QStringLiteral("HLEB"));
    table->setCell(ArticleColumn::Group, 3, group3);
    h.articles()->BtnAMasUnos->click();
    acknowledgeAll(h.line);

    QCOMPARE(h.line.written().size(), 3); // row 1, row 2 and its barcode
    QCOMPARE(h.form->Status->text(), status);
    for (QWidget* w : std::initializer_list<QWidget*>{
             h.form->TabArtikli, h.form->TabOdeljenja, h.form->TabOperateri, h.form->BtnTabArtikli,
             h.form->BtnTabOdeljenja, h.form->BtnTabOperateri, h.articles()->BtnAMasUnos})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
}

// The pages that need the register keep their file buttons without one; their register
// controls come and go with the port.
void MainWindowTest::fileButtonsWorkWithThePortClosed()
{
    Harness h;
    // Each page is shown once first, so that its controls are looked at as a user would find them.
    h.form->BtnTabOdeljenja->click();
    h.form->BtnTabOperateri->click();
    DepartmentPage* d = h.form->TabOdeljenja;
    TablePage* o = h.form->TabOperateri;
    const QList<QWidget*> files{d->BtnOFileRead, d->BtnOFileWrite, o->fileReadButton(),
                                o->fileWriteButton()};
    const QList<QWidget*> registers{d->BtnRPodO,     d->BtnOMasUnos,    d->BtnWPodO,
                                    d->BtnOIzmene,   d->EdtNazivOd,     d->sgPodOdeljenja,
                                    o->readButton(), o->uploadButton(), o->grid()};
    // A QVERIFY2 in a lambda returns from the lambda only. A failure is still recorded, but the
    // test carries on with its next step.
    const auto check = [&](bool open) {
        for (QWidget* w : files)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget* w : registers)
            QVERIFY2(w->isEnabled() == open, qPrintable(w->objectName()));
    };
    check(false);
    // Emptied before each click, so that the name checked must come from that click. The harness
    // answers with an empty path, so nothing is written or loaded beyond the offer.
    h.offeredName.clear();
    o->fileWriteButton()->click();
    QCOMPARE(h.offeredName, QStringLiteral("Cash_kasiri.CSV"));
    h.offeredName.clear();
    d->BtnOFileRead->click();
    QCOMPARE(h.offeredName, QStringLiteral("Cash_odeljenja.CSV"));
    h.openPort();
    check(true);
    h.form->BtnCom->click();
    check(false);
}

// Releasing the lock must not enable more than the port state allows. The line breaks during a
// read, so the lock ends at the very moment the port is gone, and the register controls have to
// come out disabled.
void MainWindowTest::portFailureKeepsRegisterPagesDisabled()
{
    Harness h;
    h.openPort();
    h.form->BtnTabOdeljenja->click();
    h.form->BtnTabArtikli->click();
    h.articles()->BtnReadArtikli->click(); // the lock is taken
    QVERIFY(!h.form->TabOdeljenja->isEnabled());
    const QString error = QStringLiteral("Serial port /dev/pts/7: device removed");
    // Acts as a device pulled out in the middle of an exchange. The window translates the opening
    // words "Serial port" and keeps the rest of the message as it came.
    h.line.breakLine(error);

    QVERIFY(!h.form->link()->linkOpen());
    QCOMPARE(h.form->Dialog->tekst->text(),
             QStringLiteral("Серијски порт /dev/pts/7: device removed"));
    QCOMPARE(h.form->BtnCom->text(), QStringLiteral("Отвори порт"));
    // The lock is released with the port gone: the register pages keep their files only.
    QVERIFY(!h.form->TabOdeljenja->BtnRPodO->isEnabled());
    QVERIFY(!h.form->TabOdeljenja->BtnOMasUnos->isEnabled());
    QVERIFY(h.form->TabOdeljenja->BtnOFileRead->isEnabled());
    QVERIFY(!h.articles()->BtnReadArtikli->isEnabled());
    QVERIFY(h.form->TabArtikli->isEnabled());
}

// Leaving by the button closes the register and scanner lines, hides the window and reports code 0
// exactly once; the missing configuration ends with code 1 instead.
void MainWindowTest::exitClosesBothPorts()
{
    Harness h;
    h.openPort();
    h.form->BtnBCCom->click();
    QVERIFY(h.scannerLine.isOpen());
    QSignalSpy ended(h.form.get(), &TForm1::programEnded);
    h.form->BtnExit->click();
    QVERIFY(!h.line.isOpen());
    QVERIFY(!h.scannerLine.isOpen());
    QVERIFY(!h.form->isVisible());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), 0);
}

void MainWindowTest::missingConfigShowsExitMode()
{
    QTemporaryDir empty;
    // Must precede the window, which is given no path and so looks in the current directory, here
    // an empty one.
    QVERIFY(QDir::setCurrent(empty.path()));
    LineWindow w;
    TForm1& form = *w.form;
    TDialog* dialog = form.Dialog;
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->exitMode());
    QCOMPARE(dialog->Naslov->text(), QStringLiteral("ГРЕШКА"));
    // The text as it stands, and on a line of its own, under it, where the file belongs.
    QCOMPARE(dialog->tekst->text(),
             QStringLiteral("Није пронађена конфигурациона датотека! Позовите администратора."));
    QLabel* note = dialog->TekstNapomena;
    QVERIFY(note->isVisible());
    // The tool tip carries the full path, while the visible note is only required to end in the
    // file name.
    QCOMPARE(note->toolTip(), QDir(empty.path()).absoluteFilePath(QStringLiteral("fkase.ini")));
    QVERIFY(note->text().endsWith(QStringLiteral("fkase.ini")));
    QVERIFY(dialog->tekst->rect().contains(note->geometry()));
    // Compares the height the wrapped text needs at the label's width with the top of the note, so
    // the two lines cannot overlap.
    QVERIFY(dialog->tekst->heightForWidth(dialog->tekst->width()) <= note->y());
    // Leaves a picture in the temporary directory for a look by eye; the test does not depend on
    // its being saved.
    dialog->grab().save(QDir::temp().filePath(QStringLiteral("vantro-missing-config.png")));
    QVERIFY(dialog->BtnExit->isVisible());
    QCOMPARE(dialog->BtnExit->text(), QStringLiteral("OK"));
    // In exit mode BtnExit is the only button shown; Button1 and Button2, which belong to ordinary
    // notices, stay hidden.
    QCOMPARE(dialog->BtnExit->pos(), QPoint(152, 77));
    QVERIFY(!dialog->Button1->isVisible());
    QVERIFY(!dialog->Button2->isVisible());
    QCOMPARE(dialog->size(), QSize(386, 137));
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    // The rest of the start-up still ran.
    QCOMPARE(form.windowTitle(), QStringLiteral("V3.4 Setup Kase Vantro - "));
}

void MainWindowTest::unreadableConfigShowsExitModeWithReason()
{
    QTemporaryDir dir;
    // A directory by the file's name exists but cannot be read as a file, which yields EISDIR and
    // not "not found".
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("fkase.ini")));
    QVERIFY(QDir::setCurrent(dir.path()));
    LineWindow w;
    TForm1& form = *w.form;
    QVERIFY(form.Dialog->isVisible());
    QVERIFY(form.Dialog->exitMode());
    QCOMPARE(form.Dialog->Naslov->text(), QStringLiteral("ГРЕШКА"));
    // The system's own words for the error.
    QCOMPARE(form.Dialog->tekst->text(), qt_error_string(EISDIR));
}

// The hint on standard error that tells where to put the file is for a file that is not there;
// a path the system cannot follow gets its own reason, and no such hint.
void MainWindowTest::onlyAConfigThatIsNotThereIsCalledMissing_data()
{
    // kind picks how the path is set up, reason is the dialog's text, and hint says whether the
    // message on standard error is expected.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("hint");
    QTest::newRow("not there")
        << "none"
        << QStringLiteral("Није пронађена конфигурациона датотека! Позовите администратора.")
        << true;
    QTest::newRow("a path through a regular file")
        << "under a file" << qt_error_string(ENOTDIR) << false;
    QTest::newRow("a symbolic link to itself") << "loop" << qt_error_string(ELOOP) << false;
}

void MainWindowTest::onlyAConfigThatIsNotThereIsCalledMissing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, hint);
    QTemporaryDir dir;
    MainWindowOptions options;
    options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
    if (kind == QLatin1String("under a file")) {
        QVERIFY(writeBytes(options.configPath, "1\r\n"));
        // The path now runs through the file just written, "fkase.ini/fkase.ini", so the system
        // stops at a parent that is no directory and reports ENOTDIR.
        options.configPath += QStringLiteral("/fkase.ini");
    } else if (kind == QLatin1String("loop")) {
        // Target and link are the same path, so following it never ends and the system gives
        // ELOOP.
        QVERIFY(QFile::link(options.configPath, options.configPath));
    }
    const QString errors = dir.filePath(QStringLiteral("stderr"));
    // Declared outside the block so that the window outlives the redirection: only its start-up is
    // captured, and the output of the later checks goes to the normal standard error.
    std::unique_ptr<LineWindow> w;
    {
        const StandardErrorTo capture(errors);
        QVERIFY(capture.ok());
        w = std::make_unique<LineWindow>(options);
    }
    QVERIFY(w->form->Dialog->isVisible());
    QVERIFY(w->form->Dialog->exitMode());
    QCOMPARE(w->form->Dialog->tekst->text(), reason);
    const QByteArray written = readBytes(errors);
    // Compared with the flag, so the hint must be present in the first row and absent in the other
    // two. On failure the captured text is printed.
    QVERIFY2(written.contains("vantro-setup: no configuration file") == hint, written.constData());
}

void MainWindowTest::configThatIsNamedPipeShowsExitModeAtOnce()
{
    // Once, the window froze here before it painted, waiting for a writer.
    QTemporaryDir dir;
    QVERIFY(makeFifo(dir.filePath(QStringLiteral("fkase.ini"))));
    QVERIFY(QDir::setCurrent(dir.path()));
    LineWindow w;
    QVERIFY(w.form->Dialog->isVisible());
    QVERIFY(w.form->Dialog->exitMode());
    // Opening a pipe for reading normally blocks until someone opens it for writing. The type of
    // file has to be found out first, and the reason shown says so.
    QCOMPARE(w.form->Dialog->tekst->text(), QStringLiteral("I/O error: not a regular file"));
}

void MainWindowTest::exitModeOkEndsProgram()
{
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    LineWindow w;
    TForm1& form = *w.form;
    // A click made from code is not held back by the application-modal box, so the port can be
    // opened here to prove that OK closes it on the way out.
    form.BtnCom->click();
    QVERIFY(w.line.isOpen());
    QSignalSpy ended(&form, &TForm1::programEnded);
    form.Dialog->BtnExit->click();
    QCOMPARE(ended.count(), 1);
    // Code 1, as the program could not be set up; the exit button gives 0.
    QCOMPARE(ended.first().first().toInt(), 1);
    QVERIFY(!w.line.isOpen());
    QVERIFY(!form.isVisible());
}

// Closing the box by its frame must count as OK. Otherwise the user could dismiss it and go on
// working without a configuration.
void MainWindowTest::closingExitModeBoxEndsProgram()
{
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    LineWindow w;
    TForm1& form = *w.form;
    QSignalSpy ended(&form, &TForm1::programEnded);
    form.Dialog->close();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), 1);
}

// The counterpart of exit mode: the same dialog used for a notice closes either way, by its frame
// or by Button1, and the program goes on.
void MainWindowTest::noticeClosesWithoutEndingProgram()
{
    Harness h;
    QSignalSpy ended(h.form.get(), &TForm1::programEnded);
    h.form->notifier()->showDialog(QStringLiteral("Информација !!!"), QStringLiteral("Текст"));
    TDialog* dialog = h.form->Dialog;
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->Button1->isVisible());
    QCOMPARE(dialog->Button1->pos(), QPoint(152, 78));
    QCOMPARE(dialog->Button1->text(), QStringLiteral("У реду"));
    QVERIFY(!dialog->Button2->isVisible());
    QVERIFY(!dialog->BtnExit->isVisible());
    dialog->close();
    QVERIFY(!dialog->isVisible());
    // Shown again because the first notice was closed by the frame; this second one tests the
    // button.
    dialog->ShowDialog(QStringLiteral("Т"), QStringLiteral("Т"));
    dialog->Button1->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(ended.count(), 0);
    QVERIFY(h.form->isVisible());
}

// There is one dialog for all notices, so a second one takes over from the first at once and does
// not queue behind it.
void MainWindowTest::noticeReplacesTitleAndText()
{
    Harness h;
    h.form->notifier()->showDialog(QStringLiteral("Прво"), QStringLiteral("први текст"));
    h.form->notifier()->showDialog(QStringLiteral("Друго"), QStringLiteral("други текст"));
    QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Друго"));
    QCOMPARE(h.form->Dialog->tekst->text(), QStringLiteral("други текст"));
}

void MainWindowTest::addressGoesOutAsLowByte_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("request");
    // The address is cut to its low byte: 258 is 0x102 and goes out as 02, and -1 goes out as FF.
    // The last byte brings everything after AA 55 to a multiple of 256: 01+2F+00+D0 is 100 hex,
    // 02+2F+00+CF is 100 again, and FF+2F+00+D2 is 200.
    QTest::newRow("1") << QByteArray("1\r\n") << hex("AA 55 01 2F 00 D0");
    QTest::newRow("258") << QByteArray("258\r\n") << hex("AA 55 02 2F 00 CF");
    QTest::newRow("-1") << QByteArray("-1") << hex("AA 55 FF 2F 00 D2");
    QTest::newRow("first line only") << QByteArray("1\n7\n") << hex("AA 55 01 2F 00 D0");
}

void MainWindowTest::addressGoesOutAsLowByte()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, request);
    Harness h(config);
    h.openPort();
    h.articles()->btnBrisanje->click();
    QCOMPARE(h.line.written(), QList<QByteArray>{request});
    // The same reply, carrying address 01, is accepted in each row, including those whose request
    // went to 02 or FF.
    h.line.inject(hex("AA 55 01 2F 00 D0"));
    QCOMPARE(h.form->Status->text(), QStringLiteral("Обрисани баркодови"));
}

void MainWindowTest::badAddressShowsErrorBoxAndSendsNothing_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("address");
    QTest::newRow("letters") << QByteArray("abc\r\n") << "abc";
    // The line is taken as it stands: the blank is not trimmed away.
    QTest::newRow("trailing blank") << QByteArray("1 \r\n") << "1 ";
}

// The address is kept as text at start-up and converted only when a request is built. So the
// window opens without complaint, the port opens too, and the error comes with the first button
// that would send something.
void MainWindowTest::badAddressShowsErrorBoxAndSendsNothing()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, address);
    Harness h(config);
    QCOMPARE(h.form->link()->deviceAddress(), address);
    QVERIFY(!h.form->Dialog->isVisible());
    h.openPort();
    h.articles()->btnBrisanje->click();
    // The conversion fails before any byte is written, so no half-made request reaches the
    // register.
    QVERIFY(h.line.written().isEmpty());
    QMessageBox* box = errorBox(*h.form);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("vantro-setup"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), QStringLiteral("'%1' is not a valid integer value.").arg(address));
}

void MainWindowTest::errorBoxAddsFullStop_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "File not found"
                            << "File not found.";
    QTest::newRow("digit") << "I/O error 5"
                           << "I/O error 5.";
    QTest::newRow("quote") << "'x' is not a valid integer value"
                           << "'x' is not a valid integer value.";
    QTest::newRow("full stop") << "Disk full."
                               << "Disk full.";
    QTest::newRow("other mark") << "Ошибка!"
                                << "Ошибка!";
    QTest::newRow("cyrillic letter") << "Грешка"
                                     << "Грешка.";
    QTest::newRow("empty") << ""
                           << "";
}

// A message ending in a letter or digit gains a full stop, in Cyrillic as in Latin; one that
// already ends in a full stop or an exclamation mark is left alone, and an empty one stays empty.
void MainWindowTest::errorBoxAddsFullStop()
{
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(error), shown);
}

void MainWindowTest::editorRowLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    QTest::newRow("EdtNaziv") << "EdtNaziv" << 18;
    QTest::newRow("EdtBarKod") << "EdtBarKod" << 13;
    QTest::newRow("EdtNazivOd") << "EdtNazivOd" << 18;
}

// Types twenty characters into a field and expects the first ones up to its limit: with 13 that
// leaves "1234567890123".
void MainWindowTest::editorRowLimits()
{
    QFETCH(QString, name);
    QFETCH(int, limit);
    Harness h;
    // The department name field is enabled only with the port open, and a disabled field would
    // take no keys.
    h.openPort();
    // The "Od" ending marks the field that is on the department page, which has to be in front to
    // receive typing.
    if (name.endsWith(u"Od"))
        h.form->BtnTabOdeljenja->click();
    auto* edit = h.form->findChild<QLineEdit*>(name);
    QVERIFY(edit);
    edit->parentWidget()->window()->activateWindow();
    QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
    QCOMPARE(edit->text(), QStringLiteral("12345678901234567890").left(limit));
}

void MainWindowTest::gridEditorTakesColumnLimit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("limit");
    QTest::newRow("name") << int(ArticleColumn::Name) << 18;
    QTest::newRow("barcode") << int(ArticleColumn::Barcode) << 13;
    // A limit of 0 means that the column has none, so all 26 letters must go in, even in the
    // price; judging the content is left to the upload.
    QTest::newRow("price") << int(ArticleColumn::Price) << 0;
}

void MainWindowTest::gridEditorTakesColumnLimit()
{
    QFETCH(int, column);
    QFETCH(int, limit);
    Harness h;
    QTableView* view = h.articles()->sgArtikli;
    // Model row 4 is article 5, since the table counts its headings as row 0. That is why the cell
    // is read back with 5 below.
    const QModelIndex cell = view->model()->index(4, column);
    view->setCurrentIndex(cell);
    view->edit(cell);
    // The view creates its editor as a child of the viewport, and there must be exactly one once
    // editing has begun.
    const auto editors = view->viewport()->findChildren<QLineEdit*>();
    QCOMPARE(editors.size(), 1);
    QLineEdit* editor = editors.first();
    // The cell's old text would use up part of the limit.
    editor->clear();
    const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), limit > 0 ? typed.left(limit) : typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return makes the delegate commit through the event loop, so the table gets the value
    // slightly later.
    QTRY_COMPARE(h.form->articleTable()->cell(column, 5), limit > 0 ? typed.left(limit) : typed);
}

void MainWindowTest::operatorGridEditsInPlaceAndTabMovesOn()
{
    Harness h;
    // The operator grid is disabled while the port is closed.
    h.openPort();
    h.form->BtnTabOperateri->click();
    QTableView* view = h.form->TabOperateri->grid();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(2, OperatorColumn::Name));
    // The key both opens the editor and becomes its first character; "NA" then completes "ANA".
    // Tab stores the text and moves to the next column of the same row.
    QTest::keyClick(view, 'A');
    const auto editors = view->viewport()->findChildren<QLineEdit*>();
    QCOMPARE(editors.size(), 1);
    QTest::keyClicks(editors.first(), QStringLiteral("NA"));
    QTest::keyClick(editors.first(), Qt::Key_Tab);
    QTRY_COMPARE(h.form->table(TableId::Operators)->cell(OperatorColumn::Name, 3),
                 QStringLiteral("ANA"));
    QCOMPARE(view->currentIndex().column(), int(OperatorColumn::Code));
    QCOMPARE(view->currentIndex().row(), 2);
    // The department table is shown only.
    h.form->BtnTabOdeljenja->click();
    QTableView* departments = h.form->TabOdeljenja->sgPodOdeljenja;
    QCOMPARE(departments->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void MainWindowTest::numberColumnStaysWhileGridScrollsSideways()
{
    Harness h;
    // The page exposes the grid as a table view; only the derived class gives access to the fixed
    // column.
    auto* grid = qobject_cast<FrozenColumnView*>(h.articles()->sgArtikli);
    QVERIFY(grid);
    // Goes to a cell far to the right and far down, so that both scroll bars have moved before the
    // two views are compared.
    grid->scrollTo(grid->model()->index(1499, ArticleColumn::NonNegative));
    QTableView* fixed = grid->frozenColumn();
    QVERIFY(fixed);
    QCOMPARE(grid->horizontalScrollBar()->value(), grid->horizontalScrollBar()->maximum());
    QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
    QVERIFY(grid->columnViewportPosition(0) < 0); // the grid's own column 0 has gone left

    // The fixed column lies over the grid's left edge, as wide as column 0, and shows the same
    // rows: its header "Број" and the numbers.
    QVERIFY(fixed->isVisible());
    // The fixed column is placed inside the grid's frame, hence the offset by the frame width on
    // both sides.
    QCOMPARE(fixed->geometry().topLeft(), QPoint(grid->frameWidth(), grid->frameWidth()));
    QCOMPARE(fixed->width(), 50);
    QCOMPARE(fixed->viewport()->height(), grid->viewport()->height());
    QCOMPARE(fixed->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Број"));
    // The fixed view uses the same columns and hides all but the first, so a column left visible
    // would cover the grid.
    for (int column = 1; column < ArticleColumn::Count; ++column)
        QVERIFY(fixed->isColumnHidden(column));
    QVERIFY(fixed->rowAt(0) > 1000);
    QCOMPARE(fixed->rowAt(0), grid->rowAt(0));
    // Compared with the grid's column 1, as its own column 0 is out of sight; any cell of the row
    // has the same top.
    QCOMPARE(fixed->visualRect(fixed->model()->index(1499, 0)).top(),
             grid->visualRect(grid->model()->index(1499, 1)).top());

    // A cell just right of column 0 comes clear of it, not under it.
    const QModelIndex name = grid->model()->index(1499, ArticleColumn::Name);
    grid->scrollTo(name);
    // 50 is the width of the fixed column, so the name cell begins exactly where that column ends.
    QCOMPARE(grid->visualRect(name).left(), 50);
    // Going to a number keeps the sideways scroll; the rows follow in both.
    const int sideways = grid->horizontalScrollBar()->value();
    grid->horizontalScrollBar()->setValue(sideways + 30);
    // Column 0 is always in sight through the fixed view, so reaching it must move the rows only.
    // The extra 30 pixels set above would be lost if the grid scrolled sideways.
    grid->scrollTo(grid->model()->index(5, 0));
    QCOMPARE(grid->horizontalScrollBar()->value(), sideways + 30);
    QCOMPARE(fixed->rowAt(0), grid->rowAt(0));
    QVERIFY(fixed->rowAt(0) <= 5);
    // A click on a number is a click on the grid's row.
    const int row = fixed->rowAt(0) + 2;
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {},
                      fixed->visualRect(fixed->model()->index(row, 0)).center());
    QCOMPARE(grid->currentIndex(), grid->model()->index(row, 0));
    QVERIFY(grid->selectionModel()->isSelected(grid->currentIndex()));
}

// A negative price is caught before anything is sent. The write must then leave no lock behind,
// which the enabled page button shows.
void MainWindowTest::dataErrorShowsAttentionDialog()
{
    Harness h;
    h.openPort();
    ArticlePage* a = h.articles();
    a->EdtNaziv->setText(QStringLiteral("MLEKO"));
    a->EdtCena->setText(QStringLiteral("-5"));
    a->BtnWriteArtikli->click();
    QVERIFY(h.form->Dialog->isVisible());
    QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Пажња!!! "));
    QCOMPARE(h.form->Dialog->tekst->text(), QStringLiteral("Грешка у подацима. Унос отказан!"));
    QVERIFY(h.line.written().isEmpty());
    QVERIFY(h.form->BtnTabOdeljenja->isEnabled());
}

// Each row spoils one cell of article 1500. The first two break a rule of the record and bring the
// attention dialog; the last is text that cannot be made into a number and brings the error box.
void MainWindowTest::stoppedUploadSelectsTheCellThatStoppedIt_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dataError"); // else a conversion error, in the error box
    QTest::newRow("group 11") << int(ArticleColumn::Group) << "11" << true;
    QTest::newRow("department, far right") << int(ArticleColumn::Department) << "x" << true;
    QTest::newRow("price that does not convert") << int(ArticleColumn::Price) << "1,2,3" << false;
}

void MainWindowTest::stoppedUploadSelectsTheCellThatStoppedIt()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, dataError);
    Harness h;
    h.openPort();
    // Set by hand so that the result does not depend on the machine's locale. With a comma as
    // separator "1,2" would be a number, while the second comma in "1,2,3" makes it fail.
    h.articles()->exchanges()->setDecimalSeparator(QStringLiteral(","));
    ArticleTable* table = h.form->articleTable();
    table->setCell(ArticleColumn::Name, 1500, QStringLiteral("MLEKO"));
    table->setCell(column, 1500, text);
    h.articles()->BtnAMasUnos->click();
    answerAll(h.line);
    // Articles 1 to 1499 have no barcode and take one request each; article 1500 is refused before
    // its request is written.
    QCOMPARE(h.line.written().size(), 1499);

    if (dataError) {
        QVERIFY(h.form->Dialog->isVisible());
        QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Пажња!!! "));
        QCOMPARE(h.form->Dialog->tekst->text(), QStringLiteral("Грешка у подацима. Унос отказан!"));
        QCOMPARE(h.form->Status->text(), QString());
    } else {
        QVERIFY(errorBox(*h.form));
    }
    QTableView* grid = h.articles()->sgArtikli;
    // Article 1500 is row 1499 of the model.
    const QModelIndex cell = table->index(1499, column);
    QCOMPARE(grid->currentIndex(), cell);
    QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{cell});
    // In sight, clear of the fixed number column.
    const QRect place = grid->visualRect(cell);
    QVERIFY(grid->viewport()->rect().contains(place));
    // Being inside the viewport is not enough: the fixed number column lies over its left edge and
    // could still hide the cell.
    QVERIFY(place.left() >= grid->columnWidth(0));
}

void MainWindowTest::focusReturnsToTheControlThatStartedTheExchange_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("read") << "BtnReadArtikli";
    QTest::newRow("single write") << "BtnWriteArtikli";
    QTest::newRow("mass upload") << "BtnAMasUnos";
}

// Locking the page disables the button that has the focus, and Qt then takes the focus away from
// it. Once the exchange ends it has to come back to that same button, whichever of the three
// started it.
void MainWindowTest::focusReturnsToTheControlThatStartedTheExchange()
{
    QFETCH(QString, button);
    Harness h;
    h.openPort();
    // Two articles keep the read and the mass upload short, yet still lead through more than one
    // request.
    h.articles()->exchanges()->setLastArticle(2);
    h.articles()->EdtNaziv->setText(QStringLiteral("MLEKO"));
    // With a barcode the single write takes two requests, so the focus must survive the step
    // between them.
    h.articles()->EdtBarKod->setText(QStringLiteral("8600123456789"));
    h.form->activateWindow();
    // Qt reports a focus widget only for the active window, so the checks would mean nothing
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    auto* start = h.form->findChild<QPushButton*>(button);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Space);
    QVERIFY(!h.form->TabArtikli->isEnabled());
    QVERIFY(QApplication::focusWidget() != start);

    answerAll(h.line);
    QVERIFY(h.form->TabArtikli->isEnabled());
    QCOMPARE(QApplication::focusWidget(), start);
    // The next Tab goes on from there, not to the port button.
    QTest::keyClick(start, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != h.form->BtnCom);
}

void MainWindowTest::progressShownWhileReadRuns()
{
    // 50 ms, since the test never answers and wants the time-out.
    Harness h("1\r\n", 50);
    h.openPort();
    QVERIFY(!h.form->Progress->isVisible());
    h.articles()->BtnReadArtikli->click();
    QCOMPARE(h.line.written().size(), 1);
    QVERIFY(h.form->Progress->isVisible());
    QCOMPARE(h.form->Progress->maximum(), 2100);
    QSignalSpy silent(h.form->link(), &RegisterLink::noAnswer);
    QVERIFY(silent.wait(5000));
    QCOMPARE(h.form->Dialog->tekst->text(),
             QStringLiteral("Нема одзива са комуникационог порта. Молимо, проверите прикључке"));
    // Where the chain stood, a while, then nothing.
    QVERIFY(h.form->Progress->isVisible());
    // No article was answered, so the bar stands at 0; it stays in sight for a moment and then
    // hides by itself, which is why the last check waits.
    QCOMPARE(h.form->Progress->value(), 0);
    QTRY_VERIFY(!h.form->Progress->isVisible());
}

// Counts skipped to spare painting are shown once the step is over: a chain that stalls
// shows the row it reached, and so does the bar when the chain has ended.
void MainWindowTest::progressCatchesUpWithAStalledChain()
{
    Harness h;
    h.openPort();
    h.articles()->BtnReadArtikli->click();
    // Each article takes two requests, one for its record and one for its barcode, so ten answers
    // complete five articles and the request for the sixth is left open.
    answerAll(h.line, 10); // five articles, in one go
    QCOMPARE(h.form->Status->text(), QStringLiteral("5"));
    // The status label is up to date at once, but the bar may have skipped counts during the
    // burst, so its value is awaited.
    QTRY_COMPARE(h.form->Progress->value(), 5);
    QVERIFY(h.form->Progress->isVisible());
    QVERIFY(h.form->link()->timerActive()); // still waiting for article 6

    // Ends the chain by a failure, not by its last row. The bar must keep the 5 it reached until
    // it hides.
    h.line.breakLine(QStringLiteral("Serial port /dev/pts/7: device removed"));
    QVERIFY(h.form->Progress->isVisible());
    QCOMPARE(h.form->Progress->value(), 5);
    QTRY_VERIFY(!h.form->Progress->isVisible());
}

// The bar takes its new count at once and paints it on the next pass of the event loop, not
// inside the reply handler.
void MainWindowTest::progressPaintsThroughTheEventLoop()
{
    Harness h;
    h.openPort();
    // Three articles give a chain that finishes in one burst of replies, without the event loop
    // running in between.
    h.articles()->exchanges()->setLastArticle(3);
    h.articles()->BtnReadArtikli->click();
    QTRY_VERIFY(h.form->Progress->isVisible());
    QTest::qWait(50); // past the bar's shortest step

    // Counts the bar's paint events and returns false, so they still reach it. It is declared
    // after the harness and goes first; Qt drops an event filter when the filter object is
    // destroyed.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    h.form->Progress->installEventFilter(&counter);
    answerAll(h.line);
    QCOMPARE(h.form->Status->text(), QStringLiteral("Завршено читање артикала из касе"));
    QCOMPARE(h.form->Progress->value(), 3);
    // The value is already 3 while no paint has happened, so the reply handler did not draw. The
    // paint arrives only when the next line lets the event loop run.
    QCOMPARE(counter.paints, 0);
    QTRY_VERIFY(counter.paints > 0);
}

void MainWindowTest::saveWritesFileAndReportsSuccess()
{
    Harness h;
    h.saveAnswer = h.dir.filePath(QStringLiteral("articles.csv"));
    h.articles()->BtnAFileWrite->click();
    QCOMPARE(h.offeredName, QStringLiteral("Cash_artikli.CSV"));
    QFile file(h.saveAnswer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line per article, blank ones included, each ending in CR LF, and no heading line.
    QCOMPARE(file.readAll().count("\r\n"), 2100);
    QVERIFY(h.form->Dialog->isVisible());
    QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Информација !!!"));
    QCOMPARE(h.form->Dialog->tekst->text(), QStringLiteral("Подаци су успешно уписани!..."));
}

void MainWindowTest::cancelledLoadLeavesTable()
{
    Harness h;
    h.form->articleTable()->setCell(ArticleColumn::Name, 3, QStringLiteral("ХЛЕБ"));
    // An empty name is what a cancelled dialog returns. It must be taken as a choice of the user,
    // with neither an error box nor a notice.
    h.openAnswer.clear();
    h.articles()->BtnAFileRead->click();
    QCOMPARE(h.offeredName, QStringLiteral("Cash_artikli.CSV"));
    QCOMPARE(h.form->articleTable()->cell(ArticleColumn::Name, 3), QStringLiteral("ХЛЕБ"));
    QVERIFY(!errorBox(*h.form));
    QVERIFY(!h.form->Dialog->isVisible());
}

void MainWindowTest::failedLoadShowsErrorAndLeavesTable()
{
    Harness h;
    h.openPort();
    h.form->departmentTable()->setCell(DepartmentColumn::Name, 2, QStringLiteral("ПИЋЕ"));
    // The file is never created, so the load fails on opening it. The name set in row 2 shows that
    // the table was not cleared beforehand.
    h.openAnswer = h.dir.filePath(QStringLiteral("missing.csv"));
    h.form->BtnTabOdeljenja->click();
    h.form->TabOdeljenja->BtnOFileRead->click();
    QCOMPARE(h.offeredName, QStringLiteral("Cash_odeljenja.CSV"));
    QCOMPARE(h.form->departmentTable()->cell(DepartmentColumn::Name, 2), QStringLiteral("ПИЋЕ"));
    QMessageBox* box = errorBox(*h.form);
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("vantro-setup"));
    QVERIFY(box->text().endsWith(u'.'));
}

void MainWindowTest::scannedCodeFillsBarcodeAndSearchField()
{
    Harness h;
    // Moves the search to its second choice, so that the later check for id 0 proves the scan
    // switched it back.
    h.form->frmTrazi->RadioGroup1->button(1)->setChecked(true);
    h.form->BtnBCCom->click();
    QCOMPARE(h.scannerLine.openedName(), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(h.form->BtnBCCom->text(), QStringLiteral("Затвори порт"));
    QVERIFY(!h.form->cbBCCom->isEnabled());
    // A scan may arrive in pieces. Nothing reaches the fields until the carriage return, and then
    // "860012" and "3456789" come as one code.
    h.scannerLine.inject("860012");
    QVERIFY(h.articles()->EdtBarKod->text().isEmpty());
    h.scannerLine.inject("3456789\r");
    QCOMPARE(h.articles()->EdtBarKod->text(), QStringLiteral("8600123456789"));
    QCOMPARE(h.form->frmTrazi->EdtTrazi->text(), QStringLiteral("8600123456789"));
    QCOMPARE(h.form->frmTrazi->RadioGroup1->checkedId(), 0);
    // A code longer than the field takes from the keyboard comes whole into both fields, and
    // the field still refuses typing past its limit.
    const QString longCode = QStringLiteral("123456789012345");
    // Fifteen digits, two more than the field takes from the keyboard. A scan is put in whole,
    // while the same digits typed below stop at thirteen.
    h.scannerLine.inject(longCode.toLatin1() + '\r');
    QCOMPARE(h.articles()->EdtBarKod->text(), longCode);
    QCOMPARE(h.form->frmTrazi->EdtTrazi->text(), longCode);
    h.articles()->EdtBarKod->clear();
    QTest::keyClicks(h.articles()->EdtBarKod, longCode);
    QCOMPARE(h.articles()->EdtBarKod->text(), longCode.left(13));
    h.form->BtnBCCom->click();
    QVERIFY(!h.scannerLine.isOpen());
    QCOMPARE(h.form->BtnBCCom->text(), QStringLiteral("Отвори порт"));
    QVERIFY(h.form->cbBCCom->isEnabled());
}

void MainWindowTest::systemPortsJoinOnceWindowIsPainted()
{
    QTemporaryDir dir;
    // listPorts is left unset, so the window asks the real system for its ports. The directory
    // holds no configuration file, which does not matter here.
    MainWindowOptions options;
    options.portName = QStringLiteral("/dev/pts/7");
    options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
    LineWindow w(options);
    TForm1& form = *w.form;
    // Shown, not painted yet: only the command line's name.
    QCOMPARE(comboItems(form.CB_ComPort), QStringList({"/dev/pts/7"}));

    // Built from the same source the window uses, because the ports differ from machine to
    // machine; the list may well be empty.
    QStringList system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        system.append(info.systemLocation());
    system.sort();
    QStringList expected = system;
    // The command line's port is added at the end only if the system does not list it already, so
    // it never appears twice.
    if (!expected.contains(options.portName))
        expected.append(options.portName);
    // The system's ports are looked up only after the first paint, so both boxes are awaited; the
    // chosen name must survive the refill.
    QTRY_COMPARE(comboItems(form.CB_ComPort), expected);
    QCOMPARE(form.CB_ComPort->currentText(), QStringLiteral("/dev/pts/7"));
    QTRY_COMPARE(comboItems(form.cbBCCom), system);
}

void MainWindowTest::portListIsAskedForEachTimeItOpens()
{
    Harness h;
    h.form->cbBCCom->setEditText(QStringLiteral("ttyACM9")); // typed, not in any list
    // An adapter is plugged in, a port goes away.
    h.ports = {
        {QStringLiteral("/dev/ttyS0")},
        {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI")},
        {QStringLiteral("/dev/ttyUSB1"), QString(), QStringLiteral("Prolific")}};
    // Opening the drop-down is what asks for the ports again; closing it at once is enough for the
    // test.
    for (PortBox* box : {h.form->CB_ComPort, h.form->cbBCCom}) {
        box->showPopup();
        QVERIFY(box->view()->isVisible());
        box->hidePopup();
    }

    // The vanished port is gone and the two adapters are in, while the command line's port keeps
    // its place at the end although the system never lists it.
    QCOMPARE(comboItems(h.form->CB_ComPort),
             QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/pts/7"}));
    QCOMPARE(h.form->CB_ComPort->currentText(), QStringLiteral("/dev/pts/7"));
    QCOMPARE(comboItems(h.form->cbBCCom),
             QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}));
    QCOMPARE(h.form->cbBCCom->currentText(), QStringLiteral("ttyACM9"));
    QStringList details;
    for (int i = 0; i < h.form->CB_ComPort->count(); ++i)
        details.append(h.form->CB_ComPort->itemData(i, PortBox::DetailsRole).toString());
    // A description with a maker gives "FT232R USB UART (FTDI)", a maker alone stands without
    // brackets, and a port with neither has empty details.
    QCOMPARE(details, QStringList({"", "FT232R USB UART (FTDI)", "Prolific", ""}));
    // The list is wide enough for a name and its details.
    QAbstractItemView* list = h.form->CB_ComPort->view();
    QVERIFY(list->minimumWidth() >= list->sizeHintForColumn(0));
    QVERIFY(list->sizeHintForColumn(0) >
            list->fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB0 FT232R USB UART")));

    // A picked entry opens its port, a typed name its own.
    h.form->CB_ComPort->setCurrentIndex(1);
    h.openPort();
    QCOMPARE(h.line.openedName(), QStringLiteral("/dev/ttyUSB0"));
    h.form->BtnBCCom->click();
    QCOMPARE(h.scannerLine.openedName(), QStringLiteral("ttyACM9"));
}

// The barcode stored in the grid must be the one that was sent, not whatever the field holds when
// the acknowledgement comes.
void MainWindowTest::scanDuringSingleWriteLeavesTheSentBarcodeInTheGrid()
{
    Harness h;
    h.openPort();
    h.form->BtnBCCom->click();
    ArticlePage* a = h.articles();
    // Index 56 is article 57.
    a->CB_broj->setCurrentIndex(56);
    a->EdtNaziv->setText(QStringLiteral("MLEKO"));
    a->EdtBarKod->setText(QStringLiteral("8600123456789"));
    a->BtnWriteArtikli->click();
    h.line.inject(replyFrame(Cmd::WriteArticle));
    QCOMPARE(h.line.written().size(), 2);
    // The barcode starts two bytes into the data, at byte 7, with two digits to a byte: six bytes
    // hold 860012345678, the first twelve of the thirteen digits.
    QCOMPARE(h.line.written().last().mid(7, 6), hex("86 00 12 34 56 78"));
    // The scan comes while the register takes the barcode.
    h.scannerLine.inject("111\r");
    QCOMPARE(a->EdtBarKod->text(), QStringLiteral("111"));
    h.line.inject(replyFrame(Cmd::WriteBarcode));
    QCOMPARE(h.form->Status->text(), QStringLiteral("Артикал успешно убачен"));
    QCOMPARE(h.form->articleTable()->cell(ArticleColumn::Barcode, 57),
             QStringLiteral("8600123456789"));
    // Still two requests: the scan changed the field but sent nothing.
    QCOMPARE(h.line.written().size(), 2);
}

void MainWindowTest::controlCharacterTypedInEditorIsADataError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("barcode");
    QTest::newRow("line break in the name") << "a\r\nb"
                                            << "";
    QTest::newRow("tab in the name") << "a\tb"
                                     << "";
    QTest::newRow("DEL in the name") << "a\u007F"
                                     << "";
    // The field limits only the length of what is typed; the record's check does the rest.
    QTest::newRow("letters in the barcode") << "MLEKO"
                                            << "86ABC";
}

// The fields let such text in, so the check has to happen when the record is built. It must stop
// the write before the first request, or the article would go out without its barcode.
void MainWindowTest::controlCharacterTypedInEditorIsADataError()
{
    QFETCH(QString, name);
    QFETCH(QString, barcode);
    Harness h;
    h.openPort();
    ArticlePage* a = h.articles();
    a->EdtNaziv->setText(name);
    a->EdtBarKod->setText(barcode);
    a->BtnWriteArtikli->click();
    QVERIFY(h.form->Dialog->isVisible());
    QCOMPARE(h.form->Dialog->tekst->text(), QStringLiteral("Грешка у подацима. Унос отказан!"));
    QVERIFY(h.line.written().isEmpty());
}

// The scanner port fails in the same way as the register's: same title, same sentence, button text
// unchanged, and the box still open to another choice.
void MainWindowTest::scannerOpenFailureShowsDialog()
{
    Harness h;
    h.scannerLine.failNextOpen(
        QStringLiteral("Unable to open com port /dev/ttyS0: Permission denied"));
    h.form->BtnBCCom->click();
    QVERIFY(h.form->Dialog->isVisible());
    QCOMPARE(h.form->Dialog->Naslov->text(), QStringLiteral("Грешка !!! "));
    QCOMPARE(h.form->Dialog->tekst->text(),
             QStringLiteral("Порт /dev/ttyS0 не може да се отвори: Permission denied"));
    QCOMPARE(h.form->BtnBCCom->text(), QStringLiteral("Отвори порт"));
    QVERIFY(h.form->cbBCCom->isEnabled());
}

void MainWindowTest::foundRowBecomesCurrent()
{
    Harness h;
    h.form->articleTable()->setCell(ArticleColumn::Barcode, 1500, QStringLiteral("8600123456789"));
    QTableView* view = h.articles()->sgArtikli;
    // Starts in the price column near the top, to show that a search hit changes the row and keeps
    // the column.
    view->setCurrentIndex(view->model()->index(3, ArticleColumn::Price));
    h.articles()->BtnPretraga->click();
    QVERIFY(h.form->frmTrazi->isVisible());
    h.form->frmTrazi->EdtTrazi->setText(QStringLiteral("8600123456789"));
    h.form->frmTrazi->BtnTrazi->click();
    QCOMPARE(view->currentIndex().row(), 1499);
    QCOMPARE(view->currentIndex().column(), int(ArticleColumn::Price));
    // Article 1500 lies far below the first rows, so this fails unless the grid has scrolled to
    // it; being partly visible is enough.
    QVERIFY(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
}

// Creates the QApplication that widgets need and runs the slots. The moc output is included below
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
