/*
 * Writes a run's messages to one stream and keeps a progress bar as the last line below them.
 * Messages pass through writeLine(), which clears the bar, prints and draws it again, while
 * setProgress() redraws it in place on a terminal. Dialogs and errors get the current context in
 * front and set the flag behind errorReported().
 */
#include "clinotifier.h"

#include "i18n/language.h"
#include <cmath>

namespace vantro {

namespace {

constexpr int kBarWidth = 20;

bool isCounter(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace

CliNotifier::CliNotifier(std::FILE* out, bool terminal, QObject* parent)
    : QObject(parent), m_out(out), m_terminal(terminal)
{
}

void CliNotifier::setContext(std::function<QString()> context)
{
    m_context = std::move(context);
}

QString CliNotifier::context() const
{
    return m_context ? m_context() : QString();
}

QString CliNotifier::withFullStop(const QString& text)
{
    if (!text.isEmpty() && text.back().isLetterOrNumber())
        return text + u'.';
    return text;
}

void CliNotifier::setStatus(const QString& text)
{
    if (text.isEmpty() || text == m_lastStatus)
        return;
    // Remembered before the counter test, so a repeated text is dropped whether or not it was
    // printed.
    m_lastStatus = text;
    if (m_total > 0 && isCounter(text))
        return;
    writeLine(shownText(text));
}

void CliNotifier::showDialog(const QString& title, const QString& text)
{
    const QString heading = shownText(title).trimmed();
    writeLine((heading.isEmpty() ? QString() : heading + u' ') + context() + shownText(text));
    // An information dialog is not a fault. Any other title marks the run as having reported an
    // error.
    if (title == Titles::Information)
        return;
    m_errorReported = true;
}

void CliNotifier::showError(const QString& text)
{
    report(context() + shownText(text));
    m_errorReported = true;
}

void CliNotifier::report(const QString& text)
{
    // Unlike showError(), this adds no context and leaves the error flag alone, so the caller has
    // to choose the exit status.
    writeLine(QStringLiteral("vantro-cli: ") + withFullStop(text));
}

void CliNotifier::setProgress(int done, int total)
{
    // Refusing a total of zero or less also protects the division in drawProgress().
    if (total <= 0 || (done == m_done && total == m_total))
        return;
    m_done = done;
    m_total = total;
    if (m_terminal)
        drawProgress();
}

void CliNotifier::finish()
{
    if (m_progressDrawn) {
        std::fputs("\n", m_out);
        std::fflush(m_out);
        m_progressDrawn = false;
    }
}

void CliNotifier::writeLine(const QString& line)
{
    // The bar is the last line: clear it, write the text above it, draw it again.
    if (m_progressDrawn)
        std::fputs("\r\033[K", m_out);
    std::fputs((line + u'\n').toLocal8Bit().constData(), m_out);
    if (m_progressDrawn)
        drawProgress();
    std::fflush(m_out);
}

void CliNotifier::drawProgress()
{
    // Widened to 64 bits so that the product cannot overflow. 150 of 400 rows give 20 * 150 / 400
    // = 7 marks and 13 dots.
    const int filled = int(qint64(kBarWidth) * qBound(0, m_done, m_total) / m_total);
    const QString bar = QString(filled, u'#') + QString(kBarWidth - filled, u'.');
    QString text = QStringLiteral("[%1] %2/%3").arg(bar).arg(m_done).arg(m_total);
    if (m_secondsLeft >= 0.0 && m_done < m_total) {
        // Rounded up, so the display does not reach 0:00 early: 75.2 seconds become 76 and show as
        // 1:16.
        const int left = int(std::ceil(m_secondsLeft));
        text += QStringLiteral("  %1:%2 left").arg(left / 60).arg(left % 60, 2, 10, QChar(u'0'));
    }
    const QByteArray line = text.toLatin1();
    std::fputs("\r\033[K", m_out);
    std::fputs(line.constData(), m_out);
    std::fflush(m_out);
    m_progressDrawn = true;
}

} // namespace vantro
