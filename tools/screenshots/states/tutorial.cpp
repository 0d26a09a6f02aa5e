/*
 * Brings the app's tutorial to chosen points and waits until the matching item is on screen. Each
 * state is a closure made by tour, which opens the tabs, runs the given controller calls, waits
 * for the named item and lets the scene settle. step is the short form for one step of one
 * section. The closures return an empty string on success and a reason otherwise.
 */
#include "screenshotstates.h"

#include "app/appcontext.h"
#include "tutorial/tutorialcontroller.h"

#include <QQuickItem>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// The tabs over a full day, the tour driven by `go`, then the tab switch, the scroll to the
// step's element and the coach's settle.
std::function<QString(Scene&)> tour(std::function<void(TutorialController&)> go,
                                    const QString& shown) {
    // Both values are captured by copy because the closure runs after tour has returned, when
    // references to its parameters would dangle.
    return [go, shown](Scene& scene) {
        scene.openTabs(Scene::day({}));
        TutorialController* tutorial = scene.app().tutorial();
        if (!tutorial)
            return QStringLiteral("no tutorial controller");
        // Runs after openTabs, so the tour starts with the tabs already in place.
        go(*tutorial);
        if (!scene.until([&] { return scene.find(shown) != nullptr; }))
            return QStringLiteral("no ") + shown;
        // The scroll eases after a short delay; the card settles after the step.
        scene.settle();
        return QString();
    };
}

// Step `index` (from 0) of the section `id`, played on its own.
std::function<QString(Scene&)> step(const QString& id, int index) {
    return tour(
        [id, index](TutorialController& tutorial) {
            // Playing a section starts at its step 0, so index counts the advances: 0 stays on the
            // first step, and 7 calls next seven times to reach the eighth.
            tutorial.playSection(id);
            for (int i = 0; i < index; ++i)
                tutorial.next();
        },
        QStringLiteral("tutorialTip"));
}

} // namespace

std::vector<State> tutorialStates() {
    return {
        {"tutorial-intro",
         {},
         tour([](TutorialController& tutorial) { tutorial.restartAll(); },
              QStringLiteral("tutorialIntro"))},
        {"tutorial-intro-last",
         {},
         tour(
             [](TutorialController& tutorial) {
                 // The restart shows the first intro card and two advances lead to the third,
                 // still within the intro.
                 tutorial.restartAll();
                 tutorial.nextIntroCard();
                 tutorial.nextIntroCard();
             },
             QStringLiteral("tutorialIntro"))},
        {"tutorial-list",
         {},
         tour(
             [](TutorialController& tutorial) {
                 // One advance more than for the last intro card, which leaves the cards and
                 // brings up the section list.
                 tutorial.restartAll();
                 for (int i = 0; i < 3; ++i)
                     tutorial.nextIntroCard();
             },
             QStringLiteral("tutorialSectionList"))},
        {"tutorial-list-settings",
         {},
         tour(
             [](TutorialController& tutorial) {
                 // The list is opened from the middle of a section, after two advances, and not by
                 // way of the intro.
                 tutorial.playSection(QStringLiteral("now"));
                 tutorial.next();
                 tutorial.next();
                 tutorial.openList(true);
             },
             QStringLiteral("tutorialSectionList"))},
        {"tutorial-now-status", {}, step(QStringLiteral("now"), 0)},
        {"tutorial-now-chart-expand", {}, step(QStringLiteral("now"), 7)},
        {"tutorial-now-alarms", {}, step(QStringLiteral("now"), 10)},
        {"tutorial-trades-filters", {}, step(QStringLiteral("trades"), 1)},
        {"tutorial-signals-list", {}, step(QStringLiteral("signals"), 0)},
        {"tutorial-market-calendar", {}, step(QStringLiteral("market"), 2)},
        {"tutorial-journal-csv", {}, step(QStringLiteral("journal"), 1)},
        {"tutorial-settings-refresh", {}, step(QStringLiteral("settings"), 3)},
    };
}

} // namespace ScreenshotStates
