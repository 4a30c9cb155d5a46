#pragma once

#include "base/result.h"
#include "exchange/tableexchanges.h"
#include "grid/textgrid.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantro {

// One control of a table's page: its object name and where it stands in the page's group box
// (the box itself: in the page). No name: the page has no such control.
struct PageControl
{
    const char* name = nullptr;
    QRect place;
};

// What a table's page shows: a group box holding the grid and the table's register and file
// buttons; the window builds every page from this, and the article and department pages add
// their editor rows to it.
struct PageDesign
{
    // The page that adds an editor row above the grid; None: the generic page.
    enum class Editor { None, Articles, Departments };

    Editor editor = Editor::None;
    PageControl box;
    PageControl grid;
    QList<int> columnWidths;
    // The grid is edited in place; otherwise it only shows the table, sideways scroll bar and all.
    bool gridEdited = true;
    // The grid's accessible name (translated in the desktop fit's context).
    const char* gridName = nullptr;
    PageControl read;
    PageControl upload;
    PageControl fileRead;
    PageControl fileWrite;
    PageControl changes; // "Унос измена у касу"
    // What the upload button starts.
    TableOp uploadOp = TableOp::Upload;
    // Another program's file, matched column by column (columnKeys empty: the table's own only).
    QStringList columnKeys;
    std::function<Status(TextGrid& table, const QString& path, QChar separator, const QString& spec,
                         const TextGrid* kept)>
        loadMapped;
};

// The pages of the three tables.
PageDesign articlePageDesign();
PageDesign departmentPageDesign();
PageDesign operatorPageDesign();

} // namespace vantro
