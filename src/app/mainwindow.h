#pragma once

#include "link/portlist.h"
#include "pageservices.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace vantro {

enum class TableId : int;

class ArticlePage;
class DataViews;
class ArticleTable;
class ChainControls;
class DepartmentPage;
class DepartmentTable;
class GuiNotifier;
class LazyProgressBar;
class PortBox;
class ProbeDialog;
class RegisterLink;
class ScannerPort;
class SerialLine;
class TablePage;
class TextGrid;
class TDialog;
class TfrmTrazi;
class TizvestajForm;

struct MainWindowOptions
{
    // The register and scanner lines; null gives QSerialPort lines (8N2 and 8N1) owned by the
    // window. Tests pass in-process lines they own.
    SerialLine* registerLine = nullptr;
    SerialLine* scannerLine = nullptr;
    int timeoutMs = 5000;
    // Names given on the command line: listed in their combo box and selected.
    QString portName;
    QString scannerPortName;
    // Lists the system's ports, each time a port box opens its list. Unset: QSerialPortInfo,
    // and the boxes are first filled once the window has painted; a given lister fills them at
    // once.
    std::function<QList<SerialPortEntry>()> listPorts;
    QString configPath = QStringLiteral("fkase.ini");
    // --address: the register address instead of the configuration file's, which is then not
    // read; empty when not given.
    QString address;
    FileDialogs fileDialogs = FileDialogs::platform();
};

// Form1: the main window. Owns everything that outlives a handler: the tables of the table
// list, the register link and the scanner port, the message dialog, the search dialog and the
// report window, and the pages that bind the tables to their exchanges (one per listed table).
// Created first and destroyed last; closing it closes both ports and ends the program.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(const MainWindowOptions& options = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    RegisterLink* link() const { return m_link; }
    ScannerPort* scanner() const { return m_scanner; }
    GuiNotifier* notifier() const { return m_notifier.get(); }
    // The table pages, in the table list's order.
    const QList<TablePage*>& tablePages() const { return m_tablePages; }
    const QList<QPushButton*>& pageButtons() const { return m_pageButtons; }
    // Every table, made by its entry, in the table list's order; null for an id not listed.
    TextGrid* table(TableId id) const;
    // The article and department tables, for what is about them alone (search, report, the
    // turnover window).
    ArticleTable* articleTable() const { return m_articles; }
    DepartmentTable* departmentTable() const { return m_departments; }
    bool startedUp() const { return m_startedUp; }
    // The traffic and turnover windows (Ctrl+L, Ctrl+T).
    DataViews* dataViews() const { return m_dataViews; }
    // Stop, resume, the time left and the incomplete tables' mark.
    ChainControls* chainControls() const { return m_chainControls; }
    // The register search of "Пронађи касу"; null before its first use.
    ProbeDialog* probeDialog() const { return m_probeDialog; }

    void BtnComClick();
    void BtnBCComClick();
    void BtnPretragaClick();
    void BitBtn1Click();

    // The windows created at start besides this one, in their order.
    TDialog* Dialog = nullptr;
    TfrmTrazi* frmTrazi = nullptr;
    TizvestajForm* izvestajForm = nullptr;

    QLabel* LblGlavniNaziv = nullptr;
    QLabel* Label1 = nullptr;
    PortBox* CB_ComPort = nullptr;
    QPushButton* BtnCom = nullptr;
    QLabel* Label2 = nullptr;
    PortBox* cbBCCom = nullptr;
    QPushButton* BtnBCCom = nullptr;
    QPushButton* BtnExit = nullptr;
    QPushButton* BtnProbe = nullptr; // "Пронађи касу"
    QPushButton* BtnTabArtikli = nullptr;
    QPushButton* BtnTabOdeljenja = nullptr;
    QPushButton* BtnTabOperateri = nullptr;
    QWidget* PageControl1 = nullptr;
    QStackedWidget* Pages = nullptr;
    ArticlePage* TabArtikli = nullptr;
    DepartmentPage* TabOdeljenja = nullptr;
    TablePage* TabOperateri = nullptr;
    QLabel* Status = nullptr;
    LazyProgressBar* Progress = nullptr;

signals:
    // The program is to end with this exit status (the window has closed its ports).
    void programEnded(int exitCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void listSystemPorts();
    void setSystemPorts(const QList<SerialPortEntry>& ports);
    void createTopArea(const MainWindowOptions& options);
    void createPages(const MainWindowOptions& options);
    void wireLink();
    void startUp();
    void applyLinkOpen(bool open);
    void BtnProbeClick();
    void applyNavigation(bool enabled);
    void showArticleProgress(int done, int total);
    void paintArticleProgress();
    void endArticleProgress();
    void endProgram(int exitCode);

    void applyPageStates(bool navigation);

    QString m_configPath;
    QString m_address;
    QList<QPushButton*> m_pageButtons; // in page order
    QList<TablePage*> m_tablePages;
    QList<TextGrid*> m_tables; // in the table list's order
    ArticleTable* m_articles = nullptr;
    DepartmentTable* m_departments = nullptr;
    std::unique_ptr<GuiNotifier> m_notifier;
    RegisterLink* m_link = nullptr;
    ScannerPort* m_scanner = nullptr;
    DataViews* m_dataViews = nullptr;
    ChainControls* m_chainControls = nullptr;
    ProbeDialog* m_probeDialog = nullptr;
    std::function<QList<SerialPortEntry>()> m_portLister;
    bool m_startedUp = false;
    int m_exitCode = 0;
    QElapsedTimer m_progressShown; // since the progress bar last changed
    int m_progressDone = 0;        // the count last reported, shown or not
    int m_progressTotal = 0;
    QTimer* m_progressCatchUp = nullptr; // shows a count the bar skipped
    QTimer* m_progressLinger = nullptr;  // hides the bar a while after its chain has ended
    // The focus goes to the page's grid, or to the window while the grid is off.
    void focusHome();
    // The control that had the focus when the lock disabled it, and where the focus went then.
    QPointer<QWidget> m_focusBeforeLock;
    QPointer<QWidget> m_focusAfterLock;
};

} // namespace vantro
