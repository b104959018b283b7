// Report output: the memo adapter, saving (names, GBK bytes with CR LF,
// silence on failure) and printing (paper, margins, pages) read back from PDF.

#include "common/report_output.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

#include "app/main_window.h"
#include "bazi/bazi_page.h"
#include "calendar/almanac_page.h"
#include "opening/opening_day_page.h"
#include "naming/analysis_page.h"
#include "test_support.h"
#include "common/handler_guard.h"
#include "common/report_memo.h"

using velmora::testing::Child;

using velmora::app::MainWindow;
using velmora::testing::ModalResponder;
using velmora::ui::MemoSink;
using velmora::ui::ReportMemo;

namespace {

// Runs an external tool and returns its standard output decoded as UTF-8. It returns an empty
// string when the tool fails to finish within 30 s, cannot start, or exits with a non-zero code,
// so a missing pdfinfo or pdftotext makes the caller's later contains or match checks fail rather
// than crash.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes the lines through MemoSink, the same path the report code uses. Clear runs first so any
// earlier text is dropped; sinkKeepsEveryLine relies on that. Each QString goes in as UTF-8 via
// toStdString.
void Fill(QPlainTextEdit& memo, const QStringList& lines) {
    MemoSink sink(memo);
    sink.Clear();
    for (const QString& line : lines) sink.AppendLine(line.toStdString());
}

// Answers the save dialog: checks its title, then types `name` into the
// given folder (an empty name keeps the proposal) or cancels.
struct SaveAnswer {
    // `cancel` defaults to false, so most tests only give a folder and a name.
    SaveAnswer(QString in_folder, QString in_name, bool in_cancel = false)
        : folder(std::move(in_folder)), name(std::move(in_name)), cancel(in_cancel) {}

    QString folder;
    QString name;
    bool cancel = false;
    QString fileType;     // chosen in the dialog; empty keeps the one it shows
    bool replace = true;  // the answer to the question before replacing a file
    // Counts the file dialogs answered; tests expect 0 when nothing should have asked, and 1 or 2
    // otherwise.
    int dialogs = 0;
    // Counts modals that are neither a file dialog nor a Question box, such as error boxes; the
    // texts of those that are message boxes go to `messages`.
    int other_boxes = 0;
    // Full path of the first selected file as the dialog opened, that is, the name the code
    // proposed before anything was typed.
    QString proposed;
    QString openedIn;      // the dialog's folder as it opened
    QString shownType;     // the file type it showed
    QStringList messages;  // the texts of the other boxes
    // Texts of the Question boxes, one entry for each time the code asked before replacing a file.
    QStringList questions;

    // Answers every modal that ModalResponder hands over. A Question box is answered by clicking
    // the button whose text matches `replace`; if no button matches, nothing is clicked. Any other
    // modal is counted and rejected. A file dialog first has what it showed recorded, then is
    // either cancelled or filled in and accepted.
    void operator()(QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box && box->icon() == QMessageBox::Question) {
                questions << box->text();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == (replace ? QStringLiteral("替换") : QStringLiteral("取消")))
                        button->click();
                return;
            }
            ++other_boxes;
            if (box) messages << box->text();
            // QMessageBox derives from QDialog, so message boxes are closed here too; a modal that
            // is not a QDialog is counted but left open.
            if (auto* plain = qobject_cast<QDialog*>(modal)) plain->reject();
            return;
        }
        ++dialogs;
        // A failed QCOMPARE here returns only from this operator, but QTest still records the
        // failure against the running slot.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("保存"));
        QCOMPARE(dialog->nameFilters(), velmora::ui::ReportFileTypes());
        // Recorded before any change to the dialog, so `proposed`, `openedIn` and `shownType`
        // reflect what the code under test set up.
        proposed = dialog->selectedFiles().value(0);
        openedIn = dialog->directory().absolutePath();
        shownType = dialog->selectedNameFilter();
        // The file type is chosen before the cancel check, so even a cancelled dialog leaves that
        // type selected.
        if (!fileType.isEmpty()) dialog->selectNameFilter(fileType);
        if (cancel) {
            dialog->reject();
            return;
        }
        // An empty folder leaves the dialog where it opened; saveDialogIsMadeOnFirstSaveAndShared
        // relies on that to show the shared dialog keeping its last folder.
        if (!folder.isEmpty()) dialog->setDirectory(folder);
        if (!name.isEmpty()) {
            // Typed into the name box, as a user would.
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(box);
            box->setText(name);
        }
        // accept is virtual, so QFileDialog's own accept still runs on the typed name despite the
        // cast.
        static_cast<QDialog*>(dialog)->accept();
    }
};

// Returns empty bytes when the file cannot be opened, so a missing file fails the byte comparison
// instead of aborting the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// QTest runs private slots in declaration order, which the first slot depends on. Each `_data`
// slot feeds rows to the slot of the same name.
class ReportOutputTest : public QObject {
    Q_OBJECT

  private slots:
    // The first save dialog of a run opens in the user's documents folder, or
    // home when there is none, in Chinese; later ones where the last save went.
    // First of the slots: no save of this run may come before it.
    void saveDialogStartsAtHomeThenWhereTheLastSaveWent() {
        // HOME points at an empty temporary folder and XDG_CONFIG_HOME is unset, so the standard
        // locations are looked up under that temporary home rather than under the real user's
        // folders.
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        const QString homePath = QDir(home.path()).canonicalPath();
        // There is no Documents folder yet, so the start folder falls back to home. Both sides go
        // through canonicalPath so that a symlinked temp path still compares equal.
        QCOMPARE(QDir(velmora::ui::SaveStartFolder()).canonicalPath(), homePath);
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        QCOMPARE(QDir(velmora::ui::SaveStartFolder()).canonicalPath(),
                 QDir(homePath).filePath(QStringLiteral("Documents")));
        // Removed again so that the window's first dialog later opens in home.
        QVERIFY(QDir(home.path()).rmdir(QStringLiteral("Documents")));

        MainWindow window;
        Fill(*Child<ReportMemo>(&window.baziPage(), "reportMemo"),
             {"八字：甲子"});
        QTemporaryDir elsewhere;
        QString shot;
        QStringList buttons;
        // An empty name keeps the proposal, so the file is expected to appear in `elsewhere` under
        // the proposed name with ".txt" added.
        SaveAnswer answer{elsewhere.path(), QString()};
        ModalResponder responder([&](QWidget* modal) {
            // Only the first file dialog is inspected: `shot` is set to "taken" afterwards, so the
            // second save skips this block. A screenshot is written only when
            // VELMORA_SAVE_DIALOG_SHOT names a file.
            if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && shot.isEmpty()) {
                // Qt's own words in the dialog come from its Chinese translation.
                for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                    if (button->isVisible() && !button->text().isEmpty())
                        buttons << button->text();
                shot = qEnvironmentVariable("VELMORA_SAVE_DIALOG_SHOT");
                if (!shot.isEmpty()) dialog->grab().save(shot, "PNG");
                shot = QStringLiteral("taken");
            }
            answer(modal);
        });
        auto* save = Child<QPushButton>(&window.baziPage(),
                                        "saveButton");
        QTest::mouseClick(save, Qt::LeftButton);
        // Expected to be home, not Documents, because Documents was removed above.
        QCOMPARE(QDir(answer.openedIn).canonicalPath(), homePath);
        QCOMPARE(answer.shownType, velmora::ui::ReportFileTypes().value(0));
        QVERIFY2(buttons.contains(QStringLiteral("取消")), qPrintable(buttons.join('|')));
        QVERIFY2(!buttons.contains(QStringLiteral("Cancel")), qPrintable(buttons.join('|')));
        QVERIFY(QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("八字分析.txt"))));

        // With no folder given, the second dialog stays where it opened, so `openedIn` shows the
        // folder of the previous save.
        answer.folder.clear();
        answer.name = QStringLiteral("second");
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(QDir(answer.openedIn).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
        qputenv("HOME", oldHome);
        if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void sinkKeepsEveryLine() {
        QPlainTextEdit memo;
        memo.setPlainText(QStringLiteral("旧内容"));
        // Leading, inner and trailing empty lines all survive. Five lines give four "\n"
        // separators, and the final empty line shows up as the trailing "\n". The earlier text is
        // gone.
        Fill(memo, {"", "企业法人基本信息：", "", "姓名：张三", ""});
        QCOMPARE(memo.toPlainText(), QStringLiteral("\n企业法人基本信息：\n\n姓名：张三\n"));
    }

    // Rows map a typed name to the file that appears. An extension is kept in any case, ".txt" is
    // added when there is none, and an empty name writes the proposal plus ".txt".
    void savedFileName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("with extension") << "a.txt"
                                        << "a.txt";
        QTest::newRow("upper-case extension") << "报告.TXT"
                                              << "报告.TXT";
        QTest::newRow("without extension") << "a"
                                           << "a.txt";
        QTest::newRow("proposal kept") << ""
                                       << "开张吉日.txt";
    }
    void savedFileName() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir folder;
        MainWindow window;
        Fill(*Child<velmora::ui::ReportMemo>(&window.openingDayPage(), "reportMemo"),
             {"开张吉日：2026-12-18"});
        SaveAnswer answer{folder.path(), typed};
        ModalResponder responder(std::ref(answer));
        QTest::mouseClick(Child<QPushButton>(&window.openingDayPage(), "saveButton"),
                          Qt::LeftButton);  // 保存
        QCOMPARE(answer.dialogs, 1);
        // The proposal carries no extension; the extension is added only when the file is written.
        QCOMPARE(QFileInfo(answer.proposed).fileName(), QStringLiteral("开张吉日"));
        // Exactly one file is written, under the expected name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        // The status strip says where the report went.
        const auto* strip = window.findChild<QLabel*>(QStringLiteral("statusStrip"));
        QVERIFY(strip);
        // The status strip shows the fixed prefix followed by the full path of the written file.
        QCOMPARE(strip->text(),
                 QStringLiteral("已保存到 ") + QDir(folder.path()).filePath(written));
    }

    // The window starts without a file dialog; the first save makes the one
    // every page then shares, so the next save opens where the last one went.
    void saveDialogIsMadeOnFirstSaveAndShared() {
        QTemporaryDir folder;
        MainWindow window;
        // No file dialog exists before any save.
        QVERIFY(window.findChildren<QFileDialog*>().isEmpty());
        auto* opening = &window.openingDayPage();
        auto* bazi = &window.baziPage();
        Fill(*Child<ReportMemo>(opening, "reportMemo"), {"开张吉日：2026-12-18"});
        Fill(*Child<ReportMemo>(bazi, "reportMemo"), {"八字：甲子"});
        SaveAnswer answer{folder.path(), QString()};
        ModalResponder responder(std::ref(answer));
        QTest::mouseClick(Child<QPushButton>(opening, "saveButton"), Qt::LeftButton);
        // The first save creates exactly one dialog under the window, named "saveDialog".
        const QList<QFileDialog*> made = window.findChildren<QFileDialog*>();
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->objectName(), QStringLiteral("saveDialog"));

        answer.folder.clear();  // the dialog is left in the folder it had
        QTest::mouseClick(Child<QPushButton>(bazi, "saveButton"), Qt::LeftButton);
        QCOMPARE(answer.dialogs, 2);
        // The save from the second page reuses the same dialog object and creates no new one.
        QCOMPARE(window.findChildren<QFileDialog*>(), made);
        // QDir sorts the list by name by default, so the expected list is in code-point order.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("八字分析.txt"), QStringLiteral("开张吉日.txt")}));
    }

    void failedSaveSaysWhereAndWhy() {
        QTemporaryDir folder;
        QPlainTextEdit memo;
        Fill(memo, {"x"});
        // A standalone dialog prepared the way the window prepares its own, so SaveReportMemo can
        // be tested without a MainWindow.
        QFileDialog dialog;
        velmora::ui::PrepareSaveDialog(dialog);
        // The subfolder "missing" does not exist, so writing must fail.
        SaveAnswer answer{folder.path(), "missing/a"};
        ModalResponder responder(std::ref(answer));
        const QString saved =
            velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("企业名称分析"));
        // An empty return means nothing was saved. Exactly one message box appears, giving the
        // path with ".txt" added and the reason.
        QVERIFY(saved.isEmpty());
        QCOMPARE(answer.messages.size(), 1);
        const QString path = QDir(folder.path()).filePath("missing/a.txt");
        QCOMPARE(answer.messages[0],
                 QStringLiteral("保存失败：") + path + QStringLiteral("（文件夹不存在）"));
    }

    // UTF-8 with LF is the default type; GBK with CR LF is the Windows one.
    // A memo that ends with a line break gains no empty line.
    void savedBytesFollowTheFileType_data() {
        // `type` indexes ReportFileTypes: 0 is UTF-8 with LF, 1 is GBK with CR LF. The UTF-8 row
        // already ends with "\n" and gains nothing. The GBK row has no final break, gets one CR LF
        // added, and has each LF turned into CR LF.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << 0 << QStringLiteral("甲子年\n\nab 12\n")
                               << QByteArray("甲子年\n\nab 12\n");
        // 甲 BC D7, 子 D7 D3, 年 C4 EA in GBK.
        QTest::newRow("GBK") << 1 << QStringLiteral("甲子年\n\nab 12")
                             << QByteArray("\xBC\xD7\xD7\xD3\xC4\xEA\r\n\r\nab 12\r\n");
    }
    void savedBytesFollowTheFileType() {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        QPlainTextEdit memo;
        memo.setPlainText(text);
        QFileDialog dialog;
        velmora::ui::PrepareSaveDialog(dialog);
        SaveAnswer answer{folder.path(), "r"};
        // Makes the responder select this type in the dialog before accepting.
        answer.fileType = velmora::ui::ReportFileTypes().value(type);
        ModalResponder responder(std::ref(answer));
        velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("八字分析"));
        QCOMPARE(ReadAll(QDir(folder.path()).filePath("r.txt")), bytes);
        // The folder starts empty, so no replace question should appear.
        QVERIFY(answer.questions.isEmpty());
        // The next dialog shows the type chosen last.
        QFileDialog next;
        // A fresh dialog prepared by PrepareSaveDialog must show the type chosen in the save
        // above.
        velmora::ui::PrepareSaveDialog(next);
        QCOMPARE(next.selectedNameFilter(), answer.fileType);
    }

    // A character GBK lacks is refused in a GBK file, never saved as "?".
    void gbkSaveRefusesACharacterGbkLacks() {
        QTemporaryDir folder;
        QPlainTextEdit memo;
        memo.setPlainText(QStringLiteral("名称：星辰😀"));
        QFileDialog dialog;
        velmora::ui::PrepareSaveDialog(dialog);
        SaveAnswer answer{folder.path(), "r"};
        answer.fileType = velmora::ui::ReportFileTypes().value(1);
        ModalResponder responder(std::ref(answer));
        // The refused save returns empty and shows one message naming the character that cannot be
        // written.
        QVERIFY(velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("八字分析")).isEmpty());
        QCOMPARE(answer.messages.size(), 1);
        QVERIFY2(answer.messages[0].contains(QStringLiteral("😀")), qPrintable(answer.messages[0]));
        // Hidden entries are listed too, so no leftover file of any kind may remain after the
        // refusal.
        QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The same dialog and memo saved as UTF-8 succeed; the written text gains one final "\n".
        answer.fileType = velmora::ui::ReportFileTypes().value(0);  // UTF-8 holds it
        answer.messages.clear();
        QVERIFY(!velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("八字分析")).isEmpty());
        QCOMPARE(ReadAll(QDir(folder.path()).filePath("r.txt")),
                 QStringLiteral("名称：星辰😀\n").toUtf8());
    }

    // An existing file is replaced only when the user says so.
    void existingFileIsReplacedOnlyAfterAsking_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("替换") << true;
        QTest::newRow("取消") << false;
    }
    void existingFileIsReplacedOnlyAfterAsking() {
        QFETCH(bool, replace);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath("r.txt");
        // A 500-byte file under the same name, so the save must ask before replacing it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
        old.close();

        QPlainTextEdit memo;
        Fill(memo, {"甲子年"});
        QFileDialog dialog;
        velmora::ui::PrepareSaveDialog(dialog);
        SaveAnswer answer{folder.path(), "r"};
        answer.fileType = velmora::ui::ReportFileTypes().value(0);
        answer.replace = replace;
        ModalResponder responder(std::ref(answer));
        const QString saved = velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("八字分析"));
        // One question is asked, and it names the full path.
        QCOMPARE(answer.questions.size(), 1);
        QVERIFY(answer.questions[0].contains(path));
        // The save returns a path only when the user chose to replace.
        QCOMPARE(saved.isEmpty(), !replace);
        // Replacing writes the new text with its final LF; cancelling leaves all 500 bytes
        // untouched.
        QCOMPARE(ReadAll(path), replace ? QByteArray("甲子年\n") : QByteArray(500, 'x'));
        QCOMPARE(answer.other_boxes, 0);
        // Only r.txt remains, hidden files included, so no extra file is left behind either way.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.txt"});
    }

    void nothingHappens_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("dialogs");
        // A memo of whitespace-only lines never opens the dialog; a cancelled dialog opens once.
        QTest::newRow("blank memo") << QStringList{"  ", "", "\t "} << "a" << false << 0;
        QTest::newRow("cancelled") << QStringList{"x"} << "a" << true << 1;
    }
    void nothingHappens() {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(bool, cancel);
        QFETCH(int, dialogs);
        QTemporaryDir folder;
        QPlainTextEdit memo;
        Fill(memo, lines);
        const QString before = memo.toPlainText();
        QFileDialog dialog;
        velmora::ui::PrepareSaveDialog(dialog);
        SaveAnswer answer{folder.path(), name, cancel};
        ModalResponder responder(std::ref(answer));
        velmora::ui::SaveReportMemo(memo, dialog, QStringLiteral("企业名称分析"));
        QCOMPARE(answer.dialogs, dialogs);
        QCOMPARE(answer.other_boxes, 0);
        // Neither case may create a file or a folder.
        QVERIFY(QDir(folder.path())
                    .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
        // Saving must not alter the memo's text.
        QCOMPARE(memo.toPlainText(), before);
    }

    void printButtonsUseTheMemosPaper_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("paper");  // as pdfinfo names it
        // The document name, which the print dialog proposes as the PDF's file name.
        QTest::addColumn<QString>("document");
        // The opening-day report prints on A4; the other three pages print on Letter.
        QTest::newRow("analysis 打印") << "analysisPage"
                                       << "letter" << QStringLiteral("企业名称分析");
        QTest::newRow("bazi 打印") << "baziPage"
                                   << "letter" << QStringLiteral("八字分析");
        QTest::newRow("almanac 打印") << "almanacPage"
                                      << "letter" << QStringLiteral("本日黄历");
        QTest::newRow("opening day 打印") << "openingDayPage"
                                          << "A4" << QStringLiteral("开张吉日");
    }
    void printButtonsUseTheMemosPaper() {
        QFETCH(QString, page);
        QFETCH(QString, paper);
        QFETCH(QString, document);
        MainWindow window;
        ReportMemo* memo = nullptr;
        QPushButton* print = nullptr;
        // Each branch uses the comma operator to set both pointers together. A page name matching
        // no branch leaves both null, which the QVERIFY below catches.
        if (page == "analysisPage")
            memo = Child<velmora::ui::ReportMemo>(&window.analysisPage(), "reportMemo"),
            print = Child<QPushButton>(&window.analysisPage(), "printButton");
        if (page == "baziPage")
            memo = Child<velmora::ui::ReportMemo>(&window.baziPage(), "reportMemo"),
            print = Child<QPushButton>(&window.baziPage(), "printButton");
        if (page == "almanacPage")
            memo = Child<velmora::ui::ReportMemo>(&window.almanacPage(), "entryMemo"),
            print = Child<QPushButton>(&window.almanacPage(), "printButton");
        if (page == "openingDayPage")
            memo = Child<velmora::ui::ReportMemo>(&window.openingDayPage(), "reportMemo"),
            print = Child<QPushButton>(&window.openingDayPage(), "printButton");
        QVERIFY(memo && print);

        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath("out.pdf");
        QString proposed;
        // Stands in for the print dialog: it records the proposed document name, sends output to a
        // PDF file, and returns true to go ahead.
        memo->SetPrintConfirm([&pdf, &proposed](QPrinter& printer, QWidget*) {
            proposed = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        Fill(*memo, {"企业法人基本信息：", "", "姓名：张三丰"});
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(proposed, document);

        const QString info = RunTool("pdfinfo", {pdf});
        // pdfinfo prints the page size with the paper name in parentheses, for example "(letter)".
        QVERIFY2(info.contains(QRegularExpression("Page size:.*\\(" + paper + "\\)")),
                 qPrintable(info));
        const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
        QVERIFY2(text.contains(QStringLiteral("企业法人基本信息：")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("姓名：张三丰")));

        // 12.7 mm = 36 pt: the text starts at the left and top margins.
        const QString boxes = RunTool("pdftotext", {"-bbox", pdf, "-"});
        // With -bbox, pdftotext writes each word's box in points from the top-left corner; only
        // the first word is checked.
        const QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"");
        const auto first = word.match(boxes);
        QVERIFY2(first.hasMatch(), qPrintable(boxes));
        // The left edge must lie within 2 pt of 36. The top may sit from 35 up to 50, leaving room
        // for the line's ascent.
        QVERIFY(qAbs(first.captured(1).toDouble() - 36.0) < 2.0);
        QVERIFY(first.captured(2).toDouble() >= 35.0 && first.captured(2).toDouble() < 50.0);
    }

    void longReportBreaksPages() {
        // Constructor arguments are the object name, the document name, the page size and a null
        // parent.
        ReportMemo memo(QStringLiteral("reportMemo"), QStringLiteral("八字分析"), QPageSize::A4,
                        nullptr);
        QStringList lines;
        // 150 short lines plus one 200-character line must fill at least three A4 pages.
        for (int i = 1; i <= 150; ++i) lines << QStringLiteral("第%1行 流年小运").arg(i);
        lines << QString(200, QChar(0x5409));  // one line far wider than the page wraps
        Fill(memo, lines);
        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath("long.pdf");
        memo.SetPrintConfirm([&pdf](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        velmora::ui::PrintReportMemo(memo);
        const QString info = RunTool("pdfinfo", {pdf});
        const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 3);
        const QString text = RunTool("pdftotext", {pdf, "-"});
        QVERIFY(text.contains(QStringLiteral("第1行 流年小运")));
        QVERIFY(text.contains(QStringLiteral("第150行 流年小运")));
        // All 200 characters must appear in the extracted text, so the wrapped line lost none of
        // its parts.
        QCOMPARE(text.count(QChar(0x5409)), 200);  // nothing of the wrapped line is lost

        // A page range chosen in the dialog prints just those pages.
        const QString second = QDir(folder.path()).filePath("second.pdf");
        // The range 2 to 2 selects the second page only.
        memo.SetPrintConfirm([&second](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(second);
            printer.setFromTo(2, 2);
            return true;
        });
        velmora::ui::PrintReportMemo(memo);
        // Matching "1" followed by a newline stops a count such as "10" from passing.
        QVERIFY(RunTool("pdfinfo", {second}).contains(QRegularExpression("Pages:\\s+1\\n")));
        const QString page_two = RunTool("pdftotext", {second, "-"});
        // The first line of the report sits on page one, so it must not appear in this output.
        QVERIFY(!page_two.contains(QStringLiteral("第1行 流年小运")));
        QVERIFY(!page_two.isEmpty());
    }

    void printNothing_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("asked");
        // A blank memo never reaches the confirm callback. A callback that returns false is
        // reached once and then stops the print.
        QTest::newRow("blank memo") << QStringList{" ", "", " \t"} << true << 0;
        QTest::newRow("cancelled dialog") << QStringList{"x"} << false << 1;
    }
    void printNothing() {
        QFETCH(QStringList, lines);
        QFETCH(bool, confirm);
        QFETCH(int, asked);
        // The page size passed here does not matter, since this test produces no PDF.
        ReportMemo memo(QStringLiteral("entryMemo"), QStringLiteral("本日黄历"), QPageSize::Letter,
                        nullptr);
        Fill(memo, lines);
        QTemporaryDir folder;
        const QString pdf = QDir(folder.path()).filePath("none.pdf");
        int calls = 0;
        memo.SetPrintConfirm([&](QPrinter& printer, QWidget*) {
            ++calls;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return confirm;
        });
        velmora::ui::PrintReportMemo(memo);
        QCOMPARE(calls, asked);
        // Neither case writes the PDF.
        QVERIFY(!QFile::exists(pdf));
    }
};

int main(int argc, char** argv) {
    // Widget tests need a QApplication. ApplyProgramLook is applied to it before qExec runs any
    // slot.
    QApplication app(argc, argv);
    velmora::ui::ApplyProgramLook(app);
    ReportOutputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "report_output_test.moc"
