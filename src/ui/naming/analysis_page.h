#pragma once
// The company-name analysis page (名字分析): its own owner row, the three
// parts of the company name, and the report memo.

#include <QWidget>
#include <string>

#include "calendar/lunar_calendar.h"
#include "common/page_context.h"

class QLineEdit;
class QPushButton;

namespace velmora::ui {
class ChartPanel;
class OwnerPanel;
class ReportMemo;
}  // namespace velmora::ui

namespace velmora::naming {

class AnalysisPage : public QWidget {
    Q_OBJECT
  public:
    AnalysisPage(ui::PageContext& context, QWidget* parent);

    ui::PageContext& Context() { return context_; }

    // The owner row: what it holds, whether it is still untouched, and
    // putting an owner into it.
    calendar::BirthInput owner() const;
    bool ownerIsBlank() const;
    void setOwner(const calendar::BirthInput& owner);
    // Fills the prefix, short-name and suffix edits that are still empty.
    void fillEmptyNameParts(const std::string& prefix, const std::string& body,
                            const std::string& suffix);
  signals:
    void ReturnToNaming();
    // The owner row's 清空 was clicked: the owner kept from the last run goes too.
    void OwnerCleared();

  private:
    // 分析: validates the input and writes the report into reportMemo_.
    void onAnalyseClicked();

    ui::OwnerPanel* owner_;
    QLineEdit* prefixEdit_;       // region prefix, 100 bytes
    QLineEdit* mainBodyEdit_;     // short name (main body), 8 bytes
    QLineEdit* suffixEdit_;       // industry suffix, 100 bytes
    QPushButton* analyseButton_;  // 分析
    QPushButton* printButton_;    // 打印
    QPushButton* saveButton_;     // 保存
    QPushButton* backButton_;     // 返回起名
    ui::ReportMemo* reportMemo_;
    ui::ChartPanel* chartPanel_;  // the owner's elements with the name's added

    ui::PageContext& context_;
};

}  // namespace velmora::naming
