// Draws the buttons' SVG pictures at build time into premultiplied ARGB32 data for the window.
//   bakepictures OUTPUT.cpp FILE.svg@SIZE[,SIZE...] ...
// Each picture is drawn as the window drew it at first paint: a transparent pixmap of SIZE
// pixels square, the SVG rendered over all of it, so the window's pixels stay the same.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

QImage drawPicture(const QString& path, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(path).render(&painter, QRectF(QPointF(), QSizeF(pixmap.size())));
    painter.end();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

int fail(const QString& message)
{
    std::fprintf(stderr, "bakepictures: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A pixmap needs a GUI application; the build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return fail(QStringLiteral("usage: bakepictures OUTPUT.cpp FILE.svg@SIZE[,SIZE...] ..."));

    QString text;
    QTextStream out(&text);
    out << "// Made by bakepictures from the buttons' SVG files at build time.\n"
           "#include \"app/buttonpictures/preparedpictures.h\"\n\n"
           "namespace vantro {\n\nnamespace {\n\n";
    QStringList entries;
    for (const QString& arg : args.mid(1)) {
        const qsizetype at = arg.lastIndexOf(u'@');
        if (at < 0)
            return fail(QStringLiteral("no sizes in '%1'").arg(arg));
        const QString path = arg.left(at);
        if (!QSvgRenderer(path).isValid())
            return fail(QStringLiteral("'%1' is no SVG picture").arg(path));
        const QString name = QFileInfo(path).completeBaseName();
        for (const QString& field : arg.mid(at + 1).split(u',')) {
            bool ok = false;
            const int size = field.toInt(&ok);
            if (!ok || size < 1 || size > 256)
                return fail(QStringLiteral("bad size '%1' in '%2'").arg(field, arg));
            const QImage image = drawPicture(path, size);
            const QString array = QStringLiteral("picture%1").arg(entries.size());
            out << "const std::uint32_t " << array << "[] = {";
            for (int y = 0; y < size; ++y) {
                const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
                for (int x = 0; x < size; ++x)
                    out << ((y * size + x) % 8 ? " " : "\n    ") << "0x"
                        << QString::number(line[x], 16).rightJustified(8, u'0') << "u,";
            }
            out << "\n};\n\n";
            entries.append(
                QStringLiteral("    {\"%1\", %2, %3},\n").arg(name).arg(size).arg(array));
        }
    }
    out << "const PreparedPicture table[] = {\n"
        << entries.join(QString()) << "};\n\n"
        << "} // namespace\n\n"
           "std::span<const PreparedPicture> preparedPictures()\n{\n    return table;\n}\n\n"
           "} // namespace vantro\n";
    out.flush();

    QSaveFile file(args.first());
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return fail(QStringLiteral("cannot write '%1'").arg(args.first()));
    return 0;
}
