#pragma once

#include "pageservices.h"

#include <QtPlugin>

namespace vantro {

class TextGrid;
class TurnoverView;

// TurnoverView and Qt Charts (with OpenGL behind it) are the vantro-charts plug-in, loaded when
// the view is first opened: the first window never draws a chart.
class TurnoverViewFactory
{
public:
    virtual ~TurnoverViewFactory() = default;
    virtual TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                                           FileDialogs dialogs, QWidget* parent) = 0;
};

// A new view from the plug-in; null, after telling the user why, when it cannot be loaded.
TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                               FileDialogs dialogs, QWidget* parent);

} // namespace vantro

#define VantroTurnoverViewFactory_iid "org.vantro-setup.TurnoverViewFactory/1"
Q_DECLARE_INTERFACE(vantro::TurnoverViewFactory, VantroTurnoverViewFactory_iid)
