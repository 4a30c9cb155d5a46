#pragma once

#include "lazypage.h"
#include "operators/operatorexchanges.h"
#include "pageservices.h"

class QGroupBox;
class QPushButton;
class QTableView;

namespace vantro {

// TabOperateri, page 2: the operator table, edited in place, its register buttons and the
// operator file buttons, made when the page is first shown. Owns the operator exchanges.
class OperatorPage : public LazyPage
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

protected:
    void build() override;

private:
    OperatorTable* m_table;
    PageServices m_services;
    OperatorExchanges* m_exchanges = nullptr;
};

} // namespace vantro
