#include "plugins.h"

#include <QCoreApplication>
#include <QPluginLoader>

#include <map>
#include <memory>

namespace vantro {

QObject* programPlugin(const QString& name, QString* error)
{
    // Kept to the end of the process: what the plug-ins made may live as long.
    static std::map<QString, std::unique_ptr<QPluginLoader>> loaders;
    std::unique_ptr<QPluginLoader>& loader = loaders[name];
    if (!loader)
        loader =
            std::make_unique<QPluginLoader>(QCoreApplication::applicationDirPath() +
                                            QStringLiteral("/" VANTRO_PLUGINS_FROM_BIN "/") + name);
    QObject* instance = loader->instance();
    if (!instance && error)
        *error = loader->errorString();
    return instance;
}

} // namespace vantro
