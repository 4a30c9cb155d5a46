#include "incompleteguard.h"

#include "chaincontrols.h"

#include "exchange/tableexchanges.h"
#include "link/notifier.h"

#include <QCoreApplication>

namespace vantro {

bool confirmWholeTable(QWidget* parent, const PageServices& services,
                       const TableExchanges* exchanges, WholeTableUse use)
{
    const RecordChain* chain = exchanges->rowChain();
    if (!chain || !chain->readIncomplete() || !services.dialogs.confirm)
        return true;
    const QList<int> read = chain->rowsRead();
    const QString rows = read.isEmpty()
                             ? QCoreApplication::translate("IncompleteTable", "ниједан ред")
                             : QCoreApplication::translate("IncompleteTable", "редови %1")
                                   .arg(rowSpans(read, u'–'));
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
                  .arg(chain->readRows().size());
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
    if (loaded && exchanges->rowChain())
        exchanges->rowChain()->forgetRead();
}

} // namespace vantro
