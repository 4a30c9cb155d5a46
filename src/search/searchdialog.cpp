/*
 * Builds the search dialog and connects its button to searchArticles, which reads the table as it
 * stands at the click. The outcome goes to the label, and a hit is also emitted as a row number.
 * The table is only pointed to, so it must outlive any search made here.
 */
#include "searchdialog.h"

#include "articlesearch.h"
#include "i18n/language.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vantro {

TfrmTrazi::TfrmTrazi(const TextGrid* articles, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_articles(articles)
{
    setObjectName(QStringLiteral("frmTrazi"));
    setWindowTitle(tr("Pretraživanje"));
    setModal(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    EdtTrazi = new QLineEdit(this);
    EdtTrazi->setObjectName(QStringLiteral("EdtTrazi"));

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* barcode = new QRadioButton(tr("BarKod"), box);
    auto* name = new QRadioButton(tr("Naziv"), box);
    RadioGroup1 = new QButtonGroup(this);
    // The button ids are the SearchMode values, so checkedId() can be compared with a mode
    // directly.
    RadioGroup1->addButton(barcode, int(SearchMode::Barcode));
    RadioGroup1->addButton(name, int(SearchMode::Name));
    barcode->setChecked(true);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(barcode);
    boxLayout->addWidget(name);

    BtnTrazi = new QPushButton(tr("Тражи"), this);
    BtnTrazi->setObjectName(QStringLiteral("BtnTrazi"));
    connect(BtnTrazi, &QPushButton::clicked, this, &TfrmTrazi::BtnTraziClick);

    LblTrazi = new QLabel(this);
    LblTrazi->setObjectName(QStringLiteral("LblTrazi"));

    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(BtnTrazi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(EdtTrazi);
    layout->addLayout(row);
    layout->addWidget(LblTrazi);
    resize(300, 130);
}

void TfrmTrazi::setScannedCode(const QString& code)
{
    EdtTrazi->setText(code);
    // The button group is exclusive by default, so checking this one also unchecks the name mode.
    RadioGroup1->button(int(SearchMode::Barcode))->setChecked(true);
}

void TfrmTrazi::BtnTraziClick()
{
    // Any id other than Name, including the -1 for no checked button, becomes a barcode search.
    const auto mode =
        RadioGroup1->checkedId() == int(SearchMode::Name) ? SearchMode::Name : SearchMode::Barcode;
    const SearchResult result = searchArticles(*m_articles, EdtTrazi->text(), mode);
    LblTrazi->setText(shownText(result.message));
    // Rows count from 1 and 0 means no match, so an empty or failed search changes only the label.
    if (result.row > 0)
        emit rowFound(result.row);
}

} // namespace vantro
