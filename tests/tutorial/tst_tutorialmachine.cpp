/*
 * Checks the tutorial's screen transitions, its section table, its label texts and the stored form
 * of its progress, without a GUI application. Most checks are pairs: a slot ending in _data fills
 * a table, and Qt Test runs the slot of the same name once for each row. Transition rows hold a
 * whole machine before and after, built by the helpers below, so progress that should stay
 * untouched is compared too. The expected texts and last-step indices depend on the section
 * lengths that contentShape pins, so a change in the content has to be carried through the later
 * tables.
 */
#include "store/maintab.h"
#include "tutorial/tutorialmachine.h"

#include <QFile>
#include <QTest>

using ID = TutorialSectionID;
using Screen = TutorialScreen;

namespace {
// autoShown defaults to true here, whereas a default-constructed TutorialProgress has it false, as
// storedFormRoundTrip shows. Rows that mix progressOf and TutorialProgress{} therefore differ in
// that flag as well.
TutorialProgress progressOf(std::set<ID> completed, std::map<ID, int> position = {},
                            bool autoShown = true) {
    TutorialProgress p;
    p.autoShown = autoShown;
    p.completed = std::move(completed);
    p.position = std::move(position);
    return p;
}

// Goes through start() to get a machine holding the given progress, then overwrites the screen and
// both flags. A row can thus begin in any state, including ones no run of the tour would reach,
// such as step 5 of the two-step Journal.
TutorialMachine machineAt(Screen screen, TutorialProgress progress = {}, bool chain = true,
                          bool fromSettings = false) {
    TutorialMachine m = TutorialMachine::start(progress);
    m.screen = screen;
    m.chain = chain;
    m.fromSettings = fromSettings;
    return m;
}

// Every section but the listed ones completed.
std::set<ID> allBut(std::initializer_list<ID> open) {
    // Starts from the full set and removes the open ones, so allBut({}) means everything is
    // completed and allBut({ID::journal}) leaves Journal as the single open section.
    std::set<ID> done(allTutorialSectionIDs.begin(), allTutorialSectionIDs.end());
    for (ID id : open)
        done.erase(id);
    return done;
}

// Aborts the whole run when the file can't be opened. Returning empty bytes instead would let the
// rows that expect an unreadable file pass without their fixture, since fromJson rejects empty
// input. QM_TEST_DATA_DIR has to be a string literal, because it is joined to the path at compile
// time.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/tutorial/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
} // namespace

// These stand at global scope because the macro specialises a Qt template, and ahead of the test
// class because its addColumn and QFETCH calls use the types.
Q_DECLARE_METATYPE(TutorialMachine)
Q_DECLARE_METATYPE(TutorialProgress)
Q_DECLARE_METATYPE(TutorialScreen)

class TestTutorialMachine : public QObject {
    Q_OBJECT

private slots:
    // The counts drive every counter and row text; one step alone opens the chart.
    void contentShape() {
        const auto& all = TutorialSection::all();
        QCOMPARE(all.size(), std::size_t(7));
        QList<int> counts;
        int total = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Ties the order of the section table to that of allTutorialSectionIDs, so an index
            // into one is valid for the other. listTexts relies on this order when it lines up its
            // details and states.
            QCOMPARE(all[i].id, allTutorialSectionIDs[i]);
            counts << all[i].count();
            total += all[i].count();
            for (int s = 0; s < all[i].count(); ++s) {
                const TutorialStep& step = all[i].steps[std::size_t(s)];
                // Steps are counted from 0, so this is the eighth step of Now, the same one whose
                // title is checked below.
                const bool chart = all[i].id == ID::now && s == 7;
                QCOMPARE(step.action.has_value(), chart);
                // The Settings cards are always there: no note.
                if (all[i].id == ID::settings)
                    QVERIFY(step.missing.isEmpty());
                // A step outside the intro must name at least one anchor; the intro's cards are
                // exempt.
                if (all[i].id != ID::intro)
                    QVERIFY(!step.anchors.isEmpty());
            }
        }
        // The last valid index is the count less one: 3 for Trades and Settings, 1 for Journal, 2
        // for the intro and Market. The transition and label rows below write these indices out by
        // hand.
        QCOMPARE(counts, (QList<int>{3, 11, 4, 3, 3, 2, 4}));
        QCOMPARE(total, 30);
        QCOMPARE(TutorialSection::byID(ID::now).steps[7].title,
                 QStringLiteral("График на весь экран"));
        QCOMPARE(TutorialSection::byID(ID::now).steps[3].alt,
                 QStringList{QStringLiteral("now.position")});
        // The first and last Trades steps must point at the same anchors, so changing one means
        // changing the other.
        QCOMPARE(TutorialSection::byID(ID::trades).steps[0].anchors,
                 TutorialSection::byID(ID::trades).steps[3].anchors);
        QCOMPARE(TutorialSection::byID(ID::signals_).tab,
                 std::optional<MainTab::Tab>(MainTab::Signals));
        QVERIFY(!TutorialSection::byID(ID::intro).tab);
    }

    // Matching is exact: another case, an unknown word and empty text all give no id.
    void rawIDs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id"); // −1: no id
        QTest::newRow("intro") << "intro" << int(ID::intro);
        QTest::newRow("signals") << "signals" << int(ID::signals_);
        QTest::newRow("settings") << "settings" << int(ID::settings);
        QTest::newRow("case matters") << "Now" << -1;
        QTest::newRow("unknown") << "help" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void rawIDs() {
        QFETCH(QString, text);
        QFETCH(int, id);
        const auto read = tutorialSectionIDFromRaw(text);
        QCOMPARE(read ? int(*read) : -1, id);
        // Checks the way back as well, so an id that was read is written out as the same text. The
        // stored progress uses these texts, which makes renaming one a change of the stored form.
        if (read)
            QCOMPARE(raw(*read), text);
    }

    // Each row gives the machine before, the name of the transition and the complete machine after
    // it. Arguments left out of machineAt mean a chained tour that was not opened from Settings.
    void transitions_data() {
        QTest::addColumn<TutorialMachine>("before");
        QTest::addColumn<QString>("transition");
        QTest::addColumn<TutorialMachine>("after");

        const TutorialProgress empty = progressOf({}, {}, true);
        auto row = [](const char* name, TutorialMachine before, const char* transition,
                      TutorialMachine after) {
            QTest::newRow(name) << before << QString::fromLatin1(transition) << after;
        };

        row("intro card moves on", machineAt(Screen::intro(0), empty), "nextIntroCard",
            machineAt(Screen::intro(1), progressOf({}, {{ID::intro, 1}})));
        // The intro ends at the list even when chain is true, unlike other sections, which go
        // straight on to the next open one. Its position returns to 0 and its id joins the
        // completed set.
        row("last intro card completes it and shows the list, also chained",
            machineAt(Screen::intro(2), progressOf({}, {{ID::intro, 2}}), true, true),
            "nextIntroCard",
            machineAt(Screen::list(true), progressOf({ID::intro}, {{ID::intro, 0}}), true, true));
        row("intro card's next elsewhere does nothing", machineAt(Screen::list(false), empty),
            "nextIntroCard", machineAt(Screen::list(false), empty));
        // Skipping resets the position just as finishing does, but leaves the id out of the
        // completed set, so the section is offered again.
        row("skipping the intro leaves it open",
            machineAt(Screen::intro(1), progressOf({}, {{ID::intro, 1}})), "skipSection",
            machineAt(Screen::list(false), progressOf({}, {{ID::intro, 0}})));

        row("next step saves the position", machineAt(Screen::step(ID::now, 1), empty), "next",
            machineAt(Screen::step(ID::now, 2), progressOf({}, {{ID::now, 2}})));
        // Finishing Trades adds it to the completed set and writes position 0 for it. Signals is
        // already completed and is passed over, and Market opens at its saved index 2 rather than
        // at its first step.
        row("last step of Trades jumps over completed Signals to Market at its position",
            machineAt(Screen::step(ID::trades, 3),
                      progressOf({ID::intro, ID::now, ID::signals_}, {{ID::market, 2}})),
            "next",
            machineAt(Screen::step(ID::market, 2),
                      progressOf({ID::intro, ID::now, ID::trades, ID::signals_},
                                 {{ID::market, 2}, {ID::trades, 0}})));
        // Settings is the last section, so nothing is left to chain to. Where the tour ends then
        // depends on fromSettings: false hides it, true in the next row returns to the list.
        row("last Settings step of an automatic tour hides",
            machineAt(Screen::step(ID::settings, 3), progressOf(allBut({ID::settings}))), "next",
            machineAt(Screen::hidden(), progressOf(allBut({}), {{ID::settings, 0}})));
        row("last Settings step after the list from Settings shows it again",
            machineAt(Screen::step(ID::settings, 3), progressOf(allBut({ID::settings})), true,
                      true),
            "next",
            machineAt(Screen::list(true), progressOf(allBut({}), {{ID::settings, 0}}), true, true));
        // With chain false the end of a section leads back to the list even though other sections
        // are still open.
        row("a section played alone returns to the list",
            machineAt(Screen::step(ID::journal, 1), empty, false), "next",
            machineAt(Screen::list(false), progressOf({ID::journal}, {{ID::journal, 0}}), false));
        // Journal's indices are 0 and 1. An index of 5 must neither complete the section nor move
        // on, so screen and progress both stay as they were.
        row("next on an index out of range does nothing",
            machineAt(Screen::step(ID::journal, 5), empty), "next",
            machineAt(Screen::step(ID::journal, 5), empty));

        // Now falls back to position 0 and stays open, yet the tour moves on to Trades instead of
        // offering Now again. Opening Trades at its first step adds no position entry for it.
        row("skipping Now goes on after it and leaves it open",
            machineAt(Screen::step(ID::now, 3), progressOf({ID::intro}, {{ID::now, 3}})),
            "skipSection",
            machineAt(Screen::step(ID::trades, 0), progressOf({ID::intro}, {{ID::now, 0}})));
        row("skipping a section played alone returns to the list",
            machineAt(Screen::step(ID::market, 1), empty, false, true), "skipSection",
            machineAt(Screen::list(true), progressOf({}, {{ID::market, 0}}), false, true));
        // Journal itself is still open after the skip, but the tour looks for sections after it,
        // finds Settings completed and hides.
        row("skipping the last open section of a tour hides",
            machineAt(Screen::step(ID::journal, 0), progressOf(allBut({ID::journal}))),
            "skipSection",
            machineAt(Screen::hidden(), progressOf(allBut({ID::journal}), {{ID::journal, 0}})));
        row("skip on the list does nothing", machineAt(Screen::list(true), empty), "skipSection",
            machineAt(Screen::list(true), empty));

        // Playing from the list ignores a saved position: index 2 becomes 0. It also clears chain,
        // while the section stays completed during the replay.
        row("playing the intro restarts it unchained",
            machineAt(Screen::list(false), progressOf({ID::intro}, {{ID::intro, 2}})), "play:intro",
            machineAt(Screen::intro(0), progressOf({ID::intro}, {{ID::intro, 0}}), false));
        row("playing a section starts it at its first step",
            machineAt(Screen::list(true), progressOf({}, {{ID::trades, 2}}), true, true),
            "play:trades",
            machineAt(Screen::step(ID::trades, 0), progressOf({}, {{ID::trades, 0}}), false, true));

        // Unlike playing a single section, continuing respects the saved position and sets chain
        // to true. Progress itself is unchanged.
        row("continue starts the first open section at its position",
            machineAt(Screen::list(false), progressOf({ID::intro}, {{ID::now, 4}}), false),
            "continueAll",
            machineAt(Screen::step(ID::now, 4), progressOf({ID::intro}, {{ID::now, 4}})));
        row("continue with the intro open resumes its card",
            machineAt(Screen::list(false), progressOf({}, {{ID::intro, 1}})), "continueAll",
            machineAt(Screen::intro(1), progressOf({}, {{ID::intro, 1}})));
        // With no open section left, both the completed set and the positions are emptied and the
        // intro starts over. autoShown and fromSettings survive the reset.
        row("continue with everything done starts afresh, keeping autoShown",
            machineAt(Screen::list(true), progressOf(allBut({}), {{ID::now, 0}}), false, true),
            "continueAll", machineAt(Screen::intro(0), progressOf({}, {}, true), true, true));
    }
    void transitions() {
        QFETCH(TutorialMachine, before);
        QFETCH(QString, transition);
        QFETCH(TutorialMachine, after);
        TutorialMachine m = before;
        // A name that matches no branch calls nothing, so a misspelt transition would go unnoticed
        // in a row that expects no change. The text after "play:" must be a valid section id,
        // because the optional is dereferenced unchecked; mid(5) drops the five characters of the
        // prefix.
        if (transition == QLatin1String("nextIntroCard"))
            m.nextIntroCard();
        else if (transition == QLatin1String("next"))
            m.next();
        else if (transition == QLatin1String("skipSection"))
            m.skipSection();
        else if (transition == QLatin1String("continueAll"))
            m.continueAll();
        else if (transition.startsWith(QLatin1String("play:")))
            m.playSection(*tutorialSectionIDFromRaw(transition.mid(5)));
        // Comparing field by field lets a failure name the field that differs. The first mismatch
        // ends the row, so later fields are not reported.
        QCOMPARE(m.screen, after.screen);
        QCOMPARE(m.chain, after.chain);
        QCOMPARE(m.fromSettings, after.fromSettings);
        QCOMPARE(m.progress.completed, after.progress.completed);
        // The maps must match entry for entry: a position stored as 0 is not equal to a missing
        // one, although both mean the first step.
        QCOMPARE(m.progress.position, after.progress.position);
        QCOMPARE(m.progress.autoShown, after.progress.autoShown);
    }

    // The label counts from 1 while the screen's index counts from 0, so step 2 of Now reads 3/11.
    // An index below 0 or equal to the section's count has no label, nor do the list and the
    // hidden screen.
    void progressLabels_data() {
        QTest::addColumn<TutorialScreen>("screen");
        QTest::addColumn<QString>("label"); // "-": none
        QTest::newRow("first intro card") << Screen::intro(0) << "Вступление · 1/3";
        QTest::newRow("last intro card") << Screen::intro(2) << "Вступление · 3/3";
        QTest::newRow("step") << Screen::step(ID::now, 2) << "Сейчас · 3/11";
        QTest::newRow("last step") << Screen::step(ID::journal, 1) << "Журнал · 2/2";
        QTest::newRow("step out of range") << Screen::step(ID::journal, 2) << "-";
        QTest::newRow("negative step") << Screen::step(ID::now, -1) << "-";
        QTest::newRow("list") << Screen::list(true) << "-";
        QTest::newRow("hidden") << Screen::hidden() << "-";
    }
    void progressLabels() {
        QFETCH(TutorialScreen, screen);
        QFETCH(QString, label);
        // progressLabel returns an optional; "-" stands in for an empty one so that a single text
        // column covers both cases.
        QCOMPARE(TutorialMachine::progressLabel(screen).value_or(QStringLiteral("-")), label);
    }

    // The title announces what the press will do: "Готово" when the tour or the section ends with
    // it, "Далее" otherwise. An invalid step or the list gives "Далее" even with chain false.
    void nextButtonTitles_data() {
        QTest::addColumn<TutorialScreen>("screen");
        QTest::addColumn<TutorialProgress>("progress");
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("title");
        // Market, Journal and Settings remain open here, so the last Trades step still has
        // somewhere to go when chained and nowhere when played alone.
        const TutorialProgress signalsDone = progressOf({ID::intro, ID::now, ID::signals_});
        QTest::newRow("mid section")
            << Screen::step(ID::now, 3) << TutorialProgress{} << true << "Далее";
        QTest::newRow("last Trades step, Market still open")
            << Screen::step(ID::trades, 3) << signalsDone << true << "Далее";
        // The intro, Now and Trades itself are open in this row, yet the title is "Готово": open
        // sections up to the current one don't count, just those after it.
        QTest::newRow("last Trades step, everything after done")
            << Screen::step(ID::trades, 3)
            << progressOf({ID::signals_, ID::market, ID::journal, ID::settings}) << true
            << "Готово";
        QTest::newRow("last step played alone")
            << Screen::step(ID::trades, 3) << signalsDone << false << "Готово";
        // Nothing follows Settings, so its last step ends the tour whatever is still open before
        // it.
        QTest::newRow("last Settings step in a tour")
            << Screen::step(ID::settings, 3) << TutorialProgress{} << true << "Готово";
        QTest::newRow("out of range")
            << Screen::step(ID::trades, 9) << TutorialProgress{} << false << "Далее";
        QTest::newRow("list") << Screen::list(false) << TutorialProgress{} << false << "Далее";
    }
    void nextButtonTitles() {
        QFETCH(TutorialScreen, screen);
        QFETCH(TutorialProgress, progress);
        QFETCH(bool, chain);
        QFETCH(QString, title);
        QCOMPARE(TutorialMachine::nextButtonTitle(screen, progress.completed, chain), title);
    }

    // The list's main button, each row's detail and state.
    void listTexts_data() {
        QTest::addColumn<TutorialProgress>("progress");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("states"); // d done, c current, n not done
        // With no progress at all the first open section, the intro, already counts as current,
        // and the button says start rather than continue because its position is 0.
        QTest::newRow("nothing yet")
            << TutorialProgress{} << "Начать · Вступление"
            << QStringList{"3 шага", "11 шагов", "4 шага", "3 шага", "3 шага", "2 шага", "4 шага"}
            << "cnnnnnn";
        // Position 3 is shown as the fourth step, both in the row and on the button. Market's
        // stored 0 makes no difference: its row looks the same as one without an entry.
        QTest::newRow("intro done, Now half-way, Market left at its first step")
            << progressOf({ID::intro}, {{ID::now, 3}, {ID::market, 0}})
            << "Продолжить · Сейчас 4/11"
            << QStringList{"3 шага · готово", "4 из 11", "4 шага", "3 шага",
                           "3 шага",          "2 шага",  "4 шага"}
            << "dcnnnnn";
        // Two rows can be current at once: Trades as the first open section and Journal because
        // its position is above 0. The button follows the first open section, so it offers Trades
        // from the start, not Journal.
        QTest::newRow("a section skipped half-way stays current beside the first open one")
            << progressOf({ID::intro, ID::now}, {{ID::journal, 1}}) << "Начать · Сделки"
            << QStringList{"3 шага · готово", "11 шагов · готово",
                           "4 шага",          "3 шага",
                           "3 шага",          "2 из 2",
                           "4 шага"}
            << "ddcnncn";
        QTest::newRow("all done") << progressOf(allBut({})) << "Пройти с начала"
                                  << QStringList{"3 шага · готово", "11 шагов · готово",
                                                 "4 шага · готово", "3 шага · готово",
                                                 "3 шага · готово", "2 шага · готово",
                                                 "4 шага · готово"}
                                  << "ddddddd";
    }
    void listTexts() {
        QFETCH(TutorialProgress, progress);
        QFETCH(QString, button);
        QFETCH(QStringList, details);
        QFETCH(QString, states);
        const TutorialMachine m = machineAt(Screen::list(false), progress);
        QCOMPARE(m.listButtonTitle(), button);
        QStringList gotDetails;
        QString gotStates;
        // Details and state letters are gathered in the order of allTutorialSectionIDs, so the
        // expected list and the letters must be written in that order, seven of each.
        for (ID id : allTutorialSectionIDs) {
            gotDetails << m.progressText(id);
            const TutorialRowState s = m.rowState(id);
            gotStates += s == TutorialRowState::done      ? QLatin1Char('d')
                         : s == TutorialRowState::current ? QLatin1Char('c')
                                                          : QLatin1Char('n');
        }
        QCOMPARE(gotDetails, details);
        QCOMPARE(gotStates, states);
    }

    // The noun follows Russian plural rules. Numbers ending in 11 to 14 take "шагов" whatever
    // their last digit, which is why 11 and 111 differ from 21 and 1001. Otherwise a final 1 takes
    // "шаг", 2 to 4 take "шага" and the rest "шагов".
    void stepCounts_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        for (const auto& [n, text] :
             std::initializer_list<std::pair<int, const char*>>{{0, "0 шагов"},
                                                                {1, "1 шаг"},
                                                                {2, "2 шага"},
                                                                {4, "4 шага"},
                                                                {5, "5 шагов"},
                                                                {11, "11 шагов"},
                                                                {12, "12 шагов"},
                                                                {14, "14 шагов"},
                                                                {21, "21 шаг"},
                                                                {22, "22 шага"},
                                                                {111, "111 шагов"},
                                                                {1001, "1001 шаг"}})
            QTest::newRow(text) << n << QString::fromUtf8(text);
    }
    void stepCounts() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(stepCountText(n), text);
    }

    // Positions outside their section read back as 0; the entry stays.
    void sanitizing() {
        // Valid positions run from 0 to the count less one: 11 is too high for Now and 3 for the
        // intro, while 2 is the last index of Signals and stays. The repeated Now entry has no
        // effect, because a std::map keeps one value per key.
        const TutorialProgress p = progressOf({ID::intro}, {{ID::now, 11},
                                                            {ID::trades, -1},
                                                            {ID::now, 11},
                                                            {ID::signals_, 2},
                                                            {ID::intro, 3},
                                                            {ID::journal, 1}})
                                       .sanitized();
        const std::map<ID, int> expected{
            {ID::now, 0}, {ID::trades, 0}, {ID::signals_, 2}, {ID::intro, 0}, {ID::journal, 1}};
        QCOMPARE(p.position, expected);
        QCOMPARE(p.completed, std::set<ID>{ID::intro});
        QVERIFY(p.autoShown);
        // The upper edge: Now has 11 steps, so 10 is its last valid index and must survive the
        // repair.
        QCOMPARE(progressOf({}, {{ID::now, 10}}).sanitized().positionOf(ID::now), 10);
    }

    // The stored form as written, and read back whatever the key order.
    void storedFormRoundTrip() {
        // Both collections are given out of order on purpose. They are an ordered set and map, so
        // the text comes out in section order, the same bytes for equal progress.
        const TutorialProgress p =
            progressOf({ID::now, ID::intro}, {{ID::trades, 2}, {ID::now, 5}});
        const QByteArray json = p.toJson();
        // Positions are one flat array alternating id and index, not an object. That is why an odd
        // length or a reversed pair is unreadable in the tables below.
        QCOMPARE(json, QByteArray(R"({"autoShown":true,"completed":["intro","now"],)"
                                  R"("position":["now",5,"trades",2]})"));
        QCOMPARE(TutorialProgress::fromJson(json), std::optional<TutorialProgress>(p));
        QCOMPARE(TutorialProgress{}.toJson(),
                 QByteArray(R"({"autoShown":false,"completed":[],"position":[]})"));
        // Keys, completed ids and position pairs are all in another order here and still give an
        // equal value.
        QCOMPARE(
            TutorialProgress::fromJson(
                R"({"position":["trades",2,"now",5],"completed":["now","intro"],"autoShown":true})"),
            std::optional<TutorialProgress>(p));
    }

    // Reading and repairing are separate steps: fromJson returns indices outside their section as
    // they stand, such as 11 for Now and -1 for Trades, and sanitized() has to be called to turn
    // them into 0.
    void storedFixtures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<TutorialProgress>("progress"); // as read, before repair
        QTest::newRow("after the automatic start")
            << "progress_autoshown.json" << true << progressOf({}, {}, true);
        QTest::newRow("midway") << "progress_midway.json" << true
                                << progressOf({ID::intro, ID::now, ID::signals_},
                                              {{ID::trades, 2}, {ID::now, 5}, {ID::market, 0}});
        QTest::newRow("positions out of their sections are read, then repaired")
            << "progress_outofrange.json" << true
            << progressOf({}, {{ID::now, 11}, {ID::trades, -1}, {ID::journal, 1}}, false);
        // A repeated section in the position array is accepted, and the later pair wins.
        QTest::newRow("a section listed twice keeps the last")
            << "progress_duplicate.json" << true << progressOf({}, {{ID::trades, 3}});
        QTest::newRow("odd-length positions")
            << "unreadable_oddposition.json" << false << TutorialProgress{};
        QTest::newRow("unknown id") << "unreadable_unknownid.json" << false << TutorialProgress{};
        QTest::newRow("wrong type") << "unreadable_wrongtype.json" << false << TutorialProgress{};
        QTest::newRow("fraction") << "unreadable_fraction.json" << false << TutorialProgress{};
        QTest::newRow("no position key")
            << "unreadable_noposition.json" << false << TutorialProgress{};
    }
    void storedFixtures() {
        QFETCH(QString, file);
        QFETCH(bool, readable);
        QFETCH(TutorialProgress, progress);
        const auto read = TutorialProgress::fromJson(fixture(file));
        QCOMPARE(read.has_value(), readable);
        // The progress column matters in readable rows alone; in the others it is a placeholder
        // that is never compared.
        if (read)
            QCOMPARE(*read, progress);
    }

    // Anything else that is not exactly the stored form is unreadable, never a crash.
    void unreadable_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The bytes are wrapped in QByteArray because a plain literal streamed into a row is
        // stored as a QString, which would not fit this column.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("tutorial");
        QTest::newRow("truncated") << QByteArray(R"({"autoShown":true,"completed":[)");
        QTest::newRow("array") << QByteArray(R"([true,[],[]])");
        QTest::newRow("scalar") << QByteArray("true");
        QTest::newRow("null value")
            << QByteArray(R"({"autoShown":null,"completed":[],"position":[]})");
        QTest::newRow("autoShown as number")
            << QByteArray(R"({"autoShown":1,"completed":[],"position":[]})");
        QTest::newRow("completed as object")
            << QByteArray(R"({"autoShown":true,"completed":{},"position":[]})");
        QTest::newRow("completed holds a number")
            << QByteArray(R"({"autoShown":true,"completed":[1],"position":[]})");
        QTest::newRow("position as object")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":{"now":2}})");
        QTest::newRow("position pair reversed")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":[2,"now"]})");
        QTest::newRow("position as numeric string")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":["now","2"]})");
        // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, a perfectly
        // valid position, so the reader has to reject it rather than truncate it.
        QTest::newRow("position beyond 32 bits")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":["now",4294967296]})");
        // 1e400 is beyond the range of a double, so it can't be held as a finite number even
        // before any conversion to int.
        QTest::newRow("position huge")
            << QByteArray(R"({"autoShown":true,"completed":[],"position":["now",1e400]})");
        QTest::newRow("id with another case")
            << QByteArray(R"({"autoShown":true,"completed":["Now"],"position":[]})");
        // Each of the three keys is required: a missing autoShown is not read as false.
        QTest::newRow("missing autoShown") << QByteArray(R"({"completed":[],"position":[]})");
    }
    void unreadable() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!TutorialProgress::fromJson(bytes));
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc include has to stay after the
// class, because the class is declared in this source file and the generated code needs its full
// definition.
QTEST_GUILESS_MAIN(TestTutorialMachine)
#include "tst_tutorialmachine.moc"
