/*
 * Lets the user edit the operator table in a grid and move it to and from the register or a file.
 * The register buttons drive the exchanges object, while the file buttons go through the page
 * services, which ask for a path and report the outcome. Both directions work on the same table.
 * Sending it to the register or saving it first has to pass confirmWholeTable; reading does not.
 */
#include "operatorpage.h"

#include "files/tablefiles.h"
#include "incompleteguard.h"
#include "widgetlook.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

namespace vantro {

// The exchanges are made here and not in build(), so exchanges() is valid before the page has been
// shown, while the widget pointers are still null.
OperatorPage::OperatorPage(RegisterLink* link, OperatorTable* table, const PageServices& services,
                           QWidget* parent)
    : LazyPage(parent), m_table(table), m_services(services)
{
    setObjectName(QStringLiteral("TabOperateri"));
    m_exchanges = new OperatorExchanges(link, table, this);
}

void OperatorPage::build()
{
    GBKasiri = new QGroupBox(this);
    GBKasiri->setObjectName(QStringLiteral("GBKasiri"));
    GBKasiri->setGeometry(QRect(kSheetInset + QPoint(8, 16), QSize(433, 345)));
    QWidget* box = GBKasiri;

    // Eight rows and the header, with the frame: no scroll bar needed.
    sgKasiri = makeGridView(box, "sgKasiri", QRect(39, 24, 357, 184), m_table,
                            OperatorTable::columnWidths());
    sgKasiri->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Tab moves from cell to cell instead of leaving the grid.
    sgKasiri->setTabKeyNavigation(true);

    BtnKRead = makeButton(box, "BtnKRead", tr("Читање из касе"), QRect(59, 277, 121, 25), "go-down",
                          QStyle::SP_ArrowDown);
    BtnKWrite = makeButton(box, "BtnKWrite", tr("Унос у касу"), QRect(217, 277, 121, 25), "go-up",
                           QStyle::SP_ArrowUp);
    BtnKFileRead = makeButton(box, "BtnKFileRead", tr("Читање из фајла"), QRect(59, 309, 121, 25),
                              "document-open", QStyle::SP_DialogOpenButton);
    BtnKFileWrite = makeButton(box, "BtnKFileWrite", tr("Упис у фајл"), QRect(217, 309, 121, 25),
                               "document-save", QStyle::SP_DialogSaveButton);

    connect(BtnKRead, &QPushButton::clicked, m_exchanges, &OperatorExchanges::BtnKReadClick);
    // The upload starts only if confirmWholeTable returns true; otherwise the click ends here and
    // nothing is sent.
    connect(BtnKWrite, &QPushButton::clicked, m_exchanges, [this] {
        if (confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Upload))
            m_exchanges->BtnKWriteClick();
    });
    markFileControl(BtnKFileRead);
    markFileControl(BtnKFileWrite);
    connect(BtnKFileRead, &QPushButton::clicked, this, &OperatorPage::BtnKFileReadClick);
    connect(BtnKFileWrite, &QPushButton::clicked, this, &OperatorPage::BtnKFileWriteClick);
}

// The confirmation comes before the file dialog, so a user who declines is never asked for a name.
void OperatorPage::BtnKFileWriteClick()
{
    if (!confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Save))
        return;
    m_services.saveFile(this, kOperatorFileName, [this](const QString& path) {
        return saveOperatorFile(*m_table, path, fileSeparator());
    });
}

void OperatorPage::BtnKFileReadClick()
{
    m_services.loadFile(this, kOperatorFileName, [this](const QString& path) {
        const Status loaded = loadOperatorFile(*m_table, path, fileSeparator());
        // Told of the result whether the load succeeded or failed. The same status is then
        // returned, because loadFile shows the error from it.
        tableLoaded(m_exchanges, loaded);
        return loaded;
    });
}

} // namespace vantro
