#pragma once

#include "base/result.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vantro {

class AppSettings;
class Notifier;
class TextGrid;

// How the pages ask for a file name (OD and SD): the platform's dialogs, the table's default
// name offered, an existing file replaced without a question. An empty answer
// means the user cancelled. Tests put their own answers in.
struct FileDialogs
{
    using Ask = std::function<QString(QWidget* parent, const QString& defaultName)>;
    Ask openFile;
    Ask saveFile;
    // A question before something is sent: true to go on. `details` may list what it does.
    using Confirm = std::function<bool(QWidget* parent, const QString& title, const QString& text,
                                       const QString& details)>;
    Confirm confirm;
    // Another program's file: which of its columns (`titles`; 1-based in the answer) fills each
    // column of the table (`captions`, named by `keys`). The answer is a --columns spec such as
    // "number=1,price=3"; empty to cancel.
    using MatchColumns =
        std::function<QString(QWidget* parent, const QStringList& keys, const QStringList& captions,
                              const QStringList& titles)>;
    MatchColumns matchColumns;

    // With settings, each dialog opens in the folder it was last left in (else the working
    // directory) and remembers the folder of the file chosen.
    static FileDialogs platform(AppSettings* settings = nullptr);
};

// What every page needs besides its own table and exchanges: where to report, and how to ask
// for files. Held by value by each page; the notifier belongs to the main window.
struct PageServices
{
    Notifier* notifier = nullptr;
    FileDialogs dialogs;

    // The file buttons: ask, run the table's save or load, report. A save ends with the notice
    // that the data was written.
    using FileAction = std::function<Status(const QString& path)>;
    void saveFile(QWidget* parent, const QString& defaultName, const FileAction& save) const;
    void loadFile(QWidget* parent, const QString& defaultName, const FileAction& load) const;

    // A table file's load, with the column-matching step when the file's first row holds
    // another program's titles: `mapped` then loads by the answer, the table's own cells
    // standing for the columns not named (`kept`); cancelled, nothing changes.
    using MappedLoad = std::function<Status(const QString& spec, const TextGrid* kept)>;
    Status loadMatching(QWidget* parent, const TextGrid& table, const QString& path,
                        const QStringList& keys, const MappedLoad& mapped,
                        const std::function<Status()>& plain) const;
};

// The field separator of the table files for the user's decimal separator.
QChar fileSeparator();

// Where a page's group box coordinates start inside the page widget: the page view's sheet
// lies this far inside the stacked widget, so a box placed above the sheet's edge is not cut.
constexpr QPoint kSheetInset(4, 4);

} // namespace vantro
