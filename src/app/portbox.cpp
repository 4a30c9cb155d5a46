#include "portbox.h"

#include "widgetlook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace vantro {

namespace {

constexpr int kDetailsGap = 12; // pixels between a name and its details
constexpr int kRowPadding = 4;  // a row of the list a little higher than its text

} // namespace

PortBox::PortBox(QWidget* parent, const char* name, const QRect& place, Lister lister)
    : QComboBox(parent), m_lister(std::move(lister))
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(place);
    // Giving the box its line edit makes it editable; setEditable(true) first would make a line
    // edit of its own only to throw it away.
    auto* edit = new StartElidedEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setChoiceLook(this);
    // A network port's name is longer than the box shows: the whole of it is the tooltip.
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const QLineEdit* edit = lineEdit();
        setToolTip(edit && fontMetrics().horizontalAdvance(text) > edit->width() ? text
                                                                                 : QString());
    });
}

QRect StartElidedEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    // QLineEdit's own inner margin of two pixels beside the text.
    return area.marginsRemoved(margins).adjusted(2, 0, -2, 0);
}

QString StartElidedEdit::shownText() const
{
    if (hasFocus())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideLeft, textArea().width());
}

void StartElidedEdit::paintEvent(QPaintEvent* event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    painter.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void PortBox::keepName(const QString& name)
{
    if (name.isEmpty())
        return;
    if (!m_kept.contains(name))
        m_kept.append(name);
    if (findText(name) < 0)
        addItem(name);
    setCurrentIndex(findText(name));
}

void PortBox::setSystemPorts(const QList<SerialPortEntry>& ports)
{
    const QString shown = currentText();
    clear();
    for (const SerialPortEntry& port : ports) {
        if (findText(port.name) >= 0)
            continue;
        addItem(port.name);
        const QString details = portDetails(port);
        setItemData(count() - 1, details, DetailsRole);
        setItemData(count() - 1, details, Qt::ToolTipRole);
    }
    for (const QString& name : std::as_const(m_kept)) {
        if (findText(name) < 0)
            addItem(name);
    }
    if (shown.isEmpty())
        return;
    if (const int index = findText(shown); index >= 0)
        setCurrentIndex(index);
    else
        setEditText(shown);
}

void PortBox::showPopup()
{
    if (m_lister)
        setSystemPorts(m_lister());
    // The list and its delegate are made at the first showing: the box's own delegate at
    // construction would build the list there, at start-up, for a list most runs never show.
    if (!qobject_cast<PortItemDelegate*>(itemDelegate()))
        setItemDelegate(new PortItemDelegate(this));
    // The list is as wide as its widest name with its details, never narrower than the box.
    QAbstractItemView* list = view();
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    list->setMinimumWidth(
        std::max(width(), list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar));
    QComboBox::showPopup();
}

void PortItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QString details = index.data(PortBox::DetailsRole).toString();
    if (details.isEmpty())
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QFont font = item.font;
    font.setBold(false);
    const int nameWidth = item.fontMetrics.horizontalAdvance(item.text);
    const QRect room = text.adjusted(nameWidth + kDetailsGap, 0, 0, 0);
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : QColor(Qt::darkGray));
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(details, Qt::ElideRight, room.width()));
    painter->restore();
}

QSize PortItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rheight() += kRowPadding;
    const QString details = index.data(PortBox::DetailsRole).toString();
    if (!details.isEmpty()) {
        QFont font = option.font;
        font.setBold(false);
        size.rwidth() += kDetailsGap + QFontMetrics(font).horizontalAdvance(details);
    }
    return size;
}

} // namespace vantro
