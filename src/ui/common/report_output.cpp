/*
 * Prints and saves report memos. Printing measures the printer's paint rectangle in pixels, wraps
 * every memo line into rows, reserves rows on page one for an optional picture, and draws only the
 * pages inside a range chosen in the dialog. Saving goes through a window's shared, lazily built
 * save dialog; one static record keeps the last folder and file type for the rest of the run. The
 * chosen name becomes the written path, an existing file is replaced only after a question, and
 * the text is written in UTF-8 or GBK, depending on the chosen filter.
 */
#include "common/report_output.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageRanges>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/report_file.h"
#include "common/handler_guard.h"
#include "common/page_context.h"
#include "common/report_memo.h"

namespace velmora::ui {

void ShowMsg(const QString& text, QWidget* parent) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok,
                    parent);
    // ApplicationModal blocks input to every window of the program, not only to the parent.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void RenderReportLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                       const ReportPicture* picture) {
    QPainter painter;
    // When the printer cannot start painting, the function returns without drawing anything.
    if (!painter.begin(&printer)) return;
    // The painter works in printer pixels with its origin at the top-left of
    // the printable area, i.e. inside the page margins.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The font is rebuilt for the printer device, so its point size maps to printer pixels instead
    // of screen pixels.
    const QFont print_font(font, painter.device());
    painter.setFont(print_font);
    const double line_height = QFontMetricsF(print_font, painter.device()).lineSpacing();
    // Only whole lines count: a 6000-pixel area with 100-pixel spacing holds 60 rows, and an area
    // shorter than one line still gets 1.
    const int lines_per_page = std::max(1, static_cast<int>(area.height() / line_height));

    // Wrap every memo line to the page width; an empty line still takes a row.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    struct Row {
        const QTextLayout* layout;
        int line;  // -1 for an empty memo line
    };
    std::vector<Row> rows;
    // The picture takes the page's width (at most half its height) and the
    // rows it covers stay empty.
    QRectF picture_area;
    if (picture && picture->PictureAspect() > 0) {
        const double aspect = picture->PictureAspect();
        // The width is the smaller of the area's width and half its height over the aspect: with
        // an area 4000 wide and 6000 high and an aspect of 0.5, min(4000, 6000) gives a width of
        // 4000 and a height of 2000.
        const double width = std::min(area.width(), area.height() / 2 / aspect);
        picture_area = QRectF(0, 0, width, width * aspect);
        // The extra row leaves a gap under the picture: 2000 pixels at 100 per line give 20 + 1 =
        // 21 empty rows, capped at one page.
        const int covered = static_cast<int>(std::ceil(picture_area.height() / line_height)) + 1;
        rows.assign(static_cast<size_t>(std::min(covered, lines_per_page)), Row{nullptr, -1});
    }
    for (const QString& text : lines) {
        // The layouts are kept in `layouts` because the rows point into them until drawing ends.
        auto layout = std::make_unique<QTextLayout>(text, print_font, painter.device());
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
            line.setLineWidth(area.width());
        layout->endLayout();
        // An empty string yields no text line, so it gets a placeholder row; the row is skipped
        // when drawing but still takes its height.
        if (layout->lineCount() == 0) rows.push_back({layout.get(), -1});
        for (int i = 0; i < layout->lineCount(); ++i) rows.push_back({layout.get(), i});
        layouts.push_back(std::move(layout));
    }

    // Pages outside a range chosen in the print dialog are left out.
    const QPageRanges wanted = printer.pageRanges();
    const int page_count =
        std::max<int>(1, (static_cast<int>(rows.size()) + lines_per_page - 1) / lines_per_page);
    bool first_drawn = true;
    for (int page = 1; page <= page_count; ++page) {
        // An empty range set means every page.
        if (!wanted.isEmpty() && !wanted.contains(page)) continue;
        // newPage is called only between drawn pages, so pages that are skipped leave no blank
        // sheets.
        if (!first_drawn) printer.newPage();
        first_drawn = false;
        if (page == 1 && !picture_area.isEmpty()) {
            // save and restore keep the picture's pen, brush and transform changes from reaching
            // the text.
            painter.save();
            picture->PaintPicture(painter, picture_area);
            painter.restore();
        }
        const int begin = (page - 1) * lines_per_page;
        const int end = std::min<int>(begin + lines_per_page, static_cast<int>(rows.size()));
        for (int r = begin; r < end; ++r) {
            if (rows[r].line < 0) continue;
            const QTextLine line = rows[r].layout->lineAt(rows[r].line);
            // Each row goes to its slot on the page; subtracting line.y() cancels the line's
            // offset inside its own wrapped paragraph.
            line.draw(&painter, QPointF(0, (r - begin) * line_height - line.y()));
        }
    }
    painter.end();
}

void PrintReportMemo(ReportMemo& memo) {
    // A blank memo returns before any dialog opens.
    if (IsBlankReport(memo.toPlainText().toStdString())) return;
    QPrinter& printer = memo.Printer();
    // A false answer from the confirm callback (a cancel) ends here, and nothing is printed.
    if (!memo.Confirm()(printer, memo.window())) return;
    RenderReportLines(printer, memo.Lines(), memo.font(), memo.Picture());
}

namespace {

// What the save dialogs of this run remember: the folder of the last save
// and the file type last chosen.
struct LastSave {
    QString folder;
    QString fileType;
};

// One LastSave, made on first use, is shared by every save dialog for the whole run.
LastSave& Last() {
    static LastSave last;
    return last;
}

}  // namespace

QStringList ReportFileTypes() {
    return {QStringLiteral("文本文件 (UTF-8) (*.txt)"),
            QStringLiteral("文本文件 (GBK, Windows) (*.txt)")};
}

QString SaveStartFolder() {
    // A remembered folder that no longer exists falls back to the documents folder, then to home.
    if (!Last().folder.isEmpty() && QFileInfo(Last().folder).isDir()) return Last().folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void RememberSaveFolder(const QString& saved_path) {
    Last().folder = QFileInfo(saved_path).absolutePath();
}

bool ConfirmReplace(const QString& path, QWidget* parent) {
    // A path with no file needs no question.
    if (!QFileInfo::exists(path)) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("替换文件"),
                    QStringLiteral("文件“%1”已存在。\n要用新内容替换它吗？")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, parent);
    QPushButton* replace = box.addButton(QStringLiteral("替换"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Cancel is the default button, so pressing Enter keeps the file; any way of closing other
    // than 替换 counts as no.
    box.setDefaultButton(keep);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == replace;
}

void PrepareSaveDialog(QFileDialog& dialog) {
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ReportFileTypes());
    if (!Last().fileType.isEmpty()) dialog.selectNameFilter(Last().fileType);
    // Qt's own overwrite prompt would check the name as typed; the path that is checked is the one
    // SavedReportPath returns after the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QString());
    dialog.setDirectory(SaveStartFolder());
}

SharedSaveDialog::SharedSaveDialog(QWidget* parent) : parent_(parent) {}

SharedSaveDialog::~SharedSaveDialog() = default;

QFileDialog& SharedSaveDialog::Get() {
    // With a parent, the parent's widget tree owns the dialog, and the QPointer turns null if it
    // is deleted, so the next Get builds a new one; without a parent, owned_ deletes it together
    // with this object.
    if (!dialog_) {
        if (parent_) {
            dialog_ = new QFileDialog(parent_);
        } else {
            owned_ = std::make_unique<QFileDialog>();
            dialog_ = owned_.get();
        }
        PrepareSaveDialog(*dialog_);
    }
    return *dialog_;
}

QString SaveFailedText(const QString& path, const QString& reason) {
    return QStringLiteral("保存失败：") + path + QStringLiteral("（") + reason +
           QStringLiteral("）");
}

QString SavedText(const QString& path) { return QStringLiteral("已保存到 ") + path; }

void SaveReportMemo(ReportMemo& memo, const PageContext& context) {
    const QString path = SaveReportMemo(memo, context.saveDialog.Get(), memo.ReportName());
    // An empty path means nothing was written, so no status line is shown.
    if (!path.isEmpty()) context.ShowStatus(SavedText(path));
}

void ConnectPrintAndSave(QPushButton& print, QPushButton& save, ReportMemo& memo,
                         const PageContext& context) {
    // The memo is the receiver, so both connections end when it is destroyed; the lambdas hold
    // references to memo and context, and context must stay alive as long as the buttons can be
    // clicked.
    QObject::connect(&print, &QPushButton::clicked, &memo,
                     Guarded([&memo] { PrintReportMemo(memo); }));
    QObject::connect(&save, &QPushButton::clicked, &memo,
                     Guarded([&memo, &context] { SaveReportMemo(memo, context); }));
}

QString SaveReportMemo(const QPlainTextEdit& memo, QFileDialog& dialog,
                       const QString& default_name) {
    const QString text = memo.toPlainText();
    if (IsBlankReport(text.toStdString())) return QString();
    dialog.setWindowTitle(QStringLiteral("保存"));
    // A dialog of another window may have saved since this one was last open.
    if (!Last().folder.isEmpty()) dialog.setDirectory(Last().folder);
    if (!Last().fileType.isEmpty()) dialog.selectNameFilter(Last().fileType);
    // The proposal is the default name, unless it holds a character no file
    // name may hold; then the box is left to the file type and the user.
    const QString proposed = QString::fromStdString(ProposedSaveName(default_name.toStdString()));
    dialog.selectFile(proposed == QLatin1String("*.txt") ? QString() : proposed);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    // A selection that is empty or has an empty first name is treated as a cancel.
    if (chosen.isEmpty() || chosen.first().isEmpty()) return QString();
    // The filter is remembered as soon as a file is chosen, so it is kept even when the
    // replacement is declined or the write fails.
    Last().fileType = dialog.selectedNameFilter();
    // Only the second filter string picks GBK; any other text falls back to UTF-8.
    const ReportEncoding encoding = Last().fileType == ReportFileTypes().value(1)
                                        ? ReportEncoding::Gbk
                                        : ReportEncoding::Utf8;
    const std::string path = SavedReportPath(chosen.first().toStdString());
    const QString shown = QString::fromStdString(path);
    if (!ConfirmReplace(shown, dialog.parentWidget())) return QString();
    QStringList pieces = text.split(QLatin1Char('\n'));
    // A text that ends with a line break has no further line after it.
    if (text.endsWith(QLatin1Char('\n'))) pieces.removeLast();
    std::vector<std::string> lines;
    for (const QString& line : pieces) lines.push_back(line.toStdString());
    std::string reason;
    if (!WriteReportFile(path, lines, &reason, encoding)) {
        ShowMsg(SaveFailedText(shown, QString::fromStdString(reason)), dialog.parentWidget());
        return QString();
    }
    // The folder is remembered only after a write succeeds.
    RememberSaveFolder(shown);
    return shown;
}

}  // namespace velmora::ui
