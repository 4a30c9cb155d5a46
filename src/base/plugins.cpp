#include "plugins.h"

#include <QCoreApplication>
#include <QHash>
#include <QPluginLoader>

namespace vantro {

QObject* programPlugin(const QString& name, QString* error)
{
    static QHash<QString, QPluginLoader*> loaders;
    QPluginLoader*& loader = loaders[name];
    if (!loader)
        loader = new QPluginLoader(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/" VANTRO_PLUGINS_FROM_BIN "/") + name);
    QObject* instance = loader->instance();
    if (!instance && error)
        *error = loader->errorString();
    return instance;
}

} // namespace vantro
