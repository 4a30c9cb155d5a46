/*
 * Puts the texts of the living widgets into the new language without rebuilding them. For each
 * text it finds the translation source it came from, sets the new translation and stores that
 * source on the object as a dynamic property for the next change. Actions and table models are
 * gathered during the pass over the widgets and done after it, once each, because several widgets
 * can share them. A text with no known source, such as data, is left as it is.
 */
#include "retranslation.h"

#include "grid/textgrid.h"
#include "i18n/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>

namespace vantro {

namespace {

// The text again in the new language; a caption's mnemonic mark is dropped on the way (the
// window puts its marks back for the new captions). Each text's origin is kept on its object,
// so two texts that read the same in one language (two sources both "OK" in English) each go
// back to their own.
template <typename Get, typename Set>
void again(const Translations& translations, QObject* owner, const char* slot, Get get, Set set)
{
    const QString shown = get();
    if (shown.isEmpty())
        return;
    // Each text of an object has its own property, such as "vantroOrigin.text" or
    // "vantroOrigin.item2", so a caption and a tool tip do not overwrite each other's origin.
    const QByteArray key = QByteArrayLiteral("vantroOrigin.") + slot;
    // Four entries: context, source, disambiguation, and the text as it was left last time. If the
    // text shown now differs from the last entry by more than its marks, the program has changed
    // it since, and the stored origin no longer applies. With no property yet the list is empty.
    const QStringList kept = owner->property(key.constData()).toStringList();
    std::optional<Translations::Origin> origin;
    // The window may have put a mnemonic mark in since.
    if (kept.size() == 4 && QString(kept.at(3)).remove(u'&') == QString(shown).remove(u'&')) {
        origin = Translations::Origin{kept.at(0).toUtf8(), kept.at(1).toUtf8(),
                                      kept.at(2).isNull() ? QByteArray() : kept.at(2).toUtf8()};
    } else {
        // Looked up as it stands first, since a source text may itself contain the mark; only then
        // without it.
        origin = translations.originOf(shown);
        if (!origin && shown.contains(u'&'))
            origin = translations.originOf(QString(shown).remove(u'&'));
    }
    if (!origin)
        return;
    const QString text = Translations::translated(*origin);
    // An unchanged text is not set again, which spares the object a needless update.
    if (text != shown)
        set(text);
    // Stored even when the text did not change, so the origin is known before the next language.
    // The text is read back with get() because the next comparison is with what the object
    // returns, not with what it was given. A missing disambiguation stays null and does not become
    // an empty one.
    owner->setProperty(key.constData(), QStringList{QString::fromUtf8(origin->context),
                                                    QString::fromUtf8(origin->source),
                                                    origin->disambiguation.isNull()
                                                        ? QString()
                                                        : QString::fromUtf8(origin->disambiguation),
                                                    get()});
}

} // namespace

// Hidden widgets are covered as well. An action attached to no widget, or a grid that no
// QTableView shows directly, is not reached.
void retranslateWidgets(const Translations& translations)
{
    const auto each = [&](QObject* owner, const char* slot, auto get, auto set) {
        again(translations, owner, slot, get, set);
    };
    QSet<TextGrid*> grids;
    QSet<QAction*> actions;
    // The tests are separate and not alternatives: one widget can have a caption, a window title
    // and a tool tip.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            each(
                label, "text", [&] { return label->text(); },
                [&](const QString& t) { label->setText(t); });
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            each(
                button, "text", [&] { return button->text(); },
                [&](const QString& t) { button->setText(t); });
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            each(
                box, "title", [&] { return box->title(); },
                [&](const QString& t) { box->setTitle(t); });
        // Only the placeholder; what the user typed is not touched.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            each(
                edit, "placeholder", [&] { return edit->placeholderText(); },
                [&](const QString& t) { edit->setPlaceholderText(t); });
        // An editable box is passed over, since its entries can be data, like the names in the
        // port box. The slot goes by position; if the entries have moved, the comparison with the
        // stored text notices and the origin is looked up afresh.
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i) {
                const QByteArray slot = "item" + QByteArray::number(i);
                each(
                    combo, slot.constData(), [&] { return combo->itemText(i); },
                    [&](const QString& t) { combo->setItemText(i, t); });
            }
        }
        if (auto* view = qobject_cast<QTableView*>(widget)) {
            if (auto* grid = qobject_cast<TextGrid*>(view->model()))
                grids.insert(grid);
        }
        if (widget->isWindow())
            each(
                widget, "title", [&] { return widget->windowTitle(); },
                [&](const QString& t) { widget->setWindowTitle(t); });
        each(
            widget, "toolTip", [&] { return widget->toolTip(); },
            [&](const QString& t) { widget->setToolTip(t); });
        each(
            widget, "name", [&] { return widget->accessibleName(); },
            [&](const QString& t) { widget->setAccessibleName(t); });
        each(
            widget, "description", [&] { return widget->accessibleDescription(); },
            [&](const QString& t) { widget->setAccessibleDescription(t); });
        // A menu is a widget too, so its entries are gathered here along with those of windows and
        // tool bars.
        for (QAction* action : widget->actions())
            actions.insert(action);
    }
    for (QAction* action : std::as_const(actions)) {
        // The text goes before the tool tip: an action without a tip of its own returns one made
        // from its text. By then that is already in the new language, so nothing is set and the
        // tip keeps following the text. The other way round, the derived tip would be fixed as the
        // action's own.
        each(
            action, "text", [&] { return action->text(); },
            [&](const QString& t) { action->setText(t); });
        each(
            action, "toolTip", [&] { return action->toolTip(); },
            [&](const QString& t) { action->setToolTip(t); });
    }
    for (TextGrid* grid : std::as_const(grids)) {
        // Only row 0 is translated, each column under its own slot on the grid; the rows below are
        // left alone.
        for (int column = 0; column < grid->columns(); ++column) {
            const QByteArray slot = "header" + QByteArray::number(column);
            each(
                grid, slot.constData(), [&] { return grid->cell(column, 0); },
                [&](const QString& t) { grid->setCell(column, 0, t); });
        }
    }
}

} // namespace vantro
