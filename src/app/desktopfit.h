#pragma once

#include "i18n/language.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QLabel;
class QMenu;
class QShortcut;
class QToolButton;
class QPushButton;
class QTableView;

namespace vantro {

class AppSettings;
class TForm1;

// What makes the window fit a desktop, kept beside it: mnemonics on the page and main buttons,
// shortcuts for the page actions, accessible names and descriptions with labels tied to their
// fields, the ports remembered, and the language: a small button in the top area's free space
// (and the same menu on a right click on the window) that switches the window at once and is
// remembered for the next start. The window's own controls are neither moved nor re-captioned;
// a button only gains its mnemonic mark.
class DesktopFit : public QObject
{
    Q_OBJECT
public:
    // Without `translations` a language chosen takes effect at the next start only.
    DesktopFit(TForm1* window, AppSettings* settings, Language current,
               Translations* translations = nullptr);

    enum class Action { Read, Upload, Save, Load, Search, Print, SendChanges, DeleteBarcodes };
    struct Shortcut
    {
        Action action;
        QKeySequence keys;
    };
    static QList<Shortcut> shortcuts();

    // The current page's button for `action`, or null when the page has none.
    QPushButton* buttonFor(Action action) const;
    // What a shortcut does: clicks that button, unless it is off or the pages are locked.
    bool trigger(Action action);

    // The language chosen: remembered, and shown at once when the translations are at hand.
    QString chosenLanguage() const { return m_chosen; }
    void chooseLanguage(Language language);
    QToolButton* languageButton() const { return m_languageButton; }
    // Each language by its own name, whatever the window's language.
    static QString languageName(Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMnemonics();
    void addShortcuts();
    void addGridAndStopKeys();
    void watchModalDialogs();
    void describeControls();
    void describeButtons(QWidget* root);
    void describeGrid(QTableView* grid, const QString& name);
    void tieLabels(const QList<std::pair<QLabel*, QWidget*>>& buddies);
    void rememberPorts();
    void placeTrafficView();
    void showLanguageMenu(const QPoint& at);
    void fillLanguageMenu(QMenu* menu);
    void createLanguageButton();
    void markMnemonics();

    TForm1* m_window;
    AppSettings* m_settings;
    Language m_current;
    QString m_chosen;
    Translations* m_translations;
    QToolButton* m_languageButton = nullptr;
    QShortcut* m_stopKey = nullptr;
    QList<QPushButton*> m_marked; // the buttons with mnemonics, in the order they take letters
};

// Puts a mnemonic mark before the first letter of `caption` not in `taken` (which gains it).
QString withMnemonic(const QString& caption, QString& taken);

} // namespace vantro
