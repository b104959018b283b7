// velmora: the desktop program.

#include <QTimer>

#include "app/main_window.h"
#include "common/handler_guard.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velmora::ui::ApplyProgramLook(app);
    // Ties the window to the installed menu entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The database files are looked at before the window is built: building it
    // reads the place table, which waits for a lock held elsewhere before the
    // user would be told which files are locked or missing. The scan for
    // missing values reads whole tables, so it waits until the window shows.
    const std::string dataFolder = velmora::store::DataFolder();
    const bool told =
        velmora::app::ShowUnreadableDataFiles(dataFolder, velmora::store::CheckDepth::Quick);
    velmora::app::MainWindow window(nullptr, dataFolder);
    window.show();
    if (!told)
        QTimer::singleShot(0, &window, [&dataFolder] {
            velmora::app::ShowUnreadableDataFiles(dataFolder, velmora::store::CheckDepth::Full);
        });
    return app.exec();
}
