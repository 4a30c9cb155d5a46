#include "pageservices.h"

#include "appsettings.h"

#include "fields/amount.h"
#include "files/csv.h"
#include "files/tablefiles.h"
#include "link/notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace vantro {

namespace {

QString askFile(QWidget* parent, const QString& defaultName, QFileDialog::AcceptMode mode,
                AppSettings* settings)
{
    const bool saving = mode == QFileDialog::AcceptSave;
    const QString key = (saving ? QStringLiteral("save/") : QStringLiteral("open/")) + defaultName;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Opening takes any name too; a file that is not there fails when it is opened.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The table files are named in capitals; a name in small letters is offered too.
    const QStringList filters = {
        QCoreApplication::translate("vantro::FileDialogs", "Табеле (*.CSV *.csv)"),
        QCoreApplication::translate("vantro::FileDialogs", "Excel радна свеска (*.xlsx)"),
        QCoreApplication::translate("vantro::FileDialogs", "OpenDocument табела (*.ods)"),
        QCoreApplication::translate("vantro::FileDialogs", "Све датотеке (*)")};
    dialog.setNameFilters(filters);
    // Saving: the type picked gives the offered name its extension.
    if (saving) {
        const QString base = QFileInfo(defaultName).completeBaseName();
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filters, base, defaultName](const QString& filter) {
                             const qsizetype index = filters.indexOf(filter);
                             if (index == 1 || index == 2)
                                 dialog.selectFile(base + (index == 1 ? QStringLiteral(".xlsx")
                                                                      : QStringLiteral(".ods")));
                             else if (index == 0)
                                 dialog.selectFile(defaultName);
                         });
    }
    // Qt's own dialog texts in the window's language where Qt has no translation of its own.
    dialog.setWindowTitle(
        saving ? QCoreApplication::translate("vantro::FileDialogs", "Упис у фајл")
               : QCoreApplication::translate("vantro::FileDialogs", "Читање из фајла"));
    dialog.setLabelText(QFileDialog::LookIn,
                        QCoreApplication::translate("vantro::FileDialogs", "Фасцикла:"));
    dialog.setLabelText(QFileDialog::FileName,
                        QCoreApplication::translate("vantro::FileDialogs", "Име датотеке:"));
    dialog.setLabelText(QFileDialog::FileType,
                        QCoreApplication::translate("vantro::FileDialogs", "Врста датотеке:"));
    dialog.setLabelText(QFileDialog::Accept,
                        saving ? QCoreApplication::translate("vantro::FileDialogs", "Упиши")
                               : QCoreApplication::translate("vantro::FileDialogs", "Отвори"));
    dialog.setLabelText(QFileDialog::Reject,
                        QCoreApplication::translate("vantro::FileDialogs", "Откажи"));
    QString folder = settings ? settings->folder(key) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    dialog.setDirectory(folder);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    if (settings && !chosen.isEmpty())
        settings->setFolder(key, QFileInfo(chosen).absolutePath());
    return chosen;
}

} // namespace

FileDialogs FileDialogs::platform(AppSettings* settings)
{
    FileDialogs dialogs;
    dialogs.openFile = [settings](QWidget* parent, const QString& defaultName) {
        return askFile(parent, defaultName, QFileDialog::AcceptOpen, settings);
    };
    dialogs.saveFile = [settings](QWidget* parent, const QString& defaultName) {
        return askFile(parent, defaultName, QFileDialog::AcceptSave, settings);
    };
    dialogs.confirm = [](QWidget* parent, const QString& title, const QString& text,
                         const QString& details) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)
            ->setText(QCoreApplication::translate("vantro::PageServices", "Да"));
        box.button(QMessageBox::No)
            ->setText(QCoreApplication::translate("vantro::PageServices", "Не"));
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
