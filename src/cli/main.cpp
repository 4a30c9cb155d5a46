#include "clirun.h"
#include "historycommands.h"
#include "viewcommands.h"

#include "link/diskfiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <memory>

namespace {

// Arguments as given, byte for byte: QCoreApplication::arguments() decodes them as UTF-8 and
// turns bytes that are not into U+FFFD, so a file name would come out as another name.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << vantro::pathFromBytes(QByteArray(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    // A file size limit then shows as the write's error ("File too large"), not as a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the reports paint; they need no display, so they render offscreen unless told
    // otherwise.
    const QStringList given = argumentsOf(argc, argv);
    const bool widgets =
        vantro::viewCommandNeedsWidgets(given) || vantro::historyCommandNeedsWidgets(given);
    const bool gui = widgets || vantro::cliNeedsGui(given);
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else if (gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTRO_VERSION));
    // After the application object, which takes away the arguments that are Qt's own.
    return vantro::runCli(argumentsOf(argc, argv));
}
