#include "support/programs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString err;
};

Run runCli(const QStringList& arguments)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(VANTRO_CLI), arguments);
    if (!cli.waitForFinished(60000))
        return {};
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace

class CliLanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
    void statusTexts_data();
    void statusTexts();
    void unknownLanguageIsAUsageError();
};

void CliLanguageTest::messages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("sr") << QStringLiteral("sr")
                        << QStringLiteral(
                               "Није пронађена конфигурациона датотека! Позовите администратора.");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin")
                              << QStringLiteral("Nije pronađena konfiguraciona datoteka! Pozovite "
                                                "administratora.");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringLiteral("The configuration file was not found! Call the "
                                          "administrator.");
}

void CliLanguageTest::messages()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const Run run =
        runCli({QStringLiteral("--language"), language, QStringLiteral("--config"),
                dir.filePath(QStringLiteral("none.ini")), QStringLiteral("delete-barcodes")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void CliLanguageTest::statusTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("status");
    QTest::newRow("sr") << QStringLiteral("sr") << QStringLiteral("Завршено читање одељења.");
    QTest::newRow("sr@latin") << QStringLiteral("sr@latin")
                              << QStringLiteral("Završeno čitanje odeljenja.");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringLiteral("Finished reading the departments.");
}

void CliLanguageTest::statusTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, status);
    QTemporaryDir dir;
    {
        QFile config(dir.filePath(QStringLiteral("fkase.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("1\r\n");
    }
    SimulatorProgram sim;
    const QString port = sim.start(dir.path());
    QVERIFY(!port.isEmpty());
    const Run run =
        runCli({QStringLiteral("--config"), dir.filePath(QStringLiteral("fkase.ini")),
                QStringLiteral("--port"), port, QStringLiteral("read-departments"),
                dir.filePath(QStringLiteral("out.csv")), QStringLiteral("--language"), language});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(status), qPrintable(run.err));
}

void CliLanguageTest::unknownLanguageIsAUsageError()
{
    const Run run = runCli(
        {QStringLiteral("--language"), QStringLiteral("de"), QStringLiteral("delete-barcodes")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("--language must be one of sr, sr@latin, en")),
             qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CliLanguageTest)
#include "tst_clilanguage.moc"
