/*
 * Fetches the zip container from the vantro-zip plug-in through the program's plug-in loader.
 */
#include "zipcontainer.h"

#include "base/plugins.h"

namespace vantro {

ZipContainer* zipContainer(QString* error)
{
    return programPluginAs<ZipContainer>(QStringLiteral("vantro-zip"), error);
}

} // namespace vantro
