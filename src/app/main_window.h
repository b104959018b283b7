#pragma once
// The main window: a borderless 800 x 590 frame whose background picture
// draws the title strip and the toolbar; transparent click areas over the
// picture switch between the eight pages.

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calendar/lunar_calendar.h"
#include "common/page_context.h"
#include "common/report_output.h"
#include "store/connection.h"
#include "store/data_check.h"
#include "store/data_context.h"

class QLabel;
class QStackedWidget;
class QToolButton;

namespace velmora::naming {
class NamingPage;
class AnalysisPage;
class ShortlistPage;
}  // namespace velmora::naming
namespace velmora::store {
class UserStore;
}  // namespace velmora::store
namespace velmora::bazi {
class BaziPage;
}
namespace velmora::calendar {
class AlmanacPage;
class OpeningDayPage;
}  // namespace velmora::calendar
namespace velmora::tools {
class DreamPage;
class ToolsPage;
}  // namespace velmora::tools

namespace velmora::app {

// At start-up: when a database file is missing or unreadable, one box names
// each such file and the command that rebuilds them. True when it was shown.
bool ShowUnreadableDataFiles(const std::string& folder,
                             store::CheckDepth depth = store::CheckDepth::Full);

// What the start reads before the window is built, none of it needing the
// window system: the quick look at the database files (the message about
// them, if any) and the background picture. The desktop reads them on a
// thread of its own while Qt starts.
struct EarlyReads {
    std::optional<std::string> dataProblem;
    QImage background;
};
EarlyReads ReadBeforeWindow(const std::string& dataFolder);

// Shows the message of ReadBeforeWindow's look at the files; true when there was one.
bool ShowDataProblem(const std::optional<std::string>& problem);

// Opens the user's store at `path`. When it is damaged, `askReplace` gets the
// message (naming the file) and decides whether the old file is moved aside
// and a fresh store made; without a store (declined or failed) the program
// goes on and `told` gets what the user should know. Null then.
std::unique_ptr<store::UserStore> OpenUserStore(
    const std::string& path, const std::function<bool(const QString& message)>& askReplace,
    const std::function<void(const QString& message)>& told);

// The question OpenUserStore asks at start-up; tests put in their own answer.
void SetStoreQuestion(std::function<bool(const QString& message)> askReplace);

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // The window reads the databases of `dataFolder` through its one data
    // context; it loads its background picture itself unless given one.
    explicit MainWindow(QWidget* parent = nullptr, std::string dataFolder = store::DataFolder(),
                        QImage background = QImage());
    ~MainWindow() override;

    ui::MainQueries& Queries() { return queries_; }
    store::DataContext& Data() { return data_; }

    // Opens the short manual (F1, 帮助), or brings it to the front.
    void ShowHelp();

    // The pages. Only the naming page is built with the window; each other
    // page is built when it is first shown or first asked for here.
    naming::NamingPage& namingPage() { return *namingPage_; }
    naming::AnalysisPage& analysisPage();
    bazi::BaziPage& baziPage();
    calendar::OpeningDayPage& openingDayPage();
    calendar::AlmanacPage& almanacPage();
    tools::DreamPage& dreamPage();
    tools::ToolsPage& toolsPage();
    naming::ShortlistPage& shortlistPage();

  signals:
    // The window has been painted for the first time (sent once, while that
    // paint is under way: a queued connection runs after it).
    void FirstPainted();

  private slots:
    void onMinimizeClicked();  // minimise
    void onCloseClicked();     // close sequence

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* background_;                 // the background picture
    QWidget* titleStrip_;                // title strip: pressing it moves the window
    QToolButton* minimizeButton_;        // 最小化
    QToolButton* closeButton_;           // 关闭
    QToolButton* helpButton_;            // 帮助: the manual
    QToolButton* namingPageButton_;      // 公司取名
    QToolButton* analysisPageButton_;    // 名字分析
    QToolButton* baziPageButton_;        // 生辰八字
    QToolButton* openingDayPageButton_;  // 开张吉日
    QToolButton* almanacPageButton_;     // 本日黄历
    QToolButton* dreamPageButton_;       // 解梦大全
    QToolButton* toolsPageButton_;       // 其他功能
    QToolButton* shortlistPageButton_;   // 候选名单
    QStackedWidget* pageStack_;
    QLabel* statusStrip_;  // over the bottom strip of the picture: where a save went
    naming::NamingPage* namingPage_ = nullptr;
    naming::AnalysisPage* analysisPage_ = nullptr;  // this and the pages below: once built
    bazi::BaziPage* baziPage_ = nullptr;
    calendar::OpeningDayPage* openingDayPage_ = nullptr;
    calendar::AlmanacPage* almanacPage_ = nullptr;
    tools::DreamPage* dreamPage_ = nullptr;
    tools::ToolsPage* toolsPage_ = nullptr;
    naming::ShortlistPage* shortlistPage_ = nullptr;

    void StartUp();
    void OnFirstShow();
    void BuildFrame(QImage background);
    void BuildPages();
    void AddPage(QWidget* page);
    void WireToolWindows();
    void ShowPage(QWidget* page);
    void RememberOwner(QWidget* page);
    void CarryOwnerTo(QWidget* page);
    void OpenStore();
    void ForgetOwner();

    store::DataContext data_;
    ui::MainQueries queries_;
    ui::SharedSaveDialog saveDialog_{this};
    ui::PageContext context_;
    bool shown_once_ = false;
    std::optional<calendar::BirthInput> lastOwner_;  // the owner last typed on a page
    std::unique_ptr<store::UserStore> userStore_;    // null while it cannot be used
    bool painted_once_ = false;
    QPointer<QDialog> helpWindow_;  // the open manual, if any
};

}  // namespace velmora::app
