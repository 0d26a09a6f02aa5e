/*
 * Turns the day data into the values the signals list needs. sortedSignals gives one ordered list,
 * and inSegment is the single test by which segmentList filters it and segmentItems counts it, so
 * a segment's count agrees with its contents when both get the same list. The functions keep no
 * state between calls, and missing data yields empty lists or zero counts.
 */
#include "screens/signals/signalsview.h"

#include "interpret/formatters.h"
#include "interpret/tradeoutcome.h"

#include <algorithm>

namespace SignalsView {

// An unknown window returns none and not 0, which lets the caption tell "can't say" from "nothing
// today". Signals without a time are never counted.
std::optional<int> signalsInTradingDay(const DashboardData& data) {
    const std::optional<Calc::TradingDayWindow> window = Calc::tradingDayWindow(data.tradingDay);
    if (!window)
        return std::nullopt;
    int count = 0;
    for (const Signal& signal : data.signals_.value_or(std::vector<Signal>{}))
        if (signal.ms &&
            window->contains(QDateTime::fromMSecsSinceEpoch(*signal.ms, QTimeZone::utc())))
            ++count;
    return count;
}

QString signalsCountCaption(const std::optional<DashboardData>& data) {
    const qsizetype n = data && data->signals_ ? qsizetype(data->signals_->size()) : 0;
    const std::optional<int> k = data ? signalsInTradingDay(*data) : std::nullopt;
    const QString tail = QStringLiteral(" за торговый день · что стало с каждым");
    // The short form covers both an unknown trading day and a day that holds the whole list;
    // without data it reads as 0.
    if (!k || *k == n)
        return QString::number(n) + tail;
    return QString::number(n) + QStringLiteral(" всего · ") + QString::number(*k) + tail;
}

std::vector<Signal> sortedSignals(const std::optional<DashboardData>& data) {
    std::vector<Signal> list =
        data ? data->signals_.value_or(std::vector<Signal>{}) : std::vector<Signal>{};
    std::stable_sort(list.begin(), list.end(), [](const Signal& a, const Signal& b) {
        // A missing time counts as 0, the epoch, and so sinks below present-day times. The
        // comparison must stay strict: std::stable_sort needs equal elements to compare false both
        // ways.
        return a.ms.value_or(0) > b.ms.value_or(0);
    });
    return list;
}

// A signal whose outcome is missing or not listed here belongs to segment 0 alone, so the counts
// of the other three may add up to less than the total.
bool inSegment(const Signal& signal, int segment) {
    const auto is = [&](const char* key) { return signal.outcome == QLatin1String(key); };
    switch (segment) {
    case 0:
        return true;
    case 1:
        return is("trade") || is("open");
    case 2:
        return is("rejected") || is("notraded");
    case 3:
        return is("pending");
    default:
        return false;
    }
}

std::vector<Signal> segmentList(const std::vector<Signal>& sorted, int segment) {
    std::vector<Signal> list;
    std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(list),
                 [segment](const Signal& s) { return inSegment(s, segment); });
    return list;
}

std::vector<Signal> refusals(const std::vector<Signal>& sorted) {
    return segmentList(sorted, 2);
}

std::vector<Segmented::Item> segmentItems(const std::vector<Signal>& sorted) {
    static const QString titles[segmentCount] = {QStringLiteral("Все"), QStringLiteral("Сделка"),
                                                 QStringLiteral("Отказ"), QStringLiteral("Ждёт")};
    std::vector<Segmented::Item> items;
    for (int i = 0; i < segmentCount; ++i)
        items.push_back(
            {titles[i], int(std::count_if(sorted.begin(), sorted.end(),
                                          [i](const Signal& s) { return inSegment(s, i); }))});
    return items;
}

// A missing count shows as ×1, as the refusal itself is one occurrence. The id travels apart from
// the visible text.
std::vector<RefusalRow> refusalRows(const std::optional<DashboardData>& data) {
    std::vector<RefusalRow> rows;
    if (!data || !data->guard_ || !data->guard_->recentRefusals)
        return rows;
    for (const Refusal& refusal : *data->guard_->recentRefusals) {
        RefusalRow row;
        row.id = refusal.id();
        row.key = Insights::redact(refusal.msg);
        row.value = QStringLiteral("×") + QString::number(refusal.count.value_or(1)) +
                    QStringLiteral(" · ") + Insights::clockHHMM(refusal.lastTk);
        row.tone = Tone::warn;
        rows.push_back(row);
    }
    if (!rows.empty())
        rows.back().last = true;
    return rows;
}

// The order of the tests matters: absent data and a day flagged empty are settled before the
// selected count is looked at, so an empty selection isn't mistaken for either. An unset flag
// counts as not empty.
Content content(const std::optional<DashboardData>& data, int selectedCount) {
    if (!data)
        return Content::placeholder;
    if (data->empty == true)
        return Content::noBotData;
    return selectedCount > 0 ? Content::list : Content::emptyList;
}

EmptyTexts emptyTexts(bool noSignals) {
    if (noSignals)
        return {QStringLiteral("Сигналов пока нет"),
                QStringLiteral("Бот ещё не дал ни одного сигнала в этот торговый день.")};
    return {QStringLiteral("Здесь пусто"), QStringLiteral("Нет сигналов с таким итогом.")};
}

} // namespace SignalsView
