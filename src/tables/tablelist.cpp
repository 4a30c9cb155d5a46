/*
 * Holds the one list of register tables and answers lookups on it. The list is built at the first
 * call that needs it, each entry being given file load and save functions where it has none, and
 * registered tables are appended in the same way. Lookups by id, history name or command hand out
 * references or pointers into the list, not copies. The factories in an entry belong together: its
 * exchanges cast the table they are given to the type its makeTable creates.
 */
#include "tablelist.h"

#include "articles/articleexchanges.h"
#include "departments/departmentexchanges.h"
#include "files/tablefiles.h"
#include "operators/operatorexchanges.h"

namespace vantro {

namespace {

// Returning the base pointer lets one function type serve every table; the concrete type is known
// only here.
template <typename Table> std::unique_ptr<TextGrid> makeTable()
{
    return std::make_unique<Table>();
}

template <typename Layout> std::unique_ptr<TableLayout> makeLayout()
{
    return std::make_unique<Layout>();
}

// The editor the command line parsed for the table's single write, its source, or an empty one.
template <typename Editor> std::function<Editor()> editorOf(const ExchangeOptions& options)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two
    // accepted forms can be tried in turn. A source is returned as it is and can supply a new
    // editor at each call.
    if (const auto* source = std::any_cast<std::function<Editor()>>(&options.editor))
        return *source;
    // An empty option, or one holding another table's editor type, ends as a default-constructed
    // editor.
    const Editor* given = std::any_cast<Editor>(&options.editor);
    const Editor editor = given ? *given : Editor{};
    // The editor is captured by value because the function may be called after the options are
    // gone.
    return [editor] { return editor; };
}

// Takes the concrete exchanges type, since the separator is set before the pointer is converted to
// the base. An empty separator leaves the exchanges' own setting untouched.
template <typename Exchanges>
std::unique_ptr<TableExchanges> withSeparator(std::unique_ptr<Exchanges> exchanges,
                                              const ExchangeOptions& options)
{
    if (!options.decimalSeparator.isEmpty())
        exchanges->setDecimalSeparator(options.decimalSeparator);
    return exchanges;
}

std::unique_ptr<TableExchanges> makeArticleExchanges(RegisterLink* link, TextGrid* table,
                                                     const ExchangeOptions& options)
{
    auto articles = std::make_unique<ArticleExchanges>(link, static_cast<ArticleTable*>(table),
                                                       editorOf<ArticleEditor>(options));
    // A negative lastRow means the table's last row: with the defaults 1 and -1, a table of 2100
    // rows gets the range 1 to 2100, and a short table gets just its own rows.
    articles->setRows(options.firstRow, options.lastRow < 0 ? table->rows() : options.lastRow);
    return withSeparator(std::move(articles), options);
}

std::unique_ptr<TableExchanges> makeDepartmentExchanges(RegisterLink* link, TextGrid* table,
                                                        const ExchangeOptions& options)
{
    return withSeparator(std::make_unique<DepartmentExchanges>(link,
                                                               static_cast<DepartmentTable*>(table),
                                                               editorOf<DepartmentEditor>(options)),
                         options);
}

// The options are ignored, so neither an editor, a row range nor a separator has an effect on
// operators.
std::unique_ptr<TableExchanges> makeOperatorExchanges(RegisterLink* link, TextGrid* table,
                                                      const ExchangeOptions&)
{
    return std::make_unique<OperatorExchanges>(link, static_cast<OperatorTable*>(table));
}

// The load and save of the entry's file layout, where the entry gives none of its own.
TableEntry completed(TableEntry entry)
{
    // An empty std::function tests false. The layout is copied into the lambda, so the function
    // stays usable when the entry is moved into the list.
    if (!entry.load) {
        entry.load = [layout = entry.file](TextGrid& table, const QString& path, QChar separator) {
            return loadTableFile(table, layout, path, separator);
        };
    }
    if (!entry.save) {
        entry.save = [layout = entry.file](const TextGrid& table, const QString& path,
                                           QChar separator) {
            return saveTableFile(table, layout, path, separator);
        };
    }
    return entry;
}

// Entries are filled by position, so their values must follow the order of TableEntry's fields; a
// field inserted there shifts everything after it. The two empty braces after the file name are
// load and save, which completed() fills in. Trailing fields left out keep their defaults, such as
// the missing short table of departments and operators.
QList<TableEntry> makeList()
{
    using C = TableCommand;
    QList<TableEntry> list = {
        {TableId::Articles,
         "TabArtikli",
         "BtnTabArtikli",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Артикли")),
         false,
         kArticleFileName,
         {},
         {},
         {
             {"delete-barcodes", TableOp::DeleteBarcodes, C::NoFile,
              "Delete the barcodes the register holds."},
             {"read-articles", TableOp::Read, C::OutputFile,
              "Read all 2100 articles into the article file FILE."},
             {"upload-articles", TableOp::Upload, C::InputFile,
              "Write the article file FILE to the register, all 2100 rows."},
             {"write-article", TableOp::Write, C::NoFile, "Write one article to the register."},
             {"print-articles", std::nullopt, C::InputFile,
              "Render the article file FILE as the article report, to --pdf OUT."},
         },
         articlePageDesign(),
         articleFileLayout(),
         makeTable<ArticleTable>,
         makeLayout<ArticleLayout>,
         makeArticleExchanges,
         QStringLiteral("articles"),
         true,
         true,
         [](int rows) { return std::make_unique<ArticleTable>(nullptr, rows); }},
        {TableId::Departments,
         "TabOdeljenja",
         "BtnTabOdeljenja",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Одељења")),
         true,
         kDepartmentFileName,
         {},
         {},
         {
             {"read-departments", TableOp::Read, C::OutputFile,
              "Read the ten departments into the department file FILE."},
             {"upload-departments", TableOp::Upload, C::InputFile,
              "Write the department file FILE to the register."},
             {"write-department", TableOp::Write, C::NoFile,
              "Write one department to the register."},
         },
         departmentPageDesign(),
         departmentFileLayout(),
         makeTable<DepartmentTable>,
         makeLayout<DepartmentLayout>,
         makeDepartmentExchanges,
         QStringLiteral("departments"),
         false,
         false},
        {TableId::Operators,
         "TabOperateri",
         "BtnTabOperateri",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Касири")),
         true,
         kOperatorFileName,
         {},
         {},
         {
             {"read-operators", TableOp::Read, C::OutputFile,
              "Read the eight operators into the operator file FILE."},
             {"write-operators", TableOp::Write, C::InputFile,
              "Write the operator file FILE to the register."},
         },
         operatorPageDesign(),
         operatorFileLayout(),
         makeTable<OperatorTable>,
         makeLayout<OperatorLayout>,
         makeOperatorExchanges,
         QStringLiteral("operators"),
         false,
         false},
    };
    // Each entry is moved out and its completed form assigned back to the same place, so the page
    // order stays.
    for (TableEntry& entry : list)
        entry = completed(std::move(entry));
    return list;
}

// A local static is built on first use, which avoids depending on the initialisation order of
// globals in other source files.
QList<TableEntry>& entries()
{
    static QList<TableEntry> list = makeList();
    return list;
}

} // namespace

const QList<TableEntry>& tableList()
{
    return entries();
}

void registerTable(TableEntry entry)
{
    // Appending may move the list's storage, which is what ends the validity of references and
    // pointers handed out earlier.
    entries().append(completed(std::move(entry)));
}

// Collected anew at each call, so a table registered before the call is included; a result taken
// earlier does not grow.
ReplyCodes tableReplyCodes()
{
    ReplyCodes codes;
    for (const TableEntry& entry : tableList())
        codes.add(entry.makeLayout()->replyCodes());
    return codes;
}

RecordCommands tableCommands()
{
    RecordCommands commands;
    for (const TableEntry& entry : tableList())
        commands += entry.makeLayout()->commands();
    return commands;
}

// The match is exact and case-sensitive, and the first entry wins if two share a name.
const TableEntry* tableEntryNamed(const QString& historyName)
{
    for (const TableEntry& entry : tableList()) {
        if (entry.historyName == historyName)
            return &entry;
    }
    return nullptr;
}

const TableEntry& tableEntry(TableId id)
{
    for (const TableEntry& entry : tableList()) {
        if (entry.id == id)
            return entry;
    }
    // Reaching this is undefined behaviour, so callers must pass the id of a table that is in the
    // list.
    Q_UNREACHABLE();
}

// Searches the tables in list order and returns the first exact match, so a later table reusing a
// command name would never be reached. Both pointers refer into the list.
std::optional<FoundCommand> findTableCommand(const QString& name)
{
    for (const TableEntry& entry : tableList()) {
        for (const TableCommand& command : entry.commands) {
            if (name == QLatin1String(command.name))
                return FoundCommand{&entry, &command};
        }
    }
    return std::nullopt;
}

} // namespace vantro
