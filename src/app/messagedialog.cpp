/*
 * Builds the message window once at a fixed size and refills it for each notice. The constructor
 * lays out the notice buttons and the exit button together; ShowDialog then shows the set that
 * fits the exit mode, centres the window over its parent and returns without waiting. The user's
 * answer arrives later through accept or reject, and in exit mode both ways out emit
 * exitRequested. The mode therefore has to be set before ShowDialog is called.
 */
#include "messagedialog.h"

#include "i18n/language.h"

#include "widgetlook.h"

#include <QLabel>
#include <QPushButton>

namespace vantro {

TDialog::TDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Dialog"));
    // No caption. Given an empty title, Qt names the window after the program in the title the
    // window manager shows (_NET_WM_NAME); a blank is a title and shows nothing.
    setWindowTitle(QStringLiteral(" "));
    setFont(arialFont(11));
    setFixedSize(386, 137);
    setWindowModality(Qt::ApplicationModal);

    // Title and text share one light shade, set apart from the dialog's own background.
    QPalette boxes = palette();
    boxes.setColor(QPalette::Window, boxes.color(QPalette::Midlight));
    boxes.setColor(QPalette::Base, boxes.color(QPalette::Midlight));

    Naslov = new QLabel(this);
    Naslov->setObjectName(QStringLiteral("Naslov"));
    Naslov->setGeometry(8, 0, 361, 20);
    Naslov->setAlignment(Qt::AlignCenter);
    Naslov->setFont(arialFont(13));
    Naslov->setAutoFillBackground(true);
    // A copy, so the blue stays with the title and the text label below keeps the ordinary text
    // colour.
    QPalette title = boxes;
    title.setColor(QPalette::WindowText, Qt::blue);
    Naslov->setPalette(title);

    // Read-only, wrapped at the box's width, cut at its bottom, never focused: a word-wrapped
    // label does all that at a fraction of a text editor's start-up cost.
    tekst = new QLabel(this);
    tekst->setObjectName(QStringLiteral("tekst"));
    tekst->setGeometry(8, 29, 361, 41);
    tekst->setFont(arialFont(13));
    tekst->setTextFormat(Qt::PlainText);
    tekst->setWordWrap(true);
    tekst->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tekst->setFocusPolicy(Qt::NoFocus);
    tekst->setAutoFillBackground(true);
    tekst->setPalette(boxes);
    // A child of the text label, so its position counts from that label's corner: 30 down plus 11
    // high ends exactly at the label's height of 41.
    TekstNapomena = new QLabel(tekst);
    TekstNapomena->setObjectName(QStringLiteral("TekstNapomena"));
    TekstNapomena->setGeometry(0, 30, 361, 11);
    TekstNapomena->setFont(arialFont(9));
    TekstNapomena->setTextFormat(Qt::PlainText);
    TekstNapomena->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    TekstNapomena->hide();

    Button1 = makeButton(this, "Button1", tr("У реду"), QRect(110, 78, 80, 24), "dialog-ok",
                         QStyle::SP_DialogOkButton);
    Button2 = makeButton(this, "Button2", tr("Отказ"), QRect(198, 78, 80, 24), "dialog-cancel",
                         QStyle::SP_DialogCancelButton);
    BtnExit = makeButton(this, "BtnExit", tr("OK"), QRect(296, 77, 73, 25), "application-exit",
                         QStyle::SP_DialogCloseButton);
    BtnExit->hide();
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnExit, &QPushButton::clicked, this, &TDialog::BtnExitClick);
}

// Switches only BtnExit at once; Button1 is swapped in or out by the next ShowDialog. The mode
// stays on until it is set back, since ShowDialog does not reset it.
void TDialog::setExitMode(bool exitMode)
{
    m_exitMode = exitMode;
    BtnExit->setVisible(exitMode);
}

// The plain overload has to run first: it hides the note's line, so a note set before it would
// vanish again. A note wider than 359 pixels loses its middle and keeps both ends, with the whole
// of it in the tooltip. An empty note leaves the line hidden.
void TDialog::ShowDialog(const QString& title, const QString& text, const QString& note)
{
    ShowDialog(title, text);
    TekstNapomena->setText(
        TekstNapomena->fontMetrics().elidedText(note, Qt::ElideMiddle, TekstNapomena->width() - 2));
    TekstNapomena->setToolTip(note);
    TekstNapomena->setVisible(!note.isEmpty());
}

void TDialog::ShowDialog(const QString& title, const QString& text)
{
    TekstNapomena->hide();
    Naslov->setText(shownText(title));
    tekst->setText(shownText(text));
    Button2->hide();
    if (m_exitMode) {
        Button1->hide();
        BtnExit->move(152, BtnExit->y());
        BtnExit->setDefault(true);
    } else {
        Button1->show();
        Button1->move(152, Button1->y());
    }
    // Moved before it is shown, so it does not appear in one place and jump to another. A window
    // still open from an earlier notice gets nothing from show(), which is why raise() follows.
    placeOverParent();
    show();
    raise();
    activateWindow();
}

// Centres on the parent's frame, title bar included, by stepping back half of this window's own
// size: 193 across and 68 down for 386 by 137. With no visible parent the position is left alone.
void TDialog::placeOverParent()
{
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
}

// Escape, Button2 and the window's close button all end here. The base class goes first, so the
// dialog is already hidden when the receivers of exitRequested run.
void TDialog::reject()
{
    QDialog::reject();
    if (m_exitMode)
        emit exitRequested();
}

// Closes through accept, because reject would emit exitRequested itself in exit mode and the
// signal would go out twice.
void TDialog::BtnExitClick()
{
    QDialog::accept();
    emit exitRequested();
}

} // namespace vantro
