// vantro-sim: the register simulator on a pseudo-terminal.

#include "sim/ptyregister.h"
#include "sim/simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantro::sim;

namespace {

// Done also covers a run that only printed help or the version; Usage is kept for a command line
// that could not be understood, Failure for what goes wrong after that.
enum ExitCode { Done = 0, Failure = 1, Usage = 2 };

// Messages go to standard error because a script reads the device path from standard output.
void say(const QString& text)
{
    std::fprintf(stderr, "vantro-sim: %s\n", qPrintable(text));
}

// The initial values are what holds when an option is absent: parseOptions writes a numeric field
// only when its option was given. An empty link or state means that none was asked for.
struct Options
{
    quint8 address = RegisterSimulator::DefaultAddress;
    // 0 stands for an unpaced line; the command line accepts rates from 1 up, so 0 arises only
    // from leaving the option out.
    int baud = 0;
    int adapterLatencyMs = 0;
    bool demo = false;
    bool ownAddressOnly = false;
    bool verbose = false;
    bool quiet = false;
    QString link;
    QString state;
    Faults faults;
    quint8 staleCode = 0; // 0: nothing left on the line
    int staleNumber = 1;
};

// Both bounds are allowed values. The target is written only on success, so a refused text leaves
// the default in place.
bool parseInt(const QString& text, int min, int max, int* value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < min || n > max)
        return false;
    *value = n;
    return true;
}

// A command code the register answers, in hex with or without 0x.
bool parseCode(const QString& text, quint8* code)
{
    // One or two hex digits at most, so the value fits the byte it is cast to below: "0x1A" and
    // "1a" both give 26, while "123" is refused. The pattern also keeps out signs and blanks,
    // which the number conversion might let through.
    static const QRegularExpression form(QStringLiteral("^(0[xX])?[0-9A-Fa-f]{1,2}$"));
    if (!form.match(text).hasMatch())
        return false;
    // The prefix is cut off by hand, in either case, and the remaining digits are read in base 16.
    const bool prefixed = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const auto value = quint8(text.mid(prefixed ? 2 : 0).toUInt(nullptr, 16));
    // A negative length marks a code that the simulator has no request for. Such codes have to
    // stop here, because main takes the reply built for the --stale code as present.
    if (RegisterSimulator::requestLength(value) < 0)
        return false;
    *code = value;
    return true;
}

// A reply frame's record number, as two bytes carry it.
bool parseRecordNumber(const QString& text, int* value)
{
    return parseInt(text, 0, 0xFFFF, value);
}

// A reply number, or "every".
bool parseReplyNumber(const QString& text, int* value)
{
    // The word is matched exactly, in lower case, and stored as a marker value in the same field
    // that otherwise holds a reply's number. Numbers start at 1, so "0" is refused.
    if (text == QLatin1String("every")) {
        *value = Faults::Every;
        return true;
    }
    return parseInt(text, 1, INT_MAX, value);
}

// There are three outcomes: filled options; nothing with a text in help, when help or the version
// was asked for; or nothing with a text in error. The caller has to look at help first, since the
// missing options alone do not tell the last two apart. Checking ends at the first bad value.
std::optional<Options> parseOptions(const QCoreApplication& app, QString* error, QString* help)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates the Vantro cash register on a pseudo-terminal. The first line written to\n"
        "standard output is the device to open in the setup tool (for example with --port).\n"
        "Ends on SIGINT or SIGTERM, saving the memory when --state is given."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption link(
        QStringLiteral("link"),
        QStringLiteral("Make <path> a symbolic link to the device "
                       "(an existing link is replaced; removed on exit)."),
        QStringLiteral("path"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Start with the demonstration shop's articles, "
                                                 "departments and operators (unless --state "
                                                 "loads a memory)."));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Address byte of the replies (default 1)."),
                                     QStringLiteral("n"));
    const QCommandLineOption state(QStringLiteral("state"),
                                   QStringLiteral("Load the memory from <file> if it exists; "
                                                  "save it there on exit."),
                                   QStringLiteral("file"));
    const QCommandLineOption ownAddress(
        QStringLiteral("own-address-only"),
        QStringLiteral("Answer only requests to the --address (default: any address)."));
    const QCommandLineOption baud(QStringLiteral("baud"),
                                  QStringLiteral("Pace both directions as a real line at <rate> "
                                                 "baud, 8N2 (default: unpaced)."),
                                  QStringLiteral("rate"));
    const QCommandLineOption adapterLatency(
        QStringLiteral("adapter-latency"),
        QStringLiteral("Hold each reply's bytes as a USB serial adapter's latency timer does: "
                       "none before <ms> after its first byte, then in bunches every <ms>."),
        QStringLiteral("ms"));
    const QCommandLineOption silent(QStringLiteral("silent-after"),
                                    QStringLiteral("Answer <n> requests, then stay silent."),
                                    QStringLiteral("n"));
    const QCommandLineOption corrupt(QStringLiteral("corrupt"),
                                     QStringLiteral("Send reply <k> (or every reply) with a wrong "
                                                    "checksum."),
                                     QStringLiteral("k|every"));
    const QCommandLineOption stray(QStringLiteral("stray"),
                                   QStringLiteral("Send a stray byte before reply <k> (or every "
                                                  "reply)."),
                                   QStringLiteral("k|every"));
    const QCommandLineOption twice(QStringLiteral("double"),
                                   QStringLiteral("Send reply <k> (or every reply) twice, back to "
                                                  "back."),
                                   QStringLiteral("k|every"));
    const QCommandLineOption twiceApart(
        QStringLiteral("double-apart"),
        QStringLiteral("Follow reply <k> (or every reply) with a copy of it, written on its own "
                       "after --double-apart-ms."),
        QStringLiteral("k|every"));
    const QCommandLineOption twiceApartMs(
        QStringLiteral("double-apart-ms"),
        QStringLiteral("Milliseconds between a reply and its --double-apart copy (default 5)."),
        QStringLiteral("ms"));
    const QCommandLineOption unasked(
        QStringLiteral("unasked"),
        QStringLiteral("Before reply <k> (or every reply), write on its own the reply to a "
                       "request nobody made: command <code> (hex) for record <n> (default 1), "
                       "the memory left as it is."),
        QStringLiteral("code:k[:n]"));
    const QCommandLineOption unaskedData(
        QStringLiteral("unasked-data"),
        QStringLiteral("Cut the --unasked reply's data to <n> bytes: a reply shorter than its "
                       "record."),
        QStringLiteral("n"));
    const QCommandLineOption forget(
        QStringLiteral("forget-write"),
        QStringLiteral("Acknowledge the write answered by reply <k> (or every write) without "
                       "storing it."),
        QStringLiteral("k"));
    const QCommandLineOption lose(
        QStringLiteral("lose-write"),
        QStringLiteral("The write reply <k> would answer never reaches the register: nothing "
                       "stored, nothing answered."),
        QStringLiteral("k"));
    const QCommandLineOption bareAcks(
        QStringLiteral("bare-acks"),
        QStringLiteral("Acknowledge writes without the record number in the reply's data."));
    const QCommandLineOption stale(
        QStringLiteral("stale"),
        QStringLiteral("Leave the reply to command <code> (hex) for record <n> (default 1) "
                       "waiting on the line for whoever opens the device first, as bytes of an "
                       "earlier run."),
        QStringLiteral("code[:n]"));
    const QCommandLineOption split(QStringLiteral("split"),
                                   QStringLiteral("Write every reply one byte at a time."));
    const QCommandLineOption late(QStringLiteral("late"),
                                  QStringLiteral("Start every reply <ms> milliseconds late."),
                                  QStringLiteral("ms"));
    const QCommandLineOption random(QStringLiteral("random-faults"),
                                    QStringLiteral("Give each reply each fault (drop, corrupt, "
                                                   "stray, double, split, late) with probability "
                                                   "<p>, 0 to 1."),
                                    QStringLiteral("p"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of --random-faults (default 1)."),
                                  QStringLiteral("s"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log every frame received and sent to "
                                                    "standard error."));
    const QCommandLineOption quiet(QStringLiteral("quiet"),
                                   QStringLiteral("Say nothing on standard error but errors."));
    parser.addOptions({link,   demo,           address,      ownAddress, state,
                       baud,   adapterLatency, silent,       corrupt,    stray,
                       twice,  twiceApart,     twiceApartMs, unasked,    unaskedData,
                       forget, lose,           bareAcks,     stale,      split,
                       late,   random,         seed,         verbose,    quiet});
    // parse() only reports, where process() would print and end the program itself; this way main
    // keeps control of the exit codes. An unknown option or a missing value ends here, even with
    // --help beside it.
    if (!parser.parse(app.arguments())) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Because parse() does not act on the built-in options, they are answered by hand. Both tests
    // come before the check for stray arguments, so --help still works next to one.
    if (parser.isSet(QStringLiteral("version"))) {
        *help = QStringLiteral("%1 %2\n").arg(app.applicationName(), app.applicationVersion());
        return std::nullopt;
    }
    // addHelpOption registers --help-all as well, so it needs an answer too.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        *help = parser.helpText();
        return std::nullopt;
    }
    // The program takes options only. Without this test a forgotten "--", as in "demo" for
    // "--demo", would go unnoticed.
    if (!parser.positionalArguments().isEmpty()) {
        *error =
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    Options o;
    // Sets the message and returns the empty result in one go, so that each check below can end
    // with "return bad(option)". It quotes the whole value, even where only one of its fields was
    // wrong.
    auto bad = [&](const QCommandLineOption& option) {
        *error = QStringLiteral("invalid value \"%1\" for --%2")
                     .arg(parser.value(option), option.names().first());
        return std::nullopt;
    };
    // Takes the address as an int first; the range 0 to 255 is checked before it is narrowed to
    // the byte.
    int n = 0;
    if (parser.isSet(address)) {
        if (!parseInt(parser.value(address), 0, 255, &n))
            return bad(address);
        o.address = quint8(n);
    }
    // The same pattern serves most options: isSet comes first, so an absent option is not parsed
    // and keeps its default, and only a given value can be refused.
    if (parser.isSet(baud) && !parseInt(parser.value(baud), 1, 4000000, &o.baud))
        return bad(baud);
    if (parser.isSet(adapterLatency) &&
        !parseInt(parser.value(adapterLatency), 0, 1000, &o.adapterLatencyMs))
        return bad(adapterLatency);
    // 0 is accepted and means silence from the first request on.
    if (parser.isSet(silent) && !parseInt(parser.value(silent), 0, INT_MAX, &o.faults.silentAfter))
        return bad(silent);
    if (parser.isSet(corrupt) && !parseReplyNumber(parser.value(corrupt), &o.faults.corruptReply))
        return bad(corrupt);
    if (parser.isSet(stray) && !parseReplyNumber(parser.value(stray), &o.faults.strayBeforeReply))
        return bad(stray);
    if (parser.isSet(twice) && !parseReplyNumber(parser.value(twice), &o.faults.doubleReply))
        return bad(twice);
    if (parser.isSet(twiceApart) &&
        !parseReplyNumber(parser.value(twiceApart), &o.faults.duplicateApart))
        return bad(twiceApart);
    // Accepted without --double-apart too; the delay is then merely stored.
    if (parser.isSet(twiceApartMs) &&
        !parseInt(parser.value(twiceApartMs), 0, 3600000, &o.faults.duplicateApartMs))
        return bad(twiceApartMs);
    if (parser.isSet(unasked)) {
        // Empty fields are kept, so "code::5" has three fields and fails on the empty middle one
        // instead of passing as two.
        const QStringList fields = parser.value(unasked).split(u':');
        // The number of fields is tested first, since the later conditions index into them. With a
        // value ending in ":3:12" the extra reply comes before reply 3 and is for record 12;
        // without the last field the default record stays. Fields already stored when a later one
        // fails do no harm, as the options are then dropped.
        if (fields.size() < 2 || fields.size() > 3 ||
            !parseCode(fields[0], &o.faults.unaskedCode) ||
            !parseReplyNumber(fields[1], &o.faults.unaskedBeforeReply) ||
            (fields.size() == 3 && !parseRecordNumber(fields[2], &o.faults.unaskedNumber)))
            return bad(unasked);
    }
    if (parser.isSet(unaskedData) &&
        !parseInt(parser.value(unaskedData), 0, 255, &o.faults.unaskedDataBytes))
        return bad(unaskedData);
    if (parser.isSet(forget) && !parseReplyNumber(parser.value(forget), &o.faults.forgetWrite))
        return bad(forget);
    if (parser.isSet(lose) && !parseReplyNumber(parser.value(lose), &o.faults.loseWrite))
        return bad(lose);
    o.faults.bareAcks = parser.isSet(bareAcks);
    if (parser.isSet(stale)) {
        const QStringList fields = parser.value(stale).split(u':');
        // No lower limit on the number of fields is needed: split gives at least one, and an empty
        // one fails in parseCode.
        if (fields.size() > 2 || !parseCode(fields[0], &o.staleCode) ||
            (fields.size() == 2 && !parseRecordNumber(fields[1], &o.staleNumber)))
            return bad(stale);
    }
    if (parser.isSet(late) && !parseInt(parser.value(late), 0, 3600000, &o.faults.lateMs))
        return bad(late);
    if (parser.isSet(random)) {
        bool ok = false;
        o.faults.randomRate = parser.value(random).toDouble(&ok);
        if (!ok || o.faults.randomRate < 0.0 || o.faults.randomRate > 1.0)
            return bad(random);
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        // Read as an unsigned number, so a negative seed is refused.
        o.faults.seed = parser.value(seed).toUInt(&ok);
        if (!ok)
            return bad(seed);
    }
    o.faults.splitReplies = parser.isSet(split);
    o.demo = parser.isSet(demo);
    o.ownAddressOnly = parser.isSet(ownAddress);
    o.verbose = parser.isSet(verbose);
    o.quiet = parser.isSet(quiet);
    // value() is empty for an option not given, which main reads as no link and no state file.
    o.link = parser.value(link);
    o.state = parser.value(state);
    return o;
}

// Points `path` at the device. An existing symbolic link is replaced in one step (a new link
// beside it renamed over it); anything else already at `path` is left alone and refused.
bool makeLink(const QString& path, const QString& target, QString* error)
{
    // The system calls below take bytes in the file system's encoding, not a QString.
    const QByteArray p = QFile::encodeName(path);
    struct stat st
    {
    };
    // lstat looks at the link itself where stat would follow it, so a link whose device is gone
    // still counts as a link and can be replaced. If lstat fails, usually because nothing is
    // there, the work goes on and a real obstacle shows up when the link is made.
    if (lstat(p.constData(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(path);
        return false;
    }
    // The temporary name lies in the same directory, because rename cannot cross file systems, and
    // ends in the process number, so that simulators started together do not collide: "reg"
    // becomes "reg.vantro-sim-4711" in process 4711. A leftover of that name is removed first,
    // since symlink refuses an existing one.
    const QByteArray temporary = p + ".vantro-sim-" + QByteArray::number(getpid());
    ::unlink(temporary.constData());
    // The rename runs only if the symlink was made, and it swaps the name in one step, so someone
    // opening the path finds the old link or the new one. The message is put together before the
    // clean-up, whose unlink could change errno.
    if (::symlink(QFile::encodeName(target).constData(), temporary.constData()) != 0 ||
        ::rename(temporary.constData(), p.constData()) != 0) {
        *error = QStringLiteral("cannot make the link %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

// Removes the link only while it still points at our device: another simulator may have
// taken the name over since.
void removeLink(const QString& path, const QString& target)
{
    // Compares names only, as absolute paths, so the device itself need not exist any more. A path
    // that is no longer a link has an empty target and does not match.
    if (QFileInfo(path).symLinkTarget() == QFileInfo(target).absoluteFilePath())
        ::unlink(QFile::encodeName(path).constData());
}

} // namespace

// Sets the simulator up in stages, each of which can end the program: options, memory, signal
// descriptor, line, link. Only then is the device path printed and the event loop entered. Once
// the loop runs, a signal and a line failure both leave through the same end, which closes the
// line, removes the link and saves the memory; the earlier returns save nothing.
int main(int argc, char* argv[])
{
    // The signals that end the program arrive through a descriptor read by the event loop. They
    // are blocked before any thread starts, so every thread inherits the mask.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    // A closed terminal thus ends the program in the same orderly way, with the memory saved.
    sigaddset(&endSignals, SIGHUP);
    // Left unblocked, the signals would take their default action and kill the process before the
    // link is removed and the memory saved. One that arrives during start-up stays pending and is
    // read once the event loop runs.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    QCoreApplication app(argc, argv);
    // Name and version must be set before the options are parsed, as the answer to --version is
    // made from them.
    QCoreApplication::setApplicationName(QStringLiteral("vantro-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTRO_VERSION));

    QString error;
    QString help;
    const auto options = parseOptions(app, &error, &help);
    // Comes before the test for missing options, because a request for help also returns none and
    // would otherwise be reported as a usage error.
    if (!help.isEmpty()) {
        std::fputs(qPrintable(help), stdout);
        return Done;
    }
    if (!options) {
        say(error);
        say(QStringLiteral("try --help"));
        return Usage;
    }

    RegisterSimulator simulator;
    simulator.setAddress(options->address);
    simulator.setOwnAddressOnly(options->ownAddressOnly);
    simulator.setFaults(options->faults);
    // Stays empty without --verbose, and the tests of logger further down rely on that. The
    // simulator and the line share the one function, so their entries carry the same kind of time
    // stamp.
    std::function<void(const QString&)> logger;
    if (options->verbose) {
        logger = [](const QString& line) {
            const QString stamp =
                QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
            std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
        };
        simulator.setLogger(logger);
    }

    bool loaded = false;
    // A file that does not exist yet is no error: the first run starts without it and creates it
    // on exit.
    if (!options->state.isEmpty() && QFileInfo::exists(options->state)) {
        // Ending here also means that the save at the end is not reached, so a file that does not
        // load is not overwritten.
        if (const vantro::Status read = simulator.model().load(options->state); !read) {
            say(read.error());
            return Failure;
        }
        loaded = true;
    }
    // A loaded memory wins. fillDemo resets the model, so filling it regardless would throw away
    // what earlier runs had saved.
    if (options->demo && !loaded)
        fillDemo(simulator.model());

    // Non-blocking, because the handler below reads until nothing is left; on a blocking
    // descriptor the last read would hang the event loop.
    const int signalFd = signalfd(-1, &endSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd < 0) {
        say(QStringLiteral("signalfd: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return Failure;
    }
    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [&] {
        signalfd_siginfo info{};
        // Empties the descriptor, as several signals may be waiting and any left unread would
        // activate the notifier again. What they were does not matter: each one asks for the same
        // end.
        while (::read(signalFd, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        app.quit();
    });

    // Declared after the simulator it points to, so it is destroyed before it.
    PtyRegister line(&simulator);
    line.setBaudRate(options->baud);
    line.setAdapterLatency(options->adapterLatencyMs);
    if (logger)
        line.setLineLogger(logger);
    if (!line.open()) {
        say(line.errorString());
        return Failure;
    }
    // Leaves the event loop with Failure instead of returning at once, so a line that breaks still
    // has its link removed and the memory saved.
    QObject::connect(&line, &PtyRegister::failed, &app, [&](const QString& text) {
        say(text);
        app.exit(Failure);
    });
    // Before the device is made known, so that whoever opens it finds the bytes waiting.
    if (options->staleCode != 0) {
        // Takes the reply directly from the simulator, without a request having crossed the line.
        // The code went through parseCode, and the record number is 1 unless one was given.
        const QByteArray leftOver = *simulator.replyTo(options->staleCode, options->staleNumber);
        if (!line.leaveInInput(leftOver)) {
            say(line.errorString());
            return Failure;
        }
        if (logger)
            logger(QStringLiteral("left on the line %1")
                       .arg(QString::fromLatin1(leftOver.toHex(' ').toUpper())));
    }
    // The device's path is known only once the line is open. With the link made this late, none of
    // the failures above leaves one behind.
    if (!options->link.isEmpty() && !makeLink(options->link, line.slavePath(), &error)) {
        say(error);
        return Failure;
    }

    std::fprintf(stdout, "%s\n", qPrintable(line.slavePath()));
    // Standard output to a pipe is buffered in full, so without the flush a script waiting for the
    // path would see nothing until the program ends. By now the link exists too, so the reader can
    // use either name.
    std::fflush(stdout);
    if (!options->quiet) {
        // The address fills %1 on its own; the three texts then go in together in one pass, so a
        // percent sign followed by a digit in the link's path is not taken for a placeholder. Link
        // and rate leave no trace when not given.
        say(QStringLiteral("register at address %1 on %2%3%4")
                .arg(options->address)
                .arg(line.slavePath(),
                     options->link.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(options->link),
                     options->baud > 0 ? QStringLiteral(", %1 baud 8N2").arg(options->baud)
                                       : QString()));
    }

    // 0 after a signal, which equals Done, or Failure when the line broke.
    int status = app.exec();

    // The line is closed before the memory is written, so the file holds what the last handled
    // request left.
    line.close();
    if (!options->link.isEmpty())
        removeLink(options->link, line.slavePath());
    ::close(signalFd);
    if (!options->state.isEmpty()) {
        // A failed save turns even an orderly end into Failure, while a successful one leaves the
        // status alone, so an earlier line failure still shows in the exit code.
        if (const vantro::Status saved = simulator.model().save(options->state); !saved) {
            say(saved.error());
            status = Failure;
        } else if (!options->quiet) {
            // --quiet drops this note only; the error above is still printed.
            say(QStringLiteral("memory saved to %1").arg(options->state));
        }
    }
    return status;
}
