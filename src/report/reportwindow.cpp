/*
 * Keeps the named article rows and one printer, and runs the modal preview. The rows are taken
 * before the dialog opens and each paint request draws from them, so editing the table does not
 * change an open preview.
 */
#include "reportwindow.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vantro {

TizvestajForm::TizvestajForm(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("izvestajForm"));
}

// Defaulted here, where QPrinter is a complete type, because the unique_ptr member needs that to
// delete it.
TizvestajForm::~TizvestajForm() = default;

std::unique_ptr<QPrintPreviewDialog> TizvestajForm::preparePreview(const TextGrid& articles,
                                                                   QWidget* parent)
{
    m_rows = reportRows(articles);
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpReportPrinter(m_printer.get());
    auto preview = std::make_unique<QPrintPreviewDialog>(m_printer.get(), parent);
    preview->setWindowTitle(tr("Artikli"));
    preview->resize(900, 700);
    connect(preview.get(), &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { paintReport(printer, m_rows); });
    return preview;
}

void TizvestajForm::showPreview(const TextGrid& articles, QWidget* parent)
{
    preparePreview(articles, parent)->exec();
}

} // namespace vantro
