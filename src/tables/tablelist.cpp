#include "tablelist.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

namespace vantro {

namespace {

// The table file functions take their own table type; the list holds every table as a grid.
template <typename Table, Status (*load)(Table&, const QString&, QChar)>
Status loadAs(TextGrid& table, const QString& path, QChar separator)
{
    return load(static_cast<Table&>(table), path, separator);
}

template <typename Table, Status (*save)(const Table&, const QString&, QChar)>
Status saveAs(const TextGrid& table, const QString& path, QChar separator)
{
    return save(static_cast<const Table&>(table), path, separator);
}

QList<TableEntry> makeList()
{
    using C = TableCommand;
    return {
        {TableId::Articles,
         "TabArtikli",
         "BtnTabArtikli",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Артикли")),
         false,
         kArticleFileName,
         loadAs<ArticleTable, loadArticleFile>,
         [](const TextGrid& table, const QString& path, QChar separator) {
             return saveArticleFile(static_cast<const ArticleTable&>(table), path, separator);
         },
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
         articlePageDesign()},
        {TableId::Departments,
         "TabOdeljenja",
         "BtnTabOdeljenja",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Одељења")),
         true,
         kDepartmentFileName,
         loadAs<DepartmentTable, loadDepartmentFile>,
         saveAs<DepartmentTable, saveDepartmentFile>,
         {
             {"read-departments", TableOp::Read, C::OutputFile,
              "Read the ten departments into the department file FILE."},
             {"upload-departments", TableOp::Upload, C::InputFile,
              "Write the department file FILE to the register."},
             {"write-department", TableOp::Write, C::NoFile,
              "Write one department to the register."},
         },
         departmentPageDesign()},
        {TableId::Operators,
         "TabOperateri",
         "BtnTabOperateri",
         QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Касири")),
         true,
         kOperatorFileName,
         loadAs<OperatorTable, loadOperatorFile>,
         saveAs<OperatorTable, saveOperatorFile>,
         {
             {"read-operators", TableOp::Read, C::OutputFile,
              "Read the eight operators into the operator file FILE."},
             {"write-operators", TableOp::Write, C::InputFile,
              "Write the operator file FILE to the register."},
         },
         operatorPageDesign()},
    };
}

} // namespace

const QList<TableEntry>& tableList()
{
    static const QList<TableEntry> list = makeList();
    return list;
}

const TableEntry& tableEntry(TableId id)
{
    for (const TableEntry& entry : tableList()) {
        if (entry.id == id)
            return entry;
    }
    Q_UNREACHABLE();
}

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
