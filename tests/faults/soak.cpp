// vantro-soak: many cycles of a full article upload and a full article read through QSerialPort
// on a pseudo-terminal to the simulator, with random faults in some cycles. After each cycle
// the grid is compared with what was uploaded, as far as both transfers got; at the end the
// resident memory of the last cycles is compared with that after the first ones. Not a ctest
// test: scripts/soak.sh builds it plainly and with the sanitizers and runs both.
//
//   vantro-soak [--cycles N] [--fault-rate P] [--seed S] [--timeout-ms MS] [--max-growth-kb K]
//
// Exit status 0 when every cycle's data matched and memory did not grow, 1 otherwise, 2 on a
// usage error.

#include "faultbench.h"

#include "fields/encodings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace vantro;

namespace {

enum class End { Done, NoAnswer, Stopped, PortFailed, Hung };

const char* endName(End end)
{
    switch (end) {
    case End::Done:
        return "complete";
    case End::NoAnswer:
        return "no answer";
    case End::Stopped:
        return "stopped";
    case End::PortFailed:
        return "port failed";
    case End::Hung:
        break;
    }
    return "HUNG";
}

// Runs one article operation until it ends, however it ends. A chain that neither finishes
// nor reports within `boundMs` of its last frame counts as hung.
End runToEnd(faults::Bench& bench, void (ArticleExchanges::*button)(), int boundMs)
{
    QEventLoop loop;
    End end = End::Hung;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(boundMs);
    const auto finish = [&](End how) {
        end = how;
        loop.quit();
    };
    QList<QMetaObject::Connection> connections = {
        QObject::connect(&bench.articleExchanges, &ArticleExchanges::finished, &loop,
                         [&] { finish(End::Done); }),
        QObject::connect(&bench.articleExchanges, &ArticleExchanges::stopped, &loop,
                         [&] { finish(End::Stopped); }),
        QObject::connect(&bench.link, &RegisterLink::noAnswer, &loop,
                         [&] { finish(End::NoAnswer); }),
        QObject::connect(&bench.link, &RegisterLink::portFailed, &loop,
                         [&] { finish(End::PortFailed); }),
        QObject::connect(&bench.link, &RegisterLink::frameSent, &watchdog,
                         qOverload<>(&QTimer::start)),
        QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] { finish(End::Hung); }),
    };
    watchdog.start();
    // The first frame goes out inside the button handler; the loop then runs the chain.
    QTimer::singleShot(0, &loop, [&] { (bench.articleExchanges.*button)(); });
    loop.exec();
    for (const auto& c : connections)
        QObject::disconnect(c);
    return end;
}

// A decimal text as the tool shows an amount read back: no trailing zeros, comma separator.
QString amountText(quint64 value, int divisor)
{
    QString text = QString::number(value / quint64(divisor));
    QString fraction =
        QString::number(value % quint64(divisor)).rightJustified(divisor == 100 ? 2 : 3, u'0');
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u',' + fraction;
    return text;
}

quint32 mix(quint32 a, quint32 b)
{
    quint32 h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// The table a cycle uploads, and the rows a read gives back for it.
struct CycleData
{
    QList<QStringList> cells;    // rows 1..2100, columns 0..7, as put in the grid
    QList<QStringList> readBack; // rows 1..2100, all 14 columns, as a read shows them
};

CycleData cycleData(int cycle)
{
    static const QStringList stems = {"Хлеб",     "Млеко", "Шећер",    "Ђевреци",    "Џем",
                                      "Љутеница", "Њоки",  "Чоколада", "Sok jabuka", "Ћевапи"};
    CycleData data;
    for (int r = 1; r <= kArticleCount; ++r) {
        const quint32 h = mix(quint32(cycle), quint32(r));
        const bool named = h % 10 != 0;
        const QString name = named ? QStringLiteral("%1 %2-%3")
                                         .arg(stems.at(int(h % 10)))
                                         .arg(cycle)
                                         .arg(r)
                                         .left(kArticleNameLength)
                                   : QString();
        // Every row carries a barcode, so every row overwrites the register's: an unnamed row
        // writes six zero bytes.
        const QString barcode = QString::number(8600000000000ull + (h % 1000000000ull));
        const int group = 1 + int((h >> 4) % 10);
        const quint64 price = (h >> 8) % 10000000;
        const quint64 quantity = (h >> 3) % 100000000;
        const int tax = int((h >> 12) % 9);
        const int department = int((h >> 16) % 11);
        const QString letter = taxLetter(tax);
        data.cells.append({QString::number(r), name, barcode, QString::number(group),
                           amountText(price, 100), letter, amountText(quantity, 1000),
                           QString::number(department)});
        QStringList back =
            named ? QStringList{QString::number(r),         name,
                                barcode.left(12),           QString::number(group),
                                amountText(price, 100),     letter,
                                amountText(quantity, 1000), QString::number(department)}
                  : QStringList{QString::number(r), "", "000000000000", "1", "0", "Д", "0", "0"};
        back << "0"
             << "0"
             << "0"
             << "0"
             << "0"
             << "0";
        data.readBack.append(back);
    }
    return data;
}

// Resident and peak memory of this process, in kB, from /proc.
struct Memory
{
    qint64 rssKb = 0;
    qint64 peakKb = 0;
};

Memory memoryNow()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto value = [&line] {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        };
        if (line.startsWith("VmRSS:"))
            m.rssKb = value();
        else if (line.startsWith("VmHWM:"))
            m.peakKb = value();
    }
    return m;
}

void say(const QString& text)
{
    std::fprintf(stdout, "%s\n", qPrintable(text));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Soak of full article uploads and reads."));
    parser.addHelpOption();
    const QCommandLineOption cyclesOption(QStringLiteral("cycles"),
                                          QStringLiteral("Cycles to run (default 20)."),
                                          QStringLiteral("n"), QStringLiteral("20"));
    const QCommandLineOption rateOption(
        QStringLiteral("fault-rate"),
        QStringLiteral("Probability of each random fault per reply in the faulty cycles, every "
                       "third one from the second on (default 0.0002)."),
        QStringLiteral("p"), QStringLiteral("0.0002"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Base seed of the faults (default 1)."),
                                        QStringLiteral("s"), QStringLiteral("1"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout-ms"),
                                           QStringLiteral("Reply time-out (default 300)."),
                                           QStringLiteral("ms"), QStringLiteral("300"));
    const QCommandLineOption growthOption(
        QStringLiteral("max-growth-kb"),
        QStringLiteral("Resident memory the last cycles may add to that after the third; "
                       "negative: do not judge (default 1024)."),
        QStringLiteral("kb"), QStringLiteral("1024"));
    parser.addOptions({cyclesOption, rateOption, seedOption, timeoutOption, growthOption});
    parser.process(app);
    bool ok[5] = {};
    const int cycles = parser.value(cyclesOption).toInt(&ok[0]);
    const double rate = parser.value(rateOption).toDouble(&ok[1]);
    const quint32 seed = parser.value(seedOption).toUInt(&ok[2]);
    const int timeoutMs = parser.value(timeoutOption).toInt(&ok[3]);
    const int maxGrowthKb = parser.value(growthOption).toInt(&ok[4]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) || cycles < 1 || rate < 0 || rate > 1 ||
        timeoutMs < 1) {
        std::fprintf(stderr, "vantro-soak: bad option value; try --help\n");
        return 2;
    }

    faults::Bench bench(timeoutMs);
    if (const QString error = bench.plugRegister(); !error.isEmpty()) {
        std::fprintf(stderr, "vantro-soak: %s\n", qPrintable(error));
        return 1;
    }
    if (!bench.link.openPort(bench.registerPort())) {
        std::fprintf(stderr, "vantro-soak: %s\n",
                     qPrintable(bench.notifier.dialogs.value(0).second));
        return 1;
    }
    int frames = 0;
    QObject::connect(&bench.link, &RegisterLink::frameSent, &bench.link, [&] { ++frames; });
    // Long enough for any reply the faults delay; a chain silent for this long is hung.
    const int hungMs = 10 * timeoutMs + 5000;

    int failures = 0;
    int complete = 0;
    QList<Memory> memory;
    QElapsedTimer total;
    total.start();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        QElapsedTimer clock;
        clock.start();
        const bool faulty = cycle % 3 == 2 && rate > 0;
        sim::Faults faults;
        if (faulty) {
            faults.randomRate = rate;
            faults.seed = seed + quint32(cycle);
        }
        bench.simulator.setFaults(faults);
        bench.simulator.resetCounters();
        bench.notifier.clear();
        frames = 0;

        const CycleData data = cycleData(cycle);
        bench.articles.beginBulkChange();
        for (int r = 1; r <= kArticleCount; ++r)
            for (int c = 1; c < data.cells.at(r - 1).size(); ++c)
                bench.articles.setCell(c, r, data.cells.at(r - 1).at(c));
        bench.articles.endBulkChange();

        const End upload = runToEnd(bench, &ArticleExchanges::BtnAMasUnosClick, hungMs);
        // The rows before the one being uploaded when it ended are in the register.
        const int uploaded = upload == End::Done ? kArticleCount : bench.link.CurrentIndex - 1;
        const End read = runToEnd(bench, &ArticleExchanges::BtnReadArtikliClick, hungMs);
        const int readRows = read == End::Done ? kArticleCount : bench.link.CurrentIndex - 1;

        QStringList problems;
        if (upload == End::Hung || read == End::Hung)
            problems << QStringLiteral("a chain hung");
        if (!faulty && (upload != End::Done || read != End::Done))
            problems << QStringLiteral("a fault-free cycle did not complete");
        if (upload == End::Stopped || upload == End::PortFailed || read == End::Stopped ||
            read == End::PortFailed)
            problems << QStringLiteral("an exchange ended for a reason other than the faults");
        if (!bench.link.navigationEnabled() || bench.link.rxBuffer().count() != 0 ||
            bench.link.timerActive())
            problems << QStringLiteral("the link was left locked or with bytes");
        // Rows both transfers went through must read back as uploaded.
        const int checked = qMin(uploaded, readRows);
        for (int r = 1; r <= checked; ++r) {
            QStringList got;
            for (int c = 0; c < ArticleColumn::Count; ++c)
                got << bench.articles.cell(c, r);
            if (got != data.readBack.at(r - 1)) {
                problems << QStringLiteral("row %1 reads [%2], uploaded [%3]")
                                .arg(r)
                                .arg(got.join(u'|'), data.readBack.at(r - 1).join(u'|'));
                break;
            }
        }
        for (int r = readRows + 2; r <= kArticleCount && read != End::Done; ++r) {
            if (!bench.articles.cell(ArticleColumn::Name, r).isEmpty()) {
                problems << QStringLiteral("row %1 beyond the read is not empty").arg(r);
                break;
            }
        }
        if (upload == End::Done && read == End::Done)
            ++complete;

        const Memory now = memoryNow();
        memory.append(now);
        say(QStringLiteral("cycle %1%2: upload %3, read %4, %5 frames, %6 rows checked, "
                           "%7 replies dropped by the faults, %8 ms, rss %9 kB, peak %10 kB%11")
                .arg(cycle)
                .arg(faulty ? QStringLiteral(" (faults %1, seed %2)").arg(rate).arg(faults.seed)
                            : QString())
                .arg(QLatin1String(endName(upload)), QLatin1String(endName(read)))
                .arg(frames)
                .arg(checked)
                .arg(bench.simulator.silencedRequests())
                .arg(clock.elapsed())
                .arg(now.rssKb)
                .arg(now.peakKb)
                .arg(problems.isEmpty() ? QString() : QStringLiteral(": ") + problems.join(u"; ")));
        if (!problems.isEmpty())
            ++failures;
    }

    // After three cycles every buffer has reached its working size.
    const int base = qMin(3, int(memory.size())) - 1;
    const qint64 growth = memory.last().rssKb - memory.at(base).rssKb;
    const bool grew = maxGrowthKb >= 0 && growth > maxGrowthKb;
    say(QStringLiteral("%1 cycles in %2 s: %3 complete, %4 with problems; rss %5 kB after cycle "
                       "%6, %7 kB at the end (%8%9 kB), peak %10 kB%11")
            .arg(cycles)
            .arg(double(total.elapsed()) / 1000.0, 0, 'f', 1)
            .arg(complete)
            .arg(failures)
            .arg(memory.at(base).rssKb)
            .arg(base + 1)
            .arg(memory.last().rssKb)
            .arg(growth >= 0 ? QStringLiteral("+") : QString())
            .arg(growth)
            .arg(memory.last().peakKb)
            .arg(grew ? QStringLiteral(": MEMORY GREW") : QString()));
    return failures == 0 && !grew ? 0 : 1;
}
