/*
 * Opens the traffic and turnover windows from shortcuts and keeps at most one of each. The first
 * opening makes the view, later ones bring the same one forward. The end of an article or
 * department read redraws the turnover view if it is visible; a hidden one is redrawn when it is
 * next opened.
 */
#include "dataviews.h"

#include "articlepage.h"
#include "departmentpage.h"
#include "mainwindow.h"
#include "trafficview.h"
#include "turnoverview.h"
#include "windowplugins.h"

#include "articles/articleexchanges.h"
#include "articles/articletable.h"
#include "departments/departmentexchanges.h"
#include "departments/departmenttable.h"

#include <QShortcut>

namespace vantro {

namespace {

void raise(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

DataViews::DataViews(TForm1* window, FileDialogs dialogs)
    : QObject(window), m_window(window), m_dialogs(std::move(dialogs))
{
    auto* traffic = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), window);
    traffic->setObjectName(QStringLiteral("TrafficShortcut"));
    connect(traffic, &QShortcut::activated, this, &DataViews::openTraffic);
    auto* turnover = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), window);
    turnover->setObjectName(QStringLiteral("TurnoverShortcut"));
    connect(turnover, &QShortcut::activated, this, &DataViews::openTurnover);

    const auto readEnded = [this](TableOp op) {
        if (op == TableOp::Read && m_turnover && m_turnover->isVisible())
            m_turnover->refresh();
    };
    connect(window->TabArtikli->exchanges(), &TableExchanges::finished, this, readEnded);
    connect(window->TabOdeljenja->exchanges(), &TableExchanges::finished, this, readEnded);
}

TrafficView* DataViews::openTraffic()
{
    if (!m_traffic) {
        m_traffic = new TrafficView(m_window->link(), m_dialogs, m_window);
        // Sent before raise() shows the view, so a listener can still place it.
        emit trafficMade(m_traffic);
    }
    raise(m_traffic);
    return m_traffic;
}

TurnoverView* DataViews::openTurnover()
{
    // A new view is not refreshed here; only an existing one is, since its tables may have changed
    // while it was hidden. The result is tested before raising, and openTurnover() can return
    // null.
    if (!m_turnover)
        m_turnover = makeTurnoverView(m_window->articleTable(), m_window->departmentTable(),
                                      m_dialogs, m_window);
    else
        m_turnover->refresh();
    if (m_turnover)
        raise(m_turnover);
    return m_turnover;
}

} // namespace vantro
