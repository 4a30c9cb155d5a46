#include "articlepage.h"

#include "changedupload.h"
#include "incompleteguard.h"

#include "articles/articlerecord.h"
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

QPoint at(int x, int y)
{
    return QPoint(x, y);
}

QRect place(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

} // namespace

ArticlePage::ArticlePage(RegisterLink* link, ArticleTable* table, const PageServices& services,
                         QWidget* parent)
    : QWidget(parent), m_link(link), m_table(table), m_services(services)
{
    setObjectName(QStringLiteral("TabArtikli"));

    GBArtikli = new QGroupBox(this);
    GBArtikli->setObjectName(QStringLiteral("GBArtikli"));
    GBArtikli->setGeometry(QRect(kSheetInset + at(3, -2), QSize(735, 372)));
    QWidget* box = GBArtikli;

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
    CB_Odeljenje = makeChoice(box, "CB_Odeljenje", place(334, 31, 44, 22), numberItems(1, 10));
    EdtCena = makeEdit(box, "EdtCena", place(381, 31, 73, 22));
    CB_VAT = makeChoice(box, "CB_VAT", place(457, 31, 41, 22));
    EdtKolicina = makeEdit(box, "EdtKolicina", place(501, 31, 50, 22));
    CB_Pododeljenje =
        makeChoice(box, "CB_Pododeljenje", place(554, 31, 42, 22), numberItems(0, 10));
    BtnWriteArtikli = makeButton(box, "BtnWriteArtikli", tr("Унос у касу"), place(599, 30, 120, 25),
                                 "go-up", QStyle::SP_ArrowUp);

    sgArtikli =
        makeGridView(box, "sgArtikli", place(8, 60, 719, 247), table, ArticleTable::columnWidths());
    sgArtikli->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgArtikli->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);

    BtnReadArtikli = makeButton(box, "BtnReadArtikli", tr("Читање из касе"),
                                place(121, 313, 120, 25), "go-down", QStyle::SP_ArrowDown);
    BtnAMasUnos = makeButton(box, "BtnAMasUnos", tr("Унос у касу"), place(248, 313, 120, 25),
                             "go-up", QStyle::SP_ArrowUp);
    btnBrisanje = makeButton(box, "btnBrisanje", tr("Брисање баркодова"), place(376, 313, 145, 25),
                             "edit-delete", QStyle::SP_TrashIcon);
    BtnPretraga = makeButton(box, "BtnPretraga", tr("Тражи"), place(566, 313, 103, 25), "edit-find",
                             QStyle::SP_FileDialogContentsView);
    BitBtn1 = makeButton(box, "BitBtn1", QString(), place(680, 312, 46, 31), "document-print",
                         QStyle::SP_FileDialogDetailedView);
    BitBtn1->setIconSize(QSize(16, 16));
    BitBtn1->setToolTip(tr("Artikli"));
    BtnAFileRead = makeButton(box, "BtnAFileRead", tr("Читање из фајла"), place(120, 343, 120, 25),
                              "document-open", QStyle::SP_DialogOpenButton);
    BtnAFileWrite = makeButton(box, "BtnAFileWrite", tr("Упис у фајл"), place(247, 343, 120, 25),
                               "document-save", QStyle::SP_DialogSaveButton);

    m_exchanges = new ArticleExchanges(
        link, table, [this] { return editor(); }, this);
    // In the free space under the deletion button.
    BtnAIzmene = makeButton(box, "BtnAIzmene", tr("Унос измена у касу"), place(376, 343, 145, 25),
                            "go-up", QStyle::SP_ArrowUp);
    m_changedUpload = new ChangedUpload(link, m_exchanges, table, m_services, this);
    m_changedUpload->setView(sgArtikli);
    connect(BtnAIzmene, &QPushButton::clicked, m_changedUpload, &ChangedUpload::start);

    connect(BtnReadArtikli, &QPushButton::clicked, m_exchanges,
            &ArticleExchanges::BtnReadArtikliClick);
    connect(BtnWriteArtikli, &QPushButton::clicked, m_exchanges,
            &ArticleExchanges::BtnWriteArtikliClick);
    connect(BtnAMasUnos, &QPushButton::clicked, m_exchanges, [this] {
        if (confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Upload))
            m_exchanges->BtnAMasUnosClick();
    });
    connect(btnBrisanje, &QPushButton::clicked, m_exchanges, &ArticleExchanges::btnBrisanjeClick);
    connect(m_exchanges, &ArticleExchanges::stopped, this, [this](TableOp op) {
        if (op == TableOp::Upload)
            showUploadFault();
    });
    connect(BtnAFileRead, &QPushButton::clicked, this, &ArticlePage::BtnAFileReadClick);
    connect(BtnAFileWrite, &QPushButton::clicked, this, &ArticlePage::BtnAFileWriteClick);
}

void ArticlePage::setUp()
{
    m_table->fillDefaults();
    setChoiceItems(CB_broj, numberItems(1, kArticleCount));
    setChoiceItems(CB_VAT, TaxLetters());
    CB_Odeljenje->setCurrentIndex(0);
    CB_Pododeljenje->setCurrentIndex(0);
}

void ArticlePage::setRegisterControlsEnabled(bool enabled)
{
    for (QPushButton* button :
         {BtnReadArtikli, BtnAMasUnos, btnBrisanje, BtnWriteArtikli, BtnAIzmene})
        button->setEnabled(enabled);
}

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
    const int row = m_link->CurrentIndex;
    const int column = rowRecordFault(*m_table, row, m_exchanges->decimalSeparator());
    if (column < 0)
        return;
    const QModelIndex cell = m_table->index(row - 1, column);
    sgArtikli->setCurrentIndex(cell);
    sgArtikli->scrollTo(cell);
}

void ArticlePage::BtnAFileWriteClick()
{
    if (!confirmWholeTable(this, m_services, m_exchanges, WholeTableUse::Save))
        return;
    m_services.saveFile(this, kArticleFileName, [this](const QString& path) {
        return saveArticleFile(*m_table, path, fileSeparator());
    });
}

void ArticlePage::BtnAFileReadClick()
{
    m_services.loadFile(this, kArticleFileName, [this](const QString& path) {
        const Status loaded = m_services.loadMatching(
            this, *m_table, path, articleColumnKeys(),
            [this, &path](const QString& spec, const TextGrid* kept) {
                return loadMappedArticleFile(*m_table, path, fileSeparator(), spec, kept);
            },
            [this, &path] { return loadArticleFile(*m_table, path, fileSeparator()); });
        tableLoaded(m_exchanges, loaded);
        return loaded;
    });
}

} // namespace vantro
