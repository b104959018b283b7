/*
 * Builds the one-row owner form and converts its contents to and from a calendar::BirthInput.
 * ReadBirthInput collects the current texts; SetOwner writes them back, picking list items where
 * they match. Clear and IsBlank both rely on the same first values, which the constructor also
 * sets. Place and longitude come from placeRow_ when it is set, otherwise from what SetOwner last
 * held. The leap-month box follows the calendar box: it is enabled only for the second item, 农历,
 * and unchecked for any other.
 */
#include "common/owner_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/birth_place_row.h"
#include "common/widget_factory.h"

namespace velmora::ui {

namespace {

// The first values of the boxes.
constexpr const char* kFirstSex = "男";
// The month "1", the day "1" and the minute "0" are written out separately in the constructor,
// IsBlank and Clear, so any change to a first value must be made in all three places.
constexpr const char* kFirstYear = "1980";
constexpr const char* kFirstHour = "子 0";

}  // namespace

OwnerPanel::OwnerPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ownerPanel"));
    // The size is fixed and every child sits at an absolute x; the last, the leap box, ends at
    // 622+48 = 670, inside the 672 width.
    setGeometry(0, 0, 672, 34);
    setAttribute(Qt::WA_TranslucentBackground);
    constexpr int kTop = 7;

    MakeCaptionPlate(this, QStringLiteral("企业法人"), 4, kTop);
    MakeLabel(this, QStringLiteral("姓"), 87, kTop, 13);
    surnameEdit_ = MakeEdit(this, QStringLiteral("surnameEdit"), 101, kTop, 48, kNameBytes);
    MakeLabel(this, QStringLiteral("名"), 152, kTop, 13);
    givenNameEdit_ = MakeEdit(this, QStringLiteral("givenNameEdit"), 165, kTop, 56, kNameBytes);
    MakeLabel(this, QStringLiteral("姓别"), 223, kTop, 25);
    sexBox_ =
        MakeCombo(this, QStringLiteral("sexBox"), {QStringLiteral("男"), QStringLiteral("女")},
                  QString::fromUtf8(kFirstSex), false, 248, kTop, 36);
    calendarBox_ = MakeCombo(this, QStringLiteral("calendarBox"),
                             {QStringLiteral("公历"), QStringLiteral("农历")},
                             QStringLiteral("公历"), false, 286, kTop, 48);
    yearBox_ = MakeCombo(this, QStringLiteral("yearBox"), NumberItems(1900, 2019),
                         QString::fromUtf8(kFirstYear), true, 337, kTop, 47);
    MakeLabel(this, QStringLiteral("年"), 385, kTop, 12);
    monthBox_ = MakeCombo(this, QStringLiteral("monthBox"), NumberItems(1, 12), QStringLiteral("1"),
                          true, 397, kTop, 36);
    MakeLabel(this, QStringLiteral("月"), 434, kTop, 13);
    dayBox_ = MakeCombo(this, QStringLiteral("dayBox"), NumberItems(1, 31), QStringLiteral("1"),
                        true, 447, kTop, 36);
    MakeLabel(this, QStringLiteral("日"), 484, kTop, 13);
    hourBox_ = MakeCombo(this, QStringLiteral("hourBox"), HourItems(),
                         QString::fromUtf8(kFirstHour), true, 497, kTop, 54);
    MakeLabel(this, QStringLiteral("时"), 552, kTop, 13);
    minuteBox_ = MakeCombo(this, QStringLiteral("minuteBox"), NumberItems(0, 59),
                           QStringLiteral("0"), true, 566, kTop, 40);
    MakeLabel(this, QStringLiteral("分"), 608, kTop, 13);
    // A lunar birth in a leap month (闰四月) names the month it follows.
    leapMonthBox_ = new QCheckBox(QStringLiteral("闰月"), this);
    leapMonthBox_->setObjectName(QStringLiteral("leapMonthBox"));
    leapMonthBox_->setToolTip(QStringLiteral("农历生日在闰月时勾选（如闰四月：月份选 4）"));
    leapMonthBox_->setGeometry(622, kTop, 48, 20);
    leapMonthBox_->setEnabled(false);
    // Index 1 is 农历, the only calendar for which a leap month applies.
    connect(calendarBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        leapMonthBox_->setEnabled(index == 1);
        if (index != 1) leapMonthBox_->setChecked(false);
    });
}

// This holds only when every box shows its first value, the calendar is on index 0 and place and
// longitude are empty, as Clear leaves them.
bool OwnerPanel::IsBlank() const {
    const calendar::BirthInput now = ReadBirthInput();
    return now.Surname.empty() && now.GivenName.empty() && now.SexText == kFirstSex &&
           now.DateKind == 0 && now.YearText == kFirstYear && now.MonthText == "1" &&
           now.DayText == "1" && now.HourText == kFirstHour && now.MinuteText == "0" &&
           !now.IsLeapMonth && now.PlaceText.empty() && now.LongitudeText.empty();
}

void OwnerPanel::SetOwner(const calendar::BirthInput& owner) {
    // An item of the list is picked as such, other text typed in.
    const auto put = [](QComboBox* box, const std::string& text) {
        const int index = box->findText(QString::fromStdString(text));
        // An exact list item is selected by index. Otherwise the text is set, which on a
        // non-editable box only takes effect for a matching item.
        if (index >= 0)
            box->setCurrentIndex(index);
        else
            box->setCurrentText(QString::fromStdString(text));
    };
    surnameEdit_->setText(QString::fromStdString(owner.Surname));
    givenNameEdit_->setText(QString::fromStdString(owner.GivenName));
    put(sexBox_, owner.SexText);
    // Any DateKind other than 1 shows as 公历.
    calendarBox_->setCurrentIndex(owner.DateKind == 1 ? 1 : 0);
    put(yearBox_, owner.YearText);
    put(monthBox_, owner.MonthText);
    put(dayBox_, owner.DayText);
    put(hourBox_, owner.HourText);
    put(minuteBox_, owner.MinuteText);
    // The calendar is set first because its change handler unchecks this box; checking afterwards
    // keeps the new value.
    leapMonthBox_->setChecked(owner.DateKind != 0 && owner.IsLeapMonth);
    // These are kept so that ReadBirthInput can still return the place when no place row is set.
    heldPlace_ = owner.PlaceText;
    heldLongitude_ = owner.LongitudeText;
    if (placeRow_) placeRow_->SetPlace(owner.PlaceText, owner.LongitudeText);
}

void OwnerPanel::Clear() {
    calendar::BirthInput blank;
    blank.SexText = kFirstSex;
    blank.YearText = kFirstYear;
    blank.MonthText = "1";
    blank.DayText = "1";
    blank.HourText = kFirstHour;
    blank.MinuteText = "0";
    // Going through SetOwner sets every box to the values IsBlank looks for.
    SetOwner(blank);
}

void OwnerPanel::ShowClearButton(QWidget* host, int left, int top) {
    QPushButton* clear =
        MakeButton(host, QStringLiteral("clearOwnerButton"), QStringLiteral("清空"), left, top, 40, 21);
    clear->setToolTip(QStringLiteral("清空法人资料，下次启动不再自动填入"));
    connect(clear, &QPushButton::clicked, this, [this] {
        Clear();
        // Cleared is emitted after Clear, so listeners already see the blank form.
        emit Cleared();
    });
}

void OwnerPanel::FocusSurname() { surnameEdit_->setFocus(); }

void OwnerPanel::FocusGivenName() { givenNameEdit_->setFocus(); }

void OwnerPanel::AcceptTypedSexAndCalendar() {
    // Once these are editable, the text can differ from the selected item, which SolarPicked
    // guards against.
    sexBox_->setEditable(true);
    calendarBox_->setEditable(true);
}

bool OwnerPanel::SolarPicked() const {
    // On an editable box the index can stay at 0 while other text is typed, so both the index and
    // the text must match 公历.
    return calendarBox_->currentIndex() == 0 &&
           calendarBox_->currentText() == calendarBox_->itemText(0);
}

calendar::BirthInput OwnerPanel::ReadBirthInput() const {
    calendar::BirthInput input;
    input.Surname = surnameEdit_->text().toStdString();
    input.GivenName = givenNameEdit_->text().toStdString();
    input.SexText = sexBox_->currentText().toStdString();
    // DateKind is the raw index; text typed into an editable calendar box is not read here.
    input.DateKind = calendarBox_->currentIndex();
    input.YearText = yearBox_->currentText().toStdString();
    input.MonthText = monthBox_->currentText().toStdString();
    input.DayText = dayBox_->currentText().toStdString();
    input.HourText = hourBox_->currentText().toStdString();
    input.MinuteText = minuteBox_->currentText().toStdString();
    input.IsLeapMonth = input.DateKind != 0 && leapMonthBox_->isChecked();
    // A place row, when set, takes precedence over the values held since SetOwner.
    input.PlaceText = placeRow_ ? placeRow_->PlaceText() : heldPlace_;
    input.LongitudeText = placeRow_ ? placeRow_->LongitudeText() : heldLongitude_;
    return input;
}

}  // namespace velmora::ui
