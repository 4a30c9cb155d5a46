#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vantro {

// The commands that only look at files a technician has: decode-trace and turnover-report.
// They belong to no table and open no port.

// The command the arguments name, when it is one of these.
std::optional<QString> viewCommand(const QStringList& arguments);
// turnover-report draws charts, which are graphics widgets: it needs a QApplication.
bool viewCommandNeedsWidgets(const QStringList& arguments);
// Runs it; the exit status.
int runViewCommand(const QStringList& arguments);
// Their lines of the command list in the global help.
QString viewCommandsHelp();

} // namespace vantro
