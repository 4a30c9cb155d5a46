#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QButtonGroup;
class QPushButton;
class QLabel;

namespace vantro {

class TextGrid;

// frmTrazi: the modal search dialog. Created once at start and kept, so its text, mode and
// last message remain between openings. Emits rowFound for the main window to make the row
// current in its article view.
class TfrmTrazi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTrazi(const TextGrid* articles, QWidget* parent = nullptr);

    // A scanned code: into the search field, mode "BarKod"; no search is run.
    void setScannedCode(const QString& code);
    void BtnTraziClick();

    QLineEdit* EdtTrazi = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QPushButton* BtnTrazi = nullptr;
    QLabel* LblTrazi = nullptr;

signals:
    void rowFound(int row);

private:
    const TextGrid* m_articles;
};

} // namespace vantro
