/*
 * Lists recorded events in a table, exports the selected one and opens a turnover view for a
 * chosen period. Each of the three operations opens the history store afresh and reports a failure
 * through the notifier, leaving what was on show untouched. refresh fills the table from which
 * exportChosen later takes its event number, while showPeriod fills the article table that the
 * turnover view is given by address.
 */
#include "historyview.h"

#include "turnoverview.h"
#include "windowplugins.h"

#include "fields/amount.h"
#include "files/csv.h"
#include "history/historyexport.h"
#include "history/historyrows.h"
#include "history/historystore.h"
#include "link/notifier.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vantro {

// The Qt::Window flag makes this a separate window even with a parent, which still deletes it.
HistoryView::HistoryView(QString where, std::function<QString()> port, FileDialogs dialogs,
                         Notifier* notifier, QWidget* parent)
    : QWidget(parent, Qt::Window), m_where(std::move(where)), m_port(std::move(port)),
      m_dialogs(std::move(dialogs)), m_notifier(notifier)
{
    setObjectName(QStringLiteral("HistoryView"));
    setWindowTitle(tr("Историја касе"));
    Events = new QTableWidget(0, 7, this);
    Events->setObjectName(QStringLiteral("Events"));
    Events->setHorizontalHeaderLabels(
        {tr("Бр."), tr("Време"), tr("Каса"), tr("Врста"), tr("Табела"), tr("Редова"), tr("Излаз")});
    Events->setSelectionBehavior(QAbstractItemView::SelectRows);
    Events->setSelectionMode(QAbstractItemView::SingleSelection);
    Events->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Events->verticalHeader()->hide();
    Events->horizontalHeader()->setStretchLastSection(true);
    BtnExport = new QPushButton(tr("Извоз у датотеку..."), this);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    // Opened on the 15th, the period runs from the 8th at 00:00 to the 15th at 23:59.
    From = new QDateTimeEdit(QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0)), this);
    To = new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(23, 59)), this);
    for (QDateTimeEdit* edit : {From, To}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    BtnPeriod = new QPushButton(tr("Промет за период"), this);
    BtnPeriod->setObjectName(QStringLiteral("BtnPeriod"));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(tr("Од"), this));
    period->addWidget(From);
    period->addWidget(new QLabel(tr("до"), this));
    period->addWidget(To);
    period->addWidget(BtnPeriod);
    period->addStretch();
    period->addWidget(BtnExport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Events);
    layout->addLayout(period);
    resize(760, 420);

    connect(BtnExport, &QPushButton::clicked, this, &HistoryView::exportChosen);
    connect(BtnPeriod, &QPushButton::clicked, this, &HistoryView::showPeriod);
}

void HistoryView::refresh()
{
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    HistoryFilter filter;
    // The port is asked for at every refresh, so a change of port shows in the next listing.
    filter.reg = m_port();
    // A store that did not open becomes a failed result carrying its error, so the one check below
    // covers both opening and querying.
    const auto found = store ? store->events(filter) : Result<QList<HistoryEvent>>::fail(error);
    if (!found) {
        m_notifier->showError(tr("Историја није доступна: %1").arg(found.error()));
        return;
    }
    Events->setRowCount(int(found->size()));
    for (int i = 0; i < found->size(); ++i) {
        const HistoryEvent& e = found->at(i);
        // The event number must stay in the first column, because exportChosen reads it back from
        // there. An event that is not complete gets a star after its exit code, such as "0 *".
        const QStringList cells = {QString::number(e.id),
                                   e.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                   e.reg.shown(),
                                   e.kind,
                                   e.table,
                                   QString::number(e.rowCount),
                                   QString::number(e.exitCode) +
                                       (e.complete ? QString() : QStringLiteral(" *"))};
        // The table owns its items and setItem deletes the one it replaces, so repeated refreshes
        // do not pile up memory.
        for (int c = 0; c < cells.size(); ++c)
            Events->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    if (!found->isEmpty())
        Events->scrollToBottom();
}

void HistoryView::exportChosen()
{
    const QList<QTableWidgetItem*> chosen = Events->selectedItems();
    if (chosen.isEmpty())
        return;
    // The selection holds the cells of one whole row, so whichever comes first leads to the right
    // row.
    const qint64 id = Events->item(chosen.first()->row(), 0)->text().toLongLong();
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    const auto event = store ? store->event(id) : Result<HistoryEvent>::fail(error);
    if (!event) {
        m_notifier->showError(tr("Историја није доступна: %1").arg(event.error()));
        return;
    }
    // The event is fetched before the file dialog opens, so a failure is reported without first
    // asking for a name. Event 42 is offered as history-42.CSV, and an empty path ends the export
    // silently.
    const QString path = m_dialogs.saveFile(this, QStringLiteral("history-%1.CSV").arg(id));
    if (path.isEmpty())
        return;
    if (const Status saved = exportEvent(*event, path, FieldSeparator().at(0)); !saved)
        m_notifier->showError(saved.error());
}

TurnoverView* HistoryView::showPeriod()
{
    QString error;
    const auto store = HistoryStore::open(m_where, &error);
    const auto report = store ? store->sales(From->dateTime(), To->dateTime(), m_port())
                              : Result<SalesReport>::fail(error);
    if (!report) {
        m_notifier->showError(tr("Историја није доступна: %1").arg(report.error()));
        return nullptr;
    }
    // The view works on m_sold through a pointer, so the table is filled before the view is made
    // or refreshed.
    fillSoldTable(m_sold, *report, systemDecimalSeparator());
    // An existing view is used again with the new figures. The QPointer is null at first and after
    // the view has been destroyed, and then another is made.
    if (!m_period)
        m_period = makeTurnoverView(&m_sold, nullptr, m_dialogs, this);
    // Making the view can yield nothing; callers must expect null here as well as after a failed
    // query.
    if (!m_period)
        return nullptr;
    m_period->setWindowTitle(tr("Промет артикала од %1 до %2")
                                 .arg(From->dateTime().toString(From->displayFormat()),
                                      To->dateTime().toString(To->displayFormat())));
    m_period->refresh();
    m_period->show();
    m_period->raise();
    // Gaps do not cancel the result: the view is already on show and is still returned, and the
    // message gives the number of gaps.
    if (!report->gaps.isEmpty())
        m_notifier->showError(
            tr("Историја не објашњава цео период (празнина: %1); тај део није урачунат.")
                .arg(report->gaps.size()));
    return m_period;
}

} // namespace vantro
