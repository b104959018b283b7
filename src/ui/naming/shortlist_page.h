#pragma once
// 候选名单: the names the owner kept, with score, elements and the checks of
// the moment; the note editable; remove, open the detail report, compare two
// to four side by side, export to a workbook, print, import a text file.

#include <QWidget>
#include <functional>
#include <vector>

#include "calendar/lunar_calendar.h"
#include "store/user_store.h"
#include "common/page_context.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace velmora::naming {

class ShortlistPage : public QWidget {
    Q_OBJECT
  public:
    ShortlistPage(ui::PageContext& context, QWidget* parent);

    // What imported names are kept with: the naming page's owner, prefix and suffix.
    struct ImportDefaults {
        calendar::BirthInput owner;
        std::string prefix;
        std::string suffix;
    };
    void SetImportDefaults(std::function<ImportDefaults()> defaults) {
        importDefaults_ = std::move(defaults);
    }

    // Reads the list from the store again (the main window calls it whenever
    // the page is shown).
    void Reload();
    // The names in the table, in its order.
    const std::vector<store::KeptName>& Names() const { return names_; }
    // Ticks or unticks a row (0 ..) for the comparison.
    void SetCompared(int row, bool compared);

    bool ExportTo(const QString& path, std::string* reason = nullptr) const;
    void PrintTo(QPrinter& printer) const;
    // Adds the usable names of a text file for the owner of the naming page;
    // returns the messages of the lines that were skipped.
    QStringList ImportFrom(const QString& path);

  private slots:
    void onRemoveClicked();   // 删除
    void onDetailClicked();   // 查看详细
    void onCompareClicked();  // 名称对比
    void onExportClicked();   // 导出EXCEL
    void onPrintClicked();    // 打印
    void onImportClicked();   // 导入名单

  private:
    QLabel* summaryLine_;
    QPushButton* detailButton_;
    QPushButton* compareButton_;
    QPushButton* removeButton_;
    QPushButton* importButton_;
    QPushButton* exportButton_;
    QPushButton* printButton_;
    QTableWidget* shortlistTable_;

    ui::PageContext& context_;
    std::function<ImportDefaults()> importDefaults_;
    std::vector<store::KeptName> names_;
    bool filling_ = false;  // true while Reload writes the table

    bool StoreAtHand();
    int CurrentRow() const;
    void onCellChanged(int row, int col);
};

}  // namespace velmora::naming
