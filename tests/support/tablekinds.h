/*
 * Turns a Kind into the matching table class, its file's save and load functions, and the number
 * of columns a load restores. The tables travel as TextGrid, so one test body can make, fill, save
 * and load whichever table its Kind names. The same Kind has to be passed at each step, because
 * the grid is cast to the concrete class by it.
 */
#pragma once

// The three tables by kind, for the tests that run one case over each table's file.

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

#include <QChar>
#include <QMetaType>
#include <QString>

#include <memory>

enum class Kind { Articles, Departments, Operators };
// Lets a Kind be stored in a QVariant, which is how Qt Test keeps the values of a data row.
Q_DECLARE_METATYPE(Kind)

inline std::unique_ptr<vantro::TextGrid> makeTable(Kind kind)
{
    switch (kind) {
    case Kind::Articles:
        return std::make_unique<vantro::ArticleTable>();
    case Kind::Departments:
        return std::make_unique<vantro::DepartmentTable>();
    case Kind::Operators:
        // Operators leaves the switch for the return below it, so no path reaches the end of the
        // function without a value.
        break;
    }
    return std::make_unique<vantro::OperatorTable>();
}

// The columns a file gives back; the rest come back empty.
inline int readBackColumns(Kind kind)
{
    switch (kind) {
    case Kind::Articles:
        return 8;
    case Kind::Departments:
        return 6;
    case Kind::Operators:
        break;
    }
    return 4;
}

inline vantro::Status saveTable(Kind kind, const vantro::TextGrid& table, const QString& path,
                                QChar separator = u';')
{
    using namespace vantro;
    switch (kind) {
    case Kind::Articles:
        // The cast is unchecked: a table made for another kind would be undefined behaviour here,
        // not a failed Status.
        return saveArticleFile(static_cast<const ArticleTable&>(table), path, separator);
    case Kind::Departments:
        return saveDepartmentFile(static_cast<const DepartmentTable&>(table), path, separator);
    case Kind::Operators:
        break;
    }
    return saveOperatorFile(static_cast<const OperatorTable&>(table), path, separator);
}

inline vantro::Status loadTable(Kind kind, vantro::TextGrid& table, const QString& path,
                                QChar separator = u';')
{
    using namespace vantro;
    switch (kind) {
    case Kind::Articles:
        return loadArticleFile(static_cast<ArticleTable&>(table), path, separator);
    case Kind::Departments:
        return loadDepartmentFile(static_cast<DepartmentTable&>(table), path, separator);
    case Kind::Operators:
        break;
    }
    return loadOperatorFile(static_cast<OperatorTable&>(table), path, separator);
}

// Every data cell filled, so that clearing and partial loads show.
inline void fillAll(vantro::TextGrid& table, const QString& text)
{
    // Rows count from 1 up to and including rows(), while column 0 keeps its content. A table of 5
    // rows and 3 columns gets 10 cells written.
    for (int r = 1; r <= table.rows(); ++r)
        for (int c = 1; c < table.columns(); ++c)
            table.setCell(c, r, text);
}
