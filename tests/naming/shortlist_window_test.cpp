// The shortlist as a user meets it: names starred after two searches, the
// program closed and started again, the kept names with their owner, a
// comparison, a workbook with typed cells, a printout, an import, and a
// damaged store that the program survives.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <random>

#include "../ui/test_support.h"
#include "app/main_window.h"
#include "common/report_memo.h"
#include "common/string_grid.h"
#include "naming/analysis_page.h"
#include "naming/name_detail_window.h"
#include "naming/naming_page.h"
#include "naming/shortlist_page.h"
#include "store/user_store.h"

using velmora::testing::Child;
using velmora::testing::BoxSeen;
using velmora::testing::ModalResponder;
namespace fs = std::filesystem;
using namespace velmora;

// Drives the main window through whole user sessions. Qt Test runs the private slots in
// declaration order, and all of them share one temporary home set up in initTestCase. So the store
// a test writes is what a later window in that test opens, and the last test overwrites that store
// on purpose.
class ShortlistWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    // Where the default user store resolves once the user-data variable points into home_.
    // initTestCase checks that it lies inside home_, and damagedStoreIsNamedAndTheProgramStarts
    // replaces its contents with random bytes.
    std::string storePath_;

    // Saves a picture of a widget beside the other test artefacts.
    static void Picture(QWidget& widget, const char* name) {
        // Pictures are written only when the artefacts variable is set; otherwise the call returns
        // at once, so ordinary runs leave no image files.
        const QByteArray folder = qgetenv("VELMORA_ARTEFACTS");
        if (folder.isEmpty()) return;
        // mkpath creates the folder and any missing parents, and succeeds if it already exists.
        QDir().mkpath(QString::fromLocal8Bit(folder));
        // grab renders the widget as it looks at this moment; QPixmap::save picks the image format
        // from the name's extension.
        widget.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') +
                           QString::fromLatin1(name));
    }

    // Clicks the number cell of a grid row, where its star is.
    static void ClickStar(ui::StringGrid& grid, int row) {
        // Rows are numbered from 1 as the page shows them, so row 1 is model row 0. The click goes
        // to the viewport at the cell's centre, so it takes the same event path as a user's mouse
        // click.
        const QRect cell = grid.visualItemRect(grid.item(row - 1, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Runs the system unzip with -p, which writes one archive member to standard output. If the
    // process does not finish within the default wait, or cannot start, the result is empty, so a
    // later match simply fails.
    static QString Unzip(const QString& path, const char* member) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QString::fromLatin1(member)});
        if (!unzip.waitForFinished()) return {};
        return QString::fromUtf8(unzip.readAllStandardOutput());
    }

  private slots:
    // Points the user-data location at the temporary directory before any window or store exists,
    // so every store the tests open is created under home_.
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("VELMORA_USER_DATA", home_.path().toLocal8Bit());
        storePath_ = store::UserStore::DefaultPath();
        // rfind starting at position 0 can only match at the start, so this is a prefix test: the
        // store path must begin with the temporary directory.
        QVERIFY(storePath_.rfind(home_.path().toStdString(), 0) == 0);
    }

    // Two sessions in one test. The first stars three names over two searches and closes. The
    // second opens a new window that must read them back from the store in star order, then
    // compares, exports, prints, imports and removes names, and clears the owner. Each block ends
    // its window's life before the next one starts.
    void keptNamesOutliveTheProgram() {
        QStringList starred;
        {
            app::MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* naming = Child<naming::NamingPage>(window, "namingPage");
            testing::FillOwner(naming);
            Child<QLineEdit>(*naming, "suffixEdit")->setText(QStringLiteral("科技"));
            auto* grid = Child<ui::StringGrid>(*naming, "resultGrid");
            // Two searches, two stars from the first and one from the second.
            Child<QPushButton>(*naming, "searchButton")->click();
            // Column 4 is the body column (its cells are what kept.Body is compared with later),
            // so a non-empty Cell(4, 2) shows at least two results came back.
            QVERIFY(naming->hasResult() && naming->emptyReason().empty() && !grid->Cell(4, 2).isEmpty());
            ClickStar(*grid, 1);
            // Keeps row 2 through the method rather than the mouse, so both paths are shown to
            // record the same kept state.
            naming->ToggleKeptRow(2);
            QVERIFY(naming->RowIsKept(1) && naming->RowIsKept(2) && !naming->RowIsKept(3));
            // Bodies are collected in star order because the second session expects the shortlist
            // in exactly that order.
            starred << grid->Cell(4, 1) << grid->Cell(4, 2);
            // A second click drops the name and a third keeps it again.
            ClickStar(*grid, 2);
            QVERIFY(!naming->RowIsKept(2));
            ClickStar(*grid, 2);
            QVERIFY(naming->RowIsKept(2));
            Picture(window, "shortlist_stars.png");

            // A fixed character gives a different search, so row 1 now holds another body. The
            // same grid object is reused, so Cell must be read after this search.
            Child<QLineEdit>(*naming, "fixedCharEdit1")->setText(QStringLiteral("信"));
            Child<QPushButton>(*naming, "searchButton")->click();
            QVERIFY(naming->hasResult() && naming->emptyReason().empty());
            ClickStar(*grid, 1);
            starred << grid->Cell(4, 1);
            // Closes through the window's own button; by the end of this block the store must hold
            // all three names.
            Child<QToolButton>(window, "closeButton")->click();
        }
        {
            app::MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The owner of the last run is filled in on both name pages.
            auto* naming = Child<naming::NamingPage>(window, "namingPage");
            // These values come from the last owner stored by the first session, not from empty
            // defaults.
            QCOMPARE(QString::fromStdString(naming->owner().GivenName), QStringLiteral("小明"));
            QCOMPARE(QString::fromStdString(naming->owner().DayText), QStringLiteral("20"));
            // The analysis page is filled from the same stored owner, so its given-name edit shows
            // the same text.
            Child<QToolButton>(window, "analysisPageButton")->click();
            QCOMPARE(Child<QLineEdit>(&window.analysisPage(), "givenNameEdit")->text(),
                     QStringLiteral("小明"));

            Child<QToolButton>(window, "shortlistPageButton")->click();
            auto* list = Child<naming::ShortlistPage>(window, "shortlistPage");
            QCOMPARE(Child<QStackedWidget>(window, "pageStack")->currentWidget(), list);
            // Three names: two from the first search and one from the second. Dropping and
            // re-keeping row 2 added no fourth.
            QCOMPARE(list->Names().size(), size_t{3});
            for (int k = 0; k < 3; ++k) {
                const store::KeptName& kept = list->Names()[k];
                QCOMPARE(QString::fromStdString(kept.Body), starred[k]);
                QCOMPARE(QString::fromStdString(kept.Suffix), QStringLiteral("科技"));
                QCOMPARE(QString::fromStdString(kept.Owner.Surname + kept.Owner.GivenName),
                         QStringLiteral("王小明"));
                QCOMPARE(QString::fromStdString(kept.Owner.Hour), QStringLiteral("巳 10"));
                QVERIFY(kept.Score > 0);
                // find returning 0 means the findings text begins with 主体, the body's part of the
                // check made when the name was kept.
                QVERIFY(kept.Findings.find("主体") == 0);
            }
            auto* table = Child<QTableWidget>(list, "shortlistTable");
            QCOMPARE(table->rowCount(), 3);
            // Column 1 shows the full name as body followed by suffix.
            QCOMPARE(table->item(0, 1)->text(), starred[0] + QStringLiteral("科技"));
            // The body's pinyin: one toned syllable per character.
            const QStringList syllables = table->item(0, 2)->text().split(QLatin1Char(' '));
            QCOMPARE(syllables.size(), starred[0].size());
            for (const QString& syllable : syllables)
                for (const QChar ch : syllable)
                    QVERIFY2(ch.isLower() && ch.unicode() < 0x300, qPrintable(syllable));

            // The note is edited in its cell and kept.
            table->item(1, 7)->setText(QStringLiteral("家人喜欢"));
            QCOMPARE(store::UserStore(storePath_).Names()[1].Note, std::string("家人喜欢"));
            Picture(window, "shortlist_page.png");

            // Two names side by side.
            QList<BoxSeen> boxes;
            {
                // While the responder exists, each modal box that opens is closed and recorded in
                // boxes. The inner braces end it before the comparison window is opened.
                ModalResponder closer([&](QWidget* modal) { velmora::testing::CloseBox(modal, boxes); });
                list->SetCompared(0, true);
                Child<QPushButton>(list, "compareButton")->click();  // one is too few
            }
            QCOMPARE(boxes.size(), 1);
            // With only one name marked, the single box names the allowed range of 2 to 4 names.
            QVERIFY(boxes[0].text.contains(QStringLiteral("2至4")));
            // Rows 0 and 2 are now marked, so rows 0 and 2 are compared. Row 1, which carries the
            // note, is not.
            list->SetCompared(2, true);
            Child<QPushButton>(list, "compareButton")->click();
            auto* compare = list->findChild<QDialog*>(QStringLiteral("shortlistCompareWindow"));
            QVERIFY(compare && compare->isVisible());
            auto* sideBySide = Child<QTableWidget>(compare, "comparisonTable");
            // One column per compared name, in shortlist order, headed by the full name.
            QCOMPARE(sideBySide->columnCount(), 2);
            QCOMPARE(sideBySide->horizontalHeaderItem(0)->text(), starred[0] + QStringLiteral("科技"));
            QCOMPARE(sideBySide->horizontalHeaderItem(1)->text(), starred[2] + QStringLiteral("科技"));
            QStringList labels;
            for (int r = 0; r < sideBySide->rowCount(); ++r)
                labels << sideBySide->verticalHeaderItem(r)->text();
            for (const char* label : {"主体数理", "后缀数理", "全称数理", "补八字所缺", "名称审查", "收藏时检查"})
                QVERIFY2(labels.contains(QString::fromUtf8(label)), label);
            // The score row's first column shows the first compared name's stored score as a plain
            // integer.
            const int scoreRow = static_cast<int>(labels.indexOf(QStringLiteral("总体评分")));
            QCOMPARE(sideBySide->item(scoreRow, 0)->text().toInt(), list->Names()[0].Score);
            // The body's numerology cell must begin with a number followed by one of four luck
            // classes in fullwidth parentheses, such as 24（吉）.
            QVERIFY(sideBySide->item(labels.indexOf(QStringLiteral("主体数理")), 1)
                        ->text()
                        .contains(QRegularExpression(QStringLiteral("^\\d+（(吉|凶|吉带凶|凶带吉)）"))));
            Picture(*compare, "shortlist_compare.png");
            compare->close();

            // The workbook: a real .xlsx whose score cells are numbers.
            const QString workbook = home_.filePath(QStringLiteral("候选名单.xlsx"));
            QVERIFY(list->ExportTo(workbook));
            // After a successful export, no file with .part appended to the workbook's name may
            // remain beside it.
            QVERIFY(!QFile::exists(workbook + QStringLiteral(".part")));
            const QString sheet = Unzip(workbook, "xl/worksheets/sheet1.xml");
            // Matches the opening <c> tag of the cell with the given reference, plus its <v> value
            // if one follows; the result is empty if the cell is absent. A cell carrying t="s"
            // holds a shared-string index, so a cell without it holds a number. For example, <c
            // r="C2"><v>87</v> is a score of 87.
            const auto cell = [&sheet](const char* ref) {
                return QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*>(<v>[^<]*</v>)?")
                                              .arg(QString::fromLatin1(ref)))
                    .match(sheet)
                    .captured(0);
            };
            // Row 1 is the header, so C2 to C4 are the scores of the three kept names, and each
            // must be numeric.
            for (const char* ref : {"C2", "C3", "C4"}) {
                QVERIFY2(!cell(ref).isEmpty() && !cell(ref).contains("t=\"s\""), ref);
            }
            QVERIFY(cell("C2").contains(QStringLiteral("<v>%1</v>").arg(list->Names()[0].Score)));
            // Header cells and text cells such as names and notes must be stored as shared
            // strings.
            for (const char* ref : {"A1", "C1", "A2", "B4", "G3"})
                QVERIFY2(cell(ref).contains("t=\"s\""), ref);
            QVERIFY(Unzip(workbook, "xl/sharedStrings.xml").contains(QStringLiteral("家人喜欢")));
            // Exporting into a folder that does not exist must report failure.
            QVERIFY(!list->ExportTo(home_.filePath(QStringLiteral("no/such/folder/x.xlsx"))));

            // The printout, as PDF.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            const QString pdf = home_.filePath(QStringLiteral("shortlist.pdf"));
            printer.setOutputFileName(pdf);
            list->PrintTo(printer);
            QProcess text;
            // pdftotext with "-" as the output name writes the extracted text to standard output.
            text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished());
            const QString printed = QString::fromUtf8(text.readAllStandardOutput());
            for (const QString& body : starred) QVERIFY2(printed.contains(body), qPrintable(body));

            // Import: good lines kept for the naming page's owner and affixes, bad ones named.
            Child<QLineEdit>(*naming, "suffixEdit")->setText(QStringLiteral("科技"));
            const QString names = home_.filePath(QStringLiteral("names.txt"));
            std::ofstream(names.toStdString()) << "# 家人提议\n\n九万\n天成\r\n一\nabc\n" +
                                                      starred[0].toStdString() + "\n";
            const QStringList skipped = list->ImportFrom(names);
            QCOMPARE(skipped.size(), 2);
            QVERIFY(skipped[0].startsWith(QStringLiteral("第5行")));
            QVERIFY(skipped[1].startsWith(QStringLiteral("第6行")));
            // 九万 and 天成 are new; the last line is kept already.
            QCOMPARE(list->Names().size(), size_t{5});
            // New names are appended after the three kept ones, so 九万 is at index 3 and 天成 at
            // index 4.
            QCOMPARE(QString::fromStdString(list->Names()[3].Body), QStringLiteral("九万"));
            QCOMPARE(QString::fromStdString(list->Names()[3].Suffix), QStringLiteral("科技"));
            QCOMPARE(QString::fromStdString(list->Names()[3].Owner.GivenName), QStringLiteral("小明"));

            // Remove.
            auto* table2 = Child<QTableWidget>(list, "shortlistTable");
            // Row 3 is 九万; the remove button acts on the current row.
            table2->setCurrentCell(3, 1);
            Child<QPushButton>(list, "removeButton")->click();
            QCOMPARE(list->Names().size(), size_t{4});
            // A fresh store on the same path sees four names, so the removal reached the file.
            QCOMPARE(store::UserStore(storePath_).Names().size(), size_t{4});

            // Clearing the owner row forgets the owner for the next run.
            Child<QToolButton>(window, "namingPageButton")->click();
            // Clearing the owner must also erase the stored last owner, so the next session starts
            // blank.
            Child<QPushButton>(naming, "clearOwnerButton")->click();
            QVERIFY(naming->ownerIsBlank());
            QVERIFY(!store::UserStore(storePath_).LastOwner());
        }
    }

    // Uses its own store file, detail.db, so the shared store of the other tests is not touched.
    void detailWindowKeepsAndDropsTheNameInItsEdits() {
        store::UserStore userStore(home_.filePath(QStringLiteral("detail.db")).toStdString());
        auto window = naming::CreateNameDetail(
            nullptr, calendar::BirthInput{"李", "四", "女", 0, "1990", "3", "8", "午 12", "0"},
            {"北京", "九万", "贸易"}, {}, &userStore);
        auto* keep = Child<QPushButton>(window, "keepButton");
        // Because a store was passed, the keep button is shown.
        QVERIFY(!keep->isHidden());
        QVERIFY(keep->text().contains(QStringLiteral("收藏")));
        keep->click();
        QCOMPARE(userStore.Names().size(), size_t{1});
        // The stored name is the prefix, body and suffix from the detail window's input, kept as
        // separate fields.
        QCOMPARE(userStore.Names()[0].Prefix + userStore.Names()[0].Body + userStore.Names()[0].Suffix,
                 std::string("北京九万贸易"));
        // The owner's hour text is stored unchanged with the name.
        QCOMPARE(userStore.Names()[0].Owner.Hour, std::string("午 12"));
        QVERIFY(keep->text().contains(QStringLiteral("已收藏")));
        window->show();
        Picture(*window, "shortlist_detail_window.png");
        // Another body in the edit is another name; clicking keeps that one too.
        Child<QLineEdit>(window, "mainBodyEdit")->setText(QStringLiteral("天成"));
        // The button label follows whatever name the edits form now; 北京天成贸易 is not kept yet.
        QVERIFY(!keep->text().contains(QStringLiteral("已收藏")));
        keep->click();
        QCOMPARE(userStore.Names().size(), size_t{2});
        keep->click();  // and a second click drops it again
        QCOMPARE(userStore.Names().size(), size_t{1});
        window->close();
        // Without a store there is no button to press.
        auto bare = naming::CreateNameDetail(
            nullptr, calendar::BirthInput{"李", "四", "女", 0, "1990", "3", "8", "午 12", "0"},
            {"", "九万", ""});
        QVERIFY(Child<QPushButton>(bare, "keepButton")->isHidden());
    }

    // An owner born in a lunar leap month in Ürümqi: the detail report opened
    // from the grid and from the shortlist (after the program started again)
    // is the analysis page's report for the same owner and name, true solar
    // time and leap month included, not the report of a Beijing-time birth.
    void detailReportsFollowTheOwnersPlaceAndLeapMonth() {
        // Starts from empty user data, so the shortlist in the second session holds only the one
        // name kept here.
        velmora::testing::ForgetUserData();
        calendar::BirthInput owner{"王", "小红", "女", 1, "2020", "4", "8", "辰 8", "10"};
        owner.IsLeapMonth = true;
        owner.PlaceText = "新疆维吾尔自治区/乌鲁木齐市/天山区";
        // The detail window opens modally, so click does not return until it closes. The responder
        // copies the report lines and closes the window, and the lines are returned.
        const auto detailLines = [](QPushButton* button) {
            QStringList lines;
            ModalResponder responder([&](QWidget* modal) {
                if (auto* detail = qobject_cast<naming::NameDetailWindow*>(modal)) {
                    lines = Child<ui::ReportMemo>(detail, "reportMemo")->Lines();
                    detail->close();
                }
            });
            button->click();
            return lines;
        };
        QString body;
        QStringList analysed;
        {
            app::MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* naming = Child<naming::NamingPage>(window, "namingPage");
            naming->setOwner(owner);
            Child<QLineEdit>(*naming, "prefixEdit")->setText(QStringLiteral("乌鲁木齐"));
            Child<QLineEdit>(*naming, "suffixEdit")->setText(QStringLiteral("科技有限公司"));
            Child<QPushButton>(*naming, "searchButton")->click();
            body = Child<ui::StringGrid>(*naming, "resultGrid")->Cell(4, 1);
            QVERIFY(!body.isEmpty());
            const QStringList fromGrid = detailLines(Child<QPushButton>(*naming, "detailButton"));
            // Keeps row 1 so the second session can open the same name from the shortlist.
            naming->ToggleKeptRow(1);

            Child<QToolButton>(window, "analysisPageButton")->click();
            naming::AnalysisPage& analysis = window.analysisPage();
            // The analysis page gets the same owner and full name, so its report is the reference
            // both detail reports must equal.
            analysis.setOwner(owner);
            Child<QLineEdit>(&analysis, "prefixEdit")->setText(QStringLiteral("乌鲁木齐"));
            Child<QLineEdit>(&analysis, "mainBodyEdit")->setText(body);
            Child<QLineEdit>(&analysis, "suffixEdit")->setText(QStringLiteral("科技有限公司"));
            Child<QPushButton>(&analysis, "analyseButton")->click();
            analysed = Child<ui::ReportMemo>(&analysis, "reportMemo")->Lines();
            // The report must name the district's city and the leap fourth month, so both inputs
            // were used.
            QVERIFY(analysed.join('\n').contains(QStringLiteral("乌鲁木齐市")));
            QVERIFY(analysed.join('\n').contains(QStringLiteral("闰四月")));
            QCOMPARE(fromGrid, analysed);

            // The same owner in Beijing time gets another report: the place counts.
            calendar::BirthInput beijing = owner;
            // An empty place means Beijing time; a different report shows the place changes the
            // result.
            beijing.PlaceText.clear();
            analysis.setOwner(beijing);
            Child<QPushButton>(&analysis, "analyseButton")->click();
            QVERIFY(Child<ui::ReportMemo>(&analysis, "reportMemo")->Lines() != analysed);
            Child<QToolButton>(window, "closeButton")->click();
        }
        app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Child<QToolButton>(window, "shortlistPageButton")->click();
        auto* list = Child<naming::ShortlistPage>(window, "shortlistPage");
        QCOMPARE(list->Names().size(), size_t{1});
        // The place text and the leap-month flag must survive the restart along with the name.
        QCOMPARE(list->Names()[0].Owner.Place, owner.PlaceText);
        QVERIFY(list->Names()[0].Owner.IsLeapMonth);
        Child<QTableWidget>(list, "shortlistTable")->setCurrentCell(0, 1);
        QCOMPARE(detailLines(Child<QPushButton>(list, "detailButton")), analysed);
    }

    void damagedStoreIsNamedAndTheProgramStarts() {
        {
            // A fixed seed writes the same 20000 bytes on every run; trunc replaces whatever store
            // the earlier tests left.
            std::mt19937 random(30);
            std::ofstream out(storePath_, std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random() & 0xff));
        }
        // Declining comes first and must leave the file untouched, so the agreeing run still finds
        // the same damaged store.
        for (const bool agree : {false, true}) {
            QString asked;
            // Replaces the program's question about the store with a function that records the
            // message and gives this run's answer.
            app::SetStoreQuestion([&](const QString& message) {
                asked = message;
                return agree;
            });
            QList<BoxSeen> boxes;
            ModalResponder closer([&](QWidget* modal) { velmora::testing::CloseBox(modal, boxes); });
            app::MainWindow window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY2(asked.contains(QString::fromStdString(storePath_)), qPrintable(asked));
            // Either answer leads to exactly one box, which tells what was done.
            QCOMPARE(boxes.size(), 1);
            Child<QToolButton>(window, "shortlistPageButton")->click();
            auto* list = Child<naming::ShortlistPage>(window, "shortlistPage");
            if (!agree) {
                // Declined: the old file stays as it was and the program works without a store.
                QVERIFY(boxes[0].text.contains(QStringLiteral("不保存")));
                QVERIFY(Child<QLabel>(list, "summaryLine")->text().contains(QStringLiteral("不可用")));
                // Declining leaves the damaged file in place at its original size.
                QCOMPARE(fs::file_size(storePath_), std::uintmax_t{20000});
                Picture(window, "shortlist_unavailable.png");
            } else {
                QVERIFY(boxes[0].text.contains(QStringLiteral("改名为")));
                QVERIFY(list->Names().empty());
                int aside = 0;
                // Counts files beside the store whose names contain .damaged- and whose size is
                // 20000. Exactly one means the damaged store was renamed aside once, and a new
                // empty store took its place.
                for (const auto& entry : fs::directory_iterator(fs::path(storePath_).parent_path()))
                    aside += entry.path().filename().string().find(".damaged-") != std::string::npos &&
                             fs::file_size(entry.path()) == 20000;
                QCOMPARE(aside, 1);
            }
        }
    }
};

// QTEST_MAIN creates the application object and runs the slots. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ShortlistWindowTest)
#include "shortlist_window_test.moc"
