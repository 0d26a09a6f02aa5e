/*
 * Reduces link state and data age to a tone, a short text and a spoken label. The store overload
 * only gathers inputs; the other decides from them alone, testing failures before age, so an old
 * success never hides a lost link.
 */
#include "ui/livepill.h"

#include "store/dashboardstore.h"
#include "ui/linktexts.h"
#include "ui/secondssince.h"

LivePill LivePill::make(const Inputs& in) {
    // The server answers, but nothing it sends can be read: that is no lost link.
    if (in.offline && in.unreadable)
        return {Tone::neg, LinkTexts::unreadable,
                QStringLiteral("Не удалось разобрать ответ сервера")};
    if (in.offline || !in.hasData) {
        // Default inputs land here: with no data and no recorded state, the text reads as still
        // connecting.
        const bool neverAsked = !in.hasData && !in.dataStateRecorded;
        return {Tone::neg, neverAsked ? QStringLiteral("Связь…") : QStringLiteral("Нет связи"),
                QStringLiteral("Нет связи с дашбордом")};
    }
    LivePill pill{Tone::pos, QStringLiteral("—"), QStringLiteral("Данные обновлены")};
    if (!in.age)
        return pill;
    const std::int64_t age = *in.age;
    if (age >= 16)
        pill.tone = Tone::warn;
    // Minutes round down: 119 stays in seconds, 120 and 179 both give 2, so one minute is never
    // shown.
    if (age <= 119)
        pill.text = QString::number(age) + QStringLiteral(" с");
    else
        pill.text = QString::number(age / 60) + QStringLiteral(" мин");
    return pill;
}

LivePill LivePill::make(const DashboardStore& store) {
    Inputs in;
    in.offline = store.isOffline();
    in.hasData = store.data().has_value();
    in.dataStateRecorded = store.state().count(APIEndpoint::data) > 0;
    in.age = secondsSince(store.lastOk(APIEndpoint::data), store.now());
    in.unreadable = isUnreadable(store.state());
    return make(in);
}
