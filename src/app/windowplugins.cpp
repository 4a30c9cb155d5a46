/*
 * Creates the turnover view and the report form through factories taken from plug-ins. Both
 * functions get their factory from windowPlugin(), which shows an error box and returns null on
 * failure, and they pass that null on to the caller.
 */
#include "windowplugins.h"

#include "base/plugins.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace vantro {

namespace {

// T is the factory interface expected from the plug-in. The message names its translation context
// because a free function has no tr().
template <typename T> T* windowPlugin(const QString& name, QWidget* window)
{
    QString error;
    T* factory = programPluginAs<T>(name, &error);
    if (!factory)
        QMessageBox::critical(
            window, QGuiApplication::applicationDisplayName(),
            QCoreApplication::translate("vantro::TForm1", "Део програма %1 се не може учитати: %2")
                .arg(name, error));
    return factory;
}

} // namespace

TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                               FileDialogs dialogs, QWidget* parent)
{
    auto* factory = windowPlugin<TurnoverViewFactory>(QStringLiteral("vantro-charts"), parent);
    return factory ? factory->makeTurnoverView(articles, departments, std::move(dialogs), parent)
                   : nullptr;
}

TizvestajForm* makeReportForm(QObject* parent, QWidget* window)
{
    auto* factory = windowPlugin<ReportFormFactory>(QStringLiteral("vantro-print"), window);
    return factory ? factory->makeReportForm(parent) : nullptr;
}

} // namespace vantro
