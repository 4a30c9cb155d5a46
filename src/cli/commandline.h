#pragma once

#include "articles/articletable.h"
#include "departments/departmenttable.h"

#include <QString>
#include <QStringList>

namespace vantro {

// Exit status of vantro-cli; scripts test these.
enum CliExit : int {
    ExitDone = 0,
    ExitDataError = 1, // data, file or configuration
    ExitUsage = 2,
    ExitNoAnswer = 3,
    ExitPortError = 4, // the port did not open or broke during the transfer
};

enum class CliCommand {
    DeleteBarcodes,
    ReadArticles,
    UploadArticles,
    WriteArticle,
    ReadDepartments,
    UploadDepartments,
    WriteDepartment,
    ReadOperators,
    WriteOperators,
    PrintArticles,
};

// The first serial port of the machine: the register port when --port names none.
QString defaultCliPort();

// One run of vantro-cli as the command line asks for it, checked against the editor lists.
struct CliInvocation
{
    QString port = defaultCliPort();
    QString config = QStringLiteral("fkase.ini");
    int timeoutMs = 5000;
    QString trace;
    CliCommand command = CliCommand::DeleteBarcodes;
    QString file; // the table file read or written
    QString pdf;  // print-articles
    int lastArticle = kArticleCount; // read-articles: the last article read
    ArticleEditor article;
    DepartmentEditor department;
};

struct ParsedCommandLine
{
    enum Kind { Run, Help, Version, UsageError };
    Kind kind = UsageError;
    CliInvocation invocation;
    // Help or version text (for standard output), or the usage error (for standard error).
    QString text;
};

// arguments[0] is the program; options follow GNU conventions and may stand before or after
// the command.
ParsedCommandLine parseCliArguments(const QStringList& arguments);

// Whether the command line asks for the one command that paints (and so needs QtGui).
bool cliNeedsGui(const QStringList& arguments);

} // namespace vantro
