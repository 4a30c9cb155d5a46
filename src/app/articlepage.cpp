/*
 * Lays out the article page and ties its controls to the exchanges that talk to the register. The
 * constructor creates the exchanges first, then has the page built, then fetches the base page's
 * widgets into this page's own pointers. The exchanges pull the editor row through editor() when
 * they need it, so the row is not copied on each edit. When an upload stops, the page looks for
 * the cell at fault and brings it into view.
 */
#include "articlepage.h"

#include "articles/articlerecord.h"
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

QPoint at(int x, int y)
{
    return QPoint(x, y);
}

QRect place(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

} // namespace

// The callback passed to the exchanges reads the editor widgets, which do not exist yet at this
// point; it must not be called before the page is built.
ArticlePage::ArticlePage(const TableEntry& entry, RegisterLink* link, ArticleTable* table,
                         const PageServices& services, QWidget* parent)
    : TablePage(entry, link, table, services, parent), m_link(link), m_articleTable(table),
      m_articles(new ArticleExchanges(
          link, table, [this] { return editor(); }, this))
{
    // The order matters: buildEditor() and buildOtherButtons() connect buttons to m_articles, so
    // it has to exist before building. Building is asked for here because during the base
    // constructor the object is still a TablePage and these overrides could not be reached.
    adopt(m_articles);
    ensureBuilt();
    GBArtikli = box();
    sgArtikli = grid();
    sgArtikli->setSelectionMode(QAbstractItemView::ContiguousSelection);
    BtnReadArtikli = readButton();
    BtnAMasUnos = uploadButton();
    BtnAFileRead = fileReadButton();
    BtnAFileWrite = fileWriteButton();
    // In the free space under the deletion button.
    BtnAIzmene = changesButton();

    // A stopped read has no cell to blame, so just an upload leads to the search for one.
    connect(m_articles, &ArticleExchanges::stopped, this, [this](TableOp op) {
        if (op == TableOp::Upload)
            showUploadFault();
    });
}

// Positions are fixed pixels inside the box, with 3 between neighbouring fields: the number field
// covers 8 to 58 and the name starts at 61. The control names do not match the captions:
// CB_Odeljenje holds the group and CB_Pododeljenje the department, and editor() relies on that
// pairing.
void ArticlePage::buildEditor(QWidget* box)
{
    LblBroj = makeLabel(box, "LblBroj", tr("Број"), at(8, 16));
    LblNaziv = makeLabel(box, "LblNaziv", tr("Назив"), at(61, 16));
    LblBarKod = makeLabel(box, "LblBarKod", tr("Бар-код"), at(230, 16));
    LblOdeljenje = makeLabel(box, "LblOdeljenje", tr("Група"), at(334, 16));
    LblCena = makeLabel(box, "LblCena", tr("Цена"), at(418, 16));
    LblVAT = makeLabel(box, "LblVAT", tr("Порез"), at(457, 16));
    LblKolicina = makeLabel(box, "LblKolicina", tr("Количина"), at(501, 16));
    LblPododeljenje = makeLabel(box, "LblPododeljenje", tr("Одељење"), at(554, 16));

    // The editor row stands under its labels, each field ending where the next label begins.
    CB_broj = makeChoice(box, "CB_broj", place(8, 31, 50, 22));
    EdtNaziv = makeEdit(box, "EdtNaziv", place(61, 31, 166, 22), kArticleNameLength);
    EdtBarKod = makeEdit(box, "EdtBarKod", place(230, 31, 101, 22));
    limitTyping(EdtBarKod, kArticleBarcodeLength);
    // Groups start at 1 and departments below at 0, so index 0 means group 1 but department 0.
    CB_Odeljenje = makeChoice(box, "CB_Odeljenje", place(334, 31, 44, 22), numberItems(1, 10));
    EdtCena = makeEdit(box, "EdtCena", place(381, 31, 73, 22));
    CB_VAT = makeChoice(box, "CB_VAT", place(457, 31, 41, 22));
    EdtKolicina = makeEdit(box, "EdtKolicina", place(501, 31, 50, 22));
    CB_Pododeljenje =
        makeChoice(box, "CB_Pododeljenje", place(554, 31, 42, 22), numberItems(0, 10));
    BtnWriteArtikli = makeButton(box, "BtnWriteArtikli", tr("Унос у касу"), place(599, 30, 120, 25),
                                 "go-up", QStyle::SP_ArrowUp);
    connect(BtnWriteArtikli, &QPushButton::clicked, m_articles,
            &ArticleExchanges::BtnWriteArtikliClick);
}

void ArticlePage::buildOtherButtons(QWidget* box)
{
    btnBrisanje = makeButton(box, "btnBrisanje", tr("Брисање баркодова"), place(376, 313, 145, 25),
                             "edit-delete", QStyle::SP_TrashIcon);
    BtnPretraga = makeButton(box, "BtnPretraga", tr("Тражи"), place(566, 313, 103, 25), "edit-find",
                             QStyle::SP_FileDialogContentsView);
    BitBtn1 = makeButton(box, "BitBtn1", QString(), place(680, 312, 46, 31), "document-print",
                         QStyle::SP_FileDialogDetailedView);
    // This button has a picture and no text, so the tool tip is what names it.
    BitBtn1->setIconSize(QSize(16, 16));
    BitBtn1->setToolTip(tr("Artikli"));
    connect(btnBrisanje, &QPushButton::clicked, m_articles, &ArticleExchanges::btnBrisanjeClick);
}

// buildEditor() gives the number and tax boxes no items; they are filled here, so this has to run
// before editor() can return usable indexes for them.
void ArticlePage::setUp()
{
    // The table was made holding its defaults a moment ago: no second fill of 2100 rows.
    setChoiceItems(CB_broj, numberItems(1, kArticleCount));
    setChoiceItems(CB_VAT, TaxLetters());
    CB_Odeljenje->setCurrentIndex(0);
    CB_Pododeljenje->setCurrentIndex(0);
}

// The file, search and print buttons are left out, since they stay usable without the port.
void ArticlePage::setRegisterControlsEnabled(bool enabled)
{
    for (QPushButton* button :
         {BtnReadArtikli, BtnAMasUnos, btnBrisanje, BtnWriteArtikli, BtnAIzmene})
        button->setEnabled(enabled);
}

// Hands over raw widget state: zero-based list positions, -1 where nothing is selected, and price
// and quantity as typed, with no parsing here.
ArticleEditor ArticlePage::editor() const
{
    ArticleEditor e;
    e.numberIndex = CB_broj->currentIndex();
    e.name = EdtNaziv->text();
    e.barcode = EdtBarKod->text();
    e.groupIndex = CB_Odeljenje->currentIndex();
    e.price = EdtCena->text();
    e.taxIndex = CB_VAT->currentIndex();
    e.quantity = EdtKolicina->text();
    e.departmentIndex = CB_Pododeljenje->currentIndex();
    return e;
}

void ArticlePage::showUploadFault()
{
    // CurrentIndex counts records from 1 while the model counts rows from 0, so record 1 is model
    // row 0.
    const int row = m_link->CurrentIndex;
    const int column = rowRecordFault(*m_articleTable, row, m_articles->decimalSeparator());
    // A negative column means the row itself has no fault and the upload stopped for another
    // reason; the user's selection is then left alone.
    if (column < 0)
        return;
    const QModelIndex cell = m_articleTable->index(row - 1, column);
    sgArtikli->setCurrentIndex(cell);
    sgArtikli->scrollTo(cell);
}

} // namespace vantro
