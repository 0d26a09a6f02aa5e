/*
 * Builds the named looks of the Market tab, and of the Now tab's coming sessions, for screenshots.
 * Fixed replies for sessions, calendar, news and background are set around one moment, 10:00 UTC
 * on 2024-05-01, so the times on screen agree. A scene function opens the tabs on a day, has the
 * store ask for markets and info, answers both, and then shows the tab; it returns an empty string
 * or the reason it failed. The offline look starts at the splash screen instead. marketStates ties
 * names, setups and functions together.
 */
#include "screenshotstates.h"

#include "app/appcontext.h"
#include "app/splashscreenmodel.h"
#include "quickdriver.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimeZone>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

const QString marketsPath = QStringLiteral("/api/markets");
const QString infoPath = QStringLiteral("/api/info");

// A moment around the scene's day (2024-05-01, 10:00 UTC = 15:00 Tashkent) in epoch ms.
qint64 at(const char* utc) {
    // The text has no zone, so it is parsed as local time. Setting UTC afterwards keeps the clock
    // reading and changes only its meaning; without that the result would depend on the machine's
    // zone. "2024-05-01T10:00:00" gives 1714557600000.
    QDateTime t = QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t.toMSecsSinceEpoch();
}

QJsonObject span(const char* a, const char* b) {
    return {{"a", at(a)}, {"b", at(b)}};
}

// The open flag, the next change and the segments are passed separately and nothing here checks
// them against each other, so a caller has to keep them in step.
QJsonObject sessionRow(const char* key, const char* name, const char* color, bool open,
                       const char* next, const char* action, const QJsonArray& segments) {
    return {{"key", key},         {"name", name},         {"color", color},      {"open", open},
            {"nextMs", at(next)}, {"nextAction", action}, {"segments", segments}};
}

// The CME sessions of the scene's day, as the dashboard sends them (New York summer time).
QJsonObject markets() {
    // At nowMs, 10:00, two rows are open and two closed. Each next time is the matching edge of a
    // segment: London is inside 07:00 to 12:00 and closes at 12:00, while Asia ended at 07:00 and
    // opens at 22:00. Moving nowMs means checking the flags and next times again.
    return {
        {"nowMs", at("2024-05-01T10:00:00")},
        {"botSession", "Лондон"},
        {"note", "Часы CME Globex; перекрытие Лондон — Нью-Йорк 08:00–11:30 ET"},
        {"rows",
         QJsonArray{
             sessionRow("globex", "CME Globex", "#8E8E93", true, "2024-05-01T21:00:00", "закроется",
                        {span("2024-04-30T22:00:00", "2024-05-01T21:00:00"),
                         span("2024-05-01T22:00:00", "2024-05-02T21:00:00")}),
             sessionRow("asia", "Азия", "5AC8FA", false, "2024-05-01T22:00:00", "откроется",
                        {span("2024-04-30T22:00:00", "2024-05-01T07:00:00"),
                         span("2024-05-01T22:00:00", "2024-05-02T07:00:00")}),
             sessionRow("london", "Лондон (бот)", "#AF52DE", true, "2024-05-01T12:00:00",
                        "закроется", {span("2024-05-01T07:00:00", "2024-05-01T12:00:00")}),
             sessionRow("ny", "Нью-Йорк", "FF9F0A", false, "2024-05-01T12:00:00", "откроется",
                        {span("2024-05-01T12:00:00", "2024-05-01T21:00:00")}),
         }},
    };
}

QJsonObject event(const char* utc, const char* name, int imp, bool gold) {
    return {{"ms", at(utc)}, {"eventName", name}, {"imp", imp}, {"gold", gold}};
}

QJsonObject newsItem(const char* utc, const char* src, const char* title, const char* link) {
    return {{"ms", at(utc)}, {"src", src}, {"title", title}, {"link", link}};
}

QJsonObject info() {
    // Against the scene's 10:00, the first event is already past, four are still to come that day
    // and two fall on the next. Importance runs from 1 to 3 and two events are not marked gold,
    // which gives the calendar filter something to work on.
    const QJsonArray events{
        event("2024-05-01T08:30:00", "ADP Non-Farm Employment Change", 2, true),
        event("2024-05-01T14:00:00", "ISM Manufacturing PMI", 2, true),
        event("2024-05-01T14:30:00", "Crude Oil Inventories", 1, false),
        event("2024-05-01T18:00:00", "FOMC Statement", 3, true),
        event("2024-05-01T18:30:00", "FOMC Press Conference", 3, true),
        event("2024-05-02T11:45:00", "ECB Main Refinancing Rate", 2, false),
        event("2024-05-02T12:30:00", "Unemployment Claims", 2, true),
    };
    // The items run from newest to oldest and are all earlier than the scene's 10:00. The first
    // title is long enough to test how a headline wraps.
    const QJsonArray news{
        newsItem("2024-05-01T09:05:00", "ФРС",
                 "Federal Reserve Board announces approval of application by a bank holding "
                 "company",
                 "https://www.federalreserve.gov/newsevents/pressreleases.htm"),
        newsItem("2024-05-01T08:30:00", "BEA", "Personal Income and Outlays, March 2024",
                 "https://www.bea.gov/news"),
        newsItem("2024-05-01T07:15:00", "EIA", "Weekly Petroleum Status Report",
                 "http://www.eia.gov/petroleum/supply/weekly/"),
    };
    // MGC comes first and carries only its night range, while GC has the full set of keys. The tab
    // therefore gets a sparse record as well as a complete one, and cannot rely on GC being first.
    const QJsonArray background{
        QJsonObject{{"root", "MGC"}, {"day", "2024-05-01"}, {"nightRange", 9.1}},
        QJsonObject{{"root", "GC"},
                    {"day", "2024-05-01"},
                    {"nightRange", 12.4},
                    {"nightRatio", 1.35},
                    {"gap", 3.4},
                    {"gapPct", 0.15},
                    {"volume", 12345},
                    {"volumeRatio", 0.84},
                    {"daysInMean", 20}},
    };
    return {{"calendar", QJsonObject{{"statusText", "календарь обновлён"}, {"items", events}}},
            {"news", QJsonObject{{"items", news}}},
            {"background", QJsonObject{{"items", background}}}};
}

// The scene's day with the previous session's levels under the price (2988.4).
QJsonObject marketDay() {
    QJsonObject day = Scene::day({});
    // The levels keep the order val, poc, vah, and the highest, 2965.0, is 23.4 below the price.
    day.insert("levels", QJsonObject{{"ok", true},
                                     {"source", "RTH"},
                                     {"val", 2948.5},
                                     {"poc", 2957.0},
                                     {"vah", 2965.0},
                                     {"bars", 390}});
    return day;
}

// The store's markets and info answers are these.
void answerMarketsAndInfo(Scene& scene, const QJsonObject& marketsBody,
                          const QJsonObject& infoBody) {
    // Both refreshes go out before any answer, so there is a request for each body to meet. Each
    // loop then repeats until answer() reports false, which covers requests that were already
    // waiting for the same path: they all get the same body.
    scene.rig().store->refreshMarkets();
    scene.rig().store->refreshInfo();
    while (scene.rig().answer(marketsPath, marketsBody)) {
    }
    while (scene.rig().answer(infoPath, infoBody)) {
    }
    scene.settle();
}

// The settling comes before the search, since the view may not exist until the tab change has been
// worked through. Only its presence is checked, not what it shows.
QString showTab(Scene& scene) {
    scene.rig().store->setTab(MainTab::Market);
    scene.settle();
    return scene.find(QStringLiteral("marketView")) ? QString()
                                                    : QStringLiteral("no Market screen");
}

QString full(Scene& scene) {
    // The answers arrive before the tab is shown, so its first picture already has data.
    scene.openTabs(marketDay());
    answerMarketsAndInfo(scene, markets(), info());
    return showTab(scene);
}

QString allEvents(Scene& scene) {
    if (QString why = full(scene); !why.isEmpty())
        return why;
    // Through the pill itself, as a person switches the filter.
    if (!scene.tap(QStringLiteral("calendarFilter")))
        return QStringLiteral("no calendar filter");
    scene.settle();
    // The calendar is brought into view after the settling, when the list has taken its new
    // length.
    scene.reveal(scene.find(QStringLiteral("marketCalendar")));
    return QString();
}

// The bot has no journal yet; the dashboard has no sessions, events or news to offer.
QString empty(Scene& scene) {
    // The same shape as the dashboard's reply for a missing journal: an empty flag and a reason in
    // place of the day's data.
    const QJsonObject day{{"empty", true},
                          {"emptyReason", "Журнал бота за сегодня ещё не создан."},
                          {"nowUtc", "2024-05-01 10:00:00"}};
    scene.openTabs(day);
    // The lists are sent as empty arrays, not left out, and the time is still given. News has a
    // status text while the calendar has none, so both kinds of empty section appear in one
    // picture.
    answerMarketsAndInfo(
        scene, QJsonObject{{"nowMs", at("2024-05-01T10:00:00")}, {"rows", QJsonArray()}},
        QJsonObject{{"calendar", QJsonObject{{"items", QJsonArray()}}},
                    {"news", QJsonObject{{"statusText", "Источники новостей не ответили"},
                                         {"items", QJsonArray()}}},
                    {"background", QJsonObject{{"items", QJsonArray()}}}});
    return showTab(scene);
}

// Another instrument chosen: its day data are still on the way.
QString loading(Scene& scene) {
    scene.openTabs(marketDay());
    answerMarketsAndInfo(scene, markets(), info());
    // Changed only after markets and info are answered, so those parts are filled while the day
    // data of the new instrument stay unanswered. An answerEverything after this would undo the
    // look.
    scene.rig().store->setInstrument(InstrumentChoice::mgc);
    return showTab(scene);
}

// A start on saved data with the dashboard out of reach.
QString offlineSaved(Scene& scene) {
    // The splash has to report offline before the saved data can be accepted, and has to be gone
    // before the tab is shown. The state relies on savedData() as its setup in the list below.
    scene.advance(0.3);
    scene.failData();
    scene.until([&] { return scene.app().splash()->offline(); });
    scene.app().splash()->continueWithCache();
    scene.until([&] { return !scene.app().splash()->shown(); });
    scene.failData();
    // Day data and markets are failed separately. This asks for markets once more and then fails
    // every waiting request for them, so none is left pending when the picture is taken.
    scene.rig().store->refreshMarkets();
    while (scene.rig().failNetwork(marketsPath)) {
    }
    scene.settle();
    return showTab(scene);
}

// The Now tab's coming sessions on the smallest phone, with countdowns as long as they get
// below a day: their times wrap beside the countdowns, never under them.
std::function<QString(Scene&)> sessionsSmall(double textRatio) {
    return [textRatio](Scene& scene) {
        // Size and text ratio are set before the tabs open, so the first layout is already made
        // for the small window.
        scene.window()->resize(QSize(320, 568));
        Theme::instance()->setTextRatio(textRatio);
        scene.openTabs(marketDay());
        QJsonObject body = markets();
        QJsonArray rows = body.value("rows").toArray();
        // Rows are replaced by position: 2 is London and 3 is New York in markets(), so reordering
        // that list would overwrite the wrong sessions. Counted from 10:00, London closes in 1 h
        // 26 min and New York opens in 11 h 34 min.
        rows[2] = sessionRow("london", "Лондон (бот)", "#AF52DE", true, "2024-05-01T11:26:00",
                             "закроется", {span("2024-05-01T07:00:00", "2024-05-01T11:26:00")});
        rows[3] = sessionRow("ny", "Нью-Йорк", "FF9F0A", false, "2024-05-01T21:34:00", "откроется",
                             {span("2024-05-01T21:34:00", "2024-05-02T06:00:00")});
        // toArray() gave a copy, so the changed rows must be put back into the body to have any
        // effect.
        body.insert("rows", rows);
        answerMarketsAndInfo(scene, body, info());
        QQuickItem* card = scene.find(QStringLiteral("nowNextCard"));
        // The tab is not switched here, because the card belongs to the Now tab. A card that
        // exists but is hidden also counts as a failure.
        if (!card || !card->isVisible())
            return QStringLiteral("no coming sessions");
        scene.reveal(card);
        return QString();
    };
}

} // namespace

std::vector<State> marketStates() {
    std::vector<State> states{
        {"market-full", {}, full},
        {"market-full-middle", {}, scrolled(full, QStringLiteral("marketScroller"), 0.5)},
        {"market-full-bottom", {}, scrolled(full, QStringLiteral("marketScroller"), 1.0)},
        {"market-all-events", {}, allEvents},
        {"market-empty", {}, empty},
        {"market-loading", {}, loading},
        {"market-offline-saved", savedData(), offlineSaved},
        {"now-sessions-small", {}, sessionsSmall(1)},
        {"now-sessions-small-large-text", {}, sessionsSmall(1.35)},
    };
    // Four themes add four states to the nine above. Here gold is among them, and only the full
    // look is repeated.
    for (const char* theme : {"gold", "night", "day", "graphite"})
        states.push_back({QStringLiteral("market-full-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), full});
    return states;
}

} // namespace ScreenshotStates
