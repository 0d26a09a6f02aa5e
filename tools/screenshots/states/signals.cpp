/*
 * Builds the Signals tab's screenshot states from one hand-written list of signals and two
 * matching trades. `signalsDay` folds them into the fixture's day, `signalsTabWith` opens the tab
 * over it, and the segment and sheet drivers then act on the screen's view model by method name.
 * Drivers return an empty string on success or a text naming what is missing. Sheets are chosen by
 * position in the list, so its order is part of what the states depend on.
 */
#include "screenshotstates.h"

#include "quickdriver.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimeZone>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// A moment of the scene's trading day (2024-05-01) in epoch milliseconds.
qint64 at(const char* utc) {
    // A text without an offset is parsed as local time; setting the zone afterwards keeps the
    // clock reading and declares it UTC. The result is thus the same on any machine:
    // "2024-05-01T09:55:00" gives 1714557300000.
    QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

// Newest first, with `idx` falling from 41 to 12. The states below open rows by position: 0 is the
// pending signal, 2 the rejected one, 4 the winning trade. Add new rows at the end, or adjust
// those numbers. Rows differ on purpose in the fields they carry: some have no `session`, `raw` or
// `entry`, and the last one dates from the day before.
QJsonArray everyOutcome() {
    return {
        QJsonObject{{"idx", 41},
                    {"ms", at("2024-05-01T09:55:00")},
                    {"dir", "SHORT"},
                    {"tag", "VAH"},
                    {"session", "london"},
                    {"outcome", "pending"},
                    {"entry", 2340.5},
                    {"sl", 2344.0},
                    {"tp", 2333.5},
                    {"raw", "pending SHORT @VAH 2340.5 sl 2344.0 tp 2333.5"}},
        QJsonObject{{"idx", 40},
                    {"ms", at("2024-05-01T09:40:00")},
                    {"dir", "LONG"},
                    {"tag", "POC"},
                    {"session", "london"},
                    {"outcome", "open"},
                    {"entry", 2334.2},
                    {"sl", 2330.0},
                    {"tp", 2342.6}},
        QJsonObject{{"idx", 37},
                    {"ms", at("2024-05-01T08:05:00")},
                    {"dir", "LONG"},
                    {"tag", "VAL"},
                    {"outcome", "rejected"},
                    {"levelPx", 2329.8},
                    {"reason", "skip: cooldown 120 s after exit"},
                    {"raw", "skip: cooldown 120 s after exit (LONG @VAL 2329.8)"}},
        QJsonObject{{"idx", 33},
                    {"ms", at("2024-05-01T07:10:00")},
                    {"dir", "SHORT"},
                    {"tag", "fallback"},
                    {"session", "london"},
                    {"outcome", "trade"},
                    {"entry", 2336.0},
                    {"sl", 2339.5},
                    {"tp", 2329.0},
                    {"net", -35.0},
                    {"r", -1.0}},
        QJsonObject{{"idx", 30},
                    {"ms", at("2024-05-01T06:30:00")},
                    {"dir", "LONG"},
                    {"tag", "VAL"},
                    {"session", "asia"},
                    {"outcome", "trade"},
                    {"entry", 2331.4},
                    {"entryApprox", true},
                    {"sl", 2327.9},
                    {"tp", 2338.4},
                    {"rr", 2.0},
                    {"net", 68.5},
                    {"r", 2.0},
                    {"raw", "entry LONG 1 @ 2331.4 VAL touch, sl 2327.9 tp 2338.4"}},
        QJsonObject{{"idx", 26},
                    {"ms", at("2024-05-01T05:20:00")},
                    {"dir", "SHORT"},
                    {"tag", "VAH"},
                    {"outcome", "notraded"},
                    {"levelPx", 2341.0},
                    {"reason", "session NY closed"}},
        QJsonObject{{"idx", 21},
                    {"ms", at("2024-05-01T04:00:00")},
                    {"dir", "LONG"},
                    {"tag", "VAL"},
                    {"outcome", "expired"},
                    {"outcomeText", "Истёк"},
                    {"entry", 2326.0}},
        QJsonObject{{"idx", 12},
                    {"ms", at("2024-04-30T20:15:00")},
                    {"dir", "LONG"},
                    {"tag", "VAL"},
                    {"outcome", "rejected"},
                    {"levelPx", 2318.4},
                    {"raw", "account 123456789 rejected the order"}},
    };
}

// These pair with the two signals whose outcome is `trade`, each opening a minute after its
// signal. The long's entry is 2331.42 against the signal's 2331.4, which is marked `entryApprox`.
// Its net can be traced: 6.98 points at 10 a point is 69.80, less 1.30 in fees, leaves 68.5.
QJsonArray trades() {
    return {
        QJsonObject{{"idx", 1},
                    {"dir", "LONG"},
                    {"qty", 1},
                    {"entry", 2331.42},
                    {"exit", 2338.4},
                    {"sl", 2327.9},
                    {"tp", 2338.4},
                    {"net", 68.5},
                    {"feesUsd", 1.3},
                    {"openUtc", "2024-05-01 06:31:00"},
                    {"closeUtc", "2024-05-01 07:02:00"},
                    {"via", "TP"}},
        QJsonObject{{"idx", 2},
                    {"dir", "SHORT"},
                    {"qty", 1},
                    {"entry", 2336.0},
                    {"exit", 2339.5},
                    {"sl", 2339.5},
                    {"tp", 2329.0},
                    {"net", -35.0},
                    {"feesUsd", 1.3},
                    {"openUtc", "2024-05-01 07:11:00"},
                    {"closeUtc", "2024-05-01 07:40:00"},
                    {"via", "SL"}},
    };
}

// The trades go in whatever the signal list holds, so a day with no signals still has two of them.
QJsonObject signalsDay(const QJsonArray& signalList, bool refusals = true) {
    QJsonObject day = Scene::day({});
    day.insert("signals", signalList);
    day.insert("trades", trades());
    QJsonObject guard{{"state", "ok"}};
    // Without refusals the key is absent, not an empty array. The second entry has no `count`, so
    // the list shows a refusal with a count beside one without.
    if (refusals)
        guard.insert("recentRefusals",
                     QJsonArray{QJsonObject{{"msg", "account 12345678 is not a demo account"},
                                            {"count", 3},
                                            {"lastTk", "05-01 13:05:12"}},
                                QJsonObject{{"msg", "order size above the limit"},
                                            {"lastTk", "05-01 11:40:03"}}});
    day.insert("guard", guard);
    return day;
}

// Looks the screen up anew on each call and gives null when it is not there, which is how
// `signalsTabWith` tells whether the tab opened.
QObject* viewModel(Scene& scene) {
    QQuickItem* screen =
        QuickDriver::findAny(scene.window()->contentItem(), QStringLiteral("signalsView"));
    return screen ? screen->property("viewModel").value<QObject*>() : nullptr;
}

// The Signals tab over this day.
QString signalsTabWith(Scene& scene, const QJsonObject& day) {
    // The tabs have to be open before one is selected, and the scene settled before the view model
    // is sought.
    scene.openTabs(day);
    scene.rig().store->setTab(MainTab::Signals);
    scene.settle();
    return viewModel(scene) ? QString() : QStringLiteral("no Signals screen");
}

// The day is captured by value, since the driver runs long after this call has returned.
std::function<QString(Scene&)> tab(QJsonObject day) {
    return [day](Scene& scene) { return signalsTabWith(scene, day); };
}

// The index is handed to the view model's `select`: 1 for trades, 2 for refused, 3 for waiting.
std::function<QString(Scene&)> segment(int index) {
    return [index](Scene& scene) {
        if (QString why = signalsTabWith(scene, signalsDay(everyOutcome())); !why.isEmpty())
            return why;
        // Called by name, so the compiler will not notice if `select` is renamed or takes
        // something other than an int. The view model cannot be null here, as `signalsTabWith` has
        // just found it.
        QMetaObject::invokeMethod(viewModel(scene), "select", Q_ARG(int, index));
        scene.settle();
        return QString();
    };
}

// The sheet of the list's row, once it has slid in.
QString sheetOf(Scene& scene, const QJsonObject& day, int row) {
    // `row` counts from 0 in the day's signal list and is not the signal's `idx`: row 2 is the
    // signal with `idx` 37.
    if (QString why = signalsTabWith(scene, day); !why.isEmpty())
        return why;
    QObject* vm = viewModel(scene);
    QMetaObject::invokeMethod(vm, "openSignal", Q_ARG(int, row));
    scene.until([vm] { return vm->property("sheetShown").toBool(); });
    scene.settle();
    // Read again after the wait, so a sheet that never rose is reported instead of being
    // photographed as a plain list.
    return vm->property("sheetShown").toBool() ? QString() : QStringLiteral("no sheet");
}

std::function<QString(Scene&)> sheet(int row) {
    return [row](Scene& scene) { return sheetOf(scene, signalsDay(everyOutcome()), row); };
}

} // namespace

std::vector<State> signalsStates() {
    // Built once and copied into each driver that shows the full list, so those states share the
    // same data.
    const QJsonObject all = signalsDay(everyOutcome());
    // Keeps the rest of the fixture's day but marks it `empty` with a reason. That sets it apart
    // from `signals-empty-day`, where the day is not marked by this code and merely has no
    // signals.
    QJsonObject noBot = Scene::day({});
    noBot.insert("empty", true);
    noBot.insert("emptyReason", "Журнал бота за сегодня ещё не создан");
    noBot.insert("signals", QJsonArray());
    std::vector<State> states{
        {"signals-all", {}, tab(all)},
        {"signals-no-refusals", {}, tab(signalsDay(everyOutcome(), false))},
        // The keyboard on the list's first row: its ring whole at the list's top edge.
        {"signals-first-row-keyboard", {}, keyed(tab(all), QStringLiteral("signalRow0"))},
        {"signals-segment-trades", {}, segment(1)},
        {"signals-segment-refused", {}, segment(2)},
        {"signals-segment-waiting", {}, segment(3)},
        {"signals-empty-day", {}, tab(signalsDay({}, false))},
        {"signals-no-bot-data", {}, tab(noBot)},
        {"signals-sheet-trade", {}, sheet(4)},
        {"signals-sheet-refused", {}, sheet(2)},
        {"signals-sheet-waiting", {}, sheet(0)},
        {"signals-sheet-not-found",
         {},
         [](Scene& scene) {
             // A local copy, so taking a row out leaves the other states' lists whole. The sheet
             // opens while the signal is still in the list; removing it first would put another
             // signal at row 2.
             QJsonArray list = everyOutcome();
             if (QString why = sheetOf(scene, signalsDay(list), 2); !why.isEmpty())
                 return why;
             // The next poll no longer carries the refused signal.
             list.removeAt(2);
             // The refresh comes before the answer, so the shortened list of seven reaches the app
             // as the reply to a new request while the sheet is still up.
             scene.rig().store->refreshData();
             scene.answerEverything(signalsDay(list), Scene::position());
             scene.settle();
             return QString();
         }},
    };
    // Two states per theme, the full list and the winning trade's sheet, for instance
    // `signals-all-night` and `signals-sheet-night`.
    for (const char* theme : {"night", "day", "graphite"}) {
        states.push_back({QStringLiteral("signals-all-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), tab(all)});
        states.push_back({QStringLiteral("signals-sheet-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), sheet(4)});
    }
    return states;
}

} // namespace ScreenshotStates
