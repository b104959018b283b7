// velmora: the desktop program.

#include <QDBusConnection>
#include <future>

#include "app/main_window.h"
#include "common/handler_guard.h"

int main(int argc, char** argv) {
    // The quick look at the database files and the background picture need
    // no window system: a thread of their own reads them while Qt starts.
    const std::string dataFolder = velmora::store::DataFolder();
    std::future<velmora::app::EarlyReads> early =
        std::async(std::launch::async, velmora::app::ReadBeforeWindow, dataFolder);
    QApplication app(argc, argv);
    // Qt's accessibility bridge asks for the session bus while the window is
    // being built and waits for the answer (without a bus, for a failed try
    // to launch one). Asked here first, the answer comes while the fonts load.
    std::future<void> bus = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
    velmora::ui::ApplyProgramLook(app);
    // Ties the window to the installed menu entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The database files are looked at before the window is built: building it
    // reads the place table, which waits for a lock held elsewhere before the
    // user would be told which files are locked or missing. The scan for
    // missing values reads whole tables, so it waits until the window has
    // been painted.
    velmora::app::EarlyReads reads = early.get();
    const bool told = velmora::app::ShowDataProblem(reads.dataProblem);
    velmora::app::MainWindow window(nullptr, dataFolder, std::move(reads.background));
    if (!told)
        QObject::connect(
            &window, &velmora::app::MainWindow::FirstPainted, &window,
            [&dataFolder] {
                velmora::app::ShowUnreadableDataFiles(dataFolder, velmora::store::CheckDepth::Full);
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    window.show();
    return app.exec();
}
