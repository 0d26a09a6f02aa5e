/*
 * Decides whether an open position has gone too long without a confirmed stop, and shapes the
 * alarm list to match. update estimates the server's time and passes it to hasLasted, which
 * starts, keeps or ends the spell; alarms takes a verdict from its caller and tests the current
 * state again. When both day data and a snapshot exist, their heartbeats choose the one source
 * that answers for both the ghost mark and the stop, so the two are not mixed.
 */
#include "store/stopguard.h"

#include "model/dashboarddata.h"
#include "model/positionmerge.h"
#include "model/positionsnapshot.h"
#include "store/epochseconds.h"

#include <QList>
#include <QRegularExpression>

#include <cmath>

namespace {

// A missing, zero or non-finite price is no stop.
bool countsAsStop(const std::optional<double>& price) {
    return price && std::isfinite(*price) && *price != 0;
}

bool snapshotIsFresher(const DashboardData* data, const PositionSnapshot* position) {
    return position && data && isNewerOrSame(heartbeatDate(*position), heartbeatDate(*data));
}

bool isOpen(const DashboardData* data, const PositionSnapshot* position) {
    // Without day data only a known non-zero position count proves that something is open.
    if (!data)
        return position && position->cPos && *position->cPos != 0;
    if (position && position->inferredFlat)
        return false;
    // Three outcomes: known flat ends the matter, known not flat is still checked against
    // positionLooksFlat, and an unknown state also needs an open trade explicitly marked as
    // filled.
    const std::optional<bool> flat = positionFlatState(data, position);
    if (flat == true)
        return false;
    if (flat == false)
        return !positionLooksFlat(data, position);
    return !positionLooksFlat(data, position) && data->openTrade && data->openTrade->filled == true;
}

bool isGhost(const DashboardData* data, const PositionSnapshot* position) {
    // With neither source present this yields false, as does an absent ghost mark.
    if (!data || snapshotIsFresher(data, position))
        return position && position->ghost == true;
    return data->live && data->live->ghost == true;
}

bool isAboutUnprotected(const Alarm& alarm) {
    // Built on the first call and reused, since this runs for each bot alarm.
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> out;
        for (const char* p : {"no confirmed (working )?stop", "has no (working )?stop",
                              "without (a |any )?(working )?stop", R"(^\s*unprotected\b)",
                              "нет подтвержд[её]нного стопа", "стоп(а)? не подтвержд",
                              "нет рабочего стопа", "без стопа"})
            out.append(QRegularExpression(QString::fromUtf8(p),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption));
        return out;
    }();
    // The kind settles it before the text, so the patterns matter only for alarms whose kind does
    // not say so.
    if (alarm.kind.value_or(QString()).toLower().contains(QLatin1String("unprotected")))
        return true;
    const QString text = alarm.text.value_or(QString());
    for (const QRegularExpression& p : patterns) {
        if (p.isValid() && p.match(text).hasMatch())
            return true;
    }
    return false;
}

} // namespace

bool StopGuard::update(const AlarmInputs& in) {
    return hasLasted(in.data, in.position, serverNow(in));
}

bool StopGuard::hasLasted(const DashboardData* data, const PositionSnapshot* position,
                          const QDateTime& serverNow) {
    // A single flat, ghost or protected reading ends the spell. Unprotected from 12:00:00 fires at
    // 12:00:03; protected at 12:00:02 and unprotected again at 12:00:04, it fires no sooner than
    // 12:00:07.
    if (!isUnprotected(data, position)) {
        since.reset();
        return false;
    }
    if (!since)
        since = serverNow;
    return fires(serverNow);
}

bool StopGuard::fires(const QDateTime& serverNow) const {
    return since && secondsBetween(*since, serverNow) >= graceSeconds;
}

QDateTime StopGuard::serverNow(const AlarmInputs& in) {
    std::optional<double> offset;
    if (in.position)
        offset = secondsFromStamp(in.position->nowUtc, in.positionAt);
    // The day data's stamp is used only when the snapshot gives no offset.
    if (!offset && in.data)
        offset = secondsFromStamp(in.data->nowUtc, in.dataAt);
    // With no usable stamp the device's own clock stands in.
    if (!offset || !std::isfinite(*offset))
        return in.now;
    // The offset is the device's arrival time minus the server's stamp. A stamp of 12:00:00
    // applied at 12:00:05 gives 5, so a device time of 12:00:07 becomes 12:00:02.
    return dateFromEpochSeconds(epochSeconds(in.now) - *offset);
}

bool StopGuard::hasConfirmedStop(const DashboardData* data, const PositionSnapshot* position) {
    if (!data || snapshotIsFresher(data, position))
        return position && countsAsStop(position->sl);
    // A stop on either the open trade or the live state is enough; the snapshot's stop is not
    // consulted here.
    return (data->openTrade && countsAsStop(data->openTrade->sl)) ||
           (data->live && countsAsStop(data->live->sl));
}

bool StopGuard::isUnprotected(const DashboardData* data, const PositionSnapshot* position) {
    return isOpen(data, position) && !isGhost(data, position) && !hasConfirmedStop(data, position);
}

std::vector<Alarm> StopGuard::alarms(const DashboardData* data, const PositionSnapshot* position,
                                     bool fires) {
    // The verdict may be older than these inputs, so a position protected since then raises
    // nothing.
    const bool unprotected = fires && isUnprotected(data, position);
    std::vector<Alarm> kept;
    bool botSentOne = false;
    if (data && data->alarms) {
        for (const Alarm& alarm : *data->alarms) {
            if (!isAboutUnprotected(alarm)) {
                kept.push_back(alarm);
            } else if (unprotected) {
                // The day data are const, so the level is changed on a copy.
                Alarm red = alarm;
                red.level = QStringLiteral("red");
                kept.push_back(red);
                botSentOne = true;
            }
        }
    }
    if (unprotected && !botSentOne) {
        // The snapshot's count is preferred to the live one; with neither known the text says 0.
        // The sign is kept, so a count of -2 reads "position -2".
        qint64 n = 0;
        if (position && position->cPos)
            n = *position->cPos;
        else if (data && data->live && data->live->cPos)
            n = *data->live->cPos;
        kept.push_back(
            Alarm{QStringLiteral("warn"), QStringLiteral("red"), std::nullopt,
                  QStringLiteral("position ") + QString::number(n) +
                      QStringLiteral(" has no confirmed working stop (stop state none)")});
    }
    return kept;
}
