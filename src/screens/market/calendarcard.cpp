/*
 * Chooses which calendar events to list and writes each one as a row with its date, importance
 * dots and times in two zones. calendarCard() is the entry: it sets the filter's label, then
 * passes the block through calendarItems() and each remaining event through row(). Time comes in
 * as `nowMs`, so the same input gives the same selection.
 */
#include "screens/market/calendarcard.h"

#include "interpret/formatters.h"
#include "model/servertime.h"
#include "ui/kittext.h"
#include "ui/spoken.h"

#include <algorithm>

namespace CalendarCard {

namespace {

const QString dot = QStringLiteral("●");

QString clock(const QDateTime& moment, const QTimeZone& zone) {
    return cachedFormatter(QStringLiteral("HH:mm"), zone, posixLocale()).format(moment);
}

} // namespace

std::vector<CalendarItem> calendarItems(const CalendarBlock& block, std::int64_t nowMs,
                                        bool goldOnly) {
    std::vector<CalendarItem> items;
    // An event without a time counts as 0, far before the cutoff for any present-day `nowMs`, so
    // it is dropped. One exactly two hours old is still kept.
    for (const CalendarItem& item : block.items.value_or(std::vector<CalendarItem>{}))
        if (item.ms.value_or(0) >= nowMs - lookBackMs)
            items.push_back(item);
    // The sort is stable, so events at the same moment keep the order they were sent in.
    std::stable_sort(items.begin(), items.end(), [](const CalendarItem& a, const CalendarItem& b) {
        return a.ms.value_or(0) < b.ms.value_or(0);
    });
    // The gold filter has to run before the cut to `maxRows`: the other way round, gold events
    // behind eight others would be lost. A missing flag counts as not gold.
    if (goldOnly)
        std::erase_if(items, [](const CalendarItem& item) { return !item.gold.value_or(false); });
    if (items.size() > maxRows)
        items.resize(maxRows);
    return items;
}

// Out-of-range values are held rather than rejected: 5 gives 3 and -1 gives 0. row() relies on
// this, since 3 - level must not go negative.
int importanceLevel(const std::optional<qint64>& imp) {
    return int(std::clamp<qint64>(imp.value_or(0), 0, 3));
}

Row row(const CalendarItem& item) {
    Row r;
    r.id = item.id();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(item.ms.value_or(0), QTimeZone::utc());
    // The text is split at spaces, "13 дек" giving "13" and "дек". An empty list is guarded
    // against below, because last() may not be called on one.
    const QStringList date =
        Insights::dayShortMonthText(at, tashkentZone()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    r.day = date.value(0);
    r.month = date.isEmpty() ? QString() : date.last();
    r.title = item.eventName.value_or(QStringLiteral("Событие"));
    // The two dot strings always add up to three: level 2 gives "●●" lit and "●" faint.
    const int level = importanceLevel(item.imp);
    r.dotsOn = dot.repeated(level);
    r.dotsOff = dot.repeated(3 - level);
    // A line breaks only after a separator: each time keeps its zone, and no line begins with "·".
    r.timeText = KitText::keepParts(importanceWord(level) + QStringLiteral(" · ") +
                                    clock(at, tashkentZone()) + QStringLiteral(" Ташкент · ") +
                                    clock(at, newYorkZone()) + QStringLiteral(" ET"));
    // Level 0 leaves the importance out of the spoken text, though `timeText` still carries its
    // word.
    r.spoken =
        r.day + QLatin1Char(' ') + r.month + QStringLiteral(". ") + r.title + QStringLiteral(". ") +
        (level > 0 ? QStringLiteral("Важность: ") + importanceWord(level) + QStringLiteral(". ")
                   : QString()) +
        clock(at, tashkentZone()) + QStringLiteral(" Ташкент, ") + clock(at, newYorkZone()) +
        QStringLiteral(" ET");
    return r;
}

View calendarCard(const std::optional<InfoData>& info, std::int64_t nowMs, bool goldOnly) {
    View v;
    // The filter's label and tone are set before the early return, so they are right even while
    // the card is hidden.
    v.filterText = goldOnly ? QStringLiteral("Только для золота") : QStringLiteral("Все события");
    v.filterTone = int(goldOnly ? Tone::gold : Tone::mute);
    if (!info || !info->calendar)
        return v;
    v.shown = true;
    const std::vector<CalendarItem> items = calendarItems(*info->calendar, nowMs, goldOnly);
    if (items.empty())
        v.emptyText = info->calendar->statusText.value_or(QStringLiteral("Ближайших событий нет"));
    for (std::size_t i = 0; i < items.size(); ++i) {
        Row r = row(items[i]);
        // A divider goes under every row but the last.
        r.divider = i + 1 < items.size();
        v.rows.push_back(r);
    }
    return v;
}

} // namespace CalendarCard
