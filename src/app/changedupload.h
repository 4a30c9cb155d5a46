#pragma once

#include "exchange/tablesession.h"
#include "pageservices.h"

#include <QObject>

#include <functional>

class QTableView;
class QWidget;

namespace vantro {

// A page's "Унос измена у касу": the changed cells of the table's session marked in the grid,
// the preview and its question, then the session's upload of the changed rows and its
// read-back. Sits beside the page's own buttons and changes none of them; lives as long as the
// page.
class ChangedUpload : public QObject
{
    Q_OBJECT
public:
    ChangedUpload(TableSession* session, const PageServices& services, QWidget* page);

    ChangeTracker* tracker() { return m_session->image(); }
    // The grid that shows the marks and the rows to look at.
    void setView(QTableView* view);
    // The button.
    void start();

    // The check that follows an upload of the changed rows; the window's stop ends it too.
    ReadBack* readBack() { return m_session->readBackCheck(); }

    // What runs between the question and the upload (the history's read of the turnover the
    // write clears); it calls `upload` when the rows may be written. `note` adds a line to the
    // question about those rows.
    using BeforeUpload = std::function<void(const QList<int>& rows, std::function<void()> upload)>;
    using QuestionNote = std::function<QString(const QList<int>& rows)>;
    void setBeforeUpload(BeforeUpload before, QuestionNote note)
    {
        m_beforeUpload = std::move(before);
        m_questionNote = std::move(note);
    }

private:
    void readBackDone(const QList<int>& differing);
    // The preview's line on the turnover and sold quantity a write of `rows` clears.
    QString countsCleared(const QList<int>& rows) const;
    void select(int row, int column);

    TableSession* m_session;
    TextGrid* m_table;
    PageServices m_services;
    QWidget* m_page;
    QTableView* m_view = nullptr;
    BeforeUpload m_beforeUpload;
    QuestionNote m_questionNote;
};

} // namespace vantro
