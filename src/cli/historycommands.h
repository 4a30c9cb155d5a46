#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// The commands that answer from the history: history list|export|diff|prune and sales. They
// open no port.

// The command the arguments name, when it is one of these.
std::optional<QString> historyCommand(const QStringList& arguments);
// sales --pdf/--png draws charts, which are graphics widgets: it needs a QApplication.
bool historyCommandNeedsWidgets(const QStringList& arguments);
int runHistoryCommand(const QStringList& arguments);
QString historyCommandsHelp();

} // namespace vantro
