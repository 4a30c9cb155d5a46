/*
 * Works out the per-user working folder, creates and enters it, and explains on standard error
 * when the configuration is absent. Entering it changes the working directory of the whole
 * process, so relative paths used afterwards resolve there.
 */
#include "firststart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace vantro {

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/vantro-setup");
}

bool enterUserDataFolder(QString* error)
{
    const QString folder = userDataFolder();
    // mkpath also succeeds when the folder already exists, so later starts pass here too.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    if (!QDir::setCurrent(folder)) {
        *error = QStringLiteral("cannot work in the folder %1").arg(folder);
        return false;
    }
    return true;
}

void reportMissingConfiguration(const QString& path)
{
    // A relative path is made absolute against the working directory at the time of the call.
    const QString text =
        QStringLiteral("vantro-setup: no configuration file %1\n"
                       "vantro-setup: its first line must hold the register's address, a whole "
                       "number such as 1 (vantro-setup --config FILE names another file)\n")
            .arg(QFileInfo(path).absoluteFilePath());
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace vantro
