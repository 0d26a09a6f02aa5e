/*
 * Builds the price labels of the trade scale and spreads them over three rows without asking a
 * font for sizes. make() creates a label in row 0 at its marker; separate(), liftTrail(),
 * fitTopRow() and dropBreakEven() then change rows, widths and centres in place. They leave the
 * horizontal spacing to placeRow(), which starts from the markers rather than from earlier centres
 * and can therefore be run again after a row change. Rows from the previous layout widen some
 * distance limits, so a small move of a mark does not make its label jump back and forth.
 */
#include "interpret/tradebarlabel.h"

#include "interpret/formatters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// In points: inset from the bar ends, gap between neighbours in a row, accepted shortfall of that
// gap, then inset and font size of the distance captions.
constexpr double kEndMargin = 4;
constexpr double kGap = 6;
constexpr double kTolerance = 0.4;
constexpr double kCaptionInset = 7;
constexpr double kCaptionFont = 11;

// Searched by tradeBarKindFromRaw(); a kind left out here could not be read back from its raw
// text.
constexpr std::array kAllKinds = {
    TradeBarKind::stop,  TradeBarKind::originStop, TradeBarKind::entry, TradeBarKind::be,
    TradeBarKind::trail, TradeBarKind::exit,       TradeBarKind::target};

// A kind without a previous label counts as row 0, which leaves the wider limits for returning
// labels switched off.
int priorRow(const TradeBarLabel::PriorRows& prior, TradeBarKind kind) {
    const auto it = prior.find(kind);
    return it == prior.end() ? 0 : it->second;
}

// Negative when the spans are apart, its size then being the gap: (10, 20) and (26, 40) give 20 -
// 26 = -6. Comparing with a negative limit therefore demands a minimum gap.
double overlap(std::pair<double, double> a, std::pair<double, double> b) {
    return std::min(a.second, b.second) - std::max(a.first, b.first);
}

// The marker position that keeps a label of `width` inside the bar.
double clampedAt(double markerX, double width, double barWidth) {
    // Width 50 on a 300 pt bar allows centres from 29 to 271. For a label too wide for the bar,
    // max() raises hi to lo, because std::clamp is undefined when hi is below lo.
    const double lo = width / 2 + kEndMargin;
    const double hi = std::max(lo, barWidth - width / 2 - kEndMargin);
    return std::clamp(markerX, lo, hi);
}

} // namespace

QString raw(TradeBarKind kind) {
    switch (kind) {
    case TradeBarKind::stop:
        return QStringLiteral("stop");
    case TradeBarKind::originStop:
        return QStringLiteral("originStop");
    case TradeBarKind::entry:
        return QStringLiteral("entry");
    case TradeBarKind::be:
        return QStringLiteral("be");
    case TradeBarKind::trail:
        return QStringLiteral("trail");
    case TradeBarKind::exit:
        return QStringLiteral("exit");
    case TradeBarKind::target:
        return QStringLiteral("target");
    }
    return QString();
}

// Exact, case-sensitive match against raw(); unknown or empty text gives nullopt.
std::optional<TradeBarKind> tradeBarKindFromRaw(QStringView text) {
    for (const TradeBarKind k : kAllKinds) {
        if (text == raw(k))
            return k;
    }
    return std::nullopt;
}

// Sums one factor per character and scales by the size: "12.5" at size 10 gives (3 × 0.64 + 0.36)
// × 10 = 22.8. Bold matters just for the last class, letters and other signs.
double estimateTextWidth(QStringView text, bool bold, double size) {
    double factors = 0;
    // UCS-4 makes a surrogate pair one character, so it is counted once.
    for (const char32_t c : text.toUcs4()) {
        if (c == U' ' || c == U'\u202F')
            factors += 0.28;
        else if (c == U'.' || c == U',')
            factors += 0.36;
        else if (c == U'+' || c == U'-' || c == U'\u2212')
            factors += 0.52;
        else if (c >= U'0' && c <= U'9')
            factors += 0.64;
        else
            factors += bold ? 0.72 : 0.66;
    }
    return factors * size;
}

std::pair<double, double> captionSpan(TradeBarKind side, std::optional<double> unit,
                                      double barWidth) {
    const bool stop = side != TradeBarKind::target;
    const double w =
        estimateTextWidth(stop ? QStringLiteral("до стопа") : QStringLiteral("до цели"), true,
                          kCaptionFont) +
        1;
    const std::pair<double, double> atLeft{kCaptionInset, kCaptionInset + w};
    const std::pair<double, double> atRight{barWidth - kCaptionInset - w, barWidth - kCaptionInset};
    if (!unit || std::fabs(*unit - (stop ? 0.0 : 1.0)) <= 1e-6)
        return stop ? atLeft : atRight;
    // Centred on the unit, then pushed inside the insets. "до цели" is 51.6 wide, so at unit 0.95
    // of a 300 pt bar it would span 259.2 to 310.8 and is moved to 241.4 to 293. The right end is
    // tested last and wins if the bar is too short for both.
    const double centre = *unit * barWidth;
    std::pair<double, double> span{centre - w / 2, centre + w / 2};
    if (span.first < kCaptionInset)
        span = atLeft;
    if (span.second > barWidth - kCaptionInset)
        span = atRight;
    return span;
}

double TradeBarLabel::clampedMarker(double barWidth) const {
    return clampedAt(markerX, width, barWidth);
}

TradeBarLabel TradeBarLabel::make(TradeBarKind kind, double price, double unit, bool beTriggered,
                                  bool trailOn, bool stopLocked, double fontSize, double barWidth) {
    TradeBarLabel l;
    l.kind = kind;
    switch (kind) {
    case TradeBarKind::stop:
        // With trailing on, the title stays plain even if break-even has triggered or the stop is
        // locked.
        l.title = !trailOn && (beTriggered || stopLocked) ? QStringLiteral("Стоп (Б/У)")
                                                          : QStringLiteral("Стоп");
        break;
    case TradeBarKind::originStop:
        l.title = QStringLiteral("Исх. стоп");
        break;
    case TradeBarKind::entry:
        l.title = QStringLiteral("Вход");
        break;
    case TradeBarKind::be:
        l.title = beTriggered ? QStringLiteral("✓ Б/У") : QStringLiteral("Б/У");
        break;
    case TradeBarKind::trail:
        l.title = QStringLiteral("Трейл");
        break;
    case TradeBarKind::exit:
        l.title = QStringLiteral("Выход");
        break;
    case TradeBarKind::target:
        l.title = QStringLiteral("Цель");
        break;
    }
    l.priceText = Insights::formatSigned(price, kind == TradeBarKind::be ? 2 : 1);
    // Title and price are stacked under the bar, so the wider line decides; fitTopRow() replaces
    // this width for labels above it.
    l.width = std::max(estimateTextWidth(l.title, true, fontSize),
                       estimateTextWidth(l.priceText, false, fontSize)) +
              2;
    l.unit = unit;
    l.markerX = unit * barWidth;
    l.center = l.clampedMarker(barWidth);
    l.row = 0;
    return l;
}

// Sweeps one row from left to right and shifts a label right just far enough to clear the one
// before. With widths of 40 and markers at 100 and 120, the first label ends at 120 and the second
// is centred at 120 + 6 + 20 = 146.
void TradeBarLabel::placeRow(std::vector<TradeBarLabel>& labels, int row, double barWidth) {
    // These point into `labels`, so the vector must not be resized during the sweep.
    std::vector<TradeBarLabel*> inRow;
    for (TradeBarLabel& l : labels) {
        if (l.row == row)
            inRow.push_back(&l);
    }
    std::stable_sort(
        inRow.begin(), inRow.end(),
        [](const TradeBarLabel* a, const TradeBarLabel* b) { return a->unit < b->unit; });
    // Starting at 0 makes the first label keep the gap from the bar's left end as well.
    double right = 0;
    for (TradeBarLabel* l : inRow) {
        const double half = l->width / 2;
        const double c = l->clampedMarker(barWidth);
        const double g = right + kGap + half;
        if (g - kTolerance <= c) {
            l->center = c;
            right = c + half;
        } else if (g + half <= barWidth + kTolerance) {
            l->center = g;
            right = g + half;
        } else if (row == 0) {
            // Row 0 is full for this label. `right` stays as it was, so a later, narrower label
            // may still fit.
            l->row = 1;
            l->center = c;
        } else {
            // Rows -1 and 1 have nowhere to overflow to, so the label stays at its marker even if
            // it overlaps a neighbour.
            l->center = c;
            right = std::max(right, c + half);
        }
    }
}

// Judges the finished centres: a label sticking out of the bar by more than `tolerance`, or
// neighbours less than 5 pt apart, one point under the gap that placeRow() aims for.
bool TradeBarLabel::isCrowded(const std::vector<TradeBarLabel>& labels, double barWidth,
                              double tolerance) {
    std::map<int, std::vector<const TradeBarLabel*>> rows;
    for (const TradeBarLabel& l : labels) {
        if (l.center - l.width / 2 < -tolerance || l.center + l.width / 2 > barWidth + tolerance)
            return true;
        rows[l.row].push_back(&l);
    }
    for (auto& [row, inRow] : rows) {
        std::stable_sort(
            inRow.begin(), inRow.end(),
            [](const TradeBarLabel* a, const TradeBarLabel* b) { return a->center < b->center; });
        for (std::size_t i = 1; i < inRow.size(); ++i) {
            const TradeBarLabel* left = inRow[i - 1];
            const TradeBarLabel* right = inRow[i];
            if (right->center - right->width / 2 < left->center + left->width / 2 + kGap - 1)
                return true;
        }
    }
    return false;
}

void TradeBarLabel::separate(std::vector<TradeBarLabel>& labels, const PriorRows& prior,
                             double barWidth) {
    if (labels.size() < 2)
        return;
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
        TradeBarLabel& a = labels[i];
        TradeBarLabel& b = labels[i + 1];
        // Of two close labels break-even gives way first, then the exit, otherwise the right-hand
        // one.
        TradeBarLabel* moving = &b;
        if (a.kind == TradeBarKind::be)
            moving = &a;
        else if (b.kind == TradeBarKind::be)
            moving = &b;
        else if (b.kind == TradeBarKind::exit)
            moving = &b;
        else if (a.kind == TradeBarKind::exit)
            moving = &a;
        const double d = std::fabs(a.markerX - b.markerX);
        // Marks 15 pt apart are left together if the moving label was in row 0 before, but stay
        // split if it was in row 1 or -1.
        const int p = priorRow(prior, moving->kind);
        // A label that was out of row 0 stays out until the marks are 22 pt apart.
        const bool collides =
            std::fabs(a.unit - b.unit) <= 1e-9 || d < 12 || (d < 22 && (p == 1 || p == -1));
        if (!collides)
            continue;
        moving->row = moving->kind == TradeBarKind::be ? -1 : 1;
        moving->center = moving->clampedMarker(barWidth);
    }
    // Row 0 goes before row 1, because its overflow lands there and still has to be spaced.
    placeRow(labels, -1, barWidth);
    placeRow(labels, 0, barWidth);
    placeRow(labels, 1, barWidth);
    if (isCrowded(labels, barWidth, 0.6)) {
        placeRow(labels, 1, barWidth);
        placeRow(labels, -1, barWidth);
    }
}

// Frees the second row by lifting the trail label above the bar when it or another label sits in
// row 1. The others return to row 0, where placeRow() slides them apart or sends them down again
// if there is no room.
void TradeBarLabel::liftTrail(std::vector<TradeBarLabel>& labels, double barWidth) {
    const auto trail = std::find_if(labels.begin(), labels.end(), [](const TradeBarLabel& l) {
        return l.kind == TradeBarKind::trail;
    });
    if (trail == labels.end() || trail->row < 0)
        return;
    const bool othersBelow = std::any_of(labels.begin(), labels.end(), [&](const TradeBarLabel& l) {
        return &l != &*trail && l.row > 0;
    });
    if (trail->row == 0 && !othersBelow)
        return;
    for (TradeBarLabel& l : labels) {
        if (&l == &*trail) {
            l.row = -1;
        } else if (l.row > 0) {
            l.row = 0;
        } else {
            continue;
        }
        l.center = l.clampedMarker(barWidth);
    }
    placeRow(labels, -1, barWidth);
    placeRow(labels, 0, barWidth);
    placeRow(labels, 1, barWidth);
}

// A label above the bar is one line, so its width is title, space and price side by side. This
// needs the rows settled by the two earlier steps, and the row is placed again because its centres
// were spaced for narrower labels.
void TradeBarLabel::fitTopRow(std::vector<TradeBarLabel>& labels, double barWidth,
                              double fontSize) {
    bool changed = false;
    for (TradeBarLabel& l : labels) {
        if (l.row >= 0)
            continue;
        l.width = estimateTextWidth(l.title, true, fontSize) +
                  estimateTextWidth(QLatin1Char(' ') + l.priceText, false, fontSize) + 4;
        l.center = l.clampedMarker(barWidth);
        changed = true;
    }
    if (changed)
        placeRow(labels, -1, barWidth);
}

void TradeBarLabel::dropBreakEven(std::vector<TradeBarLabel>& labels, bool stopCaption,
                                  bool targetCaption, std::optional<double> targetUnit,
                                  const PriorRows& prior, double barWidth) {
    const auto be = std::find_if(labels.begin(), labels.end(),
                                 [](const TradeBarLabel& l) { return l.kind == TradeBarKind::be; });
    if (be == labels.end())
        return;
    std::vector<std::pair<double, double>> spans;
    // The same span captionSpan() gives a stop at unit 0, 7 to 66.52.
    if (stopCaption)
        spans.emplace_back(kCaptionInset,
                           8 + estimateTextWidth(QStringLiteral("до стопа"), true, kCaptionFont));
    if (targetCaption)
        spans.push_back(captionSpan(TradeBarKind::target, targetUnit, barWidth));
    if (spans.empty() || be->row >= 0)
        return;
    // Uses the one-line width, so fitTopRow() must have run.
    const std::pair<double, double> own{be->center - be->width / 2, be->center + be->width / 2};
    const bool wasBelow = priorRow(prior, TradeBarKind::be) == 1;
    const bool tooClose = std::any_of(spans.begin(), spans.end(), [&](const auto& span) {
        // A gap under 6 pt is too close; a label that was in row 1 needs 16 pt to stay above. At a
        // gap of 10 the label thus keeps whichever of the two rows it had.
        const double o = overlap(own, span);
        return o > -6 || (wasBelow && o > -16);
    });
    if (!tooClose)
        return;
    be->row = 1;
    be->center = be->clampedMarker(barWidth);
    placeRow(labels, 1, barWidth);
}
