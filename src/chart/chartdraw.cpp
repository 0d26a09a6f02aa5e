#include "chart/chartdraw.h"

#include "chart/chartcolors.h"
#include "chart/chartpanel.h"
#include "chart/chartreadout.h"
#include "ui/palette.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

namespace ChartDraw {

namespace {

using W = QFont::Weight;
constexpr W medium = QFont::Medium;
constexpr W semibold = QFont::DemiBold;
constexpr W bold = QFont::Bold;
constexpr W heavy = QFont::Black;

QColor op(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// Each channel of `x` times `a` / 255, rounded as the raster engine does; two channels at a
// time (each product fits its 16 bits, so the pairs never carry into each other).
QRgb byteMul(QRgb x, uint a) {
    uint rb = (x & 0xff00ff) * a + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    uint ag = ((x >> 8) & 0xff00ff) * a + 0x800080;
    ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
    return ag | rb;
}

bool day(ThemeID theme) {
    return theme == ThemeID::day;
}

// A pen whose dashes are given in points (Qt counts them in pen widths).
QPen pen(const QColor& color, double width, double on = 0, double off = 0,
         Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen p(color, width, Qt::SolidLine, cap, Qt::MiterJoin);
    if (on > 0 && width > 0)
        p.setDashPattern({on / width, off / width});
    return p;
}

// Where the painter maps straight onto an image (one scale, no rotation, source-over, full
// opacity), shapes whose coverage of each device pixel is known are blended by hand: the raster
// engine spends a span per row on every narrow bar or line, more than the rest of the body.
bool blendsByHand(const QPainter& p) {
    const QTransform t = p.deviceTransform();
    return p.device()->devType() == QInternal::Image && t.type() <= QTransform::TxScale &&
           t.m11() > 0 && t.m11() == t.m22() &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver &&
           qFuzzyCompare(p.opacity(), 1.0);
}

// `s` over `d`, both premultiplied, per channel, rounded as the raster engine does.
QRgb over(QRgb s, QRgb d) {
    const uint inverse = 255 - qAlpha(s);
    return d == 0 || inverse == 0 ? s : s + byteMul(d, inverse);
}

// `over` that keeps its last answer: the pixels under one colour hold few distinct values.
struct LastBlend {
    QRgb s = 0;
    QRgb dst = 0;
    QRgb out = 0;
    QRgb blend(QRgb src, QRgb d) {
        if (src != s || d != dst) {
            s = src;
            dst = d;
            out = over(src, d);
        }
        return out;
    }
};

// The device pixels of `bounds` (clamped to the painter's image), blended into by hand: straight
// into the painter's image when nothing clips it; else into an image of their own, drawn once
// at the end so the clip applies (source-over is associative: the same pixels within rounding).
// Blending straight in spares filling, and then blending, an image the size of the plot.
class HandBlend {
public:
    HandBlend(QPainter& p, const QRect& bounds) : m_painter(p) {
        QImage& target = *static_cast<QImage*>(p.device());
        m_bounds = bounds & target.rect();
        if (m_bounds.isEmpty())
            return;
        if (p.hasClipping()) {
            m_own = QImage(m_bounds.size(), QImage::Format_ARGB32_Premultiplied);
            m_own.fill(Qt::transparent);
            m_first = m_own.bits();
            m_stride = m_own.bytesPerLine();
        } else {
            // The painter has detached the image when it began: its bits are this painting's.
            m_stride = target.bytesPerLine();
            m_first = target.bits() + m_bounds.top() * m_stride +
                      m_bounds.left() * qsizetype(sizeof(QRgb));
        }
    }
    HandBlend(const HandBlend&) = delete;
    HandBlend& operator=(const HandBlend&) = delete;
    ~HandBlend() {
        if (m_own.isNull())
            return;
        const QTransform t = m_painter.deviceTransform();
        m_own.setDevicePixelRatio(t.m11());
        m_painter.drawImage(t.inverted().map(QPointF(m_bounds.topLeft())), m_own);
    }
    // In device pixels.
    const QRect& bounds() const { return m_bounds; }
    // Device row `y`, from the bounds' left edge.
    QRgb* row(int y) const {
        return reinterpret_cast<QRgb*>(m_first + (y - m_bounds.top()) * m_stride);
    }

private:
    QPainter& m_painter;
    QRect m_bounds;
    QImage m_own;
    uchar* m_first = nullptr;
    qsizetype m_stride = 0;
};

// Blends `src` over the device box [left, right) × [top, bottom), each pixel by the share of it
// the box covers (to 1/255): what the raster engine's antialiased fill of the box gives.
void blendBox(const HandBlend& blend, double left, double top, double right, double bottom,
              QRgb src) {
    const QRect area = blend.bounds();
    const int x0 = std::max(int(std::floor(left)), area.left());
    const int x1 = std::min(int(std::ceil(right)), area.right() + 1);
    const int y0 = std::max(int(std::floor(top)), area.top());
    const int y1 = std::min(int(std::ceil(bottom)), area.bottom() + 1);
    if (x0 >= x1 || y0 >= y1)
        return;
    const auto overlap = [](double a0, double a1, int cell) {
        return std::max(0.0, std::min(a1, cell + 1.0) - std::max(a0, double(cell)));
    };
    const auto share = [&](double cover) {
        const int level = int(cover * 255 + 0.5);
        return level >= 255 ? src : byteMul(src, uint(std::max(level, 0)));
    };
    // Only the first and last columns can be covered in part.
    const double firstAcross = overlap(left, right, x0);
    const double lastAcross = overlap(left, right, x1 - 1);
    const QRgb firstWhole = share(firstAcross);
    const QRgb lastWhole = share(lastAcross);
    const int n = x1 - x0;
    // A column of a tall box mostly crosses one background: its last blend is kept.
    LastBlend firstKept;
    LastBlend lastKept;
    LastBlend midKept;
    const auto paintRow = [&](int y, QRgb first, QRgb mid, QRgb last) {
        QRgb* row = blend.row(y) + (x0 - area.left());
        if (first != 0)
            row[0] = firstKept.blend(first, row[0]);
        if (n == 1)
            return;
        if (mid != 0) {
            if (qAlpha(mid) == 255) {
                std::fill(row + 1, row + n - 1, mid);
            } else {
                for (int k = 1; k < n - 1; ++k)
                    row[k] = midKept.blend(mid, row[k]);
            }
        }
        if (last != 0)
            row[n - 1] = lastKept.blend(last, row[n - 1]);
    };
    for (int y = y0; y < y1; ++y) {
        const double v = overlap(top, bottom, y);
        if (v >= 1)
            paintRow(y, firstWhole, src, lastWhole);
        else
            paintRow(y, share(v * firstAcross), share(v), share(v * lastAcross));
    }
}

// An axis-aligned, antialiased line with flat caps, solid or dashed, blended by hand where the
// painter allows it and nothing clips it: the raster engine fills such a line one span per row
// (a vertical grid line costs as much as a hundred bars). The dashes start at (x1, y1) and run
// as the raster engine lays them out. False when it has to be stroked instead.
bool handLine(QPainter& p, double x1, double y1, double x2, double y2, const QPen& pen) {
    const QTransform t = p.deviceTransform();
    const double width = pen.widthF() * t.m11();
    if (!(x1 == x2 || y1 == y2) || !blendsByHand(p) || p.hasClipping() ||
        !p.testRenderHint(QPainter::Antialiasing) || pen.capStyle() != Qt::FlatCap ||
        pen.isCosmetic() || pen.brush().style() != Qt::SolidPattern ||
        !(pen.style() == Qt::SolidLine || pen.style() == Qt::CustomDashLine) ||
        !(width >= 1 && width <= 6))
        return false;
    const QPointF a = t.map(QPointF(x1, y1));
    const QPointF b = t.map(QPointF(x2, y2));
    const double length = QLineF(a, b).length();
    if (!(length > 0))
        return true;
    const QPointF along = (b - a) / length;
    const bool vertical = x1 == x2;
    const double half = width / 2;
    const QRectF reach = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
    const HandBlend blend(
        p, QRect(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                 QPoint(int(std::ceil(reach.right())) - 1, int(std::ceil(reach.bottom())) - 1)));
    if (blend.bounds().isEmpty())
        return true;
    const QRgb src = qPremultiply(pen.color().rgba());
    const auto piece = [&](double from, double to) {
        const QPointF u = a + along * from;
        const QPointF v = a + along * to;
        if (vertical)
            blendBox(blend, u.x() - half, std::min(u.y(), v.y()), u.x() + half,
                     std::max(u.y(), v.y()), src);
        else
            blendBox(blend, std::min(u.x(), v.x()), u.y() - half, std::max(u.x(), v.x()),
                     u.y() + half, src);
    };
    if (pen.style() == Qt::SolidLine) {
        piece(0, length);
        return true;
    }
    // The pattern counts in pen widths, from the pen's offset; each dash is a box of its own.
    const QList<qreal> pattern = pen.dashPattern();
    double patternLength = 0;
    for (const qreal v : pattern)
        patternLength += v;
    if (!(patternLength > 0))
        return true;
    double at = 0;
    qsizetype index = 0;
    double offset = pen.dashOffset();
    bool inDash = true;
    while (at < length) {
        const double dash = std::min((pattern.at(index) - offset) * width, length - at);
        if (inDash && dash > 0)
            piece(at, at + dash);
        at += dash;
        offset = 0;
        inDash = !inDash;
        if (++index >= pattern.size())
            index = 0;
    }
    return true;
}

void line(QPainter& p, double x1, double y1, double x2, double y2, const QPen& pen) {
    if (handLine(p, x1, y1, x2, y2, pen))
        return;
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

struct Font {
    QFont font;
    QFontMetricsF metrics;
};

// Canvas texts keep fixed sizes in points of the plot; fonts are cached per size and weight.
const Font& font(double size, W weight, int dpi) {
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    static std::map<std::tuple<int, int, int>, Font> cache;
    const auto key = std::make_tuple(int(std::lround(size * 100)), int(weight), dpi);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont f;
        f.setPointSizeF(size * 72.0 / dpi);
        f.setWeight(weight);
        it = cache.emplace(key, Font{f, QFontMetricsF(f)}).first;
    }
    return it->second;
}

enum class Anchor { leading, trailing, center };

// A text shaped once: its advance and glyph runs (from the line's top), kept per thread (glyph
// runs hold the thread's own font engines). Tick labels, tags and captions come back frame
// after frame; shaping them again on every paint was a large part of the axis' cost.
struct ShapedText {
    double width = 0;
    double ascent = 0;
    QList<QGlyphRun> runs;
};

const ShapedText& shaped(const QString& s, const Font& f, double size, W weight, int dpi) {
    struct Key {
        QString text;
        int size;
        int weight;
        int dpi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return qHashMulti(0, k.text, k.size, k.weight, k.dpi);
        }
    };
    thread_local std::unordered_map<Key, ShapedText, KeyHash> cache;
    Key key{s, int(std::lround(size * 100)), int(weight), dpi};
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // Prices change with every tick: start again rather than grow without end. A frame draws a
    // few dozen texts, so this keeps a whole frame's worth at about a quarter of a megabyte.
    if (cache.size() >= 128)
        cache.clear();
    ShapedText out;
    out.width = f.metrics.horizontalAdvance(s);
    QTextLayout layout(s, f.font);
    layout.beginLayout();
    const QTextLine row = layout.createLine();
    layout.endLayout();
    out.ascent = row.isValid() ? row.ascent() : 0;
    out.runs = layout.glyphRuns();
    return cache.emplace(std::move(key), std::move(out)).first->second;
}

// The text's box (at mid-height) put with its leading edge, trailing edge or centre at (x, y).
void text(QPainter& p, const QString& s, double x, double y, Anchor anchor, double size, W weight,
          const QColor& color) {
    const int dpi = p.device()->logicalDpiY();
    const Font& f = font(size, weight, dpi);
    const ShapedText& t = shaped(s, f, size, weight, dpi);
    double left = x;
    if (anchor == Anchor::trailing)
        left = x - t.width;
    else if (anchor == Anchor::center)
        left = x - t.width / 2;
    const double baseline = y + (f.metrics.ascent() - f.metrics.descent()) / 2;
    p.setPen(color);
    for (const QGlyphRun& run : t.runs)
        p.drawGlyphRun(QPointF(left, baseline - t.ascent), run);
}

QPainterPath roundRect(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A circle as a 32-sided polygon: at these sizes (at most 12 pt) it looks the same, and it
// spares the rasteriser flattening four curves for every dot and mark. A stroke is filled as
// the ring between two such polygons: the outline a mitred stroke of the polygon has, without
// running the stroker for every mark.
void circle(QPainter& p, double cx, double cy, double d, const QBrush& fill,
            const QPen& stroke = Qt::NoPen) {
    constexpr std::size_t sides = 32;
    static const std::array<QPointF, sides> unit = [] {
        std::array<QPointF, sides> points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double a = 2 * std::numbers::pi * double(i) / double(points.size());
            points[i] = QPointF(std::cos(a), std::sin(a));
        }
        return points;
    }();
    const auto polygon = [&](double r, QPointF* out) {
        for (std::size_t i = 0; i < sides; ++i)
            out[i] = QPointF(cx + r * unit[i].x(), cy + r * unit[i].y());
    };
    const double r = d / 2;
    std::array<QPointF, 2 * sides> points;
    p.setPen(Qt::NoPen);
    if (fill.style() != Qt::NoBrush) {
        polygon(r, points.data());
        p.setBrush(fill);
        p.drawPolygon(points.data(), int(sides));
    }
    if (stroke.style() != Qt::NoPen && stroke.widthF() > 0) {
        // A mitred side moves out (and in) by half the width; its corners by that over the
        // cosine of half the angle between sides.
        const double offset = stroke.widthF() / 2 / std::cos(std::numbers::pi / double(sides));
        polygon(r + offset, points.data());
        polygon(std::max(r - offset, 0.0), points.data() + sides);
        p.setBrush(stroke.brush());
        p.drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
    }
    p.setBrush(Qt::NoBrush);
}

// A trade mark's triangle at the origin (pointing up for a long) and the outline its 1 pt
// mitred stroke fills: the same for every mark, so stroked once rather than once per mark.
struct MarkShape {
    QPainterPath triangle;
    QPainterPath outline;
};

const MarkShape& markShape(bool isLong) {
    static const std::array<MarkShape, 2> shapes = [] {
        std::array<MarkShape, 2> out;
        for (const bool up : {false, true}) {
            const double dy = up ? 1 : -1;
            QPainterPath tri;
            tri.moveTo(0, -4.6 * dy);
            tri.lineTo(-4.6, 3.68 * dy);
            tri.lineTo(4.6, 3.68 * dy);
            tri.closeSubpath();
            QPainterPathStroker stroker(pen(Qt::black, 1));
            out[up ? 1 : 0] = {tri, stroker.createStroke(tri)};
        }
        return out;
    }();
    return shapes[isLong ? 1 : 0];
}

// A small shape drawn many times (a trade mark, a tag's box) is painted once into an image per
// position within a device pixel, to an eighth of a pixel, and that image is drawn wherever it
// goes: filling its antialiased outline again for every mark cost more than the rest of the marks.
// `reach` is how far the shape extends from `at` in points, each way; `draw` paints it around
// (0, 0).
struct StampKey {
    int shape = 0;
    QRgb a = 0;
    QRgb b = 0;
    QSizeF size; // of a box
    bool operator==(const StampKey&) const = default;
};

void stamp(QPainter& p, QPointF at, const StampKey& key, QSizeF reach,
           const std::function<void(QPainter&)>& draw) {
    const QTransform t = p.deviceTransform();
    const bool direct = p.device()->devType() == QInternal::Image &&
                        t.type() <= QTransform::TxScale && t.m11() > 0 && t.m11() == t.m22();
    if (!direct) {
        p.save();
        p.translate(at);
        draw(p);
        p.restore();
        return;
    }
    constexpr int steps = 8;
    const QPointF device = t.map(at);
    const auto split = [&](double v, int& whole) {
        const double floor = std::floor(v);
        int part = int(std::lround((v - floor) * steps));
        whole = int(floor);
        if (part == steps) {
            part = 0;
            ++whole;
        }
        return part;
    };
    int ix = 0;
    int iy = 0;
    const int fx = split(device.x(), ix);
    const int fy = split(device.y(), iy);
    const double scale = t.m11();
    const int padX = int(std::ceil(reach.width() * scale)) + 1;
    const int padY = int(std::ceil(reach.height() * scale)) + 1;
    struct Entry {
        StampKey key;
        double scale;
        int fx;
        int fy;
        QImage image;
    };
    thread_local std::vector<Entry> cache;
    auto it = std::find_if(cache.begin(), cache.end(), [&](const Entry& e) {
        return e.key == key && e.scale == scale && e.fx == fx && e.fy == fy;
    });
    if (it == cache.end()) {
        // A new theme or pixel ratio brings new keys: start again rather than grow.
        if (cache.size() >= 512)
            cache.clear();
        QImage image(2 * padX + 1, 2 * padY + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter sp(&image);
            sp.setRenderHint(QPainter::Antialiasing);
            sp.translate(padX + double(fx) / steps, padY + double(fy) / steps);
            sp.scale(scale, scale);
            draw(sp);
        }
        // The image keeps the engine that painted it for as long as its pixels live: the cache
        // holds a copy without it.
        image = image.copy();
        image.setDevicePixelRatio(scale);
        cache.push_back({key, scale, fx, fy, std::move(image)});
        it = cache.end() - 1;
    }
    const QTransform back = t.inverted();
    p.drawImage(back.map(QPointF(ix - padX, iy - padY)), it->image);
}

double bodyWidthOf(const ChartFrame& f) {
    return f.pitch * 0.68;
}

// The first bar of the newest density column.
int lastGroupStart(const ChartFrame& f) {
    const int n = int(f.bars.size());
    if (n == 0)
        return 0;
    const int g = ChartDensity::groupSize(f.pitch);
    return ((n - 1) / g) * g;
}

QColor tagColor(const ChartTag& tag, ThemeID theme) {
    switch (tag.role.kind) {
    case ChartTagRole::Kind::level:
        return color(tag.role.level, theme);
    case ChartTagRole::Kind::order:
        return color(tag.role.order, theme);
    case ChartTagRole::Kind::price:
        break;
    }
    return Palette::textPrimary(theme);
}

// A tag pushed away from its price stays tied to its line: an elbow in the gutter between the
// plot and the tags, drawn before any tag so no tag hides it.
void drawTagLeader(QPainter& p, const ChartFrame& f, const ChartTag& tag, ThemeID theme) {
    if (tag.edge != 0 || !(std::abs(tag.ty - tag.y) > 1.5))
        return;
    const double plotRight = f.plotRight();
    QPainterPath leader;
    leader.moveTo(plotRight - 4, tag.y);
    leader.lineTo(plotRight - 1.5, tag.y);
    leader.lineTo(plotRight - 1.5, tag.ty);
    leader.lineTo(plotRight + 1, tag.ty);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(tagColor(tag, theme), 1.2));
    p.drawPath(leader);
}

void drawTag(QPainter& p, const ChartFrame& f, const ChartTag& tag, ThemeID theme) {
    const double plotRight = f.plotRight();
    const QColor c = tagColor(tag, theme);
    const double h = tag.style == ChartTagStyle::price ? 18 : 17;
    const QRectF box(plotRight + 1, tag.ty - h / 2, std::max(f.axisW - 2, 8.0), h);
    const bool outline = tag.style == ChartTagStyle::outline;
    const QColor fill = outline ? Palette::card(theme) : c;
    // Every tag of a frame has the same box: painted once, stamped at each tag.
    stamp(p, box.center(), {outline ? 4 : 3, fill.rgba(), c.rgba(), box.size()},
          box.size() / 2 + QSizeF(1, 1), [&](QPainter& sp) {
              const QRectF at(QPointF(-box.width() / 2, -box.height() / 2), box.size());
              sp.fillPath(roundRect(at, 3.5), fill);
              if (!outline)
                  return;
              // The 1.1 pt outline as the ring between the box grown and shrunk by half of it:
              // what the stroke covers, without running the stroker over the corners.
              constexpr double half = 0.55;
              QPainterPath ring = roundRect(at.adjusted(-half, -half, half, half), 3.5 + half);
              ring.addPath(roundRect(at.adjusted(half, half, -half, -half), 3.5 - half));
              ring.setFillRule(Qt::OddEvenFill);
              sp.fillPath(ring, c);
          });
    const QColor textColor = outline ? c : Palette::background(theme);
    QString label = ChartLayout::priceLabel(tag.price);
    if (tag.edge > 0)
        label.prepend(QStringLiteral("▲ "));
    else if (tag.edge < 0)
        label.prepend(QStringLiteral("▼ "));
    text(p, label, f.width - f.axisW / 2, tag.ty, Anchor::center, 10, heavy, textColor);
}

// One device pixel column's bar: the union of the bars' rectangles that fall in it.
struct BarSpan {
    double top = 1e300;
    double bottom = -1e300;
};
using BarColumns = std::pair<const std::vector<BarSpan>*, QColor>;

// Fills column k of each set over [k, k + 1) / dpr × [top, bottom), without antialiasing, the
// later sets over the earlier: blended by hand where the painter allows, as the rectangles'
// fills would give them; filled one by one, every bar costs a one-pixel span per row.
void fillBarColumns(QPainter& p, double dpr, const std::array<BarColumns, 2>& sets) {
    if (!blendsByHand(p)) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& [cols, col] : sets) {
            for (int k = 0; k < int(cols->size());) {
                const BarSpan span = (*cols)[std::size_t(k)];
                int end = k + 1;
                while (end < int(cols->size()) && (*cols)[std::size_t(end)].top == span.top &&
                       (*cols)[std::size_t(end)].bottom == span.bottom)
                    ++end;
                if (span.top < span.bottom)
                    p.fillRect(QRectF(QPointF(k / dpr, span.top), QPointF(end / dpr, span.bottom)),
                               col);
                k = end;
            }
        }
        p.restore();
        return;
    }
    const QTransform t = p.deviceTransform();
    // The device pixels a rectangle's aliased fill covers: its mapped edges rounded.
    const auto devX = [&](double x) { return qRound(t.m11() * x + t.dx()); };
    const auto devY = [&](double y) { return qRound(t.m22() * y + t.dy()); };
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    int top = left;
    int bottom = right;
    for (const auto& [cols, col] : sets) {
        for (int k = 0; k < int(cols->size()); ++k) {
            const BarSpan& span = (*cols)[std::size_t(k)];
            if (!(span.top < span.bottom))
                continue;
            left = std::min(left, devX(k / dpr));
            right = std::max(right, devX((k + 1) / dpr));
            top = std::min(top, devY(span.top));
            bottom = std::max(bottom, devY(span.bottom));
        }
    }
    if (left >= right || top >= bottom)
        return;
    const HandBlend blend(p, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    const QRect area = blend.bounds();
    if (area.isEmpty())
        return;
    for (const auto& [cols, col] : sets) {
        const QRgb src = qPremultiply(col.rgba());
        LastBlend kept;
        for (int k = 0; k < int(cols->size()); ++k) {
            const BarSpan& span = (*cols)[std::size_t(k)];
            if (!(span.top < span.bottom))
                continue;
            const int x0 = std::max(devX(k / dpr), area.left()) - area.left();
            const int x1 = std::min(devX((k + 1) / dpr), area.right() + 1) - area.left();
            const int y0 = std::max(devY(span.top), area.top());
            const int y1 = std::min(devY(span.bottom), area.bottom() + 1);
            for (int y = y0; y < y1; ++y) {
                QRgb* row = blend.row(y);
                for (int x = x0; x < x1; ++x)
                    row[x] = kept.blend(src, row[x]);
            }
        }
    }
}

struct Verticals {
    const QVector<QLineF>* lines;
    QColor color;
    double width;
};

// Vertical lines with flat caps, antialiased, in order: where the painter allows, each line's
// coverage (the area of its rectangle over each device pixel) is blended by hand; stroked one
// by one, a day of density columns cost more than anything else in the body.
void strokeVerticals(QPainter& p, std::initializer_list<Verticals> sets) {
    const QTransform t = p.deviceTransform();
    const bool direct =
        blendsByHand(p) && p.testRenderHint(QPainter::Antialiasing) &&
        // Lines under a device pixel wide the raster engine draws its own way; the coverage
        // below is worked out for lines at most a few pixels wide, as columns are.
        std::all_of(sets.begin(), sets.end(), [&](const Verticals& set) {
            return set.width * t.m11() >= 1 && set.width * t.m11() <= 6;
        });
    if (!direct) {
        for (const Verticals& set : sets) {
            p.setPen(pen(set.color, set.width));
            p.drawLines(*set.lines);
        }
        return;
    }
    const double scale = t.m11();
    struct Box {
        double left, right, top, bottom;
    };
    const auto boxOf = [&](const QLineF& l, double width) {
        const double x = scale * l.x1() + t.dx();
        const double half = scale * width / 2;
        const double y0 = scale * l.y1() + t.dy();
        const double y1 = scale * l.y2() + t.dy();
        return Box{x - half, x + half, std::min(y0, y1), std::max(y0, y1)};
    };
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = left;
    double bottom = right;
    for (const Verticals& set : sets) {
        for (const QLineF& l : *set.lines) {
            const Box b = boxOf(l, set.width);
            left = std::min(left, b.left);
            right = std::max(right, b.right);
            top = std::min(top, b.top);
            bottom = std::max(bottom, b.bottom);
        }
    }
    if (!(left < right && top < bottom))
        return;
    const HandBlend blend(p, QRect(QPoint(int(std::floor(left)), int(std::floor(top))),
                                   QPoint(int(std::ceil(right)) - 1, int(std::ceil(bottom)) - 1)));
    const QRect area = blend.bounds();
    if (area.isEmpty())
        return;
    for (const Verticals& set : sets) {
        const QRgb src = qPremultiply(set.color.rgba());
        for (const QLineF& l : *set.lines) {
            const Box b = boxOf(l, set.width);
            if (b.bottom > b.top)
                blendBox(blend, b.left, b.top, b.right, b.bottom, src);
        }
    }
}

void drawOneCandle(QPainter& p, const ChartDrawContext& c, int i) {
    const ChartFrame& f = c.frame;
    const Bar& bar = f.bars[std::size_t(i)];
    const double x = f.xOf(i);
    const bool rising = bar.o <= bar.c;
    const QColor col = rising ? Palette::positive(c.theme) : Palette::negative(c.theme);
    line(p, x, f.yOf(bar.h), x, f.yOf(bar.l), pen(col, 1));
    const double w = std::max(bodyWidthOf(f), 1.6);
    const double top = f.yOf(std::max(bar.o, bar.c));
    const double h = std::max(f.yOf(std::min(bar.o, bar.c)) - top, 1.0);
    const QPainterPath body = roundRect(QRectF(x - w / 2, top, w, h), std::min(w / 3, 1.0));
    if (ChartPanel::isLive(bar)) {
        p.fillPath(body, op(Palette::background(c.theme), 0.55));
        p.strokePath(body, pen(col, 1.2));
        circle(p, x, f.yOf(bar.c), 4.4, Palette::textPrimary(c.theme));
    } else {
        p.fillPath(body, col);
    }
}

} // namespace

// Half the line of a tick label (medium 10.2).
constexpr double tickLabelHalfHeight = 6.5;

QString tickLabel(double v, double step) {
    return QString::number(v, 'f', step >= 1 ? 0 : 1);
}

bool candleMode(const ChartFrame& f) {
    return bodyWidthOf(f) >= 1.5;
}

std::vector<bool> tickLabelsShown(const ChartFrame& f) {
    std::vector<bool> out;
    out.reserve(f.priceTicks.size());
    for (const double v : f.priceTicks) {
        const double y = f.yOf(v);
        // Clear of every drawn tag by half the tag and half the label's line.
        const bool underTag = std::any_of(f.tags.begin(), f.tags.end(), [&](const ChartTag& t) {
            const double half = t.style == ChartTagStyle::price ? 9 : 8.5;
            return t.shown && std::abs(t.ty - y) < half + tickLabelHalfHeight;
        });
        out.push_back(!underTag);
    }
    return out;
}

void drawBackground(QPainter& p, const ChartDrawContext& c) {
    p.fillRect(QRectF(0, 0, c.frame.width, c.frame.height), backgroundColor(c.theme));
}

void drawGrid(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const double plotRight = f.plotRight();
    const QPen grid = pen(Palette::gridLine(c.theme), 1);
    for (const double v : f.priceTicks)
        line(p, 0, f.yOf(v), plotRight, f.yOf(v), grid);
    const double labelY = f.height - 11;
    if (f.startDayLabel)
        text(p, *f.startDayLabel, 6, labelY, Anchor::leading, 10, bold,
             Palette::textSecondary(c.theme));
    const QPen dayPen = pen(op(Palette::muted(c.theme), 0.55), 1.2);
    const QPen markPen = pen(op(Palette::gridLine(c.theme), 0.7), 1);
    for (const ChartLayout::TimeTick& m : f.timeMarks) {
        line(p, m.x, f.top, m.x, f.timeTop(), m.isDay ? dayPen : markPen);
        if (m.x > 8 && m.x < plotRight - 8 &&
            (!f.startDayLabel ||
             ChartLayout::timeLabelClearOfStart(m.x, m.label, *f.startDayLabel))) {
            text(p, m.label, m.x, labelY, Anchor::center, 10, m.isDay ? bold : medium,
                 m.isDay ? Palette::textSecondary(c.theme) : Palette::muted(c.theme));
        }
    }
}

void drawBreaks(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const QPen dashed = pen(op(Palette::muted(c.theme), 0.5), 1, 2, 4);
    for (const double b : f.breaks) {
        const double x = f.pitch * (b + 0.5);
        line(p, x, f.top, x, f.timeTop(), dashed);
    }
}

void drawZones(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const double plotRight = f.plotRight();
    const double bottom = f.priceBottom();
    for (const ChartLevel& level : f.inside) {
        const double y = f.yOf(level.price);
        if (level.kind == ChartLevelKind::long_ && y > f.top) {
            p.fillRect(QRectF(QPointF(0, f.top), QPointF(plotRight, std::min(y, bottom))),
                       op(Palette::positive(c.theme), 0.055));
        } else if (level.kind == ChartLevelKind::short_ && y < bottom) {
            p.fillRect(QRectF(QPointF(0, std::max(y, f.top)), QPointF(plotRight, bottom)),
                       op(Palette::negative(c.theme), 0.055));
        }
    }
    const auto entry =
        std::find_if(c.input.orders.begin(), c.input.orders.end(),
                     [](const ChartOrder& o) { return o.kind == ChartOrderKind::entry; });
    if (entry == c.input.orders.end())
        return;
    double x0 = 0;
    if (entry->t) {
        if (const std::optional<double> x = f.xForTime(*entry->t))
            x0 = *x;
    }
    for (const ChartOrder& order : c.input.orders) {
        if (order.kind != ChartOrderKind::stop && order.kind != ChartOrderKind::target)
            continue;
        const double ya = f.yOf(entry->price);
        const double yb = f.yOf(order.price);
        const double bandTop = std::max(std::min(ya, yb), f.top);
        const double bandBottom = std::min(std::max(ya, yb), bottom);
        if (bandTop < bandBottom && x0 < plotRight) {
            p.fillRect(QRectF(QPointF(x0, bandTop), QPointF(plotRight, bandBottom)),
                       op(order.kind == ChartOrderKind::stop ? Palette::negative(c.theme)
                                                             : Palette::positive(c.theme),
                          0.085));
        }
    }
}

std::vector<PriceLine> priceLines(const ChartFrame& f, const std::vector<ChartOrder>& orders) {
    const double plotRight = f.plotRight();
    std::vector<PriceLine> out;
    std::vector<bool> dashed;
    out.reserve(f.inside.size() + orders.size());
    for (const ChartLevel& level : f.inside) {
        out.push_back({f.yOf(level.price), 0, plotRight, true});
        dashed.push_back(true);
    }
    for (const ChartOrder& order : orders) {
        PriceLine line{f.yOf(order.price), 0, plotRight, true};
        line.drawn = line.y >= f.top - 1 && line.y <= f.priceBottom() + 1;
        if (order.t) {
            if (const std::optional<double> x = f.xForTime(*order.t))
                line.from = *x;
        }
        out.push_back(line);
        dashed.push_back(order.kind == ChartOrderKind::trail ||
                         order.kind == ChartOrderKind::stopInit);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!dashed[i] || !out[i].drawn)
            continue;
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            if (out[j].drawn && out[j].from < out[j].to &&
                std::abs(out[j].y - out[i].y) < lineMergeDistance)
                out[i].to = std::min(out[i].to, out[j].from);
        }
    }
    return out;
}

void drawLevels(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const std::vector<PriceLine> lines = priceLines(f, c.input.orders);
    for (std::size_t i = 0; i < f.inside.size(); ++i) {
        const PriceLine& l = lines[i];
        if (!(l.from < l.to))
            continue;
        const QColor col = color(f.inside[i].kind, c.theme);
        const bool trend = isTrend(f.inside[i].kind);
        line(p, l.from, l.y, l.to, l.y, pen(op(col, 0.92), 1.15, trend ? 9 : 5, trend ? 5 : 4));
    }
}

void drawCaptions(QPainter& p, const ChartDrawContext& c) {
    const double right = c.frame.plotRight() - 5;
    const int dpi = p.device()->logicalDpiY();
    for (const ChartCaption& caption : c.frame.captions) {
        const double size = ChartLayout::captionSize(caption);
        const double end = right - caption.shift;
        // A backing in the chart's colour keeps the name readable over candles, trade marks and
        // the other lines that pass under it.
        const double w = font(size, heavy, dpi).metrics.horizontalAdvance(caption.text);
        p.fillPath(roundRect(QRectF(end - w - 3, caption.y - 6.5, w + 6, 13), 3),
                   op(Palette::background(c.theme), 0.85));
        const QColor col = caption.role.kind == ChartTagRole::Kind::order
                               ? op(color(caption.role.order, c.theme), 0.9)
                               : op(color(caption.role.level, c.theme), 0.85);
        text(p, caption.text, end, caption.y, Anchor::trailing, size, heavy, col);
    }
}

void drawCandles(QPainter& p, const ChartDrawContext& c, int from, int to) {
    const ChartFrame& f = c.frame;
    if (!candleMode(f)) {
        const int g = ChartDensity::groupSize(f.pitch);
        drawDensityColumns(p, c, from / g, (to + g - 1) / g);
        return;
    }
    for (int i = std::max(from, 0); i < std::min(to, int(f.bars.size())); ++i)
        drawOneCandle(p, c, i);
}

void drawDensityColumns(QPainter& p, const ChartDrawContext& c, int fromColumn, int toColumn) {
    const ChartFrame& f = c.frame;
    const int g = ChartDensity::groupSize(f.pitch);
    const std::vector<ChartDensity::Column> cols =
        ChartDensity::columns(f.bars, f.timeSlots, f.pitch);
    // Four line lists stroked once each, however many columns.
    QVector<QLineF> upWicks, downWicks, upBodies, downBodies;
    for (int k = std::max(fromColumn, 0); k < std::min(toColumn, int(cols.size())); ++k) {
        const ChartDensity::Column& col = cols[std::size_t(k)];
        const double x = f.pitch * (col.center + 0.5);
        const bool rising = col.o <= col.c;
        const double yLow = f.yOf(std::min(col.o, col.c));
        const double yHigh = f.yOf(std::max(col.o, col.c));
        (rising ? upWicks : downWicks).append(QLineF(x, f.yOf(col.h), x, f.yOf(col.l)));
        const double b0 = std::min(yLow - 0.8, yHigh);
        (rising ? upBodies : downBodies).append(QLineF(x, b0, x, std::max(b0 + 0.8, yLow)));
    }
    const double wickW = std::min(std::max(f.pitch * g * 0.6, 0.5), 1.0);
    const double bodyW = std::min(std::max(f.pitch * g * 0.85, 0.9), 1.5);
    strokeVerticals(p, {{&upWicks, Palette::positive(c.theme), wickW},
                        {&downWicks, Palette::negative(c.theme), wickW},
                        {&upBodies, Palette::positive(c.theme), bodyW},
                        {&downBodies, Palette::negative(c.theme), bodyW}});
}

void drawPanel(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    if (!(f.paneH > 0) || !f.series)
        return;
    const ChartPanel::Series& s = *f.series;
    const double plotRight = f.plotRight();
    const double priceBottom = f.priceBottom();
    const double paneTop = priceBottom + 1;
    const double paneBottom = f.timeTop();
    double bw = f.pitch * 0.68;
    bw = bw >= 1.5 ? std::max(bw, 1.6) : std::max(f.pitch * 0.85, 0.5);
    line(p, 0, priceBottom + 0.5, f.width, priceBottom + 0.5,
         pen(Palette::overlay(day(c.theme) ? 0.18 : 0.14, c.theme), 0.7));
    const double labelX = f.width - 5;
    const int n = std::min(int(s.values.size()), int(f.bars.size()));
    // Axis-aligned bars filled without antialiasing. Bars that share a device pixel column are
    // merged into one span per colour first (the union of rectangles on a common base line),
    // which is what painting them one by one would give, at a day of bars' cost.
    const double dpr = p.device()->devicePixelRatioF();
    const int columns = int(std::ceil(plotRight * dpr)) + 2;
    std::vector<BarSpan> upCols(std::size_t(std::max(columns, 0)));
    std::vector<BarSpan> downCols(upCols.size());
    const auto add = [&](std::vector<BarSpan>& cols, const QRectF& r) {
        const int from = std::max(int(std::lround(r.left() * dpr)), 0);
        const int to = std::min(std::max(int(std::lround(r.right() * dpr)), from + 1), columns);
        for (int k = from; k < to; ++k) {
            BarSpan& span = cols[std::size_t(k)];
            span.top = std::min(span.top, r.top());
            span.bottom = std::max(span.bottom, r.bottom());
        }
    };
    if (s.mode == ChartPanelMode::delta) {
        const double mid = (paneTop + paneBottom) / 2;
        const double half = std::max(f.paneH * 0.5 - 2, 0.0);
        line(p, 0, mid, plotRight, mid,
             pen(Palette::overlay(day(c.theme) ? 0.22 : 0.18, c.theme), 0.7));
        const QString amount = ChartPanel::compactAmount(s.scale);
        text(p, QStringLiteral("+") + amount, labelX, paneTop + 7, Anchor::trailing, 9, semibold,
             Palette::muted(c.theme));
        text(p, QStringLiteral("−") + amount, labelX, paneBottom - 6, Anchor::trailing, 9, semibold,
             Palette::muted(c.theme));
        text(p, QStringLiteral("0"), labelX, mid, Anchor::trailing, 9, semibold,
             Palette::muted(c.theme));
        for (int i = 0; i < n; ++i) {
            const std::optional<double>& v = s.values[std::size_t(i)];
            if (!v)
                continue;
            const double e = s.scale > 0 ? half * std::min(std::abs(*v) / s.scale, 1.0) : 0;
            const double h = std::max(e, 0.6);
            const double x = f.xOf(i);
            if (*v >= 0)
                add(upCols, QRectF(x - bw / 2, mid - e, bw, h));
            else
                add(downCols, QRectF(x - bw / 2, mid, bw, h));
        }
        fillBarColumns(p, dpr,
                       {{{&upCols, op(Palette::positive(c.theme), 0.88)},
                         {&downCols, op(Palette::negative(c.theme), 0.88)}}});
        const double cs = s.cumScale <= 1e-9 ? 1e-9 : s.cumScale;
        QPolygonF cum;
        for (int i = 0; i < std::min(int(s.cum.size()), n); ++i) {
            const std::optional<double>& v = s.cum[std::size_t(i)];
            if (v)
                cum.append(QPointF(f.xOf(i), mid - half * std::clamp(*v / cs, -1.0, 1.0)));
        }
        p.setPen(QPen(op(Palette::highlight(c.theme), 0.95), 1.15, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(cum);
    } else {
        text(p, ChartPanel::compactAmount(s.scale), labelX, paneTop + 7, Anchor::trailing, 9,
             semibold, Palette::muted(c.theme));
        for (int i = 0; i < n; ++i) {
            const std::optional<double>& v = s.values[std::size_t(i)];
            if (!v)
                continue;
            const double fh = s.scale > 0 && *v > 0
                                  ? std::max(f.paneH - 2, 0.0) * std::min(*v / s.scale, 1.0)
                                  : 0;
            const Bar& bar = f.bars[std::size_t(i)];
            add(bar.o <= bar.c ? upCols : downCols,
                QRectF(f.xOf(i) - bw / 2, paneBottom - fh, bw, std::max(fh, 0.6)));
        }
        fillBarColumns(p, dpr,
                       {{{&upCols, op(Palette::positive(c.theme), 0.85)},
                         {&downCols, op(Palette::negative(c.theme), 0.85)}}});
    }
    if (c.compact && c.cross) {
        if (const std::optional<QString> flow = ChartPanel::flowText(c.cross->bar)) {
            const double bwid = ChartLayout::textWidth(*flow, 9.6) + 12;
            const double left = plotRight / 2 < f.xOf(c.cross->index) ? 4 : plotRight - bwid - 4;
            const QPainterPath box = roundRect(QRectF(left, paneTop + 2, bwid, 15), 4);
            p.fillPath(box, Palette::cardRaised(c.theme));
            p.strokePath(box, pen(op(Palette::textPrimary(c.theme), 0.6), 0.6));
            text(p, *flow, left + bwid / 2, paneTop + 9.5, Anchor::center, 9.6, bold,
                 Palette::textPrimary(c.theme));
        }
    }
}

void drawTradeMarks(QPainter& p, const ChartDrawContext& c, std::optional<QRectF> within) {
    const ChartFrame& f = c.frame;
    if (f.bars.empty() || c.input.trades.empty())
        return;
    const double first = f.bars.front().t;
    const double end = f.bars.back().t + 60;
    for (const ChartTradeMark& mark : c.input.trades) {
        if (!(mark.openT >= first && mark.openT <= end))
            continue;
        const auto it = std::upper_bound(f.bars.begin(), f.bars.end(), mark.openT,
                                         [](double v, const Bar& b) { return v < b.t; });
        const int m = int(it - f.bars.begin()) - 1;
        const double frac = std::clamp((mark.openT - f.bars[std::size_t(m)].t) / 60, 0.0, 1.0);
        const double x = f.pitch * (f.slotOf(m) + frac);
        std::optional<double> xx;
        if (mark.exit && mark.closeT && *mark.closeT <= end)
            xx = f.xForTime(*mark.closeT);
        if (within && (std::max(x, xx.value_or(x)) + 8 < within->left() ||
                       std::min(x, xx.value_or(x)) - 8 > within->right()))
            continue;
        const QColor col = mark.win ? Palette::positive(c.theme) : Palette::negative(c.theme);
        const double ye = f.yOf(mark.entry);
        const QColor back = op(Palette::background(c.theme), 0.55);
        if (xx) {
            const double yx = f.yOf(*mark.exit);
            line(p, x, ye, *xx, yx, pen(op(col, 0.9), 1.3, 2, 2.5));
            stamp(p, QPointF(*xx, yx), {0, back.rgba(), col.rgba(), {}}, QSizeF(5, 5),
                  [&](QPainter& sp) { circle(sp, 0, 0, 5.6, back, pen(col, 1.4)); });
        }
        const QColor face = Palette::textPrimary(c.theme);
        stamp(p, QPointF(x, ye), {mark.isLong ? 1 : 2, face.rgba(), back.rgba(), {}}, QSizeF(7, 7),
              [&](QPainter& sp) {
                  const MarkShape& shape = markShape(mark.isLong);
                  sp.fillPath(shape.triangle, face);
                  sp.fillPath(shape.outline, back);
              });
    }
}

void drawOrders(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const std::vector<PriceLine> lines = priceLines(f, c.input.orders);
    for (std::size_t i = 0; i < c.input.orders.size(); ++i) {
        const ChartOrder& order = c.input.orders[i];
        const PriceLine& l = lines[f.inside.size() + i];
        if (!l.drawn)
            continue;
        const QColor col = color(order.kind, c.theme);
        switch (order.kind) {
        case ChartOrderKind::stopInit:
            if (l.from < l.to)
                line(p, l.from, l.y, l.to, l.y, pen(op(col, 0.8), 1, 3, 3));
            continue;
        case ChartOrderKind::trail:
            if (l.from < l.to)
                line(p, l.from, l.y, l.to, l.y, pen(col, 1.3, 1.5, 3.5, Qt::RoundCap));
            break;
        default:
            line(p, l.from, l.y, l.to, l.y, pen(col, 1.6));
            circle(p, l.from, l.y, 5.2, col);
            break;
        }
    }
}

void drawLivePrice(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    if (!f.price)
        return;
    const double y = f.yOf(*f.price);
    if (!(y >= f.top && y <= f.priceBottom()))
        return;
    line(p, 0, y, f.plotRight(), y, pen(op(Palette::textPrimary(c.theme), 0.9), 1.1));
    if (!f.bars.empty()) {
        const double x = f.xOf(int(f.bars.size()) - 1);
        circle(p, x, y, 12, op(Palette::textPrimary(c.theme), 0.18));
        circle(p, x, y, 5.6, Palette::textPrimary(c.theme));
    }
}

void drawAxisTags(QPainter& p, const ChartDrawContext& c, bool priceTag) {
    const ChartFrame& f = c.frame;
    p.setRenderHint(QPainter::Antialiasing);
    // The lines' names follow their tags, so they are drawn with them, over everything else.
    drawCaptions(p, c);
    const std::vector<bool> shown = tickLabelsShown(f);
    for (std::size_t i = 0; i < f.priceTicks.size(); ++i) {
        if (!shown[i])
            continue;
        const double v = f.priceTicks[i];
        text(p, tickLabel(v, f.tickStep), f.width - 5, f.yOf(v), Anchor::trailing, 10.2, medium,
             Palette::muted(c.theme));
    }
    const auto drawn = [&](const ChartTag& tag) {
        return tag.shown && (priceTag || tag.role.kind != ChartTagRole::Kind::price);
    };
    for (const ChartTag& tag : f.tags) {
        if (drawn(tag))
            drawTagLeader(p, f, tag, c.theme);
    }
    // The price tag last: always on top and whole.
    for (const bool price : {false, true}) {
        for (const ChartTag& tag : f.tags) {
            if (drawn(tag) && (tag.role.kind == ChartTagRole::Kind::price) == price)
                drawTag(p, f, tag, c.theme);
        }
    }
}

void drawPriceTag(QPainter& p, const ChartDrawContext& c) {
    for (const ChartTag& tag : c.frame.tags) {
        if (tag.role.kind == ChartTagRole::Kind::price)
            drawTag(p, c.frame, tag, c.theme);
    }
}

void drawCrosshair(QPainter& p, const ChartDrawContext& c) {
    if (!c.cross)
        return;
    const ChartFrame& f = c.frame;
    const double plotRight = f.plotRight();
    const double x = f.xOf(c.cross->index);
    const double y = f.yOf(c.cross->price);
    const QPen dashed = pen(op(Palette::textPrimary(c.theme), 0.8), 1, 1.5, 3);
    line(p, x, f.top, x, f.timeTop(), dashed);
    line(p, 0, y, plotRight, y, dashed);
    circle(p, x, y, 6.8, Palette::card(c.theme), pen(Palette::textPrimary(c.theme), 1.5));
    const QPen boxPen = pen(op(Palette::textPrimary(c.theme), 0.8), 0.8);
    const QPainterPath priceBox = roundRect(QRectF(plotRight + 2, y - 9, f.axisW - 4, 18), 4.5);
    p.fillPath(priceBox, Palette::cardRaised(c.theme));
    p.strokePath(priceBox, boxPen);
    const double rounded = std::round(c.cross->price * 10) / 10;
    text(p, ChartLayout::priceLabel(rounded), f.width - f.axisW / 2, y, Anchor::center, 10.4, heavy,
         Palette::textPrimary(c.theme));
    const QString when = ChartReadoutText::barDateTime(c.cross->bar.t);
    const double bw = std::max(ChartLayout::textWidth(when, 10.4) + 14, 52.0);
    const double cx = std::min(std::max(x, bw / 2), plotRight - bw / 2);
    const QPainterPath timeBox = roundRect(QRectF(cx - bw / 2, f.timeTop() + 2, bw, 17), 4.5);
    p.fillPath(timeBox, Palette::cardRaised(c.theme));
    p.strokePath(timeBox, boxPen);
    text(p, when, cx, f.timeTop() + 10.5, Anchor::center, 10.4, heavy,
         Palette::textPrimary(c.theme));
}

void drawCanvas(QPainter& p, const ChartDrawContext& c) {
    p.setRenderHint(QPainter::Antialiasing);
    drawBackground(p, c);
    drawGrid(p, c);
    drawBreaks(p, c);
    drawZones(p, c);
    drawLevels(p, c);
    drawCandles(p, c, 0, int(c.frame.bars.size()));
    drawPanel(p, c);
    if (c.showTrades)
        drawTradeMarks(p, c);
    drawOrders(p, c);
    drawLivePrice(p, c);
    drawAxisTags(p, c, true);
    drawCrosshair(p, c);
}

QColor backgroundColor(ThemeID theme) {
    return op(Palette::background(theme), 0.55);
}

void drawBody(QPainter& p, const ChartDrawContext& c, bool background) {
    p.setRenderHint(QPainter::Antialiasing);
    if (background)
        drawBackground(p, c);
    drawGrid(p, c);
    drawBreaks(p, c);
    drawZones(p, c);
    drawLevels(p, c);
    const int n = int(c.frame.bars.size());
    drawCandles(p, c, 0, candleMode(c.frame) ? n - 1 : lastGroupStart(c.frame));
    drawPanel(p, c);
    if (c.showTrades)
        drawTradeMarks(p, c);
    drawOrders(p, c);
}

QRectF axisColumn(const ChartFrame& f) {
    double left = f.plotRight() - 4;
    // The names beside the tags, with their backings; the width estimate is generous.
    for (const ChartCaption& caption : f.captions)
        left =
            std::min(left, f.plotRight() - 5 - caption.shift - ChartLayout::captionWidth(caption));
    return QRectF(QPointF(std::floor(std::max(left, 0.0)), 0),
                  QPointF(std::ceil(f.width), f.height));
}

QRectF liveColumn(const ChartFrame& f) {
    const int n = int(f.bars.size());
    if (n == 0)
        return {};
    double left = 0;
    double right = 0;
    if (candleMode(f)) {
        const double x = f.xOf(n - 1);
        const double w = std::max(bodyWidthOf(f), 1.6);
        left = x - w / 2 - 1;
        right = x + w / 2 + 1;
    } else {
        const int first = lastGroupStart(f);
        const double x = f.pitch * ((f.slotOf(first) + f.slotOf(n - 1)) / 2 + 0.5);
        left = x - 1.5;
        right = x + 1.5;
    }
    left = std::max(left, 0.0);
    right = std::min(right, f.plotRight());
    return QRectF(QPointF(std::floor(left), std::floor(f.top - 1)),
                  QPointF(std::ceil(right), std::ceil(f.priceBottom() + 1)));
}

void drawLiveColumn(QPainter& p, const ChartDrawContext& c) {
    const ChartFrame& f = c.frame;
    const int n = int(f.bars.size());
    if (n == 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(liveColumn(f));
    if (candleMode(f)) {
        drawOneCandle(p, c, n - 1);
    } else {
        const int g = ChartDensity::groupSize(f.pitch);
        drawDensityColumns(p, c, (n - 1) / g, (n - 1) / g + 1);
    }
    // What lies above the candles there: only the marks that reach into the column.
    if (c.showTrades)
        drawTradeMarks(p, c, liveColumn(f));
    drawOrders(p, c);
    p.setClipping(false);
}

std::optional<QRectF> liveStrip(const ChartFrame& f) {
    std::optional<QRectF> out;
    const auto unite = [&](const QRectF& r) { out = out ? out->united(r) : r; };
    if (f.price) {
        const double y = f.yOf(*f.price);
        if (y >= f.top && y <= f.priceBottom())
            unite(QRectF(0, y - 7, f.plotRight(), 14));
    }
    if (!out)
        return std::nullopt;
    return QRectF(QPointF(std::floor(out->left()), std::floor(out->top())),
                  QPointF(std::ceil(out->right()), std::ceil(out->bottom())));
}

void drawLiveStrip(QPainter& p, const ChartDrawContext& c) {
    p.setRenderHint(QPainter::Antialiasing);
    drawLivePrice(p, c);
}

void drawCrosshairLayer(QPainter& p, const ChartDrawContext& c) {
    if (!c.cross)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The compact form's flow box sits in the pane; painted here so it moves with the crosshair.
    if (c.compact && c.frame.paneH > 0 && c.frame.series) {
        if (const std::optional<QString> flow = ChartPanel::flowText(c.cross->bar)) {
            const ChartFrame& f = c.frame;
            const double paneTop = f.priceBottom() + 1;
            const double bwid = ChartLayout::textWidth(*flow, 9.6) + 12;
            const double left =
                f.plotRight() / 2 < f.xOf(c.cross->index) ? 4 : f.plotRight() - bwid - 4;
            const QPainterPath box = roundRect(QRectF(left, paneTop + 2, bwid, 15), 4);
            p.fillPath(box, Palette::cardRaised(c.theme));
            p.strokePath(box, pen(op(Palette::textPrimary(c.theme), 0.6), 0.6));
            text(p, *flow, left + bwid / 2, paneTop + 9.5, Anchor::center, 9.6, bold,
                 Palette::textPrimary(c.theme));
        }
    }
    drawCrosshair(p, c);
}

} // namespace ChartDraw
