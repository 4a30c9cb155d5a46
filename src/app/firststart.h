#pragma once

#include <QString>

namespace vantro {

// The folder the menu entry starts the program in: vantro-setup under the user's XDG data
// directory (~/.local/share/vantro-setup), where "fkase.ini" and the table files live.
QString userDataFolder();

// Makes the folder if missing and makes it the working directory; false with `error` set if
// either fails.
bool enterUserDataFolder(QString* error);

// On standard error: where "fkase.ini" was looked for, and what its first line must hold.
void reportMissingConfiguration(const QString& path);

} // namespace vantro
