#pragma once

#include "departments/departmentexchanges.h"
#include "tablepage.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantro {

// TabOdeljenja, page 1: the table page of the departments (their grid shown only, never edited
// in place) with the department editor row above it, made when the page is first shown.
class DepartmentPage : public TablePage
{
    Q_OBJECT
public:
    DepartmentPage(const TableEntry& entry, RegisterLink* link, DepartmentTable* table,
                   const PageServices& services, QWidget* parent = nullptr);

    // Start-up: the tax items with the first selected (controls made later start so).
    void setUp() override;

    // The editor row; makes the controls first if need be.
    DepartmentEditor editor();
    DepartmentExchanges* exchanges() const { return m_departments; }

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
    void buildEditor(QWidget* box) override;

private:
    DepartmentExchanges* m_departments;
};

} // namespace vantro
