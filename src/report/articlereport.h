#pragma once

#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPrinter;

namespace vantro {

class TextGrid;

struct ReportRow
{
    QString sifra;  // 4 characters
    QString naziv;  // 36
    QString barkod; // 14
    QString cena;   // 9
    QString stopa;  // 1
};

// The rows of the article report: named rows only, in row order, fields cut to their widths.
QList<ReportRow> reportRows(const TextGrid& articles);

// Paints the report pages (Letter, 10 mm margins, title on the first page, headers on every
// page, footer band) onto a printer or PDF writer set up by the caller.
void paintReport(QPagedPaintDevice* device, const QList<ReportRow>& rows);
void setUpReportPrinter(QPrinter* printer);

// Renders the report to a PDF file; an empty text on success, else the reason.
QString writeReportPdf(const QList<ReportRow>& rows, const QString& path);

} // namespace vantro
