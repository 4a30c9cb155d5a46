/*
 * Runs a ScannerPort on a real serial line over a pseudo-terminal, so bytes written by Pty::send()
 * pass through QtSerialLine before they come out as codeScanned. init() builds the chain from
 * pseudo-terminal to line to scanner anew for each test, and cleanup() takes it down in reverse.
 * Signals arrive only while the event loop runs, so the tests wait on spies that were attached
 * before sending.
 */
#include "grid/textgrid.h"
#include "link/qtserialline.h"
#include "scanner/scannerport.h"
#include "search/searchdialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace vantro;

namespace {

// The scanner's end of a pseudo-terminal pair: the test writes what the scanner would send.
class Pty
{
public:
    Pty()
    {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        // The other end can be opened only after it is granted and unlocked. If a step fails the
        // name stays empty, which init() checks.
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    QString slave() const { return m_slave; }
    bool send(const QByteArray& bytes)
    {
        // A partial write counts as failure, as the test would otherwise wait for bytes that were
        // never sent.
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int m_master = -1;
    QString m_slave;
};

} // namespace

class ScannerPortTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codeIsDelivered_data();
    void codeIsDelivered();
    void splitCodeIsDeliveredOnceAtItsCarriageReturn();
    void registerPortsDeviceCannotBeOpened();
    void scanFillsTheShownSearchDialogWithoutSearching();

private:
    std::unique_ptr<Pty> m_pty;
    std::unique_ptr<QtSerialLine> m_line;
    std::unique_ptr<ScannerPort> m_scanner;
};

void ScannerPortTest::init()
{
    m_pty = std::make_unique<Pty>();
    QVERIFY(!m_pty->slave().isEmpty());
    m_line = std::make_unique<QtSerialLine>(QSerialPort::OneStop);
    // The scanner gets a plain pointer while m_line keeps ownership, so the line has to outlive
    // the scanner.
    m_scanner = std::make_unique<ScannerPort>(m_line.get());
}

void ScannerPortTest::cleanup()
{
    // The scanner goes before the line it points to, and the line before the terminal it has open.
    m_scanner.reset();
    m_line.reset();
    m_pty.reset();
}

void ScannerPortTest::codeIsDelivered_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("code");
    QTest::newRow("thirteen digits in one batch")
        << QByteArray("8600123456789\r") << "8600123456789";
    QTest::newRow("carriage return alone") << QByteArray("\r") << "";
    // Of the 25 digits the first nineteen are delivered.
    QTest::newRow("more than nineteen characters")
        << QByteArray("1234567890123456789012345\r") << "1234567890123456789";
}

void ScannerPortTest::codeIsDelivered()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, code);

    QVERIFY2(m_scanner->open(m_pty->slave()), qPrintable(m_scanner->errorString()));
    QVERIFY(m_scanner->isOpen());
    QSignalSpy scanned(m_scanner.get(), &ScannerPort::codeScanned);
    QVERIFY(m_pty->send(sent));
    QVERIFY(scanned.wait(5000));
    QCOMPARE(scanned.size(), 1);
    QCOMPARE(scanned.at(0).at(0).toString(), code);
}

void ScannerPortTest::splitCodeIsDeliveredOnceAtItsCarriageReturn()
{
    QVERIFY2(m_scanner->open(m_pty->slave()), qPrintable(m_scanner->errorString()));
    QSignalSpy received(m_line.get(), &SerialLine::readyRead);
    QSignalSpy scanned(m_scanner.get(), &ScannerPort::codeScanned);
    // Waits for each part to be received before sending the next. Sent back to back, the parts
    // could arrive as one batch and the test would no longer cover a split code.
    for (const QByteArray& part : {QByteArray("86001"), QByteArray("2345678"), QByteArray("9")}) {
        const auto before = received.size();
        QVERIFY(m_pty->send(part));
        QTRY_VERIFY_WITH_TIMEOUT(received.size() > before, 5000);
        QCOMPARE(scanned.size(), 0);
    }
    QVERIFY(m_pty->send("\r"));
    QVERIFY(scanned.wait(5000));
    QCOMPARE(scanned.size(), 1);
    QCOMPARE(scanned.at(0).at(0).toString(), QStringLiteral("8600123456789"));
}

void ScannerPortTest::registerPortsDeviceCannotBeOpened()
{
    QtSerialLine registerLine(QSerialPort::TwoStop);
    QVERIFY2(registerLine.open(m_pty->slave()), qPrintable(registerLine.errorString()));
    QVERIFY(!m_scanner->open(m_pty->slave()));
    QVERIFY(!m_scanner->isOpen());
    QVERIFY(!m_scanner->errorString().isEmpty());

    // The same path opens once the first line lets go of it, which shows that the refusal came
    // from the device being in use.
    registerLine.close();
    QVERIFY2(m_scanner->open(m_pty->slave()), qPrintable(m_scanner->errorString()));
}

void ScannerPortTest::scanFillsTheShownSearchDialogWithoutSearching()
{
    TextGrid table(QStringList(14, QStringLiteral("h")), 2100);
    table.setCell(1, 4, QStringLiteral("KAFA"));
    table.setCell(2, 4, QStringLiteral("8600123456789"));
    TfrmTrazi dialog(&table);
    connect(m_scanner.get(), &ScannerPort::codeScanned, &dialog, &TfrmTrazi::setScannedCode);
    QSignalSpy found(&dialog, &TfrmTrazi::rowFound);
    dialog.show();
    // Starts from the other search mode and a failed search, so the scan has both a mode to switch
    // back and a message it must leave alone.
    dialog.RadioGroup1->button(1)->setChecked(true);
    dialog.EdtTrazi->setText(QStringLiteral("PEPSI"));
    QTest::mouseClick(dialog.BtnTrazi, Qt::LeftButton);
    QCOMPARE(dialog.LblTrazi->text(), QStringLiteral("Артикал није пронађен"));

    QVERIFY2(m_scanner->open(m_pty->slave()), qPrintable(m_scanner->errorString()));
    QVERIFY(m_pty->send("8600123456789\r"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.EdtTrazi->text(), QStringLiteral("8600123456789"), 5000);
    QCOMPARE(dialog.RadioGroup1->checkedId(), 0);
    // Row 4 holds the scanned barcode, so a search would have found it and changed the message.
    // The old text and the missing rowFound signal show that the scan only filled in the field.
    QCOMPARE(dialog.LblTrazi->text(), QStringLiteral("Артикал није пронађен"));
    QCOMPARE(found.size(), 0);
}

QTEST_MAIN(ScannerPortTest)
#include "tst_scannerport.moc"
