/*
 * Turns the command line and the saved settings into one running main window. Options are checked
 * first, then the language is installed, the window is built with its options, and the trace,
 * benchmark and picture helpers are attached before the event loop starts. Automatic runs
 * (benchmarks, screenshot) work through zero-length timers and signals, so their steps happen
 * inside the event loop, where an exit status can take effect. The helpers are locals of main()
 * that point to the window, so they are declared after it and destroyed before it.
 */
#include "appsettings.h"
#include "articlepage.h"
#include "desktopfit.h"
#include "firststart.h"
#include "guinotifier.h"
#include "i18n/language.h"
#include "link/linktrace.h"
#include "mainwindow.h"
#include "tour.h"
#include "widgetlook.h"
#include "windowhistory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Messages go to standard error, which keeps them out of the benchmark lines that scripts read
// from standard output.
void fail(const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(vantro::kProgramName), qPrintable(text));
}

// --help and --version need no display, so they get a core application only.
bool asksForInformation(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Everything after "--" is a positional argument, so a "--help" behind it does not ask for
        // help.
        if (arg == "--")
            return false;
        // The parser answers these itself and ends the program, so main() never gets as far as
        // making a widget, which a core application could not carry.
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

// Qt's keys for pixmaps loaded from files: the bytes of a number, lowest first, each as two hex
// digits, its low one first.
QString pixmapKeyHex(quint64 value, int bytes)
{
    // For 0x1A2B in 4 bytes the lowest byte 2B gives "b2", the next, 1A, gives "a1", and the two
    // zero bytes follow: "b2a10000". The text has two digits for each byte, leading zeros
    // included, and bytes may be 8 at most, since a shift by 64 or more is undefined.
    static const char digits[] = "0123456789abcdef";
    QString text;
    for (int i = 0; i < bytes; ++i) {
        const unsigned byte = (value >> (8 * i)) & 0xFF;
        text += QLatin1Char(digits[byte & 0xF]);
        text += QLatin1Char(digits[byte >> 4]);
    }
    return text;
}

// Fusion draws every group box's frame from a PNG of Qt's resources, loaded by file name with
// the format guessed, and guessing loads every image plug-in (GIF, ICO, JPEG with libjpeg, SVG)
// at the first paint. The same picture read as the PNG it is and put in the pixmap cache under
// the key the style's load looks for spares that; should the key ever differ, the style loads
// the picture itself as before.
void seedGroupBoxFrame()
{
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(path);
    QImageReader reader(path, "png");
    // With detection left on, the reader could still try other formats when the named one fails.
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    // A failed read leaves the cache as it was, and the style then loads the picture in its usual
    // way.
    if (picture.isNull())
        return;
    // The key is the prefix, the path, then 8, 16 and 8 hex digits for the time, the size and a
    // zero. A size of 300 (0x12C) becomes "c210" followed by twelve zeros. Field widths and order
    // must match Qt's own key exactly, or the entry is never found.
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        pixmapKeyHex(uint(info.lastModified().toSecsSinceEpoch()), 4) +
                        pixmapKeyHex(quint64(info.size()), 8) + pixmapKeyHex(0, 4);
    QPixmapCache::insert(key, QPixmap::fromImage(picture));
}

// Benchmarks measure start-up to the first picture of the filled article grid: once the grid
// has painted, says "painted" on standard output and closes the window. Lives in main().
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(vantro::TForm1* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The grid may paint many times before the window closes; the flag lets only the first one
        // count.
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The zero timer runs from the event loop after this paint event has been handled, so
            // the window is not closed in the middle of its own painting. With the window as
            // context, the call is dropped if the window is gone.
            QTimer::singleShot(0, m_window, [window = m_window] {
                std::puts("painted");
                // Standard output is buffered when it goes to a pipe, so the flush makes the line
                // reach the waiting benchmark at this moment.
                std::fflush(stdout);
                window->close();
            });
        }
        // The base filter returns false, so the grid still receives the event and paints.
        return QObject::eventFilter(watched, event);
    }

private:
    vantro::TForm1* m_window;
    bool m_seen = false;
};

} // namespace

// The exit status is 2 for a bad option value or a stray argument, 1 when a folder, trace, picture
// or benchmark read fails, 3 when the benchmark read gets no answer and 4 when its port does not
// open. Otherwise it is the one the window sends with programEnded.
int main(int argc, char* argv[])
{
    // Declared first so that it is destroyed last: widgets must not outlive the application
    // object.
    std::unique_ptr<QCoreApplication> application;
    if (asksForInformation(argc, argv))
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<QApplication>(argc, argv);
    QCoreApplication& app = *application;
    QApplication::setApplicationName(vantro::kProgramName);
    QApplication::setApplicationVersion(QStringLiteral(VANTRO_VERSION));
    // The window ends the program itself, with its exit status, once its ports are closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The window's font for every window: the dialogs then load no second face at start.
    if (qobject_cast<QApplication*>(&app)) {
        // Fonts and pixmaps need a GUI application, so a run that only prints help or the version
        // skips both steps.
        QApplication::setFont(vantro::arialFont(11));
        seedGroupBoxFrame();
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Programs the Vantro fiscal cash register over a serial line.\n"
        "The register's address is the first line of fkase.ini in the working directory;\n"
        "--config names another file. Without it the program shows its message and ends."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Offers NAME as the register port (a device, or tcp://HOST:PORT)."),
        QStringLiteral("NAME"));
    const QCommandLineOption scannerPort(QStringLiteral("scanner-port"),
                                         QStringLiteral("Offers NAME as the scanner port."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption address(
        QStringLiteral("address"),
        QCoreApplication::translate("main", "Register address N, 0 to 255, instead of "
                                            "fkase.ini's."),
        QStringLiteral("N"));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Writes every frame sent and received to FILE."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption traceMax(
        QStringLiteral("trace-max"),
        QStringLiteral("Keeps the trace FILE under MB megabytes (of 1 048 576 bytes): when full it "
                       "becomes FILE.1, replacing the one before, and FILE starts again."),
        QStringLiteral("MB"));
    const QCommandLineOption config(
        QStringLiteral("config"),
        QStringLiteral("Reads the register address from FILE instead of fkase.ini."),
        QStringLiteral("FILE"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("The window's language: sr (Cyrillic), sr@latin or en. Default: the "
                       "language chosen in the window, else sr@latin for an sr_RS@latin "
                       "locale, else sr."),
        QStringLiteral("CODE"));
    const QCommandLineOption userFolder(
        QStringLiteral("user-folder"),
        QStringLiteral("Works in ~/.local/share/vantro-setup (made if missing), as the menu "
                       "entry does: fkase.ini is looked for there."));
    QCommandLineOption timeout(QStringLiteral("timeout-ms"),
                               QStringLiteral("Reply time-out in milliseconds."),
                               QStringLiteral("N"), QStringLiteral("5000"));
    // Hidden options are left out of the help text but are parsed like the others.
    timeout.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Saves the window to FILE after start-up and ends."),
        QStringLiteral("FILE"));
    screenshot.setFlags(QCommandLineOption::HiddenFromHelp);
    // For the user guide: the window's pictures through a first read, as DIR/*.png.
    QCommandLineOption tour(QStringLiteral("screenshot-tour"),
                            QStringLiteral("Opens the port, reads, and saves the guide's pictures "
                                           "to DIR."),
                            QStringLiteral("DIR"));
    tour.setFlags(QCommandLineOption::HiddenFromHelp);
    // For the benchmarks: the window as a user first sees it, and through a full read.
    QCommandLineOption exitAfterPaint(
        QStringLiteral("exit-after-paint"),
        QStringLiteral("Prints \"painted\" once the article grid is painted, and ends."));
    exitAfterPaint.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption benchRead(
        QStringLiteral("bench-read"),
        QStringLiteral("Opens the register port, reads all articles, and ends."));
    benchRead.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption benchLast(
        QStringLiteral("bench-last"),
        QStringLiteral("With --bench-read: reads articles 1 to N, and prints the read's time."),
        QStringLiteral("N"));
    benchLast.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({port, scannerPort, address, config, language, userFolder, trace, traceMax,
                       timeout, screenshot, tour, exitAfterPaint, benchRead, benchLast});
    // The history adds its own options here and reads them back from the same parser in
    // location(), so they must be known before process() runs.
    parser.addOptions(vantro::WindowHistory::options());
    // Ends the program itself after help, the version or an unknown option; the code below sees
    // only known options.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty()) {
        fail(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return 2;
    }

    // Done before the settings, the configuration and the trace file are used, so that relative
    // file names are looked up from the new folder.
    if (parser.isSet(userFolder)) {
        QString error;
        if (!vantro::enterUserDataFolder(&error)) {
            fail(error);
            return 1;
        }
    }
    if (parser.isSet(language) && !vantro::parseLanguage(parser.value(language))) {
        fail(QStringLiteral("--language must be one of %1, not '%2'")
                 .arg(vantro::languageCodes().join(QStringLiteral(", ")), parser.value(language)));
        return 2;
    }
    vantro::AppSettings settings;
    const vantro::Language shown = vantro::chooseLanguage(
        parser.value(language), settings.language(), vantro::environmentLocale());
    vantro::Translations translations;
    // The window takes its texts through tr() while it is being built, so the translation must be
    // in place before that.
    translations.install(shown);

    vantro::MainWindowOptions options;
    // A port named on the command line goes before the saved one.
    options.portName = parser.isSet(port) ? parser.value(port) : settings.registerPort();
    options.scannerPortName =
        parser.isSet(scannerPort) ? parser.value(scannerPort) : settings.scannerPort();
    if (parser.isSet(config))
        options.configPath = parser.value(config);
    options.fileDialogs = vantro::FileDialogs::platform(&settings);
    if (parser.isSet(address)) {
        bool ok = false;
        const QString text = parser.value(address);
        const int value = text.toInt(&ok);
        // Comparing the number's own text with the input refuses other spellings: "007" converts
        // to 7, but "7" is not "007". Only the plain decimal form is passed on.
        if (!ok || value < 0 || value > 255 || QString::number(value) != text) {
            fail(QCoreApplication::translate("main", "--address needs a number from 0 to 255"));
            return 2;
        }
        // With an address given here, the window's start-up does not read the configuration file
        // at all.
        options.address = text;
    }
    bool timeoutOk = false;
    options.timeoutMs = parser.value(timeout).toInt(&timeoutOk);
    // Without the option, value() returns the default "5000", which passes through the same check.
    if (!timeoutOk || options.timeoutMs <= 0) {
        fail(QStringLiteral("--timeout-ms needs a positive number of milliseconds"));
        return 2;
    }

    vantro::TForm1 window(options);
    // The window emits this from its close event, which may come before exec() runs, and exit()
    // does nothing without a running loop. A queued call waits for the loop and also lets the
    // close event finish first.
    QObject::connect(
        &window, &vantro::TForm1::programEnded, &app,
        [](int exitCode) { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);

    vantro::DesktopFit desktopFit(&window, &settings, shown, &translations);
    const vantro::WindowHistory history(&window, vantro::WindowHistory::location(parser, settings));

    // Destroyed before the window, whose destructor deletes the link this object is attached to.
    vantro::LinkTrace linkTrace(window.link());
    if (parser.isSet(traceMax)) {
        bool ok = false;
        const int megabytes = parser.value(traceMax).toInt(&ok);
        // The upper limit of 1 048 576 megabytes comes to 2^40 bytes, well within a qint64.
        if (!ok || megabytes <= 0 || megabytes > 1024 * 1024) {
            fail(QStringLiteral("--trace-max needs a positive number of megabytes"));
            return 2;
        }
        // Converted before multiplying, because 4096 megabytes are 4 294 967 296 bytes, too many
        // for an int. The limit is set before the file is opened, so it holds from the first
        // frame.
        linkTrace.setMaxBytes(qint64(megabytes) * 1024 * 1024);
    }
    if (parser.isSet(trace) && !linkTrace.openFile(parser.value(trace))) {
        fail(QStringLiteral("cannot write the trace file %1: %2")
                 .arg(parser.value(trace), linkTrace.errorString()));
        return 1;
    }
    // A trace that fails later is only reported; the window and the link go on working.
    QObject::connect(&linkTrace, &vantro::LinkTrace::failed, &app, [&](const QString& reason) {
        fail(QStringLiteral("the trace file %1 stopped: %2").arg(parser.value(trace), reason));
    });

    FirstPaintWatch firstPaint(&window);
    if (parser.isSet(exitAfterPaint))
        window.TabArtikli->sgArtikli->viewport()->installEventFilter(&firstPaint);
    // From the button to the last article's reply, as "read_us N" on standard output, and to
    // the read's end (the register image kept, the history written) as "finish_us N".
    QElapsedTimer readTime;
    // Stays negative until the last reply is seen; the finish time is then printed in its place.
    qint64 lastReplyUs = -1;
    const bool timesRead = parser.isSet(benchLast);
    if (timesRead) {
        bool ok = false;
        const int last = parser.value(benchLast).toInt(&ok);
        if (!ok || last < 1) {
            fail(QStringLiteral("--bench-last needs an article number"));
            return 2;
        }
        // Must be set before the read button is clicked below, as it limits that read to articles
        // 1 to N.
        window.TabArtikli->exchanges()->setLastArticle(last);
    }
    if (parser.isSet(benchRead)) {
        QObject::connect(window.TabArtikli->exchanges(), &vantro::ArticleExchanges::progress,
                         &window, [&readTime, &lastReplyUs](int done, int total) {
                             // Progress comes for every step, and only the one where the count
                             // reaches the total gives the time. Nanoseconds divided by 1000 give
                             // microseconds: 2 500 000 becomes 2500.
                             if (done == total)
                                 lastReplyUs = readTime.nsecsElapsed() / 1000;
                         });
        QObject::connect(window.TabArtikli->exchanges(), &vantro::ArticleExchanges::finished,
                         &window,
                         [&window, &readTime, &lastReplyUs, timesRead](vantro::ArticleOp op) {
                             // The signal also reports other operations, and those must not end
                             // the run.
                             if (op != vantro::ArticleOp::Read)
                                 return;
                             if (timesRead) {
                                 const qint64 finishUs = readTime.nsecsElapsed() / 1000;
                                 std::printf("read_us %lld\nfinish_us %lld\n",
                                             lastReplyUs < 0 ? finishUs : lastReplyUs, finishUs);
                                 std::fflush(stdout);
                             }
                             window.close();
                         });
        // A read that breaks off never sends finished, so these two connections end the program in
        // its place.
        QObject::connect(window.TabArtikli->exchanges(), &vantro::ArticleExchanges::stopped, &app,
                         [] { QCoreApplication::exit(1); });
        QObject::connect(window.link(), &vantro::RegisterLink::noAnswer, &app,
                         [] { QCoreApplication::exit(3); });
        // Delayed until the event loop runs: window.show() below must first do the window's
        // start-up, which sets the register address and turns the register controls off.
        QTimer::singleShot(0, &window, [&window, &readTime] {
            window.BtnCom->click();
            // The read button is enabled only while the port is open, so its state right after the
            // click tells whether opening worked.
            if (!window.TabArtikli->BtnReadArtikli->isEnabled()) {
                fail(QStringLiteral("the register port did not open"));
                QCoreApplication::exit(4);
                return;
            }
            // Started just before the click, so opening the port is not part of the measured time.
            readTime.start();
            window.TabArtikli->BtnReadArtikli->click();
        });
    }

    // The first show event runs the window's start-up, including the address check, before this
    // call returns.
    window.show();

    if (parser.isSet(tour)) {
        auto* pictures = new vantro::ScreenshotTour(&window, parser.value(tour), 40);
        QObject::connect(pictures, &vantro::ScreenshotTour::failed, &app, [](const QString& e) {
            fail(e);
            QCoreApplication::exit(1);
        });
        // Started only after failed is connected, so an error in its first step is not lost.
        pictures->start();
    }

    if (parser.isSet(screenshot)) {
        const QString path = parser.value(screenshot);
        // The path is copied because the call runs after this block has been left.
        QTimer::singleShot(0, &window, [&window, path] {
            // The file name's suffix chooses the picture format, so an unknown suffix fails here
            // just like a folder that cannot be written.
            if (!window.grab().save(path)) {
                fail(QStringLiteral("cannot save the screenshot %1").arg(path));
                QCoreApplication::exit(1);
                // exit() only asks the loop to end; without this return, close() would send the
                // window's own status as well.
                return;
            }
            window.close();
        });
    }
    return app.exec();
}
