#pragma once

#include <QWidget>

namespace vantro {

// A page whose controls are made when it is first shown: the pages a user has not opened yet
// cost the window's start-up nothing. The page widget itself, its enabled state and whatever it
// owns besides its controls exist from the start.
class LazyPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Makes the controls now, unless they are made already.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // A page that needs the register port: while the port is closed its controls are off, all
    // but its file controls (marked with markFileControl), which work without a register.
    void setRegisterPartEnabled(bool enabled);
    static void markFileControl(QWidget* control);

protected:
    // Makes the controls, in their start-up state.
    virtual void build() = 0;
    void showEvent(QShowEvent* event) override;

private:
    void applyRegisterPart();

    bool m_built = false;
    bool m_registerPart = true;
};

} // namespace vantro
