// The buttons' pictures come with the program: a desktop's icon theme changes none of them, and
// those the window shows were drawn at build time exactly as the SVG draws them. A program of its
// own, so that the theme is in place before the first picture is made.

#include "app/articlepage.h"
#include "app/buttonpictures/preparedpictures.h"
#include "app/mainwindow.h"
#include "app/widgetlook.h"
#include "link/fakeserialline.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <link.h>
#include <memory>

using namespace vantro;

namespace {

// The program's SVG files, from the sources: the window opens its own copies (of its resources)
// only for a size not drawn at build time.
QString svgFolder()
{
    return QStringLiteral(VANTRO_TEST_DATA "/../../src/app/icons");
}

// The picture as the SVG draws it, over a transparent square of that many pixels.
QImage drawnFromSvg(const QString& name, const QSize& pixels)
{
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QStringLiteral("%1/%2.svg").arg(svgFolder(), name))
        .render(&painter, QRectF(QPointF(), QSizeF(pixels)));
    painter.end();
    return pixmap.toImage();
}

QImage preparedImage(const PreparedPicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.size, picture.size,
                  picture.size * 4, QImage::Format_ARGB32_Premultiplied);
}

const PreparedPicture* findPrepared(const QString& name, int size)
{
    for (const PreparedPicture& picture : preparedPictures()) {
        if (picture.size == size && name == QLatin1String(picture.name))
            return &picture;
    }
    return nullptr;
}

// The window on fake lines, shown, with the pages that are made when first shown made.
struct WindowWithEveryPage
{
    WindowWithEveryPage()
    {
        MainWindowOptions options;
        options.registerLine = &line;
        options.scannerLine = &scanner;
        options.listPorts = [] { return QList<SerialPortEntry>(); };
        options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
        form = std::make_unique<TForm1>(options);
        form->show();
        form->BtnTabOdeljenja->click();
        form->BtnTabOperateri->click();
    }

    QTemporaryDir dir;
    FakeSerialLine line;
    FakeSerialLine scanner;
    std::unique_ptr<TForm1> form;
};

// Whether Qt's SVG icon engine, a plug-in, is loaded into this process.
bool svgIconEngineLoaded()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && strstr(info->dlpi_name, "libqsvgicon"))
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

} // namespace

class ButtonPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noPictureComesFromTheTheme();
    void preparedPicturesAreTheSvgDrawn_data();
    void preparedPicturesAreTheSvgDrawn();
    void windowTakesPreparedPictures_data();
    void windowTakesPreparedPictures();
    void otherSizesAreDrawnFromTheSvg_data();
    void otherSizesAreDrawnFromTheSvg();
    void windowStartsWithoutQtSvg();

private:
    QTemporaryDir m_themes;
    const QColor m_solid{255, 0, 255};
};

// A theme that draws every picture the window names as one square of a colour of its own.
void ButtonPicturesTest::initTestCase()
{
    const QString theme = QStringLiteral("solid");
    QVERIFY(QDir(m_themes.path()).mkpath(theme + QStringLiteral("/16x16/actions")));
    QFile index(m_themes.filePath(theme + QStringLiteral("/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=solid\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QPixmap square(16, 16);
    square.fill(m_solid);
    for (const char* name :
         {"go-up", "go-down", "edit-delete", "edit-find", "document-print", "document-open",
          "document-save", "network-connect", "application-exit", "dialog-ok", "dialog-cancel"})
        QVERIFY(square.save(m_themes.filePath(theme + QStringLiteral("/16x16/actions/") +
                                              QLatin1String(name) + QStringLiteral(".png"))));
    QIcon::setThemeSearchPaths({m_themes.path()});
    QIcon::setThemeName(theme);
    QVERIFY(QIcon::hasThemeIcon(QStringLiteral("document-print")));
}

void ButtonPicturesTest::noPictureComesFromTheTheme()
{
    WindowWithEveryPage window;
    TForm1& form = *window.form;

    QStringList plain;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->icon().isNull()) {
            plain.append(button->objectName());
            continue;
        }
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                QVERIFY2(pixel.alpha() == 0 || pixel.rgb() != m_solid.rgb(),
                         qPrintable(button->objectName()));
                drawn += pixel.alpha() > 0;
            }
        }
        QVERIFY2(drawn > 10, qPrintable(button->objectName()));
    }
    // Every button but the three page buttons and the search dialog's has one; the print
    // button's picture is its only face.
    plain.sort();
    QCOMPARE(plain,
             QStringList({"BtnTabArtikli", "BtnTabOdeljenja", "BtnTabOperateri", "BtnTrazi"}));
    QVERIFY(form.TabArtikli->BitBtn1->text().isEmpty());
}

void ButtonPicturesTest::preparedPicturesAreTheSvgDrawn_data()
{
    QTest::addColumn<int>("index");
    const auto pictures = preparedPictures();
    for (int i = 0; i < int(pictures.size()); ++i)
        QTest::addRow("%s@%d", pictures[i].name, pictures[i].size) << i;
    // Every picture of the program is among them.
    for (const QString& file : QDir(svgFolder()).entryList({"*.svg"})) {
        const QString name = file.chopped(4);
        const bool found = std::any_of(pictures.begin(), pictures.end(), [&](const auto& picture) {
            return name == QLatin1String(picture.name);
        });
        QVERIFY2(found, qPrintable(name));
    }
}

void ButtonPicturesTest::preparedPicturesAreTheSvgDrawn()
{
    QFETCH(int, index);
    const PreparedPicture& picture = preparedPictures()[index];
    const QImage drawn =
        drawnFromSvg(QLatin1String(picture.name), QSize(picture.size, picture.size));
    QCOMPARE(drawn.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(preparedImage(picture), drawn);
}

void ButtonPicturesTest::windowTakesPreparedPictures_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("scale 1") << 1.0 << QIcon::Normal;
    QTest::newRow("scale 2") << 2.0 << QIcon::Normal;
    QTest::newRow("scale 1, disabled") << 1.0 << QIcon::Disabled;
    QTest::newRow("scale 2, disabled") << 2.0 << QIcon::Disabled;
}

// Each picture the window's buttons take at scale 1 and 2 is one drawn at build time, equal to
// the SVG drawn at its size; a disabled one is the style's disabled form of it.
void ButtonPicturesTest::windowTakesPreparedPictures()
{
    QFETCH(qreal, scale);
    QFETCH(QIcon::Mode, mode);
    WindowWithEveryPage window;
    TForm1& form = *window.form;

    QStringList names;
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        const QString name = button->icon().name();
        if (name.isEmpty())
            continue;
        names.append(name);
        const QPixmap picture = button->icon().pixmap(button->iconSize(), scale, mode);
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(button->iconSize()));
        const PreparedPicture* prepared = findPrepared(name, picture.width());
        QVERIFY2(prepared, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(picture.width())));
        QImage expected = preparedImage(*prepared);
        QCOMPARE(expected, drawnFromSvg(name, picture.size()));
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            expected = QApplication::style()
                           ->generatedIconPixmap(mode, QPixmap::fromImage(expected), &option)
                           .toImage();
            QVERIFY(expected != preparedImage(*prepared));
        }
        QImage taken = picture.toImage();
        taken.setDevicePixelRatio(1.0);
        QCOMPARE(taken, expected);
    }
    // Every picture of the program is on one of them.
    names.removeDuplicates();
    names.sort();
    QStringList files = QDir(svgFolder()).entryList({"*.svg"}, QDir::Files, QDir::Name);
    for (QString& file : files)
        file.chop(4);
    QCOMPARE(names, files);
    QVERIFY(!svgIconEngineLoaded());
}

void ButtonPicturesTest::otherSizesAreDrawnFromTheSvg_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("20 pixels") << "go-up" << QSize(20, 20) << 1.0;
    QTest::newRow("scale 1.5") << "edit-find" << QSize(14, 14) << 1.5;
    QTest::newRow("print button at 14") << "document-print" << QSize(14, 14) << 1.0;
}

// A size not drawn at build time still has its picture, from the SVG through Qt's SVG icon
// engine, loaded for it.
void ButtonPicturesTest::otherSizesAreDrawnFromTheSvg()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    QWidget parent;
    QPushButton* button =
        makeButton(&parent, "button", QString(), QRect(0, 0, 80, 25), name.toLatin1().constData());
    const QPixmap picture = button->icon().pixmap(size, scale);
    QVERIFY(!picture.isNull());
    QVERIFY(!findPrepared(name, picture.width()));
    QVERIFY(picture.width() >= qRound(size.width() * scale));
    QImage taken = picture.toImage();
    taken.setDevicePixelRatio(1.0);
    QCOMPARE(taken, drawnFromSvg(name, picture.size()));
    QVERIFY(svgIconEngineLoaded());
}

// The window's start-up neither links Qt Svg nor loads its icon engine.
void ButtonPicturesTest::windowStartsWithoutQtSvg()
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fkase.ini")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("1\r\n");
    config.close();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VANTRO_BIN_DIR "/src/app/vantro-setup"),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("--config"), config.fileName(),
                   QStringLiteral("--exit-after-paint")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput().trimmed(), QByteArray("painted"));
    const QByteArray loading = program.readAllStandardError();
    // The loader's trace names every library it opens, Qt's own among them.
    QVERIFY(loading.contains("libQt6Widgets"));
    QVERIFY(!loading.contains("libQt6Svg"));
    QVERIFY(!loading.contains("libqsvgicon"));
}

QTEST_MAIN(ButtonPicturesTest)
#include "tst_buttonpictures.moc"
