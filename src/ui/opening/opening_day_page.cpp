/*
 * Builds the opening-day input strip (five birth rows with a tick each, the owner's birthplace,
 * four directions to avoid and a start date) above a report memo. When 分析 is pressed, it turns the
 * ticked rows into an OpeningDayInput. Only ticked rows reach the input, and only the first row
 * carries a birthplace. The input is checked with CheckOpeningDayInput before WriteOpeningDays
 * writes the days into the memo through a MemoSink. ownerIsBlank and setOwner read and fill row 0,
 * and ownerIsBlank holds only while that row shows the defaults the constructor gives it.
 */
#include "opening/opening_day_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

#include "base/dates.h"
#include "common/birth_place_row.h"
#include "common/handler_guard.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/widget_factory.h"
#include "opening/opening_day.h"

namespace velmora::calendar {

using namespace velmora::ui;

OpeningDayPage::OpeningDayPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("openingDayPage"));
    QFrame* strip = MakeInputStrip(this, 174);

    for (int i = 0; i < kPersons; ++i) {
        // Rows are 27 pixels apart starting at 7, so the fifth row (i = 4) starts at 115, and the
        // birthplace row at 147 clears it.
        const int top = 7 + i * 27;
        const QString n = QString::number(i + 1);
        BirthRow& row = rows_[i];
        row.Use =
            MakeCheckBox(strip, QStringLiteral("personBox") + n,
                         i == 0 ? QStringLiteral("法人出生日期") : QStringLiteral("合伙人出生日期"),
                         8, top, 118);
        // Only the owner's row starts ticked; partner rows start out of the input.
        row.Use->setChecked(i == 0);
        // The defaults given here and below (公历, 1980, 1, 1, 子 0, 0) are exactly what ownerIsBlank
        // compares against, so changing one means changing the other.
        row.Calendar = MakeCombo(strip, QStringLiteral("calendarBox") + n,
                                 {QStringLiteral("公历"), QStringLiteral("农历")},
                                 QStringLiteral("公历"), false, 130, top, 48);
        row.Year = MakeCombo(strip, QStringLiteral("yearBox") + n, NumberItems(1900, 2019),
                             QStringLiteral("1980"), true, 184, top, 56);
        MakeLabel(strip, QStringLiteral("年"), 242, top, 13);
        row.Month = MakeCombo(strip, QStringLiteral("monthBox") + n, NumberItems(1, 12),
                              QStringLiteral("1"), true, 258, top, 40);
        MakeLabel(strip, QStringLiteral("月"), 300, top, 13);
        row.Day = MakeCombo(strip, QStringLiteral("dayBox") + n, NumberItems(1, 31),
                            QStringLiteral("1"), true, 316, top, 40);
        MakeLabel(strip, QStringLiteral("日"), 358, top, 13);
        row.Hour = MakeCombo(strip, QStringLiteral("hourBox") + n, HourItems(),
                             QStringLiteral("子 0"), true, 374, top, 56);
        MakeLabel(strip, QStringLiteral("时"), 432, top, 13);
        row.Minute = MakeCombo(strip, QStringLiteral("minuteBox") + n, NumberItems(0, 59),
                               QStringLiteral("0"), true, 448, top, 44);
        MakeLabel(strip, QStringLiteral("分"), 494, top, 13);
        // A row counts only while ticked; its boxes say so by their state.
        for (QWidget* box : {static_cast<QWidget*>(row.Calendar), static_cast<QWidget*>(row.Year),
                             static_cast<QWidget*>(row.Month), static_cast<QWidget*>(row.Day),
                             static_cast<QWidget*>(row.Hour), static_cast<QWidget*>(row.Minute)}) {
            // The state is set by hand before connecting because toggled fires only on a change;
            // without it the unticked partner rows would start enabled.
            box->setEnabled(row.Use->isChecked());
            connect(row.Use, &QCheckBox::toggled, box, &QWidget::setEnabled);
        }
    }

    // The birthplace of the 法人 (the first row): its true solar time can move
    // a birth near midnight to the next day.
    MakeLabel(strip, QStringLiteral("法人"), 8, 148, 28);
    ownerPlace_ = new BirthPlaceRow(context_.data, strip, 40, 147);

    MakeCaptionPlate(strip, QStringLiteral("避开煞方"), 528, 7, 144);
    avoidEastBox_ =
        MakeCheckBox(strip, QStringLiteral("avoidEastBox"), QStringLiteral("煞东"), 536, 36, 64);
    avoidSouthBox_ =
        MakeCheckBox(strip, QStringLiteral("avoidSouthBox"), QStringLiteral("煞南"), 606, 36, 64);
    avoidWestBox_ =
        MakeCheckBox(strip, QStringLiteral("avoidWestBox"), QStringLiteral("煞西"), 536, 63, 64);
    avoidNorthBox_ =
        MakeCheckBox(strip, QStringLiteral("avoidNorthBox"), QStringLiteral("煞北"), 606, 63, 64);
    MakeNote(strip, QStringLiteral("勾选大门须回避的方位"), 536, 90, 140);
    MakeLabel(strip, QStringLiteral("起算"), 536, 116, 28);
    // Starts at tomorrow each time the page is built; onAnalyseClicked reads whatever date the box
    // shows at that moment.
    startDateEdit_ = new QDateEdit(QDate::currentDate().addDays(1), strip);
    startDateEdit_->setObjectName(QStringLiteral("startDateEdit"));
    startDateEdit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    startDateEdit_->setCalendarPopup(true);
    startDateEdit_->setToolTip(QStringLiteral("从这一天（含当天）起推算吉日，默认为明天"));
    startDateEdit_->setGeometry(566, 114, 106, 21);

    analyseButton_ =
        MakeButton(strip, QStringLiteral("analyseButton"), QStringLiteral("分析"), 692, 7);
    saveButton_ = MakeButton(strip, QStringLiteral("saveButton"), QStringLiteral("保存"), 692, 41);
    printButton_ =
        MakeButton(strip, QStringLiteral("printButton"), QStringLiteral("打印"), 692, 75);
    backButton_ =
        MakeButton(strip, QStringLiteral("backButton"), QStringLiteral("返回起名"), 692, 109);
    analyseButton_->setProperty("primary", true);

    reportMemo_ = new ReportMemo(QStringLiteral("reportMemo"), QStringLiteral("开张吉日"),
                                 QPageSize::A4, this);
    // Placed at 174, the height given to the strip, so the memo begins where the strip ends.
    reportMemo_->setGeometry(0, 174, 788, 278);

    connect(analyseButton_, &QPushButton::clicked, this,
            ui::Guarded([this] { onAnalyseClicked(); }));
    ConnectPrintAndSave(*printButton_, *saveButton_, *reportMemo_, context_);
    // A signal-to-signal connection: the click only re-emits ReturnToNaming, with nothing else
    // done on this page.
    connect(backButton_, &QPushButton::clicked, this, &OpeningDayPage::ReturnToNaming);
}

bool OpeningDayPage::ownerIsBlank() const {
    const BirthRow& row = rows_[0];
    // True only if every box of row 0 still holds its constructor default and the birthplace row
    // holds neither place nor longitude; whether the row is ticked is not looked at.
    return row.Calendar->currentIndex() == 0 && row.Year->currentText() == QLatin1String("1980") &&
           row.Month->currentText() == QLatin1String("1") &&
           row.Day->currentText() == QLatin1String("1") &&
           row.Hour->currentText() == QStringLiteral("子 0") &&
           row.Minute->currentText() == QLatin1String("0") && ownerPlace_->PlaceText().empty() &&
           ownerPlace_->LongitudeText().empty();
}

void OpeningDayPage::setOwner(const BirthInput& owner) {
    const BirthRow& row = rows_[0];
    // Any DateKind other than 1 maps to 公历, index 0.
    row.Calendar->setCurrentIndex(owner.DateKind == 1 ? 1 : 0);
    row.Year->setCurrentText(QString::fromStdString(owner.YearText));
    row.Month->setCurrentText(QString::fromStdString(owner.MonthText));
    row.Day->setCurrentText(QString::fromStdString(owner.DayText));
    row.Hour->setCurrentText(QString::fromStdString(owner.HourText));
    row.Minute->setCurrentText(QString::fromStdString(owner.MinuteText));
    ownerPlace_->SetPlace(owner.PlaceText, owner.LongitudeText);
}

void OpeningDayPage::onAnalyseClicked() {
    OpeningDayInput input;
    for (int i = 0; i < kPersons; ++i) {
        const BirthRow& row = rows_[i];
        // Unticked rows are skipped but still keep their index, so with rows 0 and 2 ticked the
        // one partner is named 合伙人2, not 合伙人1.
        if (!row.Use->isChecked()) continue;
        OpeningDayPerson person;
        person.Role = i == 0 ? "法人" : "合伙人" + std::to_string(i);
        // Every person is sent as 男; the page has no box for sex.
        person.Birth.SexText = "男";
        // The combo index is the date kind: 0 for 公历, 1 for 农历, the same mapping setOwner uses.
        person.Birth.DateKind = row.Calendar->currentIndex();
        person.Birth.YearText = row.Year->currentText().toStdString();
        person.Birth.MonthText = row.Month->currentText().toStdString();
        person.Birth.DayText = row.Day->currentText().toStdString();
        person.Birth.HourText = row.Hour->currentText().toStdString();
        person.Birth.MinuteText = row.Minute->currentText().toStdString();
        // Only the 法人 gets place and longitude; partners keep the defaults of their BirthInput.
        if (i == 0) {
            person.Birth.PlaceText = ownerPlace_->PlaceText();
            person.Birth.LongitudeText = ownerPlace_->LongitudeText();
        }
        input.Persons.push_back(std::move(person));
    }
    const QCheckBox* directions[4] = {avoidEastBox_, avoidSouthBox_, avoidWestBox_,
                                      avoidNorthBox_};  // east, south, west, north
    // Index d of AvoidDirection follows the array order: 0 east, 1 south, 2 west, 3 north.
    for (int d = 0; d < 4; ++d) input.AvoidDirection[d] = directions[d]->isChecked();

    // A problem is shown as a message and the function returns before anything is written, so the
    // memo keeps its previous report.
    if (const auto problem = CheckOpeningDayInput(context_.data, input)) {
        ShowMsg(QString::fromStdString(*problem), window());
        return;
    }
    const QDate start = startDateEdit_->date();
    MemoSink sink(*reportMemo_);
    // The range begins on the date the box shows (tomorrow until the user changes it).
    WriteOpeningDays(context_.data, input, MakeDateValue(start.year(), start.month(), start.day()),
                     sink);
}

}  // namespace velmora::calendar
