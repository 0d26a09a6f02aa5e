/*
 * Builds made-up trading days as JSON and drives the app's window to the Trades tab views that get
 * pictured. The day goes into the scene when the tabs open; each drive then clicks, scrolls or
 * sets the store, and waits for the named item that proves the view is up. A drive returns an
 * empty string on success and a short reason on failure, so one drive can call another and pass
 * its reason on. Order matters: the tab must be open before anything is scrolled, and a scroll
 * must settle before the next click. tradesStates ties the drives to picture names and themes.
 */
#include "app/appcontext.h"
#include "quickdriver.h"
#include "screenshotstates.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"
#include "ui/theme.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>

#include <algorithm>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// Makes one trade from its number, direction, net result and UTC close time. Prices follow from
// the number and the net, so the rows differ while the same arguments give the same JSON. The
// close hour must be 01 or later, because the open time is the same clock time one hour before on
// the same date.
QJsonObject trade(int idx, const QString& dir, double net, const QString& close, const QString& via,
                  const QJsonObject& extra = {}) {
    // Trade 1 enters at 2318.4 + 3.7 = 2322.1.
    const double entry = 2318.4 + idx * 3.7;
    // The sign makes price and result agree: a long with net 182.5 moves up 1.825, while a short
    // with net -95.8 moves up 0.958, against it.
    const double move = net / 100.0 * (dir == QLatin1String("LONG") ? 1 : -1);
    // Tashkent is five hours ahead of UTC, New York four behind in May.
    const QString openUtc =
        QStringLiteral("2024-05-01 %1").arg(close.left(2).toInt() - 1, 2, 10, QChar(u'0')) +
        close.mid(2);
    // Only the hour is recomputed: it sits at position 11 of the UTC text, and everything from the
    // colon at 13 is copied. Adding 24 before the remainder keeps it from going negative: hour 0
    // shifted by -4 gives 20.
    const auto shifted = [&](const QString& utc, int hours) {
        const int h = (utc.mid(11, 2).toInt() + hours + 24) % 24;
        return QStringLiteral("05-01 %1").arg(h, 2, 10, QChar(u'0')) + utc.mid(13);
    };
    const QString closeUtc = QStringLiteral("2024-05-01 ") + close;
    // The stop lies 4.5 from the entry on the losing side and the target 9 on the winning side, so
    // both swap sides for a short. Gross is net plus the fee: 182.5 becomes 186.7. The exit text
    // rounds entry plus move to one decimal without the extra 0.03 of the exit field, so trade 1
    // reads "exit TP at 2323.9".
    QJsonObject o{
        {"idx", idx},
        {"dir", dir},
        {"qty", 1},
        {"entry", entry},
        {"exit", entry + move + 0.03},
        {"sl", dir == QLatin1String("LONG") ? entry - 4.5 : entry + 4.5},
        {"tp", dir == QLatin1String("LONG") ? entry + 9 : entry - 9},
        {"net", net},
        {"gross", net + 4.2},
        {"feesUsd", 4.2},
        {"openUtc", openUtc},
        {"closeUtc", closeUtc},
        {"openTk", shifted(openUtc, 5)},
        {"closeTk", shifted(closeUtc, 5)},
        {"openEt", shifted(openUtc, -4)},
        {"closeEt", shifted(closeUtc, -4)},
        {"tag", idx % 3 == 0 ? "fallback" : "VAL"},
        {"reason", QStringLiteral("LONG at VAL 2318.4: reclaim after sweep, acct 12345678")},
        {"via", via},
        {"exitReason", QStringLiteral("exit %1 at %2").arg(via).arg(entry + move, 0, 'f', 1)}};
    // Runs last so that extra wins: insert replaces a key that is already there, as with qty 2 in
    // trade 8, and adds a new one, as with est in trade 5. Nothing computed above is worked out
    // again from it.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

// Listed in order of close time. The mix serves the filters: trades 2, 5 and 7 lose, and of these
// 2 and 5 are shorts. The nets add up to 330.9.
QJsonArray dayTrades() {
    return {trade(1, "LONG", 182.5, "01:12:40", "TP"),
            trade(2, "SHORT", -95.8, "02:31:05", "SL"),
            trade(3, "LONG", 0.4, "03:05:10", "BE"),
            trade(4, "LONG", 246.0, "04:44:51", "TP"),
            trade(5, "SHORT", -110.2, "05:20:00", "SL", {{"est", true}}),
            trade(6, "SHORT", 64.3, "06:02:33", "TRAIL"),
            trade(7, "LONG", -88.0, "07:41:12", "SL"),
            trade(8, "LONG", 131.7, "08:15:09", "TP", {{"qty", 2}})};
}

// The bot's signals behind three of the day's trades (the same entry and net), so their rows
// carry R beside the result: the widest R, a loss and the trade of two contracts.
QJsonArray daySignals(const QJsonArray& trades) {
    // Keyed by trade number, so renumbering dayTrades moves the R values to other rows.
    const QHash<int, double> rOf{{2, -1.0}, {4, 1.99}, {8, 1.06}};
    QJsonArray signalList;
    for (const QJsonValue& value : trades) {
        const QJsonObject t = value.toObject();
        const int idx = t.value(QStringLiteral("idx")).toInt();
        // Trades outside the map get no signal. An empty day therefore gives an empty list, and so
        // do trades 21 and 22 in combined.
        if (!rOf.contains(idx))
            continue;
        // The offset of 100 keeps signal numbers apart from trade numbers: trade 4 gives signal
        // 104. Entry and net are copied from the trade, not typed again, so the two cannot drift
        // apart.
        signalList.append(QJsonObject{{"idx", 100 + idx},
                                      {"dir", t.value(QStringLiteral("dir"))},
                                      {"tag", t.value(QStringLiteral("tag"))},
                                      {"outcome", "trade"},
                                      {"entry", t.value(QStringLiteral("entry"))},
                                      {"net", t.value(QStringLiteral("net"))},
                                      {"r", rOf.value(idx)}});
    }
    return signalList;
}

// Takes the scene's standard day and replaces its trades and signals. Both come from the same
// array, which keeps them matched.
QJsonObject tradesDay(const QJsonArray& trades) {
    QJsonObject day = Scene::day({});
    day.insert(QStringLiteral("trades"), trades);
    day.insert(QStringLiteral("signals"), daySignals(trades));
    return day;
}

// Looks for the name under the parent item only, and gives null when the parent itself is not
// found.
QQuickItem* findIn(Scene& scene, const QString& parent, const QString& name) {
    QQuickItem* root = scene.find(parent);
    return root ? QuickDriver::findAny(root, name) : nullptr;
}

// The Trades tab open on the day.
QString tradesTab(Scene& scene, const QJsonObject& day) {
    scene.openTabs(day);
    if (!QuickDriver::click(
            scene.find(QStringLiteral("tabButton") + QString::number(MainTab::Trades))))
        return QStringLiteral("no Trades tab button");
    // The wait's own result is dropped; the lookup after it decides between success and a reason.
    scene.until([&] { return scene.find(QStringLiteral("tradesView")) != nullptr; });
    return scene.find(QStringLiteral("tradesView")) ? QString() : QStringLiteral("no tradesView");
}

QString withTrades(Scene& scene) {
    if (QString why = tradesTab(scene, tradesDay(dayTrades())); !why.isEmpty())
        return why;
    return scene.find(QStringLiteral("tradesSummaryCard")) ? QString()
                                                           : QStringLiteral("no summary card");
}

// Scrolled so the filters and the list show.
QString scrolledToList(Scene& scene) {
    QQuickItem* scroller = scene.find(QStringLiteral("tradesScroller"));
    QQuickItem* title = scene.find(QStringLiteral("tradesSegments"));
    if (!scroller || !title)
        return QStringLiteral("no trades scroller");
    // The position is measured in the scroller's visible area, so it is relative to the present
    // scroll and has to be added to contentY. Taking off 60 leaves the segments that far below the
    // top edge: from contentY 0 with the segments at 700, the page moves to 640.
    const double y = title->mapToItem(scroller, QPointF(0, 0)).y() - 60;
    scroller->setProperty("contentY", scroller->property("contentY").toDouble() + y);
    scene.settle();
    return {};
}

QString filtered(Scene& scene) {
    if (QString why = withTrades(scene); !why.isEmpty())
        return why;
    if (QString why = scrolledToList(scene); !why.isEmpty())
        return why;
    if (!QuickDriver::click(
            findIn(scene, QStringLiteral("tradesSegments"), QStringLiteral("segment2"))))
        return QStringLiteral("no loss segment");
    scene.settle();
    if (!QuickDriver::click(scene.find(QStringLiteral("tradesDirection"))))
        return QStringLiteral("no direction chip");
    // Counts an item that exists but is hidden as absent, so the waits below end only once the
    // menu item is visible.
    const auto shortItem = [&]() -> QQuickItem* {
        QQuickItem* item = scene.find(QStringLiteral("tradesDirectionItem2"));
        return item && item->isVisible() ? item : nullptr;
    };
    // A click that opened no menu (seen once on a busy machine) is tried once more.
    if (!scene.until([&] { return shortItem() != nullptr; }, 5000) &&
        QuickDriver::click(scene.find(QStringLiteral("tradesDirection"))))
        scene.until([&] { return shortItem() != nullptr; });
    // The item is looked up afresh here, so this step covers both the first try and the second.
    if (!QuickDriver::click(shortItem()))
        return QStringLiteral("no short item");
    scene.settle();
    return {};
}

// The direction chip scrolled to the foot of the page, just above the tab bar, and its menu
// open.
QString menuAtFoot(Scene& scene) {
    if (QString why = withTrades(scene); !why.isEmpty())
        return why;
    QQuickItem* scroller = scene.find(QStringLiteral("tradesScroller"));
    QQuickItem* chip = scene.find(QStringLiteral("tradesDirection"));
    if (!scroller || !chip)
        return QStringLiteral("no direction chip");
    // Measured against the content item, the chip's place does not depend on how far the page is
    // scrolled, unlike the offset in scrolledToList.
    const auto* content = scroller->property("contentItem").value<QQuickItem*>();
    const double bottom = chip->mapToItem(content, QPointF(0, chip->height())).y();
    const double most = scroller->property("contentHeight").toDouble() - scroller->height();
    // Puts the chip's lower edge 6 above the foot of the view. With the edge at 900, a view 700
    // high and content 1500 high, contentY becomes 206, under the limit of 800. The outer max must
    // stay outside: when the content is shorter than the view the limit is negative, and the
    // result is 0.
    scroller->setProperty("contentY",
                          std::max(0.0, std::min(bottom + 6 - scroller->height(), most)));
    scene.settle();
    if (!QuickDriver::click(chip))
        return QStringLiteral("no direction chip");
    scene.until([&] {
        QQuickItem* item = scene.find(QStringLiteral("tradesDirectionItem2"));
        return item && item->isVisible();
    });
    scene.settle();
    return scene.find(QStringLiteral("tradesDirectionItem2")) ? QString()
                                                              : QStringLiteral("no menu");
}

QString sheet(Scene& scene) {
    if (QString why = withTrades(scene); !why.isEmpty())
        return why;
    if (QString why = scrolledToList(scene); !why.isEmpty())
        return why;
    // On a small window with large text the row lies below the fold.
    if (!scene.tap(QStringLiteral("tradeRow3")))
        return QStringLiteral("no fourth row");
    scene.until([&] { return scene.find(QStringLiteral("tradeSheetResult")) != nullptr; });
    scene.settle();
    return scene.find(QStringLiteral("tradeSheetResult")) ? QString()
                                                          : QStringLiteral("no trade sheet");
}

QString notFound(Scene& scene) {
    if (QString why = withTrades(scene); !why.isEmpty())
        return why;
    // The day's trades are numbered 1 to 8, so this number 9 belongs to none of them. With no row
    // to tap, the sheet is set directly in the store.
    scene.rig().store->setTradeSheet(SheetID{QStringLiteral("9|2024-05-01 09:00:00|LONG|1.0|2.0")});
    scene.until([&] { return scene.find(QStringLiteral("tradeSheetNotFound")) != nullptr; });
    scene.settle();
    return scene.find(QStringLiteral("tradeSheetNotFound")) ? QString()
                                                            : QStringLiteral("no not-found card");
}

// Both instruments: each answer carries its own trades.
QString combined(Scene& scene) {
    if (QString why = withTrades(scene); !why.isEmpty())
        return why;
    scene.rig().store->setInstrument(InstrumentChoice::all);
    const QJsonObject gc = tradesDay(dayTrades());
    QJsonObject mgc = tradesDay(
        {trade(21, "SHORT", 41.5, "03:40:00", "TP"), trade(22, "LONG", -23.0, "06:30:00", "SL")});
    // A value read from a QJsonObject is a copy, so the nested object is taken out, changed and
    // put back.
    QJsonObject live = mgc.value(QStringLiteral("live")).toObject();
    live.insert(QStringLiteral("instrument"), QStringLiteral("MGC"));
    mgc.insert(QStringLiteral("live"), live);
    mgc.insert(QStringLiteral("instrument"), QStringLiteral("MGC"));
    // An answer can lead to further requests, so they are served in rounds, with time moved on
    // after each. Six rounds bound the loop.
    for (int round = 0; round < 6; ++round) {
        // The loop walks its own copy of the list, so requests raised while answering wait for the
        // next round.
        const QList<FakeTransport::Pending> pending = scene.rig().transport.pending();
        for (const auto& p : pending) {
            const QString path = p.request.url.path();
            // Paths not named below get an empty object, which leaves no request in the list
            // unanswered.
            QByteArray body = "{}";
            if (path == QLatin1String("/api/data"))
                body =
                    QJsonDocument(QUrlQuery(p.request.url).queryItemValue(QStringLiteral("inst")) ==
                                          QLatin1String("MGC")
                                      ? mgc
                                      : gc)
                        .toJson(QJsonDocument::Compact);
            else if (path == QLatin1String("/api/position"))
                body = QJsonDocument(Scene::position()).toJson(QJsonDocument::Compact);
            else if (path == QLatin1String("/api/files") || path == QLatin1String("/api/bars"))
                body = "[]";
            scene.rig().transport.answer(p.id, FakeTransport::json(body));
        }
        scene.advance(1);
    }
    scene.until([&] { return scene.find(QStringLiteral("instrumentBreakdownCard")) != nullptr; });
    return scene.find(QStringLiteral("instrumentBreakdownCard")) ? QString()
                                                                 : QStringLiteral("no breakdown");
}

} // namespace

std::vector<State> tradesStates() {
    return {
        {"trades-day", {}, [](Scene& scene) { return withTrades(scene); }},
        {"trades-list",
         {},
         [](Scene& scene) {
             if (QString why = withTrades(scene); !why.isEmpty())
                 return why;
             return scrolledToList(scene);
         }},
        // The smallest phone at the largest text: every row keeps its result and R whole.
        {"trades-list-small-large-text",
         {},
         [](Scene& scene) {
             // Size and text ratio are set before the tabs open, so scrolledToList measures its
             // offset in the final layout.
             scene.window()->resize(QSize(320, 568));
             Theme::instance()->setTextRatio(1.35);
             if (QString why = withTrades(scene); !why.isEmpty())
                 return why;
             return scrolledToList(scene);
         }},
        {"trades-filtered", {}, filtered},
        {"trades-menu-at-foot", {}, menuAtFoot},
        {"trades-empty-day",
         {},
         [](Scene& scene) {
             // Starts from tradesTab because withTrades brings its own eight trades and insists on
             // the summary card.
             if (QString why = tradesTab(scene, tradesDay({})); !why.isEmpty())
                 return why;
             return scene.find(QStringLiteral("tradesEmpty")) ? QString()
                                                              : QStringLiteral("no empty card");
         }},
        {"trades-combined", {}, combined},
        {"trades-sheet", {}, sheet},
        {"trades-sheet-not-found", {}, notFound},
        {"trades-day-theme", themed(QStringLiteral("day")),
         [](Scene& scene) { return withTrades(scene); }},
        {"trades-night-theme", themed(QStringLiteral("night")), sheet},
        {"trades-graphite-theme", themed(QStringLiteral("graphite")), filtered},
    };
}

} // namespace ScreenshotStates
