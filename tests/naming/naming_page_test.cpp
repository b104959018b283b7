// The naming page's search, grid, export and detail window, on a small
// character database where the size of the result is chosen by the test.
#include "naming/naming_page.h"

#include <sqlite3.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "../support/built_data.h"
#include "../ui/test_support.h"
#include "base/dates.h"
#include "base/report_sink.h"
#include "common/owner_panel.h"
#include "common/page_context.h"
#include "common/report_memo.h"
#include "common/report_output.h"
#include "common/string_grid.h"
#include "naming/candidate_grid.h"
#include "naming/name_analysis.h"
#include "naming/name_detail_window.h"
#include "naming/stroke_patterns.h"
#include "packed_patterns.h"
#include "packed_search.h"
#include "store/connection.h"
#include "store/data_context.h"

using velmora::testing::Child;

namespace fs = std::filesystem;
using namespace velmora;

// Builds a throwaway data folder per test where needed, puts a naming page on it, and drives the
// page through its buttons. Message boxes are caught with testing::ModalResponder so no test waits
// on a modal dialog.
class NamingPageTest : public QObject {
    Q_OBJECT

    // A data folder with the real databases, except Vudazod.db: no words, so
    // the fixed character 天 stands beside `count` pool characters 乙1.. of
    // 1 stroke each (each holding all five elements, so no element filter
    // drops one).
    void MakeDataFolder(int count) {
        // dir_ lives as long as this test object, so every test function that calls MakeDataFolder
        // writes into the same folder; the copies overwrite and the rebuilt database is removed
        // first for that reason.
        const fs::path folder = fs::path(dir_.path().toStdString()) / "data";
        fs::create_directories(folder);
        // Every real database is copied except Vudazod.db, so only the character data differs from
        // the built data; the other lookups see their usual contents.
        for (const auto& entry : fs::directory_iterator(realData_))
            if (entry.path().filename() != "Vudazod.db")
                fs::copy_file(entry.path(), folder / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        // The file is removed so sqlite3_open creates an empty database; opening a file left by an
        // earlier call would make the CREATE TABLE statements fail on tables that already exist.
        const std::string db = (folder / "Vudazod.db").string();
        fs::remove(db);
        sqlite3* handle = nullptr;
        QVERIFY(sqlite3_open(db.c_str(), &handle) == SQLITE_OK);
        // The recursive CTE counts i from 1 to count, so count 3 inserts 乙1, 乙2 and 乙3, each with
        // 1 stroke and all five elements. Joined with the fixed 天 of 4 strokes, every body has 5
        // strokes, the figure checked later. The 'x' stroke count is stored as text, since an
        // INTEGER column keeps a value it cannot convert.
        std::string sql =
            "CREATE TABLE word (zi TEXT NOT NULL, wuhang TEXT, ft TEXT, bh INTEGER);"
            "CREATE TABLE CYZI (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, "
            "bh INTEGER);"
            "CREATE TABLE gz (lx INTEGER NOT NULL, bh11 INTEGER, bh12 INTEGER, bh21 INTEGER, "
            "bh22 INTEGER, zf INTEGER);"
            "CREATE TABLE gz_packed (id INTEGER PRIMARY KEY, patterns BLOB NOT NULL);"
            "CREATE TABLE MZ (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, "
            "bh INTEGER, bh1 INTEGER, bh2 INTEGER, fs REAL);"
            // The name checks' tables, empty: nothing to warn of.
            "CREATE TABLE readings (zi TEXT PRIMARY KEY, py TEXT NOT NULL);"
            "CREATE TABLE name_checks_packed (id INTEGER PRIMARY KEY, texts BLOB NOT NULL);"
            "CREATE TABLE bad_words (word TEXT, match TEXT, weight TEXT, sense TEXT);"
            "CREATE TABLE brands (name TEXT, trade TEXT);"
            "CREATE TABLE divisions (short_name TEXT, full_name TEXT, level TEXT);"
            "CREATE TABLE char_meanings (zi TEXT, meaning TEXT);"
            "CREATE TABLE CYCI (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, "
            "bh INTEGER, bh1 INTEGER, bh2 INTEGER, wt INTEGER, cx TEXT);"
            "CREATE TABLE CYDUAN (ID INTEGER PRIMARY KEY, zi TEXT NOT NULL, wuhang TEXT, ft TEXT, "
            "bh INTEGER, side TEXT NOT NULL, wt INTEGER);"
            "CREATE TABLE lexicon_packed (id INTEGER PRIMARY KEY, pieces BLOB NOT NULL);"
            "INSERT INTO word VALUES ('天', '火', '天', 4);"
            // A stored stroke count that is no number: a search fixing 坏 fails.
            "INSERT INTO word VALUES ('坏', '土', '壞', 'x');"
            "INSERT INTO gz VALUES (2, 4, 1, NULL, NULL, 80);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(count) +
            ") INSERT INTO CYZI (zi, wuhang, ft, bh) SELECT '乙' || i, '金木水火土', '乙' || i, 1 "
            "FROM n "
            "WHERE i <= " +
            std::to_string(count) + ";";
        // The whole script runs in one exec call, which stops at the first failing statement, so a
        // single check covers every table and insert.
        QVERIFY(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
        // These write into the packed tables the script created, on the same open handle, before
        // it is closed.
        databuild::WritePackedStrokePatterns(handle);
        databuild::WritePackedLexicon(handle);
        databuild::WritePackedNameChecks(handle);
        sqlite3_close(handle);
        // Kept with a trailing slash and handed as it stands to PageOnMainQueries; cleanup()
        // clears it after each test function.
        dataFolder_ = folder.string() + "/";
    }

    // A naming page on a data context of `folder` (the built databases when
    // empty) and the main window's queries bound to it.
    struct PageOnMainQueries {
        // The members are constructed in declaration order, so data, queries and dialog exist
        // before context takes references to them.
        store::DataContext data;
        ui::MainQueries queries;
        ui::SharedSaveDialog dialog;
        ui::PageContext context{data, queries, dialog};
        std::unique_ptr<naming::NamingPage> page;
        // An empty folder selects store::DataFolder(), the built databases; the tests on a made
        // folder pass dataFolder_.
        explicit PageOnMainQueries(const std::string& folder = {})
            : data(folder.empty() ? store::DataFolder() : folder) {
            // The queries are bound to the data before the page is built, so the page's
            // constructor already sees bound queries.
            queries.BindAll(data);
            page = std::make_unique<naming::NamingPage>(context, nullptr);
        }
    };

    // The default owner, and 天 fixed as the body's first character.
    void FillOwner(naming::NamingPage& page) {
        // Qualified because this member of the same name would otherwise hide the shared helper
        // that fills the owner panel.
        testing::FillOwner(&page);
        Child<QLineEdit>(page, "fixedCharEdit1")->setText(QStringLiteral("天"));
    }

    // Grid row 0 holds the header, so counting starts at row 1; a row counts only when column 4,
    // the body, is filled. An empty result's note sits in column 1 and so is not counted.
    int FilledRows(naming::NamingPage& page) {
        int rows = 0;
        for (int row = 1; row < Child<velmora::ui::StringGrid>(page, "resultGrid")->RowCount();
             ++row)
            rows += !Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(4, row).isEmpty();
        return rows;
    }

    QTemporaryDir dir_;
    fs::path realData_;
    std::string dataFolder_;  // the folder MakeDataFolder made, while a test uses it

  private slots:
    // Fails the whole run early when the built data is missing, since MakeDataFolder copies from
    // realData_.
    void initTestCase() {
        realData_ = fs::path(store::DataFolder());
        QVERIFY(fs::exists(realData_ / "Tgcode.db"));
    }
    void cleanup() { dataFolder_.clear(); }

    // With pages of 100 rows: 37 and 100 pool characters fit on one page and leave showMoreButton
    // disabled, while 101 and 250 show the first 100 and enable it.
    void searchFillsPagesAndTheContinueButtonFollowsTheRowCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("more");
        QTest::newRow("37") << 37 << 37 << false;
        QTest::newRow("100") << 100 << 100 << false;
        QTest::newRow("101") << 101 << 100 << true;
        QTest::newRow("250") << 250 << 100 << true;
    }
    void searchFillsPagesAndTheContinueButtonFollowsTheRowCount() {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(bool, more);
        MakeDataFolder(count);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        // Writes row 0 before the search, so the header text can be checked at the end.
        page.WriteGridHeader();
        FillOwner(page);
        Child<QLineEdit>(page, "suffixEdit")->setText(QStringLiteral("公司"));
        Child<QPushButton>(page, "searchButton")->click();
        QVERIFY(page.hasResult());
        QCOMPARE(FilledRows(page), shown);
        QCOMPARE(Child<QPushButton>(page, "showMoreButton")->isEnabled(), more);
        QVERIFY(Child<QPushButton>(page, "searchButton")->isEnabled());
        // Column 0 numbers the rows from 1, matching the grid row.
        for (int row = 1; row <= shown; ++row) {
            const QString body = Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(4, row);
            QVERIFY(body.startsWith(QStringLiteral("天")));
            QCOMPARE(Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(0, row).toInt(), row);
            const int total =
                Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(3, row).toInt();
            QVERIFY(page.lastSearch());
            // The body 天乙i has 4 + 1 = 5 strokes, so with affixes adding AffixBh, column 3 holds 5
            // + AffixBh on every row.
            QCOMPARE(total, 5 + page.lastSearch()->Affixes.AffixBh);
            // The score starts from 80, the zf of the single gz row inserted by MakeDataFolder,
            // plus NameBonus of the total strokes.
            QCOMPARE(Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(8, row).toInt(),
                     80 + naming::NameBonus(total));
            // The bodies hold digits, which a registered trade name may not: each
            // row is marked, and says why.
            QCOMPARE(Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(1, row),
                     QString::fromUtf8(naming::kWarningMark.data(),
                                       static_cast<qsizetype>(naming::kWarningMark.size())) +
                         body + QStringLiteral("公司"));
            // item() counts rows without the header while Cell() counts it as row 0, hence row - 1
            // for the same row.
            QVERIFY(Child<velmora::ui::StringGrid>(page, "resultGrid")
                        ->item(row - 1, 1)
                        ->toolTip()
                        .contains(QStringLiteral("不是汉字")));
        }
        QCOMPARE(Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(1, 0),
                 QStringLiteral("企业名称"));
    }

    void failedOpenKeepsTheGridAndFreesTheButton() {
        MakeDataFolder(37);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        FillOwner(page);
        Child<QPushButton>(page, "searchButton")->click();
        // A first good search fills the grid, so the failure below can be shown to leave those 37
        // rows in place.
        QCOMPARE(FilledRows(page), 37);
        // The reference files are never written while the program reads them
        // (it keeps their read lock), so the next search fails on a stored
        // value instead: the fixed 坏 has a stroke count that is no number.
        Child<QLineEdit>(page, "fixedCharEdit1")->setText(QStringLiteral("坏"));
        // The button's guard shows the error in a box.
        QList<testing::BoxSeen> seen;
        {
            // The block ends the responder before the checks, so it handles only the box raised by
            // this click.
            testing::ModalResponder responder(
                [&](QWidget* modal) { testing::CloseBox(modal, seen); });
            Child<QPushButton>(page, "searchButton")->click();
        }
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].icon, QMessageBox::Critical);
        // After the failure hasResult is false even though the old rows stay shown, and the button
        // is enabled again.
        QVERIFY(!page.hasResult());
        QVERIFY(Child<QPushButton>(page, "searchButton")->isEnabled());
        QCOMPARE(FilledRows(page), 37);
    }

    // A search that finds nothing says why where the rows would stand; no row
    // holds a body, so 查看详细 and the export have nothing to take.
    void anEmptyResultSaysWhyInTheGrid() {
        MakeDataFolder(37);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        page.WriteGridHeader();
        FillOwner(page);
        // 地 is not in the word table MakeDataFolder made, which holds only 天 and 坏.
        Child<QLineEdit>(page, "fixedCharEdit1")->setText(QStringLiteral("地"));  // not in word
        Child<QPushButton>(page, "searchButton")->click();
        QVERIFY(page.hasResult());
        auto* grid = Child<velmora::ui::StringGrid>(page, "resultGrid");
        QCOMPARE(FilledRows(page), 0);
        QVERIFY(grid->Cell(1, 1).contains(QStringLiteral("固定字“地”不在字库中")));
        QCOMPARE(QString::fromStdString(page.emptyReason()), grid->Cell(1, 1));
        // Item row 0 is grid row 1; the note spans several columns there instead of sitting in one
        // cell.
        QVERIFY(grid->columnSpan(0, 1) > 1);
        QVERIFY(!Child<QPushButton>(page, "showMoreButton")->isEnabled());
        // The next search with a result shows rows again, without the note.
        Child<QLineEdit>(page, "fixedCharEdit1")->setText(QStringLiteral("天"));
        Child<QPushButton>(page, "searchButton")->click();
        QCOMPARE(FilledRows(page), 37);
        // The span is reset to one column once a result fills the rows again.
        QCOMPARE(grid->columnSpan(0, 1), 1);
        QVERIFY(page.emptyReason().empty());
    }

    void messagesStopTheSearch() {
        MakeDataFolder(37);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        page.WriteGridHeader();
        FillOwner(page);
        // Fixing 天 in both fields fixes both positions of the two-character body that FillOwner's
        // defaults lead to, which the page refuses with the message checked below.
        Child<QLineEdit>(page, "fixedCharEdit2")->setText(QStringLiteral("天"));
        QList<testing::BoxSeen> seen;
        {
            testing::ModalResponder responder(
                [&](QWidget* modal) { testing::CloseBox(modal, seen); });
            Child<QPushButton>(page, "searchButton")
                ->click();  // both positions of a two-character body fixed
            Child<QPushButton>(page, "exportButton")->click();  // nothing to export yet
        }
        // Two boxes: the refused search and the export with no result, in click order.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].title, QStringLiteral("信息提示"));
        QCOMPARE(seen[0].text, QStringLiteral("二字名不能同时固定两个字！"));
        QCOMPARE(seen[1].text, QStringLiteral("没有可导出的数据!"));
        QVERIFY(!page.hasResult());
        QCOMPARE(FilledRows(page), 0);
    }

    void exportWritesTheGridAsAWorkbook() {
        MakeDataFolder(37);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        page.WriteGridHeader();
        FillOwner(page);
        Child<QPushButton>(page, "searchButton")->click();
        // Written inside dir_, so the file goes with the temporary folder.
        const QString path = dir_.filePath(QStringLiteral("起名结果.xlsx"));
        QVERIFY(page.ExportGrid(path));
        // An xlsx file is a zip archive; unzip -p prints one member to standard output, here the
        // shared-string table. This needs unzip on the PATH.
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(unzip.waitForFinished());
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY(xml.contains(QStringLiteral("<t>企业名称</t>")));
        // Only 37 pool characters exist, so 天乙37 is the last name and 天乙38 cannot appear.
        QVERIFY(xml.contains(QStringLiteral("<t>天乙1</t>")));
        QVERIFY(xml.contains(QStringLiteral("<t>天乙37</t>")));
        QVERIFY(!xml.contains(QStringLiteral("天乙38")));
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished());
        const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
        // The header fills row 1 and the 37 names rows 2 to 38, across columns A to J; nothing is
        // written to row 39.
        QVERIFY(sheet.contains(QStringLiteral("r=\"J38\"")));  // header + 37 rows, 10 columns
        QVERIFY(!sheet.contains(QStringLiteral("r=\"A39\"")));
        // 编号, 总体笔画, 主体笔画, 行业笔画 and 总体评分 are numbers (no t="s"), the
        // names and the header texts.
        const auto cell = [&sheet](const QString& ref) {
            const QRegularExpression pattern(QStringLiteral("<c r=\"%1\"[^>]*>").arg(ref));
            return pattern.match(sheet).captured(0);
        };
        // Rows 2 and 38 are the first and last data rows; their number cells must exist and must
        // not carry t="s", the shared-string type.
        for (const char* ref : {"A2", "D2", "G2", "H2", "I2", "J2", "A38", "I38", "J38"})
            QVERIFY2(!cell(ref).isEmpty() && !cell(ref).contains("t=\"s\""), ref);
        for (const char* ref : {"A1", "I1", "B2", "C2", "E2", "F2"})
            QVERIFY2(cell(ref).contains("t=\"s\""), ref);
        // Cell A38, grid row 37, holds 37 as a plain value.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A38\"><v>37</v></c>")));
        // An export to a folder that does not exist returns false.
        QVERIFY(!page.ExportGrid(dir_.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
    }

    void firstRowIsCurrentAndHeaderClicksSortTheShownPage() {
        MakeDataFolder(37);
        PageOnMainQueries setup(dataFolder_);
        naming::NamingPage& page = *setup.page;
        page.WriteGridHeader();
        // The page is shown so the header's sections have viewport positions for the mouse clicks.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        FillOwner(page);
        Child<QLineEdit>(page, "suffixEdit")->setText(QStringLiteral("公司"));
        Child<QPushButton>(page, "searchButton")->click();
        ui::StringGrid* grid = Child<velmora::ui::StringGrid>(page, "resultGrid");
        QCOMPARE(grid->Row(), 1);  // 查看详细 has a row without a click

        // Clicks on the header: 编号 by value (37 before 9 when reversed, as
        // a number), again reversed; then 企业名称 as text.
        QHeaderView* header = grid->horizontalHeader();
        // Clicks 5 pixels inside the section, at the left edge of column col.
        const auto clickHeader = [&](int col) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(col) + 5, 5));
        };
        const auto column = [&](int col) {
            QStringList cells;
            for (int row = 1; row <= 37; ++row) cells << grid->Cell(col, row);
            return cells;
        };
        QStringList numbers;
        for (int k = 1; k <= 37; ++k) numbers << QString::number(k);
        QCOMPARE(column(0), numbers);
        // The first click sorts 编号 ascending and leaves the order unchanged, since the rows are
        // already 1 to 37; the second reverses it to 37 down to 1.
        clickHeader(0);
        QCOMPARE(column(0), numbers);
        clickHeader(0);
        std::reverse(numbers.begin(), numbers.end());
        QCOMPARE(column(0), numbers);
        // The current row stays on grid row 1 after sorting.
        QCOMPARE(grid->Row(), 1);
        clickHeader(1);
        QStringList names = column(1);
        QStringList sorted = names;
        // Compared as UTF-8 byte strings, so the expected order is plain text order.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.toStdString() < b.toStdString();
        });
        QCOMPARE(names, sorted);
        // Text order, not numbers: 天乙10 comes before 天乙2.
        QVERIFY(names.indexOf(QStringLiteral("△天乙10公司")) <
                names.indexOf(QStringLiteral("△天乙2公司")));
        // Each row moved as a whole.
        for (int row = 1; row <= 37; ++row)
            QCOMPARE(grid->Cell(1, row),
                     QStringLiteral("△") + grid->Cell(4, row) + QStringLiteral("公司"));
        // The header of the score column, column 8, carries a tooltip that mentions 81数理.
        QVERIFY(header->model()
                    ->headerData(8, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("81数理")));
    }

    // On the real databases: the grid's 总体评分 of every row of a page equals
    // the 综合评分 of the detail report of that row; 查看详细 without a click
    // opens the first row.
    void gridAndDetailReportAgreeOnTheScore() {
        PageOnMainQueries setup;
        naming::NamingPage& page = *setup.page;
        page.WriteGridHeader();
        FillOwner(page);
        // The fixed character is cleared, so the candidates come from the real character pool.
        Child<QLineEdit>(page, "fixedCharEdit1")->clear();
        Child<QLineEdit>(page, "prefixEdit")->setText(QStringLiteral("上海"));
        Child<QLineEdit>(page, "suffixEdit")->setText(QStringLiteral("科技有限公司"));
        Child<QPushButton>(page, "searchButton")->click();
        // Returns the first line holding 综合评分：, or an empty string when the report has none.
        const auto scoreLine = [](const QStringList& lines) {
            for (const QString& line : lines)
                if (line.contains(QStringLiteral("综合评分："))) return line;
            return QString();
        };
        int compared = 0;
        for (int row = 1; row < Child<velmora::ui::StringGrid>(page, "resultGrid")->RowCount();
             ++row) {
            const QString body = Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(4, row);
            // Stops at the first row without a body, past the last filled row.
            if (body.isEmpty()) break;
            auto window = naming::CreateNameDetail(
                nullptr, setup.data,
                calendar::BirthInput{"王", "小明", "男", 0, "1980", "5", "20", "巳 10", "30"},
                {"上海", body.toStdString(), "科技有限公司"});
            window->show();  // writes the report at once
            // The grid's words for the element fit are the report's.
            const QStringList reportLines =
                Child<velmora::ui::ReportMemo>(window, "reportMemo")->Lines();
            // The tooltip of column 5 must equal the text after 五行配合： in the report for the same
            // body.
            const QString fitTip =
                Child<velmora::ui::StringGrid>(page, "resultGrid")->item(row - 1, 5)->toolTip();
            QVERIFY(!fitTip.isEmpty());
            QVERIFY2(reportLines.contains(QStringLiteral("五行配合：") + fitTip),
                     qPrintable(fitTip));
            QCOMPARE(
                scoreLine(Child<velmora::ui::ReportMemo>(window, "reportMemo")->Lines()),
                QStringLiteral("企业简称【%1】综合评分：%2分")
                    .arg(body, Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(8, row)));
            window->close();
            ++compared;
        }
        // Every row shown (this owner lacks two elements: fewer than a page of words fit).
        QVERIFY(compared > 20);
        // Every filled row was compared, none skipped.
        QCOMPARE(compared, FilledRows(page));

        QString opened;
        // Clicking detailButton opens the detail window modally; the responder reads its score
        // line and closes it so the click returns.
        testing::ModalResponder responder([&](QWidget* modal) {
            if (auto* detail = qobject_cast<naming::NameDetailWindow*>(modal)) {
                opened = scoreLine(Child<velmora::ui::ReportMemo>(detail, "reportMemo")->Lines());
                detail->close();
            }
        });
        Child<QPushButton>(page, "detailButton")->click();
        // Without a click the current row is grid row 1, so the window opened shows the first
        // row's body and score.
        QCOMPARE(opened, QStringLiteral("企业简称【%1】综合评分：%2分")
                             .arg(Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(4, 1),
                                  Child<velmora::ui::StringGrid>(page, "resultGrid")->Cell(8, 1)));
    }

    void detailWindowWritesTheAnalysisReport() {
        const struct {
            const char* sex;
            const char* minute;
            int dateKind;
            const char* body;
        } cases[] = {{"男", "30", 0, "九万"}, {"女", "7", 1, "天华明达"}, {"x", "0", 0, "天华"}};
        for (const auto& c : cases) {
            auto window =
                naming::CreateNameDetail(nullptr, velmora::testing::BuiltData(),
                                         calendar::BirthInput{"王", "小明", c.sex, c.dateKind,
                                                              "1980", "5", "20", "巳 10", c.minute},
                                         {"上海", c.body, "科技有限公司"});
            QCOMPARE(Child<QComboBox>(window, "sexBox")->currentText(),
                     QString::fromUtf8(std::string(c.sex) == "男" ? "男" : "女"));
            QCOMPARE(Child<QComboBox>(window, "minuteBox")->currentText(),
                     QString::fromUtf8(c.minute));
            window->show();

            naming::NameAnalysisInput input;
            input.Owner = Child<ui::OwnerPanel>(window, "ownerPanel")->ReadBirthInput();
            // DateKind is set from the case, not taken from the panel's reading.
            input.Owner.DateKind = c.dateKind;
            input.Prefix = "上海";
            input.MainBody = c.body;
            input.Suffix = "科技有限公司";
            VectorSink expected;
            store::Query strokes(store::BuildConnectionString(store::DataFile::Vudazod), 30);
            store::Query texts(store::BuildConnectionString(store::DataFile::KelFile), 30);
            // Writes the same report straight into a sink for comparison; the call must return a
            // false value here.
            QVERIFY(!naming::WriteNameAnalysis(velmora::testing::BuiltData(), input, expected,
                                               strokes, texts, Today()));
            QStringList lines;
            for (const std::string& line : expected.lines) lines << QString::fromStdString(line);
            QVERIFY(!lines.isEmpty());
            // The memo must hold exactly the sink's lines, in the same order.
            QCOMPARE(Child<velmora::ui::ReportMemo>(window, "reportMemo")->Lines(), lines);
            QVERIFY(!Child<velmora::ui::ReportMemo>(window, "reportMemo")->isReadOnly());
            window->close();
        }
    }
};

// A Q_OBJECT class in a .cpp file needs the moc output included at the end of the file, as the
// next line does.
QTEST_MAIN(NamingPageTest)
#include "naming_page_test.moc"
