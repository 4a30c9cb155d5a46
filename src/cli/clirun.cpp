#include "clirun.h"

#include "clinotifier.h"

#include "articles/articleexchanges.h"
#include "config/configfile.h"
#include "departments/departmentexchanges.h"
#include "files/csv.h"
#include "files/tablefiles.h"
#include "link/charset.h"
#include "link/linktrace.h"
#include "link/qtserialline.h"
#include "link/registerlink.h"
#include "report/articlereport.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace vantro {

namespace {

QChar fieldSeparator()
{
    return FieldSeparator().at(0);
}

bool isArticleCommand(CliCommand command)
{
    return command == CliCommand::DeleteBarcodes || command == CliCommand::ReadArticles ||
           command == CliCommand::UploadArticles || command == CliCommand::WriteArticle;
}

bool isDepartmentCommand(CliCommand command)
{
    return command == CliCommand::ReadDepartments || command == CliCommand::UploadDepartments ||
           command == CliCommand::WriteDepartment;
}

// The chains that send table rows one by one; their errors name the row.
bool sendsRows(CliCommand command)
{
    return command == CliCommand::UploadArticles || command == CliCommand::UploadDepartments ||
           command == CliCommand::WriteOperators;
}

} // namespace

CliRun::CliRun(CliInvocation invocation, CliNotifier* notifier, QObject* parent)
    : QObject(parent), m_run(std::move(invocation)), m_notifier(notifier),
      m_articles(std::make_unique<ArticleTable>()),
      m_departments(std::make_unique<DepartmentTable>()),
      m_operators(std::make_unique<OperatorTable>())
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(m_run.timeoutMs + kWatchdogMarginMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        m_notifier->showDialog(Titles::Error, Texts::NoAnswer);
        end(ExitNoAnswer);
    });
}

CliRun::~CliRun()
{
    m_notifier->setContext({});
    // The exchanges go before the link they registered with, the link before its port.
    m_articleExchanges.reset();
    m_departmentExchanges.reset();
    m_operatorExchanges.reset();
    m_trace.reset();
    m_link.reset();
    m_line.reset();
}

void CliRun::start()
{
    if (m_run.command == CliCommand::PrintArticles) {
        end(printArticles());
        return;
    }
    const Result<QString> address = readDeviceAddress(m_run.config);
    if (!address) {
        m_notifier->report(m_run.config + QStringLiteral(": ") + address.error());
        end(ExitDataError);
        return;
    }
    if (!loadInput()) {
        end(ExitDataError);
        return;
    }
    if (!openLink(*address))
        return;
    startExchange();
}

bool CliRun::loadInput()
{
    QString error;
    switch (m_run.command) {
    case CliCommand::UploadArticles:
        error = loadArticleFile(*m_articles, m_run.file, fieldSeparator());
        break;
    case CliCommand::UploadDepartments:
        error = loadDepartmentFile(*m_departments, m_run.file, fieldSeparator());
        break;
    case CliCommand::WriteOperators:
        error = loadOperatorFile(*m_operators, m_run.file, fieldSeparator());
        break;
    default:
        return true;
    }
    if (error.isEmpty())
        return true;
    m_notifier->report(m_run.file + QStringLiteral(": ") + error);
    return false;
}

bool CliRun::openLink(const QString& deviceAddress)
{
    m_line = std::make_unique<QtSerialLine>(QSerialPort::TwoStop);
    m_link = std::make_unique<RegisterLink>(m_line.get(), m_notifier, m_run.timeoutMs);
    m_link->setDeviceAddress(deviceAddress);
    if (!m_run.trace.isEmpty()) {
        m_trace = std::make_unique<LinkTrace>(m_link.get());
        if (!m_trace->openFile(m_run.trace)) {
            m_notifier->report(m_run.trace + QStringLiteral(": ") + m_trace->errorString());
            end(ExitDataError);
            return false;
        }
    }
    connect(m_link.get(), &RegisterLink::noAnswer, this, [this] { end(ExitNoAnswer); });
    connect(m_link.get(), &RegisterLink::portFailed, this, [this] { end(ExitPortError); });
    connect(m_link.get(), &RegisterLink::frameSent, &m_watchdog, qOverload<>(&QTimer::start));
    connect(m_link.get(), &RegisterLink::replyAccepted, &m_watchdog, qOverload<>(&QTimer::start));
    // An exchange that reported an error and sent nothing more has ended, said so or not.
    connect(m_notifier, &CliNotifier::errorShown, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!m_ended && !m_link->timerActive())
                end(ExitDataError);
        });
    });
    if (!m_link->openPort(m_run.port)) {
        end(ExitPortError);
        return false;
    }
    m_watchdog.start();
    return true;
}

void CliRun::startExchange()
{
    if (sendsRows(m_run.command))
        m_notifier->setContext(
            [this] { return QStringLiteral("row %1: ").arg(m_link->CurrentIndex); });

    if (isArticleCommand(m_run.command)) {
        const ArticleEditor editor = m_run.article;
        m_articleExchanges = std::make_unique<ArticleExchanges>(m_link.get(), m_articles.get(),
                                                                [editor] { return editor; });
        ArticleExchanges* x = m_articleExchanges.get();
        connect(x, &ArticleExchanges::progress, this,
                [this](int done, int total) { m_notifier->setProgress(done, total); });
        connect(x, &ArticleExchanges::finished, this, &CliRun::completed);
        connect(x, &ArticleExchanges::stopped, this, [this] { end(ExitDataError); });
    } else if (isDepartmentCommand(m_run.command)) {
        const DepartmentEditor editor = m_run.department;
        m_departmentExchanges = std::make_unique<DepartmentExchanges>(
            m_link.get(), m_departments.get(), [editor] { return editor; });
        DepartmentExchanges* x = m_departmentExchanges.get();
        connect(x, &DepartmentExchanges::finished, this, &CliRun::completed);
        connect(x, &DepartmentExchanges::stopped, this, [this] { end(ExitDataError); });
    } else {
        m_operatorExchanges = std::make_unique<OperatorExchanges>(m_link.get(), m_operators.get());
        OperatorExchanges* x = m_operatorExchanges.get();
        connect(x, &OperatorExchanges::finished, this, &CliRun::completed);
        connect(x, &OperatorExchanges::stopped, this, [this] { end(ExitDataError); });
    }

    switch (m_run.command) {
    case CliCommand::DeleteBarcodes:
        m_articleExchanges->btnBrisanjeClick();
        break;
    case CliCommand::ReadArticles:
        m_articleExchanges->setLastArticle(m_run.lastArticle);
        m_articleExchanges->BtnReadArtikliClick();
        break;
    case CliCommand::UploadArticles:
        m_articleExchanges->BtnAMasUnosClick();
        break;
    case CliCommand::WriteArticle:
        m_articleExchanges->BtnWriteArtikliClick();
        break;
    case CliCommand::ReadDepartments:
        m_departmentExchanges->BtnRPodOClick();
        break;
    case CliCommand::UploadDepartments:
        m_departmentExchanges->BtnOMasUnosClick();
        break;
    case CliCommand::WriteDepartment:
        m_departmentExchanges->BtnWPodOClick();
        break;
    case CliCommand::ReadOperators:
        m_operatorExchanges->BtnKReadClick();
        break;
    case CliCommand::WriteOperators:
        m_operatorExchanges->BtnKWriteClick();
        break;
    case CliCommand::PrintArticles:
        break;
    }
}

void CliRun::completed()
{
    if (m_ended)
        return;
    const QChar separator = fieldSeparator();
    switch (m_run.command) {
    case CliCommand::ReadArticles:
        if (!save(saveArticleFile(*m_articles, m_run.file, separator)))
            return;
        break;
    case CliCommand::ReadDepartments:
        if (!save(saveDepartmentFile(*m_departments, m_run.file, separator)))
            return;
        break;
    case CliCommand::ReadOperators:
        if (!save(saveOperatorFile(*m_operators, m_run.file, separator)))
            return;
        break;
    default:
        break;
    }
    end(ExitDone);
}

bool CliRun::save(const QString& error)
{
    if (!error.isEmpty()) {
        m_notifier->report(m_run.file + QStringLiteral(": ") + error);
        end(ExitDataError);
        return false;
    }
    m_notifier->showDialog(Titles::Information, kSavedMessage);
    return true;
}

int CliRun::printArticles()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_notifier->report(QStringLiteral("print-articles needs a QGuiApplication"));
        return ExitDataError;
    }
    const QString error = loadArticleFile(*m_articles, m_run.file, fieldSeparator());
    if (!error.isEmpty()) {
        m_notifier->report(m_run.file + QStringLiteral(": ") + error);
        return ExitDataError;
    }
    const QString pdfError = writeReportPdf(reportRows(*m_articles), m_run.pdf);
    if (!pdfError.isEmpty()) {
        m_notifier->report(m_run.pdf + QStringLiteral(": ") + pdfError);
        return ExitDataError;
    }
    return ExitDone;
}

void CliRun::end(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    m_watchdog.stop();
    m_notifier->setContext({});
    m_notifier->finish();
    emit done(exitCode);
}

int runCli(const QStringList& arguments)
{
    const ParsedCommandLine parsed = parseCliArguments(arguments);
    switch (parsed.kind) {
    case ParsedCommandLine::Help:
    case ParsedCommandLine::Version:
        std::fputs(parsed.text.toLocal8Bit().constData(), stdout);
        return ExitDone;
    case ParsedCommandLine::UsageError:
        std::fputs(parsed.text.toLocal8Bit().constData(), stderr);
        return ExitUsage;
    case ParsedCommandLine::Run:
        break;
    }
    CliNotifier notifier(stderr, isatty(fileno(stderr)) == 1);
    CliRun run(parsed.invocation, &notifier);
    QObject::connect(&run, &CliRun::done, &run, [](int code) { QCoreApplication::exit(code); });
    QTimer::singleShot(0, &run, &CliRun::start);
    return QCoreApplication::exec();
}

} // namespace vantro
