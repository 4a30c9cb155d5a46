#pragma once

#include "commandline.h"

#include "link/result.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace vantro {

class ArticleExchanges;
class CliNotifier;
class DepartmentExchanges;
class DepartmentTable;
class LinkTrace;
class OperatorExchanges;
class OperatorTable;
class RegisterLink;
class SerialLine;

// One command of vantro-cli from its start to its exit status: owns the port, the link, the
// table and the exchange the command drives, and says done() exactly once. Ends within the
// reply time-out and a small margin of the register's last sign of life, whatever it does.
class CliRun : public QObject
{
    Q_OBJECT
public:
    CliRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent = nullptr);
    ~CliRun() override;

    void start();

    // How much longer than the reply time-out the run waits for any sign of life.
    static constexpr int kWatchdogMarginMs = 1000;

signals:
    void done(int exitCode);

private:
    bool loadInput();
    bool openLink(const QString& deviceAddress);
    void startExchange();
    void completed();
    void end(int exitCode);
    int printArticles();
    bool save(const QString& error);

    CliInvocation m_run;
    CliNotifier* m_notifier;
    std::unique_ptr<SerialLine> m_line;
    std::unique_ptr<RegisterLink> m_link;
    std::unique_ptr<LinkTrace> m_trace;
    std::unique_ptr<ArticleTable> m_articles;
    std::unique_ptr<DepartmentTable> m_departments;
    std::unique_ptr<OperatorTable> m_operators;
    std::unique_ptr<ArticleExchanges> m_articleExchanges;
    std::unique_ptr<DepartmentExchanges> m_departmentExchanges;
    std::unique_ptr<OperatorExchanges> m_operatorExchanges;
    QTimer m_watchdog;
    bool m_ended = false;
};

// Parses the arguments and runs the command in the application's event loop; the exit status.
int runCli(const QStringList& arguments);

} // namespace vantro
