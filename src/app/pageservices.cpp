#include "pageservices.h"

#include "fields/amount.h"
#include "files/csv.h"
#include "files/tablefiles.h"
#include "link/notifier.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vantro {

namespace {

QString askFile(QWidget* parent, const QString& defaultName, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Opening takes any name too; a file that is not there fails when it is opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(QDir::current());
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

FileDialogs FileDialogs::platform()
{
    FileDialogs dialogs;
    dialogs.openFile = [](QWidget* parent, const QString& defaultName) {
        return askFile(parent, defaultName, QFileDialog::AcceptOpen);
    };
    dialogs.saveFile = [](QWidget* parent, const QString& defaultName) {
        return askFile(parent, defaultName, QFileDialog::AcceptSave);
    };
    dialogs.confirm = [](QWidget* parent, const QString& title, const QString& text,
                         const QString& details) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Не"));
        box.setDetailedText(details);
        return box.exec() == QMessageBox::Yes;
    };
    return dialogs;
}

void PageServices::saveFile(QWidget* parent, const QString& defaultName,
                            const FileAction& save) const
{
    const QString path = dialogs.saveFile(parent, defaultName);
    if (path.isEmpty())
        return;
    if (const Status saved = save(path); !saved)
        notifier->showError(saved.error());
    else
        notifier->showDialog(Titles::Information, kSavedMessage);
}

void PageServices::loadFile(QWidget* parent, const QString& defaultName,
                            const FileAction& load) const
{
    const QString path = dialogs.openFile(parent, defaultName);
    if (path.isEmpty())
        return;
    if (const Status loaded = load(path); !loaded)
        notifier->showError(loaded.error());
}

QChar fileSeparator()
{
    return FieldSeparator(systemDecimalSeparator()).at(0);
}

} // namespace vantro
