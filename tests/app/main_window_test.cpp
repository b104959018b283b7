// The main window after start, its page switching, the owner rows, the GBK
// edit limits and the handler guard.

#include "app/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "../ui/test_support.h"
#include "base/errors.h"
#include "bazi/bazi_page.h"
#include "calendar/almanac_page.h"
#include "common/handler_guard.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/string_grid.h"
#include "naming/analysis_page.h"
#include "naming/naming_page.h"
#include "opening/opening_day_page.h"
#include "store/connection.h"
#include "store/data_check.h"
#include "tools/dream_page.h"
#include "tools/tools_page.h"

using velmora::testing::Child;

using velmora::app::MainWindow;
using velmora::testing::BoxSeen;
using velmora::testing::ModalResponder;
using velmora::testing::Type;

// Each private slot is one test, run in declaration order by QTest::qExec from main. A slot ending
// in _data supplies the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // The page of that object name, through the window's accessor (which
    // builds a page not built yet).
    static QWidget* Page(MainWindow& window, const QString& name) {
        // Goes through the accessors rather than findChild so that a page built on demand exists
        // before the search. An unknown name gives null, which Find then reports.
        if (name == QLatin1String("namingPage")) return &window.namingPage();
        if (name == QLatin1String("analysisPage")) return &window.analysisPage();
        if (name == QLatin1String("baziPage")) return &window.baziPage();
        if (name == QLatin1String("openingDayPage")) return &window.openingDayPage();
        if (name == QLatin1String("almanacPage")) return &window.almanacPage();
        if (name == QLatin1String("dreamPage")) return &window.dreamPage();
        if (name == QLatin1String("toolsPage")) return &window.toolsPage();
        return nullptr;
    }
    // A widget by object name; "page/name" looks inside the page of that name.
    template <class T>
    static T* Find(MainWindow& window, const char* path) {
        // A path with exactly one slash splits into a page and an object name. Any other path
        // searches the whole window for its last part, so "resultGrid" and "namingPage/resultGrid"
        // both reach the grid.
        const QStringList parts = QString::fromLatin1(path).split(QLatin1Char('/'));
        const QObject* scope = &window;
        if (parts.size() == 2) scope = Page(window, parts.first());
        T* widget = scope ? scope->findChild<T*>(parts.last()) : nullptr;
        // qFatal aborts the whole run, so a renamed control fails at once with its path instead of
        // through a null pointer later.
        if (!widget) qFatal("no control named %s", path);
        return widget;
    }
    static QString CurrentPage(MainWindow& window) {
        // Returns the object name of the page the stack shows, so tests compare names such as
        // "namingPage".
        return Find<QStackedWidget>(window, "pageStack")->currentWidget()->objectName();
    }

  private slots:
    // Every window here starts as on a first run, without an owner kept from before.
    void init() { velmora::testing::ForgetUserData(); }
    void startState() {
        MainWindow window;
        // The window starts frameless at 800 by 590, with the naming page showing.
        QCOMPARE(window.size(), QSize(800, 590));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(CurrentPage(window), QStringLiteral("namingPage"));

        auto* grid = Find<velmora::ui::StringGrid>(window, "resultGrid");
        // 101 rows are one header row plus 100 result rows. Cell takes the column first and the
        // row second.
        QCOMPARE(grid->RowCount(), 101);
        QCOMPARE(grid->ColCount(), 10);
        QCOMPARE(grid->Cell(1, 0), QString());  // the header is written when the window shows
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList header = {"编号",     "企业名称", "企业繁体字", "总体笔画", "单位主体",
                                    "主体五行", "主体笔画", "行业笔画",   "总体评分", "推荐度"};
        const QList<int> widths = {43, 163, 170, 57, 57, 58, 55, 56, 54, 50};
        for (int col = 0; col < 10; ++col) {
            QCOMPARE(grid->Cell(col, 0), header[col]);
            QCOMPARE(grid->columnWidth(col), widths[col]);
            QCOMPARE(grid->rowHeight(col), 18);
            for (int row = 1; row < grid->RowCount(); ++row)
                QVERIFY(grid->Cell(col, row).isEmpty());
        }

        // Before any search, 继续显示 is disabled and only the first two fixed-character edits are
        // enabled, the same state that choosing 二字名 gives in the next test.
        QVERIFY(!Find<QPushButton>(window, "showMoreButton")->isEnabled());  // 继续显示
        QVERIFY(Find<QLineEdit>(window, "fixedCharEdit1")->isEnabled());
        QVERIFY(Find<QLineEdit>(window, "fixedCharEdit2")->isEnabled());
        QVERIFY(!Find<QLineEdit>(window, "fixedCharEdit3")->isEnabled());
        QVERIFY(!Find<QLineEdit>(window, "fixedCharEdit4")->isEnabled());
        QVERIFY(!Find<QWidget>(window, "baziScratchMemo")->isVisible());

        // Today in the almanac boxes, also when the year is not in their list.
        const QDate today = QDate::currentDate();
        // Compared as text in the boxes' own format: a four-digit year and zero-padded two-digit
        // month and day.
        QCOMPARE(Find<QComboBox>(window, "almanacPage/yearBox")->currentText(),
                 today.toString("yyyy"));
        QCOMPARE(Find<QComboBox>(window, "almanacPage/monthBox")->currentText(),
                 today.toString("MM"));
        QCOMPARE(Find<QComboBox>(window, "almanacPage/dayBox")->currentText(),
                 today.toString("dd"));
    }

    // Each row chooses name lengths in order and lists the expected enabled state of the four
    // edits after the last choice. The last row shows that going back to 二字名 disables the third
    // and fourth edits again.
    void nameLengthEnablesFixedCharacters_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QList<bool>>("enabled");  // the four fixed-character edits, at the end
        QTest::newRow("three") << QStringList{"三字名"} << QList<bool>{true, true, true, false};
        QTest::newRow("four") << QStringList{"四字名"} << QList<bool>{true, true, true, true};
        QTest::newRow("four then two")
            << QStringList{"四字名", "二字名"} << QList<bool>{true, true, false, false};
    }
    void nameLengthEnablesFixedCharacters() {
        QFETCH(QStringList, choices);
        QFETCH(QList<bool>, enabled);
        MainWindow window;
        auto* lengths = Find<QComboBox>(window, "nameLengthBox");
        QLineEdit* fixed[] = {
            Find<QLineEdit>(window, "fixedCharEdit1"), Find<QLineEdit>(window, "fixedCharEdit2"),
            Find<QLineEdit>(window, "fixedCharEdit3"), Find<QLineEdit>(window, "fixedCharEdit4")};
        const QStringList typed = {"九", "万", "科", "技"};
        // Text is set first so the test can also see that disabling an edit keeps the characters
        // typed into it.
        for (int i = 0; i < 4; ++i) fixed[i]->setText(typed[i]);
        for (const QString& choice : choices) lengths->setCurrentText(choice);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(fixed[i]->isEnabled(), enabled[i]);
            QCOMPARE(fixed[i]->text(), typed[i]);  // only the enabled state changes
        }
    }

    // first is clicked before button to move away from the naming page; an empty first starts from
    // the naming page. Rows whose button is a page/backButton path check that back buttons return
    // to naming.
    void toolbarSwitchesPages_data() {
        QTest::addColumn<QString>("first");  // a button that leaves the naming page
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sheet");
        // This row goes to the bazi page first, so that clicking namingPageButton really has to
        // switch the page.
        QTest::newRow("公司取名") << "baziPageButton"
                                  << "namingPageButton"
                                  << "namingPage";
        QTest::newRow("名字分析") << ""
                                  << "analysisPageButton"
                                  << "analysisPage";
        QTest::newRow("生辰八字") << ""
                                  << "baziPageButton"
                                  << "baziPage";
        QTest::newRow("开张吉日") << ""
                                  << "openingDayPageButton"
                                  << "openingDayPage";
        QTest::newRow("本日黄历") << ""
                                  << "almanacPageButton"
                                  << "almanacPage";
        QTest::newRow("解梦大全") << ""
                                  << "dreamPageButton"
                                  << "dreamPage";
        QTest::newRow("其他功能") << ""
                                  << "toolsPageButton"
                                  << "toolsPage";
        QTest::newRow("analysis 返回起名") << "analysisPageButton"
                                           << "analysisPage/backButton"
                                           << "namingPage";
        QTest::newRow("opening day 返回起名") << "openingDayPageButton"
                                              << "openingDayPage/backButton"
                                              << "namingPage";
    }
    void toolbarSwitchesPages() {
        QFETCH(QString, first);
        QFETCH(QString, button);
        QFETCH(QString, sheet);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!first.isEmpty())
            QTest::mouseClick(Find<QAbstractButton>(window, first.toLatin1()), Qt::LeftButton);
        QTest::mouseClick(Find<QAbstractButton>(window, button.toLatin1()), Qt::LeftButton);
        QCOMPARE(CurrentPage(window), sheet);
    }

    // The strip's "已保存到 ..." belongs to the page it was said on: showing
    // the same page again keeps it, another page clears it.
    void statusStripClearsOnPageSwitch() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Find<QAbstractButton>(window, "baziPageButton"), Qt::LeftButton);
        auto* strip = Find<QLabel>(window, "statusStrip");
        strip->setText(QStringLiteral("已保存到 /tmp/八字分析.txt"));
        QTest::mouseClick(Find<QAbstractButton>(window, "baziPageButton"), Qt::LeftButton);
        QCOMPARE(strip->text(), QStringLiteral("已保存到 /tmp/八字分析.txt"));
        QTest::mouseClick(Find<QAbstractButton>(window, "almanacPageButton"), Qt::LeftButton);
        QCOMPARE(strip->text(), QString());
    }

    // F1 and 帮助 open the one manual, whose text is docs/manual.txt; the
    // grid's 总体评分 header says its scale.
    void helpOpensTheManual() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No help window exists before F1, so the dialog is created on demand.
        QVERIFY(!window.findChild<QDialog*>(QStringLiteral("helpWindow")));
        QTest::keyClick(&window, Qt::Key_F1);
        auto* help = window.findChild<QDialog*>(QStringLiteral("helpWindow"));
        QVERIFY(help);
        // QTRY_VERIFY retries because the window may become visible only after the key event has
        // returned.
        QTRY_VERIFY(help->isVisible());
        const QString text =
            help->findChild<QTextBrowser*>(QStringLiteral("manualView"))->toPlainText();
        // Each section heading is checked separately, and QVERIFY2 reports which heading is
        // missing.
        for (const char* part :
             {"录入法人", "各项评分", "总体评分", "名字的检查", "文件保存在哪里"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // 帮助 brings the open manual to the front instead of a second one.
        QCOMPARE(Find<QToolButton>(window, "helpButton")->text(), QStringLiteral("帮助"));
        QTest::mouseClick(Find<QToolButton>(window, "helpButton"), Qt::LeftButton);
        // Still exactly one helpWindow after the second request.
        QCOMPARE(window.findChildren<QDialog*>(QStringLiteral("helpWindow")).size(), 1);
        help->close();
        // After close the dialog is no longer found as a child, so it is destroyed rather than
        // only hidden; QTRY retries until it is gone.
        QTRY_VERIFY(!window.findChild<QDialog*>(QStringLiteral("helpWindow")));
        QTest::mouseClick(Find<QToolButton>(window, "helpButton"), Qt::LeftButton);
        // With the old one gone, 帮助 creates a new manual window.
        QVERIFY(window.findChild<QDialog*>(QStringLiteral("helpWindow")));

        auto* grid = Find<QTableWidget>(window, "namingPage/resultGrid");
        // 总体评分 is column 8, and its tooltip must open with the score range line.
        QVERIFY2(grid->horizontalHeaderItem(8)->toolTip().startsWith(
                     QStringLiteral("总体评分：62～104分")),
                 qPrintable(grid->horizontalHeaderItem(8)->toolTip()));
    }

    void toolbarHints() {
        MainWindow window;
        QCOMPARE(Find<QToolButton>(window, "minimizeButton")->toolTip(), QStringLiteral("最小化"));
        QCOMPARE(Find<QToolButton>(window, "closeButton")->toolTip(), QStringLiteral("关闭"));
        QCOMPARE(Find<QToolButton>(window, "dreamPageButton")->toolTip(),
                 QStringLiteral("周公解梦"));
        QCOMPARE(Find<QToolButton>(window, "almanacPageButton")->geometry(),
                 QRect(334, 24, 75, 76));
    }

    // The same checks run against each of the three pages that carry an owner row.
    void ownerRowsAreIndependentCopies_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("naming") << "namingPage";
        QTest::newRow("bazi") << "baziPage";
        QTest::newRow("analysis") << "analysisPage";
    }
    void ownerRowsAreIndependentCopies() {
        QFETCH(QString, page);
        MainWindow window;
        auto combo = [&](const char* name) {
            return Find<QComboBox>(window,
                                   (page + QLatin1Char('/') + QLatin1String(name)).toLatin1());
        };
        // Each page's owner panel starts with sex 男 and not editable, and calendar index 0. Its
        // year list runs from 1900 with 120 entries, so up to 2019, with 1980 selected and
        // editable.
        QCOMPARE(combo("sexBox")->currentText(), QStringLiteral("男"));
        QVERIFY(!combo("sexBox")->isEditable());
        QCOMPARE(combo("calendarBox")->currentIndex(), 0);
        QCOMPARE(combo("yearBox")->count(), 120);
        QCOMPARE(combo("yearBox")->itemText(0), QStringLiteral("1900"));
        QCOMPARE(combo("yearBox")->currentText(), QStringLiteral("1980"));
        QVERIFY(combo("yearBox")->isEditable());
        QCOMPARE(combo("hourBox")->count(), 25);  // the 24 hours, then 时辰不详
        // Hour items pair a branch character with the hour, and an item's index equals its hour;
        // index 24 is the unknown-hour item.
        QCOMPARE(combo("hourBox")->itemText(10), QStringLiteral("巳 10"));
        QCOMPARE(combo("hourBox")->itemText(23), QStringLiteral("子 23"));
        QCOMPARE(combo("hourBox")->itemText(24), QStringLiteral("时辰不详"));
        QCOMPARE(combo("minuteBox")->count(), 60);

        // Typing into this row leaves the other two untouched.
        auto* surname = Find<QLineEdit>(window, (page + QStringLiteral("/surnameEdit")).toLatin1());
        // Only this page's row is changed; the loop below then checks that the other two pages'
        // surnames are still empty.
        Type(surname, QStringLiteral("张"));
        combo("hourBox")->setCurrentText(QStringLiteral("巳 10"));
        combo("calendarBox")->setCurrentIndex(1);
        for (const char* other : {"namingPage", "baziPage", "analysisPage"}) {
            if (page == QLatin1String(other)) continue;
            QVERIFY(Find<QLineEdit>(
                        window, (QLatin1String(other) + QStringLiteral("/surnameEdit")).toLatin1())
                        ->text()
                        .isEmpty());
        }
        const auto* panel = Find<velmora::ui::OwnerPanel>(
            window, (page + QStringLiteral("/ownerPanel")).toLatin1());
        // ReadBirthInput reports what the row holds: DateKind 1 is the calendar index chosen
        // above, and MinuteText "0" is the untouched minute box.
        const velmora::calendar::BirthInput input = panel->ReadBirthInput();
        QCOMPARE(input.Surname, std::string("张"));
        QCOMPARE(input.SexText, std::string("男"));
        QCOMPARE(input.DateKind, 1);
        QCOMPARE(input.YearText, std::string("1980"));
        QCOMPARE(input.HourText, std::string("巳 10"));
        QCOMPARE(input.MinuteText, std::string("0"));

        // An editable box completes what is typed from its own list.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The page's own toolbar button (e.g. namingPageButton) shows the page, so its year box
        // can take keyboard focus.
        Find<QToolButton>(window, (page + QStringLiteral("Button")).toLatin1())->click();
        QLineEdit* yearEdit = combo("yearBox")->lineEdit();
        yearEdit->setFocus();
        yearEdit->selectAll();
        // Typing 195 over the selection completes to 1950, the first year in the list that starts
        // with it. The count staying at 120 shows the typed text is not added as a new item.
        QTest::keyClicks(yearEdit, QStringLiteral("195"));
        QCOMPARE(yearEdit->text(), QStringLiteral("1950"));
        QCOMPARE(combo("yearBox")->count(), 120);
    }

    void editLimitsCountGbkBytes_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Limits count GBK bytes: two per Chinese character and one per Latin letter. 12 × 九 is 24
        // bytes against a 20-byte limit, so 10 characters stay; 60 × 万 is 120 bytes against 100,
        // so 50 stay.
        const QString twelve = QString(12, QChar(0x4E5D));  // 九 x 12 = 24 bytes
        const QString sixty = QString(60, QChar(0x4E07));   // 万 x 60 = 120 bytes
        QTest::newRow("surname 20")
            << "namingPage/surnameEdit" << twelve << QString(10, QChar(0x4E5D));
        QTest::newRow("given name 20")
            << "baziPage/givenNameEdit" << twelve << QString(10, QChar(0x4E5D));
        QTest::newRow("prefix 100")
            << "namingPage/prefixEdit" << sixty << QString(50, QChar(0x4E07));
        QTest::newRow("suffix 100")
            << "analysisPage/suffixEdit" << sixty << QString(50, QChar(0x4E07));
        // Fixed-character edits hold 2 bytes, which is one Chinese character or two letters; "a九"
        // keeps only "a" because 九 would make 3 bytes.
        QTest::newRow("fixed char 2") << "fixedCharEdit1"
                                      << "九万"
                                      << "九";
        QTest::newRow("fixed char latin") << "fixedCharEdit2"
                                          << "abc"
                                          << "ab";
        QTest::newRow("mixed 2 bytes") << "fixedCharEdit1"
                                       << "a九"
                                       << "a";
        // The main-body edit holds 8 bytes: 上海九万 is 8, and "ab九万科" is 2 + 6 = 8.
        QTest::newRow("short name 8") << "analysisPage/mainBodyEdit"
                                      << "上海九万科"
                                      << "上海九万";
        QTest::newRow("short name mixed") << "analysisPage/mainBodyEdit"
                                          << "ab九万科技"
                                          << "ab九万科";
    }
    void editLimitsCountGbkBytes() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MainWindow window;
        auto* line = Find<QLineEdit>(window, edit.toLatin1());
        // Enabled first so that a row may name an edit that starts disabled.
        line->setEnabled(true);
        Type(line, typed);
        QCOMPARE(line->text(), kept);
    }

    void guardShowsErrorAndGoesOn() {
        QWidget host;
        auto* button = new QPushButton(QStringLiteral("出错"), &host);
        button->resize(80, 24);
        int calls = 0;
        QObject::connect(button, &QPushButton::clicked, velmora::ui::Guarded([&calls] {
                             // The first call throws ConversionError and the second a bare int, so
                             // the guard meets both a library error class and a value of no
                             // exception class.
                             if (++calls == 2) throw 42;  // not even an exception class
                             throw velmora::ConversionError("出生日期“1980-2-30”不是有效的日期");
                         }));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QList<BoxSeen> seen;
        // The responder passes each modal widget to CloseBox, which records it in seen; the checks
        // below read title, text, icon and button count from those records.
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);  // the program went on: the button still works
        QCOMPARE(calls, 2);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].text, QStringLiteral("出生日期“1980-2-30”不是有效的日期"));
        // A known error shows its own message with the critical icon; the unknown throw shows a
        // fixed general message instead.
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QCOMPARE(seen[1].text, QStringLiteral("发生了未知错误，本次操作已取消。"));
    }

    void showMsgBox() {
        QList<BoxSeen> seen;
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        // ShowMsg with no parent still shows one information box titled 提示 with a single button.
        velmora::ui::ShowMsg(QStringLiteral("姓不能为空!"));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("提示"));
        QCOMPARE(seen[0].text, QStringLiteral("姓不能为空!"));
        QCOMPARE(seen[0].icon, QMessageBox::Information);
        QCOMPARE(seen[0].buttons, 1);
    }

    // Start-up with a data folder that lacks one file and holds another as
    // zero bytes: one box names both files and the rebuild command; with the
    // built files there is none.
    void startUpNamesUnreadableDataFilesOnce() {
        QList<BoxSeen> seen;
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        // For the built data folder nothing is unreadable, so the call returns false and shows no
        // box.
        QVERIFY(!velmora::app::ShowUnreadableDataFiles(velmora::store::DataFolder()));
        QCOMPARE(seen.size(), 0);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString built = QString::fromStdString(velmora::store::DataFolder());
        // Only four files are copied, so dream.db counts as missing; KelBirth.db is then cut to
        // zero bytes.
        for (const QString& name : {QStringLiteral("Vudazod.db"), QStringLiteral("KelFile.db"),
                                    QStringLiteral("KelBirth.db"), QStringLiteral("Tgcode.db")})
            QVERIFY(QFile::copy(built + name, folder.filePath(name)));
        QFile::resize(folder.filePath(QStringLiteral("KelBirth.db")), 0);
        MainWindow window(nullptr, folder.path().toStdString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const bool shown = velmora::app::ShowUnreadableDataFiles(window.Data().Folder());
        QVERIFY(shown);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        QVERIFY2(seen[0].text.contains(folder.filePath(QStringLiteral("dream.db")) +
                                       QStringLiteral("（文件不存在）")),
                 qPrintable(seen[0].text));
        QVERIFY(seen[0].text.contains(folder.filePath(QStringLiteral("KelBirth.db"))));
        // Tgcode.db was copied intact, so the box must not name it.
        QVERIFY(!seen[0].text.contains(folder.filePath(QStringLiteral("Tgcode.db"))));
        QVERIFY(seen[0].text.contains(QStringLiteral("scripts/setup.sh && scripts/build.sh")));
    }

    // The reads made before the window: the quick look's message is the one
    // CheckDataFiles gives (none for the built files), the picture is the
    // background the window then shows, and the window says once that it
    // has been painted, which is when the longer scan of the files starts.
    void readsBeforeTheWindowAndFirstPaint() {
        const std::string built = velmora::store::DataFolder();
        velmora::app::EarlyReads reads = velmora::app::ReadBeforeWindow(built);
        // For the built folder there is no data problem, and the background already has the
        // window's 800 by 590 size.
        QVERIFY(!reads.dataProblem);
        QCOMPARE(reads.background.size(), QSize(800, 590));
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        // A slash is added because the folder strings here are joined to file names by plain
        // concatenation, as built + name shows above.
        const std::string folder = empty.path().toStdString() + "/";
        const std::optional<std::string> missing =
            velmora::app::ReadBeforeWindow(folder).dataProblem;
        QVERIFY(missing);
        // The early check's message must equal a Quick-depth CheckDataFiles on the same folder.
        QCOMPARE(*missing,
                 *velmora::store::CheckDataFiles(folder, velmora::store::CheckDepth::Quick));

        QImage marked = reads.background.copy();
        // One pixel is marked so the test can tell that the window shows the image it was given,
        // not one it loaded itself.
        marked.setPixel(400, 300, qRgb(1, 2, 3));
        MainWindow window(nullptr, built, marked);
        QSignalSpy painted(&window, &MainWindow::FirstPainted);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // FirstPainted comes once after the first paint, and the repaint below must not emit it
        // again.
        QTRY_COMPARE(painted.count(), 1);
        const auto* background = window.findChild<QLabel*>(QStringLiteral("background"));
        QVERIFY(background);
        QCOMPARE(background->pixmap().toImage().pixel(400, 300), qRgb(1, 2, 3));
        window.repaint();
        QTest::qWait(20);
        QCOMPARE(painted.count(), 1);
    }

    void openingDayButtonWritesTheMemo() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        velmora::calendar::OpeningDayPage& page = window.openingDayPage();
        QList<BoxSeen> seen;
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });

        // With no birth date checked, the button only shows a hint and leaves the memo empty.
        Child<QCheckBox>(page, "personBox1")->setChecked(false);
        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("请至少勾选一个出生日期!"));
        QVERIFY(Child<velmora::ui::ReportMemo>(page, "reportMemo")->toPlainText().isEmpty());

        Child<QCheckBox>(page, "personBox1")->setChecked(true);
        // Day 31 with month 2 gives 1980-2-31, an impossible date. The error reaches the guard's
        // critical box and the memo stays empty.
        Child<QComboBox>(page, "dayBox1")->setCurrentText(QStringLiteral("31"));
        Child<QComboBox>(page, "monthBox1")->setCurrentText(QStringLiteral("2"));
        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"),
                          Qt::LeftButton);  // 1980-2-31: the guard's box
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1].icon, QMessageBox::Critical);
        QVERIFY(Child<velmora::ui::ReportMemo>(page, "reportMemo")->toPlainText().isEmpty());

        // Month 1 makes the date 1980-1-31, which is valid: no new box appears and the memo starts
        // with its title line.
        Child<QComboBox>(page, "monthBox1")->setCurrentText(QStringLiteral("1"));
        QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
        QCOMPARE(seen.size(), 2);
        QVERIFY(Child<velmora::ui::ReportMemo>(page, "reportMemo")
                    ->toPlainText()
                    .startsWith(QStringLiteral("开张吉日推算\n")));
    }

    // The owner typed on one page comes to a page whose owner row is untouched,
    // never over what was typed there; the naming page's name parts fill the
    // analysis page's empty edits.
    void ownerIsTypedOnce() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto click = [&](const char* button) {
            QTest::mouseClick(Find<QToolButton>(window, button), Qt::LeftButton);
        };
        Type(Find<QLineEdit>(window, "namingPage/surnameEdit"), QStringLiteral("王"));
        Type(Find<QLineEdit>(window, "namingPage/givenNameEdit"), QStringLiteral("小明"));
        // Index 1 of sexBox is 女, which the bazi page check below expects.
        Find<QComboBox>(window, "namingPage/sexBox")->setCurrentIndex(1);
        Find<QComboBox>(window, "namingPage/calendarBox")->setCurrentIndex(1);
        Find<QComboBox>(window, "namingPage/yearBox")->setCurrentText(QStringLiteral("1985"));
        Find<QComboBox>(window, "namingPage/hourBox")->setCurrentText(QStringLiteral("巳 10"));
        Type(Find<QLineEdit>(window, "namingPage/prefixEdit"), QStringLiteral("上海"));
        Type(Find<QLineEdit>(window, "namingPage/suffixEdit"), QStringLiteral("科技"));
        // The analysis page has its own given name and suffix already.
        Type(Find<QLineEdit>(window, "analysisPage/givenNameEdit"), QStringLiteral("大明"));
        Type(Find<QLineEdit>(window, "analysisPage/suffixEdit"), QStringLiteral("贸易"));

        // The bazi page's owner row is untouched, so it takes the owner typed on the naming page.
        click("baziPageButton");
        QCOMPARE(Find<QLineEdit>(window, "baziPage/surnameEdit")->text(), QStringLiteral("王"));
        QCOMPARE(Find<QLineEdit>(window, "baziPage/givenNameEdit")->text(), QStringLiteral("小明"));
        QCOMPARE(Find<QComboBox>(window, "baziPage/sexBox")->currentText(), QStringLiteral("女"));
        QCOMPARE(Find<QComboBox>(window, "baziPage/calendarBox")->currentIndex(), 1);
        QCOMPARE(Find<QComboBox>(window, "baziPage/yearBox")->currentText(),
                 QStringLiteral("1985"));
        QCOMPARE(Find<QComboBox>(window, "baziPage/hourBox")->currentText(),
                 QStringLiteral("巳 10"));

        click("analysisPageButton");  // not untouched: its owner row stays as typed
        QVERIFY(Find<QLineEdit>(window, "analysisPage/surnameEdit")->text().isEmpty());
        QCOMPARE(Find<QLineEdit>(window, "analysisPage/givenNameEdit")->text(),
                 QStringLiteral("大明"));
        QCOMPARE(Find<QLineEdit>(window, "analysisPage/prefixEdit")->text(),
                 QStringLiteral("上海"));
        QCOMPARE(Find<QLineEdit>(window, "analysisPage/suffixEdit")->text(),
                 QStringLiteral("贸易"));
        QVERIFY(
            Find<QLineEdit>(window, "analysisPage/mainBodyEdit")->text().isEmpty());  // no grid row

        // Typed last on the analysis page: that owner goes on to the opening-day page.
        Type(Find<QLineEdit>(window, "analysisPage/surnameEdit"), QStringLiteral("李"));
        // The analysis page's day 9 and its default calendar index 0 carry over to the first row
        // of the opening-day page.
        Find<QComboBox>(window, "analysisPage/dayBox")->setCurrentText(QStringLiteral("9"));
        click("openingDayPageButton");
        QCOMPARE(Find<QComboBox>(window, "openingDayPage/dayBox1")->currentText(),
                 QStringLiteral("9"));
        QCOMPARE(Find<QComboBox>(window, "openingDayPage/calendarBox1")->currentIndex(), 0);
        click("namingPageButton");  // the naming page keeps its own owner
        QCOMPARE(Find<QLineEdit>(window, "namingPage/surnameEdit")->text(), QStringLiteral("王"));
    }

    void openingDayRowsFollowTheirBoxAndStartDate() {
        MainWindow window;
        // Only row 1 starts enabled. Later rows follow their person box, and unchecking row 1
        // disables its boxes.
        QVERIFY(Find<QComboBox>(window, "openingDayPage/yearBox1")->isEnabled());
        for (const char* box : {"openingDayPage/yearBox2", "openingDayPage/calendarBox3",
                                "openingDayPage/minuteBox5"})
            QVERIFY2(!Find<QComboBox>(window, box)->isEnabled(), box);
        Find<QCheckBox>(window, "openingDayPage/personBox2")->setChecked(true);
        QVERIFY(Find<QComboBox>(window, "openingDayPage/yearBox2")->isEnabled());
        QVERIFY(!Find<QComboBox>(window, "openingDayPage/yearBox3")->isEnabled());
        Find<QCheckBox>(window, "openingDayPage/personBox1")->setChecked(false);
        QVERIFY(!Find<QComboBox>(window, "openingDayPage/dayBox1")->isEnabled());

        auto* start = Find<QDateEdit>(window, "openingDayPage/startDateEdit");
        QCOMPARE(start->date(), QDate::currentDate().addDays(1));  // tomorrow
        // A fixed start date keeps the range line predictable: 2026-03-01 plus 89 days is
        // 2026-05-29, the last of the ninety days.
        start->setDate(QDate(2026, 3, 1));
        QList<BoxSeen> seen;
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        QTest::mouseClick(
            Child<QPushButton>(Child<velmora::calendar::OpeningDayPage>(window, "openingDayPage"),
                               "analyseButton"),
            Qt::LeftButton);
        QVERIFY(seen.isEmpty());
        const QString text =
            Child<velmora::ui::ReportMemo>(
                Child<velmora::calendar::OpeningDayPage>(window, "openingDayPage"), "reportMemo")
                ->toPlainText();
        // The range line names the start date itself, and every day listed
        // lies in the ninety days from it on.
        QVERIFY2(text.contains(QStringLiteral("推算范围：2026-03-01 至 2026-05-29")),
                 qPrintable(text));
        const QRegularExpression day(QStringLiteral("(\\d{4})-(\\d{2})-(\\d{2})"));
        int listed = 0;
        for (auto it = day.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            if (date.year() < 2026) continue;  // birth dates in the header
            // Every listed date from 2026 on must lie in the half-open range [start, start + 90
            // days).
            QVERIFY2(date >= QDate(2026, 3, 1) && date < QDate(2026, 3, 1).addDays(90),
                     qPrintable(m.captured(0)));
            ++listed;
        }
        // At least one day must be listed, so an empty report fails the test.
        QVERIFY(listed > 0);
    }

    void toolWindowsOpenFreshEachTime() {
        // The page is built alone, without a main window, and its factory records every dialog it
        // makes through QPointer.
        velmora::tools::ToolsPage page(nullptr);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QList<QPointer<QDialog>> made;
        page.SetWindowFactory(velmora::tools::ToolsPage::PhoneNumber, [&made](QWidget* parent) {
            auto* window = new QDialog(parent);
            made.append(window);
            return window;
        });
        QList<BoxSeen> seen;
        ModalResponder responder(
            [&seen](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        auto* phoneButton = page.findChild<QToolButton*>(QStringLiteral("phoneNumberButton"));
        QVERIFY(phoneButton);
        QTest::mouseClick(phoneButton, Qt::LeftButton);
        // A plain QDialog is not deleted on close, so only OpenTool's delete of the previous
        // window can make made[0] null before the second dialog is made.
        QTest::mouseClick(phoneButton, Qt::LeftButton);
        QCOMPARE(made.size(), 2);
        QVERIFY(made[0].isNull());  // the first window is gone before the second opens
        QVERIFY(!made[1].isNull());
        // A tool without a window does nothing.
        QTest::mouseClick(page.findChild<QToolButton*>(QStringLiteral("qqNumberButton")),
                          Qt::LeftButton);
        QCOMPARE(made.size(), 2);
    }

    // Last: the close button ends the application's event loop.
    void closeButtonClosesQueriesAndWindow() {
        // Opening the almanac query on a trivial statement gives the close button an open query to
        // shut.
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto& almanac = window.Queries().almanacDays;
        almanac.SetSql("select 1");
        almanac.Open();
        QVERIFY(almanac.IsOpen());
        QTest::mouseClick(Find<QToolButton>(window, "closeButton"), Qt::LeftButton);
        // One click on closeButton both closes the open query and hides the window.
        QVERIFY(!almanac.IsOpen());
        QVERIFY(!window.isVisible());
    }
};

int main(int argc, char** argv) {
    // The QApplication must exist before any widget is built.
    QApplication app(argc, argv);
    // Applied before any test runs, so every window in the tests is built under the program-wide
    // look.
    velmora::ui::ApplyProgramLook(app);
    MainWindowTest test;
    // qExec runs the private slots in declaration order, with init before each, and returns
    // nonzero if any test fails.
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
