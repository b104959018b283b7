#pragma once
// A read-only report memo with its own print set-up (paper and margins), and
// the adapter through which report writers fill it.

#include <QPageSize>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <memory>

#include "base/report_sink.h"

class QPainter;
class QPrinter;
class QRectF;

namespace velmora::ui {

// A picture printed above a report's lines, such as the charts beside the memo.
class ReportPicture {
  public:
    virtual ~ReportPicture() = default;
    // Height over width of the picture; 0 while there is nothing to print.
    virtual double PictureAspect() const = 0;
    // Draws the picture into the area, whose shape has that aspect.
    virtual void PaintPicture(QPainter& painter, const QRectF& area) const = 0;
};

class ReportMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    // Asked before printing; returns false when the user cancels. The default
    // shows the print dialog for the memo's printer.
    using PrintConfirm = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // `reportName` is the report's own name: the print dialog proposes it as
    // the PDF file name and the save dialog as the text file name.
    ReportMemo(const QString& objectName, const QString& reportName, QPageSize::PageSizeId paper,
               QWidget* parent);
    ~ReportMemo() override;

    // The memo's lines as they stand, one entry per line.
    QStringList Lines() const;
    const QString& ReportName() const { return reportName_; }

    // The memo's print set-up: its paper with 12.7 mm margins on every side.
    QPrinter& Printer();
    void SetPrintConfirm(PrintConfirm confirm) { confirm_ = std::move(confirm); }
    const PrintConfirm& Confirm() const { return confirm_; }
    // The picture printed above the lines; it must outlive the memo's use of
    // it (a sibling widget of the same page does).
    void SetPicture(const ReportPicture* picture) { picture_ = picture; }
    const ReportPicture* Picture() const { return picture_; }

  private:
    QString reportName_;
    std::unique_ptr<QPrinter> printer_;
    PrintConfirm confirm_;
    const ReportPicture* picture_ = nullptr;
};

// Lets a report writer fill any plain-text memo:
//   MemoSink sink(*reportMemo_); WriteNameAnalysis(..., sink);
class MemoSink : public ReportSink {
  public:
    explicit MemoSink(QPlainTextEdit& memo);
    void Clear() override;
    void AppendLine(std::string_view line) override;

  private:
    QPlainTextEdit& memo_;
    // An empty document cannot tell "no lines" from "one empty line"; the
    // sink remembers which it wrote, so a leading empty line is kept.
    bool has_lines_;
};

}  // namespace velmora::ui
