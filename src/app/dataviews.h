#pragma once

#include "pageservices.h"
#include "trafficview.h"
#include "turnoverview.h"

#include <QObject>
#include <QPointer>

namespace vantro {

class TForm1;

// The windows that only look at the data: the link's traffic (Ctrl+L) and the turnover after a
// read (Ctrl+T). Each is made when first opened and then lives as long as the main window; an
// open turnover view is redrawn whenever an article or department read ends.
class DataViews : public QObject
{
    Q_OBJECT
public:
    DataViews(TForm1* window, FileDialogs dialogs);

    TrafficView* openTraffic();
    TurnoverView* openTurnover();
    TrafficView* traffic() const { return m_traffic; }
    TurnoverView* turnover() const { return m_turnover; }

signals:
    // A view was just made, before it is first shown.
    void trafficMade(TrafficView* view);

private:
    TForm1* m_window;
    FileDialogs m_dialogs;
    QPointer<TrafficView> m_traffic;
    QPointer<TurnoverView> m_turnover;
};

} // namespace vantro
