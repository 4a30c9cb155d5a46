/*
 * Builds the department page's editor row and passes its contents to the department exchanges. The
 * exchanges receive a callback instead of values, so each call of it reads the controls as they
 * are at that moment. The controls are null until the page is built, which is why editor() builds
 * it first and setUp() does nothing before then.
 */
#include "departmentpage.h"

#include "fields/encodings.h"
#include "widgetlook.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vantro {

namespace {

constexpr int kDepartmentNameLength = 18;

} // namespace

DepartmentPage::DepartmentPage(const TableEntry& entry, RegisterLink* link, DepartmentTable* table,
                               const PageServices& services, QWidget* parent)
    : TablePage(entry, link, table, services, parent),
      m_departments(new DepartmentExchanges(
          link, table, [this] { return editor(); }, this))
{
    adopt(m_departments);
}

void DepartmentPage::buildEditor(QWidget* box)
{
    LblBrojOd = makeLabel(box, "LblBrojOd", tr("Број"), QPoint(11, 18));
    LblNazivOd = makeLabel(box, "LblNazivOd", tr("Назив"), QPoint(78, 18));
    LblCenaOd = makeLabel(box, "LblCenaOd", tr("Цена"), QPoint(215, 18));
    LblOdOd = makeLabel(box, "LblOdOd", tr("Група"), QPoint(295, 18));
    LblVATOd = makeLabel(box, "LblVATOd", tr("Порез"), QPoint(351, 18));

    CB_brOd = makeChoice(box, "CB_brOd", QRect(11, 34, 60, 22), numberItems(1, kDepartmentCount));
    EdtNazivOd = makeEdit(box, "EdtNazivOd", QRect(78, 34, 132, 22), kDepartmentNameLength);
    EdtCenaOd = makeEdit(box, "EdtCenaOd", QRect(215, 34, 75, 22));
    CB_OdOd = makeChoice(box, "CB_OdOd", QRect(295, 34, 50, 22), numberItems(1, 10));
    CB_VATOd = makeChoice(box, "CB_VATOd", QRect(351, 34, 50, 22));
    BtnWPodO = makeButton(box, "BtnWPodO", tr("Унос у касу"), QRect(414, 33, 120, 25), "go-up",
                          QStyle::SP_ArrowUp);
    connect(BtnWPodO, &QPushButton::clicked, m_departments, &DepartmentExchanges::BtnWPodOClick);
}

void DepartmentPage::build()
{
    // The base build comes first: the fields below are copies of the pointers its accessors
    // return, and setUp() needs the editor's controls in place.
    TablePage::build();
    GbOdeljenja = box();
    sgPodOdeljenja = grid();
    BtnRPodO = readButton();
    BtnOMasUnos = uploadButton();
    BtnOFileRead = fileReadButton();
    BtnOFileWrite = fileWriteButton();
    BtnOIzmene = changesButton();
    setUp();
}

void DepartmentPage::setUp()
{
    // Start-up may call this before the page has been built. Nothing is lost by returning, because
    // build() itself ends with a call to setUp().
    if (!isBuilt())
        return;
    setChoiceItems(CB_VATOd, TaxLetters());
    CB_brOd->setCurrentIndex(0);
    CB_OdOd->setCurrentIndex(0);
}

DepartmentEditor DepartmentPage::editor()
{
    ensureBuilt();
    DepartmentEditor e;
    // The three choices are passed on as list positions counted from 0, not as the numbers or
    // letters shown; name and price go on as typed, unchecked.
    e.numberIndex = CB_brOd->currentIndex();
    e.name = EdtNazivOd->text();
    e.price = EdtCenaOd->text();
    e.groupIndex = CB_OdOd->currentIndex();
    e.taxIndex = CB_VATOd->currentIndex();
    return e;
}

} // namespace vantro
