#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vantro {

class TableSession;

class Notifier;
class RegisterLink;
class TableExchanges;

// The stop and resume buttons of the main window, the time left on the progress bar, and the
// mark of the tables whose last read did not reach their end. They stand in the free space of
// the top area, between the title's line and the page buttons.
class ChainControls : public QObject
{
    Q_OBJECT
public:
    struct Table
    {
        TableSession* session;
        QString caption; // the page button's source text, shown through shownText()
    };

    ChainControls(QWidget* area, RegisterLink* link, Notifier* notifier, QList<Table> tables,
                  QProgressBar* progress, QObject* parent = nullptr);

    QPushButton* BtnStop = nullptr;
    QPushButton* BtnResume = nullptr;
    QLabel* LblIncomplete = nullptr;

    void stop();
    void resume();
    // The buttons' states and the incomplete tables' mark afresh (also in a new language).
    void refresh();

private:
    void showIncomplete(const QString& mark);
    void showTimeLeft();
    // `byStop`: the stop ended it, and the status line says what the table holds.
    void interrupted(TableExchanges* exchanges, bool byStop);
    // The table whose read or upload ended early most recently and can go on.
    TableExchanges* resumable() const;

    RegisterLink* m_link;
    Notifier* m_notifier;
    QList<Table> m_tables;
    QProgressBar* m_progress;
    QString m_progressFormat;
    int m_shownSeconds = -1;              // the time left the bar shows
    QList<TableExchanges*> m_interrupted; // most recent last
};

} // namespace vantro
