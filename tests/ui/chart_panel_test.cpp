// The charts above the reports: for a table of owners the values each chart
// draws agree with the numbers its report prints (element counts, favourable
// elements, luck pillars with their ages and years, the name's elements); a
// refused input leaves the chart as it was; the printed report carries the
// picture above its lines; the PNG export writes a whole picture or says why
// not. With VELMORA_CHART_SHOTS naming a folder the test also leaves pictures
// of the pages and windows there.

#include "common/chart_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <set>

#include "../support/built_data.h"
#include "../ui/test_support.h"
#include "app/main_window.h"
#include "bazi/bazi_page.h"
#include "bazi/chart_data.h"
#include "common/chart_painting.h"
#include "common/owner_panel.h"
#include "common/report_memo.h"
#include "naming/analysis_page.h"
#include "naming/name_detail_window.h"

using velmora::testing::Child;
using velmora::ui::ChartPanel;
using velmora::ui::ReportMemo;

namespace {

using Owner = velmora::testing::PanelOwner;
using velmora::testing::FillOwner;

// Forward and backward luck, start ages 1 and 10 and between, a lunar date,
// the 子 hour at 23:00 and charts with missing elements.
constexpr Owner kOwners[] = {
    {"王", "小明", "男", 0, "1980", "3", "5", "巳 10", "0"},
    {"赵", "敏", "女", 1, "1990", "1", "1", "午 12", "15"},
    {"李", "建国", "男", 0, "1962", "2", "4", "寅 4", "0"},
    {"陈", "静", "女", 0, "1999", "12", "31", "子 23", "0"},
    {"刘", "强", "男", 0, "1988", "6", "6", "辰 8", "0"},
    {"孙", "丽", "女", 0, "1993", "10", "8", "未 14", "0"},
    {"周", "海", "男", 0, "1975", "8", "20", "子 0", "0"},
};

// Finds the first line that starts with the label and returns the line offset further on. It
// returns an empty string when no line matches or the offset runs past the end. With an offset of
// 1 on "大运：" it gives the ages row printed beneath the pillars.
QString LineAfter(const QStringList& lines, const QString& label, int offset = 0) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(label) && i + offset < lines.size()) return lines[i + offset];
    return QString();
}

// Splits on runs of whitespace and drops empty pieces, so the report's column alignment does not
// matter.
QStringList Words(const QString& line) {
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Converts UTF-8 using the explicit length, so the string_view needs no terminating NUL.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The element counts of "八字五行个数：金:占2个, 木:占1个, ..." in that order.
void CompareCounts(const QStringList& report, const velmora::bazi::ElementChart& chart) {
    // Each element name must appear as "名:占N个". The chart's count must equal N, and Missing must
    // be true exactly when N is 0.
    const QString line = LineAfter(report, QStringLiteral("八字五行个数："));
    QVERIFY2(!line.isEmpty(), "no element count line");
    for (size_t i = 0; i < velmora::bazi::ChartElements.size(); ++i) {
        const QRegularExpression count(Q(velmora::bazi::ChartElements[i]) +
                                       QStringLiteral(":占(\\d+)个"));
        const auto match = count.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(chart.Counts[i], match.captured(1).toInt());
        QCOMPARE(chart.Missing(i), match.captured(1).toInt() == 0);
    }
    // "喜用神：日主庚金偏旺（扶助5个，克泄耗3个），宜取水、木"
    const QString favourable = LineAfter(report, QStringLiteral("喜用神："));
    // Everything after 宜取 is split on 、. For "宜取水、木", only 水 and 木 must be favourable in the chart
    // and the other three must not.
    const auto match = QRegularExpression(QStringLiteral("宜取(.+)$")).match(favourable);
    QVERIFY2(match.hasMatch(), qPrintable(favourable));
    const QStringList wanted = match.captured(1).split(QStringLiteral("、"));
    for (size_t i = 0; i < velmora::bazi::ChartElements.size(); ++i)
        QCOMPARE(chart.Favourable.Contains(static_cast<velmora::calendar::Element>(i)),
                 wanted.contains(Q(velmora::bazi::ChartElements[i])));
    // Strength and the support and drain counts must also match. For example, Support 5 with Drain
    // 3 must appear as "扶助5个，克泄耗3个".
    QVERIFY(favourable.contains(chart.Reading.Strong ? QStringLiteral("偏旺")
                                                     : QStringLiteral("偏弱")));
    QVERIFY(favourable.contains(QStringLiteral("扶助%1个，克泄耗%2个")
                                    .arg(chart.Reading.Support)
                                    .arg(chart.Reading.Drain)));
}

void CompareLuck(const QStringList& report, const velmora::bazi::LuckTimeline& luck) {
    // mid(3) drops the three-character label "大运：", leaving exactly ten pillar names.
    const QStringList pillars = Words(LineAfter(report, QStringLiteral("大运：")).mid(3));
    QCOMPARE(pillars.size(), 10);
    const QStringList ages = Words(LineAfter(report, QStringLiteral("大运："), 1));
    const QStringList years = Words(LineAfter(report, QStringLiteral("始于：")).mid(3));
    QCOMPARE(ages.size(), 10);
    QCOMPARE(years.size(), 10);
    // A line "起运：3岁" becomes "3岁" after mid(3), then "3" after chopped(1), then the number 3. The
    // age line below is read the same way.
    const int start = LineAfter(report, QStringLiteral("起运：")).mid(3).chopped(1).toInt();
    QCOMPARE(luck.StartAge, start);
    // The report's age is the calendar years since the birth year.
    const int age = LineAfter(report, QStringLiteral("年龄：")).mid(3).chopped(1).toInt();
    QCOMPARE(luck.NowYear - luck.BirthYear, age);
    int current = -1;
    for (int k = 0; k < 10; ++k) {
        const auto& span = luck.Spans[static_cast<size_t>(k)];
        QCOMPARE(Q(velmora::calendar::Name(span.Pillar)), pillars[k]);
        QCOMPARE(span.FirstYear, years[k].toInt());
        // Each pillar rules until the next one starts; the last for ten years.
        const int last = k < 9 ? years[k + 1].toInt() - 1 : years[k].toInt() + 9;
        QCOMPARE(span.LastYear, last);
        // From the second pillar on, the age reads "N岁". The first pillar is shown as a range
        // "1-L岁" only when luck starts after age 1, so a start age of 1 leaves it unchecked.
        if (k > 0) QCOMPARE(QString::number(span.FirstAge) + QStringLiteral("岁"), ages[k]);
        if (k == 0 && start > 1) QCOMPARE(ages[0], QStringLiteral("1-%1岁").arg(span.LastAge));
        // The current pillar is the one whose years contain birth year plus age, and it stays -1
        // if none does. luck.Current must agree with it.
        if (luck.BirthYear + age >= years[k].toInt() && luck.BirthYear + age <= last) current = k;
    }
    QCOMPARE(luck.Current, current);
}

// "企业简称五行：九(木) 万(水)"
void CompareName(const QStringList& report, const velmora::bazi::NameFitChart& fit) {
    // mid(7) drops the seven-character label "企业简称五行：", leaving one "字(元素)" piece for each
    // character of the body.
    const QStringList pieces = Words(LineAfter(report, QStringLiteral("企业简称五行：")).mid(7));
    QCOMPARE(static_cast<qsizetype>(fit.Body.size()), pieces.size());
    std::array<int, 5> added{};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto& [character, element] = fit.Body[static_cast<size_t>(i)];
        // A character with no known element is printed with "?" in place of the element.
        QCOMPARE(pieces[i], Q(character) + "(" + (element.empty() ? "?" : Q(element)) + ")");
        // A negative index marks an unknown element, which is left out of the tally; Added must
        // equal the counts of the known ones.
        const int index = velmora::bazi::ChartElementIndex(element);
        if (index >= 0) ++added[static_cast<size_t>(index)];
    }
    QCOMPARE(fit.Added, added);
    // The owner's chart inside the name fit is held to the same count and favourable lines as the
    // bazi chart.
    CompareCounts(report, fit.Owner);
}

// Runs an external program and waits up to 30 seconds. It returns an empty string if the program
// does not finish or exits non-zero, so a missing tool makes the later checks fail instead of
// hanging.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Does nothing unless VELMORA_CHART_SHOTS names a folder. The 100 ms wait lets pending paints land
// before the grab.
void Shoot(QWidget& widget, const QString& file) {
    const QString folder = qEnvironmentVariable("VELMORA_CHART_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QTest::qWait(100);
    widget.grab().save(QDir(folder).filePath(file), "PNG");
}

}  // namespace

class ChartPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void baziChartDrawsTheReportsNumbers() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Child<QToolButton>(window, "baziPageButton"), Qt::LeftButton);
        auto* page = Child<velmora::bazi::BaziPage>(window, "baziPage");
        auto* panel = Child<ChartPanel>(page, "chartPanel");
        auto* memo = Child<ReportMemo>(page, "reportMemo");
        // Before any analysis the panel has no chart and reports an aspect of 0.0.
        QVERIFY(!panel->HasChart());
        QCOMPARE(panel->PictureAspect(), 0.0);
        std::set<int> startAges;
        std::set<bool> directions;
        for (const Owner& owner : kOwners) {
            FillOwner(Child<QWidget>(page, "ownerPanel"), owner);
            QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
            QVERIFY(panel->Bazi().has_value());
            const QStringList report = memo->Lines();
            CompareCounts(report, panel->Bazi()->Elements);
            CompareLuck(report, panel->Bazi()->Luck);
            // A QVERIFY inside a helper only returns from that helper. Checking currentTestFailed
            // here stops at the first failing owner and names it, instead of running on with later
            // owners.
            if (QTest::currentTestFailed()) qFatal("owner %s%s", owner.surname, owner.given);
            startAges.insert(panel->Bazi()->Luck.StartAge);
            directions.insert(panel->Bazi()->Luck.Backward);
            if (&owner == &kOwners[0]) Shoot(window, "bazi_page.png");
        }
        // The table reaches the cases the age row treats apart.
        QVERIFY(startAges.count(1) && startAges.count(10) && startAges.size() >= 4);
        QCOMPARE(directions.size(), size_t{2});

        // A refused input changes neither the report nor the picture.
        const auto before = panel->Bazi()->Luck.Spans[0].Pillar;
        {
            QList<velmora::testing::BoxSeen> seen;
            velmora::testing::ModalResponder responder(
                [&](QWidget* modal) { velmora::testing::CloseBox(modal, seen); });
            FillOwner(Child<QWidget>(page, "ownerPanel"), kOwners[0]);
            // Clearing the given name makes the analysis refuse with exactly one box.
            Child<QLineEdit>(page, "givenNameEdit")->clear();
            QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
            QCOMPARE(seen.size(), 1);
        }
        QVERIFY(panel->Bazi()->Luck.Spans[0].Pillar == before);

        // The panel's picture keeps its shape whatever room the splitter gives.
        auto* splitter = Child<QSplitter>(page, "chartSplitter");
        // Most of the splitter's room goes to the chart. The panel must actually grow past 250
        // pixels rather than stay at a fixed height.
        splitter->setSizes({300, 59});
        QTest::qWait(50);
        QVERIFY(panel->height() > 250);
        Shoot(window, "bazi_page_tall_chart.png");
    }

    void nameChartsDrawTheReportsNumbers() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Child<QToolButton>(window, "analysisPageButton"), Qt::LeftButton);
        auto* page = Child<velmora::naming::AnalysisPage>(window, "analysisPage");
        auto* panel = Child<ChartPanel>(page, "chartPanel");
        // The four company bodies are cycled over the seven owners by i++ % 4. After the second
        // owner i is 2, which picks the screenshot.
        const char* bodies[] = {"九万", "森淼鑫", "华夏腾飞", "明月"};
        int i = 0;
        for (const Owner& owner : kOwners) {
            FillOwner(Child<QWidget>(page, "ownerPanel"), owner);
            const QString body = QString::fromUtf8(bodies[i++ % 4]);
            Child<QLineEdit>(page, "mainBodyEdit")->setText(body);
            Child<QLineEdit>(page, "suffixEdit")->setText(QStringLiteral("科技有限公司"));
            QTest::mouseClick(Child<QPushButton>(page, "analyseButton"), Qt::LeftButton);
            QVERIFY(panel->NameFit().has_value());
            CompareName(Child<ReportMemo>(page, "reportMemo")->Lines(), *panel->NameFit());
            if (QTest::currentTestFailed()) qFatal("owner %s%s", owner.surname, owner.given);
            if (i == 2) Shoot(window, "analysis_page.png");
        }

        // The detail window draws the same values as its own report.
        for (const char* body : {"九万", "森淼鑫"}) {
            // The window is created with no parent and held by the returned smart pointer. The
            // owner is the same as kOwners[0].
            auto detail = velmora::naming::CreateNameDetail(
                nullptr, velmora::testing::BuiltData(),
                velmora::calendar::BirthInput{"王", "小明", "男", 0, "1980", "3", "5", "巳 10",
                                              "0"},
                {"上海", body, "科技有限公司"});
            detail->show();  // writes the report at once
            QVERIFY(QTest::qWaitForWindowExposed(detail.get()));
            auto* detailPanel = Child<ChartPanel>(detail, "chartPanel");
            QVERIFY(detailPanel->NameFit().has_value());
            CompareName(Child<ReportMemo>(detail, "reportMemo")->Lines(), *detailPanel->NameFit());
            Shoot(*detail, QStringLiteral("detail_window_%1.png").arg(QString::fromUtf8(body)));
            detail->close();
        }
    }

    // 打印 puts the picture across the top of the first page and the report's
    // lines below it; the report's words stay text in the PDF.
    void printedReportCarriesThePicture() {
        velmora::app::MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* page = &window.baziPage();  // built here: its button was not clicked
        FillOwner(Child<QWidget>(page, "ownerPanel"), kOwners[4]);
        Child<QPushButton>(page, "analyseButton")->click();
        auto* memo = Child<ReportMemo>(page, "reportMemo");
        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath("bazi.pdf");
        // Replaces the print dialog: the callback sends the output to a PDF file and returns true
        // so that printing goes ahead.
        memo->SetPrintConfirm([&pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        QTest::mouseClick(Child<QPushButton>(page, "printButton"), Qt::LeftButton);
        if (const QString folder = qEnvironmentVariable("VELMORA_CHART_SHOTS"); !folder.isEmpty())
            QFile::copy(pdf, QDir(folder).filePath("bazi_report.pdf"));

        // Words are read from page 1 of the PDF with their bounding boxes. top returns a word's
        // yMin, or -1 if it is absent, so a missing word or a missing tool fails the order checks.
        const QString boxes = RunTool("pdftotext", {"-f", "1", "-l", "1", "-bbox", pdf, "-"});
        const auto top = [&boxes](const QString& word) {
            const auto m = QRegularExpression(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>") +
                                              QRegularExpression::escape(word) + "<")
                               .match(boxes);
            return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
        };
        const double chartTitle = top(QStringLiteral("八字五行"));
        const double firstYear = top(QString::number(
            Child<ChartPanel>(page, "chartPanel")->Bazi()->Luck.Spans[1].FirstYear));
        const double name = top(QStringLiteral("姓名：刘强"));
        // Reading top-down, the chart title comes more than 30 points below the page top, then a
        // luck year drawn in the picture, then the report's name line.
        QVERIFY2(chartTitle > 30 && firstYear > chartTitle, qPrintable(boxes.left(3000)));
        QVERIFY2(name > firstYear, qPrintable(boxes.left(3000)));

        // The page as pixels: the colours of the elements are there, at the top.
        const QString png = QDir(folder.path()).filePath("page");
        // Page 1 is rendered at 60 dpi into a single file; -singlefile adds the ".png" suffix to
        // the given base name.
        RunTool("pdftoppm", {"-f", "1", "-l", "1", "-r", "60", "-png", "-singlefile", pdf, png});
        const QImage image(png + ".png");
        QVERIFY(!image.isNull());
        int coloured = 0;
        // Counts strongly saturated, not dark pixels in the top third of the page. More than 200
        // of them means the coloured chart was drawn there.
        for (int y = 0; y < image.height() / 3; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.saturation() > 120 && c.value() > 80) ++coloured;
            }
        QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
    }

    void exportWritesAPngOrSaysWhy() {
        ChartPanel panel(ChartPanel::Kind::Bazi, QStringLiteral("八字五行大运图"), nullptr);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("chart.png");
        QString reason;
        // With no chart shown, the export must fail, give a reason and leave no file behind.
        QVERIFY(!panel.ExportPng(path, &reason));  // nothing drawn yet
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFile::exists(path));

        velmora::bazi::BaziChart chart;
        // The counts give 木 a bar of 1. The first span runs from 1980 to 1982 before start age 3,
        // and then ten-year spans follow from 1983 up to 2063–2072.
        chart.Elements.Counts = {2, 1, 0, 3, 2};
        chart.Elements.Favourable = {velmora::calendar::Element::Water};
        chart.Luck.StartAge = 3;
        chart.Luck.BirthYear = 1980;
        chart.Luck.NowYear = 2026;
        for (int k = 0; k < 10; ++k) {
            auto& span = chart.Luck.Spans[static_cast<size_t>(k)];
            span.Pillar = {velmora::calendar::Stem::Jia, velmora::calendar::Branch::Zi};
            span.FirstYear = 1980 + (k == 0 ? 0 : 3 + 10 * (k - 1));
            span.LastYear = span.FirstYear + (k == 0 ? 2 : 9);
        }
        panel.ShowBazi(chart);
        QVERIFY(panel.ExportPng(path, &reason));
        const QImage image(path);
        // The PNG is written at twice the panel's size hint, so pixel positions below are doubled
        // as well.
        QCOMPARE(image.size(), (panel.sizeHint() * 2));
        // The 木 bar: green beside its badge.
        const QColor wood = velmora::ui::ElementColour("木");
        bool found = false;
        // Scans a short stretch of one row in the doubled image for a pixel exactly equal to the 木
        // colour.
        for (int x = 80; x < 100 && !found; ++x)
            found = image.pixelColor(x, 2 * (27 + 21 + 10)) == wood;
        QVERIFY(found);

        // Through the file dialog: a name without ".png" gets it.
        {
            // Answers the file dialog opened by onExportClicked; any other modal is left alone.
            velmora::testing::ModalResponder responder([&](QWidget* modal) {
                if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                    // As a user does: go to the folder, type the name, accept.
                    dialog->setDirectory(folder.path());
                    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    QVERIFY(nameEdit);
                    nameEdit->setText(QStringLiteral("picked"));
                    static_cast<QDialog*>(dialog)->accept();
                }
            });
            panel.onExportClicked();
        }
        // The file typed as "picked" must exist as picked.png, at the same size as the direct
        // export.
        QCOMPARE(QImage(QDir(folder.path()).filePath("picked.png")).size(), image.size());

        // A folder that does not exist must make the export fail with a reason and create nothing.
        const QString nowhere = QDir(folder.path()).filePath("no/such/folder/chart.png");
        QVERIFY(!panel.ExportPng(nowhere, &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFile::exists(nowhere));
    }
};

// QTEST_MAIN supplies the QApplication that the windows and ChartPanel need.
QTEST_MAIN(ChartPanelTest)
#include "chart_panel_test.moc"
