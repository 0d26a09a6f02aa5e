/*
 * Decides what the sessions card shows and fills its texts and timeline input. Rows on hand give
 * the timeline; without them a recorded error of the markets endpoint gives the error card, and
 * otherwise the content stays none. Title, clock text and day start all derive from the same
 * nowMs.
 */
#include "screens/market/sessionscard.h"

#include "interpret/formatters.h"
#include "model/servertime.h"

namespace SessionsCard {

namespace {

QDateTime momentOfMs(std::int64_t ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

// Rounds down for negative values too: 1999 gives 1000, and -1500 gives -2000, where plain
// division would round towards zero.
std::int64_t wholeSecond(std::int64_t ms) {
    constexpr std::int64_t second = 1'000;
    const std::int64_t rest = ms % second;
    return rest < 0 ? ms - rest - second : ms - rest;
}

} // namespace

std::int64_t dayStartMs(std::int64_t nowMs) {
    const DateFormatter& day =
        cachedFormatter(QStringLiteral("yyyy-MM-dd"), tashkentZone(), posixLocale());
    // Formatting as a date drops the time, and parsing it back in the same zone gives midnight:
    // 20:00 UTC on the 1st is 01:00 on the 2nd in Tashkent, so the 2nd's start is returned. If
    // parsing fails, the moment itself stands in.
    const std::optional<QDateTime> start = day.parse(day.format(momentOfMs(nowMs)));
    return start ? start->toMSecsSinceEpoch() : nowMs;
}

View sessionsCard(const std::optional<MarketsData>& markets, const EndpointStates& states,
                  std::int64_t nowMs) {
    View v;
    // An empty row list counts as no answer. An error is looked up only here, so it does not
    // displace rows already held.
    if (!markets || !markets->rows || markets->rows->empty()) {
        const auto state = states.find(APIEndpoint::markets);
        if (state != states.end() && state->second.error) {
            v.content = int(Content::error);
            v.error = *state->second.error;
        }
        return v;
    }
    v.content = int(Content::timeline);
    const QDateTime now = momentOfMs(nowMs);
    v.title = QStringLiteral("Сессии · ") + Insights::dayMonthText(now, tashkentZone());
    v.nowText = QStringLiteral("сейчас ") +
                cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(now);
    if (markets->note && !markets->note->isEmpty())
        v.note = markets->note;
    v.timeline.rows = *markets->rows;
    v.timeline.dayStartMs = dayStartMs(nowMs);
    v.timeline.nowMs = wholeSecond(nowMs);
    v.timeline.botSession = markets->botSession;
    v.timelineHeight = SessionsTimeline::height(markets->rows->size());
    return v;
}

} // namespace SessionsCard
