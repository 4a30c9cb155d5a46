/*
 * Uploads only the changed rows of a table, after a preview and a question. start() takes a plan
 * from the session and ends with a message if the register's contents are unknown, a row is bad or
 * nothing has changed; otherwise the confirmed plan goes to the session, through the
 * m_beforeUpload hook when one is set. The session's planUploaded signal then starts a read-back,
 * whose verified signal ends in readBackDone(). The grid's delegate reads the same tracker that
 * start() compares with, so marks and preview share one source.
 */
#include "changedupload.h"

#include "widgetlook.h"

#include "exchange/changes.h"
#include "exchange/suspicious.h"
#include "fields/amount.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace vantro {

namespace {

// The macro only marks the text for the translation tools under the context "Messages"; the
// constant stays the Serbian source text, and start() hands the notifier that string.
const QString kUnknown = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Није познато шта каса садржи. Прво прочитајте касу или урадите масован унос."));
const QString kNothing =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Нема измена за унос у касу."));
// The grid's own delegate, with the changed cells tinted.
class MarkDelegate : public CellEditDelegate
{
public:
    MarkDelegate(const ChangeTracker* tracker, QObject* parent)
        : CellEditDelegate(parent), m_tracker(tracker)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        CellEditDelegate::initStyleOption(option, index);
        // The tracker counts rows from 1, as row 0 of the table holds the captions: the model's
        // row 0 is its row 1. The tint is set after the base call, which could otherwise overwrite
        // it.
        if (m_tracker->isMarked(index.column(), index.row() + 1))
            option->backgroundBrush = QColor(255, 226, 140);
    }

private:
    const ChangeTracker* m_tracker;
};

} // namespace

ChangedUpload::ChangedUpload(TableSession* session, const PageServices& services, QWidget* page)
    : QObject(page), m_session(session), m_table(session->table()), m_services(services),
      m_page(page)
{
    m_session->followRegister();
    // Also when it was stopped and resumed: the read-back follows every end.
    connect(m_session, &TableSession::planUploaded, this,
            [this] { m_session->readBack(m_session->sent()); });
    connect(m_session, &TableSession::verified, this, &ChangedUpload::readBackDone);
}

void ChangedUpload::setView(QTableView* view)
{
    m_view = view;
    // The view does not take ownership of a delegate, so the view is also made its parent and
    // deletes it.
    view->setItemDelegate(new MarkDelegate(tracker(), view));
    connect(tracker(), &ChangeTracker::marksChanged, view->viewport(),
            qOverload<>(&QWidget::update));
}

void ChangedUpload::start()
{
    Notifier* notifier = m_services.notifier;
    const ChangeTracker* image = tracker();
    if (!image->known()) {
        notifier->showDialog(Titles::Information, kUnknown);
        return;
    }
    const UploadPlan plan = m_session->changes();
    if (plan.badRow) {
        // The cell the user changed is the one to look at first.
        int column = 1;
        // Looks for the first wire column whose cell is filled and differs from the value held in
        // the register. An emptied cell is passed over, since an empty text equals QString(); if
        // no column qualifies, column 1 stays selected.
        for (const int c : m_session->layout().wireColumns()) {
            if (m_table->cell(c, *plan.badRow) != QString() &&
                m_table->cell(c, *plan.badRow) != image->heldCell(c, *plan.badRow)) {
                column = c;
                break;
            }
        }
        select(*plan.badRow, column);
        notifier->setStatus(tr("Унос измена отказан: ред %1, колона „%2“")
                                .arg(*plan.badRow)
                                .arg(m_table->cell(column, 0)));
        if (plan.error.kind == ErrorKind::Data)
            notifier->showDialog(Titles::Attention, Texts::DataError);
        else
            notifier->showError(plan.error.text);
        return;
    }
    if (plan.rows.isEmpty()) {
        notifier->showDialog(Titles::Information, kNothing);
        return;
    }
    // What looks like a spreadsheet's damage comes first, and the question says so.
    const QList<Suspicion> found =
        findSuspicions(m_session->layout(), plan, systemDecimalSeparator());
    QString details = found.isEmpty() ? QString() : describeSuspicions(found, *m_table) + u'\n';
    for (const CellChange& change : plan.cells) {
        // The three texts go into one arg() call, which replaces their markers in a single pass.
        // With chained calls, a cell containing "%3" would itself be taken for a marker.
        details += tr("ред %1, %2: %3 → %4\n")
                       .arg(change.row)
                       .arg(m_table->cell(change.column, 0), change.before, change.after);
    }
    const QString question =
        countsCleared(plan.rows) +
        tr("Редова за унос: %1 (%2 захтева, око %3 s на линији). Послати у касу?")
            .arg(plan.rows.size())
            .arg(plan.frames())
            .arg(QLocale().toString(plan.lineSeconds(), 'f', 1));
    const QString warning =
        found.isEmpty()
            ? QString()
            : tr("Пажња: %1 измена личи на штету табеларног програма (водеће нуле, децимални "
                 "сепаратор, датуми, скуп знакова; види детаље).\n")
                  .arg(found.size());
    const QString note = m_questionNote ? u'\n' + m_questionNote(plan.rows) : QString();
    if (!m_services.dialogs.confirm(m_page, tr("Унос измена у касу"), warning + question + note,
                                    details))
        return;
    // The plan is captured by value, so the hook may call this after start() has returned, and
    // what is sent is the plan the user confirmed, whatever was edited since.
    const auto upload = [this, plan] { m_session->upload(plan); };
    if (m_beforeUpload)
        m_beforeUpload(plan.rows, upload);
    else
        upload();
}

QString ChangedUpload::countsCleared(const QList<int>& rows) const
{
    const QList<int> columns = m_session->layout().clearedByWrite();
    // The order matters: the first column is summed as turnover, the second as sold quantity. A
    // layout with any other number of such columns adds no line to the question.
    if (columns.size() != 2)
        return {};
    const QString separator = systemDecimalSeparator();
    quint64 turnover = 0;
    quint64 sold = 0;
    for (const int row : rows) {
        // Each sum is an integer at its own scale, 100 or 1000, and must be formatted with that
        // same scale below. A cell that does not parse counts as zero.
        const auto t = ParseAmount(m_table->cell(columns[0], row), 100, separator);
        const auto s = ParseAmount(m_table->cell(columns[1], row), 1000, separator);
        turnover += t ? *t : 0;
        sold += s ? *s : 0;
    }
    return tr("Упис поставља на нулу промет (%1) и продату количину (%2) ових редова у каси.\n")
        .arg(FormatAmount(turnover, 100, separator), FormatAmount(sold, 1000, separator));
}

void ChangedUpload::readBackDone(const QList<int>& differing)
{
    if (differing.isEmpty())
        return;
    select(differing.front(), 1);
    m_services.notifier->showDialog(
        Titles::Error, tr("Ови редови у каси нису какви су послати: %1").arg(rowList(differing)));
}

void ChangedUpload::select(int row, int column)
{
    if (!m_view)
        return;
    // Table rows start at 1 and model rows at 0, so table row 5 is model row 4.
    const QModelIndex cell = m_table->index(row - 1, column);
    m_view->setCurrentIndex(cell);
    m_view->scrollTo(cell);
}

} // namespace vantro
