#pragma once

#include "decode/framedecoder.h"
#include "pageservices.h"

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QLabel;
class QTimer;

namespace vantro {

class RegisterLink;

// The link's traffic as it happens: every frame the trace sees (sent, accepted, dropped),
// decoded, one line a frame, with copy and save. A window of its own; it listens from the
// moment it is made until it is destroyed, shown or not.
class TrafficView : public QWidget
{
    Q_OBJECT
public:
    TrafficView(RegisterLink* link, FileDialogs dialogs, QWidget* parent = nullptr);

    // Everything shown, and what waits for the next repaint, one line a frame.
    QStringList lines() const;

    // The most lines kept: a full article read is 8400 frames.
    static constexpr int kMaxLines = 50000;

    void copyLines();
    void saveLines();
    void clearLines();
    // Shows at once what waits for the next batch.
    void flush();

    QPushButton* BtnKopiraj = nullptr;
    QPushButton* BtnSacuvaj = nullptr;
    QPushButton* BtnObrisi = nullptr;
    QPlainTextEdit* Lines = nullptr;

private:
    void take(DecodedFrame::Direction direction, const QByteArray& bytes);

    FileDialogs m_dialogs;
    FrameDecoder m_decoder;
    QStringList m_pending; // decoded, not yet in the text view
    QTimer* m_flush = nullptr;
    QLabel* m_count = nullptr;
    int m_frames = 0;
};

} // namespace vantro
