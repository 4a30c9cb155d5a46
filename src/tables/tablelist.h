#pragma once

#include "base/result.h"
#include "exchange/tableexchanges.h"
#include "grid/textgrid.h"
#include "pagedesign.h"

#include <QChar>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vantro {

enum class TableId { Articles, Departments, Operators };

// A command of vantro-cli: the operation of its table that it runs (none for a command that
// only works on a file), and the file it takes.
struct TableCommand
{
    enum File { NoFile, InputFile, OutputFile };

    const char* name;
    std::optional<TableOp> op;
    File file;
    const char* summary;
};

// One table of the register, as the window and the command line know it: its page and page
// button, whether the page needs the register port, its file and its commands. The window
// builds its page buttons and enable rules from this list, the command line its commands.
struct TableEntry
{
    using Load = std::function<Status(TextGrid& table, const QString& path, QChar separator)>;
    using Save = std::function<Status(const TextGrid& table, const QString& path, QChar separator)>;

    TableId id;
    const char* page;       // object name of the page
    const char* pageButton; // object name of its page button
    QString caption;        // the page button's text
    // The whole page is a register control: off while the port is closed.
    bool pageNeedsRegister;
    QString fileName; // offered by the file dialogs
    Load load;
    Save save;
    QList<TableCommand> commands;
    // What its page shows, and the page that adds an editor row.
    PageDesign pageDesign = {};
};

// In page order.
const QList<TableEntry>& tableList();
const TableEntry& tableEntry(TableId id);

// The command of that name and its table; nothing when no table has it.
struct FoundCommand
{
    const TableEntry* table;
    const TableCommand* command;
};
std::optional<FoundCommand> findTableCommand(const QString& name);

} // namespace vantro
