#pragma once

#include "articlereport.h"

#include <QObject>

#include <memory>

class QPrintPreviewDialog;
class QWidget;

namespace vantro {

// izvestajForm: holds the report's rows between uses and shows the modal print preview. The
// window has it from the vantro-print plug-in (src/app/windowplugins.h) and calls it through
// the virtual function.
class TizvestajForm : public QObject
{
    Q_OBJECT
public:
    explicit TizvestajForm(QObject* parent = nullptr);
    ~TizvestajForm() override;

    // Takes the named rows of the table afresh and shows the preview; returns when it closes.
    virtual void showPreview(const TextGrid& articles, QWidget* parent);
    const QList<ReportRow>& rows() const { return m_rows; }

    // The preview that showPreview runs, ready to show: rows taken, pages bound to the printer.
    std::unique_ptr<QPrintPreviewDialog> preparePreview(const TextGrid& articles, QWidget* parent);

private:
    QList<ReportRow> m_rows;
    std::unique_ptr<QPrinter> m_printer; // made on first use; keeps the printer the user chose
};

} // namespace vantro
