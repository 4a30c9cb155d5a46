#pragma once

#include "history/historystore.h"

#include <QString>

namespace vantro {

class CliNotifier;
struct CliInvocation;

// Where vantro-cli keeps its history: --history FILE|URL, the user's data folder by default,
// nothing with --no-history.
QString cliHistoryLocation(const CliInvocation& run);

// The register a run reached: its port and address, and the fleet manifest's name when the
// fleet started it.
HistoryRegister cliRegister(const CliInvocation& run, const QString& address);

// Keeps one event of the run (time and version filled in). Nothing with --no-history; false,
// having reported why, when the history could not be written.
bool recordCliEvent(const CliInvocation& run, HistoryEvent event, CliNotifier* notifier);

// A backup or a restore as a whole (its tables' reads and writes are kept as they end).
bool recordBackupEvent(const CliInvocation& run, int exitCode, CliNotifier* notifier);

// The environment variable in which the fleet names each register's process.
inline constexpr char kFleetNameVariable[] = "VANTRO_REGISTER_NAME";

} // namespace vantro
