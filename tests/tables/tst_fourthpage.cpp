// A table registered with the table list alone gets its page and page button in the window, and
// the page's read goes through the table's exchanges, session and history as the real pages'.

#include "taxrates.h"

#include "app/mainwindow.h"
#include "app/tablepage.h"
#include "app/windowhistory.h"
#include "fields/bigendian.h"
#include "history/historystore.h"
#include "link/fakeserialline.h"
#include "link/frame.h"
#include "support/filetools.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vantro;
using namespace taxrates;

namespace {

// The register's answer to a tax-rate read: rate 100 * number + 7, letters from 'K'.
QByteArray readReply(const QByteArray& request)
{
    const int number =
        int(bigEndian(reinterpret_cast<const quint8*>(request.constData()), Frame::HeaderSize, 2));
    return buildFrame(1, kRead, record(number, 100 * number + 7, char('K' + number - 1)));
}

} // namespace

class TestFourthPage : public QObject
{
    Q_OBJECT

private:
    // The window over an in-process register line, with its address file.
    void makeWindow()
    {
        writeBytes(m_dir.filePath(QStringLiteral("fkase.ini")), "1\r\n");
        MainWindowOptions options;
        options.registerLine = &m_line;
        options.scannerLine = &m_scanner;
        options.listPorts = [] { return QList<SerialPortEntry>{{QStringLiteral("/dev/ttyS0")}}; };
        options.configPath = m_dir.filePath(QStringLiteral("fkase.ini"));
        m_form = std::make_unique<TForm1>(options);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    QTemporaryDir m_dir;
    FakeSerialLine m_line;
    FakeSerialLine m_scanner;
    std::unique_ptr<TForm1> m_form;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        registerTable(taxRateEntry());
    }

    void init() { makeWindow(); }
    void cleanup() { m_form.reset(); }

    void pageAndButtonComeFromTheList()
    {
        QCOMPARE(m_form->tablePages().size(), 4);
        QCOMPARE(m_form->pageButtons().size(), 4);
        TablePage* page = m_form->tablePages().at(3);
        QPushButton* button = m_form->pageButtons().at(3);
        QCOMPARE(page->objectName(), QStringLiteral("TabStope"));
        QCOMPARE(&page->entry(), &tableEntry(kTaxRates));
        QCOMPARE(page->table(), m_form->table(kTaxRates));
        QVERIFY(qobject_cast<TaxRateExchanges*>(page->exchanges()));
        QCOMPARE(button->objectName(), QStringLiteral("BtnTabStope"));
        QCOMPARE(button->text(), QStringLiteral("Стопе"));
        QVERIFY(button->isVisible());

        // On the page buttons' strip, over none of the window's other controls.
        const QRect strip(m_form->PageControl1->pos(),
                          QSize(m_form->PageControl1->width(), m_form->Pages->y()));
        QVERIFY(strip.contains(button->geometry()));
        for (const QWidget* other :
             m_form->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == button || other == m_form->PageControl1 || !other->isVisible())
                continue;
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
        }

        button->click();
        QCOMPARE(m_form->Pages->currentWidget(), page);
        QVERIFY(page->isBuilt());
        QCOMPARE(page->grid()->model(), m_form->table(kTaxRates));
        QCOMPARE(page->readButton()->objectName(), QStringLiteral("BtnSRead"));
        // The page needs the register: its read waits for the port, its file buttons do not.
        QVERIFY(!page->readButton()->isEnabled());
        QVERIFY(page->fileWriteButton()->isEnabled());
        m_form->pageButtons().at(0)->click();
        QCOMPARE(m_form->Pages->currentIndex(), 0);
    }

    void readButtonReadsThroughTheTablesExchanges()
    {
        const QString where = m_dir.filePath(QStringLiteral("history.sqlite"));
        const WindowHistory history(m_form.get(), where);
        TablePage* page = m_form->tablePages().at(3);
        m_form->pageButtons().at(3)->click();
        m_form->BtnCom->click();
        QVERIFY(page->readButton()->isEnabled());

        QSignalSpy finished(page->exchanges(), &TableExchanges::finished);
        page->readButton()->click();
        // One request at a time, each answered as it goes out.
        for (int answered = 0; answered < kRateCount; ++answered) {
            QTRY_COMPARE(m_line.written().size(), answered + 1);
            const QByteArray& request = m_line.written().at(answered);
            QCOMPARE(quint8(request[3]), kRead);
            m_line.inject(readReply(request));
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.front().front().value<TableOp>(), TableOp::Read);
        QCOMPARE(m_line.written().size(), kRateCount);

        const TextGrid* table = m_form->table(kTaxRates);
        for (int row = 1; row <= kRateCount; ++row) {
            QCOMPARE(table->cell(Column::Rate, row), QString::number(100 * row + 7));
            QCOMPARE(table->cell(Column::Letter, row), QString(QChar(u'K' + row - 1)));
        }
        // The window's status line says what the table's chain texts say.
        QVERIFY2(m_form->Status->text().contains(QStringLiteral("Прочитане стопе")),
                 qPrintable(m_form->Status->text()));

        // The history names the table by its entry.
        const auto store = HistoryStore::open(where);
        QVERIFY(store);
        const auto events = store->events({});
        QVERIFY(events);
        QCOMPARE(events->size(), 1);
        const auto event = store->event(events->first().id);
        QVERIFY(event);
        QCOMPARE(event->table, QStringLiteral("tax-rates"));
        QCOMPARE(event->kind, HistoryKind::Read);
        QCOMPARE(event->rows.size(), kRateCount);
        QCOMPARE(event->rows.at(2).number, 3);
        // The number column is the row's number, not one of its cells.
        QCOMPARE(event->rows.at(2).cells,
                 (QStringList{QStringLiteral("307"), QStringLiteral("M")}));
        QVERIFY(!event->rows.at(2).turnover.has_value());
    }
};

QTEST_MAIN(TestFourthPage)
#include "tst_fourthpage.moc"
