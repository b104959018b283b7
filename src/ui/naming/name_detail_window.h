#pragma once
// 名称分析: the detail window of one candidate. It carries its own owner row
// and name-part edits, prefilled from the naming page and the chosen grid row,
// and writes the company-name analysis into its own (editable) memo.

#include <QDialog>
#include <memory>
#include <string>

#include "calendar/lunar_calendar.h"
#include "common/report_output.h"
#include "naming/name_checks.h"
#include "store/query.h"
#include "store/user_store.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::ui {
class ChartPanel;
class OwnerPanel;
class ReportMemo;
}  // namespace velmora::ui

namespace velmora::naming {

class NameDetailWindow : public QDialog {
    Q_OBJECT
  public:
    explicit NameDetailWindow(QWidget* parent);
    ~NameDetailWindow() override;

    // With a store the window offers 收藏 (keep or drop the name as it
    // stands in the edits, for the owner in the row); without one it is hidden.
    void SetUserStore(store::UserStore* userStore);

  private slots:
    void onAnalyseClicked();
    void onKeepClicked();  // 收藏 / 取消收藏

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    friend std::unique_ptr<NameDetailWindow> CreateNameDetail(QWidget* parent,
                                                              const calendar::BirthInput& owner,
                                                              const CompanyName& name,
                                                              const std::string& recommendation,
                                                              store::UserStore* userStore);

    ui::OwnerPanel* owner_;
    QLineEdit* prefixEdit_;
    QLineEdit* mainBodyEdit_;  // the short name (the candidate)
    QLineEdit* suffixEdit_;
    QPushButton* analyseButton_;  // 名称分析
    QPushButton* printButton_;    // 打印
    QPushButton* saveButton_;     // 保存
    QPushButton* exitButton_;     // 退出
    QPushButton* keepButton_;     // 收藏 / 取消收藏
    ui::ReportMemo* reportMemo_;
    ui::ChartPanel* chartPanel_;  // the owner's elements with the name's added
    QLabel* statusLine_;
    ui::SharedSaveDialog saveDialog_{this};

    store::Query strokeQuery_;   // strokes (Vudazod)
    store::Query readingQuery_;  // namefx readings (KelFile)
    store::UserStore* userStore_ = nullptr;

    void ShowKeptState();
};

// The window prefilled with the owner (birthplace, longitude and the leap
// month included, so the report follows them) and the name's parts; not shown
// yet. `recommendation` is the line shown under the report (the 推荐度 of the
// grid row it was opened from; empty for none). With a user store it offers 收藏.
std::unique_ptr<NameDetailWindow> CreateNameDetail(QWidget* parent,
                                                   const calendar::BirthInput& owner,
                                                   const CompanyName& name,
                                                   const std::string& recommendation = {},
                                                   store::UserStore* userStore = nullptr);

// Creates the window as above and shows it modally until it closes.
void OpenNameDetail(QWidget* parent, const calendar::BirthInput& owner, const CompanyName& name,
                    const std::string& recommendation = {}, store::UserStore* userStore = nullptr);

}  // namespace velmora::naming
