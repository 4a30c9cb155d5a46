/*
 * Has the turnover view made by a factory from a plug-in, so this code needs only the view's
 * declared name.
 */
#include "turnoverplugin.h"

#include "base/plugins.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace vantro {

TurnoverView* makeTurnoverView(const TextGrid* articles, const TextGrid* departments,
                               FileDialogs dialogs, QWidget* parent)
{
    QString error;
    auto* factory = programPluginAs<TurnoverViewFactory>(QStringLiteral("vantro-charts"), &error);
    if (!factory) {
        // A free function has no tr(), so the view's translation context is named outright.
        QMessageBox::critical(parent, QGuiApplication::applicationDisplayName(),
                              QCoreApplication::translate("vantro::TurnoverView",
                                                          "Промет се не може приказати: %1")
                                  .arg(error));
        return nullptr;
    }
    return factory->makeTurnoverView(articles, departments, std::move(dialogs), parent);
}

} // namespace vantro
