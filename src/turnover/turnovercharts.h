#pragma once

#include "turnover.h"

#include <QRectF>
#include <QString>

class QChart;
class QPainter;

namespace vantro {

// How many articles the bar chart shows.
constexpr int kTopArticles = 20;

// The best-selling articles as horizontal bars, the largest on top; the caller owns the chart.
QChart* makeArticleChart(const TurnoverSummary& summary, const QString& decimalSeparator);
// Each department's share of the turnover as a pie.
QChart* makeDepartmentChart(const TurnoverSummary& summary, const QString& decimalSeparator);

// An article's or a department's label in the charts and the list.
QString articleLabel(const TurnoverItem& item);
QString departmentLabel(const TurnoverItem& item);

// The report's pages, in 96 dpi pixels on an A4 page: the charts, then the ranked list with the
// names as text. Needs a QApplication (the charts are graphics widgets).
int turnoverPageCount();
void paintTurnoverPage(QPainter* painter, int page, const QRectF& area,
                       const TurnoverSummary& summary, const QString& decimalSeparator);

// Written whole or not at all; an empty text on success, else the reason.
QString writeTurnoverPdf(const TurnoverSummary& summary, const QString& path,
                         const QString& decimalSeparator);
// The charts' page as a picture.
QString writeTurnoverPng(const TurnoverSummary& summary, const QString& path,
                         const QString& decimalSeparator);

} // namespace vantro
