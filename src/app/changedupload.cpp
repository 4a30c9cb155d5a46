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

const QString kUnknown = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Није познато шта каса садржи. Прво прочитајте касу или урадите масован унос."));
const QString kNothing =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Нема измена за унос у касу."));
const QString kVerified = QStringLiteral(
    QT_TRANSLATE_NOOP("Messages", "Провера: уписани редови су у каси какви су послати."));
const ChainTexts kReadBackTexts{
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Провера уписаних редова...")), QString(), false,
    false, false};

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
        if (m_tracker->isMarked(index.column(), index.row() + 1))
            option->backgroundBrush = QColor(255, 226, 140);
    }

private:
    const ChangeTracker* m_tracker;
};

} // namespace

ChangedUpload::ChangedUpload(RegisterLink* link, TableExchanges* exchanges, TextGrid* table,
                             const PageServices& services, QWidget* page)
    : QObject(page), m_link(link), m_exchanges(exchanges), m_table(table), m_services(services),
      m_page(page), m_tracker(exchanges->layout(), table), m_readBack(link, exchanges->layout())
{
    // A complete read or upload leaves the register holding the table, a single write its row.
    // The register counts a written row's turnover and sold quantity from zero again; the grid
    // shows them so.
    connect(m_exchanges, &TableExchanges::finished, this, [this](TableOp op) {
        if (op == TableOp::Read) {
            m_tracker.remember();
        } else if (op == TableOp::Upload && m_uploading) {
            m_uploading = false;
            clearCounts(m_sent.rows);
            m_readBack.start(m_sent, kReadBackTexts);
        } else if (op == TableOp::Upload) {
            clearCounts(planUpload(*m_exchanges->layout(), *m_table).rows);
            m_tracker.remember();
        } else if (op == TableOp::Write && m_exchanges->writtenRow() > 0) {
            // The single write copied what it sent into the row.
            clearCounts({m_exchanges->writtenRow()});
            m_tracker.remember({m_exchanges->writtenRow()});
        }
    });
    connect(m_exchanges, &TableExchanges::stopped, this, [this] { m_uploading = false; });
    connect(m_exchanges, &TableExchanges::cancelled, this, [this] { m_uploading = false; });
    connect(m_link, &RegisterLink::noAnswer, this, [this] { m_uploading = false; });
    connect(&m_readBack, &ReadBack::finished, this, &ChangedUpload::readBackDone);
}

void ChangedUpload::setView(QTableView* view)
{
    m_view = view;
    view->setItemDelegate(new MarkDelegate(&m_tracker, view));
    connect(&m_tracker, &ChangeTracker::marksChanged, view->viewport(),
            qOverload<>(&QWidget::update));
}

void ChangedUpload::start()
{
    Notifier* notifier = m_services.notifier;
    if (!m_tracker.known()) {
        notifier->showDialog(Titles::Information, kUnknown);
        return;
    }
    const UploadPlan plan = m_tracker.plan();
    if (plan.badRow) {
        // The cell the user changed is the one to look at first.
        int column = 1;
        for (const int c : m_exchanges->layout()->wireColumns()) {
            if (m_table->cell(c, *plan.badRow) != QString() &&
                m_tracker.isMarked(c, *plan.badRow)) {
                column = c;
                break;
            }
        }
        select(*plan.badRow, column);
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
        findSuspicions(*m_exchanges->layout(), plan, systemDecimalSeparator());
    QString details = found.isEmpty() ? QString() : describeSuspicions(found, *m_table) + u'\n';
    for (const CellChange& change : plan.cells) {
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
    const auto upload = [this, plan] {
        m_sent = plan;
        m_uploading = true;
        m_exchanges->uploadRows(plan.rows);
    };
    if (m_beforeUpload)
        m_beforeUpload(plan.rows, upload);
    else
        upload();
}

QString ChangedUpload::countsCleared(const QList<int>& rows) const
{
    const QList<int> columns = m_exchanges->layout()->clearedByWrite();
    if (columns.size() != 2)
        return {};
    const QString separator = systemDecimalSeparator();
    quint64 turnover = 0;
    quint64 sold = 0;
    for (const int row : rows) {
        const auto t = ParseAmount(m_table->cell(columns[0], row), 100, separator);
        const auto s = ParseAmount(m_table->cell(columns[1], row), 1000, separator);
        turnover += t ? *t : 0;
        sold += s ? *s : 0;
    }
    return tr("Упис поставља на нулу промет (%1) и продату количину (%2) ових редова у каси.\n")
        .arg(FormatAmount(turnover, 100, separator), FormatAmount(sold, 1000, separator));
}

void ChangedUpload::clearCounts(const QList<int>& rows)
{
    const QList<int> columns = m_exchanges->layout()->clearedByWrite();
    if (columns.isEmpty() || rows.isEmpty())
        return;
    m_table->beginBulkChange();
    for (const int row : rows) {
        for (const int column : columns)
            m_table->setCell(column, row, QStringLiteral("0"));
    }
    m_table->endBulkChange();
}

void ChangedUpload::readBackDone(const QList<int>& differing)
{
    QList<int> good;
    for (const int row : m_sent.rows) {
        if (!differing.contains(row))
            good.append(row);
    }
    m_tracker.remember(good);
    if (differing.isEmpty()) {
        m_services.notifier->setStatus(kVerified);
        return;
    }
    select(differing.front(), 1);
    m_services.notifier->showDialog(
        Titles::Error, tr("Ови редови у каси нису какви су послати: %1").arg(rowList(differing)));
}

void ChangedUpload::select(int row, int column)
{
    if (!m_view)
        return;
    const QModelIndex cell = m_table->index(row - 1, column);
    m_view->setCurrentIndex(cell);
    m_view->scrollTo(cell);
}

} // namespace vantro
