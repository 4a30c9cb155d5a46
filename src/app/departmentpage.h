#pragma once

#include "departments/departmentexchanges.h"
#include "lazypage.h"
#include "pageservices.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vantro {

class ChangedUpload;
class TableSession;

// TabOdeljenja, page 1: the department editor row, the department table (shown only, never
// edited in place) and its buttons, made when the page is first shown. Owns the department
// exchanges.
class DepartmentPage : public LazyPage
{
    Q_OBJECT
public:
    DepartmentPage(RegisterLink* link, DepartmentTable* table, const PageServices& services,
                   QWidget* parent = nullptr);

    // Start-up: the tax items with the first selected (controls made later start so).
    void setUp();

    // The editor row; makes the controls first if need be.
    DepartmentEditor editor();
    DepartmentExchanges* exchanges() const { return m_exchanges; }
    TableSession* session() const { return m_session; }
    ChangedUpload* changedUpload() const { return m_changedUpload; }

    void BtnOFileReadClick();
    void BtnOFileWriteClick();

    QGroupBox* GbOdeljenja = nullptr;
    QLabel* LblBrojOd = nullptr;
    QLabel* LblNazivOd = nullptr;
    QLabel* LblCenaOd = nullptr;
    QLabel* LblOdOd = nullptr;
    QLabel* LblVATOd = nullptr;
    QComboBox* CB_brOd = nullptr;
    QLineEdit* EdtNazivOd = nullptr;
    QLineEdit* EdtCenaOd = nullptr;
    QComboBox* CB_OdOd = nullptr;
    QComboBox* CB_VATOd = nullptr;
    QPushButton* BtnWPodO = nullptr;
    QTableView* sgPodOdeljenja = nullptr;
    QPushButton* BtnRPodO = nullptr;
    QPushButton* BtnOMasUnos = nullptr;
    QPushButton* BtnOFileRead = nullptr;
    QPushButton* BtnOFileWrite = nullptr;
    // Beside the buttons above: only the rows that differ from what the register holds.
    QPushButton* BtnOIzmene = nullptr;

protected:
    void build() override;

private:
    DepartmentTable* m_table;
    PageServices m_services;
    DepartmentExchanges* m_exchanges = nullptr;
    TableSession* m_session = nullptr;
    ChangedUpload* m_changedUpload = nullptr;
};

} // namespace vantro
