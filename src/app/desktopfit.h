#pragma once

#include "i18n/language.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QLabel;
class QPushButton;
class QTableView;

namespace vantro {

class AppSettings;
class TForm1;

// What makes the window fit a desktop, kept beside it: mnemonics on the page and main buttons,
// shortcuts for the page actions, accessible names and descriptions with labels tied to their
// fields, the ports remembered, and the language menu (a context menu on the window) that
// sets the language of the next start. The window's own controls are neither moved nor
// re-captioned; a button only gains its mnemonic mark.
class DesktopFit : public QObject
{
    Q_OBJECT
public:
    DesktopFit(TForm1* window, AppSettings* settings, Language current);

    enum class Action { Read, Upload, Save, Load, Search, Print };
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

    // The language menu's texts and choice, for the tests.
    QString chosenLanguage() const { return m_chosen; }
    void chooseLanguage(Language language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMnemonics();
    void addShortcuts();
    void describeControls();
    void describeButtons(QWidget* root);
    void describeGrid(QTableView* grid, const QString& name);
    void tieLabels(const QList<std::pair<QLabel*, QWidget*>>& buddies);
    void rememberPorts();
    void showLanguageMenu(const QPoint& at);

    TForm1* m_window;
    AppSettings* m_settings;
    Language m_current;
    QString m_chosen;
};

// Puts a mnemonic mark before the first letter of `caption` not in `taken` (which gains it).
QString withMnemonic(const QString& caption, QString& taken);

} // namespace vantro
