#pragma once

// The alarms summary card: how many alarms wait to be read, the newest one's time and how many
// are red; a green all-clear banner when none.

#include "model/alarm.h"
#include "store/alarminbox.h"
#include "ui/tone.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <vector>

namespace AlarmsCard {

struct View {
    Q_GADGET
    Q_PROPERTY(bool tappable MEMBER tappable)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QVariant sub MEMBER sub)
    Q_PROPERTY(int tone MEMBER tone)

public:
    bool tappable = false;
    QString icon;
    QString title;
    QVariant sub; // invalid for the all-clear banner
    int tone = int(Tone::pos);
    bool operator==(const View&) const = default;
};

// Exactly "red" (case-sensitive).
bool isRed(const Alarm& alarm);
// The unread alarms, newest first (missing ms counts 0; stable).
std::vector<Alarm> unread(const std::vector<Alarm>& alarms, const AlarmInbox& inbox,
                          const QDateTime& now);
// "3 предупреждения".
QString countText(std::int64_t count);
// "последнее в 14:05 · красных 1".
QString subtitle(const std::vector<Alarm>& unreadAlarms, const QDateTime& now);
Tone tone(const std::vector<Alarm>& unreadAlarms);
View view(const std::vector<Alarm>& alarms, const AlarmInbox& inbox, const QDateTime& now);

} // namespace AlarmsCard
