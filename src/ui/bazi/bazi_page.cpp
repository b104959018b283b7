#include "bazi/bazi_page.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include "base/dates.h"
#include "bazi/bazi_report.h"
#include "common/birth_place_row.h"
#include "common/chart_panel.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/widget_factory.h"

namespace velmora::bazi {

using namespace velmora::ui;

BaziPage::BaziPage(PageContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("baziPage"));
    QFrame* strip = MakeInputStrip(this, 88);
    owner_ = new OwnerPanel(strip);

    MakeCaptionPlate(strip, QStringLiteral("出生地点"), 4, 34);
    owner_->AttachPlaceRow(new BirthPlaceRow(context_.data, strip, 90, 33));
    MakeNote(strip,
             QStringLiteral("填好姓名、性别和出生时间点【分析】；出生地可不填（按北京时间），"
                            "填了按真太阳时排时柱。"),
             90, 60, 590);

    analyseButton_ =
        MakeButton(strip, QStringLiteral("analyseButton"), QStringLiteral("分析"), 692, 5);
    printButton_ =
        MakeButton(strip, QStringLiteral("printButton"), QStringLiteral("打印"), 692, 32);
    saveButton_ = MakeButton(strip, QStringLiteral("saveButton"), QStringLiteral("保存"), 692, 60);
    analyseButton_->setProperty("primary", true);

    reportMemo_ = new ReportMemo(QStringLiteral("reportMemo"), QStringLiteral("八字分析"),
                                 QPageSize::Letter, this);
    chartPanel_ = new ChartPanel(ChartPanel::Kind::Bazi, QStringLiteral("八字五行大运图"), this);
    PlaceChartAboveMemo(this, chartPanel_, reportMemo_, QRect(0, 88, 788, 364), 156);

    connect(analyseButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onAnalyseClicked(); }));
    ConnectPrintAndSave(*printButton_, *saveButton_, *reportMemo_, context_);
}

calendar::BirthInput BaziPage::owner() const { return owner_->ReadBirthInput(); }

bool BaziPage::ownerIsBlank() const { return owner_->IsBlank(); }

void BaziPage::setOwner(const calendar::BirthInput& owner) { owner_->SetOwner(owner); }

void BaziPage::onAnalyseClicked() {
    MemoSink sink(*reportMemo_);
    BaziChart chart;
    const auto problem =
        WriteBaziReport(context_.data, owner_->ReadBirthInput(), sink, Today(), &chart);
    if (problem) {
        ShowMsg(QString::fromStdString(problem->Message), this);
        if (problem->Focus == InputFocus::Surname) owner_->FocusSurname();
        if (problem->Focus == InputFocus::GivenName) owner_->FocusGivenName();
        return;
    }
    chartPanel_->ShowBazi(chart);
    reportMemo_->moveCursor(QTextCursor::Start);
    reportMemo_->ensureCursorVisible();
}

}  // namespace velmora::bazi
