/*
 * Drives a tutorial controller through its public operations and checks the results: the screen,
 * the labels, the saved bytes, the scroll requests and the change signals. A Rig gives a
 * controller its own memory storage and frames registry, and some tables name operations as
 * strings that run() turns into calls. Where tabs, trade sheets or endpoint answers matter, a
 * StoreRig is added and its store handed over with setStore; playSection or next then moves the
 * tutorial, and followStep carries that step over to the store. The automatic start is tested on
 * real, short delays, so that test waits on the event loop.
 */
#include "client/preferences.h"
#include "store/maintab.h"
#include "storerig.h"
#include "tutorial/tutorialautostart.h"
#include "tutorial/tutorialcontroller.h"
#include "tutorial/tutorialframes.h"
#include "tutorial/tutorialsectionrows.h"
#include "tutorial/tutorialstorage.h"
#include "ui/tutorialentry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using ID = TutorialSectionID;

namespace {
// A controller over memory storage and its own registry.
struct Rig {
    explicit Rig(std::optional<QByteArray> saved = std::nullopt) {
        // The bytes must be in place before the controller is built: startsFromStorage expects the
        // restored progress right after construction, with no load call in between.
        storage.data = saved;
        controller = std::make_unique<TutorialController>(storage, frames);
    }
    TutorialMemoryStorage storage;
    TutorialFrames frames;
    // Declared last, so it is destroyed first, while the storage and the registry it was built
    // over still exist.
    std::unique_ptr<TutorialController> controller;
};

// Runs one named operation.
void run(TutorialController& c, const QString& op) {
    // Strings let one table row hold both a setup list and the operation under test. For
    // "play:signals", mid(5) drops the five characters of "play:" and passes "signals". A misspelt
    // name aborts the run, since a silent no-op would satisfy the rows that expect nothing to
    // happen.
    if (op == QLatin1String("auto"))
        c.autoStartIfNeeded();
    else if (op == QLatin1String("settings"))
        c.openList(true);
    else if (op == QLatin1String("list"))
        c.openList(false);
    else if (op == QLatin1String("hide"))
        c.hide();
    else if (op == QLatin1String("restart"))
        c.restartAll();
    else if (op == QLatin1String("intro"))
        c.nextIntroCard();
    else if (op == QLatin1String("next"))
        c.next();
    else if (op == QLatin1String("skip"))
        c.skipSection();
    else if (op == QLatin1String("continue"))
        c.continueAll();
    else if (op.startsWith(QLatin1String("play:")))
        c.playSection(op.mid(5));
    else
        qFatal("unknown operation %s", qPrintable(op));
}

// Used both as a starting state and as an expected result. autoStartReadiness compares the stored
// bytes with it directly, so key order and spacing matter here, not just the values.
const QByteArray autoShownOnly = R"({"autoShown":true,"completed":[],"position":[]})";
} // namespace

class TestTutorialController : public QObject {
    Q_OBJECT

private slots:
    // Saved bytes that do not read give the empty progress; readable ones are repaired.
    void startsFromStorage_data() {
        QTest::addColumn<std::optional<QByteArray>>("saved");
        QTest::addColumn<QString>("listButton");
        QTest::addColumn<bool>("autoShown");
        QTest::newRow("nothing saved")
            << std::optional<QByteArray>() << "Начать · Вступление" << false;
        QTest::newRow("not JSON") << std::optional<QByteArray>("{") << "Начать · Вступление"
                                  << false;
        // One missing key discards the whole record: the bytes say autoShown is true and the intro
        // is completed, yet the row expects false and a start from the intro.
        QTest::newRow("no position key")
            << std::optional<QByteArray>(R"({"autoShown":true,"completed":["intro"]})")
            << "Начать · Вступление" << false;
        // Saved step indexes count from zero and labels from one, so index 3 reads as 4/11.
        QTest::newRow("resumes")
            << std::optional<QByteArray>(
                   R"({"autoShown":true,"completed":["intro"],"position":["now",3]})")
            << "Продолжить · Сейчас 4/11" << true;
        // With 11 steps the last valid index is 10, so 11 is just past the end. The repair drops
        // only the position: autoShown and the completed intro stay, and the button offers Now
        // from its start, without a counter.
        QTest::newRow("out of range repaired")
            << std::optional<QByteArray>(
                   R"({"autoShown":true,"completed":["intro"],"position":["now",11]})")
            << "Начать · Сейчас" << true;
    }
    void startsFromStorage() {
        QFETCH(std::optional<QByteArray>, saved);
        QFETCH(QString, listButton);
        QFETCH(bool, autoShown);
        Rig rig(saved);
        QCOMPARE(rig.controller->screen(), TutorialController::Hidden);
        QVERIFY(rig.controller->machine().chain);
        QCOMPARE(rig.controller->machine().listButtonTitle(), listButton);
        QCOMPARE(rig.controller->machine().progress.autoShown, autoShown);
        QCOMPARE(rig.controller->scrollToken(), 0);
        // The storage must be either still empty or byte for byte what was given, so even the
        // repaired and rejected records are not written back on loading.
        QVERIFY(!rig.storage.data || rig.storage.data == saved); // reading writes nothing
    }

    // The common tail: publish only a new machine, save only new progress, keep the registry
    // active exactly while a step shows, and ask the step's tab to scroll to its first anchor.
    void commonTail_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("savedAgain");
        QTest::addColumn<int>("scrollTab"); // −1: no new scroll request
        QTest::addColumn<QString>("scrollId");
        QTest::addColumn<bool>("active");
        // Index 1 is Now's second step, so "continue" lands there and "next" goes on to index 2.
        const QByteArray introDone =
            R"({"autoShown":true,"completed":["intro"],"position":["now",1]})";
        QTest::newRow("Settings row with autoShown")
            << autoShownOnly << QStringList{} << "settings" << true << false << -1 << "" << false;
        // The setup has already opened the same list, so the second call yields an equal machine:
        // no signal and no write.
        QTest::newRow("Settings row twice") << autoShownOnly << QStringList{"settings"}
                                            << "settings" << false << false << -1 << "" << false;
        QTest::newRow("next on Now's second step") << introDone << QStringList{"continue"} << "next"
                                                   << true << true << 0 << "now.position" << true;
        // Hiding changes the screen but not the progress. The position was saved already, so the
        // change is published without a write, and the registry goes inactive because no step
        // shows.
        QTest::newRow("skip everything on a step")
            << introDone << QStringList{"continue"} << "hide" << true << false << -1 << "" << false;
        QTest::newRow("hide while hidden")
            << introDone << QStringList{} << "hide" << false << false << -1 << "" << false;
        // The list gives way to the step at the saved index 1. The progress is the same as before,
        // yet a scroll to "now.wait" is still requested, because showing the step is what asks for
        // it.
        QTest::newRow("continue resumes a step without saving")
            << introDone << QStringList{"list"} << "continue" << true << false << 0 << "now.wait"
            << true;
        QTest::newRow("a Signals step asks its tab too")
            << introDone << QStringList{"list"} << "play:signals" << true << true << 2
            << "signals.segments" << true;
        // Going back to the intro moves the saved position away from Now, hence the write. An
        // intro card has no page anchor, so there is no scroll request and the registry stays
        // inactive.
        QTest::newRow("an intro card asks nothing")
            << introDone << QStringList{"list"} << "play:intro" << true << true << -1 << ""
            << false;
        QTest::newRow("an unknown section does nothing")
            << introDone << QStringList{"list"} << "play:help" << false << false << -1 << ""
            << false;
        QTest::newRow("restart clears the progress")
            << introDone << QStringList{"settings"} << "restart" << true << true << -1 << ""
            << false;
    }
    void commonTail() {
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, setup);
        QFETCH(QString, op);
        QFETCH(bool, published);
        QFETCH(bool, savedAgain);
        QFETCH(int, scrollTab);
        QFETCH(QString, scrollId);
        QFETCH(bool, active);
        Rig rig(saved);
        TutorialController& c = *rig.controller;
        // The setup runs before the baseline and the spy are taken, so its own signals, writes and
        // scroll requests are not counted against the tested operation.
        for (const QString& s : setup)
            run(c, s);
        const QByteArray before = rig.storage.data.value_or(QByteArray());
        // Emptying the storage exposes any write, even one that repeats the same bytes. When a
        // write is expected, the copy in `before` then shows that it brought new content.
        rig.storage.data.reset();
        const int token = c.scrollToken();
        QSignalSpy machineSpy(&c, &TutorialController::machineChanged);
        run(c, op);
        QCOMPARE(machineSpy.count(), published ? 1 : 0);
        QCOMPARE(rig.storage.data.has_value(), savedAgain);
        if (savedAgain)
            QVERIFY(*rig.storage.data != before);
        // The token must rise by exactly one for a step and stay put otherwise. Its value after
        // the setup may already be above zero, so the check is relative.
        QCOMPARE(c.scrollToken(), token + (scrollTab >= 0 ? 1 : 0));
        if (scrollTab >= 0) {
            QCOMPARE(c.scrollTargetTab(), scrollTab);
            QCOMPARE(c.scrollTargetId(), scrollId);
        }
        QCOMPARE(rig.frames.isActive(), active);
    }

    // The saved bytes after the next button on Now's second step.
    void savesPositionOnNext() {
        Rig rig(R"({"autoShown":true,"completed":["intro"],"position":["now",1]})");
        rig.controller->continueAll();
        rig.controller->next();
        // The saved index moves from 1 to 2. The step key uses the same zero-based index, "now.2",
        // while the visible and the spoken labels both say 3 of 11.
        QCOMPARE(TutorialProgress::fromJson(*rig.storage.data)->positionOf(ID::now), 2);
        QCOMPARE(rig.controller->stepKey(), QStringLiteral("now.2"));
        QCOMPARE(rig.controller->progressLabel(), QStringLiteral("Сейчас · 3/11"));
        QCOMPARE(rig.controller->progressAccessibleLabel(), QStringLiteral("Сейчас, шаг 3 из 11"));
        QCOMPARE(rig.controller->stepTab(), 0);
    }

    void autoStart() {
        Rig rig;
        QSignalSpy machineSpy(rig.controller.get(), &TutorialController::machineChanged);
        rig.controller->autoStartIfNeeded();
        QCOMPARE(rig.controller->screen(), TutorialController::Intro);
        QCOMPARE(rig.controller->introIndex(), 0);
        // Compared as parsed progress, so this check depends on the values and not on how the JSON
        // is laid out. Showing the intro's first card marks autoShown but leaves the position
        // empty.
        QCOMPARE(TutorialProgress::fromJson(*rig.storage.data),
                 TutorialProgress::fromJson(autoShownOnly));
        // Once in the life of the saved progress.
        rig.controller->hide();
        rig.controller->autoStartIfNeeded();
        QCOMPARE(rig.controller->screen(), TutorialController::Hidden);
        // One change for the automatic start and one for hide; the refused second start publishes
        // nothing.
        QCOMPARE(machineSpy.count(), 2);

        Rig later(autoShownOnly);
        later.controller->autoStartIfNeeded();
        QCOMPARE(later.controller->screen(), TutorialController::Hidden);

        // Not over another screen; resumes the intro where it was left.
        Rig resumed(R"({"autoShown":false,"completed":[],"position":["intro",2]})");
        // The start refused over the list must not use up the one automatic showing. After hide
        // the same call succeeds, which it could not if the refusal had set autoShown.
        resumed.controller->openList(false);
        resumed.controller->autoStartIfNeeded();
        QCOMPARE(resumed.controller->screen(), TutorialController::List);
        resumed.controller->hide();
        resumed.controller->autoStartIfNeeded();
        QCOMPARE(resumed.controller->introIndex(), 2);
        QCOMPARE(resumed.controller->introPrimaryTitle(), QStringLiteral("Начать обучение"));
    }

    // The intro card and the list buttons by where the list was opened.
    void introAndListViews() {
        Rig rig(R"({"autoShown":true,"completed":[],"position":["intro",2]})");
        rig.controller->continueAll();
        QCOMPARE(rig.controller->introCard(), 2);
        QCOMPARE(rig.controller->progressLabel(), QStringLiteral("Вступление · 3/3"));
        QCOMPARE(rig.controller->introTitle(), QStringLiteral("Данные с дашборда"));
        QCOMPARE(rig.controller->introIcon(), QStringLiteral("arrow.down.circle"));
        // Playing a section by name begins it again rather than resuming: the intro goes from its
        // third card back to the first, and the primary button from the last card's wording to the
        // ordinary one.
        rig.controller->playSection(QStringLiteral("intro"));
        QCOMPARE(rig.controller->introTitle(), QStringLiteral("Монитор вашего бота"));
        QCOMPARE(rig.controller->introPrimaryTitle(), QStringLiteral("Далее"));
        QCOMPARE(rig.controller->progressAccessibleLabel(),
                 QStringLiteral("Вступление, карточка 1 из 3"));

        rig.controller->openList(false);
        QCOMPARE(rig.controller->listPrimaryTitle(), QStringLiteral("Начать · Вступление"));
        QCOMPARE(rig.controller->listSecondaryTitle(), QStringLiteral("Пропустить всё"));
        rig.controller->openList(true);
        // From Settings the buttons trade places: starting over becomes the primary action and
        // going on from the saved place the secondary one.
        QCOMPARE(rig.controller->listPrimaryTitle(), QStringLiteral("Пройти с начала"));
        QCOMPARE(rig.controller->listSecondaryTitle(), QStringLiteral("Начать · Вступление"));
        QVERIFY(rig.controller->listSubtitle().startsWith(QStringLiteral("Разделы можно")));
        // In this list the secondary button continues the tour, so the intro opens. In the list
        // opened elsewhere the same button is labelled to skip everything.
        rig.controller->listSecondary();
        QCOMPARE(rig.controller->screen(), TutorialController::Intro);

        // Everything done.
        QByteArray allDone = R"({"autoShown":true,"completed":["intro","now","trades",)"
                             R"("signals","market","journal","settings"],"position":[]})";
        Rig done(allDone);
        done.controller->openList(false);
        QCOMPARE(done.controller->listPrimaryTitle(), QStringLiteral("Пройти с начала"));
        QCOMPARE(done.controller->listSecondaryTitle(), QStringLiteral("Закрыть"));
        done.controller->openList(true);
        // With every section done there is nothing to continue, so the list opened from Settings
        // has an empty secondary title.
        QCOMPARE(done.controller->listSecondaryTitle(), QString());
        // Starting over clears the completed sections as well as showing the intro; without that
        // the rows would still read as done.
        done.controller->listPrimary();
        QCOMPARE(done.controller->screen(), TutorialController::Intro);
        QCOMPARE(done.controller->machine().progress.completed.size(), std::size_t(0));
    }

    // The rows follow the machine in place: only changed rows are announced.
    void sectionRows() {
        Rig rig(R"({"autoShown":true,"completed":["intro"],"position":["now",3]})");
        QAbstractListModel* rows = rig.controller->sections();
        const std::vector<TutorialSectionRows::Row>& views = rig.controller->sectionRows();
        QCOMPARE(rows->rowCount(), 7);
        QCOMPARE(views[1].detail, QStringLiteral("4 из 11"));
        QCOMPARE(views[1].accessibleLabel, QStringLiteral("Сейчас, 4 из 11, текущий"));
        QCOMPARE(views[2].number, QStringLiteral("3"));
        QCOMPARE(views[0].state, int(TutorialSectionRows::Done));
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        rig.controller->continueAll();
        // Resuming shows the step at the index the row already displays, so no row's content
        // differs and dataChanged must stay silent.
        QCOMPARE(changed.count(), 0);
        // Index 3 becomes 4, which alters only Now's row. The single signal must name row 1, since
        // the intro occupies row 0.
        rig.controller->next();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
    }

    // The section list's focus starts on the first section not done; on the first when all are.
    void firstOpenRow_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("row");
        QTest::newRow("nothing done")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":[]})") << 0;
        QTest::newRow("the introduction done")
            << QByteArray(R"({"autoShown":true,"completed":["intro"],"position":[]})") << 1;
        // A gap in the completed sections: Trades is done but Now is not. The answer is Now at row
        // 1, so the search takes the first open section, not the one after the last completed.
        QTest::newRow("a later one done too")
            << QByteArray(R"({"autoShown":true,"completed":["intro","trades"],"position":[]})")
            << 1;
        QTest::newRow("the first two done, the third begun")
            << QByteArray(
                   R"({"autoShown":true,"completed":["intro","now"],"position":["trades",2]})")
            << 2;
        QTest::newRow("all done")
            << QByteArray(R"({"autoShown":true,"completed":["intro","now","trades","signals",)"
                          R"("market","journal","settings"],"position":[]})")
            << 0;
    }
    void firstOpenRow() {
        QFETCH(QByteArray, saved);
        QFETCH(int, row);
        Rig rig(saved);
        QCOMPARE(rig.controller->firstOpenRow(), row);
    }

    // Only a tour left from one of its steps leaves the user on its page; left from its intro
    // or its list, the focus goes back to what held it.
    void leftForPageFromStepsOnly() {
        Rig rig(R"({"autoShown":true,"completed":["intro"],"position":[]})");
        QSignalSpy left(rig.controller.get(), &TutorialController::leftForPage);
        // Leaves the tour from the list, then from the screen a restart opens; neither may emit
        // leftForPage.
        rig.controller->openList(true);
        rig.controller->backToSettings();
        rig.controller->restartAll();
        rig.controller->hide();
        QCOMPARE(left.count(), 0);
        // The same hide call as above now emits once, so the screen being left decides it, not the
        // method used.
        rig.controller->playSection(QStringLiteral("trades"));
        QCOMPARE(rig.controller->screen(), TutorialController::Step);
        rig.controller->hide();
        QCOMPARE(left.count(), 1);
    }

    // The layer's follow-step: the store's tab with its effects, the scroll asked again, an
    // open trade sheet closed.
    void followStep_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("fromTab");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("extraScrolls");
        QTest::addColumn<int>("journalFetches");
        QTest::newRow("Trades from Now")
            << "trades" << int(MainTab::Now) << int(MainTab::Trades) << 1 << 0;
        QTest::newRow("Signals from Market")
            << "signals" << int(MainTab::Market) << int(MainTab::Signals) << 1 << 0;
        QTest::newRow("Journal fetches its days")
            << "journal" << int(MainTab::Now) << int(MainTab::Journal) << 1 << 1;
        QTest::newRow("already on the tab")
            << "market" << int(MainTab::Market) << int(MainTab::Market) << 0 << 0;
    }
    void followStep() {
        QFETCH(QString, section);
        QFETCH(int, fromTab);
        QFETCH(int, tab);
        QFETCH(int, extraScrolls);
        QFETCH(int, journalFetches);
        StoreRig store;
        Rig rig(autoShownOnly);
        rig.controller->setStore(store.store.get());
        store.store->setTab(fromTab);
        // An open trade sheet would cover the page that the step points at, so followStep has to
        // close it in every row, even when the tab is already right.
        store.store->setTradeSheet(SheetID{QStringLiteral("t1")});
        const int sent = store.sentCount(QStringLiteral("/api/journal-days"));
        rig.controller->playSection(section);
        // Taken after playSection, which raises the token itself. What remains is the repeat that
        // followStep makes: one when it switches the tab, none when the tab was already showing.
        const int token = rig.controller->scrollToken();
        rig.controller->followStep();
        QCOMPARE(store.store->tab(), tab);
        QCOMPARE(rig.controller->scrollToken(), token + extraScrolls);
        QCOMPARE(rig.controller->scrollTargetTab(), tab);
        QVERIFY(!store.store->tradeSheet());
        // Queued events are delivered before counting, so a journal request started through the
        // event loop is included in the difference.
        QCoreApplication::processEvents();
        QCOMPARE(store.sentCount(QStringLiteral("/api/journal-days")) - sent, journalFetches);
    }

    // Hidden, intro and list screens leave the store alone.
    void followStepOffStep() {
        StoreRig store;
        // Nothing is saved here on purpose: with autoShown already true, "auto" would do nothing
        // and the intro screen would go untested.
        Rig rig;
        rig.controller->setStore(store.store.get());
        store.store->setTab(MainTab::Market);
        store.store->setTradeSheet(SheetID{QStringLiteral("t1")});
        for (const char* op : {"hide", "auto", "list"}) {
            run(*rig.controller, QString::fromLatin1(op));
            rig.controller->followStep();
        }
        QCOMPARE(store.store->tab(), int(MainTab::Market));
        QVERIFY(store.store->tradeSheet());
        QCOMPARE(rig.controller->scrollToken(), 0);
        // The second request needs a first one.
        rig.controller->raiseScrollToken();
        QCOMPARE(rig.controller->scrollToken(), 0);
    }

    // A section replayed from Settings ends on the list again; its back button uncovers the
    // Settings tab, not the tab the section moved to.
    void backToSettingsAfterReplay() {
        StoreRig store;
        Rig rig(autoShownOnly);
        rig.controller->setStore(store.store.get());
        store.store->setTab(5);
        rig.controller->openList(true);
        rig.controller->playSection(QStringLiteral("market"));
        rig.controller->followStep();
        QCOMPARE(store.store->tab(), 3);
        // The limit of 20 makes a section that does not end fail at the screen check below instead
        // of looping forever. followStep runs after each next, so the tab is kept in line with the
        // step throughout.
        for (int i = 0; i < 20 && rig.controller->screen() == TutorialController::Step; ++i) {
            rig.controller->next();
            rig.controller->followStep();
        }
        QCOMPARE(rig.controller->screen(), TutorialController::List);
        QVERIFY(rig.controller->listFromSettings());
        // The return to the list leaves the tab at 3, where the section moved it; the move back to
        // 5 comes from backToSettings.
        QCOMPARE(store.store->tab(), 3);
        rig.controller->backToSettings();
        QCOMPARE(rig.controller->screen(), TutorialController::Hidden);
        QCOMPARE(store.store->tab(), 5);
        // Without a store it only hides.
        Rig alone(autoShownOnly);
        alone.controller->openList(true);
        alone.controller->backToSettings();
        QCOMPARE(alone.controller->screen(), TutorialController::Hidden);
    }

    // The Settings tab's row reaches the installed controller through the entry.
    void settingsEntry() {
        Rig rig(autoShownOnly);
        TutorialEntry::install(rig.controller.get());
        TutorialEntry::current().openList(true);
        // Uninstalled before the checks, because a failing QCOMPARE or QVERIFY returns from the
        // function at once and would leave the shared entry pointing at a destroyed controller.
        TutorialEntry::install(nullptr);
        QCOMPARE(rig.controller->screen(), TutorialController::List);
        QVERIFY(rig.controller->listFromSettings());
        QVERIFY(rig.controller->machine().fromSettings);
    }

    // The open-chart request touches only its token; the button needs bars.
    void openChart() {
        Rig rig(R"({"autoShown":true,"completed":["intro"],"position":["now",7]})");
        QSignalSpy machineSpy(rig.controller.get(), &TutorialController::machineChanged);
        // Called with no store set and the tour hidden: the token still rises, and the machine is
        // not published again.
        rig.controller->requestOpenChart();
        QCOMPARE(rig.controller->openChartToken(), 1);
        QCOMPARE(machineSpy.count(), 0);
        StoreRig store;
        rig.controller->setStore(store.store.get());
        // Resumes at index 7, the step about the full-screen chart, so the missing offer below
        // comes from the lack of bars and not from a different step.
        rig.controller->continueAll();
        QCOMPARE(rig.controller->stepTitle(), QStringLiteral("График на весь экран"));
        QVERIFY(!rig.controller->stepOffersChart()); // no bars yet
    }

    // The coach's placement from the registry: the area ends at the tab bar.
    void placementFromFrames() {
        Rig rig(R"({"autoShown":true,"completed":["intro"],"position":[]})");
        rig.controller->continueAll(); // Now, step 1: "now.status"
        const QRectF safe(0, 50, 390, 740);
        TutorialPlacementView none = rig.controller->placementView(safe, 390, 150);
        QVERIFY(!none.hasSpot);
        // With no frame registered for the anchor, the card carries the step's own text for a
        // missing target and points nowhere.
        QCOMPARE(none.note, TutorialSection::byID(ID::now).steps[0].missing);
        QCOMPARE(none.arrow, int(TutorialController::ArrowNone));
        // Without a tab bar the area ends 50 points above the safe bottom: (740 − 50 − 150) / 2.
        QCOMPARE(none.tipY, 50 + 270.0);

        rig.frames.set(QStringLiteral("tabbar"), QRectF(0, 700, 390, 90));
        rig.frames.set(QStringLiteral("now.status"), QRectF(16, 600, 358, 80));
        const TutorialPlacementView p = rig.controller->placementView(safe, 390, 150);
        QVERIFY(p.hasSpot);
        // The spot is the frame grown by 6 on each side: 16 − 6 = 10, 600 − 6 = 594, 358 + 12 =
        // 370 and 80 + 12 = 92.
        QCOMPARE(p.spot, QRectF(10, 594, 370, 92));
        // The spot ends at 594 + 92 = 686 and the tab bar begins at 700, so a card 150 high cannot
        // fit below. It goes above, its bottom 12 points from the spot, with the arrow pointing
        // down.
        QCOMPARE(p.arrow, int(TutorialController::ArrowDown));
        QCOMPARE(p.tipY, 594 - 12 - 150.0);
        // The spot's centre is 10 + 370 / 2 = 195. The offset is measured from the card's left
        // edge, at 16 when 358 is centred in 390, and 7 more is taken off, giving 172.
        QCOMPARE(p.arrowOffset, 195 - 16 - 7.0);
        QCOMPARE(p.cardWidth, 358.0);
        QVERIFY(p.note.isEmpty());
        // The 32 points left free at a width of 390 would give 220 − 32 = 188 here; the card stops
        // at 200 instead.
        QCOMPARE(rig.controller->placementView(safe, 220, 150).cardWidth, 200.0);
    }

    // The automatic start: ready while the splash is done, the data endpoint's last request
    // succeeded and day data are held; it calls the controller after its delay.
    void autoStartReadiness() {
        QCOMPARE(TutorialAutoStart().delay(), 800);
        StoreRig store;
        Rig rig;
        TutorialAutoStart start;
        start.setDelay(20);
        start.setController(rig.controller.get());
        start.setStore(store.store.get());
        QVERIFY(!start.isReady());

        // The loops send the /api/data request that the next line answers; without them there
        // would be nothing pending to answer.
        store.store->startLoops();
        QVERIFY(store.answer(QStringLiteral("/api/data"), StoreRig::dayData()));
        QTRY_VERIFY_WITH_TIMEOUT(store.store->data(), QM_TEST_WAIT_MS);
        store.store->splash()->mark({SplashEvent::Kind::finish, {}});
        // Readiness follows at the end of the event-loop turn, with the rest of the turn's changes.
        QTRY_VERIFY_WITH_TIMEOUT(start.isReady(), QM_TEST_WAIT_MS);
        // Ready and started are separate moments: the delay of 20 ms has begun, but the controller
        // has not been called, so the screen is still hidden.
        QVERIFY(start.isPending());
        QCOMPARE(rig.controller->screen(), TutorialController::Hidden);
        QTRY_COMPARE_WITH_TIMEOUT(rig.controller->screen(), TutorialController::Intro,
                                  QM_TEST_WAIT_MS);
        QCOMPARE(rig.storage.data, std::optional<QByteArray>(autoShownOnly));

        // Placed while ready, it starts too (and the controller does nothing the second time).
        rig.controller->hide();
        TutorialAutoStart placed;
        placed.setDelay(1);
        placed.setController(rig.controller.get());
        placed.setStore(store.store.get());
        // Readiness already holds when the store is set, so the delay begins at once, without
        // waiting for a change in the store.
        QVERIFY(placed.isPending());
        // Waiting for the pending state to clear ensures the delay has run out before the screen
        // is checked; autoShown is already saved, so the intro stays away.
        QTRY_VERIFY_WITH_TIMEOUT(!placed.isPending(), QM_TEST_WAIT_MS);
        QCOMPARE(rig.controller->screen(), TutorialController::Hidden);

        // A splash shown again, or a failed data request with data still held, is not ready.
        store.store->splash()->begin(true, true);
        QTRY_VERIFY_WITH_TIMEOUT(!start.isReady(), QM_TEST_WAIT_MS);
        store.store->splash()->mark({SplashEvent::Kind::finish, {}});
        QTRY_VERIFY_WITH_TIMEOUT(start.isReady(), QM_TEST_WAIT_MS);
        // The splash is done again and the data are still held, so the recorded error alone must
        // take readiness away.
        store.store->record(APIEndpoint::data, QStringLiteral("Нет сети"), std::nullopt);
        QVERIFY(store.store->data());
        QTRY_VERIFY_WITH_TIMEOUT(!start.isReady(), QM_TEST_WAIT_MS);
    }
};

// Runs under a QCoreApplication, without a GUI; its event loop is still needed for the delays and
// queued changes above.
QTEST_GUILESS_MAIN(TestTutorialController)
#include "tst_tutorialcontroller.moc"
