/*
 * Turns the alarms and their read marks into the title, icon and tone of a summary card. view
 * first narrows the alarms to the unread ones through unread, then derives everything else from
 * that one list, so the count, tone and time agree. subtitle relies on the order unread leaves: it
 * takes the first alarm's time as the newest.
 */
#include "screens/now/alarmscard.h"

#include "interpret/formatters.h"
#include "store/alarmidentity.h"

#include <algorithm>

namespace AlarmsCard {

bool isRed(const Alarm& alarm) {
    return alarm.level == u"red";
}

std::vector<Alarm> unread(const std::vector<Alarm>& alarms, const AlarmInbox& inbox,
                          const QDateTime& now) {
    std::vector<Alarm> kept;
    for (const Alarm& alarm : alarms)
        if (inbox.status(alarmID(alarm.ms, alarm.level, alarm.text), now).kind ==
            AlarmReadStatus::Case::unread)
            kept.push_back(alarm);
    std::stable_sort(kept.begin(), kept.end(), [](const Alarm& a, const Alarm& b) {
        return a.ms.value_or(0) > b.ms.value_or(0);
    });
    return kept;
}

QString countText(std::int64_t count) {
    return QString::number(count) + QLatin1Char(' ') +
           Insights::plural(count, QStringLiteral("предупреждение"),
                            QStringLiteral("предупреждения"), QStringLiteral("предупреждений"));
}

QString subtitle(const std::vector<Alarm>& unreadAlarms, const QDateTime& now) {
    const auto reds = std::count_if(unreadAlarms.begin(), unreadAlarms.end(), isRed);
    // An empty list is tested first, because front of an empty vector is undefined.
    const std::optional<qint64> ms = unreadAlarms.empty() ? std::nullopt : unreadAlarms.front().ms;
    return QStringLiteral("последнее в ") + Insights::whenText(ms, now) +
           (reds == 0 ? QStringLiteral(" · красных нет")
                      : QStringLiteral(" · красных ") + QString::number(reds));
}

Tone tone(const std::vector<Alarm>& unreadAlarms) {
    // One red alarm is enough for the negative tone. An empty list would give the warning tone, so
    // view returns its all-clear banner before asking.
    return std::any_of(unreadAlarms.begin(), unreadAlarms.end(), isRed) ? Tone::neg : Tone::warn;
}

View view(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now) {
    const std::vector<Alarm> list = unread(alarms, inbox, now);
    View v;
    if (list.empty()) {
        v.icon = QStringLiteral("checkmark.shield.fill");
        v.title = QStringLiteral("Предупреждений нет");
        v.tone = int(Tone::pos);
        return v;
    }
    v.tappable = true;
    v.tone = int(tone(list));
    // The icon follows the tone just set, so the octagon appears only with a red alarm in the
    // list.
    v.icon = v.tone == int(Tone::neg) ? QStringLiteral("exclamationmark.octagon.fill")
                                      : QStringLiteral("exclamationmark.triangle.fill");
    v.title = countText(std::int64_t(list.size()));
    v.sub = subtitle(list, now);
    return v;
}

} // namespace AlarmsCard
