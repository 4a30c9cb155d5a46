// The message dialog shows no caption, in either of the titles an X window manager may show:
// WM_NAME and _NET_WM_NAME (the one desktop window managers use), read back with xprop. Runs
// on an X server (ctest starts it under xvfb-run); elsewhere there is nothing to read.

#include "app/messagedialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vantro;

class DialogCaptionTest : public QObject
{
    Q_OBJECT
private slots:
    void noticeHasNoCaption();
};

void DialogCaptionTest::noticeHasNoCaption()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server");
    QCoreApplication::setApplicationName(QStringLiteral("vantro-setup"));
    TDialog dialog;
    dialog.ShowDialog(QStringLiteral("Информација !!!"), QStringLiteral("Текст"));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(dialog.winId()), QStringLiteral("WM_NAME"),
                 QStringLiteral("_NET_WM_NAME")});
    QVERIFY(xprop.waitForFinished(10000));
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput());
    for (const char* property : {"WM_NAME", "_NET_WM_NAME"}) {
        // xprop writes an empty text without its quotes.
        const QRegularExpression line(
            QStringLiteral("^%1\\([A-Z0-9_]+\\) = \"?(.*?)\"?$").arg(QLatin1String(property)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(output);
        QVERIFY2(match.hasMatch(), qPrintable(output));
        QVERIFY2(match.captured(1).trimmed().isEmpty(), qPrintable(output));
    }
}

QTEST_MAIN(DialogCaptionTest)
#include "tst_dialogcaption.moc"
