/*
 * Builds the outline of a named icon as a path in the unit square. A table maps each name to a
 * function that draws on a 24 × 24 grid into an `Ink`, which collects centre lines, filled shapes
 * and cut-outs. `Ink::finish` turns the lines into areas of the chosen weight and scales
 * everything down to the unit square. `layers` hands these pieces out separately, while `path`
 * merges them: the fills, less the cuts, plus the lines. Only the table is kept between calls, so
 * each request draws its icon anew.
 */
#include "ui/symbolpaths.h"

#include <QHash>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Drawings are made on a 24 × 24 grid and kept 1.5 inside it, so the widest stroke stays in the
// box.
constexpr double kGrid = 24;
// Stroke widths in grid units. They scale with the icon: at size 17 the regular line is 1.7 / 24 ×
// 17, about 1.2 wide.
constexpr double kRegularWeight = 1.7;
constexpr double kBoldWeight = 2.3;

// For `std::cos` and `std::sin` only; the arcs of `QPainterPath` take degrees.
double rad(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Collects one drawing: stroked lines, filled shapes and the cut-outs punched into the fills
// (the mark inside a filled circle or triangle). Every primitive stays a piece of its own, so
// pieces that cross (the two bars of a cross) add up rather than cancel each other out.
class Ink {
public:
    // Only the centre line is kept here. It gets its width in `finish`, so one drawing serves both
    // weights.
    void line(double x1, double y1, double x2, double y2) {
        QPainterPath p;
        p.moveTo(x1, y1);
        p.lineTo(x2, y2);
        m_lines.append(p);
    }
    void polyline(std::initializer_list<QPointF> points) { m_lines.append(polylinePath(points)); }
    void closedPolyline(std::initializer_list<QPointF> points) {
        // Closing draws the last edge, so the first point must not be repeated. The bolt's edge
        // from (12.5, 10.5) back to (13.5, 2.5) comes from here.
        QPainterPath p = polylinePath(points);
        p.closeSubpath();
        m_lines.append(p);
    }
    // The radius is that of the centre line: a circle of 9 reaches 9.85 at the regular weight and
    // 10.15 in bold.
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    void ellipse(double cx, double cy, double rx, double ry) {
        QPainterPath p;
        p.addEllipse(QPointF(cx, cy), rx, ry);
        m_lines.append(p);
    }
    // An arc of the circle (cx, cy, r) from `start` degrees (counter-clockwise from 3 o'clock)
    // over `span` degrees (negative: clockwise).
    void arc(double cx, double cy, double r, double start, double span) {
        // `arcTo` joins the current point to the arc's start with a straight line. Moving to that
        // start first keeps a stray line from the path's origin out of the drawing.
        const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
        QPainterPath p;
        p.arcMoveTo(box, start);
        p.arcTo(box, start, span);
        m_lines.append(p);
    }
    void roundRect(double x, double y, double w, double h, double r) {
        QPainterPath p;
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
        m_lines.append(p);
    }
    void stroke(const QPainterPath& path) { m_lines.append(path); }

    // Fills keep their size in both weights, so a dot drawn this way does not grow with bold.
    void fillCircle(double cx, double cy, double r) {
        QPainterPath p;
        p.addEllipse(QPointF(cx, cy), r, r);
        m_fills.append(p);
    }
    void fillRoundRect(double x, double y, double w, double h, double r) {
        QPainterPath p;
        p.addRoundedRect(QRectF(x, y, w, h), r, r);
        m_fills.append(p);
    }
    // A filled polygon whose corners are softened by a stroke along its edges.
    void fillPolygon(std::initializer_list<QPointF> points) {
        // The same shape goes into both lists. The stroke rounds the corners and pushes the edge
        // out by half its width, 0.85 regular or 1.15 bold, so leave that much room to the grid's
        // border. The stroke is also added after the cuts, so a cut that reaches the rim is
        // covered by it there.
        QPainterPath shape = polylinePath(points);
        shape.closeSubpath();
        m_fills.append(shape);
        m_lines.append(shape);
    }
    void fill(const QPainterPath& path) { m_fills.append(path); }

    // A cut gets the width of the current weight, so a bold icon has a wider gap. It takes away
    // from the fills alone; strokes that cross it stay whole.
    void cutLine(double x1, double y1, double x2, double y2) {
        QPainterPath p;
        p.moveTo(x1, y1);
        p.lineTo(x2, y2);
        m_cutLines.append(p);
    }
    void cutPolyline(std::initializer_list<QPointF> points) {
        m_cutLines.append(polylinePath(points));
    }
    // Unlike a cut line, the dot has a fixed radius in both weights.
    void cutDot(double cx, double cy, double r) {
        QPainterPath p;
        p.addEllipse(QPointF(cx, cy), r, r);
        m_cutFills.append(p);
    }

    SymbolPaths::Layers finish(bool bold) const {
        QPainterPathStroker stroker;
        // The stroker works in grid units, before the scaling. Scaling first would make 1.7 wider
        // than the whole unit square.
        stroker.setWidth(bold ? kBoldWeight : kRegularWeight);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // A drawing is only 24 units across, so the tolerance for curves has to be small: 0.01 of
        // 24 is about 0.04 units on an icon of size 100.
        stroker.setCurveThreshold(0.01);
        const QTransform unit = QTransform::fromScale(1 / kGrid, 1 / kGrid);
        SymbolPaths::Layers layers;
        for (const QPainterPath& p : m_fills)
            layers.fills.append(unit.map(p));
        for (const QPainterPath& p : m_cutFills)
            layers.cuts.append(unit.map(p));
        // Cut lines are stroked like the visible ones and join the cut dots in one list. Their
        // order does not matter, as the cuts are united before use.
        for (const QPainterPath& p : m_cutLines)
            layers.cuts.append(unit.map(stroker.createStroke(p)));
        for (const QPainterPath& p : m_lines)
            layers.lines.append(unit.map(stroker.createStroke(p)));
        return layers;
    }

private:
    // The first point starts the path and the others extend it; an empty list gives an empty path.
    // The path stays open, and callers that need a closed shape close it themselves.
    static QPainterPath polylinePath(std::initializer_list<QPointF> points) {
        QPainterPath path;
        bool first = true;
        for (const QPointF& p : points) {
            if (first)
                path.moveTo(p);
            else
                path.lineTo(p);
            first = false;
        }
        return path;
    }

    // `m_lines` and `m_cutLines` hold centre lines that still need the stroker, while `m_fills`
    // and `m_cutFills` hold finished shapes. A path put in the wrong list would be drawn as its
    // bare area or as its outline.
    QList<QPainterPath> m_lines;
    QList<QPainterPath> m_fills;
    QList<QPainterPath> m_cutLines;
    QList<QPainterPath> m_cutFills;
};

// The area covered by any of the pieces. Each piece is read with its own fill rule and the
// result with the non-zero one, so overlapping pieces never punch holes into each other.
QPainterPath unite(const QList<QPainterPath>& pieces) {
    // An empty list gives an empty area, which is what an icon without fills starts from.
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (const QPainterPath& piece : pieces)
        area = area.united(piece);
    return area;
}

QPainterPath shield() {
    QPainterPath p;
    // Clockwise from the top point, with y growing downwards. The halves mirror each other around
    // x = 12, so a change at 19.5 needs its partner at 4.5.
    p.moveTo(12, 2.5);
    p.lineTo(19.5, 5.5);
    p.lineTo(19.5, 11.5);
    p.cubicTo(19.5, 16.5, 16, 19.5, 12, 21.5);
    p.cubicTo(8, 19.5, 4.5, 16.5, 4.5, 11.5);
    p.lineTo(4.5, 5.5);
    p.closeSubpath();
    return p;
}

// A gear of eight teeth around (12, 12).
QPainterPath gear() {
    QPainterPath p;
    constexpr int teeth = 8;
    constexpr double outer = 9.5;
    constexpr double inner = 7.2;
    // One tooth takes 45°. Around its middle its foot lies at ±18.9° on the inner radius and its
    // top at ±9° on the outer one. The next foot starts at 26.1°, so 7.2° of valley remain between
    // two teeth, crossed by a straight edge.
    const double step = 360.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        const double corners[4][2] = {{a - step * 0.42, inner},
                                      {a - step * 0.2, outer},
                                      {a + step * 0.2, outer},
                                      {a + step * 0.42, inner}};
        for (int c = 0; c < 4; ++c) {
            const double angle = corners[c][0];
            const double r = corners[c][1];
            // The sine is subtracted because y grows downwards, which makes the angles run
            // counter-clockwise like those of `Ink::arc`.
            const QPointF point(12 + r * std::cos(rad(angle)), 12 - r * std::sin(rad(angle)));
            if (i == 0 && c == 0)
                p.moveTo(point);
            else
                p.lineTo(point);
        }
    }
    // Draws the valley between the last tooth and the first.
    p.closeSubpath();
    return p;
}

// The three rings of a wifi sign around (cx, cy), widest first.
void wifiRings(Ink& ink, double cx, double cy, double biggest) {
    // From 50° to 130°, so each ring is centred on straight up. A biggest radius of 12 gives rings
    // of 12, 8 and 4, evenly spaced.
    ink.arc(cx, cy, biggest, 50, 80);
    ink.arc(cx, cy, biggest * 2 / 3, 50, 80);
    ink.arc(cx, cy, biggest / 3, 50, 80);
}

using Drawing = void (*)(Ink&);

const QHash<QString, Drawing>& table() {
    // Filled on the first call and only read afterwards. The drawings are plain function pointers,
    // so a new entry's lambda must not capture anything. Whatever a drawing needs goes in through
    // the `Ink`.
    static const QHash<QString, Drawing> drawings{
        {QStringLiteral("chevron.right"),
         [](Ink& k) {
             k.polyline({{9, 5}, {16, 12}, {9, 19}});
         }},
        {QStringLiteral("chevron.left"),
         [](Ink& k) {
             k.polyline({{15, 5}, {8, 12}, {15, 19}});
         }},
        {QStringLiteral("chevron.up.chevron.down"),
         [](Ink& k) {
             k.polyline({{8, 9}, {12, 5}, {16, 9}});
             k.polyline({{8, 15}, {12, 19}, {16, 15}});
         }},
        {QStringLiteral("xmark"),
         [](Ink& k) {
             k.line(6, 6, 18, 18);
             k.line(18, 6, 6, 18);
         }},
        {QStringLiteral("checkmark"),
         [](Ink& k) {
             k.polyline({{5, 12.5}, {10, 17.5}, {19, 6.5}});
         }},
        {QStringLiteral("circle"), [](Ink& k) { k.circle(12, 12, 9); }},
        {QStringLiteral("circle.dashed"),
         [](Ink& k) {
             // Eight dashes of 29° with 16° between their ends, about 2.5 units on this radius.
             // The round caps take one stroke width from that gap and leave about 0.8 regular and
             // 0.2 bold, so a longer dash would close the ring in bold.
             for (int i = 0; i < 8; ++i)
                 k.arc(12, 12, 9, i * 45 + 8, 29);
         }},
        {QStringLiteral("xmark.circle.fill"),
         [](Ink& k) {
             k.fillCircle(12, 12, 10);
             // The strokes end about 5 from the centre, so even with bold caps the cross stays
             // inside the disc of 10 and its rim is unbroken.
             k.cutLine(8.5, 8.5, 15.5, 15.5);
             k.cutLine(15.5, 8.5, 8.5, 15.5);
         }},
        {QStringLiteral("checkmark.circle.fill"),
         [](Ink& k) {
             k.fillCircle(12, 12, 10);
             k.cutPolyline({{7.5, 12.5}, {10.5, 15.5}, {16.5, 8.5}});
         }},
        {QStringLiteral("minus.circle"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             k.line(8, 12, 16, 12);
         }},
        {QStringLiteral("info.circle"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             k.line(12, 11, 12, 16.5);
             // The dot is a fill, so it keeps its radius in bold while the line under it thickens.
             // Its lower edge at 8.9 stays clear of the line's bold cap, which starts at 9.85.
             k.fillCircle(12, 7.6, 1.3);
         }},
        {QStringLiteral("questionmark.circle"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             // One path of three joined curves: up from the left end to the top, over to the
             // right, and down to (12.2, 13.5), above the dot.
             QPainterPath hook;
             hook.moveTo(9.4, 9.6);
             hook.cubicTo(9.4, 7.9, 10.6, 6.9, 12.1, 6.9);
             hook.cubicTo(13.7, 6.9, 14.8, 7.9, 14.8, 9.3);
             hook.cubicTo(14.8, 11.2, 12.2, 11.4, 12.2, 13.5);
             k.stroke(hook);
             k.fillCircle(12.2, 16.8, 1.25);
         }},
        {QStringLiteral("arrow.down.circle"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             // The shaft stops at 16.5, just short of the head's tip at 16.8, so its round cap
             // does not stick out of the point.
             k.line(12, 7, 12, 16.5);
             k.polyline({{8, 12.8}, {12, 16.8}, {16, 12.8}});
         }},
        {QStringLiteral("line.3.horizontal.decrease"),
         [](Ink& k) {
             k.line(4, 7, 20, 7);
             k.line(7, 12, 17, 12);
             k.line(10, 17, 14, 17);
         }},
        {QStringLiteral("line.3.horizontal.decrease.circle"),
         [](Ink& k) {
             k.circle(12, 12, 9.5);
             k.line(7.5, 9, 16.5, 9);
             k.line(9, 12.5, 15, 12.5);
             k.line(10.8, 16, 13.2, 16);
         }},
        {QStringLiteral("arrowtriangle.up.fill"),
         [](Ink& k) {
             k.fillPolygon({{12, 5}, {20.5, 18.5}, {3.5, 18.5}});
         }},
        {QStringLiteral("arrowtriangle.down.fill"),
         [](Ink& k) {
             k.fillPolygon({{3.5, 5.5}, {20.5, 5.5}, {12, 19}});
         }},
        {QStringLiteral("arrowtriangle.left.fill"),
         [](Ink& k) {
             k.fillPolygon({{5, 12}, {18.5, 3.5}, {18.5, 20.5}});
         }},
        {QStringLiteral("arrowtriangle.right.fill"),
         [](Ink& k) {
             k.fillPolygon({{19, 12}, {5.5, 3.5}, {5.5, 20.5}});
         }},
        {QStringLiteral("arrow.clockwise"),
         [](Ink& k) {
             // Round from the upper right back to the top, where the head points onwards.
             k.arc(12, 13, 8, 30, -300);
             // The arc ends at 30° − 300° = −270°, which is the top of the circle at (12, 5). The
             // tip lies 1.5 to the right of it, in the direction the arc was moving.
             k.polyline({{10.2, 1.8}, {13.5, 5}, {10.2, 8.2}});
         }},
        {QStringLiteral("clock.arrow.circlepath"),
         [](Ink& k) {
             k.arc(13, 12, 8, 160, -300);
             // The head sits on the arc's start at 160°, about (5.5, 9.3), and points down. The
             // arrow therefore reads counter-clockwise, although the arc is drawn clockwise from
             // there.
             k.fillPolygon({{3, 8.6}, {8, 8.6}, {5.5, 12}});
             k.polyline({{13, 7.5}, {13, 12}, {16, 14}});
         }},
        {QStringLiteral("clock"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             k.polyline({{12, 7}, {12, 12}, {15.5, 14}});
         }},
        {QStringLiteral("clock.fill"),
         [](Ink& k) {
             k.fillCircle(12, 12, 10);
             k.cutPolyline({{12, 6.5}, {12, 12}, {15.5, 14.5}});
         }},
        {QStringLiteral("clock.badge.exclamationmark"),
         [](Ink& k) {
             k.arc(11, 13, 8, 60, 330);
             k.polyline({{11, 9}, {11, 13}, {14, 15}});
             k.fillCircle(18, 6, 4.5);
             k.cutLine(18, 3.8, 18, 6.6);
             k.cutDot(18, 8.6, 0.9);
         }},
        {QStringLiteral("calendar"),
         [](Ink& k) {
             k.roundRect(3.5, 5, 17, 15, 2.5);
             k.line(3.5, 9.5, 20.5, 9.5);
             k.line(8, 3, 8, 6.5);
             k.line(16, 3, 16, 6.5);
             // Two rows of three day dots, below the header line at 9.5.
             for (const double y : {13.5, 17.0})
                 for (const double x : {8.0, 12.0, 16.0})
                     k.fillCircle(x, y, 1.1);
         }},
        {QStringLiteral("bolt"),
         [](Ink& k) {
             // The points are symmetrical around (12, 12): (13.5, 2.5) answers (10.5, 21.5), and
             // (5, 13.5) answers (19, 10.5). Move them in pairs to keep the bolt centred.
             k.closedPolyline(
                 {{13.5, 2.5}, {5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {19, 10.5}, {12.5, 10.5}});
         }},
        {QStringLiteral("bolt.slash"),
         [](Ink& k) {
             // The same six points as in "bolt"; change both together, or the icon jumps when one
             // replaces the other. The slash is simply added on top, with no gap cut around it.
             k.closedPolyline(
                 {{13.5, 2.5}, {5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {19, 10.5}, {12.5, 10.5}});
             k.line(3.5, 3.5, 20.5, 20.5);
         }},
        {QStringLiteral("gearshape"),
         [](Ink& k) {
             k.stroke(gear());
             k.circle(12, 12, 3);
         }},
        {QStringLiteral("globe"),
         [](Ink& k) {
             k.circle(12, 12, 9);
             k.ellipse(12, 12, 4, 9);
             k.line(3, 12, 21, 12);
             // At this height the circle's centre line is at x = 4.2, so the ends at 4.6 and 19.4
             // disappear into its stroke instead of showing outside it.
             k.line(4.6, 7.5, 19.4, 7.5);
             k.line(4.6, 16.5, 19.4, 16.5);
         }},
        {QStringLiteral("key"),
         [](Ink& k) {
             k.circle(7.5, 12, 4);
             k.line(11.5, 12, 21, 12);
             k.line(17, 12, 17, 15.5);
             k.line(20, 12, 20, 14.5);
         }},
        {QStringLiteral("eye"),
         [](Ink& k) {
             QPainterPath lid;
             lid.moveTo(2.5, 12);
             // A quadratic curve goes only halfway to its control point: with 2.5 as the control,
             // the lid's top is at y = 7.25, which leaves room above the pupil's top at 8.8.
             lid.quadTo(12, 2.5, 21.5, 12);
             lid.quadTo(12, 21.5, 2.5, 12);
             k.stroke(lid);
             k.fillCircle(12, 12, 3.2);
         }},
        {QStringLiteral("tray"),
         [](Ink& k) {
             k.polyline({{3, 13}, {6, 5}, {18, 5}, {21, 13}});
             k.closedPolyline({{3, 13},
                               {8.5, 13},
                               {9.5, 15.5},
                               {14.5, 15.5},
                               {15.5, 13},
                               {21, 13},
                               {21, 19},
                               {3, 19}});
         }},
        {QStringLiteral("scope"),
         [](Ink& k) {
             k.circle(12, 12, 7.5);
             // Each of the four ticks crosses the ring, whose line is 4.5 from the border: this
             // one runs from 2.5 to 7.
             k.line(12, 2.5, 12, 7);
             k.line(12, 17, 12, 21.5);
             k.line(2.5, 12, 7, 12);
             k.line(17, 12, 21.5, 12);
             k.fillCircle(12, 12, 1.5);
         }},
        {QStringLiteral("newspaper"),
         [](Ink& k) {
             k.roundRect(3, 4.5, 15, 15, 2);
             k.polyline({{18, 8.5}, {21, 8.5}, {21, 17.5}});
             // Continues the line that ended at (21, 17.5) with a quarter turn clockwise to (19,
             // 19.5), level with the page's bottom edge.
             k.arc(19, 17.5, 2, 0, -90);
             k.line(6, 8.5, 15, 8.5);
             k.fillRoundRect(6, 11, 4, 4, 0.8);
             k.line(12.5, 11.5, 15, 11.5);
             k.line(12.5, 14.5, 15, 14.5);
             k.line(6, 16.8, 15, 16.8);
         }},
        {QStringLiteral("lock.fill"),
         [](Ink& k) {
             k.fillRoundRect(5, 10.5, 14, 11, 2.5);
             QPainterPath shackle;
             shackle.moveTo(8, 10.5);
             shackle.lineTo(8, 7.5);
             // The box has its centre at (12, 7.5) and a radius of 4, so 180° is (8, 7.5), where
             // the left leg ended. The clockwise half turn goes over the top to (16, 7.5).
             // Changing a leg without the box would add a slanted joining line.
             shackle.arcTo(QRectF(8, 3.5, 8, 8), 180, -180);
             shackle.lineTo(16, 10.5);
             k.stroke(shackle);
         }},
        {QStringLiteral("book.closed"),
         [](Ink& k) {
             k.roundRect(5, 3, 14, 18, 2);
             k.line(8.5, 3, 8.5, 21);
             k.line(11.5, 7.5, 16, 7.5);
         }},
        {QStringLiteral("doc.text"),
         [](Ink& k) {
             k.closedPolyline({{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}});
             // The fold shares (14, 3) and (19, 8) with the outline's slanted corner, so these
             // points must move together.
             k.polyline({{14, 3}, {14, 8}, {19, 8}});
             k.line(9, 12, 16, 12);
             k.line(9, 15, 16, 15);
             k.line(9, 18, 13.5, 18);
         }},
        {QStringLiteral("doc.text.magnifyingglass"),
         [](Ink& k) {
             // Left open at the lower right, between (17, 10) and (10.5, 21), to make room for the
             // lens.
             k.polyline({{17, 10}, {17, 8}, {12, 3}, {4, 3}, {4, 21}, {10.5, 21}});
             k.polyline({{12, 3}, {12, 8}, {17, 8}});
             k.line(7, 11, 12, 11);
             k.line(7, 14, 10, 14);
             k.circle(15, 15.5, 3.5);
             // Starts about 3.5 from the lens's centre, which is on its rim, so the handle joins
             // the ring without entering the glass.
             k.line(17.5, 18, 21, 21.5);
         }},
        {QStringLiteral("doc.on.clipboard"),
         [](Ink& k) {
             // The board stays open at the top between x = 8.5 and 15.5, exactly the width of the
             // clip drawn next.
             k.polyline({{8.5, 5},
                         {6.5, 5},
                         {4.5, 7},
                         {4.5, 20},
                         {6.5, 22},
                         {17.5, 22},
                         {19.5, 20},
                         {19.5, 7},
                         {17.5, 5},
                         {15.5, 5}});
             k.roundRect(8.5, 2.5, 7, 4, 1.5);
             k.line(8, 11, 16, 11);
             k.line(8, 14.5, 16, 14.5);
             k.line(8, 18, 13, 18);
         }},
        {QStringLiteral("list.bullet.rectangle"),
         [](Ink& k) {
             k.roundRect(3, 4, 18, 16, 2.5);
             for (const double y : {8.5, 12.0, 15.5}) {
                 k.fillCircle(7.5, y, 1.1);
                 k.line(10, y, 17, y);
             }
         }},
        {QStringLiteral("chart.bar"),
         [](Ink& k) {
             // Top and height go together: 13 + 7.5, 8 + 12.5 and 3.5 + 17 all give a base at
             // 20.5. Change both to make a bar taller.
             k.roundRect(4, 13, 4, 7.5, 1);
             k.roundRect(10, 8, 4, 12.5, 1);
             k.roundRect(16, 3.5, 4, 17, 1);
         }},
        {QStringLiteral("chart.bar.fill"),
         [](Ink& k) {
             k.fillRoundRect(3.5, 12.5, 5, 9, 1.2);
             k.fillRoundRect(9.5, 7.5, 5, 14, 1.2);
             k.fillRoundRect(15.5, 2.5, 5, 19, 1.2);
         }},
        {QStringLiteral("chart.bar.xaxis"),
         [](Ink& k) {
             // The bars stand on y = 18, leaving a gap above the axis line at 20.5.
             k.fillRoundRect(5, 11, 3.5, 7, 1);
             k.fillRoundRect(10.25, 5, 3.5, 13, 1);
             k.fillRoundRect(15.5, 8.5, 3.5, 9.5, 1);
             k.line(3, 20.5, 21, 20.5);
         }},
        {QStringLiteral("checkmark.shield"),
         [](Ink& k) {
             k.stroke(shield());
             k.polyline({{8.5, 12}, {11, 14.5}, {15.5, 9}});
         }},
        {QStringLiteral("checkmark.shield.fill"),
         [](Ink& k) {
             // A plain fill without a softening stroke, unlike the triangles; the tick is punched
             // out of it instead of drawn on it.
             k.fill(shield());
             k.cutPolyline({{8.5, 12}, {11, 14.5}, {15.5, 9}});
         }},
        {QStringLiteral("exclamationmark.triangle.fill"),
         [](Ink& k) {
             k.fillPolygon({{12, 3}, {21.5, 20}, {2.5, 20}});
             // The mark keeps clear of the triangle's edge stroke, which cuts do not remove: the
             // dot ends at 17.8, and the bold stroke of the base begins at 18.85.
             k.cutLine(12, 9, 12, 13.5);
             k.cutDot(12, 16.6, 1.2);
         }},
        {QStringLiteral("exclamationmark.octagon.fill"),
         [](Ink& k) {
             QPainterPath octagon;
             for (int i = 0; i < 8; ++i) {
                 // Starting at 22.5° puts flat sides at the top, bottom, left and right. The
                 // corners are 10 from the centre, the sides only about 9.2.
                 const double a = rad(22.5 + 45 * i);
                 const QPointF p(12 + 10 * std::cos(a), 12 - 10 * std::sin(a));
                 if (i == 0)
                     octagon.moveTo(p);
                 else
                     octagon.lineTo(p);
             }
             octagon.closeSubpath();
             k.fill(octagon);
             k.cutLine(12, 7, 12, 12.5);
             k.cutDot(12, 16.2, 1.2);
         }},
        {QStringLiteral("gauge.with.dots.needle.67percent"),
         [](Ink& k) {
             // From 200° clockwise to −20°, so both ends lie 20° below the horizontal and the dial
             // is symmetrical.
             k.arc(12, 14, 9, 200, -220);
             for (const double a : {180.0, 135.0, 90.0, 45.0, 0.0})
                 k.fillCircle(12 + 6.6 * std::cos(rad(a)), 14 - 6.6 * std::sin(rad(a)), 0.8);
             // Two thirds of the way round from the left end.
             const double needle = rad(180 - 0.67 * 180);
             // 67 % of the half turn is 120.6°, which leaves the needle at 59.4° with its tip near
             // (14.6, 9.5).
             k.line(12, 14, 12 + 5.2 * std::cos(needle), 14 - 5.2 * std::sin(needle));
             k.fillCircle(12, 14, 1.8);
         }},
        {QStringLiteral("arrow.left.arrow.right"),
         [](Ink& k) {
             k.line(4, 8, 19, 8);
             k.polyline({{15.5, 4.5}, {19, 8}, {15.5, 11.5}});
             k.line(5, 16, 20, 16);
             k.polyline({{8.5, 12.5}, {5, 16}, {8.5, 19.5}});
         }},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"),
         [](Ink& k) {
             k.line(4.5, 4.5, 10, 10);
             k.polyline({{4.5, 10}, {4.5, 4.5}, {10, 4.5}});
             k.line(14, 14, 19.5, 19.5);
             k.polyline({{19.5, 14}, {19.5, 19.5}, {14, 19.5}});
         }},
        {QStringLiteral("cup.and.saucer.fill"),
         [](Ink& k) {
             QPainterPath cup;
             cup.moveTo(4, 6.5);
             cup.lineTo(16, 6.5);
             cup.lineTo(16, 12);
             cup.cubicTo(16, 15, 14, 17, 10, 17);
             cup.cubicTo(6, 17, 4, 15, 4, 12);
             cup.closeSubpath();
             k.fill(cup);
             QPainterPath handle;
             handle.moveTo(16, 8);
             // Starts on the cup's right edge and ends just inside its body, so the stroke grows
             // together with the fill and shows no loose end.
             handle.cubicTo(20.5, 7.5, 20.5, 13, 15.5, 13);
             k.stroke(handle);
             k.fillRoundRect(2.5, 18.5, 16, 2.4, 1.2);
         }},
        {QStringLiteral("moon.zzz.fill"),
         [](Ink& k) {
             QPainterPath disc;
             disc.addEllipse(QPointF(10, 13.5), 8, 8);
             QPainterPath bite;
             bite.addEllipse(QPointF(14.5, 9), 6.5, 6.5);
             // The crescent is a disc of radius 8 less one of 6.5 set up and to the right. It goes
             // in as a finished fill, and the letters beside it are strokes.
             k.fill(disc.subtracted(bite));
             k.polyline({{14, 2.5}, {18, 2.5}, {14, 6.5}, {18, 6.5}});
             k.polyline({{19, 9}, {21.5, 9}, {19, 11.5}, {21.5, 11.5}});
         }},
        {QStringLiteral("server.rack"),
         [](Ink& k) {
             for (const double y : {3.0, 9.5, 16.0}) {
                 k.roundRect(3.5, y, 17, 5, 1.5);
                 k.fillCircle(7, y + 2.5, 0.9);
                 k.line(11, y + 2.5, 17, y + 2.5);
             }
         }},
        {QStringLiteral("waveform.path.ecg"),
         [](Ink& k) {
             k.polyline({{2, 12}, {7, 12}, {9, 7}, {12, 18}, {15, 4}, {17, 12}, {22, 12}});
         }},
        {QStringLiteral("wifi.slash"),
         [](Ink& k) {
             // Rings and dot share the centre (12, 19.5), so they have to be moved together.
             wifiRings(k, 12, 19.5, 12);
             k.fillCircle(12, 19.5, 1.6);
             k.line(4, 3.5, 20, 21);
         }},
        {QStringLiteral("wifi.exclamationmark"),
         [](Ink& k) {
             // The rings sit further left and are smaller than in "wifi.slash": the widest ends
             // near x = 17, which keeps it clear of the mark at x = 20 even in bold.
             wifiRings(k, 10, 19.5, 11);
             k.fillCircle(10, 19.5, 1.6);
             k.line(20, 8, 20, 14.5);
             k.fillCircle(20, 18.5, 1.3);
         }},
    };
    return drawings;
}

} // namespace

namespace SymbolPaths {

Layers layers(const QString& name, bool bold) {
    // An unknown name yields a null pointer, and the result is then empty layers rather than an
    // error. `path` turns those into an empty path.
    const Drawing draw = table().value(name);
    if (!draw)
        return {};
    Ink ink;
    draw(ink);
    return ink.finish(bold);
}

QPainterPath path(const QString& name, bool bold) {
    const Layers parts = layers(name, bold);
    // Path operations flatten curves to a fixed tolerance in path units: work at a scale where
    // that tolerance is far below a pixel of any icon size.
    constexpr double work = 1024;
    // At this scale an error of a quarter unit shrinks to about 0.004 on an icon of size 17.
    const QTransform up = QTransform::fromScale(work, work);
    const auto scaled = [&up](const QList<QPainterPath>& pieces) {
        QList<QPainterPath> out;
        for (const QPainterPath& piece : pieces)
            out.append(up.map(piece));
        return out;
    };
    // The order matters: the cuts are taken from the fills first and the lines are added last. The
    // other way round, a cut would also open the strokes that cross it.
    QPainterPath outline = unite(scaled(parts.fills));
    if (!parts.cuts.isEmpty())
        outline = outline.subtracted(unite(scaled(parts.cuts)));
    if (!parts.lines.isEmpty())
        outline = outline.united(unite(scaled(parts.lines)));
    // Back to the unit square, so a caller gets the icon at any size by scaling with that size.
    return QTransform::fromScale(1 / work, 1 / work).map(outline);
}

QStringList names() {
    QStringList list = table().keys();
    // The hash returns its keys in no fixed order; sorting makes the list the same on each call.
    list.sort();
    return list;
}

} // namespace SymbolPaths
