// The buttons' pictures come with the program: a desktop's icon theme changes none of them. A
// program of its own, so that the theme is in place before the first picture is made.

#include "app/articlepage.h"
#include "app/mainwindow.h"
#include "link/fakeserialline.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vantro;

class ButtonPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noPictureComesFromTheTheme();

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
    QTemporaryDir dir;
    FakeSerialLine line;
    FakeSerialLine scanner;
    MainWindowOptions options;
    options.registerLine = &line;
    options.scannerLine = &scanner;
    options.listPorts = [] { return QList<SerialPortEntry>(); };
    options.configPath = dir.filePath(QStringLiteral("fkase.ini"));
    TForm1 form(options);
    form.show();
    form.BtnTabOdeljenja->click();
    form.BtnTabOperateri->click();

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

QTEST_MAIN(ButtonPicturesTest)
#include "tst_buttonpictures.moc"
