#pragma once

#include "link/portlist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <functional>

namespace vantro {

// An editable port box. Its list holds the system's ports, each with its description and maker
// beside the name, asked for anew each time the list opens, so an adapter plugged in later is
// there; a name given on the command line stays at its end. The port is the text the box shows,
// picked or typed.
class PortBox : public QComboBox
{
    Q_OBJECT
public:
    using Lister = std::function<QList<SerialPortEntry>()>;

    PortBox(QWidget* parent, const char* name, const QRect& place, Lister lister);

    // A name that stays in the list whatever the system has, and is shown now.
    void keepName(const QString& name);
    // The system's ports in their order; the text shown stays (an empty box shows the first).
    void setSystemPorts(const QList<SerialPortEntry>& ports);

    void showPopup() override;

    static constexpr int DetailsRole = Qt::UserRole + 1;

private:
    Lister m_lister;
    QStringList m_kept;
};

// The port box's edit: while it has no focus, a name longer than the box shows its host end
// (tcp://...:PORT shortened at its start); the text itself, and what is typed, stay whole.
class StartElidedEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // What the edit shows now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

// Draws a port's name and, after it in a lighter colour, its details.
class PortItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vantro
