// velmora: the desktop program.

#include <fontconfig/fontconfig.h>

#include <QDBusConnection>
#include <future>

#include "app/main_window.h"
#include "common/handler_guard.h"

int main(int argc, char** argv) {
    // Fontconfig reads its configuration (some dozens of XML files, a quarter
    // of the start's work before the window) the first time a font is asked
    // for. Qt asks for none before the program's look is set, so a thread of
    // its own reads it while Qt starts.
    std::future<FcBool> fonts = std::async(std::launch::async, FcInit);
    // The quick look at the database files and the background picture need
    // no window system: a thread of their own reads them while Qt starts.
    const std::string dataFolder = velmora::store::DataFolder();
    std::future<velmora::app::EarlyReads> early =
        std::async(std::launch::async, velmora::app::ReadBeforeWindow, dataFolder);
    QApplication app(argc, argv);
    // Qt's accessibility bridge asks for the session bus while the window is
    // being shown and waits for the answer (without a bus, for a failed try
    // to launch one). Asked here first, the answer comes while the window is
    // built.
    std::future<void> bus = std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
    // The look lists the installed fonts: the configuration is read by then,
    // and read once (never by two threads at the same time).
    fonts.wait();
    velmora::ui::ApplyProgramLook(app);
    // Ties the window to the installed menu entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    // The database files are looked at before the window is built: building it
    // reads the user's store and a kept owner's birthplace, and the place
    // table is read right after the first paint; either waits for a lock held
    // elsewhere before the user would be told which files are locked or
    // missing. The scan for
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
