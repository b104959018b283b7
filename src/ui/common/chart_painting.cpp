/*
 * Paints three fixed-size panels with a caller's QPainter: the count of each of the five elements
 * in a chart, the sequence of luck pillars against the years, and how a short company name's
 * characters fit the owner's chart. Each paint function saves the painter, translates it to the
 * given origin, draws a framed white panel in local coordinates, and restores the painter, so the
 * caller's pen, brush, font and transform are left as they were. Fonts are derived from the
 * caller's base font at fixed pixel sizes. Element words choose their colours through
 * ElementColour, which all three panels share.
 */
#include "common/chart_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <string>

namespace velmora::ui {
namespace {

using bazi::ChartElements;

// These colours are shared by every panel; kMissingRed marks both missing elements and the
// present-year marker in the luck timeline.
const QColor kInk(0x1f, 0x3d, 0x63);        // titles, as the page captions
const QColor kGreyInk(0x5a, 0x6b, 0x80);    // notes
const QColor kFrame(0xc9, 0xd4, 0xe2);      // panel frames
const QColor kTrack(0xee, 0xf2, 0xf7);      // empty bar track
const QColor kHighlight(0xff, 0xf3, 0xd6);  // favourable row, current pillar
const QColor kGoldEdge(0xd6, 0x9a, 0x2d);
const QColor kMissingRed(0xc0, 0x39, 0x2b);

// The explicit length means the view needs no terminating null.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Works on a copy, so the base font's family and other settings are kept and only the size and
// weight change.
QFont Sized(const QFont& base, int pixels, bool bold = false) {
    QFont font(base);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The half-pixel inset keeps the 1 pixel pen inside the area and draws it on whole pixels under
// antialiasing.
void Frame(QPainter& painter, const QRectF& area) {
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// A small rounded tag with centred text.
void Chip(QPainter& painter, const QRectF& area, const QString& text, const QColor& fill,
          const QColor& edge, const QColor& ink, const QFont& font) {
    // The chip's edge and fill are drawn first, then the text is drawn over them in its own ink
    // colour.
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 3, 3);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(area, Qt::AlignCenter, text);
}

// The element's word, empty for none.
std::string_view WordOf(const std::optional<calendar::Element>& element) {
    return element ? calendar::Name(*element) : std::string_view();
}

// The words come in the order in which the ElementSet iterates.
std::vector<std::string_view> Words(calendar::ElementSet elements) {
    std::vector<std::string_view> words;
    for (calendar::Element e : elements) words.push_back(calendar::Name(e));
    return words;
}

// Joins the words with "、": {"金", "水"} gives "金、水". An empty list gives the caller's placeholder,
// such as "无".
QString JoinElements(const std::vector<std::string_view>& elements, const QString& none) {
    if (elements.empty()) return none;
    QString text;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) text += QStringLiteral("、");
        text += Q(elements[i]);
    }
    return text;
}

}  // namespace

// Any other word, including the empty word WordOf gives for an unknown element, falls back to
// grey.
QColor ElementColour(std::string_view element) {
    if (element == "金") return QColor(0xc4, 0x9a, 0x12);
    if (element == "木") return QColor(0x2e, 0x8b, 0x3e);
    if (element == "水") return QColor(0x1f, 0x5f, 0xaf);
    if (element == "火") return QColor(0xd0, 0x34, 0x2c);
    if (element == "土") return QColor(0x9a, 0x63, 0x24);
    return QColor(0x9a, 0xa7, 0xb5);
}

// A null added draws the owner's counts alone. Otherwise each row adds the name's share from the
// array at the same index, and the title, bar width, count text and legend all change to match.
void PaintElementChart(QPainter& painter, const QPointF& origin, const QFont& base,
                       const bazi::ElementChart& chart, const std::array<int, 5>* added) {
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), kElementChartSize);
    Frame(painter, area);

    painter.setFont(Sized(base, 13, true));
    painter.setPen(kInk);
    painter.drawText(QRectF(10, 4, 120, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     added ? QStringLiteral("八字＋名称五行") : QStringLiteral("八字五行"));
    const bazi::FavourableReading& reading = chart.Reading;
    // The day master's summary on the right is drawn only when the reading has one.
    if (reading.DayMaster) {
        const std::string_view master = calendar::Name(*reading.DayMaster);
        painter.setFont(Sized(base, 12));
        painter.setPen(ElementColour(master));
        painter.drawText(
            QRectF(110, 4, 132, 20), Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("日主%1 %2（扶%3 抑%4）")
                .arg(Q(master), reading.Strong ? QStringLiteral("偏旺") : QStringLiteral("偏弱"))
                .arg(reading.Support)
                .arg(reading.Drain));
    }

    // The scale starts at 4, so that small counts do not fill the track and unit is never divided
    // by zero. With every total at most 2, unit = 146 / 4 = 36.5; with a largest total of 3 + 3
    // and a name share, unit = 126 / 6 = 21.
    int most = 4;
    for (size_t i = 0; i < ChartElements.size(); ++i)
        most = std::max(most, chart.Counts[i] + (added ? (*added)[i] : 0));
    // With the name's share the count reads "2+1" and needs more room.
    constexpr double kTrackLeft = 36, kRowTop = 27, kRowHeight = 21;
    const double trackWidth = added ? 126 : 146;
    const double countLeft = kTrackLeft + trackWidth + 5;
    // Because every row's total is at most most, the solid and hatched parts together never run
    // past the track.
    const double unit = trackWidth / most;
    for (size_t i = 0; i < ChartElements.size(); ++i) {
        const QColor colour = ElementColour(ChartElements[i]);
        const double top = kRowTop + static_cast<double>(i) * kRowHeight;
        const double middle = top + kRowHeight / 2;
        // The row index i is used directly as the Element value for the favourable test.
        if (chart.Favourable.Contains(static_cast<calendar::Element>(i))) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kHighlight);
            painter.drawRoundedRect(QRectF(4, top + 1, area.width() - 8, kRowHeight - 2), 3, 3);
        }
        // The element's badge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(19, middle), 9, 9);
        painter.setFont(Sized(base, 12, true));
        painter.setPen(Qt::white);
        painter.drawText(QRectF(10, middle - 9, 18, 18), Qt::AlignCenter, Q(ChartElements[i]));

        // The bar: the owner's characters solid, the name's hatched on top.
        const QRectF track(kTrackLeft, middle - 6, trackWidth, 12);
        painter.setBrush(kTrack);
        // A missing element keeps an empty track with a dashed red outline.
        if (chart.Missing(i)) {
            painter.setPen(QPen(kMissingRed, 1, Qt::DashLine));
        } else {
            painter.setPen(Qt::NoPen);
        }
        painter.drawRoundedRect(track, 3, 3);
        // A count of zero gives zero length, and no solid part is drawn.
        const double own = unit * chart.Counts[i];
        if (own > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(track.left(), track.top(), own, track.height()), 3, 3);
        }
        const int extra = added ? (*added)[i] : 0;
        // The name's share starts where the solid part ends. It is drawn twice: first a light
        // tint, then a diagonal hatch of the same colour over it.
        if (extra > 0) {
            const QRectF piece(track.left() + own, track.top(), unit * extra, track.height());
            QColor tint = colour;
            tint.setAlpha(60);
            painter.setPen(QPen(colour, 1));
            painter.setBrush(tint);
            painter.drawRect(piece.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.setBrush(QBrush(colour, Qt::BDiagPattern));
            painter.drawRect(piece.adjusted(0.5, 0.5, -0.5, -0.5));
        }

        painter.setFont(Sized(base, 12, true));
        painter.setPen(kInk);
        // With a name share the count reads, for example, "2+1"; that wider text is why the track
        // is shorter in that case.
        const QString count = extra > 0 ? QStringLiteral("%1+%2").arg(chart.Counts[i]).arg(extra)
                                        : QString::number(chart.Counts[i]);
        painter.drawText(QRectF(countLeft, top, 32, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         count);
        // The "缺" chip takes the first slot, so a row that is both missing and favourable shows
        // "喜" 18 pixels further right.
        double chipLeft = 210;
        const QFont chipFont = Sized(base, 11, true);
        if (chart.Missing(i)) {
            Chip(painter, QRectF(chipLeft, middle - 8, 16, 16), QStringLiteral("缺"), Qt::white,
                 kMissingRed, kMissingRed, chipFont);
            chipLeft += 18;
        }
        if (chart.Favourable.Contains(static_cast<calendar::Element>(i)))
            Chip(painter, QRectF(chipLeft, middle - 8, 16, 16), QStringLiteral("喜"),
                 QColor(0xf2, 0xc9, 0x6b), kGoldEdge, QColor(0x7a, 0x3b, 0x12), chipFont);
    }

    // Legend.
    painter.setFont(Sized(base, 11));
    painter.setPen(kGreyInk);
    // The legend sits just under the five rows: 27 + 5 × 21 + 2 = 134.
    const double legendTop = kRowTop + 5 * kRowHeight + 2;
    painter.drawText(QRectF(10, legendTop, area.width() - 16, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     added ? QStringLiteral("实条:八字 斜纹:名称 喜:喜用神 缺:所缺")
                           : QStringLiteral("条长:八字中的个数 喜:喜用神 缺:所缺"));
    painter.restore();
}

// Each span gets one column of equal width. t.Current picks the highlighted column and the
// present-year marker; a value that matches no index highlights nothing.
void PaintLuckTimeline(QPainter& painter, const QPointF& origin, const QFont& base,
                       const bazi::LuckTimeline& t) {
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), kLuckChartSize);
    Frame(painter, area);

    painter.setFont(Sized(base, 13, true));
    painter.setPen(kInk);
    painter.drawText(QRectF(10, 4, 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("大运"));
    painter.setFont(Sized(base, 12));
    painter.setPen(kGreyInk);
    painter.drawText(QRectF(48, 4, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1岁起运 · %2")
                         .arg(t.StartAge)
                         .arg(t.Backward ? QStringLiteral("逆排") : QStringLiteral("顺排")));
    painter.setPen(kMissingRed);
    painter.drawText(
        QRectF(250, 4, 272, 20), Qt::AlignRight | Qt::AlignVCenter,
        QStringLiteral("▼ 今年%1年（%2岁）").arg(t.NowYear).arg(t.NowYear - t.BirthYear));

    constexpr double kLeft = 6, kBoxTop = 27, kBoxHeight = 86, kAxis = 121;
    // Splits the inner width, the panel width minus 6 pixels on each side, evenly among the spans.
    const double width = (area.width() - 2 * kLeft) / static_cast<double>(t.Spans.size());
    for (size_t k = 0; k < t.Spans.size(); ++k) {
        const bazi::LuckSpan& span = t.Spans[k];
        const double left = kLeft + width * static_cast<double>(k);
        const QRectF box(left + 2, kBoxTop, width - 4, kBoxHeight);
        // The current pillar gets a gold 2 pixel border and the highlight fill; every other pillar
        // gets a thin grey border.
        const bool current = static_cast<int>(k) == t.Current;
        painter.setPen(current ? QPen(kGoldEdge, 2) : QPen(QColor(0xd4, 0xdd, 0xe8), 1));
        painter.setBrush(current ? kHighlight : QColor(0xf7, 0xf9, 0xfc));
        painter.drawRoundedRect(box, 4, 4);

        painter.setFont(Sized(base, 11, current));
        painter.setPen(current ? QColor(0x7a, 0x3b, 0x12) : kGreyInk);
        painter.drawText(
            QRectF(box.left(), box.top() + 2, box.width(), 14), Qt::AlignCenter,
            k == 0 ? QStringLiteral("起运前") : QStringLiteral("%1岁").arg(span.FirstAge));
        const std::string_view stem = calendar::Name(span.Pillar.stem);
        const std::string_view branch = calendar::Name(span.Pillar.branch);
        const std::string_view stemElement = WordOf(span.StemElement);
        const std::string_view branchElement = WordOf(span.BranchElement);
        painter.setFont(Sized(base, 21, true));
        // The stem and the branch are each coloured by their own element; an unknown element draws
        // in grey with an empty word below it.
        painter.setPen(ElementColour(stemElement));
        painter.drawText(QRectF(box.left(), box.top() + 17, box.width(), 24), Qt::AlignCenter,
                         Q(stem));
        painter.setPen(ElementColour(branchElement));
        painter.drawText(QRectF(box.left(), box.top() + 41, box.width(), 24), Qt::AlignCenter,
                         Q(branch));
        // The two element words, each in its colour.
        painter.setFont(Sized(base, 11));
        const QRectF words(box.left(), box.top() + 67, box.width(), 15);
        painter.setPen(ElementColour(stemElement));
        // The two element words split the box width in half: the stem's word is right-aligned to
        // the middle and the branch's word left-aligned from it.
        painter.drawText(words.adjusted(0, 0, -words.width() / 2, 0),
                         Qt::AlignRight | Qt::AlignVCenter, Q(stemElement));
        painter.setPen(ElementColour(branchElement));
        painter.drawText(words.adjusted(words.width() / 2, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, Q(branchElement));

        // The axis with the year each pillar starts.
        painter.setPen(QPen(kGreyInk, 1));
        // Each column's tick sits at its left edge, and that span's first year is centred across
        // the column below the tick.
        painter.drawLine(QPointF(left, kAxis - 4), QPointF(left, kAxis + 4));
        painter.setFont(Sized(base, 11, current));
        painter.setPen(current ? QColor(0x7a, 0x3b, 0x12) : kGreyInk);
        painter.drawText(QRectF(left, kAxis + 4, width, 15), Qt::AlignCenter,
                         QString::number(span.FirstYear));
        if (current) {
            // This year's place inside the current pillar's years.
            const int years = span.LastYear - span.FirstYear + 1;
            // Places the triangle at the middle of this year's share of the column. For a span
            // from 2020 to 2029 (10 years) and NowYear 2024, x = left + width × 4.5 / 10.
            // max(years, 1) keeps a span whose last year precedes its first from dividing by zero
            // or a negative count.
            const double x =
                left + width * ((t.NowYear - span.FirstYear) + 0.5) / std::max(years, 1);
            QPainterPath mark;
            mark.moveTo(x - 5, kAxis - 9);
            mark.lineTo(x + 5, kAxis - 9);
            mark.lineTo(x, kAxis - 1);
            mark.closeSubpath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(kMissingRed);
            painter.drawPath(mark);
        }
    }
    painter.setPen(QPen(kGreyInk, 1));
    // The axis line is drawn after the loop, across the full inner width, over the ticks.
    painter.drawLine(QPointF(kLeft, kAxis), QPointF(area.width() - kLeft, kAxis));
    painter.restore();
}

// Tiles show at most four characters of the name; the title still lists every character.
void PaintNameFit(QPainter& painter, const QPointF& origin, const QFont& base,
                  const bazi::NameFitChart& fit) {
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), kNameChartSize);
    Frame(painter, area);

    QString body;
    for (const auto& [character, element] : fit.Body) body += Q(character);
    painter.setFont(Sized(base, 13, true));
    painter.setPen(kInk);
    painter.drawText(QRectF(10, 4, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("企业简称【%1】的五行").arg(body));

    constexpr double kTileTop = 30, kTileWidth = 58, kTileHeight = 76, kTileStep = 66;
    // Each tile is coloured by its character's element and shows the element word, or "五行不明" when
    // the element is empty.
    for (size_t i = 0; i < fit.Body.size() && i < 4; ++i) {
        const auto& [character, element] = fit.Body[i];
        const QColor colour = ElementColour(element);
        const QRectF tile(10 + kTileStep * static_cast<double>(i), kTileTop, kTileWidth,
                          kTileHeight);
        QColor tint = colour;
        tint.setAlpha(28);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(tint);
        painter.drawRoundedRect(tile.adjusted(1, 1, -1, -1), 5, 5);
        painter.setFont(Sized(base, 32, true));
        painter.setPen(colour);
        painter.drawText(QRectF(tile.left(), tile.top() + 4, tile.width(), 44), Qt::AlignCenter,
                         Q(character));
        painter.setFont(Sized(base, 12, true));
        painter.drawText(QRectF(tile.left(), tile.top() + 50, tile.width(), 20), Qt::AlignCenter,
                         element.empty() ? QStringLiteral("五行不明") : Q(element));

        // What this character brings.
        const int index = bazi::ChartElementIndex(element);
        const QRectF tag(tile.left() + 5, tile.bottom() + 6, tile.width() - 10, 18);
        const QFont tagFont = Sized(base, 11, true);
        if (index >= 0 && fit.Owner.Missing(static_cast<size_t>(index)))
            Chip(painter, tag, QStringLiteral("补所缺"), Qt::white, kMissingRed, kMissingRed,
                 tagFont);
        else if (index >= 0 && fit.Owner.Favourable.Contains(static_cast<calendar::Element>(index)))
            Chip(painter, tag, QStringLiteral("合喜用"), QColor(0xf2, 0xc9, 0x6b), kGoldEdge,
                 QColor(0x7a, 0x3b, 0x12), tagFont);
    }

    // The summary on the right.
    std::vector<std::string_view> missing, favourable;
    for (size_t i = 0; i < ChartElements.size(); ++i) {
        if (fit.Owner.Missing(i)) missing.push_back(ChartElements[i]);
        if (fit.Owner.Favourable.Contains(static_cast<calendar::Element>(i)))
            favourable.push_back(ChartElements[i]);
    }
    const QString none = QStringLiteral("无");
    const QString lines[] = {
        QStringLiteral("八字所缺：") + JoinElements(missing, none),
        QStringLiteral("喜用神：") + JoinElements(favourable, none),
        QStringLiteral("名称补足所缺：") + JoinElements(Words(fit.FilledMissing()), none),
        QStringLiteral("名称合喜用：") + JoinElements(Words(fit.FavourableAdded()), none),
    };
    // The summary column is placed as if there were between two and four tiles. Three characters
    // put it at 10 + 66 × 3 + 24 = 232, and a single character still puts it at 10 + 132 + 24 =
    // 166.
    const size_t tiles = std::clamp<size_t>(fit.Body.size(), 2, 4);
    const double left = 10 + kTileStep * static_cast<double>(tiles) + 24;
    painter.setFont(Sized(base, 12));
    for (int i = 0; i < 4; ++i) {
        // The owner's two lines are grey; the two lines on what the name brings are in the darker
        // title ink.
        painter.setPen(i >= 2 ? kInk : kGreyInk);
        painter.drawText(QRectF(left, kTileTop + 4 + 24 * i, area.width() - left - 8, 20),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    painter.restore();
}

}  // namespace velmora::ui
