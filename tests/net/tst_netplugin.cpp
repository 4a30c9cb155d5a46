// The network socket is a plug-in found beside the program: vantro-cli opens a network port
// through it, and a copy of vantro-cli without its plug-ins says so instead of failing
// silently or crashing.
#include "support/programs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kExitPortError = 4;

struct Run
{
    int exitCode = -1;
    QString said;
};

Run readDepartments(const QString& program, const QString& folder)
{
    QProcess cli;
    cli.setWorkingDirectory(folder);
    cli.setProcessChannelMode(QProcess::MergedChannels);
    // Port 1 on the loopback: nothing listens there, so the connection is refused at once.
    cli.start(program, {QStringLiteral("--language"), QStringLiteral("en"),
                        QStringLiteral("read-departments"), QStringLiteral("--port"),
                        QStringLiteral("tcp://127.0.0.1:1"), QStringLiteral("--address"),
                        QStringLiteral("1"), QStringLiteral("departments.csv")});
    if (!cli.waitForFinished(30000))
        return {};
    return {cli.exitCode(), QString::fromLocal8Bit(cli.readAll())};
}

} // namespace

class NetPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void networkPortNeedsThePlugin_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside its plug-ins") << false << QStringLiteral("refused the connection");
        QTest::newRow("without them") << true << QStringLiteral("network part is missing");
    }

    void networkPortNeedsThePlugin()
    {
        QFETCH(bool, alone);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = programCopy(QStringLiteral(VANTRO_CLI), alone, folder.path());
        QVERIFY(!program.isEmpty());
        const Run run = readDepartments(program, folder.path());
        QCOMPARE(run.exitCode, kExitPortError);
        QVERIFY2(run.said.contains(expected), qPrintable(run.said));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("departments.csv"))));
    }
};

QTEST_GUILESS_MAIN(NetPluginTest)
#include "tst_netplugin.moc"
