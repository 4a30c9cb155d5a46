/*
 * Checks what surrounds the main window on a desktop: languages, remembered settings, shortcuts,
 * accessibility, dialogs and the placing of the traffic view. Most tests build a Desk, which puts
 * the window on fake serial lines in a temporary folder, then click, press keys or raise signals
 * and compare captions, focus and stored settings. Translations are installed before the window is
 * made. Menus and dialogs that block their caller are answered by a zero timer queued before the
 * call. Two tests start the built program instead and read its output. The list of recorded name
 * changes is the one variable shared file-wide, so its test clears it first.
 */
#include "app/appsettings.h"
#include "app/articlepage.h"
#include "app/chaincontrols.h"
#include "app/dataviews.h"
#include "app/departmentpage.h"
#include "app/desktopfit.h"
#include "app/guinotifier.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "app/pageservices.h"
#include "app/portbox.h"
#include "app/portmessages.h"
#include "app/tablepage.h"
#include "app/widgetlook.h"
#include "exchange/recordchain.h"
#include "i18n/language.h"
#include "link/fakeserialline.h"
#include "link/notifier.h"
#include "link/registerlink.h"
#include "search/searchdialog.h"
#include "support/filetools.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <optional>

using namespace vantro;

namespace {

// The window as main() makes it: the window, its settings and what fits it to the desktop.
struct Desk
{
    // The order matters: the translations and the configuration file exist before the window is
    // built, and the window before the DesktopFit that works on it. The window is shown last, when
    // both are in place.
    explicit Desk(Language language = Language::Cyrillic)
    {
        translations.install(language);
        // The first line holds the register's address, which missingConfigurationOnStandardError()
        // expects the program to ask for when the file is absent.
        writeBytes(dir.filePath(QStringLiteral("fkase.ini")), "1\r\n");
        settings = std::make_unique<AppSettings>(dir.filePath(QStringLiteral("settings.ini")));
        MainWindowOptions options;
        // The window gets plain pointers to both lines, so they are members of Desk and declared
        // ahead of the window.
        options.registerLine = &line;
        options.scannerLine = &scanner;
        // The list offers ttyS0 while the window starts with ttyS3, so a test can tell the
        // register's port from one picked out of the list.
        options.listPorts = [] { return QList<SerialPortEntry>{{QStringLiteral("/dev/ttyS0")}}; };
        options.portName = QStringLiteral("/dev/ttyS3");
        options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
        // Stands in for the platform's file dialog: it counts the call and returns an empty name,
        // as a cancelled dialog does, so no table file is read or written. It holds this, so a
        // Desk has to stay where it was built.
        options.fileDialogs.openFile = [this](QWidget*, const QString&) {
            ++asked;
            return QString();
        };
        // A copy of the same function, so loading and saving both add to the one counter.
        options.fileDialogs.saveFile = options.fileDialogs.openFile;
        form = std::make_unique<TForm1>(options);
        fit = std::make_unique<DesktopFit>(form.get(), settings.get(), language, &translations);
        form->show();
    }

    // Members are destroyed in reverse order: the fit goes first, then the window, then the
    // settings, the lines and the translations they point to. The folder goes last, after
    // everything that may still use its files. Keep this order when adding a member.
    QTemporaryDir dir;
    Translations translations;
    FakeSerialLine line;
    FakeSerialLine scanner;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<DesktopFit> fit;
    // How many times a file dialog was requested, for opening and saving together.
    int asked = 0;
};

// Removes the mnemonic marks, so "E&xit" becomes "Exit" and captions compare whichever letter is
// underlined. The caption is taken by value, so the caller's string stays as it was.
QString plain(QString caption)
{
    return caption.remove(u'&');
}

} // namespace

// QTest runs a slot once for each row that the slot of the same name ending in _data adds, and
// does not run the _data slots as tests themselves. A new test has to be declared here as a
// private slot to be run.
class DesktopFitTest : public QObject
{
    Q_OBJECT
private slots:
    void englishCaptions_data();
    void englishCaptions();
    void englishMessages();
    void settingsRoundTrip();
    void portsAndLanguageRemembered();
    void languageMenuOnTheWindow();
    void fileDialogsRememberTheirFolders();
    void columnMatchingDialogAnswersASpec();
    void shortcutsIdleWhileLocked_data();
    void shortcutsIdleWhileLocked();
    void mnemonicsMoveNothing();
    void everyControlNamed();
    void missingConfigurationOnStandardError();
    void helpNamesTheFirstStart();
    void languageButtonSwitchesAtOnce();
    void qtDialogsSpeakSerbian();
    void portMessagesInTheWindowsLanguage_data();
    void portMessagesInTheWindowsLanguage();
    void ctrlTabLeavesTheGrid();
    void escapeStopsARunningChain();
    void shortcutsForTheButtonsWithout_data();
    void shortcutsForTheButtonsWithout();
    void shortcutsPressOnlyTheShownPagesButtons();
    void shortcutsWorkAfterAModalDialog();
    void statusLineReachesAScreenReader();
    void printDialogInTheWindowsLanguage_data();
    void printDialogInTheWindowsLanguage();
    void longPortNameShowsItsHostEnd();
    void progressTextReadableOnBothParts();
    void trafficViewOpensBesideTheWindow();
};

void DesktopFitTest::englishCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The object name serves as the row name too, so a failure report says which control has the
    // wrong caption. The texts go through fromUtf8, so a caption may hold letters outside Latin-1.
    const auto row = [](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
    };
    row("LblGlavniNaziv", "Setting up the \"Vantro\" fiscal cash register");
    row("Label1", "Register port");
    row("BtnCom", "Open port");
    row("BtnExit", "Exit");
    row("BtnTabArtikli", "Articles");
    row("BtnTabOdeljenja", "Departments");
    row("BtnTabOperateri", "Operators");
    row("LblCena", "Price");
    row("BtnReadArtikli", "Read register");
    row("BtnAFileWrite", "Save file");
    row("BtnAIzmene", "Send changes");
    row("BtnRPodO", "Read register");
    row("BtnKFileRead", "Load file");
}

// Looks a control up by its object name in a window started in English. Each row has to name a
// label or a button, the two kinds whose text is read here.
void DesktopFitTest::englishCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Desk desk(Language::English);
    // Both other pages are opened before the lookup, so the captions are read after each page has
    // been shown once.
    desk.form->BtnTabOdeljenja->click();
    desk.form->BtnTabOperateri->click();
    QObject* control = desk.form->findChild<QObject*>(name);
    QVERIFY2(control, qPrintable(name));
    const QString caption = qobject_cast<QLabel*>(control)
                                ? qobject_cast<QLabel*>(control)->text()
                                : qobject_cast<QAbstractButton*>(control)->text();
    // Compared without the marks, since the choice of the underlined letter is not what this test
    // is about.
    QCOMPARE(plain(caption), text);
}

// The logic libraries' fixed texts reach the status line and the message dialog translated.
void DesktopFitTest::englishMessages()
{
    Desk desk(Language::English);
    // The notifier is handed the Serbian source text, which is the key of the translation; the
    // label must hold the English one.
    desk.form->notifier()->setStatus(QStringLiteral("Обрисани баркодови"));
    QCOMPARE(desk.form->Status->text(), QStringLiteral("Barcodes deleted"));
    // showDialog() does not wait for an answer: the next lines read the dialog's labels with
    // nobody there to close it. The space at the end of the title is part of the expected text.
    desk.form->notifier()->showDialog(Titles::Attention, Texts::DataError);
    QCOMPARE(desk.form->Dialog->Naslov->text(), QStringLiteral("Attention!!! "));
    QCOMPARE(desk.form->Dialog->tekst->text(),
             QStringLiteral("Error in the data. Upload cancelled!"));
    // Table headers come from the model, not from a widget's caption, so they are checked on their
    // own.
    QCOMPARE(desk.form->TabArtikli->sgArtikli->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Name"));
}

// Writes through one AppSettings and reads through another on the same path, so the values have to
// come from the file and not from memory.
void DesktopFitTest::settingsRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        // The inner scope ends the first object before the second opens the file.
        AppSettings settings(path);
        settings.setLanguage(QStringLiteral("sr@latin"));
        settings.setRegisterPort(QStringLiteral("/dev/ttyUSB0"));
        settings.setScannerPort(QStringLiteral("tcp://10.0.0.5:4001"));
        // The same file name under save/ and open/ makes two keys with separate folders. Storing
        // two different folders shows that neither overwrites the other.
        settings.setFolder(QStringLiteral("save/Cash_artikli.CSV"), QStringLiteral("/media/usb"));
        settings.setFolder(QStringLiteral("open/Cash_artikli.CSV"), QStringLiteral("/srv/tables"));
    }
    AppSettings again(path);
    QCOMPARE(again.language(), QStringLiteral("sr@latin"));
    QCOMPARE(again.registerPort(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(again.scannerPort(), QStringLiteral("tcp://10.0.0.5:4001"));
    QCOMPARE(again.folder(QStringLiteral("save/Cash_artikli.CSV")), QStringLiteral("/media/usb"));
    QCOMPARE(again.folder(QStringLiteral("open/Cash_artikli.CSV")), QStringLiteral("/srv/tables"));
    // A key that was not stored gives an empty string, which leaves the choice of a folder to the
    // caller.
    QCOMPARE(again.folder(QStringLiteral("save/Cash_kasiri.CSV")), QString());
}

// Opening a port, choosing a scanner port and choosing a language each have to reach the settings
// at once, without the window being closed.
void DesktopFitTest::portsAndLanguageRemembered()
{
    Desk desk;
    desk.form->BtnCom->click();
    QVERIFY(desk.form->link()->linkOpen());
    QCOMPARE(desk.settings->registerPort(), QStringLiteral("/dev/ttyS3"));
    // findText() gives -1 for a missing entry, which would clear the selection, so this needs the
    // port that Desk's list offers.
    desk.form->cbBCCom->setCurrentIndex(desk.form->cbBCCom->findText(QStringLiteral("/dev/ttyS0")));
    desk.form->BtnBCCom->click();
    QCOMPARE(desk.settings->scannerPort(), QStringLiteral("/dev/ttyS0"));

    desk.fit->chooseLanguage(Language::English);
    QCOMPARE(desk.settings->language(), QStringLiteral("en"));
    // The next start without --language.
    QCOMPARE(chooseLanguage({}, desk.settings->language(), QStringLiteral("sr_RS@latin")),
             Language::English);
}

// A right click on the window's free space offers the three languages, each by its own name.
void DesktopFitTest::languageMenuOnTheWindow()
{
    Desk desk;
    QStringList offered;
    // The signal raised below returns after the menu is closed, so the menu is worked from a timer
    // that fires while it is open. Without the timer nothing would close it and the test would
    // hang.
    QTimer::singleShot(0, [&] {
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // value(0) gives a null pointer for an empty menu, so the test reports a missing entry
        // rather than using one.
        QMenu* languages = menu->actions().value(0) ? menu->actions().value(0)->menu() : nullptr;
        // QFAIL rather than QVERIFY: the analyzer then knows that no null pointer goes on.
        if (!languages)
            QFAIL("the window's menu has no language menu");
        for (QAction* action : languages->actions())
            offered << action->text();
        QAction* english = languages->actions().value(2);
        if (!english)
            QFAIL("the language menu has no third language");
        // Triggering an action from code does not close the menu, so it is closed separately to
        // let the raised signal return.
        english->trigger();
        menu->close();
    });
    // Raised directly instead of by a mouse click. Qt sends this signal for a real right click
    // just under the policy Qt::CustomContextMenu, which is why the policy is checked at the end.
    emit desk.form->centralWidget()->customContextMenuRequested(QPoint(300, 40));
    QCOMPARE(offered,
             (QStringList{QStringLiteral("Српски (ћирилица)"), QStringLiteral("Srpski (latinica)"),
                          QStringLiteral("English")}));
    QCOMPARE(desk.settings->language(), QStringLiteral("en"));
    QCOMPARE(desk.form->centralWidget()->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The platform dialogs: each opens where it was last left, and offers the table files first.
void DesktopFitTest::fileDialogsRememberTheirFolders()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("usb")));
    // Canonical on both sides: a temporary folder reached through a symbolic link would otherwise
    // compare as different from the same folder in the dialog.
    const QString usb = QDir(dir.filePath(QStringLiteral("usb"))).canonicalPath();
    AppSettings settings(dir.filePath(QStringLiteral("settings.ini")));
    const FileDialogs dialogs = FileDialogs::platform(&settings);
    QString shownFolder;
    QStringList filters;
    // Answers the dialog the call opens: notes where it stands, then picks a file in `folder`.
    const auto answer = [&](const QString& folder) {
        // The folder is captured by copy, because the parameter is gone when the timer fires. The
        // other variables belong to the test and outlive the timer, so references do.
        QTimer::singleShot(0, [&, folder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shownFolder = dialog->directory().canonicalPath();
            filters = dialog->nameFilters();
            dialog->selectFile(folder + QStringLiteral("/Cash_artikli.CSV"));
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    // The timer has to be queued before each call, since the dialog blocks until it is answered,
    // and it answers a single dialog.
    answer(usb);
    QCOMPARE(dialogs.saveFile(nullptr, QStringLiteral("Cash_artikli.CSV")),
             usb + QStringLiteral("/Cash_artikli.CSV"));
    // Nothing is stored yet for this dialog, so it starts in the current folder. Accepting a file
    // in usb then stores usb under "save/" and the suggested file name.
    QCOMPARE(shownFolder, QDir::current().canonicalPath());
    QVERIFY2(filters.value(0).contains(QStringLiteral("*.CSV")), qPrintable(filters.join(u';')));
    QVERIFY2(filters.value(1).contains(QStringLiteral("(*.xlsx)")), qPrintable(filters.join(u';')));
    QVERIFY2(filters.value(2).contains(QStringLiteral("(*.ods)")), qPrintable(filters.join(u';')));
    QVERIFY2(filters.value(3).contains(QStringLiteral("(*)")), qPrintable(filters.join(u';')));
    QCOMPARE(settings.folder(QStringLiteral("save/Cash_artikli.CSV")), usb);

    // The same dialog again: this time it must start in usb, the folder just accepted.
    answer(usb);
    dialogs.saveFile(nullptr, QStringLiteral("Cash_artikli.CSV"));
    QCOMPARE(shownFolder, usb);
    // Another dialog keeps its own folder.
    answer(usb);
    // The kind of dialog and the file name both differ here, so the key is a new one and the
    // dialog starts in the current folder again.
    dialogs.openFile(nullptr, QStringLiteral("Cash_kasiri.CSV"));
    QCOMPARE(shownFolder, QDir::current().canonicalPath());
}

// The column-matching step: a choice per table column, titles equal to a caption preselected,
// the number column the file's first; the answer is the --columns spec of the choices.
void DesktopFitTest::columnMatchingDialogAnswersASpec()
{
    // Made without settings: matching columns stores and remembers nothing that this test looks
    // at.
    const FileDialogs dialogs = FileDialogs::platform();
    QList<int> preselected;
    // Queued first because matchColumns() returns after its dialog is answered. The checks run
    // inside the timer, and their results are compared once the call is back.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
        QCOMPARE(boxes.size(), 3);
        for (QComboBox* box : boxes)
            preselected.append(box->currentIndex());
        // The third box belongs to the price. Entry 2 is the file's second column, "Cena", which
        // the dialog did not match by itself.
        boxes[2]->setCurrentIndex(2);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    const QString spec =
        dialogs.matchColumns(nullptr, {"number", "name", "price"}, {"Број", "Назив", "Цена"},
                             {"Šifra", "Cena", "Назив"});
    // Entry 0 means no column chosen, and entry n the file's column n. The number takes column 1,
    // "Назив" equals the third title and gives 3, and "Цена" in Cyrillic does not equal "Cena" in
    // Latin letters, so the price starts at 0.
    QCOMPARE(preselected, (QList<int>{1, 3, 0}));
    QCOMPARE(spec, QStringLiteral("number=1,name=3,price=2"));
}

// The keys travel as int, a type QTest can hold in a column as it is, and are turned back into
// Qt::Key in the test.
void DesktopFitTest::shortcutsIdleWhileLocked_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("save") << int(Qt::Key_S);
    QTest::newRow("load") << int(Qt::Key_O);
}

// Presses the same key with the window locked and unlocked. The second press shows that the key
// works at all, so the silence of the first is due to the lock.
void DesktopFitTest::shortcutsIdleWhileLocked()
{
    QFETCH(int, key);
    Desk desk;
    // Window shortcuts respond in the active window, so a key sent earlier could be lost and the
    // zero below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(desk.form.get()));
    desk.form->link()->LockNavigation();
    QTest::keyClick(desk.form.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(desk.asked, 0);
    desk.form->link()->UnlockNavigation();
    QTest::keyClick(desk.form.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(desk.asked, 1);
    // Reading needs the register: with the port closed the key does nothing.
    QVERIFY(!desk.fit->trigger(DesktopFit::Action::Read));
    QVERIFY(desk.line.written().isEmpty());
}

// The marks underline a letter; no control moves, grows or changes its caption otherwise.
void DesktopFitTest::mnemonicsMoveNothing()
{
    Desk desk;
    MainWindowOptions options;
    FakeSerialLine line;
    FakeSerialLine scanner;
    options.registerLine = &line;
    options.scannerLine = &scanner;
    options.listPorts = [] { return QList<SerialPortEntry>{{QStringLiteral("/dev/ttyS0")}}; };
    options.portName = QStringLiteral("/dev/ttyS3");
    options.configPath = desk.dir.filePath(QStringLiteral("fkase.ini"));
    // The reference is a window without DesktopFit in the same language. It has its own fake
    // lines, so the two windows do not share a port, and it reads the same configuration file.
    TForm1 bare(options);
    bare.show();
    // Buttons are paired by object name, and each must have a twin. languageButton() is a
    // QToolButton, so this search for QPushButton does not meet it.
    for (QPushButton* button : desk.form->centralWidget()->findChildren<QPushButton*>()) {
        const auto* other = bare.centralWidget()->findChild<QPushButton*>(button->objectName());
        QVERIFY2(other, qPrintable(button->objectName()));
        // Position and size have to agree exactly; the text may differ by the mark alone.
        QCOMPARE(button->geometry(), other->geometry());
        QCOMPARE(plain(button->text()), other->text());
    }
    for (QPushButton* button : {desk.form->BtnTabArtikli, desk.form->BtnTabOdeljenja,
                                desk.form->BtnTabOperateri, desk.form->BtnCom, desk.form->BtnExit})
        QVERIFY2(button->text().contains(u'&'), qPrintable(button->objectName()));
    // Opening the port replaces the caption, which would drop the mark with the old text, so the
    // new caption has to be given one as well.
    desk.form->BtnCom->click();
    QCOMPARE(plain(desk.form->BtnCom->text()), QStringLiteral("Затвори порт"));
    QVERIFY(desk.form->BtnCom->text().contains(u'&'));
}

// Collects every control without an accessible name or description and fails once with the whole
// list, so one run shows all that need a text.
void DesktopFitTest::everyControlNamed()
{
    Desk desk;
    desk.form->BtnTabOdeljenja->click();
    desk.form->BtnTabOperateri->click();
    QStringList unnamed;
    for (QWidget* w : desk.form->findChildren<QWidget*>()) {
        // What the user operates: buttons, input fields, combo boxes and tables. Labels and
        // containers are left out.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QTableView*>(w);
        const QWidget* window = w->window();
        // The message dialog and the search window are children of the main window but windows of
        // their own, so they are named here; controls in other windows are skipped.
        const bool ours = window == desk.form.get() || window == desk.form->Dialog ||
                          window == desk.form->frmTrazi;
        // A combo box's own edit and a grid's corner button are parts of the control named.
        const bool part =
            qobject_cast<QComboBox*>(w->parent()) || qobject_cast<QAbstractItemView*>(w->parent());
        // Names starting with "qt_" are the ones Qt gives to its inner widgets, which the program
        // does not describe.
        if (!control || !ours || part || w->objectName().startsWith(u"qt_"))
            continue;
        // Both are needed. A widget without an object name is listed by its class, so the message
        // is not blank.
        if (w->accessibleName().isEmpty() || w->accessibleDescription().isEmpty())
            unnamed << (w->objectName().isEmpty()
                            ? QString::fromLatin1(w->metaObject()->className())
                            : w->objectName());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u' ')));
    // A buddy ties the label to its field: the label's mnemonic moves the focus there, and a
    // screen reader can take the field's name from it.
    for (QLabel* label :
         {desk.form->Label1, desk.form->TabArtikli->LblNaziv, desk.form->TabOdeljenja->LblCenaOd})
        QVERIFY2(label->buddy(), qPrintable(label->objectName()));
    QCOMPARE(desk.form->TabArtikli->EdtNaziv->accessibleName(), QStringLiteral("Назив"));
}

// The menu entry's start: the per-user folder is made, and standard error says where the file
// was looked for and what it must hold.
void DesktopFitTest::missingConfigurationOnStandardError()
{
    QTemporaryDir data;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the per-user folders into the temporary one, so the program neither finds a
    // configuration of the person running the test nor writes into that person's home.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(env);
    // The menu entry's own command line.
    const QString entry = QString::fromUtf8(
        readBytes(QStringLiteral(VANTRO_TEST_DATA "/../../packaging/vantro-setup.desktop")));
    // The multiline option lets ^ and $ match at each line of the entry, not just at the ends of
    // the text.
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("^Exec=(.*)$"), QRegularExpression::MultilineOption)
            .match(entry);
    QVERIFY(exec.hasMatch());
    QStringList arguments = QProcess::splitCommand(exec.captured(1));
    // takeFirst() removes the program's name from the list and leaves its arguments, which are
    // passed to the built program. A change in the packaged entry is therefore tested here too.
    QCOMPARE(arguments.takeFirst(), QStringLiteral("vantro-setup"));
    // The offscreen platform needs no display.
    arguments << QStringLiteral("-platform") << QStringLiteral("offscreen")
              << QStringLiteral("--screenshot") << data.filePath(QStringLiteral("shot.png"));
    program.start(QStringLiteral(VANTRO_BIN_DIR "/src/app/vantro-setup"), arguments);
    // The program has to end by itself within 30 seconds; a start that waits for someone to close
    // it fails here.
    QVERIFY(program.waitForFinished(30000));
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    // The folder did not exist before the start, so finding it shows that the program made it.
    const QString folder = data.filePath(QStringLiteral("vantro-setup"));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY2(error.contains(folder + QStringLiteral("/fkase.ini")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("first line must hold the register's address")),
             qPrintable(error));

    // --config names the file the message is about.
    const QString named = data.filePath(QStringLiteral("shop/kasa1.ini"));
    program.start(QStringLiteral(VANTRO_BIN_DIR "/src/app/vantro-setup"),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("--config"), named, QStringLiteral("--screenshot"),
                   data.filePath(QStringLiteral("shot.png"))});
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError()).contains(named));
}

// Reads the help from standard output, not standard error, and asks for the words a newcomer
// needs: the file's name, the two options and a language code.
void DesktopFitTest::helpNamesTheFirstStart()
{
    QProcess program;
    program.start(QStringLiteral(VANTRO_BIN_DIR "/src/app/vantro-setup"),
                  {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(30000));
    const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const char* word : {"fkase.ini", "--config", "--language", "sr@latin"})
        QVERIFY2(help.contains(QLatin1String(word)), word);
}

namespace {

// Every caption of the window and its pages, by control name.
QMap<QString, QString> captions(TForm1* form)
{
    // A map sorts by name, so two snapshots can be compared key by key, whatever order the widgets
    // are found in.
    QMap<QString, QString> shown;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Unnamed widgets would all fall on the same empty key and overwrite one another.
        if (w->objectName().isEmpty())
            continue;
        // The marks are kept in the text. Callers that compare across windows or languages remove
        // them with plain().
        if (auto* label = qobject_cast<QLabel*>(w))
            shown.insert(w->objectName(), label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown.insert(w->objectName(), button->text());
    }
    // Two texts that belong to no label or button. The header of column 1 stands for the table's
    // headers, which the model supplies.
    shown.insert(QStringLiteral("title"), form->windowTitle());
    shown.insert(QStringLiteral("header"),
                 form->TabArtikli->sgArtikli->model()->headerData(1, Qt::Horizontal).toString());
    return shown;
}

} // namespace

// The button in the top area offers the three languages by their own names; a choice switches
// the window at once, and back to Cyrillic gives every caption exactly as it was.
void DesktopFitTest::languageButtonSwitchesAtOnce()
{
    Desk desk;
    // All three pages are opened before the first snapshot, and the same is done for the second
    // window below, so the snapshots cover the same controls.
    desk.form->BtnTabOdeljenja->click();
    desk.form->BtnTabOperateri->click();
    desk.form->BtnTabArtikli->click();
    const QMap<QString, QString> cyrillic = captions(desk.form.get());
    QToolButton* button = desk.fit->languageButton();
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Српски (ћирилица)"));
    // In free space: it overlaps no other control of the top area.
    for (QWidget* other : desk.form->centralWidget()->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (other != button && other->isVisible())
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    }
    QStringList offered;
    // showMenu() returns after the menu is closed, so the choice is made from a timer queued
    // before it.
    QTimer::singleShot(0, [&] {
        QMenu* menu = button->menu();
        for (QAction* action : menu->actions())
            offered << action->text();
        menu->actions().value(2)->trigger();
        menu->close();
    });
    button->showMenu();
    QCOMPARE(offered,
             (QStringList{QStringLiteral("Српски (ћирилица)"), QStringLiteral("Srpski (latinica)"),
                          QStringLiteral("English")}));
    QCOMPARE(desk.settings->language(), QStringLiteral("en"));
    QCOMPARE(button->text(), QStringLiteral("English"));

    const QMap<QString, QString> english = captions(desk.form.get());
    QCOMPARE(plain(english.value(QStringLiteral("BtnReadArtikli"))),
             QStringLiteral("Read register"));
    QCOMPARE(plain(english.value(QStringLiteral("BtnTabOdeljenja"))),
             QStringLiteral("Departments"));
    QCOMPARE(plain(english.value(QStringLiteral("BtnCom"))), QStringLiteral("Open port"));
    QCOMPARE(english.value(QStringLiteral("header")), QStringLiteral("Name"));
    QCOMPARE(plain(english.value(QStringLiteral("BtnKFileRead"))), QStringLiteral("Load file"));
    // What a window started in English shows.
    Desk started(Language::English);
    started.form->BtnTabOdeljenja->click();
    started.form->BtnTabOperateri->click();
    const QMap<QString, QString> fresh = captions(started.form.get());
    // value() gives an empty string for a name the switched window lacks, so a missing control
    // fails as well unless its caption is empty.
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it)
        QCOMPARE(plain(english.value(it.key())), plain(it.value()));

    // Latin comes in between, so the way back to Cyrillic starts from another language than the
    // one checked above.
    desk.fit->chooseLanguage(Language::Latin);
    QCOMPARE(plain(captions(desk.form.get()).value(QStringLiteral("BtnAFileRead"))),
             QStringLiteral("Čitanje iz fajla"));
    desk.fit->chooseLanguage(Language::Cyrillic);
    const QMap<QString, QString> back = captions(desk.form.get());
    // The names are compared first, so that a control added or lost by the switching is noticed.
    // The texts then have to match with their marks.
    QCOMPARE(back.keys(), cyrillic.keys());
    for (auto it = cyrillic.cbegin(); it != cyrillic.cend(); ++it)
        QCOMPARE(back.value(it.key()), it.value());
}

// Qt's own texts of a question box's details button, in the window's Serbian.
void DesktopFitTest::qtDialogsSpeakSerbian()
{
    Desk desk;
    QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"),
                    QMessageBox::Ok | QMessageBox::Cancel, desk.form.get());
    // The detailed text is what makes QMessageBox add the details button, so it has to be set
    // before the buttons are listed. The box need not be shown for that.
    box.setDetailedText(QStringLiteral("z"));
    QStringList texts;
    for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
        texts << b->text();
    QVERIFY2(texts.contains(QStringLiteral("Прикажи детаље...")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Откажи")), qPrintable(texts.join(u'|')));
    desk.fit->chooseLanguage(Language::Latin);
    // A new box, so that its buttons are made after the switch to Latin letters.
    QMessageBox latin(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"),
                      QMessageBox::Ok, desk.form.get());
    latin.setDetailedText(QStringLiteral("z"));
    texts.clear();
    for (QAbstractButton* b : latin.findChildren<QAbstractButton*>())
        texts << b->text();
    QVERIFY2(texts.contains(QStringLiteral("Prikaži detalje...")), qPrintable(texts.join(u'|')));
}

// Each row gives a language code, the English text a serial line reports and what the window must
// show for it. Names and numbers such as the host, the port and the 3 s have to be carried over
// into the translated sentence.
void DesktopFitTest::portMessagesInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, const char* language, const char* line,
                        const char* shown) {
        QTest::newRow(name) << QString::fromUtf8(language) << QString::fromUtf8(line)
                            << QString::fromUtf8(shown);
    };
    // The reason after the colon comes from the operating system. It is passed on as it is, while
    // the sentence around it is translated.
    row("system reason kept", "sr", "Unable to open com port /dev/ttyS7: No such file or directory",
        "Порт /dev/ttyS7 не може да се отвори: No such file or directory");
    row("refused", "sr",
        "Unable to open com port tcp://127.0.0.1:47111: 127.0.0.1 port 47111 refused the "
        "connection (no serial server listens there)",
        "Порт tcp://127.0.0.1:47111 не може да се отвори: 127.0.0.1, порт 47111, одбија везу (ту "
        "не слуша ниједан серијски сервер)");
    row("refused Latin", "sr@latin",
        "Unable to open com port tcp://h:1: h port 1 refused the connection (no serial server "
        "listens there)",
        "Port tcp://h:1 ne može da se otvori: h, port 1, odbija vezu (tu ne sluša nijedan "
        "serijski server)");
    row("gone", "sr",
        "Serial port /dev/ttyUSB0: the device is gone (unplugged, or closed at the other end)",
        "Серијски порт /dev/ttyUSB0: уређај је нестао (искључен, или затворен на другој страни)");
    // Here the host and port are put into Serbian and the system's reason behind them stays in
    // English.
    row("socket reason", "sr@latin", "Serial port tcp://h:1: h port 1: Connection reset by peer",
        "Serijski port tcp://h:1: h, port 1: Connection reset by peer");
    row("dialout", "sr",
        "Unable to open com port /dev/ttyS0: Permission denied. The user must be a member of the "
        "dialout group",
        "Порт /dev/ttyS0 не може да се отвори: Permission denied. Корисник мора бити члан групе "
        "dialout");
    // In English the text comes back as it went in.
    row("English as the lines say", "en",
        "Unable to open com port tcp://h:1: no connection to h port 1 within 3 s",
        "Unable to open com port tcp://h:1: no connection to h port 1 within 3 s");
    row("closed, another client", "sr",
        "Serial port tcp://h:1: the serial server at h port 1 closed the connection; another "
        "client may have taken the register",
        "Серијски порт tcp://h:1: серијски сервер h, порт 1, прекинуо је везу; можда је касу "
        "преузео други клијент");
    row("telnet on a raw port", "sr@latin",
        "Serial port tcp://h:23: the server at h port 23 speaks telnet, not raw TCP; use "
        "rfc2217://h:23 for a telnet (RFC 2217) server, or give the port a raw accepter (tcp)",
        "Serijski port tcp://h:23: server h, port 23, govori telnet, a ne čist TCP: za telnet "
        "server (RFC 2217) pišite rfc2217://h:23, ili portu dajte čist prijem (tcp)");
    row("RFC 2217 refused", "sr",
        "Unable to open com port rfc2217://h:1: the server at h port 1 does not speak RFC 2217 "
        "(it refused the serial-port option)",
        "Порт rfc2217://h:1 не може да се отвори: сервер h, порт 1, не говори RFC 2217 (одбио "
        "је опцију серијског порта)");
    row("RFC 2217 line not set", "sr",
        "Unable to open com port rfc2217://h:1: the server at h port 1 did not set its line to "
        "9600 baud 8N2",
        "Порт rfc2217://h:1 не може да се отвори: сервер h, порт 1, није поставио своју линију "
        "на 9600 бода 8N2");
    row("RFC 2217 too slow", "sr",
        "Unable to open com port rfc2217://h:1: the server at h port 1 did not set up the serial "
        "line (RFC 2217) within 3 s",
        "Порт rfc2217://h:1 не може да се отвори: сервер h, порт 1, није поставио серијску "
        "линију (RFC 2217) ни после 3 s");
    row("malformed network name", "sr",
        "Unable to open com port tcp://h: a network port is written tcp://HOST:PORT or "
        "rfc2217://HOST:PORT",
        "Порт tcp://h не може да се отвори: мрежни порт се пише tcp://HOST:PORT или "
        "rfc2217://HOST:PORT");
    // A text that fits none of the known patterns goes through untouched.
    row("other texts unchanged", "sr", "Порт не одговара", "Порт не одговара");
}

// Needs no window: installing the language is enough for windowPortText(). The code in a row must
// be one that parseLanguage() knows, because its result is used directly.
void DesktopFitTest::portMessagesInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QString, shown);
    Translations translations;
    translations.install(*parseLanguage(language));
    QCOMPARE(windowPortText(line), shown);
}

// Tab moves between the cells; Ctrl+Tab goes on to the control after the grid, Ctrl+Shift+Tab
// to the one before it.
void DesktopFitTest::ctrlTabLeavesTheGrid()
{
    Desk desk;
    QVERIFY(QTest::qWaitForWindowActive(desk.form.get()));
    QTableView* grid = desk.form->TabArtikli->sgArtikli;
    grid->setFocus();
    // Starts in column 1 so that one Tab has to end in column 2, with the focus still on the grid.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->currentIndex().column(), 2);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    QWidget* after = QApplication::focusWidget();
    // An editor or another part inside the grid would not count as having left it, hence the check
    // for descendants.
    QVERIFY(after && after != grid && !grid->isAncestorOf(after));
    QCOMPARE(after->window(), desk.form.get());
    // The first step moved the focus away, so it is put back before the other direction is tried.
    grid->setFocus();
    // Qt reports Tab with Shift as its own key, Backtab, so this is the event a keyboard would
    // produce.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* before = QApplication::focusWidget();
    // The two neighbours have to differ; otherwise both key combinations could lead to the same
    // control and still pass.
    QVERIFY(before && before != grid && !grid->isAncestorOf(before) && before != after);
}

// Esc does what the stop button does while a chain runs.
void DesktopFitTest::escapeStopsARunningChain()
{
    Desk desk;
    QVERIFY(QTest::qWaitForWindowActive(desk.form.get()));
    desk.form->BtnCom->click();
    // The test gives the fake line no reply to the read, so it is the key, not a finished table,
    // that must end the chain.
    desk.form->TabArtikli->BtnReadArtikli->click();
    QPushButton* stop = desk.form->chainControls()->BtnStop;
    // The button becomes usable when the chain has started, which may take some turns of the event
    // loop, so the state is polled for up to 2 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(stop->isEnabled(), 2000);
    // The pages are locked meanwhile: the key goes to whatever has the focus, or the window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(desk.form.get()), Qt::Key_Escape);
    // The button is disabled as soon as a stop is requested. What is checked next is the request
    // on the chain, not that the chain has already ended.
    QVERIFY(!stop->isEnabled());
    QVERIFY(desk.form->TabArtikli->exchanges()->rowChain()->stopRequested());
}

// Pages are counted from 0: articles, departments, operators. An empty button name says that the
// page has no button for the action.
void DesktopFitTest::shortcutsForTheButtonsWithout_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("button");
    QTest::newRow("changes, articles")
        << 0 << int(DesktopFit::Action::SendChanges) << QStringLiteral("BtnAIzmene");
    QTest::newRow("changes, departments")
        << 1 << int(DesktopFit::Action::SendChanges) << QStringLiteral("BtnOIzmene");
    QTest::newRow("barcodes") << 0 << int(DesktopFit::Action::DeleteBarcodes)
                              << QStringLiteral("btnBrisanje");
    QTest::newRow("no barcodes on operators")
        << 2 << int(DesktopFit::Action::DeleteBarcodes) << QString();
}

// The same action may lead to different buttons: sending changes finds BtnAIzmene on page 0 and
// BtnOIzmene on page 1. A null result is compared as an empty name.
void DesktopFitTest::shortcutsForTheButtonsWithout()
{
    QFETCH(int, page);
    QFETCH(int, action);
    QFETCH(QString, button);
    Desk desk;
    desk.form->Pages->setCurrentIndex(page);
    QPushButton* found = desk.fit->buttonFor(DesktopFit::Action(action));
    QCOMPARE(found ? found->objectName() : QString(), button);
    // Kept in a variable so that both iterators of the search come from the same list.
    const auto keys = DesktopFit::shortcuts();
    const auto bound = std::find_if(keys.cbegin(), keys.cend(),
                                    [action](const auto& k) { return int(k.action) == action; });
    QVERIFY(bound != keys.cend());
    // These actions share the prefix Ctrl+Shift+, which keeps them apart from plain Ctrl keys such
    // as the ones for loading and saving.
    QVERIFY(bound->keys.toString().startsWith(QStringLiteral("Ctrl+Shift+")));
}

// Every page's keys find that page's own buttons: the read, upload and file keys one on each.
void DesktopFitTest::shortcutsPressOnlyTheShownPagesButtons()
{
    Desk desk;
    const QList<QPushButton*> pageButtons = desk.form->pageButtons();
    // One button a page and in the same order, since the loop uses one index for both.
    QCOMPARE(pageButtons.size(), desk.form->Pages->count());
    for (int page = 0; page < pageButtons.size(); ++page) {
        pageButtons.at(page)->click();
        QWidget* shown = desk.form->Pages->widget(page);
        QCOMPARE(desk.form->Pages->currentWidget(), shown);
        for (const DesktopFit::Shortcut& shortcut : DesktopFit::shortcuts()) {
            QPushButton* found = desk.fit->buttonFor(shortcut.action);
            // These four actions must find a button on all pages. The rest may find none, but a
            // button that is found has to lie on the shown page.
            const bool always = shortcut.action == DesktopFit::Action::Read ||
                                shortcut.action == DesktopFit::Action::Upload ||
                                shortcut.action == DesktopFit::Action::Save ||
                                shortcut.action == DesktopFit::Action::Load;
            // Reads as: if the action is one of the four, a button must have been found.
            QVERIFY2(found || !always, qPrintable(shortcut.keys.toString()));
            if (found)
                QVERIFY2(shown->isAncestorOf(found), qPrintable(found->objectName()));
        }
    }
}

// A notice closed by its button leaves the main window active: Ctrl+F opens the search at once.
void DesktopFitTest::shortcutsWorkAfterAModalDialog()
{
    Desk desk;
    QVERIFY(QTest::qWaitForWindowActive(desk.form.get()));
    desk.form->notifier()->showDialog(Titles::Information, QStringLiteral("x"));
    // The notice has to be active before it is closed, or the main window might not have lost its
    // activation yet and the test would pass without trying anything.
    QVERIFY(QTest::qWaitForWindowActive(desk.form->Dialog));
    desk.form->Dialog->Button1->click();
    // Activation passes back through the window system's events, so it is polled instead of read
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), desk.form.get(), 2000);
    // The key goes where a keyboard would send it: to the widget with the focus, or to the window
    // when there is none.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                : static_cast<QWidget*>(desk.form.get()),
                    Qt::Key_F, Qt::ControlModifier);
    QVERIFY(desk.form->frmTrazi->isVisible());
}

namespace {

// What a screen reader is told: the status line's name changes, as each event's object and
// its name at the time.
QList<QPair<QObject*, QString>> g_nameChanges;

// Qt's update handler is a plain function pointer and cannot carry a captured variable, so the
// events go into a list outside the function. The name is read here, during the event, because it
// may have changed again by the time the test looks.
void recordNameChange(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::NameChanged)
        return;
    // An event can come without an interface; it is then recorded with an empty name and makes the
    // comparison fail.
    QAccessibleInterface* object = event->accessibleInterface();
    g_nameChanges.append({event->object(), object ? object->text(QAccessible::Name) : QString()});
}

} // namespace

// The status line's text is what a screen reader reads, and each change is announced; the
// department grid describes what it does.
void DesktopFitTest::statusLineReachesAScreenReader()
{
    Desk desk;
    // The list outlives a single test, so entries from earlier events are dropped.
    g_nameChanges.clear();
    // Without a screen reader nothing is announced: the platform's accessibility is switched
    // on as a reader would, and the announcements come to the handler instead of the bus.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    const bool wasActive = platform->isActive();
    // Installed before the accessibility is switched on, so that no event goes to the former
    // handler in between. The call returns that handler, which is needed to put it back.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(recordNameChange);
    platform->setActive(true);
    // A failing check returns from the test at once. The guard still puts the former state back,
    // so later tests do not run with this handler. It copies the values it needs.
    const auto restore = qScopeGuard([=] {
        platform->setActive(wasActive);
        QAccessible::installUpdateHandler(before);
    });
    // Three calls with two different texts: the repeated one must not be announced, which leaves
    // two entries.
    desk.form->notifier()->setStatus(QStringLiteral("Обрисани баркодови"));
    desk.form->notifier()->setStatus(QStringLiteral("Обрисани баркодови"));
    desk.form->notifier()->setStatus(QStringLiteral("12"));
    // Each change once: a reader told twice reads it twice.
    const QList<QPair<QObject*, QString>> told{
        {desk.form->Status, QStringLiteral("Обрисани баркодови")},
        {desk.form->Status, QStringLiteral("12")}};
    QCOMPARE(g_nameChanges, told);
    // Changed after the comparison above, so that the name queried next is the current text and
    // not the "12" announced last.
    desk.form->notifier()->setStatus(QStringLiteral("Обрисани баркодови"));
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(desk.form->Status);
    QVERIFY(status);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Обрисани баркодови"));
    // The name carries the changing text, so what the label stands for has to go into the
    // description.
    QCOMPARE(status->text(QAccessible::Description), QStringLiteral("Стање"));

    desk.form->BtnTabOdeljenja->click();
    const QString grid = desk.form->TabOdeljenja->sgPodOdeljenja->accessibleDescription();
    // The word must be missing from the department grid's description and present in the article
    // grid's, so the two cannot share one text.
    QVERIFY2(!grid.contains(QStringLiteral("двоструким")), qPrintable(grid));
    QVERIFY(desk.form->TabArtikli->sgArtikli->accessibleDescription().contains(
        QStringLiteral("двоструким")));
}

// The expected texts contain the mnemonic marks, because the test compares the dialog's captions
// as they are, without plain().
void DesktopFitTest::printDialogInTheWindowsLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("print");
    QTest::newRow("sr") << int(Language::Cyrillic) << QStringLiteral("&Назив:")
                        << QStringLiteral("&Штампај");
    QTest::newRow("sr@latin") << int(Language::Latin) << QStringLiteral("&Naziv:")
                              << QStringLiteral("&Štampaj");
    QTest::newRow("en") << int(Language::English) << QStringLiteral("&Name:")
                        << QStringLiteral("&Print");
}

// Qt's print dialog, as the report's print button shows it, speaks the window's language.
// With VANTRO_SCREENSHOTS set, the window, its language menu, the search window and the print
// dialog are saved there as pictures.
void DesktopFitTest::printDialogInTheWindowsLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QString, print);
    // Braces are needed here: with round brackets the line would declare a function that takes a
    // Language named language.
    Desk desk{Language(language)};
    const QString code = languageCode(Language(language));
    const QString dir = qEnvironmentVariable("VANTRO_SCREENSHOTS");
    // Pictures are named after what they show and the language, such as window-en.png, so the rows
    // do not overwrite one another. Without the variable set, just the event loop runs.
    const auto save = [&](QWidget* widget, const char* what) {
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            QVERIFY(widget->grab().save(
                QStringLiteral("%1/%2-%3.png").arg(dir, QString::fromLatin1(what), code)));
    };
    save(desk.form.get(), "window");
    QMenu* menu = desk.fit->languageButton()->menu();
    // Queued because showMenu() blocks until the menu is closed. The closing at the end is
    // therefore needed even when no picture is wanted.
    QTimer::singleShot(0, [&] {
        if (!dir.isEmpty()) {
            // The window with the button's menu open over it.
            QPixmap picture = desk.form->grab();
            QPainter painter(&picture);
            painter.drawPixmap(desk.form->mapFromGlobal(menu->pos()), menu->grab());
            // The painter has to let go of the picture before it is saved.
            painter.end();
            picture.save(QStringLiteral("%1/language-button-%2.png").arg(dir, code));
        }
        menu->close();
    });
    desk.fit->languageButton()->showMenu();
    desk.form->frmTrazi->open();
    save(desk.form->frmTrazi, "search");
    desk.form->frmTrazi->close();

    // Declared before the dialog, which keeps a pointer to it, and so destroyed after it.
    QPrinter printer;
    QPrintDialog dialog(&printer, desk.form.get());
    // Shown rather than executed: exec() would block until someone answered. The platform's own
    // print dialog is not involved, so its widgets can be searched.
    dialog.show();
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    QStringList buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        buttons << button->text();
    save(&dialog, "print-dialog");
    QVERIFY2(labels.contains(name), qPrintable(labels.join(u'|')));
    QVERIFY2(buttons.contains(print), qPrintable(buttons.join(u'|')));
    dialog.close();
}

// A network name longer than the 110-pixel box shows its end, shortened at the start, until the
// box has the focus; the port opened is the whole name, which is also the tool tip.
void DesktopFitTest::longPortNameShowsItsHostEnd()
{
    Desk desk;
    PortBox* box = desk.form->CB_ComPort;
    const QString name = QStringLiteral("tcp://127.0.0.1:47111");
    box->setEditText(name);
    auto* edit = qobject_cast<StartElidedEdit*>(box->lineEdit());
    QVERIFY(edit);
    // The shortening concerns the drawing alone. The box's text, which is what gets opened,
    // remains whole.
    QCOMPARE(box->currentText(), name);
    QCOMPARE(box->toolTip(), name);
    // U+2026 is the ellipsis. Without it, what is shown must be an end of the name, and more than
    // 8 characters in total means at least 8 of the name: ":47111" takes 6, so part of the host is
    // visible too.
    QVERIFY2(edit->shownText().startsWith(QChar(0x2026)), qPrintable(edit->shownText()));
    // The end of the name: the port and as much of the host as fits.
    QVERIFY2(name.endsWith(edit->shownText().mid(1)) && edit->shownText().size() > 8,
             qPrintable(edit->shownText()));
    const QString dir = qEnvironmentVariable("VANTRO_SCREENSHOTS");
    if (!dir.isEmpty())
        box->grab().save(dir + QStringLiteral("/port-box.png"));
    // With the focus the user edits the text, so the field has to show all of it. The focus may
    // arrive with a later event, hence the polling.
    box->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->shownText(), name);
}

// The bar's text is drawn in the highlighted text colour over the filled part and in the
// window's text colour over the rest, so no letter is lost at the edge between them.
void DesktopFitTest::progressTextReadableOnBothParts()
{
    // Drawn without a window around it: grab() renders the widget although it is not shown.
    LazyProgressBar bar;
    bar.setFont(arialFont(11));
    bar.resize(228, 18);
    bar.setFormat(QStringLiteral("%v / %m, још 00:12"));
    bar.showValue(50, 100);
    QPalette colours = bar.palette();
    // Three colours far apart, so that each pixel of text can be told by its colour. The filling
    // is dark blue, which neither of the two tests below takes for text.
    colours.setColor(QPalette::Highlight, QColor(0, 0, 160));
    colours.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    colours.setColor(QPalette::WindowText, QColor(200, 0, 0));
    bar.setPalette(colours);
    const QImage picture = bar.grab().toImage();
    // The limits are loose because letters are smoothed at their edges, where the text colour
    // mixes with the background.
    const auto yellow = [](const QColor& c) {
        return c.red() > 150 && c.green() > 150 && c.blue() < 110;
    };
    const auto red = [](const QColor& c) {
        return c.red() > 120 && c.green() < 90 && c.blue() < 90;
    };
    // Counts over the columns from up to but not including to, over the full height. The
    // comparison's bool adds 1 or 0.
    const auto count = [&](int from, int to, auto colour) {
        int n = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < picture.height(); ++y)
                n += colour(picture.pixelColor(x, y));
        }
        return n;
    };
    const int edge = bar.filledWidth();
    // 50 of 100 fills half of the 228 pixels, which is 114.
    QCOMPARE(edge, 114);
    // Columns 113 and 114, on either side of the edge, are left out, as smoothing may mix the
    // colours there. More than 10 pixels on each side show that text was really drawn; a zero
    // alone would also fit an empty bar.
    QVERIFY(count(0, edge - 1, yellow) > 10);
    QCOMPARE(count(0, edge - 1, red), 0);
    QVERIFY(count(edge + 1, bar.width(), red) > 10);
    QCOMPARE(count(edge + 1, bar.width(), yellow), 0);
    const QString dir = qEnvironmentVariable("VANTRO_SCREENSHOTS");
    if (!dir.isEmpty())
        picture.save(dir + QStringLiteral("/progress.png"));
}

// The traffic view opens beside the main window, not over its page buttons, and its place is
// remembered when it moves or closes.
void DesktopFitTest::trafficViewOpensBesideTheWindow()
{
    Desk desk;
    // A fixed place, so the room around the window does not depend on where the platform would put
    // it.
    desk.form->move(20, 20);
    QWidget* view = desk.form->dataViews()->openTraffic();
    QVERIFY(view->isVisible());
    // The offscreen screen has no room beside the window: the view leaves the top area and the
    // page buttons free.
    const QRect top(desk.form->mapToGlobal(QPoint(0, 0)),
                    desk.form->BtnTabOperateri->geometry().bottomRight() + QPoint(520, 1));
    QVERIFY2(!view->frameGeometry().intersects(top),
             qPrintable(QStringLiteral("%1,%2").arg(view->x()).arg(view->y())));
    // Moved away from the place it was given, so that what is stored on closing cannot be the
    // opening position.
    view->move(300, 200);
    view->close();
    // Closing the view hides it without destroying it, and its position is read again below.
    const QByteArray kept = desk.settings->windowGeometry(QStringLiteral("traffic"));
    QVERIFY(!kept.isEmpty());
    // A fresh widget takes the stored bytes, which shows that they can be restored and not just
    // that something was stored.
    QWidget again;
    QVERIFY(again.restoreGeometry(kept));
    QVERIFY((again.pos() - view->pos()).manhattanLength() <= 8); // the frame's width at most
}

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(DesktopFitTest)
#include "tst_desktopfit.moc"
