/*
 * Asks the user before a table that may lack rows is saved to a file or sent to the register.
 * confirmWholeTable looks first at how far the read from the register got; if that read is not
 * incomplete, sending goes on to check the rows of the file behind the table. tableLoaded clears
 * the record of the read after a successful load, so the later question turns on the file and not
 * on an earlier read.
 */
#include "incompleteguard.h"

#include "chaincontrols.h"

#include "exchange/filerows.h"
#include "exchange/tableexchanges.h"
#include "link/notifier.h"

#include <QCoreApplication>

#include <algorithm>

namespace vantro {

namespace {

// The rows read are taken to be the first ones of the reading order, so dropping that many leaves
// the rest. With the order 3, 1, 2, 4 and two rows read, 2 and 4 remain; sorting lets the message
// name them in ascending order.
QList<int> unread(const RecordChain& chain)
{
    QList<int> rows = chain.readRows();
    rows.remove(0, chain.rowsRead().size());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString missingRowsText(const QList<int>& rows)
{
    return QCoreApplication::translate("IncompleteTable", "Недостају редови %1.")
        .arg(namedRows(rows, u'–'));
}

// A table loaded from a file that lacks rows, or holds one twice or a number outside the table:
// the same question, naming those rows as the command line does.
bool confirmWholeFile(QWidget* parent, const PageServices& services, const TextGrid& table)
{
    if (!table.fileLines())
        return true;
    QList<int> all;
    // Row numbers start at 1, and the whole table is expected: a table of 3 rows asks for 1, 2 and
    // 3.
    for (int row = 1; row <= table.rows(); ++row)
        all.append(row);
    const FileRowCheck check = checkFileRows(*table.fileLines(), table.rows(), all);
    if (check.holdsAll())
        return true;
    // Each kind of problem adds its own sentence, so a single question can name up to three.
    QStringList problems;
    if (!check.missing.isEmpty())
        problems << missingRowsText(check.missing);
    if (!check.twice.isEmpty())
        problems << QCoreApplication::translate("IncompleteTable", "Два пута су редови %1.")
                        .arg(namedRows(check.twice, u'–'));
    if (!check.outside.isEmpty())
        problems << QCoreApplication::translate("IncompleteTable", "Ван табеле су бројеви %1.")
                        .arg(namedRows(check.outside, u'–'));
    const QString text =
        QCoreApplication::translate("IncompleteTable",
                                    "Фајл не садржи целу табелу. %1 Унети је ипак целу у касу?")
            .arg(problems.join(u' '));
    const QString details = QCoreApplication::translate(
        "IncompleteTable",
        "Редови којих нема у фајлу шаљу се празни и бришу оно што каса за њих има.");
    return services.dialogs.confirm(parent, Titles::Attention, text, details);
}

} // namespace

// True means go ahead. That is also the answer, with no question asked, when the exchange has no
// row chain or no confirm dialog is supplied.
bool confirmWholeTable(QWidget* parent, const PageServices& services,
                       const TableExchanges* exchanges, WholeTableUse use)
{
    const RecordChain* chain = exchanges->rowChain();
    if (!chain || !services.dialogs.confirm)
        return true;
    // Saving needs no look at the file rows; sending does, because absent rows would go out empty
    // and erase the register's.
    if (!chain->readIncomplete())
        return use == WholeTableUse::Save || confirmWholeFile(parent, services, *chain->table());
    const QList<int> read = chain->rowsRead();
    const QString rows =
        read.isEmpty()
            ? QCoreApplication::translate("IncompleteTable", "ниједан ред")
            : QCoreApplication::translate("IncompleteTable", "редови %1").arg(rowSpans(read, u'–'));
    // Both questions give the rows read and the total to read; the list of missing rows belongs to
    // the sending branch alone.
    const QString text =
        use == WholeTableUse::Save
            ? QCoreApplication::translate(
                  "IncompleteTable",
                  "Табела није до краја прочитана из касе (прочитани су %1 од %2). "
                  "Уписати је ипак у фајл?")
                  .arg(rows)
                  .arg(chain->readRows().size())
            : QCoreApplication::translate(
                  "IncompleteTable",
                  "Табела није до краја прочитана из касе (прочитани су %1 од %2). "
                  "Унети је ипак целу у касу?")
                      .arg(rows)
                      .arg(chain->readRows().size()) +
                  u' ' + missingRowsText(unread(*chain));
    const QString details =
        use == WholeTableUse::Save
            ? QCoreApplication::translate("IncompleteTable",
                                          "Редови који нису прочитани уписују се празни.")
            : QCoreApplication::translate(
                  "IncompleteTable",
                  "Редови који нису прочитани шаљу се празни и бришу оно што каса за "
                  "њих има.");
    return services.dialogs.confirm(parent, Titles::Attention, text, details);
}

void tableLoaded(TableExchanges* exchanges, const Status& loaded)
{
    // After a failed load the record stays, so an interrupted read still raises its question.
    if (loaded && exchanges->rowChain())
        exchanges->rowChain()->forgetRead();
}

} // namespace vantro
