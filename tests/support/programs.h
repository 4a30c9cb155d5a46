#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The environment for a run of the built programs with the decimal comma, so that the table
// files use ";" between fields and amounts read "89,99".
inline QProcessEnvironment serbianNumbers()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("sr_RS.UTF-8"));
    return env;
}

// How a run of a built program ended.
struct ProgramRun
{
    int exitCode = -1; // -1 when it crashed or was killed
    bool finished = false;
    QString out;
    QString err;
};

// Starts `process` (environment and folder already set) and waits at most `boundMs` for it;
// past that it is killed, and `finished` says so.
inline ProgramRun runProgram(QProcess& process, const QString& program,
                             const QStringList& arguments, int boundMs)
{
    process.start(program, arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(boundMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// `program`, or with `alone` a copy of it in `folder` without the plug-ins beside the built one
// (made once); empty when the copy cannot be made.
inline QString programCopy(const QString& program, bool alone, const QString& folder)
{
    if (!alone)
        return program;
    const QString copy = QDir(folder).filePath(QFileInfo(program).fileName());
    return QFile::exists(copy) || QFile::copy(program, copy) ? copy : QString();
}

#ifdef VANTRO_SIM
// The built simulator program of one test, on a pseudo-terminal linked at dir/register; it is
// killed with the test if it still runs.
class SimulatorProgram
{
public:
    // Quiet: the program logs nothing. Kept: it logs every frame, and the log waits in
    // process() for the test to read.
    enum class Log { Quiet, Kept };

    ~SimulatorProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kWaitMs);
        }
    }

    // Starts it; the port to give vantro-cli, or empty when the program did not come up.
    QString start(const QString& dir, const QStringList& options = {}, Log log = Log::Quiet)
    {
        const QString link = dir + QStringLiteral("/register");
        m_process.setProcessChannelMode(log == Log::Quiet ? QProcess::ForwardedErrorChannel
                                                          : QProcess::SeparateChannels);
        m_process.start(
            QStringLiteral(VANTRO_SIM),
            QStringList{log == Log::Quiet ? QStringLiteral("--quiet") : QStringLiteral("--verbose"),
                        QStringLiteral("--link"), link} +
                options);
        if (!m_process.waitForStarted(kWaitMs))
            return {};
        // Its first line names the pseudo-terminal: the link is in place.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(kWaitMs))
                return {};
        }
        m_process.readLine();
        return link;
    }

    QProcess& process() { return m_process; }

private:
    static constexpr int kWaitMs = 10000;
    QProcess m_process;
};
#endif
