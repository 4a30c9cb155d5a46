#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QSocketNotifier;

namespace vantro {

// A program run with its standard output and error read through pipes, its standard input
// /dev/null, in the caller's process group. Started with fork() rather than QProcess's vfork(): a
// vfork waits, each time, until the child has been scheduled and has reached its exec, so on a
// busy machine a fleet's starts came one after the other at several milliseconds each; a fork
// returns at once and the children start side by side. The exit is seen through a pidfd.
class ChildProcess : public QObject
{
    Q_OBJECT
public:
    explicit ChildProcess(QObject* parent = nullptr);
    ~ChildProcess() override; // a child still running is killed and reaped

    // `environment` is the child's whole environment, NAME=VALUE each. False, with
    // errorString(), when no process could be made; a program that cannot be executed is
    // reported later, by failedToStart().
    bool start(const QString& program, const QStringList& arguments,
               const QList<QByteArray>& environment);
    bool isRunning() const { return m_pid > 0; }
    QByteArray readAllStandardOutput() { return std::exchange(m_out, {}); }
    QByteArray readAllStandardError() { return std::exchange(m_err, {}); }
    QString errorString() const { return m_error; }

    void terminate();
    void kill();
    // Blocks until the running child has ended, without the signals.
    void waitForFinished();

signals:
    void readyReadStandardOutput();
    void readyReadStandardError();
    // After the last of its output was announced.
    void finished(int exitCode, bool crashed);
    // The program could not be executed; no finished() follows.
    void failedToStart();

private:
    void onExited();
    bool drain(int& fd, QSocketNotifier*& notifier, QByteArray& into);
    void closeAll();

    pid_t m_pid = -1;
    int m_pidFd = -1;
    int m_outFd = -1;
    int m_errFd = -1;
    int m_execFd = -1; // the child's exec error, if any; end of file once it has exec'ed
    QSocketNotifier* m_exitNotifier = nullptr;
    QSocketNotifier* m_outNotifier = nullptr;
    QSocketNotifier* m_errNotifier = nullptr;
    QByteArray m_out;
    QByteArray m_err;
    QString m_error;
};

} // namespace vantro
