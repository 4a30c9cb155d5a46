#pragma once

#include <QTableView>

namespace vantro {

// A grid whose column 0 (the numbers) stays in place while the others scroll sideways: a second
// view over the same model and selection, showing column 0 only, lies over the grid's left edge
// and follows its rows. It is made, with the grid's row and header settings, when the grid
// first scrolls sideways, so a grid that never does costs nothing more.
class FrozenColumnView : public QTableView
{
    Q_OBJECT
public:
    explicit FrozenColumnView(QWidget* parent = nullptr);

    // Also keeps a cell of the scrolling columns clear of the fixed one.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // The fixed column; null until the grid has scrolled sideways.
    QTableView* frozenColumn() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void makeFrozen();
    void placeFrozen();

    QTableView* m_frozen = nullptr;
};

} // namespace vantro
