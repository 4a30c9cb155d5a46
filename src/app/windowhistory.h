#pragma once

#include "pageservices.h"

#include "exchange/tableexchanges.h"
#include "history/historystore.h"

#include <QCommandLineOption>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QCommandLineParser;

namespace vantro {

class AppSettings;
class ChangedUpload;
class HistoryView;
class RecordChain;
class TForm1;
class TablePage;
class TextGrid;

// Keeps the window's reads and uploads in the history, as vantro-cli does: one event as each
// operation ends, with the rows it finished. A history that cannot be written is shown in the
// error box; the exchange itself is never touched.
class WindowHistory : public QObject
{
    Q_OBJECT
public:
    // `where`: an SQLite file or a postgresql:// URL; empty keeps nothing.
    WindowHistory(TForm1* window, QString where, FileDialogs dialogs = FileDialogs::platform(),
                  QObject* parent = nullptr);
    // The history window of the register on the port (Ctrl+H); none without a history.
    HistoryView* openView();
    ~WindowHistory() override;

    const QString& location() const { return m_where; }

    // --history FILE|URL (remembered) and --no-history.
    static QList<QCommandLineOption> options();
    // Where the window keeps its history: as given, else as last given, else the default file.
    static QString location(const QCommandLineParser& parser, AppSettings& settings);

private:
    void watch(const TablePage* page);
    void record(const TablePage* page, TableOp op, int exitCode);

    bool keep(const HistoryEvent& event);
    // Before the changed-rows upload: the rows' records read and kept, then `upload`.
    void saveTurnover(const TablePage* page, const QList<int>& rows, std::function<void()> upload);

    TForm1* m_window;
    QString m_where;
    FileDialogs m_dialogs;
    QPointer<HistoryView> m_view;
    std::unique_ptr<TextGrid> m_saved;
    std::unique_ptr<RecordChain> m_saveChain;
    HistoryEvent m_lastUpload; // what a read-back checks
};

} // namespace vantro
