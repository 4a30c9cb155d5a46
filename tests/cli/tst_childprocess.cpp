// The fleet's runs: a program started with its output read through pipes, its end seen as the
// fleet sees it.
#include "cli/childprocess.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace vantro;

namespace {

constexpr int kWaitMs = 10000;

const QList<QByteArray> kEnvironment{"PATH=/usr/bin:/bin", "VANTRO_CHILD_TEST=from the fleet"};

} // namespace

class ChildProcessTest : public QObject
{
    Q_OBJECT

private slots:
    void endsAsTheProgramEnded_data();
    void endsAsTheProgramEnded();
    void programThatCannotRunFailsToStart();
    void terminateAndKillEndARun();
};

void ChildProcessTest::endsAsTheProgramEnded_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("done") << "echo one; echo two >&2; echo \"$VANTRO_CHILD_TEST\"" << 0 << false
                          << QByteArray("one\nfrom the fleet\n") << QByteArray("two\n");
    QTest::newRow("exit status") << "echo no; exit 3" << 3 << false << QByteArray("no\n")
                                 << QByteArray();
    // Its last words before a signal it sent itself are still read.
    QTest::newRow("signal") << "echo last; kill -USR1 $$" << int(SIGUSR1) << true
                            << QByteArray("last\n") << QByteArray();
    QTest::newRow("nothing to read")
        << "read line || exit 4" << 4 << false << QByteArray() << QByteArray();
    QTest::newRow("much output")
        << "i=0; while [ $i -lt 20000 ]; do echo 0123456789; i=$((i+1)); done" << 0 << false
        << QByteArray("0123456789\n").repeated(20000) << QByteArray();
}

void ChildProcessTest::endsAsTheProgramEnded()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    ChildProcess child;
    QByteArray said, complained;
    connect(&child, &ChildProcess::readyReadStandardOutput, this,
            [&] { said += child.readAllStandardOutput(); });
    connect(&child, &ChildProcess::readyReadStandardError, this,
            [&] { complained += child.readAllStandardError(); });
    QSignalSpy finished(&child, &ChildProcess::finished);
    QSignalSpy failed(&child, &ChildProcess::failedToStart);
    QVERIFY(child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, kEnvironment));
    QVERIFY(child.isRunning());
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(finished.first().at(0).toInt(), exitCode);
    QCOMPARE(finished.first().at(1).toBool(), crashed);
    // Everything was announced before the end.
    QCOMPARE(said, out);
    QCOMPARE(complained, err);
    QVERIFY(!child.isRunning());
    QCOMPARE(failed.size(), 0);
}

void ChildProcessTest::programThatCannotRunFailsToStart()
{
    ChildProcess child;
    QSignalSpy finished(&child, &ChildProcess::finished);
    QSignalSpy failed(&child, &ChildProcess::failedToStart);
    QVERIFY(child.start(QStringLiteral("/nonexistent/vantro-cli"), {}, kEnvironment));
    QVERIFY(failed.wait(kWaitMs));
    QVERIFY2(child.errorString().contains(QStringLiteral("No such file")),
             qPrintable(child.errorString()));
    QVERIFY(!child.isRunning());
    QCOMPARE(finished.size(), 0);
}

void ChildProcessTest::terminateAndKillEndARun()
{
    for (const bool kill : {false, true}) {
        ChildProcess child;
        QSignalSpy finished(&child, &ChildProcess::finished);
        // A run that ignores the polite request ends only by the second.
        const QString script =
            kill ? QStringLiteral("trap '' TERM; echo up; while :; do sleep 1; done")
                 : QStringLiteral("echo up; while :; do sleep 1; done");
        QByteArray out;
        connect(&child, &ChildProcess::readyReadStandardOutput, this,
                [&] { out += child.readAllStandardOutput(); });
        QVERIFY(
            child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, kEnvironment));
        QTRY_COMPARE_WITH_TIMEOUT(out, QByteArray("up\n"), kWaitMs);
        if (kill)
            child.kill();
        else
            child.terminate();
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(finished.first().at(0).toInt(), kill ? int(SIGKILL) : int(SIGTERM));
        QVERIFY(finished.first().at(1).toBool());
    }
}

QTEST_GUILESS_MAIN(ChildProcessTest)
#include "tst_childprocess.moc"
