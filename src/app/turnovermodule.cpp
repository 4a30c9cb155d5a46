// The vantro-charts plug-in: the turnover view and its Qt Charts.
#include "turnoverview.h"
#include "windowplugins.h"

#include <QObject>

namespace vantro {

class TurnoverPlugin : public QObject, public TurnoverViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantroTurnoverViewFactory_iid)
    Q_INTERFACES(vantro::TurnoverViewFactory)
public:
    TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                                   FileDialogs dialogs, QWidget* parent) override
    {
        return new TurnoverView(articles, departments, std::move(dialogs), parent);
    }
};

} // namespace vantro

#include "turnovermodule.moc"
