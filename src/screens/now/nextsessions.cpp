/*
 * Turns coming sessions and calendar events into finished display rows. rows() settles on one
 * current time through upcomingNowMs and uses it both to select the items and to count down in
 * each row, so the two cannot disagree. Each row also carries its own sentence, which spoken()
 * merely joins for the whole card.
 */
#include "screens/now/nextsessions.h"

#include "interpret/formatters.h"
#include "model/advancedserverms.h"
#include "model/servertime.h"
#include "ui/kittext.h"
#include "ui/spoken.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace NextSessions {

std::int64_t upcomingNowMs(const std::optional<MarketsData>& markets,
                           const std::optional<QDateTime>& marketsOk, const QDateTime& now) {
    if (markets && markets->nowMs) {
        // An answer received at 12:00:00 and read at 12:00:05 gives 5000. If the device's clock
        // was set back in between, the number is negative and is passed on as it is.
        const std::int64_t elapsed =
            marketsOk ? std::int64_t(std::trunc(double(marketsOk->msecsTo(now)))) : 0;
        return advancedServerMs(*markets->nowMs, elapsed);
    }
    return now.toMSecsSinceEpoch();
}

Row row(const Insights::Upcoming& item, std::int64_t nowMs) {
    Row r;
    r.id = item.id();
    r.title = item.title;
    if (item.isCalendar) {
        r.icon = QStringLiteral("calendar");
        r.tone = int(Tone::warn);
        // The clamp gives an importance of 0 one dot and 7 three. Without an importance the dots
        // stay empty.
        if (item.imp)
            r.dots = QString(int(std::clamp<std::int64_t>(*item.imp, 1, 3)), QChar(0x25CF));
    } else {
        r.icon = QStringLiteral("clock");
        r.tone = int(Tone::info);
        if (item.colorHex)
            r.colorHex = *item.colorHex;
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(item.ms, QTimeZone::utc());
    // A line breaks only after the separator: each time keeps its zone.
    r.timesText = KitText::keepParts(
        cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(at) +
        QStringLiteral(" Ташкент · ") +
        cachedFormatter(QStringLiteral("HH:mm"), newYorkZone(), posixLocale()).format(at) +
        QStringLiteral(" ET"));
    // 90,500 ms ahead become 90.5 s; a moment already past counts as 0.
    const double left = double(item.ms) - double(nowMs);
    r.countdown = Insights::formatDuration(std::max(left / 1000.0, 0.0));
    // Comes last because it reads the title, dots, times and countdown set above; the number of
    // dots serves as the importance.
    r.spoken = r.title + QStringLiteral(". ") +
               (r.dots.isEmpty() ? QString()
                                 : QStringLiteral("Важность: ") +
                                       importanceWord(int(r.dots.size())) + QStringLiteral(". ")) +
               r.timesText + QStringLiteral(", ") + countdownCaption + QLatin1Char(' ') +
               r.countdown;
    return r;
}

QString spoken(const std::vector<Row>& rows) {
    QStringList parts;
    for (const Row& r : rows)
        parts.append(r.spoken);
    return parts.join(QStringLiteral(". "));
}

std::vector<Row> rows(const std::optional<MarketsData>& markets,
                      const std::optional<InfoData>& info,
                      const std::optional<QDateTime>& marketsOk, const QDateTime& now) {
    const std::int64_t nowMs = upcomingNowMs(markets, marketsOk, now);
    const std::vector<Insights::Upcoming> items = Insights::upcoming(markets, info, nowMs, 3);
    std::vector<Row> list;
    list.reserve(items.size());
    for (const Insights::Upcoming& item : items)
        list.push_back(row(item, nowMs));
    return list;
}

} // namespace NextSessions
