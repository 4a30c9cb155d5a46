// The vantro-print plug-in: the report's print preview and Qt PrintSupport.
#include "report/reportwindow.h"
#include "windowplugins.h"

#include <QObject>

namespace vantro {

class ReportPlugin : public QObject, public ReportFormFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VantroReportFormFactory_iid)
    Q_INTERFACES(vantro::ReportFormFactory)
public:
    TizvestajForm* makeReportForm(QObject* parent) override { return new TizvestajForm(parent); }
};

} // namespace vantro

#include "reportmodule.moc"
