#pragma once

#include "pageservices.h"
#include "turnover/turnover.h"

#include <QWidget>

class QChartView;
class QLabel;
class QPushButton;

namespace vantro {

class TextGrid;

// What sells: the top articles by turnover as bars and each department's share, from the
// tables as the last read (or file) left them. A window of its own; refresh() redraws it.
// Built into the vantro-charts plug-in only (windowplugins.h).
class TurnoverView : public QWidget
{
    Q_OBJECT
public:
    TurnoverView(const TextGrid* articles, const TextGrid* departments, FileDialogs dialogs,
                 QWidget* parent = nullptr);

    virtual void refresh();
    const TurnoverSummary& summary() const { return m_summary; }
    virtual void savePdf();

    QChartView* Artikli = nullptr;
    QChartView* Odeljenja = nullptr;
    QPushButton* BtnPdf = nullptr;

private:
    const TextGrid* m_articles;
    const TextGrid* m_departments;
    FileDialogs m_dialogs;
    TurnoverSummary m_summary;
    QLabel* m_total = nullptr;
};

} // namespace vantro
