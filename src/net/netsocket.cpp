/*
 * Makes network sockets through the vantro-net plug-in's factory; without a factory the result is
 * null.
 */
#include "netsocket.h"

#include "base/plugins.h"

namespace vantro {

std::unique_ptr<NetSocket> makeNetSocket(QString* error)
{
    NetSocketFactory* factory =
        programPluginAs<NetSocketFactory>(QStringLiteral("vantro-net"), error);
    return factory ? factory->makeSocket() : nullptr;
}

} // namespace vantro
