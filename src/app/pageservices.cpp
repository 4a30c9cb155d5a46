/*
 * Supplies the file, question and column-matching dialogs the pages use, and the load and save
 * steps built on them. The dialogs are held as replaceable functions, with platform() filling in
 * the Qt ones. A page hands saveFile or loadFile an action; the path is asked for, the action runs
 * on it, and its status decides what the notifier shows. For files with another program's columns,
 * loadMatching lets the user pair columns before the load. An empty string from a dialog means the
 * user gave no answer, and nothing is loaded or saved then.
 */
#include "pageservices.h"

#include "appsettings.h"

#include "fields/amount.h"
#include "files/csv.h"
#include "files/tablefiles.h"
#include "grid/textgrid.h"
#include "link/notifier.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace vantro {

namespace {

// Runs one modal file dialog and returns the chosen path, or an empty string when it is cancelled.
// With null settings it works the same but neither recalls nor stores a folder.
QString askFile(QWidget* parent, const QString& defaultName, QFileDialog::AcceptMode mode,
                AppSettings* settings)
{
    const bool saving = mode == QFileDialog::AcceptSave;
    // The folder is remembered per direction and per default name, so saving a table in one place
    // does not change where it is next opened from.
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
                             // The indexes follow the order of the filters list above, so the two
                             // must change together. With a default name of ABC.CSV, index 1
                             // offers ABC.xlsx, index 2 offers ABC.ods and index 0 brings back
                             // ABC.CSV. The last filter, for all files, leaves the name as it is.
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
    // A remembered folder may have been deleted or be on a drive no longer attached; the current
    // directory then takes its place.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    dialog.setDirectory(folder);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    // Stored only after the dialog was accepted, so browsing and then cancelling leaves the
    // remembered folder unchanged.
    if (settings && !chosen.isEmpty())
        settings->setFolder(key, QFileInfo(chosen).absolutePath());
    return chosen;
}

} // namespace

// The functions keep the settings pointer itself, so the settings object has to outlive every copy
// of the returned dialogs. Null is allowed.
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
        // Enter declines by default, and since only Yes returns true, closing the box declines as
        // well.
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)
            ->setText(QCoreApplication::translate("vantro::PageServices", "Да"));
        box.button(QMessageBox::No)
            ->setText(QCoreApplication::translate("vantro::PageServices", "Не"));
        box.setDetailedText(details);
        return box.exec() == QMessageBox::Yes;
    };
    // Returns the pairing as "key=number" items joined by commas, with file columns numbered from
    // 1. Cancelling gives an empty string, and so does accepting with no column chosen.
    dialogs.matchColumns = [](QWidget* parent, const QStringList& keys, const QStringList& captions,
                              const QStringList& titles) {
        QDialog dialog(parent);
        dialog.setWindowTitle(QCoreApplication::translate("vantro::FileDialogs", "Колоне фајла"));
        auto* form = new QFormLayout(&dialog);
        form->addRow(new QLabel(QCoreApplication::translate(
            "vantro::FileDialogs",
            "Фајл има колоне другог програма. Изаберите колону фајла за сваку колону табеле; "
            "колоне без избора остају какве су у табели.")));
        QList<QComboBox*> boxes;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            auto* box = new QComboBox(&dialog);
            // The dash takes index 0, which makes a title's index in the box equal to its column
            // number: the third title is shown as "3: ..." and sits at index 3.
            box->addItem(QStringLiteral("—"));
            for (qsizetype t = 0; t < titles.size(); ++t)
                box->addItem(QStringLiteral("%1: %2").arg(t + 1).arg(titles[t]));
            // A title equal to the caption is preselected, so a match at position 4 of the list
            // selects box index 5. Without a match the first key falls back to file column 1 and
            // the others to the dash.
            const qsizetype same = titles.indexOf(captions.value(k));
            box->setCurrentIndex(same >= 0 ? int(same + 1) : (k == 0 ? 1 : 0));
            form->addRow(captions.value(k), box);
            boxes.append(box);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttons->button(QDialogButtonBox::Ok)
            ->setText(QCoreApplication::translate("vantro::FileDialogs", "Учитај"));
        buttons->button(QDialogButtonBox::Cancel)
            ->setText(QCoreApplication::translate("vantro::FileDialogs", "Откажи"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        form->addRow(buttons);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // Keys left at the dash are skipped: for keys a, b and c with choices 2, dash and 5 the
        // result is "a=2,c=5".
        QStringList spec;
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (boxes[k]->currentIndex() > 0)
                spec.append(keys[k] + u'=' + QString::number(boxes[k]->currentIndex()));
        }
        return spec.join(u',');
    };
    return dialogs;
}

// Tells the user of success as well as failure; a cancelled dialog ends silently.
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

// Only a failure is reported here; a successful load shows no message.
void PageServices::loadFile(QWidget* parent, const QString& defaultName,
                            const FileAction& load) const
{
    const QString path = dialogs.openFile(parent, defaultName);
    if (path.isEmpty())
        return;
    if (const Status loaded = load(path); !loaded)
        notifier->showError(loaded.error());
}

// Falls back to the plain load when there is no matching dialog, when the titles cannot be read,
// or when there are none to match. An error from reading the titles is not reported itself; the
// plain load's status is returned instead.
Status PageServices::loadMatching(QWidget* parent, const TextGrid& table, const QString& path,
                                  const QStringList& keys, const MappedLoad& mapped,
                                  const std::function<Status()>& plain) const
{
    if (!dialogs.matchColumns)
        return plain();
    const Result<QStringList> titles = foreignTitles(table, path, fileSeparator());
    if (!titles || titles->isEmpty())
        return plain();
    QStringList captions;
    // Row 0 holds the captions. Key k is paired with table column k, so the keys have to be listed
    // in the table's column order.
    for (qsizetype k = 0; k < keys.size(); ++k)
        captions.append(table.cell(int(k), 0));
    const QString spec = dialogs.matchColumns(parent, keys, captions, *titles);
    // No pairing counts as success, so the caller shows no error, and the table is left untouched.
    if (spec.isEmpty())
        return Status::ok();
    // The columns not named keep what the table holds now.
    QStringList headers;
    for (int c = 0; c < table.columns(); ++c)
        headers.append(table.cell(c, 0));
    // A separate copy, so the old values stay readable while the load changes the table. The
    // headers go in through the constructor, so copying starts at row 1. The copy lives only until
    // this method returns, so the mapped load must not hold on to the pointer.
    TextGrid kept(headers, table.rows());
    kept.beginBulkChange();
    for (int row = 1; row <= table.rows(); ++row) {
        for (int c = 0; c < table.columns(); ++c)
            kept.setCell(c, row, table.cell(c, row));
    }
    kept.endBulkChange();
    return mapped(spec, &kept);
}

// Worked out from the system's decimal separator on each call, and used for loading and saving
// alike. Taking the first character relies on FieldSeparator giving a non-empty text.
QChar fileSeparator()
{
    return FieldSeparator(systemDecimalSeparator()).at(0);
}

} // namespace vantro
