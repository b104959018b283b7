#pragma once
// The chart panel above a report memo: the bazi page shows the owner's five
// elements and luck pillars, the analysis page and the name detail window the
// owner's elements with the name's added and the name's characters. It draws
// the values the report writer handed out with the report, prints across the
// top of the report's first page and exports a PNG from its context menu.
//
// Drawn with our own QPainter code rather than Qt Charts: the pictures are
// not stock bar or line charts (pillar columns over a year axis, hatched
// additions, tags), the same painting goes to screen, printer and PNG through
// one transform, and no further Qt module has to be installed.

#include <QString>
#include <QWidget>
#include <optional>

#include "bazi/chart_data.h"
#include "common/report_memo.h"

class QImage;
class QSplitter;

namespace velmora::ui {

class ChartPanel : public QWidget, public ReportPicture {
    Q_OBJECT
  public:
    enum class Kind { Bazi, NameFit };

    // pictureName is the proposed PNG file name.
    ChartPanel(Kind kind, const QString& pictureName, QWidget* parent);

    void ShowBazi(const bazi::BaziChart& chart);
    void ShowNameFit(const bazi::NameFitChart& chart);

    // The values drawn, empty until a report has been written.
    const std::optional<bazi::BaziChart>& Bazi() const { return bazi_; }
    const std::optional<bazi::NameFitChart>& NameFit() const { return nameFit_; }
    bool HasChart() const { return bazi_.has_value() || nameFit_.has_value(); }

    // The picture at `scale` times its design size, at least its logical size.
    QImage Render(double scale) const;
    // Writes the picture at twice its design size as a PNG, replacing a file
    // only once the new one is whole. False with the reason when it cannot.
    bool ExportPng(const QString& path, QString* reason) const;

    double PictureAspect() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;

    QSize sizeHint() const override;

  public slots:
    // Asks for a file name and exports there; a failure shows its box.
    void onExportClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QSizeF DesignSize() const;
    // Draws the charts in design coordinates.
    void PaintDesign(QPainter& painter) const;

    Kind kind_;
    QString pictureName_;
    std::optional<bazi::BaziChart> bazi_;
    std::optional<bazi::NameFitChart> nameFit_;
};

// Puts the panel above the memo in a splitter filling `area` of the page, the
// panel `chartHeight` high, and lets the memo print the panel's picture.
QSplitter* PlaceChartAboveMemo(QWidget* page, ChartPanel* panel, ReportMemo* memo,
                               const QRect& area, int chartHeight);

}  // namespace velmora::ui
