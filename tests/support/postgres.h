#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

// A throw-away PostgreSQL cluster of one test: its own data and socket folder and a free port,
// listening on no network address; stopped and removed with the test. initdb refuses to run as
// root, so under root the server runs as the user "postgres" (or "nobody").
class PostgresCluster
{
public:
    ~PostgresCluster() { stop(); }

    // The folder of the server programs, or empty when they are not installed.
    static QString binDir()
    {
        const QDir versions(QStringLiteral("/usr/lib/postgresql"));
        for (const QString& version :
             versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
            const QString bin = versions.filePath(version + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb")) &&
                QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return {};
    }

    // Empty when it runs, else why not.
    QString start()
    {
        m_bin = binDir();
        if (m_bin.isEmpty() || !m_dir.isValid())
            return QStringLiteral("no PostgreSQL server programs");
        if (geteuid() == 0) {
            const passwd* user = getpwnam("postgres");
            if (!user)
                user = getpwnam("nobody");
            if (!user)
                return QStringLiteral("no unprivileged user to run the server as");
            m_user = QString::fromLocal8Bit(user->pw_name);
            if (chown(m_dir.path().toLocal8Bit().constData(), user->pw_uid, user->pw_gid) != 0)
                return QStringLiteral("cannot hand the cluster's folder over");
        }
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return QStringLiteral("no free port");
        m_port = probe.serverPort();
        probe.close();
        if (const QString failed =
                run(QStringLiteral("initdb"),
                    {QStringLiteral("-D"), data(), QStringLiteral("-A"), QStringLiteral("trust"),
                     QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-sync"),
                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")});
            !failed.isEmpty())
            return failed;
        return resume();
    }

    // Starts it again after stop().
    QString resume()
    {
        const QString started =
            run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), data(), QStringLiteral("-l"),
                 m_dir.filePath(QStringLiteral("log")), QStringLiteral("-w"), QStringLiteral("-t"),
                 QStringLiteral("60"), QStringLiteral("-o"),
                 QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off")
                     .arg(m_dir.path())
                     .arg(m_port),
                 QStringLiteral("start")});
        m_running = started.isEmpty();
        return started;
    }

    void stop()
    {
        if (!m_running)
            return;
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("fast"),
             QStringLiteral("-w"), QStringLiteral("stop")});
        m_running = false;
    }

    // The store's URL: the socket folder and port as options; the user comes from PGUSER.
    QString url(const QString& database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("postgresql:///%1?host=%2&port=%3")
            .arg(database, m_dir.path())
            .arg(m_port);
    }

    // A new empty database of the cluster, named by the test; empty when it could not be made.
    QString createDatabase(const QString& name)
    {
        const QString made =
            run(QStringLiteral("createdb"),
                {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"), QString::number(m_port),
                 QStringLiteral("-U"), QStringLiteral("postgres"), name});
        return made.isEmpty() ? url(name) : QString();
    }

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }

    QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        const QString path = m_bin + u'/' + program;
        if (m_user.isEmpty())
            process.start(path, arguments);
        else
            process.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), m_user, QStringLiteral("--"), path} +
                              arguments);
        if (!process.waitForFinished(90000)) {
            process.kill();
            process.waitForFinished();
            return program + QStringLiteral(" did not end");
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return program + QStringLiteral(": ") +
                   QString::fromLocal8Bit(process.readAllStandardError() +
                                          process.readAllStandardOutput());
        return {};
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_user;
    int m_port = 0;
    bool m_running = false;
};
