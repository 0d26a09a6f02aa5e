/*
 * Builds the Now tab's screenshot states. Each state carries a driver that feeds canned day and
 * position JSON to the scene and returns an empty string on success, or a short text saying what
 * did not show. Online drivers go through `open`, which takes the app past its splash to the tabs,
 * and then wait for the card that proves the state; the offline driver goes its own way, since its
 * requests have to fail. A failure text is handed on at once, so the first step that went wrong is
 * the one reported.
 */
#include "screenshotstates.h"

#include "app/appcontext.h"
#include "app/rootcontroller.h"
#include "app/splashscreenmodel.h"
#include "store/dashboardstore.h"

#include <QJsonArray>

#include <QQuickItem>
#include <algorithm>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// Must equal the index the root controller reports for the tabs, or `open` turns every drive away
// as misrouted.
constexpr int tabsScreen = 2;

// Each alarm shares one moment, 2024-05-01 10:00:00 UTC, so only kind, level and text tell them
// apart.
QJsonObject alarm(const QString& kind, const QString& level, const QString& text) {
    return {{"kind", kind}, {"level", level}, {"ms", qint64(1714557600000)}, {"text", text}};
}

// The fixture's day with a few alarms, its reported position replaced by `live`.
QJsonObject dayWith(const QJsonObject& live, const QJsonValue& openTrade) {
    QJsonObject o = Scene::day({alarm("warn", "yellow", "slow feed"),
                                alarm("error", "red", "order rejected by the broker")});
    // `toObject()` gives a copy, so the merged block has to be inserted again below or the changes
    // are lost.
    QJsonObject liveBlock = o.value("live").toObject();
    // Merged key by key: fixture keys that `live` does not name keep their values.
    for (auto it = live.begin(); it != live.end(); ++it)
        liveBlock.insert(it.key(), it.value());
    o.insert("live", liveBlock);
    // A null trade removes the key altogether instead of leaving an explicit null in the day.
    if (openTrade.isNull())
        o.remove("openTrade");
    else
        o.insert("openTrade", openTrade);
    return o;
}

// The two nulls act differently: `unreal` stays in the live block as null, while the null trade
// drops `openTrade`.
QJsonObject flatDay() {
    QJsonObject o = dayWith({{"cPos", 0}, {"unreal", QJsonValue()}}, QJsonValue());
    o.insert("longLevel", 2991.5);
    return o;
}

QJsonObject flatPosition() {
    return StoreRig::positionJson(0, {{"price", 2988.4}});
}

// Price 2988.3 stands 0.5 under the stop at 2988.8. The loss follows from the numbers: 4.3 points
// against the entry, times 2, times 10 a point, is -86.0. Size is signed in the live block and the
// account (-2) but not in the trade, where `qty` is 2 and `dir` gives the side.
QJsonObject shortDay() {
    QJsonObject o = dayWith({{"cPos", -2},
                             {"acctVol", -2},
                             {"dir", "SHORT"},
                             {"unreal", -86.0},
                             {"entry", 2984.0},
                             {"sl", 2988.8},
                             {"tp", 2974.0},
                             {"price", 2988.3}},
                            QJsonObject{{"dir", "SHORT"},
                                        {"qty", 2},
                                        {"entry", 2984.0},
                                        {"sl", 2988.8},
                                        {"tp", 2974.0},
                                        {"filled", true},
                                        {"unreal", -86.0},
                                        {"openTk", "05-01 14:41"}});
    o.insert("account", QJsonObject{{"id", "SIM-1"},
                                    {"balance", 50123.5},
                                    {"volume", -2},
                                    {"avgPrice", 2984.0},
                                    {"positionAtUtc", "2024-05-01 09:41:00"}});
    return o;
}

// Changes just two fields of the fixture's own trade and leaves its live block alone, so it is
// paired with `Scene::position()` and not with a position built here.
QJsonObject longDay() {
    QJsonObject o = Scene::day({alarm("warn", "yellow", "slow feed")});
    QJsonObject trade = o.value("openTrade").toObject();
    trade.insert("unreal", 33.0);
    trade.insert("openTk", "05-01 14:22");
    o.insert("openTrade", trade);
    return o;
}

// Repeats the price, stop, target and loss of `shortDay`; change both together, or the two answers
// contradict each other.
QJsonObject shortPosition() {
    return StoreRig::positionJson(-2, {{"price", 2988.3},
                                       {"volume", -2},
                                       {"openTk", "05-01 14:41"},
                                       {"openPnl", -86.0},
                                       {"avgPrice", 2984.0},
                                       {"dir", "SHORT"},
                                       {"entry", 2984.0},
                                       {"sl", 2988.8},
                                       {"tp", 2974.0}});
}

// Answers every request with these bodies until the splash has gone and the tabs show.
QString open(Scene& scene, const QJsonObject& day, const QJsonObject& position) {
    scene.answerEverything(day, position);
    scene.advance(2);
    scene.until([&] { return !scene.app().splash()->shown(); });
    // Answered again after the splash and once more after time moves on, so requests raised in
    // between get the same bodies.
    scene.answerEverything(day, position);
    scene.advance(1);
    scene.answerEverything(day, position);
    // Checked before the view is looked up, so a wrong route is reported with its index and not as
    // a missing view.
    if (scene.app().root()->screenIndex() != tabsScreen)
        return QStringLiteral("routed to screen %1").arg(scene.app().root()->screenIndex());
    return scene.find(QStringLiteral("nowView")) ? QString() : QStringLiteral("no nowView");
}

// The Now tab with its cards; `card` must be visible.
QString expectCard(Scene& scene, const QString& card) {
    // Looked up afresh on each pass, because the card may not exist yet when the wait begins.
    scene.until([&] {
        QQuickItem* item = scene.find(card);
        return item && item->isVisible();
    });
    QQuickItem* item = scene.find(card);
    return item && item->isVisible() ? QString() : QStringLiteral("no visible %1").arg(card);
}

QString flat(Scene& scene) {
    if (QString why = open(scene, flatDay(), flatPosition()); !why.isEmpty())
        return why;
    return expectCard(scene, QStringLiteral("nowWait"));
}

QString longPosition(Scene& scene) {
    if (QString why = open(scene, longDay(), Scene::position()); !why.isEmpty())
        return why;
    return expectCard(scene, QStringLiteral("nowPosition"));
}

QString shortNearStop(Scene& scene) {
    if (QString why = open(scene, shortDay(), shortPosition()); !why.isEmpty())
        return why;
    return expectCard(scene, QStringLiteral("nowPosition"));
}

QString combined(Scene& scene) {
    if (QString why = open(scene, longDay(), Scene::position()); !why.isEmpty())
        return why;
    // Switched only once the single-instrument screen is up; the rounds below then answer the
    // requests that follow. The card awaited is `nowPositions`, one letter away from the single
    // `nowPosition`.
    scene.rig().store->setInstrument(InstrumentChoice::all);
    for (int round = 0; round < 3; ++round) {
        scene.answerEverything(longDay(), Scene::position());
        scene.advance(1);
    }
    return expectCard(scene, QStringLiteral("nowPositions"));
}

// Relies on the `savedData()` setup given in `nowStates`. The splash must report offline before it
// is told to continue with the cache, and the second `failData` keeps later requests failing too.
QString offlineSaved(Scene& scene) {
    scene.advance(0.3);
    scene.failData();
    scene.until([&] { return scene.app().splash()->offline(); });
    scene.app().splash()->continueWithCache();
    scene.until([&] { return !scene.app().splash()->shown(); });
    scene.failData();
    return expectCard(scene, QStringLiteral("nowOfflineBanner"));
}

QString empty(Scene& scene) {
    // Written from scratch, not from the fixture, so no live block, trade or alarms come along.
    const QJsonObject day{{"empty", true},
                          {"emptyReason", "Журнал бота за сегодня ещё не создан."},
                          {"nowUtc", "2024-05-01 10:00:00"}};
    if (QString why = open(scene, day, flatPosition()); !why.isEmpty())
        return why;
    return expectCard(scene, QStringLiteral("nowEmptyCard"));
}

// Another instrument chosen: its first answer is still out.
QString loading(Scene& scene) {
    if (QString why = open(scene, flatDay(), flatPosition()); !why.isEmpty())
        return why;
    // Nothing is answered after this switch; an `answerEverything` here would end the loading
    // state.
    scene.rig().store->setInstrument(InstrumentChoice::mgc);
    return expectCard(scene, QStringLiteral("nowPlaceholder"));
}

// The state with one of the Now tab's sheets raised.
std::function<QString(Scene&)> withSheet(std::function<QString(Scene&)> drive, const char* flag) {
    // `drive` is copied into the closure, but `flag` stays a bare pointer, so pass a string
    // literal or something that lives as long.
    return [drive, flag](Scene& scene) {
        if (QString why = drive(scene); !why.isEmpty())
            return why;
        QQuickItem* view = scene.find(QStringLiteral("nowView"));
        QObject* model = view ? view->property("viewModel").value<QObject*>() : nullptr;
        if (!model)
            return QStringLiteral("no view model");
        // `flag` must name a property the view model declares; for an unknown name Qt merely adds
        // a dynamic property and no sheet rises.
        model->setProperty(flag, true);
        scene.settle();
        return QString();
    };
}

} // namespace

std::vector<State> nowStates() {
    std::vector<State> states{
        {"now-flat-waiting", {}, flat},
        {"now-long", {}, longPosition},
        {"now-short-near-stop", {}, shortNearStop},
        {"now-combined", {}, combined},
        {"now-offline-saved", savedData(), offlineSaved},
        {"now-empty", {}, empty},
        {"now-loading", {}, loading},
        {"now-flat-middle", {}, scrolled(flat, QStringLiteral("nowScroll"), 0.5)},
        {"now-flat-bottom", {}, scrolled(flat, QStringLiteral("nowScroll"), 1.0)},
        {"now-alarms-sheet", {}, withSheet(flat, "showAlarms")},
        {"now-system-sheet", {}, withSheet(flat, "showSystem")},
    };
    // Repeats the long position once per theme, giving names such as `now-long-gold`.
    for (const char* theme : {"gold", "night", "day", "graphite"})
        states.push_back({QStringLiteral("now-long-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), longPosition});
    return states;
}

} // namespace ScreenshotStates
