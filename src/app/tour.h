#pragma once

#include <QObject>
#include <QString>

namespace vantro {

class TForm1;

// The user guide's pictures, taken from the real window on a register (the simulator): the
// window at start, the search for the register, after reading the articles, with a changed cell,
// the departments read, the search dialog and a notice. Each is saved as DIR/NAME.png; the window
// closes after the last.
class ScreenshotTour : public QObject
{
    Q_OBJECT
public:
    ScreenshotTour(TForm1* window, const QString& dir, int articles);
    void start();

signals:
    void failed(const QString& error);

private:
    void save(QWidget* widget, const char* name);
    void findRegister();
    void readArticles();
    void changeAndReadDepartments();
    void dialogsAndEnd();

    TForm1* m_window;
    QString m_dir;
};

} // namespace vantro
