#pragma once
// The one message routine and the two things a report memo offers: printing
// it and saving it as a text file (UTF-8 with LF, or GBK with CR LF).

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;
class QFont;
class QPlainTextEdit;
class QPrinter;
class QWidget;

class QPushButton;

namespace velmora::ui {

class ReportMemo;
struct PageContext;

// A modal box with the caption "提示", the information icon and one OK button.
void ShowMsg(const QString& text, QWidget* parent = nullptr);

// Prints the memo on its own paper and margins after the print dialog; a
// blank memo does nothing, and a cancelled dialog prints nothing.
void PrintReportMemo(ReportMemo& memo);

// Saves the memo through the save dialog: proposes default_name, appends
// ".txt" to a chosen name that lacks it, asks before replacing a file, writes
// in the chosen file type (UTF-8 with LF, or GBK with CR LF after every line)
// through a temporary file, so a failed save leaves an old file whole.
// Returns the path written, or empty text when nothing was written: a blank
// memo, a cancel or a declined replacement say nothing, a failed write shows
// SaveFailedText.
QString SaveReportMemo(const QPlainTextEdit& memo, QFileDialog& dialog,
                       const QString& default_name);

// Saves a page's memo under its report name through the page's save dialog
// and says where it went in the status strip.
void SaveReportMemo(ReportMemo& memo, const PageContext& context);

// Wires a report page's 打印 and 保存 buttons to its memo, each under the
// handler guard.
void ConnectPrintAndSave(QPushButton& print, QPushButton& save, ReportMemo& memo,
                         const PageContext& context);

// "保存失败：" with the path and the reason, the message of every failed save.
QString SaveFailedText(const QString& path, const QString& reason);
// The status-strip line after a successful save.
QString SavedText(const QString& path);

// The two file types of a saved report, UTF-8 first (the default).
QStringList ReportFileTypes();

// Sets up the save dialog of a window: save mode, the two report file types
// with the one last chosen selected, no overwrite prompt of Qt's own (the
// name gains ".txt" after the dialog; ConfirmReplace asks then), no default
// suffix, and the folder of the last save (at first the user's documents
// folder, or home).
void PrepareSaveDialog(QFileDialog& dialog);

// The folder a save dialog opens in: where the last save of this run went,
// else the user's documents folder when there is one, else home.
QString SaveStartFolder();
// Remembers the folder of a file just saved, for the next save dialog.
void RememberSaveFolder(const QString& saved_path);

// Asks whether an existing file may be replaced; true when it does not exist
// or the user agrees.
bool ConfirmReplace(const QString& path, QWidget* parent);

// The save dialog the report memos of a window share, so a save starts in
// the folder of the one before. It is made, and set up by PrepareSaveDialog,
// when first asked for: building a file dialog takes longer than building a
// whole page, and most runs of the program save nothing.
class SharedSaveDialog {
  public:
    // The dialog's parent; without one the dialog belongs to this object.
    explicit SharedSaveDialog(QWidget* parent = nullptr);
    ~SharedSaveDialog();
    SharedSaveDialog(const SharedSaveDialog&) = delete;
    SharedSaveDialog& operator=(const SharedSaveDialog&) = delete;

    QFileDialog& Get();

  private:
    QWidget* parent_;
    QPointer<QFileDialog> dialog_;
    std::unique_ptr<QFileDialog> owned_;  // the dialog when there is no parent
};

class ReportPicture;

// Draws the lines on the printer's pages, wrapping long lines and breaking
// pages where the printable area ends. A picture with something to show goes
// across the top of the first page, the lines below it.
void RenderReportLines(QPrinter& printer, const QStringList& lines, const QFont& font,
                       const ReportPicture* picture = nullptr);

}  // namespace velmora::ui
