#include "clirun.h"
#include "viewcommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Only the report paints; it needs no display, so it renders offscreen unless told otherwise.
    const bool widgets = vantro::viewCommandNeedsWidgets(arguments);
    const bool gui = widgets || vantro::cliNeedsGui(arguments);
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
    return vantro::runCli(QCoreApplication::arguments());
}
