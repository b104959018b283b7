#pragma once
// The owner row (企业法人: surname, given name, sex, calendar, birth date, hour,
// minute, and the 闰 tick of a lunar leap month). The naming, analysis and bazi pages and the name detail window
// each carry their own copy with independent values; the children carry the
// same object names in every copy, so look for them inside the page.

#include <QString>
#include <QWidget>
#include <string>

#include "calendar/lunar_calendar.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmora::ui {

class BirthPlaceRow;

class OwnerPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kNameBytes = 20;

    // Lays the row out at the top of `parent`, in the positions of the naming page.
    explicit OwnerPanel(QWidget* parent);

    // The row's texts exactly as typed or picked (nothing trimmed); the
    // calendar is the index of calendarBox_ (0 公历, 1 农历).
    calendar::BirthInput ReadBirthInput() const;
    // True while the row is as the page first showed it: no name typed and
    // every box at its first value.
    bool IsBlank() const;
    // Puts an owner into the row (as ReadBirthInput gives it).
    void SetOwner(const calendar::BirthInput& owner);

    void FocusSurname();
    void FocusGivenName();
    // Lets sex and calendar take typed text as well as a pick.
    void AcceptTypedSexAndCalendar();
    // True while the calendar box shows its item 公历 itself (typed text is not).
    bool SolarPicked() const;
    // The page's birthplace row, read into and put back with the owner.
    void AttachPlaceRow(BirthPlaceRow* row) { placeRow_ = row; }

    // Puts every field back to its first value.
    void Clear();
    // Adds a small 清空 button to `host` at (left, top); a click clears the row and
    // emits Cleared, so the owner kept from the last run can be forgotten.
    void ShowClearButton(QWidget* host, int left, int top);

  signals:
    void Cleared();

  private:
    QLineEdit* surnameEdit_;
    QLineEdit* givenNameEdit_;
    QComboBox* sexBox_;
    QComboBox* calendarBox_;
    QComboBox* yearBox_;
    QComboBox* monthBox_;
    QComboBox* dayBox_;
    QComboBox* hourBox_;
    QComboBox* minuteBox_;
    QCheckBox* leapMonthBox_;  // 闰: the lunar month is the leap one; only with 农历
    BirthPlaceRow* placeRow_ = nullptr;
    // Without a row (the name detail window) the owner's birthplace is kept
    // as it was put in, so the report there follows it too.
    std::string heldPlace_;
    std::string heldLongitude_;
};

}  // namespace velmora::ui
