#include "mainwindow.h"

#include "dataviews.h"

#include "articlepage.h"
#include "articles/articletable.h"
#include "chaincontrols.h"
#include "changedupload.h"
#include "config/configfile.h"
#include "departmentpage.h"
#include "departments/departmenttable.h"
#include "firststart.h"
#include "guinotifier.h"
#include "i18n/language.h"
#include "lazypage.h"
#include "link/qtserialline.h"
#include "link/registerlink.h"
#include "messagedialog.h"
#include "net/portline.h"
#include "portbox.h"
#include "probedialog.h"
#include "report/reportwindow.h"
#include "scanner/scannerport.h"
#include "search/searchdialog.h"
#include "tablepage.h"
#include "tables/tablelist.h"
#include "widgetlook.h"
#include "windowplugins.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace vantro {

namespace {

QString openPortText()
{
    return QCoreApplication::translate("vantro::TForm1", "Отвори порт");
}

QString closePortText()
{
    return QCoreApplication::translate("vantro::TForm1", "Затвори порт");
}

constexpr qint64 kProgressStepMs = 40;  // the bar's shortest step
constexpr int kProgressLingerMs = 1500; // how long the bar stays after its chain

QPushButton* makePageButton(QWidget* parent, const char* name, const QString& text, int x)
{
    QPushButton* button = makeButton(parent, name, text, QRect(x, 64, 75, 22));
    button->setFont(arialFont(11, true));
    button->setCheckable(true);
    return button;
}

} // namespace

TForm1::TForm1(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent), m_configPath(options.configPath), m_address(options.address)
{
    setObjectName(QStringLiteral("Form1"));
    setFont(arialFont(11));
    setCentralWidget(new QWidget(this));
    setFixedSize(759, 513);
    // The system's ports are listed once the window has first been painted: a second busy
    // thread during start-up held the window's first picture back by about what it cost.
    if (!options.listPorts)
        centralWidget()->installEventFilter(this);

    for (const TableEntry& entry : tableList()) {
        TextGrid* table = entry.makeTable().release();
        table->setParent(this);
        m_tables.append(table);
    }
    m_articles = static_cast<ArticleTable*>(this->table(TableId::Articles));
    m_departments = static_cast<DepartmentTable*>(this->table(TableId::Departments));

    Dialog = new TDialog(this);
    frmTrazi = new TfrmTrazi(m_articles, this);
    frmTrazi->setObjectName(QStringLiteral("frmTrazi"));

    createTopArea(options);
    m_notifier = std::make_unique<GuiNotifier>(Status, Dialog, this);

    SerialLine* registerLine = options.registerLine;
    if (!registerLine) {
        auto* line = new PortLine(QSerialPort::TwoStop, this);
        // The window shows each reply after the next request has gone.
        line->setYieldAfterWrite(true);
        registerLine = line;
    }
    m_link = new RegisterLink(registerLine, m_notifier.get(), tableReplyCodes(), options.timeoutMs,
                              this);

    SerialLine* scannerLine = options.scannerLine;
    if (!scannerLine)
        scannerLine = new PortLine(QSerialPort::OneStop, this);
    m_scanner = new ScannerPort(scannerLine, this);
    connect(scannerLine, &SerialLine::failed, this, [this](const QString& error) {
        BtnBCCom->setText(openPortText());
        cbBCCom->setEnabled(true);
        m_notifier->showDialog(Titles::Error, error);
    });

    createPages(options);
    // In free space on the page buttons' strip, above the page view.
    BtnProbe->raise();
    wireLink();
    m_dataViews = new DataViews(this, options.fileDialogs);

    connect(Dialog, &TDialog::exitRequested, this, [this] { endProgram(1); });
    connect(m_scanner, &ScannerPort::codeScanned, this, [this](const QString& code) {
        TabArtikli->EdtBarKod->setText(code);
        frmTrazi->setScannedCode(code);
    });
    connect(frmTrazi, &TfrmTrazi::rowFound, this, [this](int row) {
        QTableView* view = TabArtikli->sgArtikli;
        const int column = std::max(0, view->currentIndex().column());
        const QModelIndex cell = m_articles->index(row - 1, column);
        view->setCurrentIndex(cell);
        view->scrollTo(cell);
    });

    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
}

TextGrid* TForm1::table(TableId id) const
{
    const QList<TableEntry>& list = tableList();
    for (qsizetype i = 0; i < list.size() && i < m_tables.size(); ++i) {
        if (list.at(i).id == id)
            return m_tables.at(i);
    }
    return nullptr;
}

TForm1::~TForm1()
{
    // The pages' exchanges and the link report through the notifier: they go first.
    qDeleteAll(m_tablePages);
    delete m_scanner;
    delete m_link;
}

// Asking the system for its serial ports walks hundreds of device files, a third of the
// window's start-up: a pool thread does it while the window is built, and the names join the
// port boxes when they come (not at all if the window is gone by then).
void TForm1::listSystemPorts()
{
    auto promise = std::make_shared<QPromise<QList<SerialPortEntry>>>();
    auto* watcher = new QFutureWatcher<QList<SerialPortEntry>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        setSystemPorts(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise] {
        promise->start();
        promise->addResult(systemSerialPorts());
        promise->finish();
    });
}

void TForm1::setSystemPorts(const QList<SerialPortEntry>& ports)
{
    CB_ComPort->setSystemPorts(ports);
    cbBCCom->setSystemPorts(ports);
}

void TForm1::createTopArea(const MainWindowOptions& options)
{
    QWidget* area = centralWidget();
    const PortBox::Lister lister = options.listPorts ? options.listPorts : systemSerialPorts;

    LblGlavniNaziv = makeLabel(area, "LblGlavniNaziv",
                               tr("Параметризација Фискалне регистар касе \"Vantro\""), {0, 0});
    LblGlavniNaziv->setFont(arialFont(16, true));
    QPalette blue = LblGlavniNaziv->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LblGlavniNaziv->setPalette(blue);
    LblGlavniNaziv->adjustSize();

    Label1 = makeLabel(area, "Label1", tr("Комуникациони порт"), {438, 9});
    CB_ComPort = new PortBox(area, "CB_ComPort", QRect(436, 24, 110, 22), lister);
    BtnCom = makeButton(area, "BtnCom", openPortText(), QRect(437, 47, 110, 23), "network-connect",
                        QStyle::SP_DriveNetIcon);
    Label2 = makeLabel(area, "Label2", tr("Порт бар-код читача"), {551, 8});
    cbBCCom = new PortBox(area, "cbBCCom", QRect(549, 23, 110, 22), lister);
    // Without a given lister the system's ports join the boxes when listSystemPorts() has them.
    if (options.listPorts)
        setSystemPorts(options.listPorts());
    CB_ComPort->keepName(options.portName);
    cbBCCom->keepName(options.scannerPortName);
    BtnBCCom = makeButton(area, "BtnBCCom", openPortText(), QRect(551, 47, 110, 23),
                          "network-connect", QStyle::SP_DriveNetIcon);

    // Not a control of the original window: it stands in free space beside the port box.
    BtnProbe = makeButton(area, "BtnProbe", tr("Пронађи касу"), QRect(312, 64, 116, 22),
                          "edit-find", QStyle::SP_FileDialogContentsView);
    BtnProbe->setToolTip(tr("Тражи касу на серијским портовима, на адресама које наведете"));
    BtnProbe->setAccessibleName(BtnProbe->text());
    BtnProbe->setAccessibleDescription(BtnProbe->toolTip());
    m_portLister = lister;

    BtnExit = makeButton(area, "BtnExit", tr("Излаз"), QRect(666, 0, 80, 73), "application-exit",
                         QStyle::SP_DialogCloseButton);
    BtnExit->setFont(arialFont(16, true));
    QPalette red = BtnExit->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        red.setColor(group, QPalette::ButtonText, Qt::red);
    BtnExit->setPalette(red);

    Status = makeLabel(area, "Status", QString(), {6, 472});
    Status->setFont(arialFont(11, true));
    Status->resize(506, 16);

    Progress = new LazyProgressBar(area);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(518, 470, 228, 18);
    Progress->setFormat(QStringLiteral("%v / %m"));
    Progress->hide();

    connect(BtnCom, &QPushButton::clicked, this, &TForm1::BtnComClick);
    connect(BtnBCCom, &QPushButton::clicked, this, &TForm1::BtnBCComClick);
    connect(BtnProbe, &QPushButton::clicked, this, &TForm1::BtnProbeClick);
    connect(BtnExit, &QPushButton::clicked, this, &QWidget::close);
}

void TForm1::createPages(const MainWindowOptions& options)
{
    QWidget* area = centralWidget();
    const PageServices services{m_notifier.get(), options.fileDialogs};

    // The page view's own headers are never shown: the three buttons stand on their strip.
    PageControl1 = new QWidget(area);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(0, 64, 751, 401);
    Pages = new QStackedWidget(PageControl1);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setGeometry(0, 22, 751, 379);
    Pages->setFrameShape(QFrame::StyledPanel);

    // The article and department pages add their editor rows; every other table's page is the
    // table page alone.
    const auto makePage = [&](const TableEntry& entry, TextGrid* table) -> TablePage* {
        switch (entry.pageDesign.editor) {
        case PageDesign::Editor::Articles:
            return new ArticlePage(entry, m_link, static_cast<ArticleTable*>(table), services,
                                   Pages);
        case PageDesign::Editor::Departments:
            return new DepartmentPage(entry, m_link, static_cast<DepartmentTable*>(table), services,
                                      Pages);
        case PageDesign::Editor::None:
            break;
        }
        return new TablePage(entry, m_link, table, services, Pages);
    };

    // The page buttons stand side by side on the page view's strip, in the table list's order;
    // a fourth stands in the free space left of "Пронађи касу".
    auto* group = new QButtonGroup(this);
    int index = 0;
    for (const TableEntry& entry : tableList()) {
        TablePage* page = makePage(entry, m_tables.at(index));
        Pages->addWidget(page);
        QPushButton* button =
            makePageButton(area, entry.pageButton, shownText(entry.caption), 2 + 75 * index);
        group->addButton(button, index++);
        button->raise();
        m_pageButtons.append(button);
        m_tablePages.append(page);
    }
    TabArtikli = static_cast<ArticlePage*>(m_tablePages.at(0));
    TabOdeljenja = static_cast<DepartmentPage*>(m_tablePages.at(1));
    TabOperateri = m_tablePages.at(2);
    BtnTabArtikli = m_pageButtons.at(0);
    BtnTabOdeljenja = m_pageButtons.at(1);
    BtnTabOperateri = m_pageButtons.at(2);
    BtnTabArtikli->setChecked(true);
    connect(group, &QButtonGroup::idClicked, Pages, &QStackedWidget::setCurrentIndex);
    connect(Pages, &QStackedWidget::currentChanged, group, [group](int page) {
        if (QAbstractButton* button = group->button(page))
            button->setChecked(true);
    });

    connect(TabArtikli->BtnPretraga, &QPushButton::clicked, this, &TForm1::BtnPretragaClick);
    connect(TabArtikli->BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

void TForm1::wireLink()
{
    connect(m_link, &RegisterLink::linkOpenChanged, this, &TForm1::applyLinkOpen);
    connect(m_link, &RegisterLink::navigationEnabledChanged, this, &TForm1::applyNavigation);

    ArticleExchanges* articles = TabArtikli->exchanges();
    m_progressCatchUp = new QTimer(this);
    m_progressCatchUp->setSingleShot(true);
    connect(m_progressCatchUp, &QTimer::timeout, this, &TForm1::paintArticleProgress);
    m_progressLinger = new QTimer(this);
    m_progressLinger->setSingleShot(true);
    m_progressLinger->setInterval(kProgressLingerMs);
    connect(m_progressLinger, &QTimer::timeout, Progress, &QWidget::hide);

    connect(articles, &ArticleExchanges::progress, this, &TForm1::showArticleProgress);
    const auto chainEnded = [this](TableOp op) {
        if (op == TableOp::Read || op == TableOp::Upload)
            endArticleProgress();
    };
    connect(articles, &ArticleExchanges::finished, this, chainEnded);
    connect(articles, &ArticleExchanges::stopped, this, chainEnded);
    // A chain that gets no answer, or loses its port, stands where it stopped.
    connect(m_link, &RegisterLink::noAnswer, this, &TForm1::endArticleProgress);
    connect(m_link, &RegisterLink::portFailed, this, &TForm1::endArticleProgress);

    QList<ChainControls::Table> tables;
    for (const TablePage* page : std::as_const(m_tablePages))
        tables.append({page->session(), page->entry().caption});
    m_chainControls =
        new ChainControls(centralWidget(), m_link, m_notifier.get(), tables, Progress, this);
    // Stop and resume disable themselves (at once, or with the lock): Qt would pass the focus
    // on to the port button, and the next Space would close the register port.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || old->isEnabled() || !now || now == old ||
            (old != m_chainControls->BtnStop && old != m_chainControls->BtnResume))
            return;
        focusHome();
    });
    connect(articles, &ArticleExchanges::cancelled, this, &TForm1::endArticleProgress);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The window paints all its widgets in one go: a call queued now runs after the picture.
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TForm1::listSystemPorts, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_startedUp) {
        m_startedUp = true;
        startUp();
    }
}

void TForm1::startUp()
{
    m_link->resetState();

    const Result<QString> address =
        m_address.isEmpty() ? readDeviceAddress(m_configPath) : Result<QString>::ok(m_address);
    if (address) {
        m_link->setDeviceAddress(*address);
    } else {
        // A start from the menu shows no standard error: the dialog also says where the file
        // belongs.
        QString belongs;
        if (configurationMissing(m_configPath)) {
            reportMissingConfiguration(m_configPath);
            belongs = QFileInfo(m_configPath).absoluteFilePath();
        }
        Dialog->setExitMode(true);
        Dialog->ShowDialog(Titles::ErrorCaps, address.error(), belongs);
    }

    setWindowTitle(tr("V3.4 Setup Kase Vantro - "));
    for (TablePage* page : std::as_const(m_tablePages))
        page->setUp();

    TabArtikli->setRegisterControlsEnabled(false);
    applyPageStates(true);
    Pages->setCurrentIndex(0);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    m_link->closePort();
    m_scanner->close();
    frmTrazi->close();
    Dialog->hide();
    event->accept();
    emit programEnded(m_exitCode);
}

void TForm1::endProgram(int exitCode)
{
    m_exitCode = exitCode;
    close();
}

void TForm1::BtnComClick()
{
    if (m_link->linkOpen())
        m_link->closePort();
    else
        m_link->openPort(CB_ComPort->currentText());
}

void TForm1::BtnProbeClick()
{
    if (!m_probeDialog) {
        m_probeDialog = new ProbeDialog(m_portLister, this);
        connect(m_probeDialog, &ProbeDialog::chosen, this,
                [this](const QString& port, int address) {
                    // For this run only: the configuration file stays as it is.
                    CB_ComPort->keepName(port);
                    m_link->setDeviceAddress(QString::number(address));
                });
    }
    m_probeDialog->prepare(m_link->deviceAddress(), CB_ComPort->currentText());
    m_probeDialog->show();
    m_probeDialog->raise();
    if (!m_probeDialog->searching())
        m_probeDialog->startSearch();
}

void TForm1::applyLinkOpen(bool open)
{
    BtnCom->setText(open ? closePortText() : openPortText());
    CB_ComPort->setEnabled(!open);
    // The search opens the ports itself: never the one the window holds.
    BtnProbe->setEnabled(!open);
    TabArtikli->setRegisterControlsEnabled(open);
    applyPageStates(true);
    if (open) {
        for (QPushButton* button : m_pageButtons)
            button->setEnabled(true);
        // The page buttons are free again, whatever lock an abandoned exchange left behind.
        m_link->UnlockNavigation();
    }
}

// The lock holds every page; a page that needs the register keeps only its file controls while
// the port is closed, also when the lock is released after the port has gone.
void TForm1::applyPageStates(bool navigation)
{
    for (TablePage* page : std::as_const(m_tablePages)) {
        page->setEnabled(navigation);
        if (page->entry().pageNeedsRegister)
            page->setRegisterPartEnabled(m_link->linkOpen());
    }
}

void TForm1::applyNavigation(bool enabled)
{
    // Disabling takes the focus from the control that started the exchange, and Tab would then
    // land on the port button; the control gets it back when the lock is released, unless the
    // user has put the focus elsewhere meanwhile.
    if (!enabled && !m_focusBeforeLock)
        m_focusBeforeLock = focusWidget();
    for (QPushButton* button : m_pageButtons)
        button->setEnabled(enabled);
    applyPageStates(enabled);
    if (!enabled) {
        m_focusAfterLock = focusWidget();
        return;
    }
    QWidget* const before = std::exchange(m_focusBeforeLock, nullptr);
    if (focusWidget() != m_focusAfterLock)
        return;
    if (before && before->isEnabled() && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
    else if (before == m_chainControls->BtnStop || before == m_chainControls->BtnResume)
        focusHome();
}

void TForm1::focusHome()
{
    QWidget* page = Pages->currentWidget();
    QTableView* grid = page ? page->findChild<QTableView*>() : nullptr;
    if (grid && grid->isEnabled() && grid->isVisible())
        grid->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason); // nothing a key would press, until the lock is released
    if (m_focusBeforeLock)
        m_focusAfterLock = focusWidget();
}

void TForm1::BtnBCComClick()
{
    if (m_scanner->isOpen()) {
        m_scanner->close();
        BtnBCCom->setText(openPortText());
        cbBCCom->setEnabled(true);
    } else if (m_scanner->open(cbBCCom->currentText())) {
        BtnBCCom->setText(closePortText());
        cbBCCom->setEnabled(false);
    } else {
        m_notifier->showDialog(Titles::Error, m_scanner->errorString());
    }
}

void TForm1::BtnPretragaClick()
{
    frmTrazi->open();
}

void TForm1::BitBtn1Click()
{
    if (!izvestajForm) {
        izvestajForm = makeReportForm(this, this);
        if (!izvestajForm)
            return;
        izvestajForm->setObjectName(QStringLiteral("izvestajForm"));
    }
    izvestajForm->showPreview(*m_articles, this);
}

void TForm1::showArticleProgress(int done, int total)
{
    m_progressLinger->stop();
    m_progressDone = done;
    m_progressTotal = total;
    // Painting the bar costs several times the exchange it counts: it follows the chain at most
    // 25 times a second (the status line shows every article), its first and last step always.
    // A count skipped is shown when the step is over, so a bar never lags behind a stalled chain.
    const bool between =
        done > 0 && done < total && Progress->isVisible() && Progress->maximum() == total;
    if (between && m_progressShown.isValid() && m_progressShown.elapsed() < kProgressStepMs) {
        if (!m_progressCatchUp->isActive())
            m_progressCatchUp->start(int(kProgressStepMs - m_progressShown.elapsed()));
        return;
    }
    paintArticleProgress();
}

void TForm1::paintArticleProgress()
{
    m_progressCatchUp->stop();
    m_progressShown.start();
    Progress->showValue(m_progressDone, m_progressTotal);
    Progress->show();
}

// The bar shows where the chain stood, a while, then goes.
void TForm1::endArticleProgress()
{
    if (!Progress->isVisible() || m_progressLinger->isActive())
        return;
    paintArticleProgress();
    m_progressLinger->start();
}

} // namespace vantro
