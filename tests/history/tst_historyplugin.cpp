// The database is a plug-in found beside the program: vantro-cli keeps its history through it,
// and a copy of vantro-cli without its plug-ins reports the history as not opened (the read
// itself done) instead of failing silently or crashing.
#include "support/programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kBoundMs = 60000;

} // namespace

class HistoryPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void historyNeedsThePlugin_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("expected");
        // A copy alone finds no translation either: its reason stays in the source's language.
        const QString missing = QStringLiteral("Део програма за историју недостаје");
        QTest::newRow("read beside its plug-ins") << false << true << 0 << QString();
        QTest::newRow("read without them")
            << true << true << 1 << QStringLiteral("history h/h.sqlite: not recorded: ") + missing;
        QTest::newRow("list beside its plug-ins") << false << false << 0 << QString();
        QTest::newRow("list without them")
            << true << false << 1 << QStringLiteral("history: ") + missing;
    }

    void historyNeedsThePlugin()
    {
        QFETCH(bool, alone);
        QFETCH(bool, read);
        QFETCH(int, exitCode);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString program = programCopy(QStringLiteral(VANTRO_CLI), alone, folder.path());
        QVERIFY(!program.isEmpty());
        SimulatorProgram sim;
        const QStringList history = {QStringLiteral("--history"), QStringLiteral("h/h.sqlite")};
        QStringList arguments = history;
        if (read) {
            const QString port = sim.start(folder.path(), {QStringLiteral("--demo")});
            QVERIFY(!port.isEmpty());
            arguments << QStringLiteral("--port") << port << QStringLiteral("--address")
                      << QStringLiteral("1") << QStringLiteral("read-departments")
                      << QStringLiteral("d.csv");
        } else {
            arguments << QStringLiteral("history") << QStringLiteral("list");
        }
        QProcess process;
        process.setWorkingDirectory(folder.path());
        const ProgramRun run = runProgram(process, program, arguments, kBoundMs);
        QCOMPARE(run.exitCode, exitCode);
        if (expected.isEmpty())
            QVERIFY2(!run.err.contains(QStringLiteral("history")), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(expected), qPrintable(run.err));
        // The read is done either way; only a history that opened is kept, and holds the read.
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("d.csv"))), read);
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("h/h.sqlite"))), !alone);
        if (read && !alone) {
            QProcess list;
            list.setWorkingDirectory(folder.path());
            const ProgramRun listed = runProgram(
                list, program,
                history + QStringList{QStringLiteral("history"), QStringLiteral("list")}, kBoundMs);
            QCOMPARE(listed.exitCode, 0);
            QVERIFY2(listed.out.endsWith(QStringLiteral(" read departments 10 0\n")),
                     qPrintable(listed.out));
        }
    }
};

QTEST_GUILESS_MAIN(HistoryPluginTest)
#include "tst_historyplugin.moc"
