// The window on a network port: a tcp:// name typed into the port box, through a real ser2net
// on 127.0.0.1 in front of the simulator program.

#include "app/articlepage.h"
#include "app/departmentpage.h"
#include "app/mainwindow.h"
#include "app/messagedialog.h"
#include "app/portbox.h"
#include "app/probedialog.h"
#include "departments/departmenttable.h"
#include "link/registerlink.h"
#include "net/portline.h"
#include "net/tcpserialline.h"
#include "support/filetools.h"
#include "support/programs.h"
#include "support/ser2net.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantro;

namespace {

const QString kOpenPort = QStringLiteral("Отвори порт");
constexpr int kWaitMs = 10000;

} // namespace

class NetWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedNetworkPortReadsDepartments();
    void refusedPortIsClosedUnlockedAndReported();
    void droppedConnectionMidReadIsClosedUnlockedAndReported();
    void addressOptionTakesAnAddressByte_data();
    void addressOptionTakesAnAddressByte();
    void findRegisterFillsPortAndAddressForThisRun();
    void scannerPortTakesANetworkPort();

private:
    // The window with no configuration file, its address given as --address gives it; the
    // system lists `ports`.
    void makeWindow(const QStringList& ports = {QStringLiteral("ttyS0")});
    void typePortAndOpen(const QString& name);
    void startServer(const QStringList& simOptions);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SimulatorProgram> m_sim;
    std::unique_ptr<Ser2NetProgram> m_server;
    quint16 m_port = 0;
    std::unique_ptr<TForm1> m_form;
};

void NetWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void NetWindowTest::cleanup()
{
    m_form.reset();
    m_server.reset();
    m_sim.reset();
}

void NetWindowTest::startServer(const QStringList& simOptions)
{
    m_sim = std::make_unique<SimulatorProgram>();
    const QString device = m_sim->start(m_dir->path(), simOptions);
    QVERIFY(!device.isEmpty());
    m_server = std::make_unique<Ser2NetProgram>();
    const QList<quint16> ports = m_server->start(m_dir->path(), {device});
    QVERIFY2(!ports.isEmpty(), qPrintable(m_server->error()));
    m_port = ports.first();
}

void NetWindowTest::makeWindow(const QStringList& ports)
{
    MainWindowOptions options;
    options.listPorts = [ports] {
        QList<SerialPortEntry> entries;
        for (const QString& port : ports)
            entries.append({port, {}, {}});
        return entries;
    };
    options.configPath = m_dir->filePath(QStringLiteral("fkase.ini")); // not there
    options.address = QStringLiteral("7");
    m_form = std::make_unique<TForm1>(options);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY2(!m_form->Dialog->isVisible(), qPrintable(m_form->Dialog->tekst->text()));
}

void NetWindowTest::typePortAndOpen(const QString& name)
{
    QLineEdit* edit = m_form->CB_ComPort->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QCOMPARE(m_form->CB_ComPort->currentText(), name);
    // Longer than the box: the tooltip shows the whole name.
    QCOMPARE(m_form->CB_ComPort->toolTip(), name);
    m_form->BtnCom->click();
}

void NetWindowTest::typedNetworkPortReadsDepartments()
{
    startServer({QStringLiteral("--demo"), QStringLiteral("--quiet")});
    makeWindow();
    typePortAndOpen(QStringLiteral("tcp://127.0.0.1:%1").arg(m_port));
    QVERIFY(m_form->link()->linkOpen());
    QSignalSpy sent(m_form->link(), &RegisterLink::frameSent);
    m_form->BtnTabOdeljenja->click();
    m_form->TabOdeljenja->BtnRPodO->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Status->text(), QStringLiteral("Завршено читање одељења."),
                              kWaitMs);
    QVERIFY2(!m_form->Dialog->isVisible(), qPrintable(m_form->Dialog->tekst->text()));
    QCOMPARE(sent.count(), kDepartmentCount);
    for (const QList<QVariant>& frame : sent)
        QCOMPARE(frame.first().toByteArray().left(4), QByteArray("\xAA\x55\x07\x17", 4));
    const DepartmentTable* table = m_form->departmentTable();
    for (int row = 1; row <= kDepartmentCount; ++row)
        QVERIFY2(!table->cell(DepartmentColumn::Name, row).isEmpty(),
                 qPrintable(QString::number(row)));
}

void NetWindowTest::refusedPortIsClosedUnlockedAndReported()
{
    makeWindow();
    const quint16 port = freeLoopbackPort();
    typePortAndOpen(QStringLiteral("tcp://127.0.0.1:%1").arg(port));
    QTRY_VERIFY_WITH_TIMEOUT(m_form->Dialog->isVisible(), kWaitMs);
    // The line's words in the window's language.
    QVERIFY2(m_form->Dialog->tekst->text().startsWith(
                 QStringLiteral("Порт tcp://127.0.0.1:%1 не може да се отвори: 127.0.0.1, порт "
                                "%1, одбија везу")
                     .arg(port)),
             qPrintable(m_form->Dialog->tekst->text()));
    QVERIFY(!m_form->link()->linkOpen());
    QCOMPARE(m_form->BtnCom->text(), kOpenPort);
    QVERIFY(m_form->CB_ComPort->isEnabled());
    QVERIFY(m_form->link()->navigationEnabled());
    QVERIFY(!m_form->TabArtikli->BtnReadArtikli->isEnabled());
}

void NetWindowTest::droppedConnectionMidReadIsClosedUnlockedAndReported()
{
    startServer({QStringLiteral("--demo"), QStringLiteral("--quiet"), QStringLiteral("--baud"),
                 QStringLiteral("9600")});
    makeWindow();
    typePortAndOpen(QStringLiteral("tcp://127.0.0.1:%1").arg(m_port));
    QSignalSpy accepted(m_form->link(), &RegisterLink::replyAccepted);
    m_form->TabArtikli->BtnReadArtikli->click();
    QTRY_VERIFY_WITH_TIMEOUT(accepted.count() >= 3, kWaitMs);
    QVERIFY(!m_form->link()->navigationEnabled());
    m_server->kill();
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->link()->linkOpen(), kWaitMs);
    QVERIFY(m_form->Dialog->isVisible());
    QVERIFY2(m_form->Dialog->tekst->text().contains(QStringLiteral("прекинуо је везу")),
             qPrintable(m_form->Dialog->tekst->text()));
    QCOMPARE(m_form->BtnCom->text(), kOpenPort);
    QVERIFY(m_form->link()->navigationEnabled());
    QVERIFY(m_form->BtnTabOdeljenja->isEnabled());
    QVERIFY(!m_form->TabArtikli->BtnReadArtikli->isEnabled());
}

void NetWindowTest::addressOptionTakesAnAddressByte_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("256") << QStringLiteral("256");
    QTest::newRow("minus one") << QStringLiteral("-1");
    QTest::newRow("text") << QStringLiteral("one");
    QTest::newRow("leading zero") << QStringLiteral("07");
}

void NetWindowTest::addressOptionTakesAnAddressByte()
{
    QFETCH(QString, address);
    QProcess program;
    program.start(QStringLiteral(VANTRO_APP), {QStringLiteral("--address"), address});
    QVERIFY(program.waitForFinished(kWaitMs));
    QCOMPARE(program.exitCode(), 2);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("--address needs a number from 0 to 255")),
             qPrintable(err));
}

void NetWindowTest::findRegisterFillsPortAndAddressForThisRun()
{
    SimulatorProgram silent;
    SimulatorProgram nine;
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("silent")) &&
            QDir(m_dir->path()).mkpath(QStringLiteral("nine")));
    const QString quiet = silent.start(
        m_dir->filePath(QStringLiteral("silent")),
        {QStringLiteral("--quiet"), QStringLiteral("--silent-after"), QStringLiteral("0")});
    const QString atNine = nine.start(m_dir->filePath(QStringLiteral("nine")),
                                      {QStringLiteral("--quiet"), QStringLiteral("--demo"),
                                       QStringLiteral("--address"), QStringLiteral("9"),
                                       QStringLiteral("--own-address-only")});
    QVERIFY(!quiet.isEmpty() && !atNine.isEmpty());
    makeWindow({quiet, atNine});
    const QRect place = m_form->BtnProbe->geometry();
    QCOMPARE(m_form->childAt(place.center()), m_form->BtnProbe);

    // The first search asks at the window's address, 7: nobody answers there.
    m_form->BtnProbe->click();
    ProbeDialog* dialog = m_form->probeDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->addresses()->text(), QStringLiteral("7"));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->searching(), kWaitMs);
    QCOMPARE(dialog->results()->count(), 0);
    QCOMPARE(dialog->state()->text(), QStringLiteral("Ниједна каса се није јавила"));

    // Stop ends a long search at once.
    dialog->addresses()->setText(QStringLiteral("0-255"));
    dialog->searchButton()->click();
    QVERIFY(dialog->searching());
    dialog->searchButton()->click();
    QVERIFY(!dialog->searching());

    dialog->addresses()->setText(QStringLiteral("8-9"));
    dialog->searchButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->searching(), kWaitMs);
    QCOMPARE(dialog->results()->count(), 1);
    QCOMPARE(dialog->progress()->value(), dialog->progress()->maximum());
    dialog->chooseButton()->click();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_form->CB_ComPort->currentText(), atNine);
    QCOMPARE(m_form->link()->deviceAddress(), QStringLiteral("9"));
    // For this run only.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("fkase.ini"))));

    // And the register is there: a read of the departments goes to address 9.
    m_form->BtnCom->click();
    QVERIFY(m_form->link()->linkOpen());
    QVERIFY(!m_form->BtnProbe->isEnabled());
    m_form->BtnTabOdeljenja->click();
    m_form->TabOdeljenja->BtnRPodO->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->Status->text(), QStringLiteral("Завршено читање одељења."),
                              kWaitMs);
}

void NetWindowTest::scannerPortTakesANetworkPort()
{
    // A scanner behind a serial server: its codes come over the network.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    makeWindow();
    QLineEdit* edit = m_form->cbBCCom->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort()));
    m_form->BtnBCCom->click();
    QVERIFY2(!m_form->Dialog->isVisible(), qPrintable(m_form->Dialog->tekst->text()));
    QVERIFY(!m_form->cbBCCom->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), kWaitMs);
    QTcpSocket* scanner = server.nextPendingConnection();
    // Once the line has had its quiet start, as a scan comes later.
    const auto ready = [this] {
        for (const PortLine* line : m_form->findChildren<PortLine*>()) {
            const auto* network = qobject_cast<const TcpSerialLine*>(line->current());
            if (network && network->isConnected())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), kWaitMs);
    scanner->write("8600001000017\r");
    scanner->flush();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->TabArtikli->EdtBarKod->text(),
                              QStringLiteral("8600001000017"), kWaitMs);
}

QTEST_MAIN(NetWindowTest)
#include "tst_netwindow.moc"
