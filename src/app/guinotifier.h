#pragma once

#include "link/notifier.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace vantro {

class TDialog;

inline const QString kProgramName = QStringLiteral("vantro-setup");

// The standard error box's text: the error's own words, with a full stop after a text that
// ends in a letter or a digit.
QString errorBoxText(const QString& error);

// Where the exchanges' reports land in the window: the status line, the message dialog, and an
// application-modal error box. Nothing here blocks, so a reply handler that reports an error
// returns before the user has read it. Owned by the main window.
class GuiNotifier : public Notifier
{
public:
    GuiNotifier(QLabel* status, TDialog* dialog, QWidget* errorParent);

    void setStatus(const QString& text) override;
    void showDialog(const QString& title, const QString& text) override;
    void showError(const QString& text) override;

    // The error box shown last, while it is open.
    QMessageBox* lastErrorBox() const { return m_lastErrorBox; }

private:
    QLabel* m_status;
    TDialog* m_dialog;
    QWidget* m_errorParent;
    QPointer<QMessageBox> m_lastErrorBox;
};

} // namespace vantro
