#include "departmentpage.h"

#include "changedupload.h"
#include "incompleteguard.h"

#include "fields/encodings.h"
#include "files/tablefiles.h"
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

DepartmentPage::DepartmentPage(RegisterLink* link, DepartmentTable* table,
                               const PageServices& services, QWidget* parent)
    : LazyPage(parent), m_table(table), m_services(services)
{
    setObjectName(QStringLiteral("TabOdeljenja"));
    m_exchanges = new DepartmentExchanges(
        link, table, [this] { return editor(); }, this);
    // What the register holds is followed from the start; the grid comes with the page.
    m_changedUpload = new ChangedUpload(link, m_exchanges, table, services, this);
}

void DepartmentPage::build()
{
    GbOdeljenja = new QGroupBox(this);
    GbOdeljenja->setObjectName(QStringLiteral("GbOdeljenja"));
    GbOdeljenja->setGeometry(QRect(kSheetInset + QPoint(2, -4), QSize(542, 376)));
    QWidget* box = GbOdeljenja;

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

    sgPodOdeljenja = makeGridView(box, "sgPodOdeljenja", QRect(11, 64, 523, 246), m_table,
                                  DepartmentTable::columnWidths());
    sgPodOdeljenja->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPodOdeljenja->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BtnRPodO = makeButton(box, "BtnRPodO", tr("Читање из касе"), QRect(84, 316, 120, 25), "go-down",
                          QStyle::SP_ArrowDown);
    BtnOMasUnos = makeButton(box, "BtnOMasUnos", tr("Унос у касу"), QRect(242, 316, 120, 25),
                             "go-up", QStyle::SP_ArrowUp);
    BtnOFileRead = makeButton(box, "BtnOFileRead", tr("Читање из фајла"), QRect(84, 348, 120, 25),
                              "document-open", QStyle::SP_DialogOpenButton);
    BtnOFileWrite = makeButton(box, "BtnOFileWrite", tr("Упис у фајл"), QRect(242, 348, 120, 25),
                               "document-save", QStyle::SP_DialogSaveButton);

    connect(BtnRPodO, &QPushButton::clicked, m_exchanges, &DepartmentExchanges::BtnRPodOClick);
    connect(BtnWPodO, &QPushButton::clicked, m_exchanges, &DepartmentExchanges::BtnWPodOClick);
    connect(BtnOMasUnos, &QPushButton::clicked, m_exchanges, [this] {
        if (confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Upload))
            m_exchanges->BtnOMasUnosClick();
    });
    markFileControl(BtnOFileRead);
    markFileControl(BtnOFileWrite);
    connect(BtnOFileRead, &QPushButton::clicked, this, &DepartmentPage::BtnOFileReadClick);
    connect(BtnOFileWrite, &QPushButton::clicked, this, &DepartmentPage::BtnOFileWriteClick);
    // In the free space right of the page's buttons.
    BtnOIzmene = makeButton(box, "BtnOIzmene", tr("Унос измена у касу"), QRect(400, 316, 134, 25),
                            "go-up", QStyle::SP_ArrowUp);
    m_changedUpload->setView(sgPodOdeljenja);
    connect(BtnOIzmene, &QPushButton::clicked, m_changedUpload, &ChangedUpload::start);
    setUp();
}

void DepartmentPage::setUp()
{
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
    e.numberIndex = CB_brOd->currentIndex();
    e.name = EdtNazivOd->text();
    e.price = EdtCenaOd->text();
    e.groupIndex = CB_OdOd->currentIndex();
    e.taxIndex = CB_VATOd->currentIndex();
    return e;
}

void DepartmentPage::BtnOFileWriteClick()
{
    if (!confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Save))
        return;
    m_services.saveFile(this, kDepartmentFileName, [this](const QString& path) {
        return saveDepartmentFile(*m_table, path, fileSeparator());
    });
}

void DepartmentPage::BtnOFileReadClick()
{
    m_services.loadFile(this, kDepartmentFileName, [this](const QString& path) {
        const Status loaded = m_services.loadMatching(
            this, *m_table, path, departmentColumnKeys(),
            [this, &path](const QString& spec, const TextGrid* kept) {
                return loadMappedDepartmentFile(*m_table, path, fileSeparator(), spec, kept);
            },
            [this, &path] { return loadDepartmentFile(*m_table, path, fileSeparator()); });
        tableLoaded(m_exchanges, loaded);
        return loaded;
    });
}

} // namespace vantro
