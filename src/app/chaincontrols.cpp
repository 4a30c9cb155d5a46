/*
 * Drives the stop and resume buttons, the mark for incompletely read tables and the time left on
 * the progress bar, for all tables on one link. Signals from each table's exchanges, row chain and
 * read-back end up in refresh(), which works out the buttons and the mark anew from the current
 * state. Interrupted exchanges are kept in m_interrupted with the latest last, and resume() takes
 * the latest one that can still go on. Stopping is just a request: the list changes when the
 * exchanges report back.
 */
#include "chaincontrols.h"

#include "i18n/language.h"

#include "widgetlook.h"

#include "exchange/tableexchanges.h"
#include "exchange/tablesession.h"
#include "link/notifier.h"
#include "link/registerlink.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace vantro {

namespace {

// Seconds as minutes and two-digit seconds: 125 gives "2:05". There is no hour part, so 3700 gives
// "61:40".
QString timeText(int whole)
{
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar(u'0'));
}

// The mark's free space: its own line at 23, and from under the title (which ends at 17) down
// to the stop button, where two lines of a smaller print fit.
constexpr int kMarkTop = 23;
// The single line ends at 23 + 14 = 37, just above the stop button at 39.
constexpr int kMarkHeight = 14;
constexpr int kMarkWrappedTop = 19;

// Counted in lines: the wrapped text's box carries a pixel of rounding above and below.
bool fitsWrapped(const QFontMetrics& metrics, const QSize& box, const QString& text)
{
    // Whole lines are compared so that the rounding does not count: with a line spacing of 10 and
    // a box of 20, a text height of 22 is still two lines and fits, while 30 is three and does
    // not.
    const int height = metrics.boundingRect(QRect(QPoint(), box), Qt::TextWordWrap, text).height();
    return height / metrics.lineSpacing() <= box.height() / metrics.lineSpacing();
}

// `text` with as much of its middle left out as keeps it within `box`, wrapped.
QString elidedWrapped(const QFontMetrics& metrics, const QSize& box, const QString& text)
{
    if (fitsWrapped(metrics, box, text))
        return text;
    // Searches by halving for how many characters to keep at each end. For 40 characters the steps
    // are 20, 10, 5, 2 and 1, and a step is added when the result still fits. If none fits, kept
    // stays 0 and just the ellipsis is left.
    int kept = 0;
    for (int step = int(text.size()) / 2; step > 0; step /= 2) {
        const int side = kept + step;
        if (fitsWrapped(metrics, box, text.left(side) + QChar(0x2026) + text.right(side)))
            kept = side;
    }
    return text.left(kept) + QChar(0x2026) + text.right(kept);
}

} // namespace

// The bar's format is remembered as it is now, so it must not yet carry a time left; that text is
// later added to this format and removed by restoring it.
ChainControls::ChainControls(QWidget* area, RegisterLink* link, Notifier* notifier,
                             QList<Table> tables, QProgressBar* progress, QObject* parent)
    : QObject(parent), m_link(link), m_notifier(notifier), m_tables(std::move(tables)),
      m_progress(progress), m_progressFormat(progress->format())
{
    BtnStop = makeButton(area, "BtnStop", tr("Заустави"), QRect(232, 39, 96, 23), "process-stop",
                         QStyle::SP_BrowserStop);
    BtnResume = makeButton(area, "BtnResume", tr("Настави"), QRect(332, 39, 96, 23),
                           "media-playback-start", QStyle::SP_MediaPlay);
    BtnStop->setToolTip(tr("Зауставља читање или унос после размене која је у току (Esc)"));
    BtnResume->setToolTip(tr("Наставља заустављено читање или унос од реда где је стао"));
    for (QPushButton* button : {BtnStop, BtnResume}) {
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(button->toolTip());
    }
    LblIncomplete = makeLabel(area, "LblIncomplete", QString(), {232, 23});
    LblIncomplete->resize(200, 14);
    QPalette red = LblIncomplete->palette();
    red.setColor(QPalette::WindowText, QColor(0xb0, 0x20, 0x20));
    LblIncomplete->setPalette(red);

    connect(BtnStop, &QPushButton::clicked, this, &ChainControls::stop);
    connect(BtnResume, &QPushButton::clicked, this, &ChainControls::resume);
    connect(m_link, &RegisterLink::navigationEnabledChanged, this, &ChainControls::refresh);
    connect(m_link, &RegisterLink::linkOpenChanged, this, &ChainControls::refresh);
    for (const Table& table : std::as_const(m_tables)) {
        TableExchanges* x = table.session->exchanges();
        const auto ended = [this, x] { interrupted(x, false); };
        connect(x, &TableExchanges::progress, this, &ChainControls::showTimeLeft);
        // An exchange that reached its end has nothing left to resume.
        connect(x, &TableExchanges::finished, this, [this, x] {
            m_interrupted.removeAll(x);
            refresh();
        });
        connect(x, &TableExchanges::stopped, this, ended);
        connect(x, &TableExchanges::cancelled, this, [this, x] { interrupted(x, true); });
        // A chain that comes to a stand counts as interrupted too, although it may still report
        // itself as running; refresh() tells the two apart by resumable().
        connect(x->rowChain(), &RecordChain::standing, this, ended);
        connect(x->rowChain(), &RecordChain::readForgotten, this, &ChainControls::refresh);
        // The read-back that follows a changed-rows upload: the stop ends it too, and it keeps
        // the stop enabled while it runs.
        ReadBack* readBack = table.session->readBackCheck();
        connect(readBack, &ReadBack::finished, this, &ChainControls::refresh);
        connect(readBack, &ReadBack::stopped, this, &ChainControls::refresh);
        connect(readBack, &ReadBack::cancelled, this, &ChainControls::refresh);
    }
    // A failed port interrupts whichever row chains were running; the others keep their place in
    // the list or stay out of it.
    connect(m_link, &RegisterLink::portFailed, this, [this] {
        for (const Table& table : std::as_const(m_tables)) {
            if (table.session->exchanges()->rowChain()->rowChainRunning())
                interrupted(table.session->exchanges(), false);
        }
    });
    // Sets the buttons and the mark for the state the link and tables are in at the start.
    refresh();
}

void ChainControls::stop()
{
    // Each table is asked, so there is no need to know which one is running.
    for (const Table& table : std::as_const(m_tables))
        table.session->requestStop();
    // Gives an immediate answer to the click while the exchange under way finishes. refresh() does
    // not count a chain with a stop requested as running, so that chain does not enable the button
    // again.
    BtnStop->setEnabled(false);
}

void ChainControls::resume()
{
    if (TableExchanges* x = resumable()) {
        // Removed before resuming: should the exchange be interrupted again before resume()
        // returns, interrupted() adds a new entry, and removing afterwards would lose it.
        m_interrupted.removeAll(x);
        x->resume();
    }
    refresh();
}

// Searches from the latest interruption back. If A and then B were interrupted and B can no longer
// go on, A is offered; null when none can.
TableExchanges* ChainControls::resumable() const
{
    for (auto it = m_interrupted.crbegin(); it != m_interrupted.crend(); ++it) {
        if ((*it)->resumable())
            return *it;
    }
    return nullptr;
}

void ChainControls::interrupted(TableExchanges* exchanges, bool byStop)
{
    // Removing first keeps one entry per exchange and moves a repeated interruption to the end,
    // where resumable() looks first.
    m_interrupted.removeAll(exchanges);
    m_interrupted.append(exchanges);
    // A read the user stopped says what the table holds now; a time-out's status line stays
    // empty as it always has, and the mark says it.
    const RecordChain* chain = exchanges->rowChain();
    if (byStop && chain->rowKind() == RecordChain::Kind::Read && chain->readIncomplete()) {
        const QList<int> read = chain->rowsRead();
        m_notifier->setStatus(
            read.isEmpty()
                ? tr("Табела није потпуна: ниједан ред није прочитан, наставак од реда %1")
                      .arg(chain->resumeRow())
                : tr("Табела није потпуна: прочитани редови %1 од %2, наставак од реда %3")
                      .arg(rowSpans(read, u'–'))
                      .arg(chain->readRows().size())
                      .arg(chain->resumeRow()));
    }
    // Done here as well because refresh() leaves the format alone while something else is still
    // running.
    m_progress->setFormat(m_progressFormat);
    refresh();
}

void ChainControls::refresh()
{
    bool running = false;
    QStringList incomplete;
    for (const Table& table : std::as_const(m_tables)) {
        const RecordChain* chain = table.session->exchanges()->rowChain();
        // A chain standing ready to be resumed does not count as running, or it would block its
        // own resume button. A running read-back does count.
        running = running ||
                  (chain->rowChainRunning() && !chain->resumable() && !chain->stopRequested()) ||
                  table.session->readBackCheck()->running();
        // A read in progress is naturally incomplete and is not marked; the mark appears once it
        // stands or has ended.
        if (chain->readIncomplete() && !(chain->rowChainRunning() && !chain->resumable())) {
            const QString rows = rowSpans(chain->rowsRead(), u'–');
            incomplete.append(shownText(table.caption) + u' ' +
                              (rows.isEmpty() ? tr("ниједан ред") : rows));
        }
    }
    BtnStop->setEnabled(running && m_link->linkOpen());
    // Resuming waits until nothing runs, so two exchanges are not started over the one link.
    BtnResume->setEnabled(!running && m_link->linkOpen() && m_link->navigationEnabled() &&
                          resumable() != nullptr);
    const QString mark = incomplete.isEmpty()
                             ? QString()
                             : tr("Непотпуно: %1").arg(incomplete.join(QStringLiteral("; ")));
    showIncomplete(mark);
    LblIncomplete->setToolTip(mark);
    LblIncomplete->setAccessibleName(mark);
    if (!running)
        m_progress->setFormat(m_progressFormat);
}

// A mark that does not fit its line wraps into two lines of a smaller print, down to the stop
// button; what two lines cannot hold loses its middle (the tool tip has it all).
void ChainControls::showIncomplete(const QString& mark)
{
    QLabel* label = LblIncomplete;
    // Measured with the parent's font, because the label may still have the small print of an
    // earlier mark. An empty mark has no width and takes the one-line path, which clears the
    // label.
    const QFont lineFont = label->parentWidget()->font();
    const int width = label->width();
    if (QFontMetrics(lineFont).horizontalAdvance(mark) <= width) {
        label->setWordWrap(false);
        label->setFont(lineFont);
        label->setGeometry(label->x(), kMarkTop, width, kMarkHeight);
        label->setText(mark);
        return;
    }
    // With the button at 39 this box is 20 pixels high, so each of the two lines may take up to
    // 10.
    const QSize box(width, BtnStop->y() - kMarkWrappedTop);
    QFont small = lineFont;
    // Takes the largest smaller size whose two lines fit, trying none below 7; if even 7 is too
    // tall it is used anyway. QFontInfo gives the pixel size also for a font set in points, where
    // QFont itself reports -1.
    for (int size = QFontInfo(lineFont).pixelSize() - 1; size > 6; --size) {
        small.setPixelSize(size);
        if (2 * QFontMetrics(small).lineSpacing() <= box.height())
            break;
    }
    label->setFont(small);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(label->x(), kMarkWrappedTop, width, box.height());
    label->setText(elidedWrapped(QFontMetrics(small), box, mark));
}

// The bar counts the rows; the time left follows them, at most once a second of its own.
void ChainControls::showTimeLeft()
{
    for (const Table& table : std::as_const(m_tables)) {
        const RecordChain* chain = table.session->exchanges()->rowChain();
        // Skips tables that are idle or standing; the first active one supplies the time.
        if (!chain->rowChainRunning() || chain->resumable())
            continue;
        // Rounded up, so 0.2 seconds left still shows as 0:01.
        const int seconds = int(std::ceil(chain->secondsLeft()));
        // The text is set when the second changes, or when the plain format has been restored
        // meanwhile; without the second test a new run starting at the same number would show no
        // time.
        if (seconds != m_shownSeconds || m_progress->format() == m_progressFormat) {
            m_shownSeconds = seconds;
            m_progress->setFormat(m_progressFormat + QStringLiteral("   ") +
                                  tr("још %1").arg(timeText(seconds)));
        }
        break;
    }
    // Progress with the stop button off may mean a run has just begun, so the buttons are worked
    // out again; after a stop request the chain's own flag keeps it from counting as running.
    if (!BtnStop->isEnabled())
        refresh();
}

} // namespace vantro
