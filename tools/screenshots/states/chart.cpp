#include "screenshotstates.h"

#include "app/appcontext.h"
#include "app/splashscreenmodel.h"
#include "chart/chartcanvas.h"
#include "chart/chartsource.h"
#include "quickdriver.h"
#include "store/dashboardstore.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

const QString barsPath = QStringLiteral("/api/bars");
// The timeline's moment, 2024-05-01 10:00 UTC (15:00 in Tashkent).
constexpr double nowEpoch = 1714557600;

// `count` one-minute bars ending `endAgo` minutes before the timeline's moment: a calm drift
// from about 2972 up to the live price 2988.4, with volume and order flow.
QByteArray barSeries(int count, int endAgo = 1) {
    QJsonArray bars;
    const double first = nowEpoch - 60.0 * (endAgo + count - 1);
    double price = 2972;
    const double drift = (2988.4 - 2972) / std::max(count - 1, 1);
    for (int i = 0; i < count; ++i) {
        const double wave = 2.2 * std::sin(i * 0.21) + 1.1 * std::sin(i * 0.057 + 1.3);
        const double open = price + wave;
        price += drift;
        const double close = price + 2.2 * std::sin((i + 1) * 0.21) +
                             1.1 * std::sin((i + 1) * 0.057 + 1.3) +
                             (i == count - 1 ? 0 : 0.4 * std::sin(i * 1.7));
        const double high = std::max(open, close) + 0.3 + 0.6 * std::abs(std::sin(i * 0.9));
        const double low = std::min(open, close) - 0.3 - 0.5 * std::abs(std::cos(i * 1.1));
        const double volume = 180 + 140 * std::abs(std::sin(i * 0.37)) + 60 * (i % 7);
        const double ask = volume * (close >= open ? 0.58 : 0.42);
        bars.append(QJsonObject{{"t", first + 60.0 * i},
                                {"o", std::round(open * 10) / 10},
                                {"h", std::round(high * 10) / 10},
                                {"l", std::round(low * 10) / 10},
                                {"c", std::round(close * 10) / 10},
                                {"v", std::round(volume)},
                                {"av", std::round(ask)},
                                {"bv", std::round(volume - ask)}});
    }
    return QJsonDocument(bars).toJson(QJsonDocument::Compact);
}

// The day without an open position.
QJsonObject flatDay() {
    QJsonObject day = Scene::day({});
    day.remove(QStringLiteral("openTrade"));
    QJsonObject live = day.value(QStringLiteral("live")).toObject();
    live.insert(QStringLiteral("cPos"), 0);
    for (const char* key : {"entry", "sl", "tp", "unreal"})
        live.remove(QLatin1String(key));
    day.insert(QStringLiteral("live"), live);
    return day;
}

// The day with the open long from 14:20 Tashkent and two closed trades inside the bars.
QJsonObject positionDay() {
    QJsonObject day = Scene::day({});
    QJsonObject open = day.value(QStringLiteral("openTrade")).toObject();
    open.insert(QStringLiteral("openTk"), QStringLiteral("05-01 14:20"));
    open.insert(QStringLiteral("unreal"), 33.0);
    day.insert(QStringLiteral("openTrade"), open);
    QJsonArray trades{
        QJsonObject{{"dir", "LONG"},
                    {"entry", 2975.2},
                    {"exit", 2979.9},
                    {"openUtc", "2024-05-01 07:12:00"},
                    {"closeUtc", "2024-05-01 07:41:00"},
                    {"net", 46.5}},
        QJsonObject{{"dir", "SHORT"},
                    {"entry", 2983.0},
                    {"exit", 2985.3},
                    {"openUtc", "2024-05-01 08:30:00"},
                    {"closeUtc", "2024-05-01 08:52:00"},
                    {"net", -22.5}},
        QJsonObject{{"dir", "LONG"}, {"entry", 2985.1}, {"openUtc", "2024-05-01 09:20:00"}}};
    day.insert(QStringLiteral("trades"), trades);
    return day;
}

// The open long with every line within a few points of the price: the value area, the
// trend-away lines, entry, stop, target and the trailing stop's arming price.
QJsonObject crowdedDay() {
    QJsonObject day = positionDay();
    QJsonObject levels = day.value(QStringLiteral("levels")).toObject();
    levels.insert(QStringLiteral("vah"), 2989.6);
    levels.insert(QStringLiteral("poc"), 2987.2);
    levels.insert(QStringLiteral("val"), 2986.4);
    day.insert(QStringLiteral("levels"), levels);
    day.insert(QStringLiteral("longLevel"), 2990.8);
    day.insert(QStringLiteral("shortLevel"), 2983.6);
    QJsonObject open = day.value(QStringLiteral("openTrade")).toObject();
    open.insert(QStringLiteral("sl"), 2984.2);
    open.insert(QStringLiteral("tp"), 2990.2);
    day.insert(QStringLiteral("openTrade"), open);
    QJsonObject live = day.value(QStringLiteral("live")).toObject();
    live.insert(QStringLiteral("sl"), 2984.2);
    live.insert(QStringLiteral("tp"), 2990.2);
    day.insert(QStringLiteral("live"), live);
    return day;
}

QJsonObject crowdedPosition() {
    return StoreRig::positionJson(1, {{"price", 2988.4},
                                      {"openPnl", 33.0},
                                      {"avgPrice", 2985.1},
                                      {"dir", "LONG"},
                                      {"entry", 2985.1},
                                      {"sl", 2984.2},
                                      {"tp", 2990.2}});
}

// The crowded long with its trailing stop armed 0.1 above the value area's high.
QJsonObject trailDay() {
    QJsonObject day = crowdedDay();
    QJsonObject levels = day.value(QStringLiteral("levels")).toObject();
    levels.insert(QStringLiteral("vah"), 2989.0);
    day.insert(QStringLiteral("levels"), levels);
    QJsonObject live = day.value(QStringLiteral("live")).toObject();
    live.insert(QStringLiteral("trailOn"), true);
    live.insert(QStringLiteral("trailActive"), false);
    live.insert(QStringLiteral("trailActivatePts"), 4.0);
    day.insert(QStringLiteral("live"), live);
    return day;
}

// The crowded long's day with its first `count` market levels far off the scale, nearest first:
// VAL 22 below the price, VAH, POC, LONG, SHORT.
QJsonObject offScaleDay(int count) {
    QJsonObject day = trailDay();
    QJsonObject levels = day.value(QStringLiteral("levels")).toObject();
    const std::pair<const char*, double> far[] = {{"val", 2966.5},
                                                  {"vah", 3011.0},
                                                  {"poc", 2958.0},
                                                  {"longLevel", 3022.0},
                                                  {"shortLevel", 2941.5}};
    for (int i = 0; i < count && i < int(std::size(far)); ++i) {
        const QString key = QLatin1String(far[i].first);
        if (key.endsWith(QLatin1String("Level")))
            day.insert(key, far[i].second);
        else
            levels.insert(key, far[i].second);
    }
    day.insert(QStringLiteral("levels"), levels);
    return day;
}

QJsonObject trailPosition() {
    // With its open time: the window's change takes a few seconds, and a position without one
    // for six seconds counts as closed.
    QJsonObject position = crowdedPosition();
    position.insert(QStringLiteral("openTk"), QStringLiteral("05-01 14:20"));
    position.insert(QStringLiteral("trailOn"), true);
    position.insert(QStringLiteral("trailActive"), false);
    position.insert(QStringLiteral("trailActivatePts"), 4.0);
    return position;
}

QJsonObject flatPosition(bool withPrice) {
    QJsonObject extra;
    if (withPrice)
        extra.insert(QStringLiteral("price"), 2988.4);
    return StoreRig::positionJson(0, extra);
}

// The tabs with these answers on screen; the bars answered with `bars` (empty: none sent).
QString openWith(Scene& scene, const QJsonObject& day, const QJsonObject& position,
                 const QByteArray& bars) {
    scene.answerEverything(day, position);
    scene.advance(2);
    scene.until([&] { return !scene.app().splash()->shown(); });
    scene.answerEverything(day, position);
    if (!bars.isEmpty()) {
        // The first answer held no bars; the next full fetch follows after the loop's wait.
        const bool asked = scene.until([&] {
            if (scene.rig().pendingCount(barsPath) > 0)
                return true;
            scene.rig().advance(1);
            return false;
        });
        if (!asked || !scene.rig().answer(barsPath, bars))
            return QStringLiteral("no bars request to answer");
        scene.answerEverything(day, position);
    }
    QQuickItem* card = scene.find(QStringLiteral("chartBlockCard"));
    if (!card)
        return QStringLiteral("no chart card on the Now tab");
    return {};
}

// The card's plot on screen: the Now tab scrolled as far as it takes.
QString expectPlot(Scene& scene) {
    const bool shown =
        scene.until([&] { return scene.find(QStringLiteral("now.chartPlot")) != nullptr; });
    if (!shown)
        return QStringLiteral("the card shows no plot");
    Scene::reveal(scene.find(QStringLiteral("now.chartPlot")));
    return QString();
}

QString normal(Scene& scene) {
    if (QString why = openWith(scene, flatDay(), flatPosition(true), barSeries(240));
        !why.isEmpty())
        return why;
    return expectPlot(scene);
}

QString withPosition(Scene& scene) {
    if (QString why = openWith(scene, positionDay(), Scene::position(), barSeries(240));
        !why.isEmpty())
        return why;
    return expectPlot(scene);
}

// Scrolls the Now tab until the item lies inside the window, as a person would before tapping.
void bringIntoView(Scene& scene, QQuickItem* item) {
    QQuickItem* scroller = scene.find(QStringLiteral("nowScroll"));
    if (!item || !scroller)
        return;
    const QRectF r = item->mapRectToItem(scroller, item->boundingRect());
    if (r.bottom() <= scroller->height())
        return;
    scroller->setProperty("contentY", scroller->property("contentY").toDouble() + r.bottom() -
                                          scroller->height() + 8);
    scene.settle();
}

QString crowded(Scene& scene) {
    if (QString why = openWith(scene, crowdedDay(), crowdedPosition(), barSeries(240));
        !why.isEmpty())
        return why;
    return expectPlot(scene);
}

// The full-screen chart can be read: every drawn price tag lies inside the window, each of the
// position's lines keeps its tag, and a name without its tag stands at its own line.
QString expandedTagsReadable(Scene& scene) {
    QQuickItem* view = scene.find(QStringLiteral("chartExpandedView"));
    const ChartCanvas* canvas = view ? view->findChild<ChartCanvas*>() : nullptr;
    if (!canvas || !canvas->frame())
        return QStringLiteral("the full-screen chart laid out no frame");
    const ChartFrame& f = *canvas->frame();
    const QRectF window(QPointF(0, 0), scene.window()->size());
    for (const ChartTag& tag : f.tags) {
        const QString name =
            tag.role.kind == ChartTagRole::Kind::price
                ? QStringLiteral("price")
                : tag.label + QLatin1Char(' ') + ChartLayout::priceLabel(tag.price);
        if (!tag.shown) {
            if (tag.role.kind != ChartTagRole::Kind::level)
                return QStringLiteral("the tag %1 is not drawn").arg(name);
            continue;
        }
        const double h = tag.style == ChartTagStyle::price ? 18 : 17;
        const QRectF box(f.plotRight() + 1, tag.ty - h / 2, std::max(f.axisW - 2, 8.0), h);
        const QRectF onScreen = canvas->mapRectToScene(box);
        if (!window.contains(onScreen))
            return QStringLiteral("the tag %1 lies outside the window").arg(name);
    }
    for (const ChartCaption& caption : f.captions) {
        const bool placed = std::any_of(f.tags.begin(), f.tags.end(), [&](const ChartTag& tag) {
            const double at = tag.shown && tag.edge == 0 ? tag.ty : tag.y;
            return tag.role == caption.role &&
                   std::abs(std::abs(caption.y - at) - ChartLayout::captionOffset) < 0.5;
        });
        if (!placed)
            return QStringLiteral("the name %1 stands away from its line").arg(caption.text);
    }
    return QString();
}

// The crowded long with its trailing stop, the chart at window `index` (0: 15м, 1: 30м), on
// the card or full screen; `offScale` of its market levels far off the scale.
std::function<QString(Scene&)> trailIn(int index, bool expanded, int offScale = 0) {
    return [index, expanded, offScale](Scene& scene) {
        if (QString why = openWith(scene, offScaleDay(offScale), trailPosition(), barSeries(240));
            !why.isEmpty())
            return why;
        if (QString why = expectPlot(scene); !why.isEmpty())
            return why;
        const QString segment = QStringLiteral("chartWindow") + QString::number(index);
        bringIntoView(scene, scene.find(segment));
        if (!QuickDriver::click(scene.find(segment)))
            return QStringLiteral("no window segment");
        scene.settle();
        if (!expanded)
            return expectPlot(scene);
        if (!scene.tap(QStringLiteral("now.chartExpand")))
            return QStringLiteral("no expand button");
        const bool shown =
            scene.until([&] { return scene.find(QStringLiteral("chartExpandedView")) != nullptr; });
        if (!shown)
            return QStringLiteral("the full-screen chart did not open");
        scene.settle();
        // The full-screen form keeps a window of its own; its picker is the top-most.
        if (!QuickDriver::click(scene.find(segment)))
            return QStringLiteral("no window segment in the full-screen chart");
        scene.settle();
        return expandedTagsReadable(scene);
    };
}

// The smallest phone, turned by the full-screen chart to 568 × 320, in the crowded trade at
// window `index`, at this text size whatever the run's.
std::function<QString(Scene&)> smallPhoneTrade(int index, double textScale) {
    return [index, textScale](Scene& scene) {
        scene.window()->resize(QSize(320, 568));
        Theme::instance()->setTextRatio(textScale);
        return trailIn(index, true)(scene);
    };
}

// The smallest phone turned in the crowded trade at 30м, `offScale` levels far off the scale,
// at the run's text size.
std::function<QString(Scene&)> smallPhoneOffScale(int offScale) {
    return [offScale](Scene& scene) {
        scene.window()->resize(QSize(320, 568));
        return trailIn(1, true, offScale)(scene);
    };
}

QString density(Scene& scene) {
    if (QString why = withPosition(scene); !why.isEmpty())
        return why;
    bringIntoView(scene, scene.find(QStringLiteral("chartWindow5")));
    if (!QuickDriver::click(scene.find(QStringLiteral("chartWindow5"))))
        return QStringLiteral("no 24ч segment");
    // The larger need cuts the bars loop's wait short and asks for 1440 bars.
    const bool asked = scene.until([&] {
        scene.rig().advance(0.5);
        return scene.rig().pendingQuery(barsPath).queryItemValue("limit") == "1440";
    });
    if (!asked)
        return QStringLiteral("no full fetch of 1440 bars");
    scene.rig().answer(barsPath, barSeries(1440));
    scene.settle();
    return expectPlot(scene);
}

QString noBars(Scene& scene) {
    if (QString why = openWith(scene, positionDay(), Scene::position(), {}); !why.isEmpty())
        return why;
    const bool shown =
        scene.until([&] { return scene.find(QStringLiteral("chartPlaceholder")) != nullptr; });
    return shown ? QString() : QStringLiteral("no placeholder");
}

// The newest bar is ten minutes old and no live price forms a newer one.
QString stale(Scene& scene) {
    if (QString why = openWith(scene, flatDay(), flatPosition(false), barSeries(240, 10));
        !why.isEmpty())
        return why;
    return expectPlot(scene);
}

// The full-screen chart over a window of this size (a phone turns to landscape by itself);
// with MGC chosen, the bot's day an MGC day: a name a letter wider than GC.
std::function<QString(Scene&)> fullScreen(QSize windowSize,
                                          InstrumentChoice choice = InstrumentChoice::gc) {
    return [windowSize, choice](Scene& scene) {
        scene.window()->resize(windowSize);
        if (choice == InstrumentChoice::mgc) {
            scene.rig().store->setInstrument(choice);
            QJsonObject day = positionDay();
            QJsonObject live = day.value(QStringLiteral("live")).toObject();
            live.insert(QStringLiteral("instrument"), QStringLiteral("MGC"));
            day.insert(QStringLiteral("live"), live);
            day.insert(QStringLiteral("instrument"), QStringLiteral("MGC"));
            if (QString why = openWith(scene, day, Scene::position(), barSeries(240));
                !why.isEmpty())
                return why;
            if (QString why = expectPlot(scene); !why.isEmpty())
                return why;
        } else if (QString why = withPosition(scene); !why.isEmpty()) {
            return why;
        }
        if (!scene.tap(QStringLiteral("now.chartExpand")))
            return QStringLiteral("no expand button");
        const bool shown =
            scene.until([&] { return scene.find(QStringLiteral("chartExpandedView")) != nullptr; });
        scene.settle();
        return shown ? QString() : QStringLiteral("the full-screen chart did not open");
    };
}

// The card with a position in a window of this size.
std::function<QString(Scene&)> positionIn(QSize windowSize) {
    return [windowSize](Scene& scene) {
        scene.window()->resize(windowSize);
        return withPosition(scene);
    };
}

} // namespace

std::vector<State> chartStates() {
    return {
        {"chart-normal", {}, normal},
        {"chart-position", {}, withPosition},
        {"chart-crowded-levels", {}, crowded},
        {"chart-trail-15m", {}, trailIn(0, false)},
        {"chart-trail-30m", {}, trailIn(1, false)},
        {"chart-trail-fullscreen-15m", {}, trailIn(0, true)},
        {"chart-trail-fullscreen-30m", {}, trailIn(1, true)},
        {"chart-offscale-two", {}, trailIn(1, false, 2)},
        {"chart-offscale-three", {}, trailIn(1, false, 3)},
        {"chart-density-24h", {}, density},
        {"chart-no-bars", {}, noBars},
        {"chart-stale", {}, stale},
        {"chart-fullscreen-portrait", {}, fullScreen(QSize(768, 1024))},
        {"chart-fullscreen-landscape", {}, fullScreen(QSize(390, 844))},
        // The keyboard on «30м» and on «24ч» of the turned chart's window picker, and on «15м»
        // of the smallest phone's: each ring clear of its neighbours' labels and of its own.
        {"chart-fullscreen-landscape-30m-keyboard",
         {},
         keyed(fullScreen(QSize(390, 844)), QStringLiteral("chartWindow1"))},
        {"chart-fullscreen-landscape-24h-keyboard",
         {},
         keyed(fullScreen(QSize(390, 844)), QStringLiteral("chartWindow5"))},
        {"chart-small-phone-fullscreen-15m-keyboard",
         {},
         keyed(fullScreen(QSize(320, 568)), QStringLiteral("chartWindow0"))},
        {"chart-small-phone", {}, positionIn(QSize(320, 568))},
        {"chart-small-phone-fullscreen-trade", {}, smallPhoneTrade(1, 1.0)},
        {"chart-small-phone-fullscreen-trade-large-text", {}, smallPhoneTrade(0, 1.35)},
        {"chart-small-phone-fullscreen-offscale-one", {}, smallPhoneOffScale(1)},
        {"chart-small-phone-fullscreen-offscale-more", {}, smallPhoneOffScale(5)},
        // The instrument's name whole beside the controls, which give way for it.
        {"chart-small-phone-fullscreen-mgc",
         {},
         fullScreen(QSize(320, 568), InstrumentChoice::mgc)},
        {"chart-day", themed(QStringLiteral("day")), withPosition},
        {"chart-graphite-fullscreen", themed(QStringLiteral("graphite")),
         fullScreen(QSize(390, 844))},
    };
}

} // namespace ScreenshotStates
