/*
 * Describes the three table pages as plain data: control names, rectangles, column widths and the
 * loader for another program's file. Each function starts from the PageDesign defaults and sets
 * what differs, so a field left out keeps its default meaning. No widgets are made here.
 */
#include "pagedesign.h"

#include "articles/articletable.h"
#include "departments/departmenttable.h"
#include "files/tablefiles.h"
#include "operators/operatortable.h"

namespace vantro {

namespace {

// The loader is a template argument, so each table gets a plain function that fits
// PageDesign::loadMapped.
template <typename Table, auto load>
Status loadMappedAs(TextGrid& table, const QString& path, QChar separator, const QString& spec,
                    const TextGrid* kept)
{
    // The cast is unchecked: a page's loader may be given only a table of that page's own type.
    return load(static_cast<Table&>(table), path, separator, spec, kept);
}

} // namespace

// Places are relative to the box: the grid ends at y 307 (60 + 247), and the two button rows span
// 313 to 338 and 343 to 368, within the box height of 372.
PageDesign articlePageDesign()
{
    PageDesign page;
    page.editor = PageDesign::Editor::Articles;
    page.box = {"GBArtikli", QRect(7, 2, 735, 372)};
    page.grid = {"sgArtikli", QRect(8, 60, 719, 247)};
    page.columnWidths = ArticleTable::columnWidths();
    page.gridName = QT_TRANSLATE_NOOP("vantro::DesktopFit", "Табела артикала");
    page.read = {"BtnReadArtikli", QRect(121, 313, 120, 25)};
    page.upload = {"BtnAMasUnos", QRect(248, 313, 120, 25)};
    page.fileRead = {"BtnAFileRead", QRect(120, 343, 120, 25)};
    page.fileWrite = {"BtnAFileWrite", QRect(247, 343, 120, 25)};
    page.changes = {"BtnAIzmene", QRect(376, 343, 145, 25)};
    page.columnKeys = articleColumnKeys();
    page.loadMapped = loadMappedAs<ArticleTable, loadMappedArticleFile>;
    return page;
}

// The changes button ends at x 534 (400 + 134), level with the grid's right edge (11 + 523).
PageDesign departmentPageDesign()
{
    PageDesign page;
    page.editor = PageDesign::Editor::Departments;
    page.box = {"GbOdeljenja", QRect(6, 0, 542, 376)};
    page.grid = {"sgPodOdeljenja", QRect(11, 64, 523, 246)};
    page.columnWidths = DepartmentTable::columnWidths();
    page.gridEdited = false;
    page.gridName = QT_TRANSLATE_NOOP("vantro::DesktopFit", "Табела одељења");
    page.read = {"BtnRPodO", QRect(84, 316, 120, 25)};
    page.upload = {"BtnOMasUnos", QRect(242, 316, 120, 25)};
    page.fileRead = {"BtnOFileRead", QRect(84, 348, 120, 25)};
    page.fileWrite = {"BtnOFileWrite", QRect(242, 348, 120, 25)};
    // In the free space right of the page's buttons.
    page.changes = {"BtnOIzmene", QRect(400, 316, 134, 25)};
    page.columnKeys = departmentColumnKeys();
    page.loadMapped = loadMappedAs<DepartmentTable, loadMappedDepartmentFile>;
    return page;
}

// Editor, changes, columnKeys and loadMapped keep their defaults: a generic page without a changes
// button, reading only the table's own file layout.
PageDesign operatorPageDesign()
{
    PageDesign page;
    page.box = {"GBKasiri", QRect(12, 20, 433, 345)};
    // Eight rows and the header, with the frame: no scroll bar needed.
    page.grid = {"sgKasiri", QRect(39, 24, 357, 184)};
    page.columnWidths = OperatorTable::columnWidths();
    page.gridName = QT_TRANSLATE_NOOP("vantro::DesktopFit", "Табела касира");
    page.read = {"BtnKRead", QRect(59, 277, 121, 25)};
    page.upload = {"BtnKWrite", QRect(217, 277, 121, 25)};
    page.fileRead = {"BtnKFileRead", QRect(59, 309, 121, 25)};
    page.fileWrite = {"BtnKFileWrite", QRect(217, 309, 121, 25)};
    // The whole table goes out as the register's write of its operators.
    page.uploadOp = TableOp::Write;
    return page;
}

} // namespace vantro
