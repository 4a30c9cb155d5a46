/*
 * Keeps a second table view laid over column 0 of the grid and holds the two in step. A sideways
 * scroll creates the overlay, which shares the grid's model and selection. From then on the
 * vertical scroll bars drive each other, and width, resize and geometry changes of the grid lead
 * to placeFrozen, which lays the overlay out again.
 */
#include "gridview.h"

#include <QHeaderView>
#include <QScrollBar>

namespace vantro {

FrozenColumnView::FrozenColumnView(QWidget* parent) : QTableView(parent)
{
    // Without a model nothing is made, as makeFrozen reads the model's columns; the next scroll
    // that finds one makes it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value > 0 && !m_frozen && model())
            makeFrozen();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (section == 0 && m_frozen) {
                    m_frozen->setColumnWidth(0, size);
                    placeFrozen();
                }
            });
}

void FrozenColumnView::makeFrozen()
{
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("frozenColumn"));
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two scroll bars exchange raw values, so scroll mode and row heights must match, or the
    // rows would drift apart.
    m_frozen->setVerticalScrollMode(verticalScrollMode());
    m_frozen->setWordWrap(wordWrap());
    m_frozen->setShowGrid(showGrid());
    // Rows and header as the grid's, set before the model so its sections are made once.
    QHeaderView* rows = m_frozen->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    rows->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    QHeaderView* header = m_frozen->horizontalHeader();
    header->setFixedHeight(horizontalHeader()->height());
    header->setHighlightSections(horizontalHeader()->highlightSections());
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(horizontalHeader()->minimumSectionSize());

    m_frozen->setModel(model());
    // This has to follow setModel, which gives the view a fresh selection model of its own and
    // would replace the shared one.
    m_frozen->setSelectionModel(selectionModel());
    for (int column = 1; column < model()->columnCount(); ++column)
        m_frozen->setColumnHidden(column, true);
    m_frozen->setColumnWidth(0, columnWidth(0));

    // Rows move together whichever of the two is scrolled (the wheel works on both).
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
            &QScrollBar::setValue);
    // The pair of connections does not loop: a scroll bar emits valueChanged on a real change, so
    // the echo stops at once.
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    placeFrozen();
    // The connections carry later changes only; a grid already scrolled down needs its present
    // position copied.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_frozen->show();
}

void FrozenColumnView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Column 0 is always in sight: only its row needs scrolling to.
    QScrollBar* sideways = horizontalScrollBar();
    // The base class may scroll sideways to reach column 0, so the position is kept and put back.
    const int side = sideways->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0) {
        sideways->setValue(side);
        return;
    }
    // With column 0 at 60 pixels and the cell starting at 45, 15 pixels are hidden and the bar
    // goes back by 15. The sum is in pixels, so it relies on the bar counting pixels too.
    if (const int covered = columnWidth(0) - visualRect(index).left(); covered > 0)
        sideways->setValue(sideways->value() - covered);
}

void FrozenColumnView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void FrozenColumnView::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

// Over the grid's own column 0: the header's height and the viewport's, inside the frame.
void FrozenColumnView::placeFrozen()
{
    // Resizes and geometry updates arrive before the overlay exists.
    if (!m_frozen)
        return;
    // A frame of 1 and a visible row header of 30 put the overlay at 31.
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    m_frozen->setGeometry(left, frameWidth(), columnWidth(0),
                          horizontalHeader()->height() + viewport()->height());
}

} // namespace vantro
