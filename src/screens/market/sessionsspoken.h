#pragma once

// What a screen reader hears of the sessions timeline, which is drawn, not written: one sentence
// per session row, in the rows' order.

#include "screens/market/sessionstimeline.h"

#include <QStringList>

namespace SessionsSpoken {

// "Лондон: 11:00–19:30, идёт, сессия бота", "Азия: 03:00–12:00, не идёт", "Нью-Йорк: сегодня
// нет": the row's name as drawn, its spans on the day's clock (cut at the day's edges, as
// drawn), whether one of them runs now, and whether it is the bot's own session.
QStringList rows(const SessionsTimeline::Input& input);

} // namespace SessionsSpoken
