// The bazi page: clicking 分析 after typing into the real controls fills
// reportMemo_ with the engine's report from its first line; a missing given name
// shows its box, keeps the previous report and focuses the given-name edit.

#include "bazi/bazi_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "../ui/test_support.h"
#include "app/main_window.h"
#include "base/dates.h"
#include "bazi/bazi_report.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"

using velmora::testing::Child;

using velmora::testing::BoxSeen;
using velmora::testing::ModalResponder;
using velmora::testing::Type;

// Each private slot runs as its own test under QTest::qExec and builds its own MainWindow, so
// typed values, ticks and reports from one slot never reach the next.
class BaziPageTest : public QObject {
    Q_OBJECT

  private slots:
    // A lunar birth in a leap month, 2020 闰四月初八 巳时, has the pillars the
    // command line gives for its solar day, 2020-5-30; without the tick the
    // page reads 四月初八 (2020-4-30) and the month pillar differs.
    void leapMonthTickGivesTheCommandLinesPillars() {
        // The window lives on the stack, so every page, combo box and memo it owns is destroyed
        // when the slot returns.
        velmora::app::MainWindow window;
        window.show();
        // Mouse clicks sent before the window is exposed may not reach the widgets, so every slot
        // waits here before touching a control.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The page button switches the page stack to the bazi page; the owner panel's controls are
        // only looked up after this.
        QTest::mouseClick(Child<QToolButton>(window, "baziPageButton"), Qt::LeftButton);
        auto* page = &window.baziPage();
        auto* owner = Child<velmora::ui::OwnerPanel>(page, "ownerPanel");
        auto* leap = Child<QCheckBox>(owner, "leapMonthBox");
        QVERIFY(!leap->isEnabled());  // only a lunar date has leap months
        Type(Child<QLineEdit>(owner, "surnameEdit"), QStringLiteral("赵"));
        Type(Child<QLineEdit>(owner, "givenNameEdit"), QStringLiteral("敏"));
        // Changing the calendar box is what enables the leap tick, so the next check must come
        // after this line.
        Child<QComboBox>(owner, "calendarBox")->setCurrentIndex(1);  // 农历
        QVERIFY(leap->isEnabled());
        Child<QComboBox>(owner, "yearBox")->setCurrentText(QStringLiteral("2020"));
        Child<QComboBox>(owner, "monthBox")->setCurrentText(QStringLiteral("4"));
        Child<QComboBox>(owner, "dayBox")->setCurrentText(QStringLiteral("8"));
        // The hour box text pairs the branch with the clock hour: "巳 10" is ten o'clock, which
        // falls in 巳.
        Child<QComboBox>(owner, "hourBox")->setCurrentText(QStringLiteral("巳 10"));
        Child<QComboBox>(owner, "minuteBox")->setCurrentText(QStringLiteral("30"));
        // Clicking the box instead of calling setChecked sends the change through the same signals
        // a user's click would.
        QTest::mouseClick(leap, Qt::LeftButton);
        QVERIFY(leap->isChecked());

        // Each call clicks 分析 again, so the result reflects the controls as they are now. mid(3)
        // drops the three-character "八字：" prefix, and split plus join turns the report's wide gaps
        // into single spaces, the form the command line prints. No 八字 line gives an empty string.
        const auto pillarsOnPage = [&] {
            QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
            for (const QString& line : Child<velmora::ui::ReportMemo>(page, "reportMemo")->Lines())
                if (line.startsWith(QStringLiteral("八字：")))
                    return line.mid(3).split(QLatin1Char(' '), Qt::SkipEmptyParts).join(' ');
            return QString();
        };
        // Runs velmora-cli from the test binary's own folder with the pillars command. A run that
        // is not finished after 30 seconds, or exits non-zero, gives an empty string; otherwise
        // the second tab-separated field of its output is taken as the pillars.
        const auto pillarsOfCli = [](const QString& moment) {
            QProcess cli;
            cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-cli"),
                      {QStringLiteral("pillars"), moment, QStringLiteral("男")});
            if (!cli.waitForFinished(30000) || cli.exitCode() != 0) return QString();
            return QString::fromUtf8(cli.readAllStandardOutput()).split(QLatin1Char('\t')).value(1);
        };
        // The leap reading 2020 闰四月初八 must match the command line's pillars for the solar day
        // 2020-5-30 and also the literal pillars.
        const QString leapPillars = pillarsOnPage();
        QCOMPARE(leapPillars, pillarsOfCli(QStringLiteral("2020-5-30 10:30")));
        QCOMPARE(leapPillars, QStringLiteral("庚子 辛巳 癸酉 丁巳"));

        QTest::mouseClick(leap, Qt::LeftButton);  // 四月初八 itself
        QCOMPARE(pillarsOnPage(), pillarsOfCli(QStringLiteral("2020-4-30 10:30")));
        // A third click with the tick still off must still differ from the leap pillars, which
        // shows the tick alone moved the month pillar.
        QVERIFY(pillarsOnPage() != leapPillars);

        // Back to 公历: the tick is cleared and cannot be set.
        QTest::mouseClick(leap, Qt::LeftButton);
        // The box is ticked before switching back, so the checks below prove that switching clears
        // the tick and does not only disable the box.
        Child<QComboBox>(owner, "calendarBox")->setCurrentIndex(0);
        QVERIFY(!leap->isChecked());
        QVERIFY(!leap->isEnabled());
        // ReadBirthInput must also report no leap month, so a stale tick never reaches the report
        // code once the date is solar.
        QVERIFY(!owner->ReadBirthInput().IsLeapMonth);
    }

    // The expected report is produced by BaziReportLines from the very input the panel reads, so
    // this test checks the page's wiring and not the report's content.
    void clickWritesTheReport() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Child<QToolButton>(window, "baziPageButton"),
                          Qt::LeftButton);  // 生辰八字
        velmora::bazi::BaziPage* page = &window.baziPage();
        QCOMPARE(Child<QStackedWidget>(window, "pageStack")->currentWidget(),
                 static_cast<QWidget*>(page));
        velmora::ui::OwnerPanel* owner = Child<velmora::ui::OwnerPanel>(page, "ownerPanel");
        Type(Child<QLineEdit>(owner, "surnameEdit"), QStringLiteral("赵"));
        Type(Child<QLineEdit>(owner, "givenNameEdit"), QStringLiteral("敏"));
        Child<QComboBox>(owner, "sexBox")->setCurrentText(QStringLiteral("女"));
        Child<QComboBox>(owner, "calendarBox")->setCurrentIndex(1);  // 农历
        Child<QComboBox>(owner, "yearBox")->setCurrentText(QStringLiteral("1990"));
        Child<QComboBox>(owner, "monthBox")->setCurrentText(QStringLiteral("1"));
        Child<QComboBox>(owner, "dayBox")->setCurrentText(QStringLiteral("1"));
        Child<QComboBox>(owner, "hourBox")->setCurrentText(QStringLiteral("午 12"));
        Child<QComboBox>(owner, "minuteBox")->setCurrentText(QStringLiteral("15"));

        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);

        // Built after the click from the current year of today's date, so the age line agrees with
        // the one the page computed on the same run.
        const std::vector<std::string> expected = velmora::bazi::BaziReportLines(
            owner->ReadBirthInput(), velmora::CivilFromDate(velmora::Today()).year);
        // Without this check, an empty expected report and an empty memo would pass the
        // line-by-line loop below.
        QVERIFY(!expected.empty());
        const QStringList lines = Child<velmora::ui::ReportMemo>(page, "reportMemo")->Lines();
        // Comparing sizes first keeps the index loop below inside both lists.
        QCOMPARE(lines.size(), static_cast<qsizetype>(expected.size()));
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], QString::fromStdString(expected[static_cast<size_t>(i)]));
        // Index 5 is the first line after the five-line header frame, and it holds the name.
        QCOMPARE(lines[5], QStringLiteral("姓名：赵敏"));
        // Cursor position 0 means the memo shows the report from its first line and is not
        // scrolled to the end.
        QCOMPARE(Child<velmora::ui::ReportMemo>(page, "reportMemo")->textCursor().position(), 0);

        // With the given name blank, the next click must stop at validation before any report is
        // written.
        Child<QLineEdit>(owner, "givenNameEdit")->clear();
        QList<BoxSeen> seen;
        {
            // The box is modal, so without the responder the click would block; the responder
            // closes each box as it appears and records it in seen. The scope ends before the
            // checks, so no responder is left running.
            ModalResponder responder(
                [&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
            QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        }
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("名不能为空!"));
        // The memo keeps the earlier report word for word, since the refused click writes nothing.
        QCOMPARE(Child<velmora::ui::ReportMemo>(page, "reportMemo")->Lines(), lines);
        // Focus goes to the field the validation names, here the given-name edit.
        QCOMPARE(window.focusWidget(),
                 static_cast<QWidget*>(Child<QLineEdit>(owner, "givenNameEdit")));
    }

    // A date that does not convert stops at the handler's guard: its box shows
    // the error naming the field, the previous report stays, and the next
    // click with a real date writes the report. A year outside the range the
    // pillars are computed for gets the input message naming the range.
    void refusedDatesShowTheirBoxAndTheNextClickWorks() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        velmora::bazi::BaziPage* page = &window.baziPage();
        velmora::ui::OwnerPanel* owner = Child<velmora::ui::OwnerPanel>(page, "ownerPanel");
        Type(Child<QLineEdit>(owner, "surnameEdit"), QStringLiteral("赵"));
        Type(Child<QLineEdit>(owner, "givenNameEdit"), QStringLiteral("敏"));
        Child<QComboBox>(owner, "calendarBox")->setCurrentIndex(0);  // 公历
        Child<QComboBox>(owner, "hourBox")->setCurrentText(QStringLiteral("午 12"));
        Child<QComboBox>(owner, "minuteBox")->setCurrentText(QStringLiteral("15"));
        // The 1981-2-29 case is one the report code throws as a ConversionError and its box is
        // Critical; the range and future-date cases come back as input problems with an
        // Information box.
        const struct {
            const char* year;
            const char* day;
            QString message;
            QMessageBox::Icon icon;
        } refusals[] = {
            {"1981", "29", QStringLiteral("出生日期“1981-2-29”不是有效的日期"),
             QMessageBox::Critical},
            {"1899", "28", QStringLiteral("出生年“1899”超出范围，须在1901至2099之间!"),
             QMessageBox::Information},
            // A year in range but after today: no report with a negative age.
            {"2099", "28",
             QStringLiteral("出生日期“2099-2-28”晚于今天（%1），须是今天或以前的日子!")
                 .arg(QString::fromStdString(velmora::FormatDate(velmora::Today()))),
             QMessageBox::Information},
        };
        // The month stays 2 for every case; only year and day change, so 2099-2-28 is a real date
        // that lies in range but after today.
        Child<QComboBox>(owner, "monthBox")->setCurrentText(QStringLiteral("2"));
        for (const auto& refusal : refusals) {
            Child<QComboBox>(owner, "yearBox")->setCurrentText(QString::fromLatin1(refusal.year));
            Child<QComboBox>(owner, "dayBox")->setCurrentText(QString::fromLatin1(refusal.day));
            QList<BoxSeen> seen;
            {
                ModalResponder responder(
                    [&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
                QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
            }
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen[0].text, refusal.message);
            QCOMPARE(seen[0].icon, refusal.icon);
            // No report was written earlier in this slot, so the memo staying empty after each
            // refusal is how the test sees that nothing was written.
            QVERIFY(Child<velmora::ui::ReportMemo>(page, "reportMemo")
                        ->Lines()
                        .join(QString())
                        .trimmed()
                        .isEmpty());
        }
        // Only the year changes; the day box still holds 28 from the last case, so this click
        // analyses 1981-2-28, a real date.
        Child<QComboBox>(owner, "yearBox")->setCurrentText(QStringLiteral("1981"));
        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        // value(5) gives an empty string when the memo has fewer lines, so a missing report fails
        // the comparison instead of reading out of range.
        QCOMPARE(Child<velmora::ui::ReportMemo>(page, "reportMemo")->Lines().value(5),
                 QStringLiteral("姓名：赵敏"));
    }

    // Born at 08:10 Beijing time in Ürümqi: the sun there stood two hours
    // lower, so the hour pillar is 卯, not 辰, and the report says why. Under
    // Xvfb the window is kept as a picture (VELMORA_SCREENSHOT).
    void birthplaceMovesTheHourPillar() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Child<QToolButton>(window, "baziPageButton"), Qt::LeftButton);
        // The page is found by its object name here, not through window.baziPage().
        velmora::bazi::BaziPage* page = Child<velmora::bazi::BaziPage>(window, "baziPage");
        velmora::ui::OwnerPanel* owner = Child<velmora::ui::OwnerPanel>(page, "ownerPanel");
        Type(Child<QLineEdit>(owner, "surnameEdit"), QStringLiteral("阿"));
        Type(Child<QLineEdit>(owner, "givenNameEdit"), QStringLiteral("力"));
        Child<QComboBox>(owner, "yearBox")->setCurrentText(QStringLiteral("1995"));
        Child<QComboBox>(owner, "monthBox")->setCurrentText(QStringLiteral("3"));
        Child<QComboBox>(owner, "dayBox")->setCurrentText(QStringLiteral("1"));
        Child<QComboBox>(owner, "hourBox")->setCurrentText(QStringLiteral("辰 8"));
        Child<QComboBox>(owner, "minuteBox")->setCurrentText(QStringLiteral("10"));
        auto* memo = Child<velmora::ui::ReportMemo>(page, "reportMemo");
        // Unlike pillarsOnPage, this keeps the whole line, prefix and wide gaps included.
        auto pillarsLine = [&] {
            for (const QString& line : memo->Lines())
                if (line.startsWith(QStringLiteral("八字："))) return line;
            return QString();
        };

        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        const QString byClock = pillarsLine();
        // By the clock, 08:10 lies in 辰 (07:00 to 09:00), so the hour pillar ends in 辰.
        QVERIFY(byClock.endsWith(QStringLiteral("辰")));
        QVERIFY(!memo->Lines().join(QString()).contains(QStringLiteral("出生地")));

        // The choosers as the user picks them: each fills the next.
        auto* province = Child<QComboBox>(page, "provinceBox");
        auto* city = Child<QComboBox>(page, "cityBox");
        auto* county = Child<QComboBox>(page, "countyBox");
        // Before a province is picked, the city box holds a single entry.
        QCOMPARE(city->count(), 1);
        province->setCurrentIndex(province->findText(QStringLiteral("新疆维吾尔自治区")));
        // An index above 0 means the city appears after the entry that was alone before the
        // province was picked.
        QVERIFY(city->findText(QStringLiteral("乌鲁木齐市")) > 0);
        city->setCurrentIndex(city->findText(QStringLiteral("乌鲁木齐市")));
        county->setCurrentIndex(county->findText(QStringLiteral("天山区")));
        // The chosen place reaches the birth input as province, city and county joined by slashes.
        QCOMPARE(owner->ReadBirthInput().PlaceText,
                 std::string("新疆维吾尔自治区/乌鲁木齐市/天山区"));

        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        const QString bySun = pillarsLine();
        QVERIFY(bySun.endsWith(QStringLiteral("卯")));
        // Each pillar is two characters, so dropping the last two compares the year, month and day
        // pillars: the birthplace moves only the hour pillar.
        QCOMPARE(bySun.left(bySun.size() - 2), byClock.left(byClock.size() - 2));
        const QString report = memo->Lines().join(QLatin1Char('\n'));
        // Beijing time is the clock of the 120°E meridian, and four minutes per degree gives (120
        // − 87.65) × 4 ≈ 129 minutes for longitude alone. The expected 05:48 is 142 minutes before
        // 08:10, which places the birth in 卯 (05:00 to 07:00).
        QVERIFY(report.contains(
            QStringLiteral("出生地：新疆维吾尔自治区/乌鲁木齐市/天山区（东经87.65度）")));
        QVERIFY(
            report.contains(QStringLiteral("真太阳时：1995年03月01日05点48分（北京时间08点10分")));
        // The hour-pillar line names the clock pillar first and the true-solar-time pillar second,
        // each taken as the last two characters of its 八字 line.
        QVERIFY(report.contains(QStringLiteral("时柱：按北京时间为") + byClock.right(2) +
                                QStringLiteral("，按出生地真太阳时为") + bySun.right(2)));

        // A screenshot is taken only on the xcb platform. The 300 ms wait lets painting finish,
        // and mkpath creates the target folder, which the environment variable may point anywhere.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QString path = qEnvironmentVariable("VELMORA_SCREENSHOT", "bazi_birthplace.png");
            QTest::qWait(300);
            const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(shot.save(path, "PNG"));
        }
    }

    // 时辰不详 in the hour box: three pillars, and the twelve hours compared.
    void unknownHourReportsTheTwelveHours() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Child<QToolButton>(window, "baziPageButton"), Qt::LeftButton);
        velmora::bazi::BaziPage* page = Child<velmora::bazi::BaziPage>(window, "baziPage");
        velmora::ui::OwnerPanel* owner = Child<velmora::ui::OwnerPanel>(page, "ownerPanel");
        Type(Child<QLineEdit>(owner, "surnameEdit"), QStringLiteral("钱"));
        Type(Child<QLineEdit>(owner, "givenNameEdit"), QStringLiteral("多"));
        auto* hour = Child<QComboBox>(owner, "hourBox");
        // The unknown hour must be one of the hour box's entries; the index it finds is then
        // selected.
        QVERIFY(hour->findText(QStringLiteral("时辰不详")) >= 0);
        hour->setCurrentIndex(hour->findText(QStringLiteral("时辰不详")));
        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        const QStringList lines = Child<velmora::ui::ReportMemo>(page, "reportMemo")->Lines();
        // With no hour the fourth pillar reads 不详, still set off by the report's three-space gaps.
        QVERIFY(lines.contains(QStringLiteral("八字：己未   丙子   癸酉   不详")));
        // Each comparison row names an hour followed by "时(" and carries its own "：八字 " reading,
        // so counting such lines gives one row for each of the twelve hours.
        int hourRows = 0;
        for (const QString& line : lines)
            if (line.contains(QStringLiteral("时(")) && line.contains(QStringLiteral("：八字 ")))
                ++hourRows;
        QCOMPARE(hourRows, 12);
    }
};

// A QApplication must exist before any widget is made; qExec runs the slots in the order they are
// declared and reads QTest's options from the arguments.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BaziPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bazi_page_test.moc"
