/*
 * Lists the user store's kept names in a table, with a compare tick, derived columns and an
 * editable note, and offers detail, compare, remove, import, export and print. Reload refreshes
 * everything: it copies the store's names into names_ and rebuilds every row, so after it table
 * row r shows names_[r]. filling_ is set during the rebuild so that onCellChanged ignores the
 * changes it causes. Handlers that change the store call Reload afterwards. Handlers that need a
 * selection go through CurrentRow, and those that write go through StoreAtHand, which shows a
 * message when there is no user store.
 */
#include "naming/shortlist_page.h"

#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>

#include "base/dates.h"
#include "base/text.h"
#include "naming/excel_export.h"
#include "naming/name_checks.h"
#include "naming/name_detail_window.h"
#include "naming/shortlist.h"
#include "naming/shortlist_compare_window.h"
#include "common/handler_guard.h"
#include "common/report_output.h"
#include "common/widget_factory.h"

namespace velmora::naming {

using namespace velmora::ui;

namespace {

// Column indexes, in display order; kColumns is their count.
enum Column {
    kCompared,
    kName,
    kPinyin,
    kScore,
    kElements,
    kFindings,
    kOwner,
    kNote,
    kAddedAt,
    kColumns
};
constexpr const char* kHeader[] = {"对比",       "企业名称", "主体拼音", "总体评分", "主体五行",
                                   "收藏时检查", "法人",     "备注",     "收藏时间"};
constexpr int kWidths[] = {36, 168, 90, 56, 58, 196, 150, 110, 120};
// Header texts, widths and the enum must stay the same length.
static_assert(std::size(kHeader) == kColumns && std::size(kWidths) == kColumns);

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The body read aloud: each character's common reading with its tone mark.
std::string BodyPinyin(const NameChecks& checks, const std::string& body) {
    std::string text;
    for (const std::string& c : SplitChars(body)) {
        const std::vector<std::string> readings = checks.Readings(c);
        text += (text.empty() ? "" : " ") + (readings.empty() ? c : readings.front());
    }
    return text;
}

// The body's elements are the last piece of the findings text ("…；五行木水").
std::string ElementsOf(const store::KeptName& k) {
    const std::string key = "五行";
    const size_t at = k.Findings.rfind(key);
    return at == std::string::npos ? std::string() : k.Findings.substr(at + key.size());
}

}  // namespace

ShortlistPage::ShortlistPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("shortlistPage"));
    QFrame* strip = MakeInputStrip(this, 64);
    MakeCaptionPlate(strip, QStringLiteral("候选名单"), 4, 7);
    summaryLine_ = MakeNote(strip, QString(), 90, 7, 690);
    summaryLine_->setObjectName(QStringLiteral("summaryLine"));

    struct ButtonSpec {
        QPushButton** button;
        const char* name;
        const char* caption;
    };
    const ButtonSpec buttons[] = {
        {&detailButton_, "detailButton", "查看详细"},
        {&compareButton_, "compareButton", "名称对比"},
        {&removeButton_, "removeButton", "删除"},
        {&importButton_, "importButton", "导入名单"},
        {&exportButton_, "exportButton", "导出EXCEL"},
        {&printButton_, "printButton", "打印"},
    };
    // The buttons are laid out left to right at x 90, 186, 282, 378, 474 and 570.
    int left = 90;
    for (const ButtonSpec& entry : buttons) {
        *entry.button = MakeButton(strip, QString::fromLatin1(entry.name),
                                   QString::fromUtf8(entry.caption), left, 35);
        left += 96;
    }
    compareButton_->setProperty("primary", true);
    compareButton_->setToolTip(QStringLiteral("勾选2至4个名称后对比"));
    importButton_->setToolTip(QStringLiteral(
        "从文本文件导入名称：每行一个，空行和以#开头的行跳过；法人、前缀和后缀取起名页所填"));

    shortlistTable_ = new QTableWidget(0, kColumns, this);
    shortlistTable_->setObjectName(QStringLiteral("shortlistTable"));
    shortlistTable_->setProperty("resultGrid", true);
    shortlistTable_->setGeometry(0, 64, 788, 388);
    shortlistTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    shortlistTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the note cells can actually be edited. Reload takes the editable flag off every other
    // cell, and the tick cell never has it.
    shortlistTable_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                     QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::SelectedClicked);
    shortlistTable_->verticalHeader()->hide();
    shortlistTable_->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < kColumns; ++c) {
        shortlistTable_->setHorizontalHeaderItem(
            c, new QTableWidgetItem(QString::fromUtf8(kHeader[c])));
        shortlistTable_->setColumnWidth(c, kWidths[c]);
    }
    shortlistTable_->horizontalHeaderItem(kNote)->setToolTip(QStringLiteral("双击填写备注"));

    // cellChanged also fires for tick toggles and while Reload fills the table; onCellChanged
    // filters out everything but user note edits.
    connect(shortlistTable_, &QTableWidget::cellChanged, this,
            [this](int row, int col) { ui::RunGuarded([=, this] { onCellChanged(row, col); }); });
    // A double click on the note column edits the note, and one on the tick column toggles it.
    // Anywhere else it opens the detail window.
    connect(shortlistTable_, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col != kNote && col != kCompared) ui::RunGuarded([this] { onDetailClicked(); });
    });
    connect(detailButton_, &QPushButton::clicked, this, ui::Guarded([this] { onDetailClicked(); }));
    connect(compareButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onCompareClicked(); }));
    connect(removeButton_, &QPushButton::clicked, this, ui::Guarded([this] { onRemoveClicked(); }));
    connect(importButton_, &QPushButton::clicked, this, ui::Guarded([this] { onImportClicked(); }));
    connect(exportButton_, &QPushButton::clicked, this, ui::Guarded([this] { onExportClicked(); }));
    connect(printButton_, &QPushButton::clicked, this, ui::Guarded([this] { onPrintClicked(); }));
}

bool ShortlistPage::StoreAtHand() {
    if (context_.userStore) return true;
    ShowMsg(QStringLiteral("用户数据文件不可用，候选名单无法读写。"), this);
    return false;
}

void ShortlistPage::Reload() {
    names_ = context_.userStore ? context_.userStore->Names() : std::vector<store::KeptName>{};
    filling_ = true;
    shortlistTable_->setRowCount(static_cast<int>(names_.size()));
    // The checks are looked up only when there is a row to fill; the loop below is the only place
    // that dereferences them.
    const auto checks = names_.empty() ? nullptr : NameChecks::Of(context_.queries.strokeLookup);
    for (int r = 0; r < static_cast<int>(names_.size()); ++r) {
        const store::KeptName& k = names_[r];
        auto* tick = new QTableWidgetItem();
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        shortlistTable_->setItem(r, kCompared, tick);
        // texts[0] is an unused placeholder that keeps the indexes equal to Column; the tick cell
        // is made separately above.
        const QString texts[] = {QString(),
                                 Q(k.Prefix + k.Body + k.Suffix),
                                 Q(BodyPinyin(*checks, k.Body)),
                                 QString::number(k.Score),
                                 Q(ElementsOf(k)),
                                 Q(k.Findings),
                                 Q(OwnerText(k.Owner)),
                                 Q(k.Note),
                                 Q(k.AddedAt)};
        for (int c = kName; c < kColumns; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            cell->setToolTip(texts[c]);
            // The note cell keeps the default item flags, which include editable.
            if (c != kNote) cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == kScore || c == kElements) cell->setTextAlignment(Qt::AlignCenter);
            shortlistTable_->setItem(r, c, cell);
        }
    }
    filling_ = false;
    summaryLine_->setText(
        context_.userStore
            ? QStringLiteral(
                  "共%1个名称。在起名结果中点击编号前的☆即可收藏；勾选2至4个名称可对比。")
                  .arg(names_.size())
            : QStringLiteral("用户数据文件不可用，候选名单暂不能使用。"));
}

void ShortlistPage::SetCompared(int row, bool compared) {
    // A row with no tick item is left alone.
    if (QTableWidgetItem* tick = shortlistTable_->item(row, kCompared))
        tick->setCheckState(compared ? Qt::Checked : Qt::Unchecked);
}

int ShortlistPage::CurrentRow() const {
    const int row = shortlistTable_->currentRow();
    // −1 both when nothing is current and when the current row lies outside names_.
    return row >= 0 && row < static_cast<int>(names_.size()) ? row : -1;
}

void ShortlistPage::onCellChanged(int row, int col) {
    // Changes made during Reload, tick toggles and rows outside names_ are ignored.
    if (filling_ || col != kNote || row < 0 || row >= static_cast<int>(names_.size())) return;
    if (!StoreAtHand()) return;
    const std::string note = shortlistTable_->item(row, col)->text().toStdString();
    // The store is written first, then the local copy. This keeps names_ in step without a Reload,
    // which would rebuild the table in the middle of the edit.
    context_.userStore->SetNote(names_[row].Id, note);
    names_[row].Note = note;
    context_.ShowStatus(QStringLiteral("备注已保存"));
}

void ShortlistPage::onRemoveClicked() {
    const int row = CurrentRow();
    if (row < 0) {
        ShowMsg(QStringLiteral("请先选择要删除的名称!"), this);
        return;
    }
    if (!StoreAtHand()) return;
    context_.userStore->RemoveName(names_[row].Id);
    // The name is read before Reload replaces names_, which would no longer have this row.
    const QString name = Q(names_[row].Prefix + names_[row].Body + names_[row].Suffix);
    Reload();
    context_.ShowStatus(QStringLiteral("已从候选名单删除：") + name);
}

void ShortlistPage::onDetailClicked() {
    const int row = CurrentRow();
    if (row < 0) {
        ShowMsg(QStringLiteral("请先选择一个名称!"), this);
        return;
    }
    // Copied, because Reload after the window replaces names_. No recommendation text is passed,
    // since a kept name carries none.
    const store::KeptName k = names_[row];
    // The owner as kept, birthplace and leap month included: the report is
    // the one the name was kept for.
    OpenNameDetail(this, BirthInputOf(k.Owner), {k.Prefix, k.Body, k.Suffix}, {},
                   context_.userStore);
    Reload();  // the window may have dropped the name
}

void ShortlistPage::onCompareClicked() {
    std::vector<store::KeptName> chosen;
    for (int r = 0; r < static_cast<int>(names_.size()); ++r)
        if (shortlistTable_->item(r, kCompared)->checkState() == Qt::Checked)
            chosen.push_back(names_[r]);
    // Fewer than 2 or more than 4 ticks gets a message stating the count.
    if (chosen.size() < 2 || chosen.size() > 4) {
        ShowMsg(QStringLiteral("请勾选2至4个名称进行对比（现在勾选了%1个）!").arg(chosen.size()),
                this);
        return;
    }
    const auto rows =
        CompareKeptNames(context_.queries.strokeLookup, chosen, CivilFromDate(Today()).year);
    auto* window = new ShortlistCompareWindow(rows, this);
    // The window is shown without blocking and deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool ShortlistPage::ExportTo(const QString& path, std::string* reason) const {
    return WriteShortlistWorkbook(path.toStdString(), names_, reason);
}

void ShortlistPage::onExportClicked() {
    if (names_.empty()) {
        ShowMsg(QStringLiteral("没有可导出的数据!"), this);
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出EXCEL"),
                                                QStringLiteral("候选名单.xlsx"),
                                                QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty()) return;
    // The extension is added when missing, as on the naming page.
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    std::string reason;
    if (!ExportTo(path, &reason)) {
        ShowMsg(SaveFailedText(path, QString::fromStdString(reason)), this);
        return;
    }
    context_.ShowStatus(SavedText(path));
}

// Two heading lines, then three or four lines per name; the 备注 line appears only when a note
// exists. For example, three names with one note give 2 + 3 × 3 + 1 = 12 lines.
void ShortlistPage::PrintTo(QPrinter& printer) const {
    QStringList lines = {QStringLiteral("候选名单（共%1个）").arg(names_.size()), QString()};
    int number = 1;
    for (const store::KeptName& k : names_) {
        lines << QStringLiteral("%1. %2　总体评分%3　法人：%4")
                     .arg(number++)
                     .arg(Q(k.Prefix + k.Body + k.Suffix))
                     .arg(k.Score)
                     .arg(Q(OwnerText(k.Owner)));
        lines << QStringLiteral("    检查：") + Q(k.Findings);
        if (!k.Note.empty()) lines << QStringLiteral("    备注：") + Q(k.Note);
        lines << QStringLiteral("    收藏时间：") + Q(k.AddedAt);
    }
    RenderReportLines(printer, lines, font());
}

void ShortlistPage::onPrintClicked() {
    if (names_.empty()) {
        ShowMsg(QStringLiteral("没有可打印的数据!"), this);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("候选名单"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印候选名单"));
    // Nothing is printed unless the print dialog is accepted.
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(printer);
}

// Returns one text per skipped line. The list is empty when there is no store or the file cannot
// be opened, and each of those cases shows its own message. Lines without a problem are added with
// the prefix, suffix and owner from the importDefaults_ callback, or from a default ImportDefaults
// when no callback is set. Reload runs once, after the whole file.
QStringList ShortlistPage::ImportFrom(const QString& path) {
    QStringList skipped;
    if (!StoreAtHand()) return skipped;
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) {
        ShowMsg(QStringLiteral("无法读取名称文件“%1”!").arg(path), this);
        return skipped;
    }
    const ImportDefaults defaults = importDefaults_ ? importDefaults_() : ImportDefaults{};
    int added = 0;
    ForEachNameLine(in, context_.queries.strokeLookup, [&](const NameListLine& line) {
        if (!line.Problem.empty()) {
            skipped << QStringLiteral("第%1行：“%2”%3")
                           .arg(line.LineNumber)
                           .arg(Q(line.Text), Q(line.Problem));
            return;
        }
        context_.userStore->AddName(MakeKeptName(context_.queries.strokeLookup, defaults.prefix,
                                                 line.Text, defaults.suffix, defaults.owner));
        ++added;
    });
    Reload();
    context_.ShowStatus(QStringLiteral("导入%1个名称，跳过%2行").arg(added).arg(skipped.size()));
    return skipped;
}

void ShortlistPage::onImportClicked() {
    if (!StoreAtHand()) return;
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("导入名单"), QString(),
                                     QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
    if (path.isEmpty()) return;
    const QStringList skipped = ImportFrom(path);
    if (skipped.isEmpty()) return;
    // At most 20 skipped lines are listed. For example, 25 skipped lines show 20 of them and then
    // "……共25行未导入".
    QStringList shown = skipped.mid(0, 20);
    if (skipped.size() > 20) shown << QStringLiteral("……共%1行未导入").arg(skipped.size());
    ShowMsg(QStringLiteral("以下各行不是可用的名称，已跳过：\n") + shown.join(QLatin1Char('\n')),
            this);
}

}  // namespace velmora::naming
