/*
 * Turns reports into changes of the window: text passes through the translation helpers, then goes
 * to the status label, the message dialog or a new error box.
 */
#include "guinotifier.h"

#include "i18n/language.h"
#include "messagedialog.h"
#include "portmessages.h"

#include <QLabel>
#include <QMessageBox>

namespace vantro {

QString errorBoxText(const QString& error)
{
    // "Port busy" gains a full stop, "Port busy?" stays as it is. The empty check must come first,
    // since back() needs a character.
    if (!error.isEmpty() && error.back().isLetterOrNumber())
        return error + u'.';
    return error;
}

GuiNotifier::GuiNotifier(QLabel* status, TDialog* dialog, QWidget* errorParent)
    : m_status(status), m_dialog(dialog), m_errorParent(errorParent)
{
}

void GuiNotifier::setStatus(const QString& text)
{
    const QString shown = shownText(text);
    if (shown == m_status->text())
        return;
    // The label has no accessible name of its own, so it announces its new text itself: once.
    m_status->setText(shown);
}

void GuiNotifier::showDialog(const QString& title, const QString& text)
{
    m_dialog->ShowDialog(title, windowPortText(text));
}

void GuiNotifier::showError(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, kProgramName, errorBoxText(shownText(text)),
                                QMessageBox::Ok, m_errorParent);
    // show() returns at once, so the box lives on the heap and deletes itself on closing; the
    // QPointer then turns null.
    box->setObjectName(QStringLiteral("ErrorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    m_lastErrorBox = box;
}

} // namespace vantro
