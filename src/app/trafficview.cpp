/*
 * Turns the link's byte signals into decoded text lines and shows them in batches. take() decodes
 * a frame into m_pending and starts a single-shot timer; flush(), run by that timer or called
 * directly, moves the waiting lines into the text view. Copy and save flush first, so they work on
 * the same lines the user sees. The frame count goes on past the line limit and returns to zero
 * only in clearLines().
 */
#include "trafficview.h"

#include "files/fileio.h"
#include "link/registerlink.h"
#include "tables/tablelist.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace vantro {

namespace {
// Lines reach the view in batches: one layout pass per batch, not per frame, so a paced read
// keeps its pace.
constexpr int kFlushMs = 100;
} // namespace

TrafficView::TrafficView(RegisterLink* link, FileDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), m_dialogs(std::move(dialogs)), m_decoder(tableCommands())
{
    setObjectName(QStringLiteral("TrafficView"));
    setWindowTitle(tr("Саобраћај са касом"));
    resize(900, 420);

    Lines = new QPlainTextEdit(this);
    Lines->setObjectName(QStringLiteral("Lines"));
    Lines->setReadOnly(true);
    Lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    // When the view is full, Qt removes the oldest line for each new one.
    Lines->setMaximumBlockCount(kMaxLines);
    Lines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    BtnKopiraj = new QPushButton(tr("Копирај"), this);
    BtnKopiraj->setObjectName(QStringLiteral("BtnKopiraj"));
    BtnSacuvaj = new QPushButton(tr("Сачувај..."), this);
    BtnSacuvaj->setObjectName(QStringLiteral("BtnSacuvaj"));
    BtnObrisi = new QPushButton(tr("Обриши"), this);
    BtnObrisi->setObjectName(QStringLiteral("BtnObrisi"));
    m_count = new QLabel(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnKopiraj);
    buttons->addWidget(BtnSacuvaj);
    buttons->addWidget(BtnObrisi);
    buttons->addStretch();
    buttons->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lines);
    layout->addLayout(buttons);

    connect(BtnKopiraj, &QPushButton::clicked, this, &TrafficView::copyLines);
    connect(BtnSacuvaj, &QPushButton::clicked, this, &TrafficView::saveLines);
    connect(BtnObrisi, &QPushButton::clicked, this, &TrafficView::clearLines);

    m_flush = new QTimer(this);
    m_flush->setSingleShot(true);
    m_flush->setInterval(kFlushMs);
    connect(m_flush, &QTimer::timeout, this, &TrafficView::flush);

    using D = DecodedFrame::Direction;
    connect(link, &RegisterLink::frameSent, this,
            [this](const QByteArray& b) { take(D::Sent, b); });
    connect(link, &RegisterLink::replyAccepted, this,
            [this](const QByteArray& b) { take(D::Received, b); });
    connect(link, &RegisterLink::bytesDropped, this,
            [this](const QByteArray& b) { take(D::Dropped, b); });
    // Nothing waits yet; this call writes the first count, 0.
    flush();
}

void TrafficView::take(DecodedFrame::Direction direction, const QByteArray& bytes)
{
    // Taken on arrival, not when the batch is shown, so a line's time does not carry the batch's
    // delay.
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    m_pending.append(m_decoder.decode(direction, bytes, time).line());
    // The waiting lines keep the view's limit too: at 50001 the oldest one is removed.
    if (m_pending.size() > kMaxLines)
        m_pending.remove(0, m_pending.size() - kMaxLines);
    ++m_frames;
    // A running timer is left alone. Restarting it for each frame would put the batch off for as
    // long as frames came less than 100 ms apart.
    if (!m_flush->isActive())
        m_flush->start();
}

void TrafficView::flush()
{
    // Appending an empty text would add a blank line to the view.
    if (!m_pending.isEmpty()) {
        Lines->appendPlainText(m_pending.join(u'\n'));
        m_pending.clear();
    }
    m_count->setText(tr("Оквира: %1").arg(m_frames));
}

QStringList TrafficView::lines() const
{
    // Splitting an empty text gives one empty string, which would count as a line, so an empty
    // view adds nothing. Waiting lines are newer and go last.
    QStringList all;
    const QString shown = Lines->toPlainText();
    if (!shown.isEmpty())
        all = shown.split(u'\n');
    return all + m_pending;
}

void TrafficView::copyLines()
{
    flush();
    // Qt parts the lines of a selection with U+2029 instead of a newline; other programs expect
    // the newline.
    const QString selected =
        Lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? lines().join(u'\n') + u'\n'
                                                             : selected);
}

void TrafficView::saveLines()
{
    flush();
    const QString path = m_dialogs.saveFile(this, QStringLiteral("vantro-traffic.txt"));
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    const Status written = writeWholeFile(path, (lines().join(u'\n') + u'\n').toUtf8());
    if (!written)
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(),
                              path + QStringLiteral(": ") + written.error());
}

void TrafficView::clearLines()
{
    // The waiting lines go too, or the next batch would bring them back. A timer still running
    // does no harm: flush() then finds only what came later.
    m_pending.clear();
    Lines->clear();
    m_frames = 0;
    flush();
}

} // namespace vantro
