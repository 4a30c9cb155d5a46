#pragma once

#include "articles/articleexchanges.h"
#include "tablepage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vantro {

// TabArtikli, page 0: the table page of the articles with the article editor row above the
// grid and the deletion, search and report buttons beside the others, made at once. Its
// exchanges read the editor row through editor() at the moment they send. Search and report
// buttons are wired by the main window, which owns those windows.
class ArticlePage : public TablePage
{
    Q_OBJECT
public:
    ArticlePage(const TableEntry& entry, RegisterLink* link, ArticleTable* table,
                const PageServices& services, QWidget* parent = nullptr);

    // Start-up: the table's default rows, the number and tax items with the first selected.
    void setUp() override;
    // The buttons that need the register port.
    void setRegisterControlsEnabled(bool enabled);

    ArticleEditor editor() const;
    ArticleExchanges* exchanges() const { return m_articles; }
    ArticleTable* table() const { return m_articleTable; }

    QGroupBox* GBArtikli = nullptr;
    QLabel* LblBroj = nullptr;
    QLabel* LblNaziv = nullptr;
    QLabel* LblBarKod = nullptr;
    QLabel* LblOdeljenje = nullptr;
    QLabel* LblCena = nullptr;
    QLabel* LblVAT = nullptr;
    QLabel* LblKolicina = nullptr;
    QLabel* LblPododeljenje = nullptr;
    QComboBox* CB_broj = nullptr;
    QLineEdit* EdtNaziv = nullptr;
    QLineEdit* EdtBarKod = nullptr;
    QComboBox* CB_Odeljenje = nullptr;
    QLineEdit* EdtCena = nullptr;
    QComboBox* CB_VAT = nullptr;
    QLineEdit* EdtKolicina = nullptr;
    QComboBox* CB_Pododeljenje = nullptr;
    QPushButton* BtnWriteArtikli = nullptr;
    QTableView* sgArtikli = nullptr;
    QPushButton* BtnReadArtikli = nullptr;
    QPushButton* BtnAMasUnos = nullptr;
    QPushButton* btnBrisanje = nullptr;
    QPushButton* BtnPretraga = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BtnAFileRead = nullptr;
    QPushButton* BtnAFileWrite = nullptr;
    // Beside the buttons above: only the rows that differ from what the register holds.
    QPushButton* BtnAIzmene = nullptr;

protected:
    void buildEditor(QWidget* box) override;
    void buildOtherButtons(QWidget* box) override;

private:
    // After a mass upload stopped at a row: the cell that stopped it, selected and in sight.
    void showUploadFault();

    RegisterLink* m_link;
    ArticleTable* m_articleTable;
    ArticleExchanges* m_articles;
};

} // namespace vantro
