/*
 * Produces the texts, tones and widths of the chart's status views: bar freshness, the
 * placeholder, the chips for off-scale levels and the gesture hint. For the chips, visibleChips
 * ranks the levels by distance from the price and offScaleStrip formats them into a strip. The
 * layout then asks that strip how many chips fit, how wide each may be and what the "+N" chip
 * says. The strip's methods convert QML lists and hand the arithmetic to the free functions of the
 * same names. levelTexts must keep the chips' order, because moreName cuts it by the number of
 * chips shown.
 */
#include "chart/chartstatus.h"

#include "chart/chartcolors.h"
#include "chart/chartframe.h"
#include "model/servertime.h"
#include "ui/kittext.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ChartStatus {

namespace {

// A level as a list of levels names it: its raw kind and its price label ("VAL 2630.0").
QString levelText(const ChartLevel& level) {
    return raw(level.kind) + u' ' + ChartLayout::priceLabel(level.price);
}

} // namespace

Freshness freshness(std::optional<double> lastT, const QDateTime& now, bool priceStale) {
    Freshness out;
    // With no usable time the result keeps its defaults, and the caller gets nothing to show.
    if (!lastT || !std::isfinite(*lastT))
        return out;
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(qint64(std::llround(*lastT * 1000)), QTimeZone::utc());
    const double age = double(moment.msecsTo(now)) / 1000.0;
    out.shown = true;
    // The limit itself still counts as fresh. A bar time ahead of now gives a negative age, so
    // only a stale price can mark it stale.
    out.stale = age > freshSeconds || priceStale;
    out.time =
        cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(moment);
    out.tone = int(out.stale ? Tone::warn : Tone::pos);
    return out;
}

Placeholder placeholder(const BarsStatus& status, const std::vector<ChartLevel>& levels,
                        const std::optional<ChartMath::TrendLines>& trend) {
    Placeholder out;
    const QString unavailable = QStringLiteral("Свечи 1м недоступны");
    switch (status.kind) {
    case BarsStatus::Case::loading:
        out.title = QStringLiteral("Загружаю свечи 1м…");
        out.detail = QStringLiteral("GET /api/bars?tf=1m&limit=240");
        break;
    case BarsStatus::Case::ok:
        out.title = unavailable;
        out.detail = QStringLiteral("Сервер не прислал свечей.");
        break;
    case BarsStatus::Case::missing:
        out.title = unavailable;
        out.detail =
            QStringLiteral("Дашборд пока не отдаёт /api/bars — нужен новый эндпоинт на сервере.");
        break;
    case BarsStatus::Case::empty:
        out.title = QStringLiteral("Свечей 1м пока нет");
        out.detail = QStringLiteral("Сервер ответил пустым списком свечей.");
        break;
    case BarsStatus::Case::failed:
        out.title = unavailable;
        // The only case whose detail comes from the status itself instead of a fixed text.
        out.detail = status.text;
        break;
    }
    QStringList parts;
    for (const ChartLevel& level : levels)
        parts << levelText(level);
    out.levels = parts.join(QStringLiteral(" · "));
    if (trend) {
        // The note explains how the lines were worked out on this side; lines sent by the server
        // need none.
        switch (trend->source) {
        case ChartMath::LineSource::server:
            break;
        case ChartMath::LineSource::computed:
            out.trendNote = QStringLiteral("LONG / SHORT: VAH/VAL ± max(40, 2 × ATR14)");
            break;
        case ChartMath::LineSource::floorOnly:
            out.trendNote =
                QStringLiteral("LONG / SHORT: VAH/VAL ± 40 п. (ATR14 появится со свечами)");
            break;
        }
    }
    return out;
}

VisibleChips visibleChips(const std::vector<ChartLevel>& off, std::optional<double> price) {
    // Without a price the distances are measured from 0, so the levels are ranked by the size of
    // their price.
    const double reference = price.value_or(0);
    std::vector<ChartLevel> sorted = off;
    // Nearest first, with ties kept in their incoming order. At price 2650, levels 2630, 2700 and
    // 2640 are sorted to 2640, 2630, 2700: the first two become chips and 2700 goes to beyond.
    std::stable_sort(sorted.begin(), sorted.end(), [reference](const auto& a, const auto& b) {
        return std::abs(a.price - reference) < std::abs(b.price - reference);
    });
    VisibleChips out;
    const std::size_t shown = std::min<std::size_t>(sorted.size(), 2);
    out.shown.assign(sorted.begin(), sorted.begin() + std::ptrdiff_t(shown));
    out.beyond.assign(sorted.begin() + std::ptrdiff_t(shown), sorted.end());
    return out;
}

OffScaleChip offScaleChip(const ChartLevel& level, std::optional<double> price) {
    OffScaleChip chip;
    chip.kind = level.kind;
    const double p = level.price;
    // Without a price the level is compared with itself, so the distance is 0 and the chip takes
    // the downward arrow and "−0.0".
    const double reference = price.value_or(p);
    const bool above = p - reference > 0;
    const double d = std::abs(p - reference);
    // A decimal is kept only below 10: against a price of 2650, a level at 2662.4 reads "+12" and
    // one at 2645.5 reads "−4.5".
    const QString amount = d >= 10 ? QString::number(d, 'f', 0) : QString::number(d, 'f', 1);
    chip.name = (above ? QStringLiteral("▲ ") : QStringLiteral("▼ ")) + raw(level.kind);
    chip.price = ChartLayout::priceLabel(p);
    chip.distance = (above ? QStringLiteral("+") : QStringLiteral("−")) + amount;
    chip.accessibleName = raw(level.kind) + QStringLiteral(" вне шкалы, ") + chip.price;
    return chip;
}

QColor OffScaleChip::colorIn(int theme) const {
    return color(kind, themeIDFromIndex(theme));
}

QVariantList OffScaleChip::colors() const {
    QVariantList list;
    for (const ThemeID theme : allThemeIDs)
        list.append(color(kind, theme));
    return list;
}

QVariantList OffScaleStrip::chipList() const {
    QVariantList list;
    for (const OffScaleChip& chip : chips)
        list.append(QVariant::fromValue(chip));
    return list;
}

int OffScaleStrip::fitCount(const QVariantList& widths, double moreWidth, double spacing,
                            double room) const {
    std::vector<double> w;
    w.reserve(std::size_t(widths.size()));
    for (const QVariant& v : widths)
        w.push_back(v.toDouble());
    // Makes the list match the chips: a chip with no measured width counts as 0, and surplus
    // widths are dropped.
    w.resize(chips.size(), 0);
    return ChartStatus::fitCount(w, hidden, moreWidth, spacing, room);
}

QVariantList OffScaleStrip::chipWidths(const QVariantList& whole, const QVariantList& bare,
                                       double moreWidth, double spacing, double width) const {
    std::vector<ChipNeed> needs;
    // A chip needs both of its widths, so the longer list is cut to the shorter one.
    const qsizetype n = std::min(whole.size(), bare.size());
    needs.reserve(std::size_t(n));
    for (qsizetype i = 0; i < n; ++i)
        needs.push_back({whole[i].toDouble(), bare[i].toDouble()});
    QVariantList out;
    for (const double w : ChartStatus::chipWidths(needs, width, spacing, moreWidth))
        out.append(w);
    return out;
}

int OffScaleStrip::restFor(int shown) const {
    // Counts the levels that never became chips plus the chips that did not fit: with 2 chips, 3
    // hidden and 1 shown the rest is 4. A negative count is taken as 0, and one above the number
    // of chips leaves just the hidden levels.
    return hidden + std::max(int(chips.size()) - std::max(shown, 0), 0);
}

QString OffScaleStrip::moreFor(int shown) const {
    const int rest = restFor(shown);
    return rest >= 1 ? u'+' + QString::number(rest) : QString();
}

QString OffScaleStrip::moreName(int shown) const {
    const int rest = restFor(shown);
    if (rest < 1)
        return QString();
    const QString name =
        QStringLiteral("Ещё ") + QString::number(rest) + QStringLiteral(" вне шкалы");
    // levelTexts holds the chips' levels first and the hidden ones after them, so skipping the
    // shown chips leaves exactly the levels that "+N" stands for.
    const QStringList held = levelTexts.mid(std::clamp(shown, 0, int(chips.size())));
    return held.isEmpty() ? name : name + QStringLiteral(": ") + held.join(QStringLiteral(", "));
}

int fitCount(const std::vector<double>& widths, int hidden, double moreWidth, double spacing,
             double room) {
    const int n = int(widths.size());
    double sum = 0;
    std::vector<double> upTo{0}; // the first k chips side by side
    for (int k = 0; k < n; ++k) {
        sum += widths[std::size_t(k)] + (k > 0 ? spacing : 0);
        upTo.push_back(sum);
    }
    // Tries the most chips first, so the first match is the best. The "+N" chip takes room only
    // when something is left out: widths 50 and 60 with spacing 5 need 115 if nothing is hidden.
    // At room 114 one chip remains, needing 50 + 5 + 20 with a "+N" of width 20.
    for (int k = n; k >= 1; --k) {
        const bool counted = hidden + n - k >= 1;
        if (upTo[std::size_t(k)] + (counted ? spacing + moreWidth : 0) <= room)
            return k;
    }
    // One chip is shown even when it does not fit, and none only when there are none.
    return std::min(n, 1);
}

std::vector<double> chipWidths(const std::vector<ChipNeed>& needs, double width, double spacing,
                               double moreWidth) {
    const std::size_t n = needs.size();
    if (n == 0)
        return {};
    // Gaps and the "+N" chip are taken off first. The floor at 0 keeps a very narrow strip from
    // producing negative widths.
    const double room = std::max(0.0, width - spacing * double(n - 1) -
                                          (moreWidth > 0 ? moreWidth + spacing : 0.0));
    std::vector<double> whole(n);
    std::vector<double> bare(n); // never more than whole: dropping the distance saves room
    for (std::size_t i = 0; i < n; ++i) {
        whole[i] = std::max(0.0, needs[i].whole);
        bare[i] = std::clamp(needs[i].bare, 0.0, whole[i]);
    }
    const auto sum = [](const std::vector<double>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0);
    };
    if (sum(whole) <= room)
        return whole;
    std::vector<double> out = bare;
    if (sum(bare) <= room) {
        double left = room - sum(bare);
        // Chips regain their distance from left to right, and one that cannot is passed over so a
        // later one may. With room 100, bare widths 40 and 40 and whole widths 70 and 50, 20 is
        // left: the first lacks 30 and stays at 40, the second grows to 50.
        for (std::size_t i = 0; i < n; ++i) {
            if (whole[i] - bare[i] <= left) {
                left -= whole[i] - bare[i];
                out[i] = whole[i];
            }
        }
        return out;
    }
    // Smallest need first: each keeps its need while that is within an equal share of what the
    // ones before it left; from the first that is not, all the rest get that share.
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bare[a] < bare[b]; });
    double left = room;
    for (std::size_t k = 0; k < n; ++k) {
        // Bare widths 20, 50 and 60 in a room of 100: 20 is within the share of 33.3 and leaves
        // 80, then 50 exceeds the share of 40, so the last two get 40 each and the room is filled
        // exactly.
        const double share = left / double(n - k);
        if (bare[order[k]] > share) {
            for (std::size_t j = k; j < n; ++j)
                out[order[j]] = share;
            break;
        }
        left -= bare[order[k]];
    }
    return out;
}

OffScaleStrip offScaleStrip(const std::vector<ChartLevel>& off, std::optional<double> price) {
    const VisibleChips visible = visibleChips(off, price);
    OffScaleStrip strip;
    for (const ChartLevel& level : visible.shown) {
        // Chip and text are added in step, so an index means the same level in both lists.
        strip.chips.push_back(offScaleChip(level, price));
        strip.levelTexts << levelText(level);
    }
    for (const ChartLevel& level : visible.beyond)
        strip.levelTexts << levelText(level);
    strip.hidden = visible.hidden();
    // Has to come last, since the count is worked out from both chips and hidden.
    strip.more = strip.moreFor(int(strip.chips.size()));
    return strip;
}

QString gestureHint(int window) {
    // A narrow strip wraps it only after the separator.
    return KitText::keepBound(QString::number(window) +
                              QStringLiteral(" свечей · щипок, свайп, удержание"));
}

} // namespace ChartStatus
