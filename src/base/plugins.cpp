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
    if (!loader) {
        loader = std::make_unique<QPluginLoader>();
        // From bin/ (the programs), else from libexec/vantro-setup/ (vantro-cli-paint); a name
        // that is not found leaves the loader's file name empty.
        for (const QString& from : {QStringLiteral(VANTRO_PLUGINS_FROM_BIN),
                                    QStringLiteral(VANTRO_PLUGINS_FROM_LIBEXEC)}) {
            loader->setFileName(QCoreApplication::applicationDirPath() + u'/' + from + u'/' + name);
            if (!loader->fileName().isEmpty())
                break;
        }
    }
    QObject* instance = loader->instance();
    if (!instance && error)
        *error = loader->errorString();
    return instance;
}

} // namespace vantro
