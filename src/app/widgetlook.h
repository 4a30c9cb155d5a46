#pragma once

#include <QList>
#include <QProgressBar>
#include <QRect>
#include <QStyle>
#include <QStyledItemDelegate>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace vantro {

class TextGrid;

// The window's look in one place: Arial (Liberation Sans) at pixel sizes, fields in blue bold on
// the information-tip colour, grids in blue on the same colour, buttons with small pictures.
QFont arialFont(int pixelSize, bool bold = false);
void setFieldLook(QWidget* field);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft);
// The picture named by `themeIcon` is the program's own (an SVG of its resources); a name it
// has no picture of comes from the icon theme, else from the style; no name: no picture.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& place,
                        const char* themeIcon = nullptr,
                        QStyle::StandardPixmap fallbackIcon = QStyle::SP_CustomBase);
QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& place, int maxLength = 0);
// Limits what the user types into `edit` to `length` characters, not what the program puts in:
// a scanned code longer than that stays whole.
void limitTyping(QLineEdit* edit, int length);
QComboBox* makeChoice(QWidget* parent, const char* name, const QRect& place,
                      const QStringList& items = {});
// The field look for a new combo box, before it has any items.
void setChoiceLook(QComboBox* combo);
// Replaces the items of a makeChoice box and selects the first.
void setChoiceItems(QComboBox* choice, const QStringList& items);
QStringList numberItems(int first, int last);

// A view over a text grid: fixed column widths, 20-pixel rows, no row header (column 0 holds
// the numbers), the grid's edit limits applied to the cell editor.
QTableView* makeGridView(QWidget* parent, const char* name, const QRect& place, TextGrid* grid,
                         const QList<int>& columnWidths);

// A progress bar whose new value is painted on the next pass of the event loop: QProgressBar
// repaints at once when its value changes, inside the reply handler that reports it. Its text
// is drawn in two colours, each readable on its part of the bar, where the style would draw one
// colour across the filled part's edge.
class LazyProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;
    void showValue(int value, int maximum);

    // Where the filled part ends, in the bar's coordinates (left to right).
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Gives each cell editor the grid's length limit for its column.
class CellEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace vantro
