#include "tablesession.h"

namespace vantro {

namespace {

const ChainTexts kReadBackTexts{
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Провера уписаних редова...")), QString(), false,
    false, false};
const QString kVerified = QStringLiteral(
    QT_TRANSLATE_NOOP("Messages", "Провера: уписани редови су у каси какви су послати."));

} // namespace

TableSession::TableSession(RegisterLink* link, TableExchanges* exchanges, TextGrid* table,
                           QObject* parent)
    : QObject(parent), m_link(link), m_exchanges(exchanges), m_table(table),
      m_image(exchanges->layout(), table), m_readBack(link, exchanges->layout())
{
    connect(m_exchanges, &TableExchanges::finished, this, [this](TableOp op) {
        if (op == TableOp::Read) {
            if (m_following)
                m_image.remember();
        } else if (op == TableOp::Upload && m_uploading &&
                   m_exchanges->rowChain()->chainRows() == m_sent.rows) {
            // Also when it was stopped and resumed.
            m_uploading = false;
            if (m_following)
                clearCounts(m_sent.rows);
            emit planUploaded();
        } else if (!m_following) {
            return;
        } else if (op == TableOp::Upload) {
            clearCounts(planUpload(layout(), *m_table).rows);
            m_image.remember();
        } else if (op == TableOp::Write && m_exchanges->writtenRow() > 0) {
            // The single write copied what it sent into the row.
            clearCounts({m_exchanges->writtenRow()});
            m_image.remember({m_exchanges->writtenRow()});
        }
    });
    connect(&m_readBack, &ReadBack::finished, this, [this](const QList<int>& differing) {
        if (m_following) {
            QList<int> good;
            for (const int row : std::as_const(m_checked.rows)) {
                if (!differing.contains(row))
                    good.append(row);
            }
            m_image.remember(good);
        }
        if (differing.isEmpty())
            m_link->notifier()->setStatus(kVerified);
        emit verified(differing);
    });
    connect(link, &RegisterLink::portFailed, this, &TableSession::readEnded);
}

void TableSession::followRegister()
{
    if (m_following)
        return;
    m_following = true;
    // A read that ended early: what it finished is known, what it did not reach is not.
    connect(m_exchanges, &TableExchanges::stopped, this, &TableSession::readEnded);
    connect(m_exchanges, &TableExchanges::cancelled, this, &TableSession::readEnded);
    if (RecordChain* chain = m_exchanges->rowChain()) {
        connect(chain, &RecordChain::standing, this, &TableSession::readEnded);
        connect(chain, &RecordChain::readForgotten, this, [this] { m_image.tableFilled(); });
        // The chain has said so on the status line; the rows show as changes to send again.
        connect(chain, &RecordChain::writesSettled, this,
                [this](const QList<int>& inDoubt) { m_image.doubt(inDoubt); });
    }
}

void TableSession::readEnded()
{
    if (const RecordChain* chain = m_exchanges->rowChain();
        m_following && chain && chain->rowKind() == RecordChain::Kind::Read &&
        chain->readIncomplete())
        m_image.readEnded(chain->rowsRead(), chain->readRows());
}

void TableSession::upload(const UploadPlan& plan)
{
    m_sent = plan;
    m_uploading = true;
    m_exchanges->uploadRows(plan);
}

void TableSession::readBack(const UploadPlan& written)
{
    m_checked = written;
    m_readBack.start(written, kReadBackTexts);
}

// The register counts a written row's turnover and sold quantity from zero again; the grid
// shows them so.
void TableSession::clearCounts(const QList<int>& rows)
{
    const QList<int> columns = layout().clearedByWrite();
    if (columns.isEmpty() || rows.isEmpty())
        return;
    m_table->beginBulkChange();
    for (const int row : rows) {
        for (const int column : columns)
            m_table->setCell(column, row, QStringLiteral("0"));
    }
    m_table->endBulkChange();
}

} // namespace vantro
