/*
 * Shows either a bazi chart or a name-fit chart and paints it through one design-space routine, so
 * the widget, the memo it is handed to and the exported PNG get the same picture. ShowBazi or
 * ShowNameFit stores the values, drops the other kind and asks for a repaint. PaintDesign draws in
 * fixed logical pixels, and PaintPicture scales that drawing into whatever rectangle paintEvent,
 * the memo or Render gives it. The context menu leads to a save dialog and ExportPng.
 * PlaceChartAboveMemo stacks the panel over a memo in a splitter and registers the panel as the
 * memo's picture.
 */
#include "common/chart_panel.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QSplitter>
#include <algorithm>

#include "common/chart_painting.h"
#include "common/report_output.h"

namespace velmora::ui {

ChartPanel::ChartPanel(Kind kind, const QString& pictureName, QWidget* parent)
    : QWidget(parent), kind_(kind), pictureName_(pictureName) {
    setObjectName(QStringLiteral("chartPanel"));
    setToolTip(QStringLiteral("右键点击可把图导出为PNG图片"));
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // A zero minimum height lets the collapsible splitter fold the panel away entirely.
    setMinimumHeight(0);
}

void ChartPanel::ShowBazi(const bazi::BaziChart& chart) {
    bazi_ = chart;
    // Only one kind is held at a time; PaintDesign tests bazi_ first, so clearing the other keeps
    // the choice unambiguous.
    nameFit_.reset();
    update();
}

void ChartPanel::ShowNameFit(const bazi::NameFitChart& chart) {
    nameFit_ = chart;
    bazi_.reset();
    update();
}

QSizeF ChartPanel::DesignSize() const {
    // The size follows kind_, not the chart held: Bazi gives 250+8+530 = 788 by 150, NameFit
    // 250+8+490 = 748 by 150.
    const QSizeF second = kind_ == Kind::Bazi ? kLuckChartSize : kNameChartSize;
    return QSizeF(kElementChartSize.width() + kChartGap + second.width(),
                  std::max(kElementChartSize.height(), second.height()));
}

QSize ChartPanel::sizeHint() const { return DesignSize().toSize(); }

void ChartPanel::PaintDesign(QPainter& painter) const {
    const QFont base = font();
    // The second chart starts past the element chart and the gap, at x = 258.
    const QPointF second(kElementChartSize.width() + kChartGap, 0);
    if (bazi_) {
        PaintElementChart(painter, QPointF(0, 0), base, bazi_->Elements);
        PaintLuckTimeline(painter, second, base, bazi_->Luck);
    } else if (nameFit_) {
        PaintElementChart(painter, QPointF(0, 0), base, nameFit_->Owner, &nameFit_->Added);
        PaintNameFit(painter, second, base, *nameFit_);
    }
}

void ChartPanel::PaintPicture(QPainter& painter, const QRectF& area) const {
    const QSizeF design = DesignSize();
    // The smaller ratio keeps the shape, and the picture sits at the area's top-left. For example,
    // an area of 394×150 for 788×150 gives min(0.5, 1) = 0.5, so the picture is 394×75.
    const double scale = std::min(area.width() / design.width(), area.height() / design.height());
    // save and restore leave the caller's transform as it was, so the memo can paint more after
    // the picture.
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    PaintDesign(painter);
    painter.restore();
}

double ChartPanel::PictureAspect() const {
    // This is the height per unit of width, e.g. 150/788 ≈ 0.19 for the bazi kind, and zero while
    // no chart is held.
    if (!HasChart()) return 0;
    const QSizeF design = DesignSize();
    return design.height() / design.width();
}

void ChartPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!HasChart()) {
        QFont note = font();
        note.setPixelSize(13);
        painter.setFont(note);
        painter.setPen(QColor(0x5a, 0x6b, 0x80));
        painter.drawText(rect(), Qt::AlignCenter,
                         kind_ == Kind::Bazi
                             ? QStringLiteral("点击【分析】后，这里画出八字五行与大运")
                             : QStringLiteral("分析名称后，这里画出八字五行与名称五行"));
        return;
    }
    // The picture keeps its shape, as large as the panel allows, centred.
    const QSizeF design = DesignSize();
    // This keeps a margin of 8 pixels across and 4 down. For example, a panel of 800×160 gives
    // min(792/788, 156/150) ≈ 1.005.
    const double scale = std::min((width() - 8) / design.width(), (height() - 4) / design.height());
    const QSizeF shown = design * scale;
    PaintPicture(
        painter,
        QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
}

QImage ChartPanel::Render(double scale) const {
    const QSizeF size = DesignSize() * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds no defined pixels, so it is filled white before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPicture(painter, QRectF(QPointF(0, 0), size));
    // The painter is ended before the image is returned, so all drawing is finished in it.
    painter.end();
    return image;
}

bool ChartPanel::ExportPng(const QString& path, QString* reason) const {
    if (!HasChart()) {
        if (reason) *reason = QStringLiteral("还没有可导出的图");
        return false;
    }
    // At 2.0 a bazi picture comes out 1576×300 pixels.
    const QImage image = Render(2.0);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return false;
    }
    if (!image.save(&file, "PNG")) {
        // cancelWriting stops the save, so an existing file at path stays untouched.
        file.cancelWriting();
        if (reason) *reason = QStringLiteral("写入PNG图片失败");
        return false;
    }
    // Only commit replaces the target with the finished file.
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return true;
}

void ChartPanel::onExportClicked() {
    if (!HasChart()) return;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("导出图片"), pictureName_ + QStringLiteral(".png"),
        QStringLiteral("PNG图片 (*.png)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    // The suffix is compared case-insensitively: "chart" becomes "chart.png", while "a.PNG" is
    // kept as typed.
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".png");
    QString reason;
    if (!ExportPng(path, &reason)) ShowMsg(SaveFailedText(path, reason), this);
}

void ChartPanel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* exportAction = menu.addAction(QStringLiteral("导出PNG图片…"));
    exportAction->setObjectName(QStringLiteral("exportPngAction"));
    // The menu opens even without a chart; the action is then disabled.
    exportAction->setEnabled(HasChart());
    if (menu.exec(event->globalPos()) == exportAction) onExportClicked();
}

QSplitter* PlaceChartAboveMemo(QWidget* page, ChartPanel* panel, ReportMemo* memo,
                               const QRect& area, int chartHeight) {
    auto* splitter = new QSplitter(Qt::Vertical, page);
    splitter->setObjectName(QStringLiteral("chartSplitter"));
    splitter->setGeometry(area);
    splitter->setChildrenCollapsible(true);
    splitter->setHandleWidth(5);
    splitter->addWidget(panel);
    splitter->addWidget(memo);
    // The panel keeps its height when the page resizes, and the memo takes any change.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({chartHeight, area.height() - chartHeight});
    memo->SetPicture(panel);
    return splitter;
}

}  // namespace velmora::ui
