// What the traffic view costs a full article read: the window over the in-process simulator
// reads all 2100 articles RUNS times, with the view open ("with") or never made ("without"),
// and prints the median time of a read ("read_us N") and the lines the view holds ("lines N").
//
//   trafficbench with|without [RUNS]

#include "app/articlepage.h"
#include "app/dataviews.h"
#include "app/mainwindow.h"
#include "sim/registermodel.h"
#include "sim/simserialline.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vantro;

namespace {

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// One full read, from the button to the chain's end, in microseconds.
qint64 timedRead(TForm1& form)
{
    QEventLoop loop;
    const auto done = QObject::connect(form.TabArtikli->exchanges(), &TableExchanges::finished,
                                       &loop, [&loop] { loop.quit(); });
    QElapsedTimer timer;
    timer.start();
    form.TabArtikli->BtnReadArtikli->click();
    loop.exec();
    QObject::disconnect(done);
    return timer.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool withView = argc > 1 && QByteArray(argv[1]) == "with";
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fkase.ini")));
    if (!config.open(QIODevice::WriteOnly) || config.write("1\r\n") != 3)
        return 2;
    config.close();

    sim::SimSerialLine line;
    sim::SimSerialLine scanner;
    sim::fillDemo(line.model());
    MainWindowOptions options;
    options.registerLine = &line;
    options.scannerLine = &scanner;
    options.listPorts = [] { return QList<SerialPortEntry>(); };
    options.configPath = config.fileName();
    TForm1 form(options);
    form.show();
    form.BtnCom->click();
    timedRead(form); // warms the caches and the grid

    TrafficView* traffic = withView ? form.dataViews()->openTraffic() : nullptr;
    QList<qint64> reads;
    for (int i = 0; i < runs; ++i) {
        if (traffic)
            traffic->clearLines();
        reads.append(timedRead(form));
    }
    if (traffic)
        traffic->flush();
    std::printf("read_us %lld\nlines %lld\n", median(reads),
                traffic ? qint64(traffic->lines().size()) : 0);
    return 0;
}
