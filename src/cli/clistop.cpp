// How a run of vantro-cli ends on SIGINT or SIGTERM, and what it says about the rows it left.

#include "clirun.h"

#include "clinotifier.h"

#include "exchange/tableexchanges.h"
#include "exchange/tablesession.h"
#include "link/registerlink.h"

#include <QCoreApplication>

namespace vantro {

// Tries the mildest stop first: the session's own, then the end of a write in the Chain lane. Only
// if neither applies does it call cancelled() itself; otherwise it returns with the run still
// open.
void CliRun::cancel()
{
    if (m_ended)
        return;
    if (m_cancelling) {
        m_notifier->report(cliText("cancelled again: stopped without waiting for the register"));
        end(ExitCancelled);
        return;
    }
    // Set before requestStop(), so that another call while the exchange winds down takes the
    // branch above.
    m_cancelling = true;
    if (m_session && m_session->requestStop())
        return;
    // A single write in flight is short: it ends the run as it ends.
    if (m_link && m_link->laneInTime(RegisterLink::Lane::Chain))
        return;
    cancelled();
}

void CliRun::cancelled()
{
    // Tested before the other cases: every row is acknowledged by then, so a text about unfinished
    // rows would mislead.
    if (m_exchanges && m_exchanges->rowChain() && m_exchanges->rowChain()->settling()) {
        m_notifier->report(cliText("cancelled while listening for a late acknowledgement: every "
                                   "row was sent and acknowledged; check them with --verify"));
        end(ExitCancelled);
        return;
    }
    if (m_checking) {
        m_notifier->report(cliText("cancelled during the check: the upload was complete, the "
                                   "check of the rows written was stopped"));
        end(ExitCancelled);
        return;
    }
    // Has to precede the report, which picks its text by m_partialWritten.
    writePartial();
    m_notifier->report(
        m_partialWritten
            ? cliText("cancelled; the rows finished were written to %1").arg(partialPath())
            : cliText("cancelled; no file was written"));
    end(ExitCancelled);
}

void CliRun::reportWhereItStopped() const
{
    if (!m_exchanges || m_checking)
        return;
    const RecordChain* chain = m_exchanges->rowChain();
    // Without rows in the chain, or with a resumeRow() of 0, there is no row to go on from and
    // nothing is said.
    if (!chain || chain->chainRows().isEmpty() || chain->resumeRow() == 0)
        return;
    const QList<int> done = chain->rowsDone();
    QString text = done.isEmpty() ? cliText("no row was finished")
                                  : cliText("rows finished: %1").arg(rowSpans(done));
    // The same condition under which commandOptions() offers --rows, so the hint never proposes a
    // range to a command that would refuse it.
    const bool ranged = table().rangedRows &&
                        (m_run.command.op == TableOp::Read || m_run.command.op == TableOp::Upload);
    if (m_partialWritten) {
        QString resume = m_run.command.name + u' ' + m_run.file;
        // The range is repeated so that the resumed read covers the same rows: a read of 10 to 50
        // ends in "--rows 10-50 --resume".
        if (m_run.rowsGiven)
            resume += QStringLiteral(" --rows %1-%2").arg(m_run.firstRow).arg(m_run.lastRow);
        text +=
            cliText("; they are in %1; to read the rest: %2 --resume").arg(partialPath(), resume);
    } else if (ranged)
        text += cliText("; to continue from row %1: --rows %1-%2")
                    .arg(chain->resumeRow())
                    .arg(m_run.lastRow);
    else
        text += cliText("; it stopped at row %1").arg(chain->resumeRow());
    m_notifier->report(text);
}

} // namespace vantro
