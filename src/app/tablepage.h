#pragma once

#include "lazypage.h"
#include "pageservices.h"

#include "tables/tablelist.h"

class QGroupBox;
class QPushButton;
class QTableView;

namespace vantro {

class ChangedUpload;
class RegisterLink;
class TableSession;

// A table's page: in its group box the grid, the register's read and upload buttons, the file
// buttons and, where the table has it, "Унос измена у касу", as the table list describes them.
// Owns the table's exchanges and its session. The article and department pages add their
// editor rows; a page that needs the register makes its controls when first shown.
class TablePage : public LazyPage
{
    Q_OBJECT
public:
    // The exchanges come from the entry; a page with an editor row gives its own (adopt).
    TablePage(const TableEntry& entry, RegisterLink* link, TextGrid* table,
              const PageServices& services, QWidget* parent = nullptr);

    // Start-up: the page's choices in their first state.
    virtual void setUp() {}

    const TableEntry& entry() const { return m_entry; }
    TextGrid* table() const { return m_table; }
    TableExchanges* exchanges() const { return m_exchanges; }
    TableSession* session() const { return m_session; }
    // Null when the page has no changed-rows upload.
    ChangedUpload* changedUpload() const { return m_changedUpload; }

    QGroupBox* box() const { return m_box; }
    QTableView* grid() const { return m_grid; }
    QPushButton* readButton() const { return m_read; }
    QPushButton* uploadButton() const { return m_upload; }
    QPushButton* fileReadButton() const { return m_fileRead; }
    QPushButton* fileWriteButton() const { return m_fileWrite; }
    QPushButton* changesButton() const { return m_changes; }

    // The file buttons.
    void fileReadClick();
    void fileWriteClick();

protected:
    // The page's exchanges and, with them, its session (and its changed-rows upload).
    void adopt(TableExchanges* exchanges);
    void build() override;
    // Above the grid, in the box: the editor row.
    virtual void buildEditor(QWidget* box) { Q_UNUSED(box); }
    // Between the upload button and the file buttons: the page's other buttons.
    virtual void buildOtherButtons(QWidget* box) { Q_UNUSED(box); }

    TextGrid* m_table;
    PageServices m_services;

private:
    const TableEntry& m_entry;
    RegisterLink* m_link;
    TableExchanges* m_exchanges = nullptr;
    TableSession* m_session = nullptr;
    ChangedUpload* m_changedUpload = nullptr;
    QGroupBox* m_box = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_read = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_fileRead = nullptr;
    QPushButton* m_fileWrite = nullptr;
    QPushButton* m_changes = nullptr;
};

} // namespace vantro
