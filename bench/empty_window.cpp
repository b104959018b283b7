// The reference for the desktop's start: an empty, borderless 800x590 Qt
// window and nothing else, started and mapped the same way as velmora.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(800, 590);
    window.show();
    return app.exec();
}
