#pragma once

#include "link/notifier.h"

#include <QObject>
#include <QString>

#include <cstdio>
#include <functional>

namespace vantro {

// The command line's status line, message dialog and error box: every text goes to one
// stream (standard error), and on a terminal a single updating progress line stays below
// them. Remembers whether anything went wrong, so the run can choose its exit status.
// Lives for one run.
class CliNotifier : public QObject, public Notifier
{
    Q_OBJECT
public:
    CliNotifier(std::FILE* out, bool terminal, QObject* parent = nullptr);

    void setStatus(const QString& text) override;
    void showDialog(const QString& title, const QString& text) override;
    void showError(const QString& text) override;

    // A plain message in the error box's form ("vantro-cli: text.").
    void report(const QString& text);
    // What every dialog and error is said about, such as "row 12: "; empty for nothing.
    void setContext(std::function<QString()> context);

    // Progress of a long transfer: drawn as a bar on a terminal. While progress is shown, a
    // status text that only counts rows is left to the bar.
    void setProgress(int done, int total);
    // The time the transfer has left, shown beside the bar; negative for none.
    void setSecondsLeft(double seconds) { m_secondsLeft = seconds; }
    // Ends the progress line, if one is drawn.
    void finish();

    bool errorReported() const { return m_errorReported; }

    // The error box's text: a full stop after a text that ends in a letter or digit.
    static QString withFullStop(const QString& text);

private:
    void writeLine(const QString& line);
    void drawProgress();
    QString context() const;

    std::FILE* m_out;
    bool m_terminal;
    std::function<QString()> m_context;
    QString m_lastStatus;
    int m_done = -1;
    int m_total = 0;
    double m_secondsLeft = -1.0;
    bool m_progressDrawn = false;
    bool m_errorReported = false;
};

} // namespace vantro
