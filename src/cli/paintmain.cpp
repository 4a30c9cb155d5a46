// vantro-cli-paint: vantro-cli with the painting commands, which vantro-cli runs in its place for
// print-articles and turnover-report.
#include "painting.h"

#include "report/articlereport.h"
#include "turnover/turnovercharts.h"

namespace vantro {

void fillPainting()
{
    painting() = {[](const TextGrid& articles, const QString& path) {
                      return writeReportPdf(reportRows(articles), path);
                  },
                  writeTurnoverPdf, writeTurnoverPng};
}

} // namespace vantro
