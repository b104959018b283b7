#pragma once
// Painting of the charts beside the reports: the owner's five elements, the
// luck pillars across life, and a company name's elements against the
// owner's. Each function draws into a fixed design area of logical pixels
// (fonts in pixels too), so one painter transform scales the same picture to
// a widget, a printed page or a PNG file alike.

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <array>
#include <string_view>

#include "bazi/chart_data.h"

class QPainter;
class QPointF;

namespace velmora::ui {

// The customary colours: 金 gold, 木 green, 水 blue, 火 red, 土 ochre; grey
// for an element that is not known.
QColor ElementColour(std::string_view element);

// Design sizes of the parts, in logical pixels.
inline constexpr QSizeF kElementChartSize{250, 150};
inline constexpr QSizeF kLuckChartSize{530, 150};
inline constexpr QSizeF kNameChartSize{490, 150};
inline constexpr double kChartGap = 8;

// The owner's counts as bars, missing elements marked 缺, favourable ones
// highlighted 喜; with added, the name's characters stacked on the bars.
void PaintElementChart(QPainter& painter, const QPointF& origin, const QFont& base,
                       const bazi::ElementChart& chart, const std::array<int, 5>* added = nullptr);

// The ten luck pillars as columns over an axis of calendar years, the
// current one highlighted and this year marked.
void PaintLuckTimeline(QPainter& painter, const QPointF& origin, const QFont& base,
                       const bazi::LuckTimeline& timeline);

// The body's characters as tiles in their elements' colours, each tagged
// with what it brings (a missing or a favourable element), and a summary.
void PaintNameFit(QPainter& painter, const QPointF& origin, const QFont& base,
                  const bazi::NameFitChart& fit);

}  // namespace velmora::ui
