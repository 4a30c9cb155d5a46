#pragma once

#include "history/historystore.h"

#include <QString>

#include <optional>

namespace vantro {

class CliNotifier;
struct CliInvocation;

// Where vantro-cli keeps its history: --history FILE|URL, the user's data folder by default,
// nothing with --no-history.
QString cliHistoryLocation(const CliInvocation& run);

// The register a run reached: its port and address, and the fleet manifest's name when the
// fleet started it.
HistoryRegister cliRegister(const CliInvocation& run, const QString& address);

// "history WHERE: not recorded: REASON", WHERE shown without a URL's options.
QString historyNotRecordedText(const QString& where, const QString& reason);

// Keeps events of the run in one transaction (time and version filled in). Nothing with
// --no-history; false, having reported why, when the history could not be written.
bool recordCliEvents(const CliInvocation& run, QList<HistoryEvent> events, CliNotifier* notifier);
bool recordCliEvent(const CliInvocation& run, HistoryEvent event, CliNotifier* notifier);

// Keeps the events that end a run, in one transaction. A run the fleet started hands them to the
// fleet instead (a file its environment names), which keeps those of the registers that end
// together in one transaction; its exit status then says whether they were kept.
bool recordCliEndEvents(const CliInvocation& run, QList<HistoryEvent> events,
                        CliNotifier* notifier);

// What a register's run handed over (recordCliEndEvents): the history's location and the
// events, or the error to report when the file does not hold them. Nothing without a file.
struct HandedOverEvents
{
    QString where;
    QList<HistoryEvent> events;
    QString error;
};
std::optional<HandedOverEvents> readHandedOverEvents(const QString& path);

// A backup or a restore as a whole (its tables' reads and writes are kept as they end).
bool recordBackupEvent(const CliInvocation& run, int exitCode, CliNotifier* notifier);

// The environment variable in which the fleet names each register's process.
inline constexpr char kFleetNameVariable[] = "VANTRO_REGISTER_NAME";
// The file in which a register's run hands the fleet its last events: the history's location,
// then the events (packHistoryEvents).
inline constexpr char kFleetHistoryVariable[] = "VANTRO_FLEET_HISTORY";

} // namespace vantro
