#pragma once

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
