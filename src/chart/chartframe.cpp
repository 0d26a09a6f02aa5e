/*
 * Turns a window of bars into finished chart geometry. ChartLayout::frame settles the price range
 * and axis width first, then the slots and pane height, then the tags, the captions and finally
 * the time marks, and gives nothing when the area is too small. The order matters: captions follow
 * the tags' final places, and the pitch needs both the axis width and the slot total. Across,
 * positions are slots times pitch, with long gaps in time squeezed; the lookups in ChartFrame use
 * the same slots, so pointer and drawing agree.
 */
#include "chart/chartframe.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr double timeAxisLabelSize = 10;

QDateTime moment(double t) {
    // Bar times are finite epoch seconds; anything else is kept in range rather than converted.
    const double ms = std::clamp(t * 1000.0, -8.64e15, 8.64e15);
    // std::clamp hands NaN back, since its comparisons are false for it, so NaN becomes zero here
    // before the integer cast, which is undefined for NaN.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::isnan(ms) ? 0 : ms), utcZone());
}

// Whole minutes between two bar times, half away from zero.
double minuteGap(double from, double to) {
    return std::round((to - from) / 60);
}

} // namespace

// The last bar is compared more loosely than the rest: by time, volume fields and delta() alone. A
// live tick that moves only its prices can therefore leave two lists equal, so equality here does
// not mean the candles are the same.
bool ChartBars::operator==(const ChartBars& other) const {
    if (size() != other.size())
        return false;
    if (empty())
        return true;
    // The emptiness test above is needed first, because end() - 1 is invalid on an empty list.
    if (!std::equal(begin(), end() - 1, other.begin()))
        return false;
    const Bar& a = back();
    const Bar& b = other.back();
    return a.t == b.t && a.v == b.v && a.vKnown == b.vKnown && a.delta() == b.delta();
}

// Outside the slot list the index serves as its own slot, as if the bars had no gaps.
double ChartFrame::slotOf(int i) const {
    return i >= 0 && std::size_t(i) < timeSlots.size() ? timeSlots[std::size_t(i)] : double(i);
}

// Finds the bar whose centre is nearest to x by binary search, which relies on the slots rising
// with the index. A negative x gives the first bar and an x past the end gives the last one.
std::optional<int> ChartFrame::indexAtX(double x) const {
    if (bars.empty() || !(pitch > 0) || std::isnan(x))
        return std::nullopt;
    if (bars.size() == 1)
        return 0;
    // A bar's centre lies at (slot + 0.5) × pitch, so this turns x back into a slot: with a pitch
    // of 10, x = 35 gives 3.
    const double c = x / pitch - 0.5;
    int lo = 0;
    int hi = int(bars.size()); // first index whose slot ≥ c, bars.size() when none
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (slotOf(mid) >= c)
            hi = mid;
        else
            lo = mid + 1;
    }
    int i = std::min(lo, int(bars.size()) - 1);
    if (lo >= int(bars.size()))
        return i;
    // A tie goes to the left bar: with slots 0, 1, 3 and c = 2, both neighbours are 1 away and
    // index 1 is returned.
    if (i > 0 && std::abs(slotOf(i - 1) - c) <= std::abs(slotOf(i) - c))
        return i - 1;
    return i;
}

// The negated comparison also turns away a NaN time. The search below needs the bars in ascending
// time order.
std::optional<double> ChartFrame::xForTime(double t) const {
    if (bars.empty() || !(t >= bars.front().t))
        return std::nullopt;
    // The last bar with time ≤ t.
    const auto it = std::upper_bound(bars.begin(), bars.end(), t,
                                     [](double v, const Bar& bar) { return v < bar.t; });
    const int i = int(it - bars.begin()) - 1;
    // The fraction runs over one minute and then stops, so a time inside a gap, or after the last
    // bar, stays at the right edge of the bar before it. With a pitch of 10 and a bar at slot 2,
    // 30 seconds in gives x = 25.
    const double f = std::clamp((t - bars[std::size_t(i)].t) / 60, 0.0, 1.0);
    return (slotOf(i) + f) * pitch;
}

namespace ChartLayout {

// Gaps of up to 8 minutes keep their true length and longer ones shrink to 2 slots. Gaps of 1, 5
// and 60 minutes give slots 0, 1, 6, 8 and a total of 9.
Slots timeSlots(const std::vector<Bar>& bars) {
    Slots out;
    out.timeSlots.reserve(bars.size());
    double slot = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i > 0) {
            const double g = minuteGap(bars[i - 1].t, bars[i].t);
            // The lower bound of 1 keeps bars with equal or reversed times from landing on one
            // another, so the slots strictly increase.
            slot += g < 9 ? std::max(g, 1.0) : 2;
        }
        out.timeSlots.push_back(slot);
    }
    // The extra slot is the width of the last bar itself.
    out.total = bars.empty() ? 0 : slot + 1;
    return out;
}

std::vector<double> breaks(const std::vector<Bar>& bars, const std::vector<double>& slotList) {
    std::vector<double> out;
    for (std::size_t i = 1; i < bars.size() && i < slotList.size(); ++i) {
        // Must stay in step with timeSlots: over 8 whole minutes is exactly the case squeezed to 2
        // slots there. The result is in slots, not points; slots 6 and 8 give a break at 7.
        if (minuteGap(bars[i - 1].t, bars[i].t) > 8)
            out.push_back((slotList[i - 1] + slotList[i]) / 2);
    }
    return out;
}

// Picks the smallest listed number of minutes whose labels stand at least minSpacing apart. With a
// pitch of 4 and a spacing of 52, 10 minutes give 40 and fail, 15 give 60 and win.
int timeStep(double pitch, double minSpacing) {
    static constexpr int steps[] = {2, 5, 10, 15, 30, 60, 120, 240, 360, 480, 720, 1440};
    if (pitch >= minSpacing)
        return 1;
    for (const int m : steps) {
        if (m * pitch >= minSpacing)
            return m;
    }
    // Even a whole day may be narrower than the spacing; timeMarks checks the distance between
    // regular marks separately.
    return 1440;
}

TimeMarks timeMarks(const std::vector<Bar>& bars, const std::vector<double>& slotList, double pitch,
                    double minSpacing) {
    TimeMarks out;
    if (bars.empty() || !(pitch > 0))
        return out;
    out.timeStep = timeStep(pitch, minSpacing);
    const auto slotAt = [&](std::size_t i) {
        return i < slotList.size() ? slotList[i] : double(i);
    };
    const QTimeZone& zone = tashkentZone();
    const DateFormatter& hhmm = cachedFormatter(QStringLiteral("HH:mm"), zone, posixLocale());
    // Starts one spacing left of zero, so the first regular mark is never refused for distance.
    double lastX = -minSpacing;
    // Weighs one minute as a mark. Calls must come from left to right, since lastX remembers only
    // the latest mark.
    const auto consider = [&](int index, double t, double slot) {
        // Seconds since Tashkent midnight (UTC+5, no daylight saving), taken in floating point so
        // a wild time never reaches an integer conversion.
        const double s = std::fmod(std::fmod(std::floor(t) + 18000, 86400) + 86400, 86400);
        const double x = (slot + 0.5) * pitch;
        if (s > 59) {
            const double minute = std::floor(s / 60);
            // The step is counted from Tashkent midnight, so marks stay on the same clock times as
            // the window scrolls. The distance is tested too, because squeezed gaps can bring two
            // round times close together.
            if (std::fmod(minute, out.timeStep) == 0 && x - lastX >= minSpacing) {
                out.marks.push_back({index, t, x, hhmm.format(moment(t)), false});
                lastX = x;
            }
        } else {
            // The first minute of a day is marked whatever the step, and the mark before it gives
            // way when nearer than 0.7 of the spacing: 36.4 points for a spacing of 52.
            if (!out.marks.empty() && x - lastX < 0.7 * minSpacing)
                out.marks.pop_back();
            out.marks.push_back({index, t, x, weekdayDateText(moment(t), zone), true});
            lastX = x;
        }
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        consider(int(i), bars[i].t, slotAt(i));
        if (i + 1 < bars.size()) {
            const double g = minuteGap(bars[i].t, bars[i + 1].t);
            // These gaps keep their true width, so minutes without a bar still have a place and
            // may carry a label; a gap of 5 offers 4 of them. They take the index of the bar
            // before the gap.
            if (g >= 2 && g <= 8) {
                for (int k = 1; k < int(g); ++k)
                    consider(int(i), bars[i].t + 60.0 * k, slotAt(i) + k);
            }
        }
    }
    out.startDayLabel = weekdayDateText(moment(bars.front().t), zone);
    const auto firstDay =
        std::find_if(out.marks.begin(), out.marks.end(), [](const TimeTick& m) { return m.isDay; });
    // The same day is already named close to the left edge, so a second copy at the start would
    // only repeat it.
    if (firstDay != out.marks.end() && firstDay->x < minSpacing + 28 &&
        firstDay->label == *out.startDayLabel) {
        out.startDayLabel.reset();
    } else if (firstDay != out.marks.end() &&
               !timeLabelClearOfStart(firstDay->x, firstDay->label, *out.startDayLabel)) {
        // A new day's label that would stand under the start label wins over it, and takes its
        // place: otherwise the new day's hours would read as the first day's.
        out.startDayLabel = firstDay->label;
    }
    if (out.startDayLabel) {
        // The first time mark that would run into the start label is removed; day marks are left
        // alone.
        const double limit = textWidth(*out.startDayLabel, timeAxisLabelSize) + 16;
        const auto regular =
            std::find_if(out.marks.begin(), out.marks.end(),
                         [&](const TimeTick& m) { return !m.isDay && m.x < limit; });
        if (regular != out.marks.end())
            out.marks.erase(regular);
    }
    return out;
}

// Chooses which tags stay and how tightly they stand. All three gaps are tried before each further
// level is given up, so tags are tightened before they are dropped. Order tags are never dropped.
TagPlan planTags(const std::vector<ChartTag>& tags, std::optional<double> anchor, double ref,
                 double top, double bottom) {
    constexpr double tagH = 17;
    constexpr double anchorH = 18;
    TagPlan plan;
    plan.kept.assign(tags.size(), true);
    std::vector<std::size_t> levels;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].role.kind == ChartTagRole::Kind::level)
            levels.push_back(i);
    }
    // Levels farthest from ref come first and so are dropped first; the stable sort settles equal
    // distances by input order.
    std::stable_sort(levels.begin(), levels.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(tags[a].y - ref) > std::abs(tags[b].y - ref);
    });
    std::size_t count = tags.size();
    for (std::size_t dropped = 0;; ++dropped) {
        for (const double g : {2.0, 1.0, 0.5}) {
            if (tagsFit(count, anchor, tagH, g, anchorH, top, bottom)) {
                plan.gap = g;
                return plan;
            }
        }
        // With no level left to drop, the tightest gap is returned even though the order tags do
        // not fit.
        if (dropped == levels.size()) {
            plan.gap = 0.5;
            return plan;
        }
        plan.kept[levels[dropped]] = false;
        --count;
    }
}

double captionSize(const ChartCaption& caption) {
    return caption.role.kind == ChartTagRole::Kind::order ? 8.6 : 9.2;
}

double captionWidth(const ChartCaption& caption) {
    return textWidth(caption.text, captionSize(caption)) * 1.3 + 6;
}

// Places names in the order given, so an earlier wish has the first claim. Each tries its
// preferred side of the line and then the other; after that a wish without keep gets no spot,
// while one with keep is moved sideways. Results match the wishes by index.
std::vector<std::optional<CaptionSpot>> placeCaptions(const std::vector<CaptionWish>& wishes,
                                                      double top, double bottom) {
    std::vector<std::optional<CaptionSpot>> out(wishes.size());
    std::vector<std::size_t> placed;
    // The first placed name that the wish `i` would cover at (cy, shift), if any.
    const auto inTheWay = [&](std::size_t i, double cy,
                              double shift) -> std::optional<std::size_t> {
        for (const std::size_t j : placed) {
            const CaptionSpot& other = *out[j];
            // Two names overlap across unless one starts at least captionGap after the other ends.
            const bool across = shift < other.shift + wishes[j].width + captionGap &&
                                other.shift < shift + wishes[i].width + captionGap;
            if (across && std::abs(other.y - cy) < captionHeight)
                return j;
        }
        return std::nullopt;
    };
    const auto within = [&](double cy) {
        return cy - captionHeight / 2 >= top && cy + captionHeight / 2 <= bottom;
    };
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        const double side = wishes[i].below ? 1 : -1;
        const double own = wishes[i].lineY + side * captionOffset;
        for (const double cy : {own, wishes[i].lineY - side * captionOffset}) {
            if (within(cy) && !inTheWay(i, cy, 0)) {
                out[i] = CaptionSpot{cy, 0};
                break;
            }
        }
        if (!out[i] && wishes[i].keep) {
            const double other = wishes[i].lineY - side * captionOffset;
            // The row is fixed before any sideways move. The inner maximum matters when the area
            // is lower than one caption: std::clamp needs its upper bound to be no less than its
            // lower one.
            const double cy =
                within(own) ? own
                : within(other)
                    ? other
                    : std::clamp(own, top + captionHeight / 2,
                                 std::max(bottom - captionHeight / 2, top + captionHeight / 2));
            double shift = 0;
            // Each step moves past one placed name, so this ends.
            while (const std::optional<std::size_t> j = inTheWay(i, cy, shift))
                shift = out[*j]->shift + wishes[*j].width + captionGap;
            // Only the shift was searched, so a kept name can move far sideways but never leaves
            // its row.
            out[i] = CaptionSpot{cy, shift};
        }
        if (out[i])
            placed.push_back(i);
    }
    return out;
}

bool timeLabelClearOfStart(double x, const QString& label, const QString& startLabel) {
    constexpr double startX = 6;
    constexpr double gap = 6;
    const double startRight = startX + textWidth(startLabel, timeAxisLabelSize);
    // The label is centred on x, so half its width is taken off to find its left edge. A
    // six-letter start label is 37.2 wide and ends at 43.2; a label of equal width then needs x of
    // at least 67.8.
    return x - textWidth(label, timeAxisLabelSize) / 2 >= startRight + gap;
}

// Counts tag centres along a span, both ends included: a span of 0 holds one, and 57 at a spacing
// of 19 holds four.
int tagCapacity(double span, double spacing) {
    if (span < 0 || !(spacing > 0))
        return 0;
    const double n = std::floor(span / spacing) + 1;
    // The cap comes before the conversion, so a huge or infinite count never reaches int.
    return n >= 1e6 ? 1000000 : int(n);
}

// The two sides of the price tag are added together rather than checked one by one, because
// spreadTags moves the excess of a full side across. From 0 to 200 with the price at 100, tag
// height 17, anchor height 18 and gap 2, each side holds 4, so 8 tags fit; without a price tag 10
// would.
bool tagsFit(std::size_t count, std::optional<double> anchor, double tagH, double gap,
             double anchorH, double top, double bottom) {
    const double l = tagH + gap;
    const double minY = top + tagH / 2;
    const double maxY = bottom - tagH / 2;
    if (!anchor)
        return count <= std::size_t(tagCapacity(maxY - minY, l));
    const double c = (tagH + anchorH) / 2 + gap;
    return count <= std::size_t(tagCapacity(*anchor - c - minY, l)) +
                        std::size_t(tagCapacity(maxY - (*anchor + c), l));
}

// Moves tags apart so that neighbouring centres are at least tagH + gap away from each other,
// given enough room. The result keeps the order of ys; only index lists are sorted.
std::vector<double> spreadTags(const std::vector<double>& ys, std::optional<double> anchor,
                               double tagH, double gap, double anchorH, double top, double bottom) {
    std::vector<double> out = ys;
    const double l = tagH + gap;
    double minY = top + tagH / 2;
    double maxY = bottom - tagH / 2;
    std::vector<std::size_t> order(ys.size());
    std::iota(order.begin(), order.end(), 0);

    if (!anchor) {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
        double t = -std::numeric_limits<double>::infinity();
        for (const std::size_t i : order) {
            // First pass, downwards: each tag is pushed below the one before it. With a spacing of
            // 19, 50 and 55 become 50 and 69.
            out[i] = std::max(t + l, std::max(out[i], minY));
            t = out[i];
        }
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            // Second pass, upwards: the lowest tag is pulled inside the bottom and each one above
            // yields in turn. maxY serves as the moving limit from here on.
            out[*it] = std::min(out[*it], maxY);
            maxY = out[*it] - l;
        }
        return out;
    }

    const double a = *anchor;
    const double c = (tagH + anchorH) / 2 + gap;
    std::vector<std::size_t> above;
    std::vector<std::size_t> below;
    for (const std::size_t i : order)
        (ys[i] <= a ? above : below).push_back(i);
    std::stable_sort(above.begin(), above.end(),
                     [&](std::size_t x, std::size_t y) { return ys[x] > ys[y]; });
    std::stable_sort(below.begin(), below.end(),
                     [&](std::size_t x, std::size_t y) { return ys[x] < ys[y]; });
    const int capA = tagCapacity(a - c - minY, l);
    const int capB = tagCapacity(maxY - (a + c), l);
    const int nA = int(above.size());
    const int nB = int(below.size());
    // The nearest tags of a full side cross the price tag. Across it they keep their price order
    // (the highest nearest the price tag when they go below it, the lowest when they go above),
    // so their leaders never cross one another.
    if (capA < nA && nB < capB) {
        // Moves no more than the other side can take and no more than the excess. With room for 2
        // above and 5 below, and 4 and 1 tags there, min(4, 2) = 2 move down.
        const int k = std::min(capB - nB, nA - capA);
        std::stable_sort(above.begin(), above.begin() + k,
                         [&](std::size_t x, std::size_t y) { return ys[x] < ys[y]; });
        below.insert(below.begin(), above.begin(), above.begin() + k);
        above.erase(above.begin(), above.begin() + k);
    } else if (capB < nB && nA < capA) {
        const int k = std::min(capA - nA, nB - capB);
        std::stable_sort(below.begin(), below.begin() + k,
                         [&](std::size_t x, std::size_t y) { return ys[x] > ys[y]; });
        above.insert(above.begin(), below.begin(), below.begin() + k);
        below.erase(below.begin(), below.begin() + k);
    }
    // Works outwards from the price tag: the nearest tag must clear it by c, and each next one
    // must clear the tag before it.
    for (std::size_t j = 0; j < above.size(); ++j) {
        const double limit = j == 0 ? a - c : out[above[j - 1]] - l;
        out[above[j]] = std::min(limit, out[above[j]]);
    }
    for (std::size_t j = 0; j < below.size(); ++j) {
        const double limit = j == 0 ? a + c : out[below[j - 1]] + l;
        out[below[j]] = std::max(limit, out[below[j]]);
    }
    // Works back inwards from the farthest tag, so those pushed over the top return inside and
    // press the others towards the price. It must follow the outward pass, whose results it
    // corrects; the loop below does the same at the bottom.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        out[*it] = std::max(out[*it], minY);
        minY = out[*it] + l;
    }
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        out[*it] = std::min(out[*it], maxY);
        maxY = out[*it] - l;
    }
    return out;
}

// An estimate from character counts, with no font consulted, so layout does not depend on
// installed fonts. At size 10, "1.5" is 6.2 + 3.2 + 6.2 = 15.6.
double textWidth(const QString& text, double size) {
    double w = 0;
    for (const QChar ch : text)
        w += (ch == QLatin1Char('.') || ch == QLatin1Char(',')) ? 0.32 * size : 0.62 * size;
    return w;
}

QString priceLabel(double price) {
    QString text = QString::number(price, 'f', 2);
    // At most one zero goes, so at least one decimal stays: 101.50 becomes 101.5 and 101.00
    // becomes 101.0.
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

double axisWidth(const QStringList& labels, double size) {
    double widest = 0;
    if (labels.isEmpty()) {
        widest = textWidth(QStringLiteral("0000.0"), size);
    } else {
        for (const QString& label : labels)
            widest = std::max(widest, textWidth(label, size));
    }
    // Adds 10 of padding, and never goes below 44.
    return std::max(std::ceil(widest + 10), 44.0);
}

// The width depends only on the number of whole digits, so the plot does not shift sideways with
// each tick. A price of 1234.5 has four: "▲ 8888.88" at 10.4 measures 54.9, and with padding
// rounds up to 65. A missing or non-finite price also counts as four digits.
double priceTagAxisWidth(std::optional<double> price) {
    double v = 1000;
    if (price && std::isfinite(*price))
        v = std::floor(std::abs(*price));
    int digits = 1;
    for (double rest = v; rest >= 10 && digits < 400; rest /= 10)
        ++digits;
    return axisWidth(
        {QStringLiteral("▲ ") + QString(digits, QLatin1Char('8')) + QStringLiteral(".88")}, 10.4);
}

std::optional<ChartFrame> frame(const std::vector<Bar>& bars, int window, int offset,
                                std::optional<double> price, const std::vector<ChartLevel>& levels,
                                const std::vector<ChartOrder>& orders, bool showAll, double width,
                                double height, double axisH, double top,
                                const std::set<ChartLevelKind>& forced, ChartPanelMode mode,
                                const std::optional<YHold>& hold) {
    if (bars.empty())
        return std::nullopt;
    const auto [start, end] = visibleRange(int(bars.size()), window, offset);
    // Written as negations so that NaN sizes are refused as well.
    if (!(width > 80) || !(axisH + top + 40 < height))
        return std::nullopt;

    ChartFrame f;
    f.bars.assign(bars.begin() + start, bars.begin() + end);
    const bool atNewest = end == int(bars.size());
    std::vector<double> lows;
    std::vector<double> highs;
    lows.reserve(f.bars.size());
    highs.reserve(f.bars.size());
    for (const Bar& bar : f.bars) {
        lows.push_back(bar.l);
        highs.push_back(bar.h);
    }
    // The live price may stretch the range only when the window reaches the newest bar; scrolled
    // back, the range ignores it.
    const std::optional<YRange> range =
        yRange(lows, highs, atNewest ? price : std::nullopt, orders, levels, showAll, forced, hold);
    if (!range)
        return std::nullopt;
    f.lo = range->lo;
    f.hi = range->hi;
    f.inside = range->inside;
    f.off = range->off;
    f.hold = range->hold;
    f.tickStep = priceStep(f.hi - f.lo, 5);
    f.priceTicks = priceTicks(f.lo, f.hi, 5);
    // Scrolled back, the axis is still sized for the live price; without one, the last visible
    // close stands in.
    f.axisW = priceTagAxisWidth(price ? price : std::optional<double>(f.bars.back().c));
    if (!(f.axisW + 40 < width))
        return std::nullopt;
    f.width = width;
    f.height = height;
    f.axisH = axisH;
    f.top = top;
    f.price = price;

    Slots s = ChartLayout::timeSlots(f.bars);
    f.timeSlots = std::move(s.timeSlots);
    // At least 15 slots are laid out, so a handful of bars is not stretched over the whole width.
    const double total = std::max(s.total, 15.0);
    f.breaks = breaks(f.bars, f.timeSlots);
    f.panelState = ChartPanel::state(f.bars, mode);

    const double a = height - axisH - top;
    const double paneH = std::round(a * 0.23 * 100) / 100;
    // The lower pane needs 150 points of shared height. With 300 it takes 69, leaving 230 for
    // prices after the 1 point between them; without it, prices get everything.
    if (f.panelState.shown && a >= 150 && paneH > 0) {
        f.paneH = paneH;
        f.series = ChartPanel::series(f.bars, mode);
        f.panel = mode;
    }
    const double priceH = a - (f.paneH > 0 ? f.paneH + 1 : 0);
    // Screen y grows downwards, so hi maps to top and lo to top + priceH.
    const auto y = [&](double p) { return top + priceH * (f.hi - p) / (f.hi - f.lo); };

    for (const ChartLevel& level : f.inside) {
        ChartTag tag;
        tag.role.kind = ChartTagRole::Kind::level;
        tag.role.level = level.kind;
        tag.label = raw(level.kind);
        tag.price = level.price;
        tag.y = tag.ty = y(level.price);
        tag.style = ChartTagStyle::outline;
        f.tags.push_back(tag);
    }
    const auto orderTag = [&](const ChartOrder& order) {
        ChartTag tag;
        tag.role.kind = ChartTagRole::Kind::order;
        tag.role.order = order.kind;
        tag.label = tagWord(order.kind).value_or(QString());
        tag.price = order.price;
        tag.style =
            order.kind == ChartOrderKind::trail ? ChartTagStyle::outline : ChartTagStyle::fill;
        return tag;
    };
    for (const ChartOrder& order : orders) {
        // The initial stop gets no tag, and a NaN price fails the range test here.
        if (order.kind == ChartOrderKind::stopInit || !(order.price >= f.lo && order.price <= f.hi))
            continue;
        ChartTag tag = orderTag(order);
        tag.y = tag.ty = y(order.price);
        f.tags.push_back(tag);
    }
    for (const ChartOrder& order : orders) {
        if (order.kind == ChartOrderKind::stopInit || !std::isfinite(order.price) ||
            (order.price >= f.lo && order.price <= f.hi))
            continue;
        ChartTag tag = orderTag(order);
        if (order.price > f.hi) {
            // 8.5 is half a tag's height, so a pinned tag lies just inside the edge. edge records
            // which way its line has gone.
            tag.y = tag.ty = top + 8.5;
            tag.edge = 1;
        } else {
            tag.y = tag.ty = top + priceH - 8.5;
            tag.edge = -1;
        }
        f.tags.push_back(tag);
    }

    std::optional<double> anchor;
    if (price && std::isfinite(*price)) {
        const double py = y(*price);
        if (top <= py && py <= top + priceH)
            anchor = py;
    }
    // Where one side of the price is full, the tags nearest to it move across the price tag to
    // the other side, their names with them.
    const double ref = y(price && std::isfinite(*price) ? *price : f.bars.back().c);
    // Planning comes before spreading, because the gap it settles on is the one to spread with.
    // The 17 and 18 passed to spreadTags must match the heights inside planTags, or the fit it
    // found would not hold.
    const TagPlan plan = planTags(f.tags, anchor, ref, top, top + priceH);
    std::vector<double> ys;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < f.tags.size(); ++i) {
        f.tags[i].shown = plan.kept[i];
        if (plan.kept[i]) {
            ys.push_back(f.tags[i].y);
            kept.push_back(i);
        }
    }
    const std::vector<double> spread = spreadTags(ys, anchor, 17, plan.gap, 18, top, top + priceH);
    // spread covers only the kept tags, so kept leads each value back to its tag; a dropped tag
    // retains ty equal to y.
    for (std::size_t j = 0; j < kept.size(); ++j)
        f.tags[kept[j]].ty = spread[j];
    // Added after planning and spreading, so the price tag is neither counted nor moved: the
    // others make room around it.
    if (anchor) {
        ChartTag tag;
        tag.role.kind = ChartTagRole::Kind::price;
        tag.price = *price;
        tag.y = tag.ty = *anchor;
        tag.style = ChartTagStyle::price;
        f.tags.push_back(tag);
    }

    // The lines' names: the orders' over the levels', as the orders are drawn over them. Each
    // stands beside its own tag, which may have been pushed off its line.
    std::vector<ChartCaption> captions;
    std::vector<CaptionWish> wishes;
    const double priceBottom = top + priceH;
    // A line whose tag gave way to the position's, or is pinned at an end of the price area,
    // keeps its name at the line, so every line stays named.
    const auto besideTag = [&](const ChartTagRole& role, double lineY) {
        for (const ChartTag& tag : f.tags) {
            if (tag.role == role && tag.shown && tag.edge == 0)
                return tag.ty;
        }
        return lineY;
    };
    for (const ChartOrder& order : orders) {
        const double oy = y(order.price);
        const std::optional<QString> word = tagWord(order.kind);
        // One point of tolerance keeps the name of a line lying right on the border; a NaN
        // position fails both tests.
        if (order.kind == ChartOrderKind::stopInit || !word || !(oy >= top - 1) ||
            !(oy <= priceBottom + 1))
            continue;
        ChartCaption caption;
        caption.role.kind = ChartTagRole::Kind::order;
        caption.role.order = order.kind;
        caption.text = *word;
        captions.push_back(caption);
        wishes.push_back({besideTag(caption.role, oy), false, captionWidth(caption), false});
    }
    // Level names come after the order names and find those spots taken. They ask to be kept, so
    // they slide sideways where an order's name would be left out.
    for (const ChartLevel& level : f.inside) {
        ChartCaption caption;
        caption.role.kind = ChartTagRole::Kind::level;
        caption.role.level = level.kind;
        caption.text = level.kind == ChartLevelKind::long_ ? QStringLiteral("▲ только LONG")
                       : level.kind == ChartLevelKind::short_ ? QStringLiteral("▼ только SHORT")
                                                              : raw(level.kind);
        captions.push_back(caption);
        wishes.push_back({besideTag(caption.role, y(level.price)),
                          level.kind == ChartLevelKind::short_, captionWidth(caption), true});
    }
    // The upper bound is 0 and not top, so a name may stand in the margin above the price area.
    const std::vector<std::optional<CaptionSpot>> at = placeCaptions(wishes, 0, priceBottom);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (!at[i])
            continue;
        captions[i].y = at[i]->y;
        captions[i].shift = at[i]->shift;
        f.captions.push_back(captions[i]);
    }

    // Three spare slots stay free to the right of the bars. A width of 400, an axis of 65 and 64
    // slots give 335 / 67 = 5 points a slot, and timeMarks then picks a 15-minute step.
    f.pitch = (width - f.axisW) / (total + 3);
    TimeMarks marks = timeMarks(f.bars, f.timeSlots, f.pitch, 52);
    f.timeStep = marks.timeStep;
    f.timeMarks = std::move(marks.marks);
    f.startDayLabel = std::move(marks.startDayLabel);
    // This is the last visible bar, which is older than the series' newest when the chart is
    // scrolled back.
    f.newest = f.bars.back();
    return f;
}

} // namespace ChartLayout
