/*
 * Builds the company-name analysis page: an input strip holding an owner panel, three name-part
 * edits with their notes and a column of four buttons, above a chart panel and a report memo.
 * Clicking 分析 reads the owner row and the three edits, and WriteNameAnalysis writes the report
 * into the memo through a MemoSink and fills a name-fit chart, which the chart panel then shows. A
 * problem it returns is shown as a message instead, and the chart keeps its last state. Print and
 * save are wired by ConnectPrintAndSave, and 返回起名 only emits ReturnToNaming.
 */
#include "naming/analysis_page.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include "base/dates.h"
#include "common/birth_place_row.h"
#include "common/chart_panel.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/widget_factory.h"
#include "naming/name_analysis.h"
#include "naming/name_notes.h"

namespace velmora::naming {

using namespace velmora::ui;

namespace {

// Passed as MakeEdit's max_bytes, so the prefix and suffix edits each hold at most 100 GBK bytes.
constexpr int kPrefixBytes = 100;
// Eight GBK bytes: four Chinese characters of two bytes each fill the short-name edit.
constexpr int kShortNameBytes = 8;

}  // namespace

AnalysisPage::AnalysisPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("analysisPage"));
    // The strip is 143 high, the same top at which the chart and memo area starts below.
    QFrame* strip = MakeInputStrip(this, 143);
    owner_ = new OwnerPanel(strip);
    // Beside the birthplace row: the owner row itself is full.
    owner_->ShowClearButton(strip, 646, 119);
    // Signal-to-signal connection: the panel's Cleared is re-emitted as this page's OwnerCleared.
    connect(owner_, &OwnerPanel::Cleared, this, &AnalysisPage::OwnerCleared);

    MakeCaptionPlate(strip, QStringLiteral("地区前缀"), 4, 34);
    prefixEdit_ = MakeEdit(strip, QStringLiteral("prefixEdit"), 90, 34, 120, kPrefixBytes);
    MakeNote(strip, PrefixNote(), 216, 34, 472);

    MakeCaptionPlate(strip, QStringLiteral("企业简称"), 4, 62);
    mainBodyEdit_ = MakeEdit(strip, QStringLiteral("mainBodyEdit"), 90, 62, 120, kShortNameBytes);
    MakeNote(strip, ShortNameNote(), 216, 62, 472);

    MakeCaptionPlate(strip, QStringLiteral("出生地点"), 4, 118);
    // Rows sit 28 px apart (34, 62, 90, 118); the place row is created here, ahead of the suffix
    // row at 90, and attached to the owner panel.
    owner_->AttachPlaceRow(new BirthPlaceRow(context_.data, strip, 90, 117));

    MakeCaptionPlate(strip, QStringLiteral("行业后缀"), 4, 90);
    suffixEdit_ = MakeEdit(strip, QStringLiteral("suffixEdit"), 90, 90, 120, kPrefixBytes);
    MakeNote(strip, SuffixNote(), 216, 90, 472);

    analyseButton_ =
        MakeButton(strip, QStringLiteral("analyseButton"), QStringLiteral("分析"), 692, 5);
    printButton_ =
        MakeButton(strip, QStringLiteral("printButton"), QStringLiteral("打印"), 692, 32);
    saveButton_ = MakeButton(strip, QStringLiteral("saveButton"), QStringLiteral("保存"), 692, 60);
    backButton_ =
        MakeButton(strip, QStringLiteral("backButton"), QStringLiteral("返回起名"), 692, 87);
    analyseButton_->setProperty("primary", true);

    reportMemo_ = new ReportMemo(QStringLiteral("reportMemo"), QStringLiteral("企业名称分析"),
                                 QPageSize::Letter, this);
    chartPanel_ = new ChartPanel(ChartPanel::Kind::NameFit, QStringLiteral("名称五行图"), this);
    // Chart and memo share the 788 by 309 area under the strip.
    PlaceChartAboveMemo(this, chartPanel_, reportMemo_, QRect(0, 143, 788, 309), 156);

    connect(analyseButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onAnalyseClicked(); }));
    ConnectPrintAndSave(*printButton_, *saveButton_, *reportMemo_, context_);
    connect(backButton_, &QPushButton::clicked, this, &AnalysisPage::ReturnToNaming);
}

calendar::BirthInput AnalysisPage::owner() const { return owner_->ReadBirthInput(); }

bool AnalysisPage::ownerIsBlank() const { return owner_->IsBlank(); }

void AnalysisPage::setOwner(const calendar::BirthInput& owner) { owner_->SetOwner(owner); }

// Pairs each edit with its text; an edit already holding anything, even only spaces, keeps it, so
// a prefill never overwrites what the user typed.
void AnalysisPage::fillEmptyNameParts(const std::string& prefix, const std::string& body,
                                      const std::string& suffix) {
    const std::pair<QLineEdit*, const std::string*> parts[] = {
        {prefixEdit_, &prefix}, {mainBodyEdit_, &body}, {suffixEdit_, &suffix}};
    for (const auto& [edit, text] : parts)
        if (edit->text().isEmpty()) edit->setText(QString::fromStdString(*text));
}

void AnalysisPage::onAnalyseClicked() {
    // The edits' texts go in untrimmed, as typed.
    NameAnalysisInput input{owner_->ReadBirthInput(), prefixEdit_->text().toStdString(),
                            mainBodyEdit_->text().toStdString(), suffixEdit_->text().toStdString()};
    MemoSink sink(*reportMemo_);
    bazi::NameFitChart chart;
    // The page uses the shared data and the name pattern and reading queries from the page
    // context, with today's date.
    const auto problem =
        WriteNameAnalysis(context_.data, input, sink, context_.queries.namePatterns,
                          context_.queries.nameReadings, Today(), &chart);
    if (problem) {
        ShowMsg(QString::fromStdString(problem->Message), this);
        // Only a problem aimed at the main body moves the focus; any other problem leaves the
        // focus where it was.
        if (problem->Focus == bazi::InputFocus::MainBody) mainBodyEdit_->setFocus();
        return;
    }
    chartPanel_->ShowNameFit(chart);
    // Back to the first line, caret and view alike.
    reportMemo_->moveCursor(QTextCursor::Start);
    reportMemo_->ensureCursorVisible();
}

}  // namespace velmora::naming
