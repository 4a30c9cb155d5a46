#pragma once

#include "pageservices.h"

#include <QtPlugin>

namespace vantro {

class TextGrid;
class TizvestajForm;
class TurnoverView;

// What the first window never shows is a plug-in of its own, loaded when first used, so the
// window does not load its libraries at start: the turnover view with Qt Charts (and OpenGL
// behind it) is vantro-charts, the report's print preview with Qt PrintSupport vantro-print.
// The window reaches their classes through these factories and the classes' virtual and inline
// functions only.
class TurnoverViewFactory
{
public:
    virtual ~TurnoverViewFactory() = default;
    virtual TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                                           FileDialogs dialogs, QWidget* parent) = 0;
};

class ReportFormFactory
{
public:
    virtual ~ReportFormFactory() = default;
    virtual TizvestajForm* makeReportForm(QObject* parent) = 0;
};

// New objects from the plug-ins; null, after telling the user why, when one cannot be loaded.
TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                               FileDialogs dialogs, QWidget* parent);
TizvestajForm* makeReportForm(QObject* parent, QWidget* window);

} // namespace vantro

#define VantroTurnoverViewFactory_iid "org.vantro-setup.TurnoverViewFactory/1"
Q_DECLARE_INTERFACE(vantro::TurnoverViewFactory, VantroTurnoverViewFactory_iid)
#define VantroReportFormFactory_iid "org.vantro-setup.ReportFormFactory/1"
Q_DECLARE_INTERFACE(vantro::ReportFormFactory, VantroReportFormFactory_iid)
