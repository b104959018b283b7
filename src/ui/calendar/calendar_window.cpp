/*
 * Shows one Gregorian month in a fixed-size dialog. CreateFixedLabels and CreateDayLabels place
 * every widget once in the constructor; after that, ShowMonth changes only texts, colours and
 * visibility. current_ holds the chosen date, while selectedYear_, selectedMonth_ and selectedDay_
 * follow the spin buttons and clicks. Each showEvent centres the window and redraws from current_
 * through ShowCurrentDate. Mouse input reaches the labels through eventFilter, which moves the
 * highlight on a press and acts on a release inside the same label; the dialog closes itself when
 * it stops being active.
 */
#include "calendar/calendar_window.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

#include "calendar/month_calendar.h"

namespace velmora::calendar {
namespace {

// Grid geometry: the first cell's day number and lunar text, the step to the
// next cell of a row and to the next row.
constexpr QPoint kFirstDayLabel{14, 56};
// Each lunar label sits 17 pixels below and 1 pixel left of its day label. eventFilter and
// MoveHighlightTo depend on these offsets to put the highlight in the same place from either
// label.
constexpr QPoint kFirstLunarLabel{13, 73};
constexpr QSize kDayLabelSize{36, 16};
constexpr QSize kLunarLabelSize{36, 12};
// The 42 pixel column step and the 32 pixel row step are wider and taller than the 38 × 30
// highlight, so marks in neighbouring cells cannot overlap.
constexpr int kColumnStep = 42;
constexpr int kRowStep = 32;

const QColor kLunarDayColour{0, 64, 0};
const QColor kLunarMonthColour{255, 0, 0};
const QColor kFestivalColour{255, 128, 0};
const QColor kTermColour{83, 83, 255};

// Maps the kind that GetCellText reports to the colour of the lunar label; both festival kinds
// share one colour.
QColor ColourOf(CellKind kind) {
    switch (kind) {
        case CellKind::Lunar:
            return kLunarDayColour;
        case CellKind::Month:
            return kLunarMonthColour;
        case CellKind::SolarFestival:
        case CellKind::LunarFestival:
            return kFestivalColour;
        case CellKind::Term:
            return kTermColour;
    }
    // Reached only for a value outside the listed enumerators, which is then drawn in black like a
    // reset cell.
    return Qt::black;
}

// A font by preferred families (the first installed one wins, the
// application's Chinese font after them), in pixels or points.
QFont FontOf(const QStringList& families, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font;
    font.setFamilies(families + font.families());
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// Only WindowText changes, so the widget keeps the rest of its inherited palette; ShowMonth uses
// this to reset every cell to black before colouring it.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// adjustSize fits the label to the text it has at creation. Labels created empty must be resized
// again after setText, as ShowMonth does for the figures and the zodiac.
QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

// The explicit length means the view needs no terminating null.
QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Caps the day at the month's length so that a day carried over from a longer month stays valid.
// For example, with day 31 and a month that DaysInMonthOf gives as 30, the date becomes day 30.
CivilDate ClampDate(int year, int month, int day) {
    return {year, month, std::min(day, DaysInMonthOf(year, month))};
}

}  // namespace

// Delegates with a source that reads the system date on every call, so OnTodayClicked sees the
// date at the moment of the click.
CalendarWindow::CalendarWindow(QWidget* parent)
    : CalendarWindow(parent, [] { return CivilFromDate(Today()); }) {}

CalendarWindow::CalendarWindow(QWidget* parent, TodaySource today)
    : QDialog(parent), today_(std::move(today)) {
    setObjectName(QStringLiteral("calendarWindow"));
    setWindowTitle(QStringLiteral("Velmora日历"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(339, 319);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    // Every label must exist before ShowMonth dereferences the pointers. Creating the highlight in
    // CreateFixedLabels, before the day labels, is what stacks it beneath them.
    CreateFixedLabels();
    CreateDayLabels();
    // The date is only stored here; it is drawn when showEvent calls ShowCurrentDate.
    current_ = today_();
}

void CalendarWindow::CreateFixedLabels() {
    // Behind everything: the year and the month in large faint figures.
    yearBackdrop_ = new QLabel(this);
    yearBackdrop_->setObjectName(QStringLiteral("yearBackdrop"));
    // The backdrops keep a fixed geometry rather than using adjustSize, so a change of figures
    // does not move them.
    yearBackdrop_->setGeometry(0, 56, 313, 72);
    yearBackdrop_->setFont(FontOf({QStringLiteral("Arial Black")}, 64, QFont::Black));
    SetTextColour(yearBackdrop_, QColor(255, 226, 232));
    monthBackdrop_ = new QLabel(this);
    monthBackdrop_->setObjectName(QStringLiteral("monthBackdrop"));
    monthBackdrop_->setGeometry(16, 146, 313, 134);
    monthBackdrop_->setFont(FontOf({QStringLiteral("Arial Black")}, 120, QFont::Black));
    SetTextColour(monthBackdrop_, QColor(232, 232, 232));

    monthFigure_ = MakeLabel(this, {}, {10, 3});
    monthFigure_->setObjectName(QStringLiteral("monthFigure"));
    monthFigure_->setFont(FontOf({QStringLiteral("Arial")}, 32, QFont::Bold));
    monthFigure_->setToolTip(QStringLiteral("单击改变月份"));
    monthFigure_->setCursor(Qt::PointingHandCursor);
    // eventFilter catches clicks on this figure and reveals the month spin button.
    monthFigure_->installEventFilter(this);
    MakeLabel(this, QStringLiteral("月"), {45, 17});
    monthSpin_ = new QSpinBox(this);
    monthSpin_->setObjectName(QStringLiteral("monthSpin"));
    monthSpin_->setGeometry(61, 10, 18, 24);
    monthSpin_->setRange(1, 12);
    monthSpin_->setWrapping(false);
    connect(monthSpin_, &QSpinBox::valueChanged, this, &CalendarWindow::OnMonthChanged);

    yearFigure_ = MakeLabel(this, {}, {120, 0});
    yearFigure_->setObjectName(QStringLiteral("yearFigure"));
    yearFigure_->setFont(FontOf({QStringLiteral("Arial Black")}, 29, QFont::Black));
    SetTextColour(yearFigure_, Qt::blue);
    yearFigure_->setToolTip(QStringLiteral("单击改变年份"));
    yearFigure_->setCursor(Qt::PointingHandCursor);
    yearFigure_->installEventFilter(this);
    MakeLabel(this, QStringLiteral("年"), {205, 17});
    yearSpin_ = new QSpinBox(this);
    yearSpin_->setObjectName(QStringLiteral("yearSpin"));
    yearSpin_->setGeometry(221, 10, 18, 24);
    // The year spin button covers only the engine's table years; ShowCurrentDate clamps a current
    // year that lies outside them.
    yearSpin_->setRange(kFirstTableYear, kLastTableYear);
    yearSpin_->setWrapping(false);
    connect(yearSpin_, &QSpinBox::valueChanged, this, &CalendarWindow::OnYearChanged);

    todayLabel_ = MakeLabel(this, QStringLiteral("今天"), {272, 17});
    todayLabel_->setObjectName(QStringLiteral("todayLabel"));
    todayLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Resized again after the frame style is set, so that the box border fits around the text.
    todayLabel_->adjustSize();
    todayLabel_->setCursor(Qt::PointingHandCursor);
    todayLabel_->installEventFilter(this);

    static const QString kWeekdays[] = {QStringLiteral("星期日"), QStringLiteral("星期一"),
                                        QStringLiteral("星期二"), QStringLiteral("星期三"),
                                        QStringLiteral("星期四"), QStringLiteral("星期五"),
                                        QStringLiteral("星期六")};
    for (int column = 0; column < 7; ++column) {
        // Each weekday heading appears twice: above the grid at y 40 and below it at y 253. Sunday
        // and Saturday are red.
        for (QPoint at : {QPoint(19 + 40 * column, 40), QPoint(20 + 40 * column, 253)}) {
            QLabel* header = MakeLabel(this, kWeekdays[column], at);
            if (column == 0 || column == 6) SetTextColour(header, Qt::red);
        }
    }

    zodiacLabel_ = MakeLabel(this, {}, {230, 212});
    zodiacLabel_->setObjectName(QStringLiteral("zodiacLabel"));
    zodiacLabel_->setFont(
        FontOf({QStringLiteral("LiSu"), QStringLiteral("隶书")}, 35, QFont::Bold));
    SetTextColour(zodiacLabel_, QColor(150, 190, 255));
    constellationLabel_ = MakeLabel(this, {}, {152, 223});
    constellationLabel_->setObjectName(QStringLiteral("constellationLabel"));
    constellationLabel_->setFont(
        FontOf({QStringLiteral("SimHei"), QStringLiteral("黑体")}, 19, QFont::Bold));
    SetTextColour(constellationLabel_, QColor(255, 110, 180));

    // The light green mark of the current day, under the day labels.
    highlight_ = new QFrame(this);
    // Because this is created before CreateDayLabels runs, the later sibling labels paint over it
    // and the mark shows behind the digits.
    highlight_->setObjectName(QStringLiteral("dayHighlight"));
    highlight_->resize(38, 30);
    highlight_->setAutoFillBackground(true);
    QPalette green = highlight_->palette();
    green.setColor(QPalette::Window, QColor(192, 255, 192));
    highlight_->setPalette(green);
}

void CalendarWindow::CreateDayLabels() {
    QFont dayFont = FontOf({QStringLiteral("Arial Black")}, 16, QFont::Black);
    // setPointSize overrides the 16 pixel size that FontOf set, so the digits are 11 points.
    dayFont.setPointSize(11);
    for (int i = 0; i < kCells; ++i) {
        // Cell i lies at column i % 7 and row i / 7. Cell 8 therefore puts its day label at (14 +
        // 42, 56 + 32) = (56, 88).
        const QPoint step(kColumnStep * (i % 7), kRowStep * (i / 7));
        auto* day = new QLabel(this);
        // Object names count from 1, so cell 0 is dayLabel1 and lunarLabel1.
        day->setObjectName(QStringLiteral("dayLabel%1").arg(i + 1));
        day->setGeometry(QRect(kFirstDayLabel + step, kDayLabelSize));
        day->setAlignment(Qt::AlignCenter);
        day->setFont(dayFont);
        // Both labels of a cell are filtered, so a press on either one moves the highlight and a
        // click on either one picks the day.
        day->installEventFilter(this);
        auto* lunar = new QLabel(this);
        lunar->setObjectName(QStringLiteral("lunarLabel%1").arg(i + 1));
        lunar->setGeometry(QRect(kFirstLunarLabel + step, kLunarLabelSize));
        lunar->setAlignment(Qt::AlignCenter);
        lunar->installEventFilter(this);
        dayLabels_[i] = day;
        lunarLabels_[i] = lunar;
    }
}

void CalendarWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres the window on the available area of its screen; without a screen the position is
    // left unchanged.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Redrawing on every show returns the grid and the spin buttons to current_ after the user has
    // browsed other months.
    ShowCurrentDate();
}

void CalendarWindow::ShowCurrentDate() {
    selectedYear_ = current_.year;
    selectedMonth_ = current_.month;
    selectedDay_ = current_.day;
    {
        // Outside the engine's years the spin button rests at the nearest one.
        const QSignalBlocker yearBlocker(yearSpin_);
        const QSignalBlocker monthBlocker(monthSpin_);
        // Only the spin value is clamped. selectedYear_ keeps the real year, and ShowMonth below
        // is given current_ itself.
        yearSpin_->setValue(std::clamp(selectedYear_, kFirstTableYear, kLastTableYear));
        // With the signals blocked, neither setValue triggers OnYearChanged or OnMonthChanged, so
        // the month is drawn once from complete selections.
        monthSpin_->setValue(selectedMonth_);
    }
    ShowMonth(current_);
}

void CalendarWindow::ShowMonth(CivilDate date) {
    yearBackdrop_->setText(QString::number(date.year));
    yearFigure_->setText(QString::number(date.year));
    yearFigure_->adjustSize();
    monthBackdrop_->setText(QString::number(date.month));
    monthFigure_->setText(QString::number(date.month));
    monthFigure_->adjustSize();
    // The zodiac and constellation texts arrive as UTF-8. Their widths change with the text, as
    // the figures' widths do, hence the adjustSize calls.
    zodiacLabel_->setText(Utf8(GetZodiacText(date)));
    zodiacLabel_->adjustSize();

    // Every cell is hidden and reset first, so cells outside this month stay blank and no colour
    // carries over from the previous month.
    for (int i = 0; i < kCells; ++i) {
        dayLabels_[i]->hide();
        lunarLabels_[i]->hide();
        SetTextColour(dayLabels_[i], Qt::black);
        SetTextColour(lunarLabels_[i], Qt::black);
    }

    // QDate numbers Monday 1 to Sunday 7, so % 7 puts Sunday in column 0. A month starting on a
    // Saturday starts at cell 6, and with 31 days it ends at cell 36, the last of the 37.
    const int firstCell = QDate(date.year, date.month, 1).dayOfWeek() % 7;  // Sunday first
    for (int d = 1; d <= DaysInMonthOf(date.year, date.month); ++d) {
        const int cell = firstCell + d - 1;
        const CivilDate day{date.year, date.month, d};
        QLabel* dayLabel = dayLabels_[cell];
        QLabel* lunarLabel = lunarLabels_[cell];
        dayLabel->setText(QString::number(d));
        // The day number is stored on both labels so that OnDayClicked can read it from whichever
        // label was clicked.
        dayLabel->setProperty("day", d);
        const CellText text = GetCellText(day);
        lunarLabel->setText(QString::fromStdString(text.text));
        lunarLabel->setProperty("day", d);
        SetTextColour(lunarLabel, ColourOf(text.kind));
        // The cell whose number equals date.day takes the highlight and decides the constellation
        // text; ClampDate keeps that day inside the month.
        if (d == date.day) {
            MoveHighlightTo(cell);
            constellationLabel_->setText(Utf8(GetConstellation(day)));
            constellationLabel_->adjustSize();
        }
        dayLabel->show();
        lunarLabel->show();
    }
}

void CalendarWindow::MoveHighlightTo(int cell) {
    const QLabel* label = dayLabels_[cell];
    // Places the 38 × 30 mark one pixel left of the 36 × 16 day label and one pixel below its top.
    highlight_->move(label->x() - 1, label->y() + 1);
}

void CalendarWindow::OnYearChanged(int year) {
    selectedYear_ = year;
    // The kept selectedDay_ is capped for the new month. Stepping from a month's 31st to a 30-day
    // month therefore highlights the 30th.
    ShowMonth(ClampDate(selectedYear_, selectedMonth_, selectedDay_));
}

void CalendarWindow::OnMonthChanged(int month) {
    selectedMonth_ = month;
    ShowMonth(ClampDate(selectedYear_, selectedMonth_, selectedDay_));
}

// The clicked day becomes the current date; nothing is redrawn, so the
// constellation stays as it was until the grid is drawn again.
void CalendarWindow::OnDayClicked(QLabel* label) {
    selectedDay_ = label->property("day").toInt();
    current_ = {selectedYear_, selectedMonth_, selectedDay_};
}

void CalendarWindow::OnTodayClicked() {
    // today_ is called again, so a window left open across midnight shows the new day.
    current_ = today_();
    ShowCurrentDate();
}

void CalendarWindow::ShowSpin(QSpinBox* spin) {
    // Only the spin button passed in stays visible; any other pointer hides both.
    yearSpin_->setVisible(spin == yearSpin_);
    monthSpin_->setVisible(spin == monthSpin_);
}

bool CalendarWindow::event(QEvent* event) {
    // Losing activation closes the dialog. The isVisible check keeps a deactivation of an already
    // hidden window from calling close again.
    if (event->type() == QEvent::WindowDeactivate && isVisible()) close();
    return QDialog::event(event);
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Other mouse buttons are left to the label itself.
    if (mouse->button() != Qt::LeftButton) return false;
    const bool press = event->type() == QEvent::MouseButtonPress;
    // A click is a release over the label the press began on.
    const bool click = !press && label->rect().contains(mouse->position().toPoint());

    // Membership is found by a pointer search over the 37-entry arrays.
    const bool isDay = std::ranges::find(dayLabels_, label) != dayLabels_.end();
    const bool isLunar = std::ranges::find(lunarLabels_, label) != lunarLabels_.end();
    if (isDay || isLunar) {
        if (press && isDay) highlight_->move(label->x() - 1, label->y() + 1);
        // A lunar label sits at (day x − 1, day y + 17), so (x, y − 16) gives the same spot as
        // MoveHighlightTo does for its day label. Cell 0's lunar label at (13, 73) moves the mark
        // to (13, 57), just as its day label at (14, 56) does.
        if (press && isLunar) highlight_->move(label->x(), label->y() - 16);
        if (click) OnDayClicked(label);
        // Grid events are consumed here, so the labels never handle them themselves.
        return true;
    }
    if (click && label == yearFigure_) ShowSpin(yearSpin_);
    if (click && label == monthFigure_) ShowSpin(monthSpin_);
    if (click && label == todayLabel_) OnTodayClicked();
    // Returning false lets the figure labels and the today label still receive their events.
    return false;
}

}  // namespace velmora::calendar
