/*
 * Builds the named looks of the Journal tab that screenshots are taken of. The JSON builders make
 * the dashboard's replies, and the scene functions drive the app through a fake transport until
 * the tab shows them, returning an empty string on success or the reason for failure. journalWith
 * does the shared work: full calls it with the rich data, and the sheet, loading, offline and
 * all-days looks start from full. The saved-data look goes through the splash screen instead.
 * journalStates pairs each name with its setup and scene function, then adds themed copies.
 */
#include "screenshotstates.h"

#include "app/appcontext.h"
#include "app/splashscreenmodel.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// A null cat or a false hist leaves its key out of the object instead of sending null or false, so
// the tab also gets rows where the key is absent.
QJsonObject row(qint64 idx, const char* tk, const char* et, const char* kind, const char* msg,
                const char* cat = nullptr, bool hist = false) {
    QJsonObject o{{"idx", idx}, {"tk", tk}, {"et", et}, {"kind", kind}, {"msg", msg}};
    if (cat)
        o.insert("cat", cat);
    if (hist)
        o.insert("hist", true);
    return o;
}

// Nine rows, newest first by idx. The keyboard states walk down this list, the furthest asking for
// 7 steps from feedRow0, so shortening it can leave them without a row to land on.
QJsonArray feed() {
    return {
        row(412, "05-01 14:05:09", "05-01 05:05:09", "trail", "trail move", nullptr),
        row(411, "05-01 14:02:40", "05-01 05:02:40", "fill",
            "fill LONG 1 @ 2331.4 (order 123456789)", "entries"),
        row(410, "05-01 14:02:38", "05-01 05:02:38", "order",
            "order sent: LONG 1 @ 2331.4 sl 2327.9 tp 2338.4", "entries"),
        row(409, "05-01 13:58:00", "05-01 04:58:00", "warn", "UNPROTECTED 12s", "errors"),
        row(408, "05-01 13:40:12", "05-01 04:40:12", "blocked",
            "skip: cooldown 120 s after exit (LONG @VAL 2329.8)", "refusals"),
        row(407, "05-01 13:30:00", "05-01 04:30:00", "levels",
            "levels RTH: VAL 2329.8 POC 2334.2 VAH 2341.0 from 390 bars"),
        row(406, "05-01 12:00:00", "05-01 03:00:00", "error",
            "journal write failed: C:\\Users\\bot\\ATAS\\decisions.csv is locked", "errors"),
        row(405, "05-01 09:30:15", "05-01 00:30:15", "start",
            "bot started, instrument GC, account 987654321, settings: trail on, BE on"),
        row(12, "05-01 09:30:10", "05-01 00:30:10", "history", "warm-up: replayed 390 bars of RTH",
            nullptr, true),
    };
}

QJsonObject journalDay() {
    QJsonObject day = Scene::day({});
    day.insert("feed", feed());
    // The category counts agree with feed(): two entries (411, 410), one refusal (408) and two
    // errors (409, 406). Only "all" differs, 340 against the nine rows sent, as if the feed were a
    // part of a longer journal. Change the counts along with the rows.
    day.insert("feedCounts",
               QJsonObject{{"all", 340}, {"entries", 2}, {"refusals", 1}, {"errors", 2}});
    day.insert("excludedFiles",
               QJsonArray{"decisions_20240430_080000.csv: счёт не из списка liveAccounts"});
    return day;
}

// Only the latest run carries isLatest; for the others the key is absent, not false.
QJsonObject run(const char* name, bool latest = false) {
    QJsonObject o{{"name", name}};
    if (latest)
        o.insert("isLatest", true);
    return o;
}

QJsonObject journalDays() {
    // The days grow sparser down the list: a gain, a loss, a day with zero trades and no pnl, and
    // a day with neither key. The first day has two runs, with the latest one first.
    return {{"days", QJsonArray{
                         QJsonObject{{"date", "2024-05-01"},
                                     {"trades", 2},
                                     {"pnl", 37.5},
                                     {"runs", QJsonArray{run("decisions_20240501_043015.csv", true),
                                                         run("decisions_20240501_010000.csv")}}},
                         QJsonObject{{"date", "2024-04-30"},
                                     {"trades", 3},
                                     {"pnl", -42},
                                     {"runs", QJsonArray{run("decisions_20240430_010000.csv")}}},
                         QJsonObject{{"date", "2024-04-29"},
                                     {"trades", 0},
                                     {"runs", QJsonArray{run("decisions_20240429_010000.csv")}}},
                         QJsonObject{{"date", "2024-04-26"},
                                     {"runs", QJsonArray{run("decisions_20240426_010000.csv")}}},
                     }}};
}

QJsonArray files() {
    // The sizes fall in different ranges: 184320 bytes is 180 KiB, 2411724 is about 2.3 MiB, and
    // 1023 is one byte short of a KiB. The last file also has no modification time.
    return {
        QJsonObject{{"name", "decisions_20240501_043015.csv"},
                    {"size", 184320},
                    {"modifiedUtc", "2024-05-01 09:59:58"}},
        QJsonObject{{"name", "decisions_20240501_010000.csv"},
                    {"size", 2411724},
                    {"modifiedUtc", "2024-05-01 04:29:40"}},
        QJsonObject{{"name", "decisions_20240430_010000.csv"}, {"size", 1023}},
    };
}

// Answers the journal days and the file list the tab asks for.
void answerJournal(Scene& scene, const QJsonObject& days, const QJsonArray& fileList) {
    // An answer may lead the tab to ask for more, so the pending requests are read again after
    // each settling. Four rounds bound the loop; a request that first appears after the last one
    // is left alone here.
    for (int round = 0; round < 4; ++round) {
        // The loop walks its own copy of the list, since answering a request can change what the
        // transport holds as pending.
        const QList<FakeTransport::Pending> pending = scene.rig().transport.pending();
        for (const auto& p : pending) {
            const QString path = p.request.url.path();
            // Requests for other paths are passed over and stay pending for the caller, which
            // answers them later.
            if (path == QLatin1String("/api/journal-days"))
                scene.rig().transport.answer(
                    p.id, FakeTransport::json(QJsonDocument(days).toJson(QJsonDocument::Compact)));
            else if (path == QLatin1String("/api/files"))
                scene.rig().transport.answer(
                    p.id,
                    FakeTransport::json(QJsonDocument(fileList).toJson(QJsonDocument::Compact)));
        }
        scene.settle();
    }
}

// Gives null when the view is not in the scene or holds no view model. journalWith turns that into
// a failure text, so code that runs after its success can use the pointer without another check.
QObject* viewModel(Scene& scene) {
    QQuickItem* view = scene.find(QStringLiteral("journalView"));
    return view ? view->property("viewModel").value<QObject*>() : nullptr;
}

// The Journal tab over this day and these runs.
QString journalWith(Scene& scene, const QJsonObject& day, const QJsonObject& days,
                    const QJsonArray& fileList) {
    // The order matters: the tab must be open before it asks for its days and files, and those two
    // get their own bodies before answerEverything deals with what is left. The last settling lets
    // the screen take in the answers before the view model is looked up.
    scene.openTabs(day);
    scene.rig().store->setTab(MainTab::Journal);
    scene.settle();
    answerJournal(scene, days, fileList);
    scene.answerEverything(day, Scene::position());
    scene.settle();
    return viewModel(scene) ? QString() : QStringLiteral("no Journal screen");
}

QString full(Scene& scene) {
    return journalWith(scene, journalDay(), journalDays(), files());
}

// The tab with the run sheet raised, its summary loaded or not.
std::function<QString(Scene&)> sheet(bool loaded) {
    // The flag is captured by value because the returned function runs later, after sheet() itself
    // has ended.
    return [loaded](Scene& scene) {
        if (QString why = full(scene); !why.isEmpty())
            return why;
        QObject* vm = viewModel(scene);
        // The name is that of the latest run in journalDays(), and it is also in files(), so the
        // sheet opens on a run the tab knows. Rename it in all three places together.
        QMetaObject::invokeMethod(vm, "openRun",
                                  Q_ARG(QString, QStringLiteral("decisions_20240501_043015.csv")));
        scene.until([vm] { return vm->property("sheetShown").toBool(); });
        if (loaded) {
            QMetaObject::invokeMethod(vm, "loadSummary");
            // The figures agree with the day in journalDays(): one win and one loss make its 2
            // trades, and net 37.5 is its pnl.
            QJsonObject summary{
                {"mode", "live"},
                {"rows", 1184},
                {"badRows", 2},
                {"cards", QJsonObject{{"signals", 7}, {"scope", "торговый день"}}},
                {"stats", QJsonObject{{"trades", 2}, {"wins", 1}, {"losses", 1}, {"net", 37.5}}}};
            // The file parameter in the query picks out the summary request from others to the
            // same path, which must not get this body. Nothing settles after loadSummary, so only
            // requests already pending at this point are answered.
            for (const auto& p : scene.rig().pending(QStringLiteral("/api/data")))
                if (p.request.url.query().contains(QStringLiteral("file=decisions")))
                    scene.rig().transport.answer(
                        p.id,
                        FakeTransport::json(QJsonDocument(summary).toJson(QJsonDocument::Compact)));
        }
        scene.settle();
        // Checked again at the end, because the sheet could have failed to open or closed while
        // the scene settled.
        return vm->property("sheetShown").toBool() ? QString() : QStringLiteral("no sheet");
    };
}

QString empty(Scene& scene) {
    QJsonObject day{{"empty", true},
                    {"emptyReason", "Журнал бота для счёта 987654321 не найден в "
                                    "C:\\Users\\bot\\ATAS\\journal"},
                    {"nowUtc", "2024-05-01 10:00:00"}};
    // The days reply is an object without a "days" key and the file list is an empty array, so the
    // tab has no runs to show beside the reason for the empty journal.
    return journalWith(scene, day, QJsonObject{}, QJsonArray{});
}

// No rows in the chosen category and no runs known.
QString nothing(Scene& scene) {
    QJsonObject day = Scene::day({});
    // The single row has no cat, so it belongs to none of the categories and a category filter
    // leaves nothing to list.
    day.insert("feed", QJsonArray{row(1, "05-01 09:30:15", "05-01 00:30:15", "start",
                                      "bot started, instrument GC")});
    if (QString why = journalWith(scene, day, QJsonObject{}, QJsonArray{}); !why.isEmpty())
        return why;
    QMetaObject::invokeMethod(viewModel(scene), "select", Q_ARG(int, 2));
    scene.settle();
    return QString();
}

// Another instrument chosen: its first answer is still out.
QString loading(Scene& scene) {
    if (QString why = full(scene); !why.isEmpty())
        return why;
    // The requests for the new instrument are deliberately left unanswered; calling
    // answerEverything here would end the loading look.
    scene.rig().store->setInstrument(InstrumentChoice::mgc);
    scene.settle();
    return QString();
}

// Another instrument chosen and the dashboard cannot be reached.
QString offline(Scene& scene) {
    if (QString why = loading(scene); !why.isEmpty())
        return why;
    // Fails the requests that loading() left open, so the new instrument has no day data of its
    // own when the picture is taken.
    scene.failData();
    scene.settle();
    return QString();
}

// A start that finds only the saved data: the dashboard does not answer.
QString showSavedData(Scene& scene) {
    // The steps follow the start of the app: the first requests fail, the splash reports offline,
    // the saved data are accepted, and only when the splash is gone is the tab chosen. The state
    // needs savedData() as its setup, or there would be nothing to continue with.
    scene.advance(0.3);
    scene.failData();
    scene.until([&] { return scene.app().splash()->offline(); });
    scene.app().splash()->continueWithCache();
    scene.until([&] { return !scene.app().splash()->shown(); });
    // Requests made since the first failure must fail too, or the tab would not stay on saved
    // data.
    scene.failData();
    scene.rig().store->setTab(MainTab::Journal);
    scene.settle();
    return viewModel(scene) ? QString() : QStringLiteral("no Journal screen");
}

// The whole page scrolled to its end, every day listed.
QString allDays(Scene& scene) {
    if (QString why = full(scene); !why.isEmpty())
        return why;
    QMetaObject::invokeMethod(viewModel(scene), "toggleDays");
    scene.settle();
    return scrollPage(scene, QStringLiteral("journalScroller"), 1.0);
}

// The keyboard on the feed's second row as seven newer lines arrive above it: the row stays
// where it was, and the count over the window's top tells of the lines above.
QString heldAsLinesArrive(Scene& scene) {
    // keyed() returns a scene function, which is run at once here to put the keyboard in place
    // before the new lines come.
    if (QString why = keyed(full, QStringLiteral("feedRow0"), 1)(scene); !why.isEmpty())
        return why;
    QJsonObject day = journalDay();
    QJsonArray lines = feed();
    // The digit is glued to "14:1", so i = 1 gives 14:11:00 with idx 413 and i = 7 gives 14:17:00
    // with idx 419. Prepending in rising order keeps the newest first. Past 9 the text would no
    // longer be a valid time.
    for (int i = 1; i <= 7; ++i) {
        const QByteArray tk = "05-01 14:1" + QByteArray::number(i) + ":00";
        const QByteArray et = "05-01 05:1" + QByteArray::number(i) + ":00";
        lines.prepend(row(412 + i, tk.constData(), et.constData(), "decision",
                          "decision: no entry, price inside the value area"));
    }
    day.insert("feed", lines);
    // The refresh has to come first: it puts out the requests that answerEverything then fills
    // with the longer feed.
    scene.rig().store->refreshAll();
    scene.answerEverything(day, Scene::position());
    scene.settle();
    const QQuickItem* newer = scene.find(QStringLiteral("feedNewerHint"));
    return newer && newer->isVisible() ? QString() : QStringLiteral("no count of newer lines");
}

} // namespace

std::vector<State> journalStates() {
    std::vector<State> states{
        {"journal-full", {}, full},
        {"journal-all-days", {}, allDays},
        {"journal-loading", {}, loading},
        {"journal-offline", {}, offline},
        {"journal-empty", {}, empty},
        {"journal-nothing", {}, nothing},
        {"journal-saved-data", savedData(), showSavedData},
        {"journal-sheet", {}, sheet(false)},
        {"journal-sheet-summary", {}, sheet(true)},
        // The keyboard on the feed's first row, and past the rows the window shows: the row
        // stops at the fade over the window's foot, its ring whole above it.
        {"journal-first-row-keyboard", {}, keyed(full, QStringLiteral("feedRow0"))},
        {"journal-row-keyboard-at-the-foot", {}, keyed(full, QStringLiteral("feedRow0"), 7)},
        {"journal-held-row-newer-above", {}, heldAsLinesArrive},
    };
    // Two looks for each of three themes add six states to the twelve above, with names such as
    // journal-sheet-night. sheet(true) is used so that the summary's colours are seen in each
    // theme.
    for (const char* theme : {"night", "day", "graphite"}) {
        states.push_back({QStringLiteral("journal-full-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), full});
        states.push_back({QStringLiteral("journal-sheet-") + QLatin1String(theme),
                          themed(QLatin1String(theme)), sheet(true)});
    }
    return states;
}

} // namespace ScreenshotStates
