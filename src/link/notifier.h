#pragma once

#include <QString>

namespace vantro {

// Where the exchanges report to: the status line, the message dialog and the standard error
// box. The main window, the command line and the tests each implement it.
class Notifier
{
public:
    virtual ~Notifier() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void showDialog(const QString& title, const QString& text) = 0;
    // An error no handler catches itself (a text that is not a number, a file that cannot be
    // opened): shown in the standard error box with the error's own text.
    virtual void showError(const QString& text) = 0;
};

namespace Titles {
inline const QString Error = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Грешка !!! "));
inline const QString ErrorCaps = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "ГРЕШКА"));
inline const QString Attention = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Пажња!!! "));
inline const QString Information = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Информација !!!"));
} // namespace Titles

namespace Texts {
inline const QString NoAnswer = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Нема одзива са комуникационог порта. Молимо, проверите прикључке"));
// Bytes came but never formed a reply: a wrong speed, another device, a line picking up noise.
inline const QString Garbage = QStringLiteral(QT_TRANSLATE_NOOP(
    "Messages", "Са комуникационог порта стижу бајтови који нису одговор касе. Молимо, "
                "проверите брзину, уређај и прикључке"));
inline const QString DataError =
    QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Грешка у подацима. Унос отказан!"));
} // namespace Texts

} // namespace vantro
