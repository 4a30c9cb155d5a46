#pragma once

#include "articles/articleexchanges.h"
#include "pageservices.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vantro {

class ChangedUpload;
class TableSession;

// TabArtikli, page 0: the article editor row, the article grid and the article buttons. Owns
// the article exchanges, which read the editor row through editor() at the moment they send.
// Search and report buttons are wired by the main window, which owns those windows.
class ArticlePage : public QWidget
{
    Q_OBJECT
public:
    ArticlePage(RegisterLink* link, ArticleTable* table, const PageServices& services,
                QWidget* parent = nullptr);

    // Start-up: the table's default rows, the number and tax items with the first selected.
    void setUp();
    // The buttons that need the register port.
    void setRegisterControlsEnabled(bool enabled);

    ArticleEditor editor() const;
    ArticleExchanges* exchanges() const { return m_exchanges; }
    ArticleTable* table() const { return m_table; }
    TableSession* session() const { return m_session; }
    ChangedUpload* changedUpload() const { return m_changedUpload; }

    void BtnAFileReadClick();
    void BtnAFileWriteClick();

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

private:
    // After a mass upload stopped at a row: the cell that stopped it, selected and in sight.
    void showUploadFault();

    RegisterLink* m_link;
    ArticleTable* m_table;
    PageServices m_services;
    ArticleExchanges* m_exchanges = nullptr;
    TableSession* m_session = nullptr;
    ChangedUpload* m_changedUpload = nullptr;
};

} // namespace vantro
