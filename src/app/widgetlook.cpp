#include "widgetlook.h"
#include <QStyleOptionProgressBar>

#include "app/buttonpictures/preparedpictures.h"
#include "grid/textgrid.h"
#include "gridview.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>
#include <QStyleOption>
#include <QTableView>
#include <QValidator>

// The SVG files, for a size not drawn at build time. They live in a static library: referring to
// their resource keeps them linked in.
static void initButtonPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(done);
}

namespace vantro {

namespace {

void setBlueOnTipColour(QWidget* widget)
{
    QPalette palette = widget->palette();
    const QColor background = palette.color(QPalette::ToolTipBase);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    // A disabled field keeps the style's grey text, so it reads as disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, Qt::blue);
        palette.setColor(group, QPalette::ButtonText, Qt::blue);
    }
    widget->setPalette(palette);
}

// The picture of that name drawn at build time `size` pixels square, if there is one.
const PreparedPicture* findPrepared(const QString& name, int size)
{
    for (const PreparedPicture& prepared : preparedPictures()) {
        if (prepared.size == size && name == QLatin1StringView(prepared.name))
            return &prepared;
    }
    return nullptr;
}

// One of the program's own pictures, at the size, scale and mode it is asked for (when a button is
// first painted), and kept. The sizes the window shows were drawn from the SVG at build time
// (buttonpictures/), exactly as they would be here; any other comes from the SVG through Qt's
// SVG icon engine, a plug-in loaded only then, so the window does not link Qt Svg.
class OwnPicture : public QIconEngine
{
public:
    explicit OwnPicture(QString name) : m_name(std::move(name)) {}

    QIconEngine* clone() const override { return new OwnPicture(*this); }
    QString iconName() override { return m_name; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(
            rect, scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatioF()));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        for (const Drawn& drawn : std::as_const(m_drawn)) {
            if (drawn.size == size && drawn.scale == scale && drawn.mode == mode)
                return drawn.pixmap;
        }
        QPixmap pixmap = normalPicture(size * scale);
        pixmap.setDevicePixelRatio(scale);
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        m_drawn.append({size, scale, mode, pixmap});
        return pixmap;
    }

private:
    // The normal picture, `pixels` device pixels large.
    QPixmap normalPicture(const QSize& pixels)
    {
        if (pixels.width() == pixels.height()) {
            if (const PreparedPicture* prepared = findPrepared(m_name, pixels.width()))
                return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(prepared->pixels),
                                                 prepared->size, prepared->size, prepared->size * 4,
                                                 QImage::Format_ARGB32_Premultiplied),
                                          Qt::NoFormatConversion);
        }
        if (m_svg.isNull()) {
            initButtonPictures();
            m_svg = QIcon(QStringLiteral(":/icons/%1.svg").arg(m_name));
        }
        // At a scale of 1 Qt's engine draws the size asked for (of a size of other proportions
        // than the SVG's, the largest that keeps them).
        return m_svg.pixmap(pixels, 1.0);
    }

    // The few sizes, scales and modes a button asks for.
    struct Drawn
    {
        QSize size;
        qreal scale;
        QIcon::Mode mode;
        QPixmap pixmap;
    };

    QString m_name;
    QIcon m_svg;
    QList<Drawn> m_drawn;
};

// The program's own picture of that name; none when it has no such picture. Each of its SVG
// files is drawn at build time in one size at least.
QIcon ownPicture(const QString& name)
{
    for (const PreparedPicture& prepared : preparedPictures()) {
        if (name == QLatin1StringView(prepared.name))
            return QIcon(new OwnPicture(name));
    }
    return QIcon();
}

// A button's picture: the program's own, so the window looks the same on every desktop; for a
// name it has none of, the theme's icon, else the style's. Each is made once per program and
// shared by every button that shows it. Of the style's picture only the one small size is
// taken: a standard icon decodes every size up to 128 pixels, which cost more than the rest of
// the window's start-up.
QIcon buttonIcon(const char* themeIcon, QStyle::StandardPixmap fallbackIcon)
{
    static QHash<QByteArray, QIcon> icons;
    const QByteArray key = QByteArray(themeIcon) + '/' + QByteArray::number(int(fallbackIcon));
    auto found = icons.constFind(key);
    if (found == icons.cend()) {
        const QString name = QString::fromLatin1(themeIcon);
        QIcon icon = ownPicture(name);
        if (icon.isNull())
            icon = QIcon::hasThemeIcon(name)
                       ? QIcon::fromTheme(name)
                       : QIcon(QApplication::style()->standardPixmap(fallbackIcon));
        found = icons.insert(key, icon);
    }
    return *found;
}

// Refuses typing past a length. A line edit undoes an edit the validator refuses, but keeps a
// text set by the program whatever the validator says, unlike its maximum length, which cuts.
class TypingLimit : public QValidator
{
public:
    TypingLimit(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    State validate(QString& input, int&) const override
    {
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};

// Keeps font changes from a widget. A QComboBox builds its drop-down list on every font change,
// and the fields' bold font built nine lists at start-up, which cost more than the boxes
// themselves. A new box holds nothing that depends on its font yet, and its list, made when
// first needed, takes the box's font then.
class FontChangeEater : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::FontChange || QObject::eventFilter(watched, event);
    }
};

} // namespace

QFont arialFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void setFieldLook(QWidget* field)
{
    setBlueOnTipColour(field);
    QFont font = field->font();
    font.setBold(true);
    field->setFont(font);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint topLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& place,
                        const char* themeIcon, QStyle::StandardPixmap fallbackIcon)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    if (themeIcon) {
        button->setIcon(buttonIcon(themeIcon, fallbackIcon));
        button->setIconSize(QSize(14, 14));
    }
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& place, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    setFieldLook(edit);
    return edit;
}

void limitTyping(QLineEdit* edit, int length)
{
    edit->setValidator(new TypingLimit(length, edit));
}

QComboBox* makeChoice(QWidget* parent, const char* name, const QRect& place,
                      const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(place);
    // A plain list of texts: an article number box holds 2100 of them, which the default model
    // makes into as many items, one by one.
    combo->setModel(new QStringListModel(items, combo));
    setChoiceLook(combo);
    return combo;
}

void setChoiceLook(QComboBox* combo)
{
    FontChangeEater eater;
    combo->installEventFilter(&eater);
    setFieldLook(combo);
    combo->removeEventFilter(&eater);
}

void setChoiceItems(QComboBox* choice, const QStringList& items)
{
    auto* list = qobject_cast<QStringListModel*>(choice->model());
    Q_ASSERT(list);
    list->setStringList(items);
    choice->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

QStringList numberItems(int first, int last)
{
    if (first == 1)
        return numberTexts(last);
    QStringList items;
    items.reserve(last - first + 1);
    for (int n = first; n <= last; ++n)
        items.append(QString::number(n));
    return items;
}

QTableView* makeGridView(QWidget* parent, const char* name, const QRect& place, TextGrid* grid,
                         const QList<int>& columnWidths)
{
    auto* view = new FrozenColumnView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(place);
    // Headers and scrolling are set before the model: the rows' sections are then made once at
    // their size, and the hidden row header is never measured over its 2100 rows.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setMinimumSectionSize(20);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setFixedHeight(20);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    view->setModel(grid);
    view->setItemDelegate(new CellEditDelegate(view));
    for (int column = 0; column < columnWidths.size(); ++column)
        view->setColumnWidth(column, columnWidths.at(column));
    setBlueOnTipColour(view);
    return view;
}

void LazyProgressBar::showValue(int value, int maximum)
{
    // With updates off the bar only records the value; turning them on asks for one paint.
    setUpdatesEnabled(false);
    setRange(0, maximum);
    setValue(value);
    setUpdatesEnabled(true);
}

int LazyProgressBar::filledWidth() const
{
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return value() > minimum() ? width() : 0;
    return int(qint64(width()) * (qint64(value()) - minimum()) / span);
}

void LazyProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionProgressBar bar;
    initStyleOption(&bar);
    const QString text = bar.text;
    bar.textVisible = false;
    style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, this);
    if (!isTextVisible() || text.isEmpty())
        return;
    const QRect all = rect();
    const QRect filled(0, 0, filledWidth(), height());
    painter.setFont(font());
    for (const bool inFilled : {true, false}) {
        painter.save();
        painter.setClipRegion(inFilled ? QRegion(filled) : QRegion(all).subtracted(filled));
        painter.setPen(
            palette().color(inFilled ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(all, Qt::AlignCenter, text);
        painter.restore();
    }
}

QWidget* CellEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (const auto* grid = qobject_cast<const TextGrid*>(index.model())) {
            if (const int limit = grid->maxLength(index.column()); limit > 0)
                line->setMaxLength(limit);
        }
    }
    return editor;
}

} // namespace vantro
