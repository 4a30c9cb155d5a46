#include "netsocket.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace vantro {

std::unique_ptr<NetSocket> makeNetSocket(QString* error)
{
    // Installed beside the programs' libraries; in the build tree the same way from each
    // program's folder. Loaded once and kept for the process's life.
    static QPluginLoader loader(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/" VANTRO_PLUGINS_FROM_BIN "/vantro-net"));
    static NetSocketFactory* factory = qobject_cast<NetSocketFactory*>(loader.instance());
    if (!factory) {
        if (error)
            *error = loader.errorString();
        return nullptr;
    }
    return factory->makeSocket();
}

} // namespace vantro
