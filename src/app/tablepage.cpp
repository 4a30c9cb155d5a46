/*
 * Builds a table's page from its entry in the table list and ties the buttons to register
 * exchanges and file functions. adopt() sets up the exchanges, the session and, where the entry
 * names one, the changed-rows upload, all without a widget. build() makes the controls later and
 * connects them to those objects, so adopt() must have run by then. Uploads and saves of the whole
 * table ask confirmWholeTable() first; reads start at once.
 */
#include "tablepage.h"

#include "changedupload.h"
#include "incompleteguard.h"
#include "widgetlook.h"

#include "exchange/tablesession.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableView>

namespace vantro {

// The entry is kept by reference, so it must outlive the page.
TablePage::TablePage(const TableEntry& entry, RegisterLink* link, TextGrid* table,
                     const PageServices& services, QWidget* parent)
    : LazyPage(parent), m_table(table), m_services(services), m_entry(entry), m_link(link)
{
    setObjectName(QString::fromLatin1(entry.page));
    // A page with an editor row gets no exchanges here: until its class calls adopt(), exchanges()
    // and session() are null.
    if (entry.pageDesign.editor == PageDesign::Editor::None) {
        // release() ends the returned holder's ownership; the parent set next makes the page the
        // owner.
        TableExchanges* exchanges = entry.makeExchanges(link, table, {}).release();
        exchanges->setParent(this);
        adopt(exchanges);
    }
}

void TablePage::adopt(TableExchanges* exchanges)
{
    // Set first, as the order matters: the session takes the exchanges, and the changed-rows
    // upload takes the session.
    m_exchanges = exchanges;
    m_session = new TableSession(m_link, exchanges, m_table, this);
    // What the register holds is followed from the start; the grid comes with the page.
    if (m_entry.pageDesign.changes.name)
        m_changedUpload = new ChangedUpload(m_session, m_services, this);
}

void TablePage::build()
{
    const PageDesign& design = m_entry.pageDesign;
    m_box = new QGroupBox(this);
    m_box->setObjectName(QString::fromLatin1(design.box.name));
    m_box->setGeometry(design.box.place);
    QWidget* box = m_box;

    // Qt's default tab order follows creation, so the calls from here on also decide how Tab moves
    // through the page.
    buildEditor(box);

    m_grid = makeGridView(box, design.grid.name, design.grid.place, m_table, design.columnWidths);
    if (design.gridEdited) {
        m_grid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
        // Tab goes from cell to cell instead of leaving the grid.
        m_grid->setTabKeyNavigation(true);
    } else {
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    m_read = makeButton(box, design.read.name, tr("Читање из касе"), design.read.place, "go-down",
                        QStyle::SP_ArrowDown);
    m_upload = makeButton(box, design.upload.name, tr("Унос у касу"), design.upload.place, "go-up",
                          QStyle::SP_ArrowUp);
    buildOtherButtons(box);
    m_fileRead = makeButton(box, design.fileRead.name, tr("Читање из фајла"), design.fileRead.place,
                            "document-open", QStyle::SP_DialogOpenButton);
    m_fileWrite = makeButton(box, design.fileWrite.name, tr("Упис у фајл"), design.fileWrite.place,
                             "document-save", QStyle::SP_DialogSaveButton);

    // The exchanges are the connection's context: once they are destroyed, a click no longer
    // reaches the lambda.
    connect(m_read, &QPushButton::clicked, m_exchanges,
            [this] { m_exchanges->start(TableOp::Read); });
    connect(m_upload, &QPushButton::clicked, m_exchanges, [this] {
        if (confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Upload))
            m_exchanges->start(m_entry.pageDesign.uploadOp);
    });
    markFileControl(m_fileRead);
    markFileControl(m_fileWrite);
    connect(m_fileRead, &QPushButton::clicked, this, &TablePage::fileReadClick);
    connect(m_fileWrite, &QPushButton::clicked, this, &TablePage::fileWriteClick);
    if (m_changedUpload) {
        m_changes = makeButton(box, design.changes.name, tr("Унос измена у касу"),
                               design.changes.place, "go-up", QStyle::SP_ArrowUp);
        // The upload was made in adopt(), before there was a grid, so it gets its view only now.
        m_changedUpload->setView(m_grid);
        connect(m_changes, &QPushButton::clicked, m_changedUpload, &ChangedUpload::start);
    }
}

void TablePage::fileWriteClick()
{
    if (!confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Save))
        return;
    m_services.saveFile(this, m_entry.fileName, [this](const QString& path) {
        return m_entry.save(*m_table, path, fileSeparator());
    });
}

void TablePage::fileReadClick()
{
    m_services.loadFile(this, m_entry.fileName, [this](const QString& path) {
        const PageDesign& design = m_entry.pageDesign;
        // Both loaders hold `path` by reference, so loadMatching() has to call them before it
        // returns.
        const auto plain = [this, &path] { return m_entry.load(*m_table, path, fileSeparator()); };
        // Without column keys there is nothing to match, and the file is read in its plain form.
        const Status loaded =
            design.columnKeys.isEmpty()
                ? plain()
                : m_services.loadMatching(
                      this, *m_table, path, design.columnKeys,
                      [this, &path, &design](const QString& spec, const TextGrid* kept) {
                          return design.loadMapped(*m_table, path, fileSeparator(), spec, kept);
                      },
                      plain);
        // Told of a failed load as well as a good one; the same status then goes back to
        // loadFile().
        tableLoaded(m_exchanges, loaded);
        return loaded;
    });
}

} // namespace vantro
