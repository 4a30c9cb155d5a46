#pragma once

#include <QObject>
#include <QString>

namespace vantro {

// The program's own plug-in NAME (vantro-net, vantro-charts): what pulls in a heavy library that
// the first window or a register's run does not need is loaded only when first used. Looked for
// from the program's folder where the package puts it (bin/../lib/vantro-setup/plugins, or from
// libexec/vantro-setup for vantro-cli-paint); the build tree keeps copies in the same place from
// each program's and test's folder. Loaded once and kept; null with the loader's reason in *error.
QObject* programPlugin(const QString& name, QString* error);

// The plug-in's interface T, or null with the reason.
template <typename T> T* programPluginAs(const QString& name, QString* error)
{
    T* found = qobject_cast<T*>(programPlugin(name, error));
    if (!found && error && error->isEmpty())
        *error = QStringLiteral("%1: not the expected plug-in").arg(name);
    return found;
}

} // namespace vantro
