#pragma once

#include "pageservices.h"

#include "articles/articletable.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDateTimeEdit;
class QPushButton;
class QTableWidget;

namespace vantro {

class TurnoverView;

// The history of the register on the port (Ctrl+H): its events, newest last, a chosen table
// event exported to a file, and the turnover view over a period drawn from the recorded reads.
class HistoryView : public QWidget
{
    Q_OBJECT
public:
    HistoryView(QString where, std::function<QString()> port, FileDialogs dialogs,
                Notifier* notifier, QWidget* parent = nullptr);

    void refresh();
    void exportChosen();
    // The turnover view of what sold between the two times.
    TurnoverView* showPeriod();

    QTableWidget* Events = nullptr;
    QPushButton* BtnExport = nullptr;
    QDateTimeEdit* From = nullptr;
    QDateTimeEdit* To = nullptr;
    QPushButton* BtnPeriod = nullptr;

private:
    QString m_where;
    std::function<QString()> m_port;
    FileDialogs m_dialogs;
    Notifier* m_notifier;
    ArticleTable m_sold; // the period's sales as an article table's turnover
    QPointer<TurnoverView> m_period;
};

} // namespace vantro
