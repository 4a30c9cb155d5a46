#include "clirun.h"
#include "historycommands.h"
#include "painting.h"
#include "viewcommands.h"

#include "base/diskfiles.h"

#include <QCoreApplication>
#ifdef VANTRO_CLI_PAINT
#include <QApplication>
#include <QGuiApplication>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

#ifdef VANTRO_CLI_PAINT
namespace vantro {
void fillPainting();
}
#endif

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
    const QStringList given = argumentsOf(argc, argv);
    const bool widgets =
        vantro::viewCommandNeedsWidgets(given) || vantro::historyCommandNeedsWidgets(given);
    const bool gui = widgets || vantro::cliNeedsGui(given);
#ifdef VANTRO_CLI_PAINT
    vantro::fillPainting();
    // Only the reports paint; they need no display, so they render offscreen unless told
    // otherwise.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#else
    if (gui) {
        // The painting program in this one's place: same arguments, same standard files.
        char own[4096];
        const ssize_t n = ::readlink("/proc/self/exe", own, sizeof own);
        const std::optional<QString> found =
            n > 0 && n < ssize_t(sizeof own)
                ? vantro::paintingProgram(vantro::pathFromBytes(QByteArray(own, int(n))))
                : std::nullopt;
        if (found) {
            const QByteArray path = vantro::pathBytes(*found);
            ::execv(path.constData(), argv);
        }
        std::fprintf(stderr, "vantro-cli: cannot run vantro-cli-paint: %s\n",
                     found ? std::strerror(errno) : "not installed");
        return 1;
    }
#endif
    std::unique_ptr<QCoreApplication> app;
#ifdef VANTRO_CLI_PAINT
    if (widgets)
        app = std::make_unique<QApplication>(argc, argv);
    else if (gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
#endif
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTRO_VERSION));
    // After the application object, which takes away the arguments that are Qt's own.
    return vantro::runCli(argumentsOf(argc, argv));
}
