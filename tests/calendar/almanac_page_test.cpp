// The almanac page in the main window: 本日黄历 shows today's entry at once,
// 查看 checks the boxes in order, uses the date as typed, and keeps the last
// entry when the table lacks the day.

#include "calendar/almanac_page.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include "../ui/test_support.h"
#include "app/main_window.h"
#include "base/dates.h"
#include "common/handler_guard.h"
#include "common/report_memo.h"

using velmora::testing::BoxSeen;
using velmora::testing::ModalResponder;

// Each test slot gets a new main window from init, and cleanup deletes it, so memo lines, headline
// and box texts never carry over from one slot to the next. page_ points into that window and is
// not deleted on its own.
class AlmanacPageTest : public QObject {
    Q_OBJECT

    velmora::app::MainWindow* window_ = nullptr;
    velmora::calendar::AlmanacPage* page_ = nullptr;

    // Child searches the page's descendants by object name. qFatal ends the whole run, so a
    // renamed widget stops every slot at once instead of failing each lookup separately.
    template <typename T>
    T* Child(const char* name) {
        T* child = page_->findChild<T*>(QString::fromLatin1(name));
        if (!child) qFatal("no child %s", name);
        return child;
    }
    // Slots compare these lines whole, before and after a rejected press, to show that a refused
    // date leaves the entry untouched.
    QStringList MemoLines() { return Child<velmora::ui::ReportMemo>("entryMemo")->Lines(); }
    // Puts the texts into the boxes and presses 查看; returns the boxes shown.
    QList<BoxSeen> Show(const QString& year, const QString& month, const QString& day) {
        Child<QComboBox>("yearBox")->setCurrentText(year);
        Child<QComboBox>("monthBox")->setCurrentText(month);
        Child<QComboBox>("dayBox")->setCurrentText(day);
        QList<BoxSeen> seen;
        // The responder exists only while Show runs. Each modal box opened by the click is
        // recorded in seen and closed, so a run with no boxes returns an empty list.
        ModalResponder responder([&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
        QTest::mouseClick(Child<QPushButton>("showButton"), Qt::LeftButton);
        return seen;
    }

  private slots:
    void init() {
        window_ = new velmora::app::MainWindow;
        window_->show();
        // Waiting for the window to be exposed lets the later visibility checks and the glossary
        // memo's viewport width rest on a laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        page_ = &window_->almanacPage();
        QVERIFY(page_);
    }
    void cleanup() {
        delete window_;
        window_ = nullptr;
    }

    void toolbarShowsTodayAtOnce() {
        // Before the toolbar button is pressed the entry memo is empty, so the nineteen lines
        // below come from that click alone.
        QVERIFY(MemoLines().join("").isEmpty());
        QTest::mouseClick(window_->findChild<QToolButton*>("almanacPageButton"), Qt::LeftButton);
        QVERIFY(page_->isVisible());
        const QStringList lines = MemoLines();
        QCOMPARE(lines.size(), 19);
        const QString today = QString::fromStdString(velmora::FormatDate(velmora::Today()));
        QVERIFY2(lines[0].startsWith(QStringLiteral("当日统览:") + today + "  "),
                 qPrintable(lines[0]));
        // mid(5) skips "当日统览:", four characters and a colon, which leaves exactly the headline.
        QCOMPARE(page_->Headline(), lines[0].mid(5));
        for (const char* label : {"岁次:", "每日胎神占方:", "五行:", "冲:", "彭祖百忌:"})
            QVERIFY(lines.indexOf(QRegularExpression("^" + QString::fromUtf8(label) + ".+")) > 0);
    }

    void yearListHoldsTheTableAndTypingStaysPossible() {
        auto* year = Child<QComboBox>("yearBox");
        // 200 items cover 1901 to 2100 inclusive, the years the table holds.
        QCOMPARE(year->count(), 200);
        QCOMPARE(year->itemText(0), QStringLiteral("1901"));
        QCOMPARE(year->itemText(199), QStringLiteral("2100"));
        QVERIFY(year->isEditable());
        year->lineEdit()->clear();
        velmora::testing::Type(year->lineEdit(), QStringLiteral("2030"));
        QCOMPARE(year->currentText(), QStringLiteral("2030"));
        // No box appears, and the overview keeps "2030-1-1" unpadded, just as typed.
        QCOMPARE(Show(QStringLiteral("2030"), "1", "1").size(), 0);
        QVERIFY(MemoLines().value(0).startsWith(QStringLiteral("当日统览:2030-1-1  ")));
    }

    void checksRunInOrderAndChangeNothing() {
        QCOMPARE(Show("2012", "03", "05").size(), 0);
        const QStringList before = MemoLines();
        const QString headline = page_->Headline();
        QCOMPARE(before.size(), 19);
        struct Case {
            QString year, month, day, message;
        };
        // The cases run in the order of the checks. With every box empty or blank, the year
        // message comes first. Blanks count as empty. A two-digit year or a month written as a
        // Chinese numeral fails only at the final validity check.
        const QList<Case> cases = {
            {" ", "", "", QStringLiteral("请选择年!")},
            {"2012", " ", "", QStringLiteral("请选择月!")},
            {"2012", "02", "  ", QStringLiteral("请选择日!")},
            {"2012", "02", "30", QStringLiteral("请选择有效的日期!")},
            {"2012", "04", "31", QStringLiteral("请选择有效的日期!")},
            {"12", "3", "5", QStringLiteral("请选择有效的日期!")},
            {"2012", "三", "5", QStringLiteral("请选择有效的日期!")},
        };
        for (const Case& c : cases) {
            // Each refused press must show exactly one box and leave the memo and headline as the
            // 2012-03-05 entry set them.
            const QList<BoxSeen> seen = Show(c.year, c.month, c.day);
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen[0].text, c.message);
            QCOMPARE(MemoLines(), before);
            QCOMPARE(page_->Headline(), headline);
        }
        // 2012 is a leap year: the 29th of February is a day like any other.
        QCOMPARE(Show("2012", "02", "29").size(), 0);
        QVERIFY(MemoLines().value(0).startsWith(QStringLiteral("当日统览:2012-02-29  ")));
    }

    void dateAsTypedAndTheLastLine() {
        QCOMPARE(Show("2012", "3", "5").size(), 0);
        // The headline keeps "3" and "5" as typed, without zero padding.
        const QString headline = QStringLiteral("2012-3-5  壬辰(龙年)二月十三  星期一");
        QCOMPARE(page_->Headline(), headline);
        const QStringList lines = MemoLines();
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines[0], QStringLiteral("当日统览:") + headline);
        QCOMPARE(lines[2], QStringLiteral("岁次:壬辰年 癸卯月 乙丑日"));
        QCOMPARE(lines[6], QStringLiteral("五行:海中金 开执位"));
        // Beside it, where each 宜 and 忌 comes from.
        const QStringList why = Child<QPlainTextEdit>("whyMemo")->toPlainText().split('\n');
        // value(1) yields an empty string if the memo has fewer lines, so a short memo fails the
        // comparison instead of indexing out of range.
        QCOMPARE(why.value(1), QStringLiteral("值日：开日；吉神：天恩 生气；凶神：勾陈"));
        QVERIFY(why.contains(QStringLiteral("宜 开市：开日 宜之")));
        QVERIFY(lines[18].startsWith(QStringLiteral("忌:")));
        QVERIFY(lines[18].size() > 2);
        QVERIFY(lines[17].isEmpty());
    }

    void dayTheTableLacksKeepsTheLastEntryWithoutAMessage() {
        // Show is used here for the box count only; the entry it sets is the one that must survive
        // the following presses.
        QCOMPARE(Show("2024", "02", "10").size(), 0);
        const QStringList before = MemoLines();
        const QString headline = page_->Headline();
        // 1900 and 2101 lie just outside the table's years. Such a day gives no box and changes
        // nothing.
        for (const QString& year : {QStringLiteral("1900"), QStringLiteral("2101")}) {
            QCOMPARE(Show(year, "06", "15").size(), 0);
            QCOMPARE(MemoLines(), before);
            QCOMPARE(page_->Headline(), headline);
        }
    }

    void unreadableTableShowsTheErrorAndKeepsTheEntry() {
        QCOMPARE(Show("2024", "02", "10").size(), 0);
        const QStringList before = MemoLines();
        // Binding the almanac query to a path that does not exist makes the next press fail while
        // reading. The one box shown must name the file.
        window_->Queries().almanacDays.Bind("/nonexistent/KelBirth.db");
        const QList<BoxSeen> seen = Show("2012", "03", "05");
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].text.contains("KelBirth.db"), qPrintable(seen[0].text));
        QCOMPARE(MemoLines(), before);
    }

    // No line of the glossary as the memo wraps it holds a single character
    // (blanks, punctuation and the joiner aside), at the memo's width and at
    // any other, since fonts differ; 破土 is one entry.
    void glossaryWrapsWithoutOrphans() {
        QTest::mouseClick(window_->findChild<QToolButton*>("almanacPageButton"), Qt::LeftButton);
        auto* memo = Child<QPlainTextEdit>("glossaryMemo");
        QTextDocument* document = memo->document();
        // 32 blocks means one per glossary entry, so each block is checked on its own.
        QCOMPARE(document->blockCount(), 32);
        QVERIFY(document->toPlainText().contains(QStringLiteral("不同，即“破土”属阴宅")));
        auto characters = [](const QString& text) {
            int n = 0;
            for (const QChar c : text)
                if (!c.isSpace() && !c.isPunct() && c != QChar(0x2060)) ++n;
            return n;
        };
        int wrapped = 0;
        const int width = memo->viewport()->width();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // Widths run from a third of the viewport up to its full width in steps of 3 pixels,
            // so the test covers the wrapping of many different fonts.
            for (int w = width / 3; w <= width; w += 3) {
                QTextLayout layout(block.text(), memo->font());
                layout.beginLayout();
                // Each line created gets width w. createLine returns an invalid line once the
                // block's text is used up, and that ends the loop.
                for (QTextLine line = layout.createLine(); line.isValid();
                     line = layout.createLine())
                    line.setLineWidth(w);
                layout.endLayout();
                if (layout.lineCount() > 1) ++wrapped;
                for (int i = 0; i < layout.lineCount(); ++i) {
                    const QTextLine line = layout.lineAt(i);
                    // A wrapped line holding fewer than two counted characters fails the test. The
                    // message gives the width and the whole entry.
                    QVERIFY2(characters(block.text().mid(line.textStart(), line.textLength())) >= 2,
                             qPrintable(QString::number(w) + ": " + block.text()));
                }
            }
        }
        QVERIFY(wrapped > 0);  // the check met wrapped entries
    }

    void showEntryFillsTheBoxesAndTheMemo() {
        // ShowEntry takes numbers, yet the boxes then read "02" and "10", and the headline uses
        // that zero-padded form.
        page_->ShowEntry(2024, 2, 10);
        QCOMPARE(Child<QComboBox>("yearBox")->currentText(), QStringLiteral("2024"));
        QCOMPARE(Child<QComboBox>("monthBox")->currentText(), QStringLiteral("02"));
        QCOMPARE(Child<QComboBox>("dayBox")->currentText(), QStringLiteral("10"));
        QCOMPARE(MemoLines().value(2), QStringLiteral("岁次:甲辰年 丙寅月 甲辰日"));
        QCOMPARE(page_->Headline(), QStringLiteral("2024-02-10  甲辰(龙年)一月初一  星期六"));
    }
};

int main(int argc, char** argv) {
    // A QApplication must exist before any widget is built. qExec then runs each private slot
    // between init and cleanup.
    QApplication app(argc, argv);
    AlmanacPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "almanac_page_test.moc"
