// velmora: the desktop program.

#include "app/main_window.h"
#include "common/handler_guard.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velmora::ui::ApplyProgramLook(app);
    // Ties the window to the installed menu entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The database files are looked at before the window is built: building it
    // reads the place table, which waits for a lock held elsewhere before the
    // user would be told which files are locked or missing.
    velmora::app::ShowUnreadableDataFiles();
    velmora::app::MainWindow window;
    window.show();
    return app.exec();
}
