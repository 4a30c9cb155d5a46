/*
 * Puts off making a page's controls until its first show event or a call of ensureBuilt(), then
 * makes them once. The register port's state may be set earlier: it is kept as a flag and applied
 * to the controls right after build().
 */
#include "lazypage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace vantro {

void LazyPage::ensureBuilt()
{
    if (m_built)
        return;
    // Set before build(), so that an ensureBuilt() call reached from inside it returns instead of
    // making the controls twice.
    m_built = true;
    build();
    applyRegisterPart();
    // Controls made while the page is on screen appear only when shown themselves.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            child->show();
}

namespace {

constexpr char kFileControl[] = "vantroFileControl";

} // namespace

void LazyPage::markFileControl(QWidget* control)
{
    // The mark is read only when the register part is applied, so a mark set later has no effect
    // until the next change.
    control->setProperty(kFileControl, true);
}

void LazyPage::setRegisterPartEnabled(bool enabled)
{
    if (m_registerPart == enabled)
        return;
    m_registerPart = enabled;
    applyRegisterPart();
}

void LazyPage::applyRegisterPart()
{
    if (!m_built)
        return;
    for (QWidget* child : findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(child) ||
                             qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child) ||
                             qobject_cast<QAbstractItemView*>(child);
        // A combo box's own edit and a grid's parts follow their control.
        const bool part = qobject_cast<QComboBox*>(child->parent()) ||
                          qobject_cast<QAbstractItemView*>(child->parent());
        if (control && !part && !child->property(kFileControl).toBool())
            child->setEnabled(m_registerPart);
    }
}

void LazyPage::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}

} // namespace vantro
