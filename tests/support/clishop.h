#pragma once

// The demonstration register of one test on a pseudo-terminal, and vantro-cli runs against it;
// for the suites that build both programs (VANTRO_CLI and VANTRO_SIM).

#if defined(VANTRO_CLI) && defined(VANTRO_SIM)

#include "support/filetools.h"
#include "support/programs.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// How a run of vantro-cli ended, and the request frames of its trace.
struct CliRun
{
    int exitCode = -1; // -1 when it crashed or was killed
    QString out;
    QString err;
    QList<QByteArray> sent; // as hex, "AA 55 01 ..."
    int sentCount() const { return int(sent.size()); }
};

class CliShop
{
public:
    // `numeric` is the runs' LC_NUMERIC; each run waits `timeoutMs` for a reply.
    explicit CliShop(const QStringList& simOptions, const QString& numeric, int timeoutMs)
        : m_numeric(numeric), m_timeoutMs(timeoutMs)
    {
        writeBytes(path(QStringLiteral("fkase.ini")), "1\r\n");
        restart(simOptions);
    }

    // The register again, with these options, keeping its memory.
    void restart(const QStringList& simOptions)
    {
        m_sim = std::make_unique<SimulatorProgram>();
        m_port = m_sim->start(m_dir.path(), QStringList{QStringLiteral("--demo")} + simOptions);
    }

    bool ready() const { return !m_port.isEmpty(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The table files' field separator and an amount as the runs' locale writes them.
    QChar separator() const { return m_numeric == QLatin1String("C") ? u',' : u';'; }
    QString amount(const QString& commaText) const
    {
        return separator() == u',' ? QString(commaText).replace(u',', u'.') : commaText;
    }

    CliRun cli(const QStringList& arguments)
    {
        const QString trace = path(QStringLiteral("trace%1").arg(++m_runs));
        QProcess process;
        QProcessEnvironment env = serbianNumbers();
        env.insert(QStringLiteral("LC_NUMERIC"), m_numeric);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir.path());
        const ProgramRun ran = runProgram(
            process, QStringLiteral(VANTRO_CLI),
            QStringList{QStringLiteral("--port"), m_port, QStringLiteral("--trace"), trace,
                        QStringLiteral("--timeout-ms"), QString::number(m_timeoutMs)} +
                arguments,
            kBoundMs);
        CliRun run{ran.exitCode, ran.out, ran.err, {}};
        for (const QByteArray& line : readBytes(trace).split('\n')) {
            const qsizetype at = line.indexOf(" tx ");
            if (at > 0)
                run.sent.append(line.mid(at + 4));
        }
        return run;
    }

private:
    static constexpr int kBoundMs = 60000;
    QTemporaryDir m_dir;
    QString m_numeric;
    int m_timeoutMs;
    std::unique_ptr<SimulatorProgram> m_sim;
    QString m_port;
    int m_runs = 0;
};

#endif
