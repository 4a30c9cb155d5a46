#pragma once

#include "departments/departmentexchanges.h"
#include "pageservices.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QTableView;

namespace vantro {

// TabOperateri, page 2: the operator table, edited in place, its register buttons and the
// operator file buttons. Owns the operator exchanges.
class OperatorPage : public QWidget
{
    Q_OBJECT
public:
    OperatorPage(RegisterLink* link, OperatorTable* table, const PageServices& services,
                 QWidget* parent = nullptr);

    OperatorExchanges* exchanges() const { return m_exchanges; }

    void BtnKFileReadClick();
    void BtnKFileWriteClick();

    QGroupBox* GBKasiri = nullptr;
    QTableView* sgKasiri = nullptr;
    QPushButton* BtnKRead = nullptr;
    QPushButton* BtnKWrite = nullptr;
    QPushButton* BtnKFileRead = nullptr;
    QPushButton* BtnKFileWrite = nullptr;

private:
    OperatorTable* m_table;
    PageServices m_services;
    OperatorExchanges* m_exchanges = nullptr;
};

} // namespace vantro
