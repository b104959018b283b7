/*
 * Runs a modal window that analyses one candidate company name and lets the user keep or drop it
 * from a shortlist. CreateNameDetail prefills the owner row, the three name edits, the status line
 * and the user store before the window is shown. Each showEvent binds the window's own stroke and
 * reading queries to their data files, and runs the analysis at once when surname, given name and
 * short name are all filled. The keep button shows only with a store, and its caption follows the
 * edits through ShowKeptState.
 */
#include "naming/name_detail_window.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include "base/dates.h"
#include "base/text.h"
#include "naming/name_analysis.h"
#include "naming/name_notes.h"
#include "naming/shortlist.h"
#include "store/connection.h"
#include "common/chart_panel.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/widget_factory.h"

namespace velmora::naming {

using namespace velmora::ui;

namespace {

constexpr int kPrefixBytes = 100;
constexpr int kShortNameBytes = 8;
constexpr int kStripHeight = 117;
constexpr int kStatusHeight = 20;  // the line under the memo that says where a save went

// Converts with fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

NameDetailWindow::NameDetailWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nameDetailWindow"));
    setWindowTitle(QStringLiteral("名称分析"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // 565 for the strip plus the chart and memo, then 20 more for the status line placed at y 565.
    setFixedSize(753, 565 + kStatusHeight);
    // The window belongs to the unique_ptr from CreateNameDetail; deleting on close as well would
    // leave that pointer holding a deleted window.
    setAttribute(Qt::WA_DeleteOnClose, false);

    QFrame* strip = MakeInputStrip(this, kStripHeight);
    owner_ = new OwnerPanel(strip);
    // Here sex and calendar accept typed text as well as a pick.
    owner_->AcceptTypedSexAndCalendar();

    MakeCaptionPlate(strip, QStringLiteral("地区前缀"), 5, 34);
    // Edits sit 3 px below their caption plates; rows are 27 px apart (34, 61, 88).
    prefixEdit_ = MakeEdit(strip, QStringLiteral("prefixEdit"), 86, 37, 90, kPrefixBytes);
    MakeNote(strip, PrefixNote(), 180, 37, 472);
    MakeCaptionPlate(strip, QStringLiteral("企业简称"), 5, 61);
    mainBodyEdit_ = MakeEdit(strip, QStringLiteral("mainBodyEdit"), 86, 64, 90, kShortNameBytes);
    MakeNote(strip, ShortNameNote(), 180, 64, 472);
    MakeCaptionPlate(strip, QStringLiteral("行业后缀"), 5, 88);
    suffixEdit_ = MakeEdit(strip, QStringLiteral("suffixEdit"), 86, 91, 90, kPrefixBytes);
    // Narrower than the other notes: 180 + 392 = 572 ends before the keep button at 578.
    MakeNote(strip, SuffixNote(), 180, 91, 392);
    keepButton_ =
        MakeButton(strip, QStringLiteral("keepButton"), QStringLiteral("☆ 收藏"), 578, 87, 76);
    keepButton_->setToolTip(QStringLiteral("把这个名称加入候选名单，或从名单中去掉"));
    // Stays hidden until SetUserStore is given a non-null store.
    keepButton_->hide();

    // The button column starts right of the owner panel (672 wide) so that
    // its 闰月 tick stays in sight.
    constexpr int kButtonLeft = 676, kButtonWidth = 72;
    analyseButton_ = MakeButton(strip, QStringLiteral("analyseButton"), QStringLiteral("名称分析"),
                                kButtonLeft, 7, kButtonWidth);
    printButton_ = MakeButton(strip, QStringLiteral("printButton"), QStringLiteral("打印"),
                              kButtonLeft, 34, kButtonWidth);
    saveButton_ = MakeButton(strip, QStringLiteral("saveButton"), QStringLiteral("保存"),
                             kButtonLeft, 60, kButtonWidth);
    exitButton_ = MakeButton(strip, QStringLiteral("exitButton"), QStringLiteral("退出"),
                             kButtonLeft, 87, kButtonWidth);
    strip->setFixedWidth(753);

    reportMemo_ = new ReportMemo(QStringLiteral("reportMemo"), QStringLiteral("企业名称分析"),
                                 QPageSize::A4, this);
    reportMemo_->setReadOnly(false);  // the user may edit the report before printing or saving
    chartPanel_ = new ChartPanel(ChartPanel::Kind::NameFit, QStringLiteral("名称五行图"), this);
    // The area from the strip's bottom at 117 down to 565, so 448 high.
    PlaceChartAboveMemo(this, chartPanel_, reportMemo_,
                        QRect(0, kStripHeight, 753, 565 - kStripHeight), 156);
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("statusLine"));
    statusLine_->setProperty("statusStrip", true);
    statusLine_->setGeometry(6, 565, 741, kStatusHeight);

    connect(analyseButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onAnalyseClicked(); }));
    connect(printButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { PrintReportMemo(*reportMemo_); }));
    connect(saveButton_, &QPushButton::clicked, this, ui::Guarded([this] {
                const QString path =
                    SaveReportMemo(*reportMemo_, saveDialog_.Get(), reportMemo_->ReportName());
                // An empty path means nothing was saved, and the status line keeps its text.
                if (!path.isEmpty()) statusLine_->setText(SavedText(path));
            }));
    // The window is not deleted on close, so closing only ends exec in OpenNameDetail.
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(keepButton_, &QPushButton::clicked, this, ui::Guarded([this] { onKeepClicked(); }));
    // Any change to a name part looks the name up again, so the caption always matches the edits;
    // owner changes do not trigger this.
    for (QLineEdit* edit : {prefixEdit_, mainBodyEdit_, suffixEdit_})
        connect(edit, &QLineEdit::textChanged, this, ui::Guarded([this] { ShowKeptState(); }));
}

void NameDetailWindow::SetUserStore(store::UserStore* userStore) {
    userStore_ = userStore;
    // A null store hides the button, and ShowKeptState then returns at once.
    keepButton_->setVisible(userStore_ != nullptr);
    ShowKeptState();
}

void NameDetailWindow::ShowKeptState() {
    if (!userStore_) return;
    // Looks the name up with each part trimmed and the owner row turned into an owner record; a
    // match shows ★ 已收藏.
    const bool kept = userStore_
                          ->FindName(Trim(prefixEdit_->text().toStdString()),
                                     Trim(mainBodyEdit_->text().toStdString()),
                                     Trim(suffixEdit_->text().toStdString()),
                                     OwnerRecordOf(owner_->ReadBirthInput()))
                          .has_value();
    keepButton_->setText(kept ? QStringLiteral("★ 已收藏") : QStringLiteral("☆ 收藏"));
}

void NameDetailWindow::onKeepClicked() {
    if (!userStore_) return;
    const std::string body = Trim(mainBodyEdit_->text().toStdString());
    // A blank or all-space short name is refused before the store is touched.
    if (body.empty()) {
        ShowMsg(QStringLiteral("企业简称不能为空!"), this);
        return;
    }
    // Binds the stroke query only when it has no connection yet.
    if (strokeQuery_.Connection().empty())
        strokeQuery_.Bind(store::BuildConnectionString(store::DataFile::Vudazod));
    // ToggleKept returns the new state: true when the name was added, false when it was removed.
    const bool kept =
        ToggleKept(*userStore_, strokeQuery_, prefixEdit_->text().toStdString(), body,
                   suffixEdit_->text().toStdString(), owner_->ReadBirthInput());
    ShowKeptState();
    statusLine_->setText(kept ? QStringLiteral("已加入候选名单：") + Q(body)
                              : QStringLiteral("已从候选名单去掉：") + Q(body));
}

NameDetailWindow::~NameDetailWindow() = default;

void NameDetailWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Both queries are bound again each time the window is shown.
    strokeQuery_.Bind(store::BuildConnectionString(store::DataFile::Vudazod));
    readingQuery_.Bind(store::BuildConnectionString(store::DataFile::KelFile));
    const calendar::BirthInput owner = owner_->ReadBirthInput();
    // Runs only when surname, given name and short name are all non-blank after trimming;
    // otherwise the user fills the row and clicks.
    if (!Trim(owner.Surname).empty() && !Trim(owner.GivenName).empty() &&
        !Trim(mainBodyEdit_->text().toStdString()).empty())
        ui::RunGuarded([this] { onAnalyseClicked(); });  // showing is an event, not a call
    // The surname gets the focus after the automatic run as well.
    owner_->FocusSurname();
}

void NameDetailWindow::onAnalyseClicked() {
    calendar::BirthInput birth = owner_->ReadBirthInput();
    // Solar only while the item 公历 itself is selected; typed text counts as lunar.
    birth.DateKind = owner_->SolarPicked() ? 0 : 1;
    NameAnalysisInput input{birth, prefixEdit_->text().toStdString(),
                            mainBodyEdit_->text().toStdString(), suffixEdit_->text().toStdString()};
    MemoSink sink(*reportMemo_);
    bazi::NameFitChart chart;
    // This overload takes the window's own queries instead of a page context.
    const auto problem =
        WriteNameAnalysis(input, sink, strokeQuery_, readingQuery_, Today(), &chart);
    if (problem) {
        ShowMsg(Q(problem->Message), this);
        // Any other problem leaves the focus where it was, and the chart keeps its last state.
        if (problem->Focus == bazi::InputFocus::MainBody) mainBodyEdit_->setFocus();
        return;
    }
    chartPanel_->ShowNameFit(chart);
    reportMemo_->moveCursor(QTextCursor::Start);
    reportMemo_->ensureCursorVisible();
}

std::unique_ptr<NameDetailWindow> CreateNameDetail(QWidget* parent,
                                                   const calendar::BirthInput& owner,
                                                   const CompanyName& name,
                                                   const std::string& recommendation,
                                                   store::UserStore* userStore) {
    auto window = std::make_unique<NameDetailWindow>(parent);
    calendar::BirthInput shown = owner;
    // Any sex text except exactly 男 becomes 女; an empty text shows 女.
    shown.SexText = owner.SexText == "男" ? "男" : "女";
    // As a friend, this function reaches the private widgets directly.
    window->owner_->SetOwner(shown);
    window->prefixEdit_->setText(Q(name.prefix));
    window->mainBodyEdit_->setText(Q(name.body));
    window->suffixEdit_->setText(Q(name.suffix));
    // The 推荐度 of the grid row the window was opened from.
    window->statusLine_->setText(Q(recommendation));
    // The store is set last, so the textChanged calls above return early and a single lookup runs
    // on the filled edits.
    window->SetUserStore(userStore);
    return window;
}

void OpenNameDetail(QWidget* parent, const calendar::BirthInput& owner, const CompanyName& name,
                    const std::string& recommendation, store::UserStore* userStore) {
    // One window per opening; it and its queries go when it closes.
    std::unique_ptr<NameDetailWindow> window =
        CreateNameDetail(parent, owner, name, recommendation, userStore);
    // exec blocks until the window closes; then the unique_ptr deletes the window along with its
    // queries.
    window->exec();
}

}  // namespace velmora::naming
