#include "lazypage.h"

namespace vantro {

void LazyPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    // Controls made while the page is on screen appear only when shown themselves.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
}

void LazyPage::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

} // namespace vantro
