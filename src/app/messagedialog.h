#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantro {

// Dialog: the one message window every notice goes through, created at start with the main
// window as its parent and reused until the program ends. A notice closes with "У реду"; in
// exit mode the only button, "OK", ends the program, and so does closing the window.
// ShowDialog returns at once: the window is application-modal but spins no event loop of its
// own, so a reply handler that reports something never runs nested inside another.
class TDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDialog(QWidget* parent = nullptr);

    void ShowDialog(const QString& title, const QString& text);
    // As ShowDialog, with `note` on a line of its own in small print at the foot of the text
    // box, under the text's two lines (the next ShowDialog clears it).
    void ShowDialog(const QString& title, const QString& text, const QString& note);
    // Makes the next ShowDialog an exit-mode message.
    void setExitMode(bool exitMode);
    bool exitMode() const { return m_exitMode; }

    QLabel* Naslov = nullptr;
    QLabel* tekst = nullptr;
    QLabel* TekstNapomena = nullptr; // the note's line, inside tekst
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BtnExit = nullptr;

public slots:
    void reject() override;

signals:
    // The user ended the program from an exit-mode message.
    void exitRequested();

private:
    void BtnExitClick();
    void placeOverParent();

    bool m_exitMode = false;
};

} // namespace vantro
