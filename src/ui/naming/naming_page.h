#pragma once
// The naming page (公司取名): the owner-and-name strip and the result grid.

#include <QWidget>
#include <array>
#include <future>
#include <optional>
#include <vector>

#include "common/page_context.h"
#include "naming/candidate_grid.h"
#include "naming/candidate_search.h"
#include "naming/name_checks.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmora::ui {
class BirthPlaceRow;
class OwnerPanel;
class StringGrid;
}  // namespace velmora::ui

namespace velmora::naming {

class NamingPage : public QWidget {
    Q_OBJECT
  public:
    NamingPage(ui::PageContext& context, QWidget* parent);

    // Starts reading the scored patterns in the background, so the first
    // search need not wait for them, and reads the birthplace's province
    // list (read sooner if the user reaches for it); the main window calls
    // it once it has painted, to keep the work out of the program's start.
    // Once only.
    void StartBackgroundRead();

    // Writes the grid's header row; the main window calls it when it first shows.
    void WriteGridHeader();

    // The owner row: what it holds, whether it is still untouched, and
    // putting an owner into it.
    calendar::BirthInput owner() const;
    bool ownerIsBlank() const;
    void setOwner(const calendar::BirthInput& owner);

    // The company name as the page has it: prefix, the body of the current
    // grid row (empty without one) and suffix, as typed.
    CompanyName nameParts() const;

    ui::PageContext& Context() { return context_; }

    // The search last run, as it was prepared (none before the first one or
    // after one was stopped by its input).
    const std::optional<PreparedSearch>& lastSearch() const { return search_; }

    // The seed of the order of equal 推荐度; tests fix it, else each search draws one.
    void SetSeed(std::optional<std::uint64_t> seed) { seed_ = seed; }

    // The search texts of the page as they stand.
    SearchInput ReadSearchInput() const;

    // Whether a search has a result to show (none before one ran or after one failed).
    bool hasResult() const { return result_.has_value(); }
    // Why the last search found nothing; empty when it found something.
    std::string emptyReason() const;

    // Shows the next page of the last search's ranking (nothing without a
    // search; the first page after a search); its first row becomes the
    // current one. An empty result shows why in place of the rows.
    void FillNameGrid();
    // Sorts the page shown by a column: numbers by value; the same column
    // again reverses the order.
    void SortShownRows(int column);
    // Empties the data rows; the header row stays.
    void ClearNameGrid();

    // The header and the filled rows of the grid.
    std::vector<std::vector<std::string>> GridTable() const;
    // Writes GridTable() as a workbook; false (and the reason) when the file
    // cannot be written.
    bool ExportGrid(const QString& path, std::string* reason = nullptr) const;

    // Adds the name of data row `row` (1 ..) to the shortlist for the owner
    // in the row, or drops it when it is kept already; its star follows.
    void ToggleKeptRow(int row);
    // Whether data row `row` shows a filled star.
    bool RowIsKept(int row) const;
    // Sets every row's star from the store (the shortlist page may have changed it).
    void MarkKeptRows();

  signals:
    // The owner row's 清空 was clicked: the owner kept from the last run goes too.
    void OwnerCleared();

  private:
    ui::OwnerPanel* owner_;
    ui::BirthPlaceRow* placeRow_;  // the owner's birthplace, under the owner row
    QLineEdit* prefixEdit_;        // region prefix, 100 bytes
    std::array<QLineEdit*, 4>
        fixedCharEdits_;           // characters fixed at positions 1 to 4, 2 bytes each
    QComboBox* nameLengthBox_;     // 二字名 / 三字名 / 四字名
    QLineEdit* suffixEdit_;        // industry suffix, 100 bytes
    QPushButton* searchButton_;    // 马上起名
    QPushButton* showMoreButton_;  // 继续显示
    QPushButton* detailButton_;    // 查看详细
    QPushButton* exportButton_;    // 导出EXCEL
    ui::StringGrid* resultGrid_;
    QTextEdit* baziScratchMemo_;  // hidden scratch buffer of the bazi report

    // Enables the fixed-character edits up to the chosen name length; their
    // texts stay as they are.
    void onNameLengthChanged();
    void onSearchClicked();    // 马上起名
    void onShowMoreClicked();  // 继续显示
    void onDetailClicked();    // 查看详细
    void onExportClicked();    // 导出EXCEL

    void ShowRows();
    // "推荐度 …" of a grid row for the detail window; empty for an empty row.
    std::string RecommendationText(int row) const;
    void ShowStar(int row, bool kept);

    ui::PageContext& context_;
    std::optional<std::uint64_t> seed_;
    std::optional<PreparedSearch> search_;  // what the last search was run with
    std::optional<SearchResult> result_;
    int page_ = -1;                   // the page of the ranking shown
    std::vector<GridRow> shownRows_;  // the page in the grid, in the order shown
    int sortColumn_ = -1;             // the column last sorted by, -1 for result order
    bool sortDescending_ = false;
    // The scored patterns read in the background while the user types; the
    // page waits for the thread when it goes.
    std::future<void> patternsRead_;
};

}  // namespace velmora::naming
