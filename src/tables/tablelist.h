#pragma once

#include "base/result.h"
#include "exchange/tableexchanges.h"
#include "files/tablefiles.h"
#include "grid/textgrid.h"
#include "pagedesign.h"

#include <QChar>
#include <QList>
#include <QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace vantro {

// The three tables of the register; a table registered later takes a number of its own.
enum class TableId : int { Articles, Departments, Operators };

// A command of vantro-cli: the operation of its table that it runs (none for a command that
// only works on a file), and the file it takes.
struct TableCommand
{
    enum File { NoFile, InputFile, OutputFile };

    const char* name;
    std::optional<TableOp> op;
    File file;
    const char* summary;

    // The command sends table rows one by one (an upload, or a write of a whole file); its
    // errors name the row.
    bool sendsRows() const
    {
        return op == TableOp::Upload || (op == TableOp::Write && file == InputFile);
    }
};

// What the command line (or a test) hands a table's exchanges: its single write's editor (the
// table's own editor type, or a std::function giving it at each write; empty for none), the
// rows a ranged read or upload is limited to, and the separator of amount texts (empty: the
// user's locale).
struct ExchangeOptions
{
    std::any editor;
    int firstRow = 1;
    int lastRow = -1;
    QString decimalSeparator;
};

// One table of the register, everything in which tables differ: its page and page button,
// whether the page needs the register port, its file and its layout, its commands, and the
// factories of its table, wire form and exchanges. The window builds its page buttons and enable
// rules from this list, the command line its commands, the link its reply codes, the trace
// decoder its commands.
struct TableEntry
{
    using Load = std::function<Status(TextGrid& table, const QString& path, QChar separator)>;
    using Save = std::function<Status(const TextGrid& table, const QString& path, QChar separator)>;
    using MakeTable = std::function<std::unique_ptr<TextGrid>()>;
    using MakeShortTable = std::function<std::unique_ptr<TextGrid>(int rows)>;
    using MakeLayout = std::function<std::unique_ptr<TableLayout>()>;
    using MakeExchanges = std::function<std::unique_ptr<TableExchanges>(
        RegisterLink* link, TextGrid* table, const ExchangeOptions& options)>;

    TableId id;
    const char* page;       // object name of the page
    const char* pageButton; // object name of its page button
    QString caption;        // the page button's text
    // The whole page is a register control: off while the port is closed.
    bool pageNeedsRegister;
    QString fileName; // offered by the file dialogs; a backup's file of the table
    // Made from `file` when left empty.
    Load load;
    Save save;
    QList<TableCommand> commands;
    // What its page shows, and the page that adds an editor row.
    PageDesign pageDesign = {};

    TableFileLayout file = {};
    MakeTable makeTable = {};
    MakeLayout makeLayout = {};
    MakeExchanges makeExchanges = {};
    // The history's name of the table ("articles").
    QString historyName = {};
    // The command line's --rows limits its reads and uploads.
    bool rangedRows = false;
    // Its rows' turnover and sold quantity are kept as sales in the history.
    bool keepsSales = false;
    // The table with fewer rows, whose exchanges (makeExchanges) go over just those: the fuzz
    // targets' small tables. None where the table is small already.
    MakeShortTable makeShortTable = {};
};

// A table the list does not have yet goes after the others (a test's table). Entries already
// looked up stay valid only until then: register before anything reads the list.
void registerTable(TableEntry entry);

// The reply codes of every table, which every link of the program takes.
ReplyCodes tableReplyCodes();
// The commands of every table, for the trace decoder.
RecordCommands tableCommands();

// In page order.
const QList<TableEntry>& tableList();
const TableEntry& tableEntry(TableId id);
// The entry of the history's table name; null for none.
const TableEntry* tableEntryNamed(const QString& historyName);

// The command of that name and its table; nothing when no table has it.
struct FoundCommand
{
    const TableEntry* table;
    const TableCommand* command;
};
std::optional<FoundCommand> findTableCommand(const QString& name);

} // namespace vantro
