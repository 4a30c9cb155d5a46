/*
 * Carries the probe command from its arguments to its exit status. runProbe() settles the ports
 * and addresses first, then hands both to a RegisterProbe and enters the event loop, where the
 * probe's signals do the printing and choose the status. Finds go to stdout, progress and errors
 * to stderr, so a script can read the finds alone. The signal handlers share one flag that tells
 * whether a progress line must be wiped before other text is written.
 */
#include "probecommand.h"

#include "commandline.h"

#include "config/configfile.h"
#include "i18n/language.h"
#include "link/portlist.h"
#include "probe/registerprobe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace vantro {

namespace {

const QString kProbe = QStringLiteral("probe");

int usage(const QString& message)
{
    std::fputs(QStringLiteral("vantro-cli: %1\nTry 'vantro-cli probe --help' for more "
                              "information.\n")
                   .arg(message)
                   .toUtf8()
                   .constData(),
               stderr);
    return ExitUsage;
}

// Adds no newline, because a progress line has to stay open for the next one to overwrite it.
void say(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

std::optional<qsizetype> probeCommandIndex(const QStringList& arguments)
{
    const std::optional<qsizetype> at = cliCommandIndex(arguments);
    return at && arguments.at(*at) == kProbe ? at : std::nullopt;
}

int runProbe(const QStringList& arguments, qsizetype probeAt)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        cliText("Find the registers: ask every PORT (default: every serial port of the system) "
                "at every address of LIST whether a register answers, reading department 1 "
                "only. Prints 'PORT ADDRESS' for each register found. Exit status: 0 one "
                "answered, 3 none answered, 4 no port could be opened."));
    parser.addOptions(cliGlobalOptions());
    parser.addOption({QStringLiteral("addresses"),
                      cliText("The addresses to try, as 1-10,15 (default: --address, else the "
                              "address of the configuration file)."),
                      QStringLiteral("LIST")});
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PORT"),
                                 cliText("A serial port, tcp://HOST:PORT or rfc2217://HOST:PORT."),
                                 QStringLiteral("[PORT...]"));
    // The command word stands where the parser expects the program.
    QStringList rest = arguments;
    // parse() skips the first entry left, taking it for the program's name, and reads the others
    // as options and ports.
    rest.removeAt(probeAt);
    // parse() only reports a failure, where process() would end the program itself, so the exit
    // status and the help stay in this function's hands.
    if (!parser.parse(rest))
        return usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        // Qt's help text begins with a usage line of its own; section() drops it in favour of the
        // one written here.
        std::fputs((QStringLiteral("Usage: vantro-cli [global options] probe [--addresses LIST] "
                                   "[PORT...]\n") +
                    parser.helpText().section(u'\n', 1))
                       .toUtf8()
                       .constData(),
                   stdout);
        return ExitDone;
    }
    QStringList ports = parser.positionalArguments();
    // --port adds to the named ports and does not replace them: with --port A and the argument B
    // the list is A, B.
    if (parser.isSet(QStringLiteral("port")))
        ports.prepend(parser.value(QStringLiteral("port")));
    // An empty text means the name is acceptable. One bad name ends the command before a single
    // port is asked.
    for (const QString& port : std::as_const(ports)) {
        if (const QString error = networkPortError(port); !error.isEmpty())
            return usage(error);
    }

    QList<int> addresses;
    if (parser.isSet(QStringLiteral("addresses"))) {
        const QString text = parser.value(QStringLiteral("addresses"));
        const std::optional<QList<int>> list = parseAddressList(text);
        if (!list)
            return usage(cliText("--addresses must be numbers and ranges from 0 to 255 such as "
                                 "1-10,15, not '%1'")
                             .arg(text));
        addresses = *list;
    } else {
        const QString given = parser.value(QStringLiteral("address"));
        const QString config = parser.isSet(QStringLiteral("config"))
                                   ? parser.value(QStringLiteral("config"))
                                   : QStringLiteral("fkase.ini");
        // A given --address wins, and the configuration file is then not read at all.
        const Result<QString> address =
            given.isEmpty() ? readDeviceAddress(config) : Result<QString>::ok(given);
        const std::optional<QList<int>> list = address ? parseAddressList(*address) : std::nullopt;
        // A list can parse and still be refused: 1-3 stands for three addresses, and exactly one
        // is wanted here. A failed read also ends up in this branch, as it leaves no list.
        if (!list || list->size() != 1) {
            say(QStringLiteral("vantro-cli: %1: %2\n")
                    .arg(config, address ? cliText("the address is no number from 0 to 255")
                                         : shownText(address.error())));
            return ExitDataError;
        }
        addresses = *list;
    }
    // The system's ports are a fallback for when neither --port nor an argument named one.
    if (ports.isEmpty()) {
        for (const SerialPortEntry& entry : systemSerialPorts())
            ports << entry.name;
        if (ports.isEmpty()) {
            say(cliText("vantro-cli: the system lists no serial port; name the ports to try\n"));
            return ExitPortError;
        }
    }

    // With stderr sent to a file or a pipe no progress is written, which keeps the control
    // sequences out of logs.
    const bool terminal = isatty(fileno(stderr)) == 1;
    bool progressShown = false;
    // Returns to the start of the line and erases it. Handlers that print call this first, else
    // their text would run on from the progress line.
    const auto clearProgress = [&] {
        if (progressShown)
            say(QStringLiteral("\r\033[K"));
        progressShown = false;
    };
    // The handlers below hold this function's locals by reference; that works because exec() runs
    // the event loop before the function returns.
    RegisterProbe probe(ports, addresses);
    QObject::connect(&probe, &RegisterProbe::asking, &probe,
                     [&](const QString& port, int address, int left) {
                         if (!terminal)
                             return;
                         say(QStringLiteral("\r\033[K") +
                             cliText("%1 address %2, %3 left").arg(port).arg(address).arg(left));
                         progressShown = true;
                     });
    QObject::connect(&probe, &RegisterProbe::found, &probe, [&](const QString& port, int address) {
        clearProgress();
        std::fputs(QStringLiteral("%1 %2\n").arg(port).arg(address).toUtf8().constData(), stdout);
        // A piped stdout is buffered in blocks; the flush lets a reader see each find at once, not
        // at the end.
        std::fflush(stdout);
    });
    QObject::connect(&probe, &RegisterProbe::portError, &probe,
                     [&](const QString&, const QString& error) {
                         clearProgress();
                         say(QStringLiteral("vantro-cli: %1\n").arg(shownText(error)));
                     });
    QObject::connect(&probe, &RegisterProbe::finished, &probe, [&] {
        clearProgress();
        // Tested before the finds: with no port opened there are no finds either, and the status
        // would wrongly say that no register answered.
        if (probe.portsOpened() == 0)
            QCoreApplication::exit(ExitPortError);
        else if (probe.finds().isEmpty()) {
            say(cliText("vantro-cli: no register answered\n"));
            QCoreApplication::exit(ExitNoAnswer);
        } else {
            QCoreApplication::exit(ExitDone);
        }
    });
    // Started from within the event loop, because QCoreApplication::exit() has no effect before
    // exec(). Were the probe to finish sooner, its status would be lost and exec() would go on
    // waiting.
    QTimer::singleShot(0, &probe, &RegisterProbe::start);
    return QCoreApplication::exec();
}

} // namespace vantro
