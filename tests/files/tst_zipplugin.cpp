// The workbooks' zip container is a plug-in found beside the program: vantro-cli writes and
// reads .xlsx and .ods files through it, and a copy of vantro-cli without its plug-ins refuses
// them with a message and a data error, writing no workbook and leaving an old one as it was.
// Neither the window nor vantro-cli opens the zip libraries before a workbook needs them.
#include "support/filetools.h"
#include "support/programs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kBoundMs = 30000;
constexpr int kExitDataError = 1;
const QString kMissing = QStringLiteral("део програма за .xlsx и .ods табеле недостаје");

} // namespace

class ZipPluginTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QVERIFY(writeBytes(path(QStringLiteral("fkase.ini")), "1\r\n"));
        m_sim = std::make_unique<SimulatorProgram>();
        m_port = m_sim->start(m_dir->path(), {QStringLiteral("--demo")});
        QVERIFY(!m_port.isEmpty());
    }
    void cleanup() { m_sim.reset(); }

    void workbookSaveNeedsThePlugin_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("old"); // the file before the read; empty: none
        QTest::newRow(".xlsx beside its plug-ins") << false << "operators.xlsx" << QByteArray();
        QTest::newRow(".ods beside its plug-ins") << false << "operators.ods" << QByteArray();
        QTest::newRow(".xlsx without them") << true << "operators.xlsx" << QByteArray();
        QTest::newRow(".ods without them") << true << "operators.ods" << QByteArray();
        QTest::newRow(".xlsx without them, over an old file")
            << true << "operators.xlsx" << QByteArray("old workbook");
    }

    void workbookSaveNeedsThePlugin()
    {
        QFETCH(bool, alone);
        QFETCH(QString, name);
        QFETCH(QByteArray, old);
        const QString file = path(name);
        if (!old.isEmpty())
            QVERIFY(writeBytes(file, old));
        const ProgramRun run =
            cli(alone, {QStringLiteral("--port"), m_port, QStringLiteral("read-operators"), file});
        QVERIFY2(run.finished, qPrintable(run.err));
        if (!alone) {
            QCOMPARE(run.exitCode, 0);
            QVERIFY(readBytes(file).startsWith("PK\x03\x04"));
            return;
        }
        QCOMPARE(run.exitCode, kExitDataError);
        QVERIFY2(run.err.contains(name + QStringLiteral(": ") + kMissing), qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral("Подаци су успешно уписани")),
                 qPrintable(run.err));
        if (old.isEmpty())
            QVERIFY(!QFile::exists(file));
        else
            QCOMPARE(readBytes(file), old);
    }

    void workbookLoadNeedsThePlugin_data()
    {
        QTest::addColumn<bool>("alone");
        QTest::addColumn<QString>("name");
        QTest::newRow(".xlsx beside its plug-ins") << false << "operators.xlsx";
        QTest::newRow(".xlsx without them") << true << "operators.xlsx";
        QTest::newRow(".ods without them") << true << "operators.ods";
    }

    // The operators read into a workbook by vantro-cli beside its plug-ins, then written back.
    void workbookLoadNeedsThePlugin()
    {
        QFETCH(bool, alone);
        QFETCH(QString, name);
        const QString file = path(name);
        const ProgramRun read =
            cli(false, {QStringLiteral("--port"), m_port, QStringLiteral("read-operators"), file});
        QVERIFY2(read.exitCode == 0, qPrintable(read.err));
        const ProgramRun run =
            cli(alone, {QStringLiteral("--port"), m_port, QStringLiteral("write-operators"), file});
        QVERIFY2(run.finished, qPrintable(run.err));
        if (!alone) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            return;
        }
        QCOMPARE(run.exitCode, kExitDataError);
        QVERIFY2(run.err.contains(name + QStringLiteral(": ") + kMissing), qPrintable(run.err));
    }

    // The loader's trace names every library a run opens: the zip libraries only once a
    // workbook is read or written.
    void zipLibrariesWaitForAWorkbook_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments"); // PORT: the simulator's
        QTest::addColumn<bool>("zip");
        const QString cli = QStringLiteral(VANTRO_CLI);
        QTest::newRow("vantro-cli --version") << cli << QStringList{"--version"} << false;
        QTest::newRow("vantro-cli reading into a .csv")
            << cli << QStringList{"--port", "PORT", "read-operators", "operators.csv"} << false;
        QTest::newRow("vantro-cli reading into an .xlsx")
            << cli << QStringList{"--port", "PORT", "read-operators", "operators.xlsx"} << true;
#ifdef VANTRO_APP
        QTest::newRow("the window to its first paint")
            << QStringLiteral(VANTRO_APP) << QStringList{"--exit-after-paint"} << false;
#endif
    }

    void zipLibrariesWaitForAWorkbook()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(bool, zip);
        arguments.replaceInStrings(QStringLiteral("PORT"), m_port);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_dir->path());
        const ProgramRun run = runProgram(process, program, arguments, kBoundMs);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err.right(2000)));
        QVERIFY(run.err.contains(QStringLiteral("libQt6Core")));
        for (const char* library : {"libquazip", "libQt6Core5Compat", "libbz2"})
            QVERIFY2(run.err.contains(QLatin1String(library)) == zip, library);
    }

private:
    QString path(const QString& name) const
    {
        return m_dir->filePath(name);
    }

    // The built vantro-cli, or a copy of it alone in the test's folder.
    ProgramRun cli(bool alone, const QStringList& arguments)
    {
        const QString program = programCopy(QStringLiteral(VANTRO_CLI), alone, m_dir->path());
        if (program.isEmpty())
            return {};
        QProcess process;
        process.setWorkingDirectory(m_dir->path());
        return runProgram(process, program, arguments, kBoundMs);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimulatorProgram> m_sim;
    QString m_port;
};

QTEST_GUILESS_MAIN(ZipPluginTest)
#include "tst_zipplugin.moc"
