/*
 * Puts the timeline into words, one sentence per session row. It applies the same span filter,
 * running test, label and bot check as SessionsTimeline::geometry(), so what is heard matches what
 * is drawn; a change to those rules belongs in both places.
 */
#include "screens/market/sessionsspoken.h"

#include <algorithm>

namespace SessionsSpoken {

namespace {

// Minutes from the day's start as "HH:mm", the day's end as "24:00".
QString clock(std::int64_t ms, std::int64_t dayStartMs) {
    // Whole minutes, rounded down and held to 0–1440. The upper limit gives 1440 / 60 = 24 and so
    // "24:00", not a wrap to "00:00".
    const std::int64_t minutes =
        std::clamp<std::int64_t>((ms - dayStartMs) / 60'000, 0, SessionsTimeline::dayMs / 60'000);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QStringList rows(const SessionsTimeline::Input& input) {
    QStringList out;
    const std::int64_t dayEnd = input.dayStartMs + SessionsTimeline::dayMs;
    for (const MarketRow& row : input.rows) {
        QStringList spans;
        bool running = false;
        for (const Span& span : row.segments.value_or(std::vector<Span>{})) {
            // A span needs both ends and must overlap the day; one that ends exactly at its start
            // or begins exactly at its end is left out.
            if (!span.a || !span.b || *span.b <= input.dayStartMs || *span.a >= dayEnd)
                continue;
            // A span from 22:00 to 02:00 of the next day is read as 22:00–24:00.
            spans << clock(std::max<std::int64_t>(*span.a, input.dayStartMs), input.dayStartMs) +
                         QChar(0x2013) +
                         clock(std::min<std::int64_t>(*span.b, dayEnd), input.dayStartMs);
            // Tested on the uncut ends, the end excluded: at the closing moment the session no
            // longer runs. One running span is enough for the row.
            running = running || (*span.a <= input.nowMs && input.nowMs < *span.b);
        }
        QString text = SessionsTimeline::rowLabel(row.name) + QStringLiteral(": ");
        if (spans.isEmpty())
            text += QStringLiteral("сегодня нет");
        else
            text += spans.join(QStringLiteral(", ")) +
                    (running ? QStringLiteral(", идёт") : QStringLiteral(", не идёт"));
        // The name as sent is compared, not the label, which has been rewritten for display.
        if (SessionsTimeline::isBotRow(row.name, input.botSession))
            text += QStringLiteral(", сессия бота");
        out << text;
    }
    return out;
}

} // namespace SessionsSpoken
