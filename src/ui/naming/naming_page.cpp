/*
 * Builds the company-naming page: an input strip for the owner, birthplace, region prefix, fixed
 * characters, name length and industry suffix, and a result grid that shows one page of a search's
 * ranking at a time. A search click reads the inputs, PrepareSearch checks them, and RunSearch
 * fills result_ while search_ keeps the prepared plan; FillNameGrid then advances page_, builds
 * shownRows_, and ShowRows writes them into the grid. Sorting reorders shownRows_ and rewrites the
 * grid the same way. The stars in column 0 mirror the user store's shortlist and are re-read after
 * every fill and after the detail window. Grid row 0 is the header, so shownRows_[k] lands in data
 * row k+1, which is row k of the underlying table widget.
 */
#include "naming/naming_page.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include <string_view>
#include <variant>

#include "base/dates.h"
#include "base/text.h"
#include "common/birth_place_row.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_output.h"
#include "common/string_grid.h"
#include "common/widget_factory.h"
#include "naming/excel_export.h"
#include "naming/name_detail_window.h"
#include "naming/name_notes.h"
#include "naming/shortlist.h"
#include "naming/stroke_patterns.h"
#include "store/connection.h"
#include "store/user_store.h"

namespace velmora::naming {

using namespace velmora::ui;

namespace {

// The byte limit given to MakeEdit for both the prefix edit and the suffix edit.
constexpr int kPrefixBytes = 100;
constexpr int kFixedCharBytes = 2;

// The star in front of a row's number: filled gold while the name is kept.
QIcon StarIcon(bool filled) {
    // A 14×14 transparent pixmap. The polygon alternates ten points between an outer radius of 6.6
    // and an inner radius of 2.7, in steps of π/5 (36°). It starts at −π/2, the top, so the five
    // outer tips fall on even i. The centre sits at (7, 7.4), 0.4 below the pixmap's middle.
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 6.6 : 2.7;
        star << QPointF(7 + r * std::cos(a), 7.4 + r * std::sin(a));
    }
    // Kept: a dark gold outline with a gold fill. Not kept: a grey outline with a transparent
    // fill, so only the border shows.
    p.setPen(QPen(filled ? QColor(0xb0, 0x7a, 0x10) : QColor(0x9a, 0xa7, 0xb5), 1));
    p.setBrush(filled ? QColor(0xf2, 0xb9, 0x2a) : QColor(Qt::transparent));
    p.drawPolygon(star);
    return QIcon(picture);
}

// The item-data role on the number cell that holds whether its star is filled. RowIsKept reads
// this role rather than the icon.
constexpr int kKeptRole = Qt::UserRole + 1;
// The element-fit tooltips go on this column. The static_assert below stops the build if
// kGridHeaders is reordered so that this index no longer names 主体五行.
constexpr int kElementColumn = 5;  // 主体五行
static_assert(std::string_view(kGridHeaders[kElementColumn]) == "主体五行");

}  // namespace

NamingPage::NamingPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("namingPage"));
    // The strip is 143 high, and the result grid is placed at y 143 just below it.
    QFrame* strip = MakeInputStrip(this, 143);
    owner_ = new OwnerPanel(strip);
    // Beside the birthplace row: the owner row itself is full.
    owner_->ShowClearButton(strip, 646, 119);
    connect(owner_, &OwnerPanel::Cleared, this, &NamingPage::OwnerCleared);

    MakeCaptionPlate(strip, QStringLiteral("地区前缀"), 4, 34);
    prefixEdit_ = MakeEdit(strip, QStringLiteral("prefixEdit"), 90, 34, 120, kPrefixBytes);
    MakeNote(strip, PrefixNote(), 216, 34, 472);

    MakeCaptionPlate(strip, QStringLiteral("字词限定"), 4, 62);
    // Left edges of the four one-character edits, about 40 px apart. The name-length box follows
    // at x 251.
    constexpr int kFixedCharLefts[] = {90, 130, 171, 211};
    for (int k = 0; k < 4; ++k)
        fixedCharEdits_[k] = MakeEdit(strip, QStringLiteral("fixedCharEdit%1").arg(k + 1),
                                      kFixedCharLefts[k], 62, 36, kFixedCharBytes);
    nameLengthBox_ =
        MakeCombo(strip, QStringLiteral("nameLengthBox"),
                  {QStringLiteral("二字名"), QStringLiteral("三字名"), QStringLiteral("四字名")},
                  QStringLiteral("二字名"), false, 251, 62, 64);
    MakeNote(strip, QStringLiteral("需固定字说明：如主体名【九万】可以固定为【九】或【万】"), 322,
             62, 366);

    // The rows stand at y 34, 62, 90 and 118. The birthplace row is created before the suffix row
    // but sits below it.
    MakeCaptionPlate(strip, QStringLiteral("出生地点"), 4, 118);
    // The province list waits for the first paint: the row shows nothing chosen.
    placeRow_ = new BirthPlaceRow(context_.data, strip, 90, 117,
                                  BirthPlaceRow::ProvinceList::ReadWhenNeeded);
    owner_->AttachPlaceRow(placeRow_);

    MakeCaptionPlate(strip, QStringLiteral("行业后缀"), 4, 90);
    suffixEdit_ = MakeEdit(strip, QStringLiteral("suffixEdit"), 90, 90, 120, kPrefixBytes);
    MakeNote(strip, SuffixNote(), 216, 90, 472);

    searchButton_ =
        MakeButton(strip, QStringLiteral("searchButton"), QStringLiteral("马上起名"), 692, 5);
    showMoreButton_ =
        MakeButton(strip, QStringLiteral("showMoreButton"), QStringLiteral("继续显示"), 692, 32);
    detailButton_ =
        MakeButton(strip, QStringLiteral("detailButton"), QStringLiteral("查看详细"), 692, 60);
    exportButton_ =
        MakeButton(strip, QStringLiteral("exportButton"), QStringLiteral("导出EXCEL"), 692, 87);
    searchButton_->setProperty("primary", true);
    showMoreButton_->setEnabled(false);

    // Ten column widths, one for each grid column.
    resultGrid_ = new StringGrid(QStringLiteral("resultGrid"), 101,
                                 {43, 163, 170, 57, 57, 58, 55, 56, 54, 50}, 18, this);
    resultGrid_->setGeometry(0, 143, 788, 309);
    resultGrid_->setProperty("resultGrid", true);
    resultGrid_->SetHeaderClickable(true);
    // A header click sorts only the page already shown; see SortShownRows.
    connect(resultGrid_, &StringGrid::HeaderClicked, this, &NamingPage::SortShownRows);
    // A double click on a row is the same as 查看详细.
    connect(resultGrid_, &StringGrid::RowDoubleClicked, detailButton_, &QPushButton::click);
    // A click on a row's number cell, where its star is, keeps or drops the name.
    connect(resultGrid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // cellClicked gives the table widget's 0-based row, and the +1 turns it into the page's
        // data-row number that ToggleKeptRow expects.
        if (col == 0) ui::RunGuarded([this, row] { ToggleKeptRow(row + 1); });
    });

    baziScratchMemo_ = new QTextEdit(this);
    baziScratchMemo_->setObjectName(QStringLiteral("baziScratchMemo"));
    baziScratchMemo_->setReadOnly(true);
    baziScratchMemo_->hide();

    // The box starts at 二字名, and setting the initial index emits no change signal. Edits 3 and 4
    // are therefore disabled here by hand; onNameLengthChanged keeps them in step afterwards.
    fixedCharEdits_[2]->setEnabled(false);
    fixedCharEdits_[3]->setEnabled(false);
    connect(nameLengthBox_, &QComboBox::currentIndexChanged, this,
            ui::Guarded([this] { onNameLengthChanged(); }));
    connect(searchButton_, &QPushButton::clicked, this, ui::Guarded([this] { onSearchClicked(); }));
    connect(showMoreButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onShowMoreClicked(); }));
    connect(detailButton_, &QPushButton::clicked, this, ui::Guarded([this] { onDetailClicked(); }));
    connect(exportButton_, &QPushButton::clicked, this, ui::Guarded([this] { onExportClicked(); }));
}

// ReadProvinces runs on every call. The pattern read is started only once, because a launched
// future stays valid(). std::ref hands the thread context_.data itself rather than a copy.
void NamingPage::StartBackgroundRead() {
    placeRow_->ReadProvinces();
    if (patternsRead_.valid()) return;
    patternsRead_ = std::async(std::launch::async, PreloadStrokePatterns, std::ref(context_.data));
}

// Column labels come from kGridHeaders, one per grid column. Tooltips then go on the name (1),
// element (kElementColumn), score (8) and recommendation (9) headers.
void NamingPage::WriteGridHeader() {
    for (int col = 0; col < resultGrid_->ColCount(); ++col)
        resultGrid_->SetCell(col, 0, QString::fromUtf8(kGridHeaders[static_cast<size_t>(col)]));
    resultGrid_->SetHeaderToolTip(
        1, QStringLiteral("名称前有△的，名称审查有警示（谐音、登记规则或知名品牌），"
                          "鼠标停在名称上可看原因"));
    resultGrid_->SetHeaderToolTip(
        kElementColumn, QStringLiteral("主体各字的五行；鼠标停在某一行上，可看它与法人八字的配合："
                                       "是否补齐所缺五行、含哪些喜用五行、带不带克制喜用的五行"));
    resultGrid_->SetHeaderToolTip(
        8, QStringLiteral("总体评分：62～104分，越高越好。"
                          "总体评分 = 主体笔画组合的格局分（60～100） + 总体笔画的81数理加分"
                          "（吉数4分，半吉3分，其余2分）；名称分析的综合评分与此相同"));
    resultGrid_->SetHeaderToolTip(
        9, QStringLiteral("推荐度 = 总体评分 + 字词分（主体所用词语的可信度，每个词 3×权重1～9，"
                          "首尾字另加1～3） + 五行分（合喜用神的字每个 +2，克喜用神的字每个 -3）；"
                          "结果按推荐度从高到低排列，含克喜用神之字的名字排在最后"));
}

// For example, index 1 (三字名) gives length 3, so edits 0 to 2 are enabled and edit 3 is disabled.
// Text in a disabled edit is still read by ReadSearchInput.
void NamingPage::onNameLengthChanged() {
    // Characters in the name body: 2, 3 or 4.
    const int length = nameLengthBox_->currentIndex() + 2;
    for (int k = 0; k < 4; ++k) fixedCharEdits_[k]->setEnabled(k < length);
}

calendar::BirthInput NamingPage::owner() const { return owner_->ReadBirthInput(); }

bool NamingPage::ownerIsBlank() const { return owner_->IsBlank(); }

void NamingPage::setOwner(const calendar::BirthInput& owner) { owner_->SetOwner(owner); }

// The body comes from column 4 of the current row. When the current row is the header or there is
// none, Row() is 0 or less and the body is empty. The prefix and suffix are not trimmed here.
CompanyName NamingPage::nameParts() const {
    const int row = resultGrid_->Row();
    return {prefixEdit_->text().toStdString(),
            row > 0 ? Trim(resultGrid_->Cell(4, row).toStdString()) : std::string(),
            suffixEdit_->text().toStdString()};
}

SearchInput NamingPage::ReadSearchInput() const {
    SearchInput input;
    input.birth = owner_->ReadBirthInput();
    input.Prefix = prefixEdit_->text().toStdString();
    input.Suffix = suffixEdit_->text().toStdString();
    // Same mapping as onNameLengthChanged: combo index 0 to 2 becomes a length of 2 to 4.
    input.Length = nameLengthBox_->currentIndex() + 2;
    for (int k = 0; k < 4; ++k) input.FixedChars[k] = fixedCharEdits_[k]->text().toStdString();
    return input;
}

void NamingPage::onSearchClicked() {
    const SearchInput input = ReadSearchInput();
    // A date or time that does not convert raises here, before anything changes.
    auto prepared = PrepareSearch(context_.data, input, Today());
    // PrepareSearch returns either a SearchStop or a PreparedSearch. A stop caused by the owner's
    // input gets the short message, and the surname edit gets focus when that field is at fault.
    // Every other stop reason gets an information box. Either way the grid, result_ and search_
    // stay as they were.
    if (const auto* stop = std::get_if<SearchStop>(&prepared)) {
        const QString message = QString::fromStdString(stop->Problem.Message);
        if (stop->Reason == SearchStop::Kind::OwnerInput) {
            ShowMsg(message, this);
            if (stop->Problem.Focus == bazi::InputFocus::Surname) owner_->FocusSurname();
        } else {
            QMessageBox::information(this, QStringLiteral("信息提示"), message, QMessageBox::Ok);
        }
        return;
    }

    searchButton_->setEnabled(false);
    // The button comes back also when the query fails; the grid keeps its page then.
    struct Reenable {
        QPushButton* button;
        ~Reenable() { button->setEnabled(true); }
    } reenable{searchButton_};
    // A failed search leaves no result behind; the grid keeps its page.
    result_.reset();
    search_.reset();
    PreparedSearch& search = std::get<PreparedSearch>(prepared);
    // A seed fixed through SetSeed wins; otherwise each search draws a fresh one. It is stored in
    // the plan, so lastSearch() shows the seed that was used.
    search.Plan.Seed = seed_ ? *seed_ : RandomSeed();
    result_ = RunSearch(context_.data, search);
    // The plan is moved into search_ only after RunSearch has used it.
    search_ = std::move(search);
    // Set to −1 so that FillNameGrid's increment shows page 0.
    page_ = -1;
    FillNameGrid();
}

void NamingPage::onShowMoreClicked() { FillNameGrid(); }

// Each call shows the page after the one shown; with no result or search it does nothing. Row
// numbers continue across pages: page 2 starts at 2 × kRowsPerPage + 1.
void NamingPage::FillNameGrid() {
    if (!result_ || !search_) return;
    ++page_;
    shownRows_ =
        BuildNamePage(result_->Page(page_), page_ * SearchResult::kRowsPerPage + 1, *search_,
                      prefixEdit_->text().toStdString(), suffixEdit_->text().toStdString());
    // 继续显示 stays usable only while a page after this one exists.
    showMoreButton_->setEnabled(result_->HasPageAfter(page_));
    // Warned rows get kWarningMark on FullName here, before ShowRows tests for it to decide which
    // name cells get a warning tooltip.
    MarkWarnedRows(shownRows_, NameChecks::Of(context_.data), prefixEdit_->text().toStdString(),
                   suffixEdit_->text().toStdString());
    // A new page is shown in result order. Because sortColumn_ is −1, the next header click on any
    // column sorts ascending.
    sortColumn_ = -1;
    ShowRows();
    if (result_->empty()) {
        // Why nothing was found stands where the rows would.
        resultGrid_->SetCell(1, 1, QString::fromStdString(result_->EmptyReason()));
        // The reason sits in data row 1, column 1. The span and the 54-px height apply to that
        // same row (widget row 0) across every column but the number column, and ClearNameGrid
        // undoes both on the next show.
        resultGrid_->setSpan(0, 1, 1, kGridColumns - 1);
        resultGrid_->setWordWrap(true);
        resultGrid_->setRowHeight(0, 54);
    }
}

std::string NamingPage::emptyReason() const {
    // Empty both before any search and when the last search found names.
    return result_ && result_->empty() ? result_->EmptyReason() : std::string();
}

// Out-of-range columns and an empty page are ignored. Example: the first click on column 8 sorts
// ascending, a second click on 8 sorts descending, a third sorts ascending again, and a click on
// another column starts that column ascending.
void NamingPage::SortShownRows(int column) {
    if (column < 0 || column >= kGridColumns || shownRows_.empty()) return;
    sortDescending_ = column == sortColumn_ && !sortDescending_;
    sortColumn_ = column;
    SortGridRows(shownRows_, column, sortDescending_);
    ShowRows();
}

// Rebuilds the grid from shownRows_: cells and tooltips for each shown row, tooltips cleared on
// rows left unused, then stars and the current row.
void NamingPage::ShowRows() {
    ClearNameGrid();
    const NameChecks* checks = &NameChecks::Of(context_.data);
    for (size_t k = 0; k < shownRows_.size(); ++k) {
        const GridRow& shown = shownRows_[k];
        const int row = static_cast<int>(k) + 1;
        const auto cells = GridCells(shown);
        for (int col = 0; col < kGridColumns; ++col)
            resultGrid_->SetCell(col, row, QString::fromStdString(cells[static_cast<size_t>(col)]));
        // A marked row says why when the pointer rests on its name.
        const bool marked = shown.FullName.starts_with(kWarningMark);
        resultGrid_->SetCellToolTip(1, row,
                                    marked ? QString::fromStdString(NameWarnings(
                                                 *checks, prefixEdit_->text().toStdString(),
                                                 shown.Body, suffixEdit_->text().toStdString()))
                                           : QString());
        // How the body's elements fit the owner, where its elements stand.
        resultGrid_->SetCellToolTip(kElementColumn, row, QString::fromStdString(shown.ElementFit));
    }
    // A shorter page would otherwise leave an earlier page's tooltips on rows that are now empty.
    for (int row = static_cast<int>(shownRows_.size()) + 1; row < resultGrid_->RowCount(); ++row) {
        resultGrid_->SetCellToolTip(1, row, QString());
        resultGrid_->SetCellToolTip(kElementColumn, row, QString());
    }
    MarkKeptRows();
    // As in a grid that always has a current row: 查看详细 works without a click.
    if (!shownRows_.empty()) resultGrid_->SetRow(1);
}

// row is a data-row number (1 and up), so the widget item is at row − 1. Rows past the shown page
// get no icon, a false role and no tooltip, so an empty row can never look kept. A missing item is
// skipped.
void NamingPage::ShowStar(int row, bool kept) {
    QTableWidgetItem* cell = resultGrid_->item(row - 1, 0);
    if (!cell) return;
    const bool used = row <= static_cast<int>(shownRows_.size());
    cell->setIcon(used ? StarIcon(kept) : QIcon());
    cell->setData(kKeptRole, used && kept);
    cell->setToolTip(!used  ? QString()
                     : kept ? QStringLiteral("已收藏；点击从候选名单去掉")
                            : QStringLiteral("点击收藏到候选名单"));
}

// Every grid row is checked, including empty ones, whose blank body makes them unkept. The lookup
// uses the owner now in the owner row and the trimmed prefix and suffix, so editing those fields
// changes which stars are filled on the next call. With no user store, every star is hollow.
void NamingPage::MarkKeptRows() {
    const calendar::BirthInput birth = owner_->ReadBirthInput();
    const store::OwnerRecord owner = OwnerRecordOf(birth);
    const std::string prefix = Trim(prefixEdit_->text().toStdString());
    const std::string suffix = Trim(suffixEdit_->text().toStdString());
    for (int row = 1; row < resultGrid_->RowCount(); ++row) {
        const std::string body = Trim(resultGrid_->Cell(4, row).toStdString());
        const bool kept = context_.userStore && !body.empty() &&
                          context_.userStore->FindName(prefix, body, suffix, owner).has_value();
        ShowStar(row, kept);
    }
}

// False when the row has no item or the role was never set.
bool NamingPage::RowIsKept(int row) const {
    const QTableWidgetItem* cell = resultGrid_->item(row - 1, 0);
    return cell && cell->data(kKeptRole).toBool();
}

// Only rows on the shown page count. ToggleKept returns the new state, which both the star and the
// status line follow.
void NamingPage::ToggleKeptRow(int row) {
    if (row < 1 || row > static_cast<int>(shownRows_.size())) return;
    if (!context_.userStore) {
        ShowMsg(QStringLiteral("用户数据文件不可用，无法收藏名称。"), this);
        return;
    }
    const std::string body = Trim(resultGrid_->Cell(4, row).toStdString());
    if (body.empty()) return;
    const bool kept =
        ToggleKept(*context_.userStore, context_.data, prefixEdit_->text().toStdString(), body,
                   suffixEdit_->text().toStdString(), owner_->ReadBirthInput());
    ShowStar(row, kept);
    context_.ShowStatus(kept ? QStringLiteral("已加入候选名单：") + QString::fromStdString(body)
                             : QStringLiteral("已从候选名单去掉：") + QString::fromStdString(body));
}

// Widget row 0 takes back the height of row 1, undoing the tall empty-result row. ClearRows leaves
// the header row in place.
void NamingPage::ClearNameGrid() {
    resultGrid_->clearSpans();
    resultGrid_->setRowHeight(0, resultGrid_->rowHeight(1));
    resultGrid_->ClearRows();
}

void NamingPage::onDetailClicked() {
    const int row = resultGrid_->Row();
    // 0 or less means the header or no current row.
    if (row < 1) return;
    const std::string body = Trim(resultGrid_->Cell(4, row).toStdString());
    if (body.empty()) return;
    calendar::BirthInput birth = owner_->ReadBirthInput();
    // The names are trimmed before the detail window gets them, and so are the prefix and suffix
    // passed below.
    birth.Surname = Trim(birth.Surname);
    birth.GivenName = Trim(birth.GivenName);
    OpenNameDetail(
        this, context_.data, birth,
        {Trim(prefixEdit_->text().toStdString()), body, Trim(suffixEdit_->text().toStdString())},
        RecommendationText(row), context_.userStore);
    // The window may have kept or dropped the name.
    MarkKeptRows();
}

// Example: Recommendation 95, Score 88, Body 九万 and Number 3 give "推荐度 95（总体评分 88，九万在本次起名结果中排第 3
// 位）". Number is the rank in the result, so after a sort it differs from the grid row.
std::string NamingPage::RecommendationText(int row) const {
    if (row < 1 || static_cast<size_t>(row) > shownRows_.size()) return {};
    const GridRow& shown = shownRows_[static_cast<size_t>(row) - 1];
    return "推荐度 " + std::to_string(shown.Recommendation) + "（总体评分 " +
           std::to_string(shown.Score) + "，" + shown.Body + "在本次起名结果中排第 " +
           std::to_string(shown.Number) + " 位）";
}

// Row 0, the header, is always kept. A data row is kept when any of its cells holds more than
// blanks, so an empty result's reason row is kept too.
std::vector<std::vector<std::string>> NamingPage::GridTable() const {
    std::vector<std::vector<std::string>> table;
    for (int row = 0; row < resultGrid_->RowCount(); ++row) {
        std::vector<std::string> cells;
        bool filled = false;
        for (int col = 0; col < resultGrid_->ColCount(); ++col) {
            cells.push_back(resultGrid_->Cell(col, row).toStdString());
            filled = filled || !Trim(cells.back()).empty();
        }
        if (row == 0 || filled) table.push_back(std::move(cells));
    }
    return table;
}

bool NamingPage::ExportGrid(const QString& path, std::string* reason) const {
    return WriteGridWorkbook(path.toStdString(), GridTable(), reason);
}

void NamingPage::onExportClicked() {
    // Only the header would be written.
    if (GridTable().size() <= 1) {
        ShowMsg(QStringLiteral("没有可导出的数据!"), this);
        return;
    }
    // Qt's own overwrite question would look at the name before ".xlsx" is
    // added; ConfirmReplace asks about the file really written.
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出EXCEL"),
        QDir(SaveStartFolder()).filePath(QStringLiteral("起名结果.xlsx")),
        QStringLiteral("Excel 工作簿 (*.xlsx)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return;
    // The extension is added when missing; "A.XLSX" is kept as typed.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (!ConfirmReplace(path, this)) return;
    std::string reason;
    if (!ExportGrid(path, &reason)) {
        ShowMsg(SaveFailedText(path, QString::fromStdString(reason)), this);
        return;
    }
    // The folder is remembered only after a successful write.
    RememberSaveFolder(path);
    context_.ShowStatus(SavedText(path));
}

}  // namespace velmora::naming
