/*
 * Builds the timeline of a 24-hour window around now: one row for Globex and one for each session,
 * with the row's spans clipped to the window and the moment of its next change. spansOf turns the
 * fixed New York hours of kRows into absolute spans for each weekday near the window, and build
 * walks them in time order. The overall open state and the session label come separately, from
 * MarketClock::phaseAt.
 */
#include "marketsjson.h"

#include "marketclock.h"
#include "simtime.h"

#include <QJsonArray>

#include <optional>
#include <vector>

namespace MarketsJson {

namespace {

struct Span {
    qint64 a = 0, b = 0;
    bool today = false;
};

struct RowDef {
    const char* key;
    const char* name;
    const char* sub;
    const char* color;
    int fromHour; // New York hour; 18 means the evening before
    int toHour;
};

// The order here is the order of the rows in the answer. The hours repeat the session bounds
// MarketClock uses, and the sub texts spell them out again, so a change to one has to reach the
// others.
const RowDef kRows[] = {
    {"globex", "CME Globex", "18:00–17:00 ET, перерыв 17:00–18:00", "#8E8E93", 18, 17},
    {"asia", "Азия", "18:00–03:00 ET", "5AC8FA", 18, 3},
    {"london", "Лондон", "03:00–08:00 ET", "#AF52DE", 3, 8},
    {"ny", "Нью-Йорк", "08:00–17:00 ET", "FF9F0A", 8, 17},
};

// Every span of a row whose trading day (Monday to Friday) lies near the window.
std::vector<Span> spansOf(const RowDef& row, QDate from, QDate to, QDate today) {
    std::vector<Span> out;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        // Monday's Asia row starts on Sunday at 18:00 and ends on Monday at 03:00, so a span is
        // filed under the day it ends on. That is also why skipping Saturday and Sunday loses no
        // Sunday evening opening.
        const QDate startDay = row.fromHour == 18 ? d.addDays(-1) : d;
        Span s;
        s.a = SimTime::newYorkMs(startDay, row.fromHour);
        s.b = SimTime::newYorkMs(d, row.toHour);
        s.today = d == today;
        out.push_back(s);
    }
    return out;
}

} // namespace

QJsonObject build(qint64 nowMs) {
    // Six hours back and eighteen ahead.
    const qint64 winStart = nowMs - 6 * 3600 * 1000LL;
    const qint64 winEnd = nowMs + 18 * 3600 * 1000LL;
    const QDate today = MarketClock::tradingDay(nowMs);
    // The margins reach past the drawn window so that the next opening is found across a weekend:
    // on Friday at 20:00 the window ends on Saturday, but the days run on to Tuesday and include
    // Monday's spans, which begin on Sunday evening.
    const QDate from = SimTime::inNewYork(winStart).date().addDays(-1);
    const QDate to = SimTime::inNewYork(winEnd).date().addDays(3);

    QJsonArray rows;
    for (const RowDef& def : kRows) {
        const std::vector<Span> spans = spansOf(def, from, to, today);
        QJsonArray segments;
        bool open = false;
        std::optional<qint64> nextMs;
        QString nextAction;
        for (const Span& s : spans) {
            // A span wholly outside the window ends up with a >= b and is not drawn, yet it still
            // counts for nextMs below.
            const qint64 a = std::max(s.a, winStart);
            const qint64 b = std::min(s.b, winEnd);
            if (a < b)
                segments.append(QJsonObject{{QStringLiteral("a"), a},
                                            {QStringLiteral("b"), b},
                                            {QStringLiteral("today"), s.today}});
            // The end is exclusive, so at exactly 17:00 Globex is already closed. The unclipped
            // bounds are compared, and because spans come in ascending order the first future
            // start is the nearest one.
            if (nowMs >= s.a && nowMs < s.b) {
                open = true;
                nextMs = s.b;
                nextAction = QStringLiteral("закроется");
            } else if (!open && s.a > nowMs && !nextMs) {
                nextMs = s.a;
                nextAction = QStringLiteral("откроется");
            }
        }
        QJsonObject row;
        row.insert(QStringLiteral("key"), QString::fromLatin1(def.key));
        row.insert(QStringLiteral("name"), QString::fromUtf8(def.name));
        row.insert(QStringLiteral("sub"), QString::fromUtf8(def.sub));
        row.insert(QStringLiteral("color"), QString::fromLatin1(def.color));
        row.insert(QStringLiteral("open"), open);
        // A row with no later change found sends null for both fields.
        row.insert(QStringLiteral("nextMs"), nextMs ? QJsonValue(*nextMs) : QJsonValue());
        row.insert(QStringLiteral("nextAction"), nextMs ? QJsonValue(nextAction) : QJsonValue());
        row.insert(QStringLiteral("segments"), segments);
        rows.append(row);
    }

    // Called without alwaysOpen, so these fields follow the exchange calendar.
    const MarketClock::Phase phase = MarketClock::phaseAt(nowMs);
    QString botSession;
    if (phase.open)
        botSession = MarketClock::sessionName(phase.session);
    else
        botSession = phase.weekend ? QStringLiteral("Выходные") : QStringLiteral("Перерыв CME");
    // The offset in force now, so daylight saving is included. Chicago stays one hour behind New
    // York: −14400 s gives −4 for ET and −5 for CT.
    const int etOffsetSec = SimTime::inNewYork(nowMs).offsetFromUtc();
    const qint64 overlapA = SimTime::newYorkMs(today, 8);
    const qint64 overlapB = SimTime::newYorkMs(today, 11, 30);

    QJsonObject o;
    o.insert(QStringLiteral("nowMs"), nowMs);
    o.insert(QStringLiteral("winStartMs"), winStart);
    o.insert(QStringLiteral("winEndMs"), winEnd);
    o.insert(QStringLiteral("ctOffsetH"), etOffsetSec / 3600.0 - 1);
    o.insert(QStringLiteral("etOffsetH"), etOffsetSec / 3600.0);
    o.insert(QStringLiteral("globexOpen"), phase.open);
    o.insert(QStringLiteral("botSession"), botSession);
    o.insert(QStringLiteral("rows"), rows);
    o.insert(QStringLiteral("overlap"), QJsonObject{{QStringLiteral("a"), overlapA},
                                                    {QStringLiteral("b"), overlapB},
                                                    {QStringLiteral("today"), true}});
    o.insert(QStringLiteral("note"),
             QStringLiteral("Часы CME Globex; перекрытие Лондон — Нью-Йорк 08:00–11:30 ET"));
    return o;
}

} // namespace MarketsJson
