/*
 * Builds a sheet's list of alarms, with each row's texts, from the alarms, the inbox's read marks
 * and the current time. view asks the inbox for every alarm's status, drops the hidden ones, sorts
 * the rest and splits them into red and other. The segment then decides which of the three lists
 * becomes rows. The same time is used for filtering and for the rows, so the countdowns are
 * measured from the moment the filter used.
 */
#include "screens/now/alarmssheet.h"

#include "interpret/formatters.h"
#include "model/servertime.h"
#include "store/alarmidentity.h"
#include "store/botalarmtext.h"

#include <QVariantMap>

#include <algorithm>

namespace AlarmsSheet {

namespace {

bool red(const Alarm& alarm) {
    return alarm.level == u"red";
}

// The inbox is asked for a status by this identity. It must be built from the same three fields
// wherever a status is looked up, or a read mark would not be found.
QString idOf(const Alarm& alarm) {
    return alarmID(alarm.ms, alarm.level, alarm.text);
}

QVariantMap segment(const QString& title, qsizetype count) {
    return {{QStringLiteral("title"), title}, {QStringLiteral("count"), int(count)}};
}

} // namespace

void sortAlarms(std::vector<Alarm>& alarms) {
    std::stable_sort(alarms.begin(), alarms.end(), [](const Alarm& x, const Alarm& y) {
        // Time is compared only between alarms of the same colour. Red at 100, yellow at 900 and
        // red at 500 come out as red 500, red 100, yellow 900.
        if (red(x) != red(y))
            return red(x);
        return x.ms.value_or(0) > y.ms.value_or(0);
    });
}

// Copying keeps the input order, so a list sorted beforehand stays newest first after the split.
std::vector<Alarm> redAlarms(const std::vector<Alarm>& alarms) {
    std::vector<Alarm> kept;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(kept), red);
    return kept;
}

std::vector<Alarm> otherAlarms(const std::vector<Alarm>& alarms) {
    std::vector<Alarm> kept;
    std::copy_if(alarms.begin(), alarms.end(), std::back_inserter(kept),
                 [](const Alarm& a) { return !red(a); });
    return kept;
}

std::pair<QString, QString> timeText(const Alarm& alarm) {
    if (!alarm.ms)
        return {QStringLiteral("—"), QString()};
    // One instant is formatted in two zones: 07:34 UTC on 13 December is 12:34 in Tashkent and
    // 02:34 in New York. Only the Tashkent half carries the date.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(*alarm.ms, QTimeZone::utc());
    return {Insights::dayMonthText(at, tashkentZone()) + QStringLiteral(", ") +
                cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(at) +
                QStringLiteral("\u00a0Ташкент"),
            cachedFormatter(QStringLiteral("HH:mm"), newYorkZone(), posixLocale()).format(at) +
                QStringLiteral("\u00a0ET")};
}

QString accessibilityText(const Alarm& alarm, const AlarmReadStatus& status) {
    QString text =
        alarmLevelLabel(alarm.kind) + QStringLiteral(". ") + alarm.text.value_or(QString());
    if (status.kind == AlarmReadStatus::Case::readVisible)
        text += QStringLiteral(". ") + hideCountdownText(status.remaining);
    return text;
}

Row row(const Alarm& alarm, const AlarmReadStatus& status) {
    Row r;
    r.key = alarm.id();
    r.alarmId = idOf(alarm);
    r.icon = red(alarm) ? QStringLiteral("exclamationmark.octagon.fill")
                        : QStringLiteral("exclamationmark.triangle.fill");
    r.levelTone = int(red(alarm) ? Tone::neg : Tone::warn);
    // Fills both time fields at once; the joined texts below read them, so this must come first.
    std::tie(r.timeFirst, r.timeSecondAlone) = timeText(alarm);
    if (!r.timeSecondAlone.isEmpty())
        r.timeSecond = QStringLiteral(" ·\u00a0") + r.timeSecondAlone;
    r.levelLabel = alarmLevelLabel(alarm.kind).toUpper();
    r.kind = alarm.kind ? QVariant(*alarm.kind) : QVariant();
    r.text = alarm.text ? QVariant(*alarm.text) : QVariant();
    r.unread = status.kind == AlarmReadStatus::Case::unread;
    const bool readVisible = status.kind == AlarmReadStatus::Case::readVisible;
    r.countdown = readVisible ? hideCountdownText(status.remaining) : QString();
    r.opacity = readVisible ? 0.55 : 1.0;
    r.accessibility = accessibilityText(alarm, status);
    if (!r.timeSecondAlone.isEmpty())
        r.accessibilityTime = r.timeFirst + QStringLiteral(", ") + r.timeSecondAlone;
    return r;
}

View view(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now,
          int segment) {
    std::vector<Alarm> listed;
    std::int64_t unreadCount = 0;
    for (const Alarm& alarm : alarms) {
        const AlarmReadStatus status = inbox.status(idOf(alarm), now);
        if (status.kind != AlarmReadStatus::Case::hidden)
            listed.push_back(alarm);
        // Unread alarms are counted before the segment is applied, so the action stays enabled
        // even when the chosen segment shows none of them.
        if (status.kind == AlarmReadStatus::Case::unread)
            ++unreadCount;
    }
    sortAlarms(listed);
    const std::vector<Alarm> reds = redAlarms(listed);
    const std::vector<Alarm> others = otherAlarms(listed);
    // Any segment other than 1 or 2 shows the whole list. The reference avoids a copy and stays
    // valid because all three lists live until the function returns.
    const std::vector<Alarm>& shown = segment == 1 ? reds : segment == 2 ? others : listed;

    View v;
    v.title = QStringLiteral("Предупреждения · ") + QString::number(listed.size());
    v.actionEnabled = unreadCount >= 1;
    // The namespace is spelled out because the int parameter segment hides the function of the
    // same name. The order must match the numbers tested above: 0 all, 1 red, 2 other.
    v.segments = {AlarmsSheet::segment(QStringLiteral("Все"), qsizetype(listed.size())),
                  AlarmsSheet::segment(QStringLiteral("Красные"), qsizetype(reds.size())),
                  AlarmsSheet::segment(QStringLiteral("Жёлтые"), qsizetype(others.size()))};
    v.rows.reserve(shown.size());
    for (const Alarm& alarm : shown)
        v.rows.push_back(row(alarm, inbox.status(idOf(alarm), now)));
    return v;
}

} // namespace AlarmsSheet
