// The calendar window: its month grid, the spin buttons, the highlight, "今天",
// a today outside the engine's years, and closing when it loses activation.
// The `screenshot` case runs under Xvfb only and keeps a picture of the window.

#include "calendar/calendar_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "common/handler_guard.h"

using velmora::CivilDate;
using velmora::calendar::CalendarWindow;

namespace {

// The lunar-label colours checked by februaryTwentyTwelveGrid. TextColour reads the palette, so
// these must equal the colours the window sets exactly. Rendered pixels are checked only by the
// screenshot case.
const QColor kDarkGreen(0, 64, 0);
const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kBlue(83, 83, 255);

// Each test builds its own Window, so no state carries between tests. The CalendarWindow gets a
// clock lambda that always returns `today`, so every date-dependent check is fixed regardless of
// the real date.
struct Window {
    // The window is shown here so that isVisible checks are meaningful and the
    // closesWhenDeactivated case has a visible window to hide.
    explicit Window(CivilDate today) : window(nullptr, [today] { return today; }) { window.show(); }
    template <typename T = QLabel>
    T* Find(const QString& name) {
        // findChild searches by objectName through all descendants. A missing name aborts the run
        // with qFatal instead of returning null, so a renamed widget fails at once rather than
        // crashing later.
        T* widget = window.findChild<T*>(name);
        if (!widget) qFatal("no widget %s", qPrintable(name));
        return widget;
    }
    // Day and lunar labels share a cell number from 1 to CalendarWindow::kCells, so Day(n) and
    // Lunar(n) are the two lines of the same grid square.
    QLabel* Day(int cell) { return Find(QStringLiteral("dayLabel%1").arg(cell)); }
    QLabel* Lunar(int cell) { return Find(QStringLiteral("lunarLabel%1").arg(cell)); }
    QSpinBox* YearSpin() { return Find<QSpinBox>(QStringLiteral("yearSpin")); }
    QSpinBox* MonthSpin() { return Find<QSpinBox>(QStringLiteral("monthSpin")); }
    QPoint Highlight() { return Find<QFrame>(QStringLiteral("dayHighlight"))->pos(); }
    QString Text(const char* name) { return Find(QString::fromLatin1(name))->text(); }
    // The cell showing day `day`, checked against its day label.
    int CellOf(int day) {
        // Hidden cells are skipped because the cells before the first day and after the last are
        // hidden. It returns 0 when the day is not shown in the current month.
        for (int cell = 1; cell <= CalendarWindow::kCells; ++cell)
            if (!Day(cell)->isHidden() && Day(cell)->text() == QString::number(day)) return cell;
        return 0;
    }
    // Where the highlight sits when day `day` is the marked one.
    QPoint HighlightOn(int day) { return Day(CellOf(day))->pos() + QPoint(-1, 1); }

    CalendarWindow window;
};

// This compares the WindowText role of the label's own palette, not what is painted on screen.
QColor TextColour(QLabel* label) { return label->palette().color(QPalette::WindowText); }

}  // namespace

// QTest::qExec runs each private slot as a separate test function.
class CalendarWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Today is 2012-02-10, after the lunar new year of 2012-01-23 (春节 in January's grid below). So
    // the zodiac is already 辰龙, while January's grid still shows 卯兔.
    void opensOnTodaysMonth() {
        Window w({2012, 2, 10});
        QCOMPARE(w.window.windowTitle(), QStringLiteral("Velmora日历"));
        QCOMPARE(w.window.size(), QSize(339, 319));
        QCOMPARE(w.YearSpin()->minimum(), 1901);
        QCOMPARE(w.YearSpin()->maximum(), 2050);
        QCOMPARE(w.MonthSpin()->minimum(), 1);
        QCOMPARE(w.MonthSpin()->maximum(), 12);
        // Wrapping is off, so stepping past 2050 or month 12 stops at the limit instead of jumping
        // to the other end. todayOutsideTheTableYears relies on this.
        QVERIFY(!w.YearSpin()->wrapping() && !w.MonthSpin()->wrapping());
        QVERIFY(w.YearSpin()->isVisible() && w.MonthSpin()->isVisible());
        QCOMPARE(w.YearSpin()->value(), 2012);
        QCOMPARE(w.MonthSpin()->value(), 2);
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2012"));
        QCOMPARE(w.Text("yearBackdrop"), QStringLiteral("2012"));
        QCOMPARE(w.Text("monthFigure"), QStringLiteral("2"));
        QCOMPARE(w.Text("monthBackdrop"), QStringLiteral("2"));
        QCOMPARE(w.Text("zodiacLabel"), QStringLiteral("辰龙"));
        QCOMPARE(w.Text("constellationLabel"), QStringLiteral("水瓶座"));
        // At opening, the highlight sits on today's cell, not on the first of the month.
        QCOMPARE(w.Highlight(), w.HighlightOn(10));
    }

    // 1 February 2012 is a Wednesday: cells 1-3 stay empty, day 29 is cell 32.
    void februaryTwentyTwelveGrid() {
        Window w({2012, 2, 10});
        for (int cell : {1, 2, 3, 33, 34, 35, 36, 37}) {
            QVERIFY2(w.Day(cell)->isHidden() && w.Lunar(cell)->isHidden(),
                     qPrintable(QString::number(cell)));
        }
        struct Case {
            int day;
            const char* text;
            QColor colour;
        };
        // There is one case per colour rule: plain lunar days are dark green, a lunar month's
        // first day shows the month name in red, solar terms are blue, and festivals are orange.
        for (const Case& c : {
                 Case{1, "初十", kDarkGreen},
                 Case{4, "立春", kBlue},
                 Case{6, "元宵节", kOrange},
                 Case{14, "情人节", kOrange},
                 Case{19, "雨水", kBlue},
                 Case{21, "三十", kDarkGreen},
                 Case{22, "二月", kRed},
                 Case{29, "初八", kDarkGreen},
             }) {
            // The three leading empty cells shift every day by 3. For example, day 4 is in cell 7
            // and day 14 in cell 17, the cells the screenshot case inspects.
            const int cell = 3 + c.day;
            QCOMPARE(w.Day(cell)->text(), QString::number(c.day));
            QVERIFY(w.Day(cell)->isVisible() && w.Lunar(cell)->isVisible());
            QCOMPARE(w.Lunar(cell)->text(), QString::fromUtf8(c.text));
            QCOMPARE(TextColour(w.Lunar(cell)), c.colour);
            // Gregorian day numbers stay black whatever the lunar line below shows.
            QCOMPARE(TextColour(w.Day(cell)), QColor(Qt::black));
        }
        // January through the month spin: 除夕 and 春节, a leap month's first day.
        w.MonthSpin()->stepDown();
        QCOMPARE(w.Lunar(w.CellOf(22))->text(), QStringLiteral("除夕"));
        QCOMPARE(TextColour(w.Lunar(w.CellOf(22))), kOrange);
        QCOMPARE(w.Lunar(w.CellOf(23))->text(), QStringLiteral("春节"));
        QCOMPARE(w.Text("zodiacLabel"), QStringLiteral("卯兔"));  // 2012-01-10, still 辛卯
        // setValue jumps straight to May 2012. 闰四 on the 21st marks the first day of the leap
        // fourth month, coloured red like any other month start.
        w.MonthSpin()->setValue(5);
        QCOMPARE(w.Lunar(w.CellOf(21))->text(), QStringLiteral("闰四"));
        QCOMPARE(TextColour(w.Lunar(w.CellOf(21))), kRed);
    }

    // A click on day 31 makes it the selected day; the months after it show
    // the 29th of February 2012, the 31st of March, and the 28th of February 2011.
    void selectedDayThirtyOneWalk() {
        Window w({2012, 1, 10});
        const int cell = w.CellOf(31);
        QTest::mouseClick(w.Day(cell), Qt::LeftButton);
        QCOMPARE(w.Highlight(), w.HighlightOn(31));
        QCOMPARE(w.window.CurrentDate(), (CivilDate{2012, 1, 31}));
        // Nothing is redrawn by the click: the sign is still the 10th's.
        QCOMPARE(w.Text("constellationLabel"), QStringLiteral("摩羯座"));

        // February 2012 has no 31st, so the highlight falls back to the month's last day, 29. The
        // month change also redraws the constellation.
        w.MonthSpin()->stepUp();
        QCOMPARE(w.Highlight(), w.HighlightOn(29));
        QCOMPARE(w.Text("constellationLabel"), QStringLiteral("双鱼座"));
        // In March the highlight returns to 31. The remembered selected day stays 31 and is not
        // replaced by the clamped 29.
        w.MonthSpin()->stepUp();
        QCOMPARE(w.Highlight(), w.HighlightOn(31));
        QCOMPARE(w.Text("constellationLabel"), QStringLiteral("白羊座"));
        // 2012-03 becomes 2011-03 and then 2011-02. That month has 28 days, so the highlight
        // clamps to 28 and the cell after it is hidden.
        w.YearSpin()->stepDown();
        w.MonthSpin()->stepDown();
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2011"));
        QCOMPARE(w.Highlight(), w.HighlightOn(28));
        QVERIFY(w.Day(w.CellOf(28) + 1)->isHidden());
    }

    void pressOnALunarLabelMovesTheHighlight() {
        Window w({2012, 2, 10});
        QLabel* lunar = w.Lunar(w.CellOf(20));
        // A press alone, before any release, already moves the highlight.
        QTest::mousePress(lunar, Qt::LeftButton);
        // This check and the next must both hold, which ties the lunar label's position to its day
        // label's position.
        QCOMPARE(w.Highlight(), lunar->pos() + QPoint(0, -16));
        QCOMPARE(w.Highlight(), w.HighlightOn(20));
        QTest::mouseRelease(lunar, Qt::LeftButton);
        QCOMPARE(w.window.CurrentDate(), (CivilDate{2012, 2, 20}));
    }

    void todayReturnsToTodaysMonth() {
        Window w({2012, 2, 10});
        // The year and month spins change the displayed month independently. Each setValue redraws
        // before the next check.
        w.YearSpin()->setValue(2015);
        w.MonthSpin()->setValue(7);
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2015"));
        // The "今天" label resets both spins, both figures and the highlight to the injected today.
        QTest::mouseClick(w.Find(QStringLiteral("todayLabel")), Qt::LeftButton);
        QCOMPARE(w.YearSpin()->value(), 2012);
        QCOMPARE(w.MonthSpin()->value(), 2);
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2012"));
        QCOMPARE(w.Text("monthFigure"), QStringLiteral("2"));
        QCOMPARE(w.Highlight(), w.HighlightOn(10));
    }

    // Past the engine's years the grid keeps its Gregorian days and festivals,
    // without lunar texts; the year spin rests at 2050.
    void todayOutsideTheTableYears() {
        Window w({2060, 3, 15});
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2060"));
        // The year figure shows the real year 2060, but the spin clamps to its maximum of 2050.
        QCOMPARE(w.YearSpin()->value(), 2050);
        QCOMPARE(w.MonthSpin()->value(), 3);
        QCOMPARE(w.Highlight(), w.HighlightOn(15));
        for (int day = 1; day <= 31; ++day) {
            QLabel* lunar = w.Lunar(w.CellOf(day));
            // Only the Gregorian festival on 8 March survives. Every other lunar line is empty.
            QCOMPARE(lunar->text(), day == 8 ? QStringLiteral("妇女节") : QString());
        }
        // The step starts from the spin's value 2050, not from 2060, so the result is 2049. That
        // year is inside the table, so lunar texts come back.
        w.YearSpin()->stepDown();
        QCOMPARE(w.Text("yearFigure"), QStringLiteral("2049"));
        QCOMPARE(w.Lunar(w.CellOf(15))->text().isEmpty(), false);

        Window early({1899, 12, 31});
        // 1899 clamps to the minimum of 1901. Christmas still appears, while the 24th has no lunar
        // text.
        QCOMPARE(early.YearSpin()->value(), 1901);
        QCOMPARE(early.Lunar(early.CellOf(25))->text(), QStringLiteral("圣诞节"));
        QCOMPARE(early.Lunar(early.CellOf(24))->text(), QString());
    }

    void figuresSwitchTheSpinButtons() {
        Window w({2012, 2, 10});
        // Clicking a figure shows its own spin and hides the other one. At opening both are
        // visible.
        QTest::mouseClick(w.Find(QStringLiteral("yearFigure")), Qt::LeftButton);
        QVERIFY(w.YearSpin()->isVisible() && !w.MonthSpin()->isVisible());
        QTest::mouseClick(w.Find(QStringLiteral("monthFigure")), Qt::LeftButton);
        QVERIFY(!w.YearSpin()->isVisible() && w.MonthSpin()->isVisible());
    }

    void closesWhenDeactivated() {
        Window w({2012, 2, 10});
        QVERIFY(w.window.isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        // sendEvent delivers the event synchronously, so the window reacts before the next line
        // without any real focus change.
        QApplication::sendEvent(&w.window, &deactivate);
        QVERIFY(!w.window.isVisible());
    }

    // Under Xvfb: February 2012 as the window system shows it.
    void screenshot() {
        // Grabbing real pixels needs the xcb platform. Other platforms skip this case.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real window system (run under xvfb-run)");
        // Without VELMORA_SCREENSHOT, the picture is written relative to the working directory.
        const QString path = qEnvironmentVariable("VELMORA_SCREENSHOT", "calendar_window.png");
        Window w({2012, 2, 10});
        // After the window is exposed, a short wait gives it time to finish painting before the
        // grab.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTest::qWait(300);
        const QImage shot = w.window.screen()->grabWindow(w.window.winId()).toImage();
        // mkpath creates any missing directories of a nested path, without which save would fail.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(shot.save(path, "PNG"));
        // Some pixel of the 立春 cell's text is blue, of 情人节 orange.
        auto has = [&](QLabel* label, auto test) {
            const QRect r = label->geometry();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (test(shot.pixelColor(x, y))) return true;
            return false;
        };
        // The thresholds are loose to allow for antialiased text. Cell 7 is 立春, in blue (83, 83,
        // 255), and cell 17 is 情人节, in orange (255, 128, 0).
        QVERIFY(has(w.Lunar(7), [](QColor c) { return c.blue() > c.red() + 80; }));
        QVERIFY(has(w.Lunar(17), [](QColor c) { return c.red() > c.blue() + 120; }));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // This is applied once, before any Window is built, so every test window is built under the
    // same application setup.
    velmora::ui::ApplyProgramLook(app);
    CalendarWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "calendar_window_test.moc"
