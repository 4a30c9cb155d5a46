/*
 * Drives the real window against the simulator process, so that clicks travel through a serial
 * device and the replies come back to the status line. QTest runs init and cleanup around each
 * test, giving each its own simulator and window. The tests wait on the status text, as replies
 * arrive through the event loop.
 */
#include "app/articlepage.h"
#include "app/departmentpage.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "departments/departmenttable.h"
#include "link/registerlink.h"
#include "support/bytes.h"
#include "support/filetools.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantro;

// vantro-setup's window over QSerialPort on the simulator program's pseudo-terminal.
class AppEndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deletesBarcodesThroughThePort();
    void readsDepartmentsThroughThePort();

private:
    QTemporaryDir m_dir;
    QProcess m_sim;
    std::unique_ptr<TForm1> m_form;
};

void AppEndToEndTest::init()
{
    m_sim.setProgram(QStringLiteral(VANTRO_BIN_DIR "/sim/vantro-sim"));
    m_sim.setArguments({QStringLiteral("--demo"), QStringLiteral("--quiet")});
    // The device path is read from standard output, so error output must not mix into it.
    m_sim.setProcessChannelMode(QProcess::SeparateChannels);
    m_sim.start();
    QVERIFY2(m_sim.waitForStarted(10000), qPrintable(m_sim.errorString()));
    // waitForReadyRead may return with part of a line, so it is repeated until a whole one is
    // there.
    while (!m_sim.canReadLine())
        QVERIFY2(m_sim.waitForReadyRead(10000), "the simulator printed no device");
    const QString device = QString::fromLocal8Bit(m_sim.readLine()).trimmed();
    QVERIFY(device.startsWith(u'/'));

    const QString config = m_dir.filePath(QStringLiteral("fkase.ini"));
    QVERIFY(writeBytes(config, "1\r\n"));

    MainWindowOptions options;
    options.portName = device;
    options.listPorts = [] { return QList<SerialPortEntry>(); };
    options.configPath = config;
    m_form = std::make_unique<TForm1>(options);
    m_form->show();
    m_form->BtnCom->click();
    QVERIFY2(m_form->link()->linkOpen(), qPrintable(m_form->Dialog->tekst->text()));
}

void AppEndToEndTest::cleanup()
{
    // The window goes first, while the simulator still holds the other end of its port.
    m_form.reset();
    m_sim.terminate();
    if (!m_sim.waitForFinished(10000))
        m_sim.kill();
}

void AppEndToEndTest::deletesBarcodesThroughThePort()
{
    // The spy must exist before the click: the frame is expected by the time click() returns, with
    // no waiting.
    QSignalSpy sent(m_form->link(), &RegisterLink::frameSent);
    m_form->TabArtikli->btnBrisanje->click();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toByteArray(), hex("AA 55 01 2F 00 D0"));
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Status->text(), QStringLiteral("Обрисани баркодови"), 5000);
    QVERIFY(!m_form->Dialog->isVisible());
}

void AppEndToEndTest::readsDepartmentsThroughThePort()
{
    // Pages are made when first shown, so this click has to come before TabOdeljenja is used.
    m_form->BtnTabOdeljenja->click();
    m_form->TabOdeljenja->BtnRPodO->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Status->text(), QStringLiteral("Завршено читање одељења."),
                              10000);
    const DepartmentTable* table = m_form->departmentTable();
    for (int row = 1; row <= kDepartmentCount; ++row)
        QVERIFY2(!table->cell(DepartmentColumn::Tax, row).isEmpty(),
                 qPrintable(QString::number(row)));
    QVERIFY(m_form->BtnTabArtikli->isEnabled());
    QVERIFY(!m_form->Dialog->isVisible());
}

QTEST_MAIN(AppEndToEndTest)
#include "tst_app_endtoend.moc"
