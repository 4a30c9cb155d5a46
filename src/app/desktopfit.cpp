/*
 * Adds keyboard access, accessible descriptions, remembered ports and window position, and the
 * language choice to an existing main window. The constructor connects it all once; after that,
 * work arrives through signals, shortcuts and eventFilter(). Shortcuts end in a click on the
 * current page's own button, so keys and mouse share one path. Settings and translations may both
 * be null: without settings nothing is stored, and without translations a new language is not
 * applied to the running window.
 */
#include "desktopfit.h"

#include "appsettings.h"
#include "articlepage.h"
#include "chaincontrols.h"
#include "dataviews.h"
#include "departmentpage.h"
#include "guinotifier.h"
#include "link/registerlink.h"
#include "mainwindow.h"
#include "messagedialog.h"
#include "portbox.h"
#include "retranslation.h"
#include "search/searchdialog.h"
#include "tablepage.h"
#include "trafficview.h"
#include "turnoverview.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace vantro {

// Puts '&' before the first letter or digit not yet in `taken`, and adds that letter in lower
// case. With "a" taken, "Abc" becomes "A&bc" and `taken` becomes "ab". A caption whose letters are
// all taken comes back unmarked, so two buttons never share a letter chosen here.
QString withMnemonic(const QString& caption, QString& taken)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption.at(i).toLower();
        if (letter.isLetterOrNumber() && !taken.contains(letter)) {
            taken.append(letter);
            return caption.left(i) + u'&' + caption.mid(i);
        }
    }
    return caption;
}

namespace {

QString plain(const QString& caption)
{
    return QString(caption).remove(u'&');
}

// Name of the dynamic property in which markMnemonics() leaves a button's letter for
// keepMnemonic(); an empty value means the button got none.
constexpr char kMnemonicLetter[] = "vantroMnemonic";

// The button's caption with its mnemonic again after the window has re-captioned it.
void keepMnemonic(QPushButton* button)
{
    const QString caption = button->text();
    const QString letter = button->property(kMnemonicLetter).toString();
    // A caption that still has its mark is left alone, as a second '&' would spoil it.
    if (caption.contains(u'&') || letter.isEmpty())
        return;
    // The case is ignored because the letter may stand elsewhere in the new caption: a stored "C"
    // marks "Disconnect" as "Dis&connect". If the letter does not occur, the caption stays without
    // a mnemonic.
    const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        button->setText(caption.left(at) + u'&' + caption.mid(at));
}

// Ctrl+Tab and Ctrl+Shift+Tab in a grid of `window`, or in a cell's editor, move the focus out
// of the grid; every other key goes on as it came.
class GridTabKeys : public QObject
{
public:
    GridTabKeys(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This filter sees the events of the whole application, so the type is tested first; both
        // static casts below rely on this test.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Qt usually reports Shift+Tab as Key_Backtab, but Key_Tab with the Shift modifier is
        // accepted as well.
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            !(key->modifiers() & Qt::ControlModifier))
            return false;
        QTableView* grid = nullptr;
        for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget()) {
            if (auto* view = qobject_cast<QTableView*>(w))
                grid = view; // the outermost: a frozen column is a view inside its grid
        }
        // The walk up the parents can cross into other windows, so a grid that belongs to a dialog
        // is recognised here and keeps its keys.
        if (!grid || grid->window() != m_window)
            return false;
        leaveGrid(grid, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
        // Returning true consumes the key; otherwise the grid would handle it too.
        return true;
    }

private:
    static void leaveGrid(QTableView* grid, bool backwards);
    QWidget* m_window;
};

void GridTabKeys::leaveGrid(QTableView* grid, bool backwards)
{
    // The grid's own parts (its frozen column, an open editor) are passed over.
    QWidget* next = grid;
    // The focus chain is a ring, so the search ends at the grid again when no other widget
    // qualifies, and the focus then stays where it is. The body runs first because `next` starts
    // as the grid, which would end the loop at once.
    do {
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
    } while (next != grid &&
             (grid->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
              !next->isEnabled() || !next->isVisible() || next->window() != grid->window()));
    if (next != grid)
        next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

} // namespace

DesktopFit::DesktopFit(TForm1* window, AppSettings* settings, Language current,
                       Translations* translations)
    : QObject(window), m_window(window), m_settings(settings), m_current(current),
      m_chosen(languageCode(current)), m_translations(translations)
{
    addMnemonics();
    addShortcuts();
    addGridAndStopKeys();
    watchModalDialogs();
    describeControls();
    rememberPorts();
    createLanguageButton();
    // The placing hangs on the signal sent when the view is made, so this must be connected before
    // the view is first opened.
    placeTrafficView();
    QWidget* area = window->centralWidget();
    // With this policy a right click on the area emits the signal connected below instead of being
    // handled by the widget.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, &DesktopFit::showLanguageMenu);
}

QList<DesktopFit::Shortcut> DesktopFit::shortcuts()
{
    return {{Action::Read, QKeySequence(Qt::CTRL | Qt::Key_R)},
            {Action::Upload, QKeySequence(Qt::CTRL | Qt::Key_U)},
            {Action::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
            {Action::Load, QKeySequence(Qt::CTRL | Qt::Key_O)},
            {Action::Search, QKeySequence(Qt::CTRL | Qt::Key_F)},
            {Action::Print, QKeySequence(Qt::CTRL | Qt::Key_P)},
            {Action::SendChanges, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)},
            {Action::DeleteBarcodes, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)}};
}

void DesktopFit::addMnemonics()
{
    // The order is the priority for letters: the page buttons choose first, and the port and exit
    // buttons take from what is left.
    m_marked = m_window->pageButtons();
    m_marked << m_window->BtnCom << m_window->BtnBCCom << m_window->BtnExit;
    markMnemonics();
    // The port buttons change their caption as their port opens and closes.
    for (QPushButton* button : {m_window->BtnCom, m_window->BtnBCCom}) {
        // Slots run in the order they were connected, so this one follows any handler the window
        // connected to the same signal earlier and sees the caption that handler set.
        connect(m_window->link(), &RegisterLink::linkOpenChanged, button,
                [button] { keepMnemonic(button); });
        connect(button, &QPushButton::clicked, button, [button] { keepMnemonic(button); });
    }
}

// Each caption's letter is chosen afresh, since a new language's captions have other letters.
void DesktopFit::markMnemonics()
{
    QString taken;
    for (QPushButton* button : std::as_const(m_marked)) {
        // The old mark is removed first, so marking again after a change of language never leaves
        // two. The only '&' in the result is thus the new one, and it has a character after it.
        const QString marked = withMnemonic(plain(button->text()), taken);
        button->setText(marked);
        const qsizetype at = marked.indexOf(u'&');
        button->setProperty(kMnemonicLetter, at < 0 ? QString() : QString(marked.at(at + 1)));
    }
}

void DesktopFit::addShortcuts()
{
    for (const Shortcut& shortcut : shortcuts()) {
        auto* key = new QShortcut(shortcut.keys, m_window);
        // The lambda outlives the loop and the temporary list, so it takes its own copy of the
        // action.
        const Action action = shortcut.action;
        connect(key, &QShortcut::activated, this, [this, action] { trigger(action); });
    }
}

// Tab moves between a grid's cells, so Ctrl+Tab (and Ctrl+Shift+Tab) leaves the grid; Esc stops
// a running chain as the stop button does, and is left to the other controls otherwise.
void DesktopFit::addGridAndStopKeys()
{
    // Installed on the application because the key goes to whichever widget has the focus, which
    // may be a cell's editor and not the grid.
    qApp->installEventFilter(new GridTabKeys(m_window, this));
    QPushButton* stop = m_window->chainControls()->BtnStop;
    m_stopKey = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
    // An enabled shortcut would take Esc from the other controls even with nothing to stop, so it
    // is enabled only together with the stop button.
    m_stopKey->setEnabled(stop->isEnabled());
    connect(m_stopKey, &QShortcut::activated, stop, [stop] {
        if (stop->isEnabled())
            stop->click();
    });
    // eventFilter() catches the button's EnabledChange and keeps m_stopKey in step with it.
    stop->installEventFilter(this);
}

// A modal dialog that closes leaves the main window active again, so its shortcuts work at once.
void DesktopFit::watchModalDialogs()
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now || QApplication::activeModalWidget() || !m_window->isVisible())
            return;
        // The zero timer waits until the current event has been dealt with. The tests are then
        // repeated, because another window or dialog of the application may have become active in
        // the meantime. With m_window as context, the call is dropped if the window is destroyed
        // first.
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (!QApplication::activeModalWidget() && !QApplication::activeWindow() &&
                window->isVisible())
                window->activateWindow();
        });
    });
}

QPushButton* DesktopFit::buttonFor(Action action) const
{
    // value() gives null for an index outside the list, so a page without a table has no button
    // for any action.
    const TablePage* page = m_window->tablePages().value(m_window->Pages->currentIndex());
    if (!page)
        return nullptr;
    // The article page's own buttons.
    const auto* articles = qobject_cast<const ArticlePage*>(page);
    switch (action) {
    case Action::Read:
        return page->readButton();
    case Action::Upload:
        return page->uploadButton();
    case Action::Save:
        return page->fileWriteButton();
    case Action::Load:
        return page->fileReadButton();
    case Action::Search:
        return articles ? articles->BtnPretraga : nullptr;
    case Action::Print:
        return articles ? articles->BitBtn1 : nullptr;
    case Action::SendChanges:
        return page->changesButton();
    case Action::DeleteBarcodes:
        return articles ? articles->btnBrisanje : nullptr;
    }
    return nullptr;
}

bool DesktopFit::trigger(Action action)
{
    // An exchange in flight holds the pages; a key must not start another beside it.
    if (!m_window->link()->navigationEnabled())
        return false;
    QPushButton* button = buttonFor(action);
    // The button may be null, either because the page lacks this action or because its controls
    // are not made yet. One that is disabled or hidden is not clicked, so a key can do no more
    // than the mouse could.
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

void DesktopFit::tieLabels(const QList<std::pair<QLabel*, QWidget*>>& buddies)
{
    const QString rowField = tr("Поље реда који се уписује у касу");
    for (const auto& [label, field] : buddies) {
        label->setBuddy(field);
        // The name is read without its '&', which would otherwise become part of the spoken text.
        field->setAccessibleName(plain(label->text()));
        field->setAccessibleDescription(rowField);
    }
}

void DesktopFit::describeButtons(QWidget* root)
{
    // Keyed by object name, so renaming a button in the code that makes it silently loses its
    // description. The shortcuts named in the texts repeat those in shortcuts() and must be
    // changed along with them.
    const std::map<QString, QString> descriptions = {
        {QStringLiteral("BtnCom"), tr("Отвара или затвара порт касе")},
        {QStringLiteral("BtnBCCom"), tr("Отвара или затвара порт бар-код читача")},
        {QStringLiteral("BtnExit"), tr("Затвара портове и завршава програм")},
        {QStringLiteral("BtnTabArtikli"), tr("Приказује табелу артикала")},
        {QStringLiteral("BtnTabOdeljenja"), tr("Приказује табелу одељења")},
        {QStringLiteral("BtnTabOperateri"), tr("Приказује табелу касира")},
        {QStringLiteral("BtnReadArtikli"), tr("Чита табелу из касе (Ctrl+R)")},
        {QStringLiteral("BtnRPodO"), tr("Чита табелу из касе (Ctrl+R)")},
        {QStringLiteral("BtnKRead"), tr("Чита табелу из касе (Ctrl+R)")},
        {QStringLiteral("BtnAMasUnos"), tr("Шаље целу табелу у касу (Ctrl+U)")},
        {QStringLiteral("BtnOMasUnos"), tr("Шаље целу табелу у касу (Ctrl+U)")},
        {QStringLiteral("BtnKWrite"), tr("Шаље целу табелу у касу (Ctrl+U)")},
        {QStringLiteral("BtnWriteArtikli"), tr("Уписује ред из поља изнад табеле у касу")},
        {QStringLiteral("BtnWPodO"), tr("Уписује ред из поља изнад табеле у касу")},
        {QStringLiteral("BtnAFileRead"), tr("Учитава табелу из датотеке (Ctrl+O)")},
        {QStringLiteral("BtnOFileRead"), tr("Учитава табелу из датотеке (Ctrl+O)")},
        {QStringLiteral("BtnKFileRead"), tr("Учитава табелу из датотеке (Ctrl+O)")},
        {QStringLiteral("BtnAFileWrite"), tr("Уписује табелу у датотеку (Ctrl+S)")},
        {QStringLiteral("BtnOFileWrite"), tr("Уписује табелу у датотеку (Ctrl+S)")},
        {QStringLiteral("BtnKFileWrite"), tr("Уписује табелу у датотеку (Ctrl+S)")},
        {QStringLiteral("BtnAIzmene"), tr("Шаље у касу само измењене редове (Ctrl+Shift+U)")},
        {QStringLiteral("BtnOIzmene"), tr("Шаље у касу само измењене редове (Ctrl+Shift+U)")},
        {QStringLiteral("btnBrisanje"), tr("Брише баркодове свих артикала у каси (Ctrl+Shift+B)")},
        {QStringLiteral("BtnPretraga"), tr("Тражи артикал по бар-коду или називу (Ctrl+F)")},
        {QStringLiteral("BitBtn1"), tr("Приказује списак артикала за штампу (Ctrl+P)")},
    };
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        const auto found = descriptions.find(button->objectName());
        if (found == descriptions.end())
            continue;
        // A button without a caption would have an empty name, so it gets the word for printing. A
        // further button without text listed above would get the same name.
        button->setAccessibleName(button->text().isEmpty() ? tr("Штампа") : plain(button->text()));
        button->setAccessibleDescription(found->second);
    }
}

void DesktopFit::describeGrid(QTableView* grid, const QString& name)
{
    grid->setAccessibleName(name);
    // What the grid does: the department grid is not edited in place but filled by a read, a
    // file or the editor row's single write.
    grid->setAccessibleDescription(
        grid->editTriggers() == QAbstractItemView::NoEditTriggers
            ? tr("Само за читање: попуњава се читањем из касе, из фајла или уписом реда изнад")
            : tr("Ћелија се мења двоструким кликом или куцањем"));
}

void DesktopFit::describeControls()
{
    TForm1* w = m_window;
    tieLabels({{w->Label1, w->CB_ComPort}, {w->Label2, w->cbBCCom}});
    // These two replace the row-field description that tieLabels() has just given both port boxes,
    // so they must come after it.
    w->CB_ComPort->setAccessibleDescription(tr("Серијски порт на који је прикључена каса"));
    w->cbBCCom->setAccessibleDescription(tr("Серијски порт бар-код читача"));
    // The status line's text is its accessible name (a label's own), so a screen reader reads
    // what it says; the window's notifier announces each change.
    w->Status->setAccessibleDescription(tr("Стање"));
    w->LblGlavniNaziv->setAccessibleName(plain(w->LblGlavniNaziv->text()));
    // The port buttons' names follow their captions.
    for (QPushButton* button : {w->BtnCom, w->BtnBCCom}) {
        // A port button's caption changes at run time, and an accessible name set explicitly does
        // not follow it, so it is copied again on the same two signals that restore the mnemonic.
        connect(w->link(), &RegisterLink::linkOpenChanged, button,
                [button] { button->setAccessibleName(plain(button->text())); });
        connect(button, &QPushButton::clicked, button,
                [button] { button->setAccessibleName(plain(button->text())); });
    }

    const ArticlePage* a = w->TabArtikli;
    // The article page is described at once and not on its first show, so its controls must
    // already exist when this object is constructed.
    tieLabels({{a->LblBroj, a->CB_broj},
               {a->LblNaziv, a->EdtNaziv},
               {a->LblBarKod, a->EdtBarKod},
               {a->LblOdeljenje, a->CB_Odeljenje},
               {a->LblCena, a->EdtCena},
               {a->LblVAT, a->CB_VAT},
               {a->LblKolicina, a->EdtKolicina},
               {a->LblPododeljenje, a->CB_Pododeljenje}});
    describeGrid(a->sgArtikli, tr(a->entry().pageDesign.gridName));
    describeButtons(w->centralWidget());

    // The search dialog and the message dialog.
    TfrmTrazi* search = w->frmTrazi;
    search->EdtTrazi->setAccessibleName(tr("Текст за претрагу"));
    search->EdtTrazi->setAccessibleDescription(tr("Бар-код или део назива артикла"));
    for (QAbstractButton* button : search->findChildren<QAbstractButton*>()) {
        button->setAccessibleName(plain(button->text()));
        button->setAccessibleDescription(qobject_cast<QRadioButton*>(button)
                                             ? tr("Шта се тражи")
                                             : tr("Тражи следећи артикал који одговара"));
    }
    const std::pair<QPushButton*, QString> dialogButtons[] = {
        {w->Dialog->Button1, tr("Затвара поруку")},
        {w->Dialog->Button2, tr("Одустаје")},
        {w->Dialog->BtnExit, tr("Завршава програм")},
    };
    for (const auto& [button, description] : dialogButtons) {
        button->setAccessibleName(plain(button->text()));
        button->setAccessibleDescription(description);
    }

    // The other pages make their controls when first shown: they are described then.
    for (TablePage* page : w->tablePages()) {
        if (page != a)
            page->installEventFilter(this);
    }
}

bool DesktopFit::eventFilter(QObject* watched, QEvent* event)
{
    // Stores the traffic view's geometry each time it is moved or hidden; a resize alone is stored
    // with the next of these. Returning false lets the view receive the event as well.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Move) && m_settings &&
        watched == m_window->dataViews()->traffic()) {
        m_settings->setWindowGeometry(QStringLiteral("traffic"),
                                      static_cast<QWidget*>(watched)->saveGeometry());
        return false;
    }
    if (event->type() == QEvent::EnabledChange && watched == m_window->chainControls()->BtnStop) {
        m_stopKey->setEnabled(m_window->chainControls()->BtnStop->isEnabled());
        return false;
    }
    // Everything but the first show of a table page goes to the base class. The page is checked
    // against the window's list, not just by its type.
    auto* page = qobject_cast<TablePage*>(watched);
    if (event->type() != QEvent::Show || !page || !m_window->tablePages().contains(page))
        return QObject::eventFilter(watched, event);
    // Removed at once, so a page is described only on its first show.
    watched->removeEventFilter(this);
    // A filter runs before the widget receives the event, so the page may not have made its
    // controls yet; the pointers used below would then be null.
    page->ensureBuilt();
    if (DepartmentPage* d = qobject_cast<DepartmentPage*>(page)) {
        tieLabels({{d->LblBrojOd, d->CB_brOd},
                   {d->LblNazivOd, d->EdtNazivOd},
                   {d->LblCenaOd, d->EdtCenaOd},
                   {d->LblOdOd, d->CB_OdOd},
                   {d->LblVATOd, d->CB_VATOd}});
    }
    describeGrid(page->grid(), tr(page->entry().pageDesign.gridName));
    describeButtons(page);
    return QObject::eventFilter(watched, event);
}

// The traffic view opens where it was last left, else beside the main window (right of it, or
// left where the screen has no room), never over the page buttons.
void DesktopFit::placeTrafficView()
{
    connect(m_window->dataViews(), &DataViews::trafficMade, this, [this](TrafficView* view) {
        const QByteArray kept =
            m_settings ? m_settings->windowGeometry(QStringLiteral("traffic")) : QByteArray();
        // restoreGeometry() returns false for data it cannot use, and the view is then placed as
        // if nothing had been stored.
        if (kept.isEmpty() || !view->restoreGeometry(kept)) {
            const QRect main = m_window->frameGeometry();
            // Without a screen to ask, an area twice the window's size from its top left corner
            // stands in for it.
            const QRect screen = m_window->screen() ? m_window->screen()->availableGeometry()
                                                    : QRect(main.topLeft(), main.size() * 2);
            const QSize size = view->size();
            // QRect::right() is the last column inside, hence the +1. On a screen 1280 wide with
            // the main window at 100 and 800 wide, x is 900. A view 500 wide would end at 1400, so
            // x becomes 100 - 500 = -400, which is off the screen too, and the branch below sets
            // it to 1280 - 500 = 780.
            int x = main.right() + 1;
            int y = std::max(screen.top(), main.top());
            if (x + size.width() > screen.right() + 1)
                x = main.left() - size.width();
            if (x < screen.left()) {
                // No room on either side: over the grid, below the top area and page buttons.
                const QPoint below = m_window->PageControl1->mapToGlobal(QPoint(0, 24));
                x = std::max(screen.left(), screen.right() + 1 - size.width());
                // Kept on the screen even if the main window itself lies partly above it.
                y = std::max(screen.top(), below.y());
            }
            view->move(x, y);
        }
        view->installEventFilter(this);
    });
}

void DesktopFit::rememberPorts()
{
    if (!m_settings)
        return;
    connect(m_window->link(), &RegisterLink::linkOpenChanged, this, [this](bool open) {
        // The port is stored only once the link has opened, so a choice that was never opened does
        // not replace the last one that worked.
        if (open)
            m_settings->setRegisterPort(m_window->CB_ComPort->currentText());
    });
    // After the window's own handler: the box is locked once the scanner port is open.
    connect(m_window->BtnBCCom, &QPushButton::clicked, this, [this] {
        if (!m_window->cbBCCom->isEnabled())
            m_settings->setScannerPort(m_window->cbBCCom->currentText());
    });
}

// The names are not passed through tr(): each language is written in its own words, so its readers
// can find it whatever language the window is in.
QString DesktopFit::languageName(Language language)
{
    switch (language) {
    case Language::Latin:
        return QStringLiteral("Srpski (latinica)");
    case Language::English:
        return QStringLiteral("English");
    case Language::Cyrillic:
        break;
    }
    return QStringLiteral("Српски (ћирилица)");
}

void DesktopFit::chooseLanguage(Language language)
{
    // m_chosen is what the menu ticks and the settings keep, while m_current is the language the
    // window is running in. They differ when there are no translations to install and the choice
    // waits for the next start.
    m_chosen = languageCode(language);
    if (m_settings)
        m_settings->setLanguage(m_chosen);
    if (!m_translations) {
        // Going back to the running language clears the status line, since no change is pending
        // any more.
        m_window->notifier()->setStatus(
            language == m_current ? QString()
                                  : tr("Изабрани језик важи од следећег покретања програма."));
        return;
    }
    // Tested only after the choice has been stored, so choosing the running language again still
    // saves it.
    if (language == m_current)
        return;
    m_current = language;
    // The order matters: the new texts must be installed before the widgets fetch them, and the
    // mnemonics are chosen from the captions the widgets then have.
    m_translations->install(language);
    retranslateWidgets(*m_translations);
    markMnemonics();
    m_window->chainControls()->refresh();
    // The charts are drawn with their texts in them.
    if (TurnoverView* turnover = m_window->dataViews()->turnover())
        turnover->refresh();
    // languageName() is not a translated text, so the button's caption is set here.
    m_languageButton->setText(languageName(language));
}

// In the top area's free space, left of the stop and resume buttons, under the title.
void DesktopFit::createLanguageButton()
{
    m_languageButton = new QToolButton(m_window->centralWidget());
    m_languageButton->setObjectName(QStringLiteral("BtnJezik"));
    m_languageButton->setGeometry(4, 39, 124, 23);
    m_languageButton->setText(languageName(m_current));
    m_languageButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_languageButton->setPopupMode(QToolButton::InstantPopup);
    m_languageButton->setAccessibleName(tr("Језик"));
    m_languageButton->setToolTip(tr("Језик прозора"));
    m_languageButton->setAccessibleDescription(tr("Језик прозора"));
    auto* menu = new QMenu(m_languageButton);
    menu->setObjectName(QStringLiteral("LanguageButtonMenu"));
    // Refilled at each opening, so the tick follows m_chosen even when the language was chosen
    // from the context menu.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        fillLanguageMenu(menu);
    });
    m_languageButton->setMenu(menu);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_languageButton->show();
}

void DesktopFit::fillLanguageMenu(QMenu* menu)
{
    // An action group is exclusive by default, so only one language can be ticked.
    auto* group = new QActionGroup(menu);
    for (const Language language : {Language::Cyrillic, Language::Latin, Language::English}) {
        QAction* action = menu->addAction(languageName(language));
        action->setCheckable(true);
        action->setChecked(languageCode(language) == m_chosen);
        group->addAction(action);
        // triggered is not emitted by setChecked(), so filling the menu never changes the
        // language.
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
}

void DesktopFit::showLanguageMenu(const QPoint& at)
{
    QMenu menu(m_window);
    menu.setObjectName(QStringLiteral("LanguageMenu"));
    // The submenu's title says when the choice takes effect: at once with translations, otherwise
    // from the next start.
    fillLanguageMenu(
        menu.addMenu(m_translations ? tr("Језик") : tr("Језик (од следећег покретања)")));
    // The position arrives in the central widget's coordinates, while exec() expects screen
    // coordinates. It returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(m_window->centralWidget()->mapToGlobal(at));
}

} // namespace vantro
