// The yardstick of start-up: a bare Qt program with one window holding one table view over a
// 2100 x 14 model of text cells. Prints "painted" on standard output once the view has
// painted its rows, and ends.

#include <QAbstractTableModel>
#include <QApplication>
#include <QMainWindow>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kRows = 2100;
constexpr int kColumns = 14;

// Text cells in one list, as a table program keeps them. Lives as long as the window.
class CellModel : public QAbstractTableModel
{
public:
    CellModel()
    {
        m_cells.reserve(kRows * kColumns);
        for (int r = 0; r < kRows; ++r) {
            m_cells.append(QString::number(r + 1));
            for (int c = 1; c < kColumns; ++c)
                m_cells.append(c == 2 ? QStringLiteral("000000000000") : QStringLiteral("0"));
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_cells.at(index.row() * kColumns + index.column());
    }

private:
    QList<QString> m_cells;
};

// Says "painted" after the first paint of the view's rows has been handled. Lives as long as
// the view.
class PaintWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* view = new QTableView(&window);
    CellModel model;
    view->setModel(&model);
    window.setCentralWidget(view);
    window.resize(759, 513);
    PaintWatch watch;
    view->viewport()->installEventFilter(&watch);
    window.show();
    return app.exec();
}
