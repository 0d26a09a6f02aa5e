/*
 * Puts a launched scene into the onboarding, splash, access-denied, tabs and app-lock states, and
 * joins these with the states of the areas into one list. The list pairs a name and a Setup for
 * the launch with a drive function, which runs later on the scene. Such a function answers
 * requests on the fake transport, moves virtual time, taps or types, and waits for the screen or
 * item it expects. Steps report back as text, and a non-empty one ends the drive at once, so the
 * first reason for a failure is the one returned. Larger states are built by wrapping smaller
 * drive functions in others.
 */
#include "screenshotstates.h"

#include "app/appcontext.h"
#include "app/applock.h"
#include "app/bottombarmodel.h"
#include "app/rootcontroller.h"
#include "app/splashscreenmodel.h"
#include "quickdriver.h"
#include "ui/theme.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

namespace ScreenshotStates {

namespace {

using Scene = ScreenshotScene;

// These three values are compared with RootController::screenIndex(), so they have to change
// together with its numbering.
constexpr int onboardingScreen = 0;
constexpr int accessDeniedScreen = 1;
constexpr int tabsScreen = 2;

// Reads the index once more after the wait, so the text names the screen that is really up, for
// example "routed to screen 1" when the tabs (2) were expected.
QString expectScreen(Scene& scene, int screen) {
    const RootController& root = *scene.app().root();
    scene.until([&] { return root.screenIndex() == screen; });
    const int shown = root.screenIndex();
    return shown == screen ? QString() : QStringLiteral("routed to screen %1").arg(shown);
}

QString expectSplash(Scene& scene, const QString& label) {
    const SplashScreenModel& splash = *scene.app().splash();
    // A closed splash ends the wait too, because the label looked for could then no longer appear
    // on screen.
    scene.until([&] { return !splash.shown() || splash.stepLabel() == label; });
    // Tested before the label: a model that still holds the right label after the splash has
    // closed must not count as a success.
    if (!splash.shown())
        return QStringLiteral("the splash is gone");
    return splash.stepLabel() == label
               ? QString()
               : QStringLiteral("the splash shows \"%1\"").arg(splash.stepLabel());
}

// `ms` counts milliseconds since the epoch: 1714557600000 is the 1714557600 seconds of nowEpoch in
// states/chart.cpp times 1000, so the two move together. The cast picks one QJsonValue
// constructor; on platforms where the plain literal is a `long` and qint64 a `long long`, the call
// would be ambiguous without it.
QJsonObject alarm(const QString& kind, const QString& level, const QString& text) {
    // The moment of the timeline, so every alarm is fresh.
    return {{"kind", kind}, {"level", level}, {"ms", qint64(1714557600000)}, {"text", text}};
}

// The ordinary day for states that are not about alarms. Its single yellow alarm is expected to
// give a badge of at least one that is not red.
QJsonObject amberDay() {
    return Scene::day({alarm("warn", "yellow", "slow feed")});
}

// Keeps the yellow alarm beside the red one, so the picture shows that one red alarm is enough to
// turn the badge red.
QJsonObject redDay() {
    return Scene::day({alarm("error", "red", "order rejected by the broker"),
                       alarm("warn", "yellow", "slow feed")});
}

// Tabs with the day on screen; the badge is checked, red or not.
QString tabs(Scene& scene, const QJsonObject& day, bool red) {
    scene.openTabs(day);
    // The routing is checked before the badge, so an app on the wrong screen is reported as that
    // and not as a wrong count.
    if (QString why = expectScreen(scene, tabsScreen); !why.isEmpty())
        return why;
    const BottomBarModel& bar = *scene.app().bottomBar();
    // Count and colour must hold at the same moment. The count is a lower bound, so the one alarm
    // of amberDay() and the two of redDay() both pass.
    scene.until([&] { return bar.badgeCount() >= 1 && bar.badgeRed() == red; });
    if (bar.badgeCount() < 1 || bar.badgeRed() != red)
        return QStringLiteral("the badge counts %1, red %2")
            .arg(bar.badgeCount())
            .arg(bar.badgeRed());
    return {};
}

// The app lock asks for the owner's password as the app opens; the cover stays when the prompt
// is cancelled.
QString lockCover(Scene& scene, bool prompt) {
    scene.openTabs(amberDay());
    // Looks the field up afresh on each call, so the answer stays right when the prompt closes or
    // another one takes its place; a stored pointer could outlive its item.
    const auto promptShown = [&] {
        return scene.find(QStringLiteral("lockPasswordField")) != nullptr;
    };
    if (!prompt) {
        // The prompt comes as the app opens; cancelling it leaves the cover.
        // The scene turns active before the root view replaces the first lock, whose attempt is
        // still open: cancel both.
        scene.until(promptShown);
        // Asks for the count again after each cancel, so the loop also ends an attempt that starts
        // while an earlier one is being cancelled.
        while (scene.auth().pendingCount() > 0)
            scene.auth().cancelPrompt();
    }
    // Works both ways: with `prompt` true it waits for the field to appear, with false for it to
    // go away after the cancelling above.
    scene.until([&] { return promptShown() == prompt; });
    // Without this test an app that never locked would pass as the cancelled case, since it shows
    // no password field either.
    if (!scene.app().lock()->covered())
        return QStringLiteral("not covered");
    return promptShown() == prompt
               ? QString()
               : QStringLiteral("the password prompt is %1").arg(prompt ? "missing" : "still open");
}

// The app lock refused the password once: the cover shows the hint, the prompt is closed.
QString lockFailed(Scene& scene) {
    scene.openTabs(amberDay());
    QQuickItem* field = nullptr;
    // The assignment inside the condition is meant: it keeps the item found by the last try, and
    // the pointer itself says whether to go on waiting.
    scene.until([&] { return (field = scene.find(QStringLiteral("lockPasswordField"))); });
    if (!field)
        return QStringLiteral("no password prompt");
    // The typed text does not decide the outcome. The refusal comes from
    // finish(LockOutcome::failed) below, and the typing and the tap take the path a person would.
    scene.typeInto(QStringLiteral("lockPasswordField"), QStringLiteral("wrong"));
    if (!scene.tap(QStringLiteral("lockPasswordSubmit")))
        return QStringLiteral("no lockPasswordSubmit");
    scene.settle();
    // The first lock's attempt, replaced as the root view appeared, is still open: refuse both.
    while (scene.auth().pendingCount() > 0)
        scene.auth().finish(LockOutcome::failed);
    QQuickItem* hint = nullptr;
    // The item may exist while hidden, so finding it is not enough; the hint has to be visible as
    // well.
    scene.until([&] {
        hint = scene.find(QStringLiteral("lockHint"));
        return hint && hint->isVisible();
    });
    return hint && hint->isVisible() ? QString() : QStringLiteral("no hint after the refusal");
}

// The connection editor in its normal form, in the sheet the access-denied screen opens: with
// the token header's menu open, or with the delete button in view.
std::function<QString(Scene&)> tokenSheet(bool headerMenu, bool scrollToDelete) {
    // The flags are captured by value because the function is stored in the list of states and
    // runs long after tokenSheet() has returned.
    return [headerMenu, scrollToDelete](Scene& scene) {
        scene.openTabs(amberDay());
        // answerData() answers requests that are already pending, so the refresh has to send a new
        // one before the 401 can reach the app.
        scene.rig().store->refreshData();
        scene.answerData(401, "{}", {{"Content-Type", "application/json"}});
        if (QString why = expectScreen(scene, accessDeniedScreen); !why.isEmpty())
            return why;
        if (!scene.tap(QStringLiteral("accessDeniedNewToken")))
            return QStringLiteral("no accessDeniedNewToken");
        scene.until([&] { return scene.find(QStringLiteral("connectionHeaderTitle")) != nullptr; });
        if (headerMenu) {
            if (!scene.tap(QStringLiteral("connectionHeaderTitle")))
                return QStringLiteral("no connectionHeaderTitle");
            // The menu counts as open once its choice 1 can be found; the lookup after the wait
            // turns a menu that stayed shut into a reason.
            scene.until(
                [&] { return scene.find(QStringLiteral("connectionHeaderChoice1")) != nullptr; });
            if (!scene.find(QStringLiteral("connectionHeaderChoice1")))
                return QStringLiteral("the header menu did not open");
            scene.reveal(scene.find(QStringLiteral("connectionHeaderChoice1")));
        }
        if (scrollToDelete) {
            QQuickItem* button = scene.find(QStringLiteral("connectionDeleteButton"));
            // Checked before reveal(), which would otherwise be handed a null item or scroll
            // towards a button nobody can see.
            if (!button || !button->isVisible())
                return QStringLiteral("no delete button");
            scene.reveal(button);
        }
        scene.settle();
        return QString();
    };
}

// Without a token the dashboard refuses the app's first requests, which ends the splash over
// the welcome page.
QString welcome(Scene& scene) {
    // The requests refused here are those the app sent by itself while starting; no refresh is
    // needed as in refused().
    scene.answerData(401, "{}", {{"Content-Type", "application/json"}});
    return expectScreen(scene, onboardingScreen);
}

// The welcome page on the smallest phone at this text size.
std::function<QString(Scene&)> welcomeIn(double textRatio) {
    return [textRatio](Scene& scene) {
        // Size and text ratio are set before the 401 is answered, so the welcome page comes up in
        // its final layout. The ratio replaces the run's own, which is why the usual size is
        // passed explicitly as 1.
        scene.window()->resize(QSize(320, 568));
        Theme::instance()->setTextRatio(textRatio);
        return welcome(scene);
    };
}

QString connectPage(Scene& scene) {
    if (QString why = welcome(scene); !why.isEmpty())
        return why;
    if (!scene.tap(QStringLiteral("onboardingConnectButton")))
        return QStringLiteral("no onboardingConnectButton");
    // The tap only starts the change of page, so the token field is waited for before a caller
    // such as savedToken() types into it.
    scene.until([&] { return scene.find(QStringLiteral("connectionTokenField")) != nullptr; });
    return scene.find(QStringLiteral("connectionTokenField"))
               ? QString()
               : QStringLiteral("no connectionTokenField after \"Подключить\"");
}

// First run: a token typed and saved; the app's own requests are answered and its splash has
// run out, the check's request is still out (its id in `check`).
QString savedToken(Scene& scene, std::optional<HttpTransport::RequestId>& check) {
    if (QString why = connectPage(scene); !why.isEmpty())
        return why;
    if (!scene.typeInto(QStringLiteral("connectionTokenField"),
                        QStringLiteral("demo-read-only-token")))
        return QStringLiteral("the token field takes no keys");
    // Lets the typed text reach the page before the save button is tapped.
    scene.settle();
    if (!scene.tap(QStringLiteral("connectionSaveButton")))
        return QStringLiteral("no connectionSaveButton");
    // The id is taken before anything is answered, because answerEverything() needs it to leave
    // this one request open.
    check = scene.pendingCheck();
    if (!check)
        return QStringLiteral("saving sent no connection check");
    // Answered in two rounds: the first serves what is pending now, two virtual seconds let the
    // splash run out, and the second serves what the app has asked for in the meantime. Both spare
    // the check.
    scene.answerEverything(amberDay(), Scene::position(), check);
    scene.advance(2);
    scene.answerEverything(amberDay(), Scene::position(), check);
    // With the check unanswered the app is still expected on the onboarding screen, although its
    // other requests have succeeded.
    return expectScreen(scene, onboardingScreen);
}

std::function<QString(Scene&)> checkResult(HttpAnswer answer) {
    return [answer](Scene& scene) {
        std::optional<HttpTransport::RequestId> check;
        if (QString why = savedToken(scene, check); !why.isEmpty())
            return why;
        // `check` holds an id here, since savedToken() returns a reason whenever it found none.
        scene.answer(*check, answer);
        return QString();
    };
}

HttpAnswer jsonAnswer(const QJsonObject& body) {
    return FakeTransport::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The body is valid JSON with a matching content type, so the status alone makes the answer a
// refusal.
HttpAnswer statusAnswer(int status) {
    return FakeTransport::reply(status, "{}", {{"Content-Type", "application/json"}});
}

HttpAnswer redirectAnswer() {
    // The address is joined from neighbouring string literals, so QM_CF_LOGIN_DOMAIN must expand
    // to a literal and not to a variable.
    return FakeTransport::reply(
        302, {}, {{"Location", "https://team." QM_CF_LOGIN_DOMAIN "/cdn-cgi/access/login"}});
}

HttpAnswer loginPageAnswer() {
    // The status is 200, as for a good answer; just the HTML body and its content type set this
    // apart from day data.
    return FakeTransport::reply(200,
                                "<!doctype html><html><head><title>Sign in ・ Cloudflare "
                                "Access</title></head><body></body></html>",
                                {{"Content-Type", "text/html; charset=utf-8"}});
}

// The app has shown the day; the next day-data request is refused with `answer`.
std::function<QString(Scene&)> refused(HttpAnswer answer) {
    return [answer](Scene& scene) {
        scene.openTabs(amberDay());
        scene.rig().store->refreshData();
        // The status is dereferenced without a test, so `answer` must carry one. The empty
        // HttpAnswer{} that checkResult() takes for an unreachable server does not belong here.
        scene.answerData(*answer.status, answer.body, answer.headers);
        return expectScreen(scene, accessDeniedScreen);
    };
}

Scene::Setup firstRun() {
    Scene::Setup setup;
    setup.token = false;
    return setup;
}

Scene::Setup locked() {
    // The other defaults stay, among them the stored token, which lets openTabs() get past the
    // first run to the lock.
    Scene::Setup setup;
    setup.lockOn = true;
    return setup;
}

std::vector<State> build() {
    // An entry is the picture's name, the Setup and the drive function; `{}` as Setup means the
    // defaults: token stored, no saved data, no lock. Calls such as refused(...) only make the
    // function here, and nothing is driven until a scene is passed to it.
    std::vector<State> states{
        {"onboarding", firstRun(), welcome},
        // The smallest phone, at the usual and the largest text: "Подключить" on screen.
        {"onboarding-small", firstRun(), welcomeIn(1)},
        {"onboarding-small-large-text", firstRun(), welcomeIn(1.35)},
        {"connection-empty", firstRun(), connectPage},
        // The keyboard on the welcome page's only control, and on «Назад» above the editor.
        {"onboarding-keyboard", firstRun(),
         keyed(welcome, QStringLiteral("onboardingConnectButton"), 1)},
        {"connection-back-keyboard", firstRun(),
         [](Scene& scene) {
             const auto onWelcome = keyed(welcome, QStringLiteral("onboardingConnectButton"));
             if (QString why = onWelcome(scene); !why.isEmpty())
                 return why;
             // Pressed with the key and not tapped: visualFocus, tested below, is true for focus
             // that came by the keyboard, and a mouse click would not give the ring.
             QTest::keyClick(scene.window(), Qt::Key_Space);
             scene.until([&] { return scene.find(QStringLiteral("connectionTokenField")); });
             scene.settle();
             QQuickItem* back = scene.find(QStringLiteral("onboardingBackButton"));
             return back && back->property("visualFocus").toBool()
                        ? QString()
                        : QStringLiteral("«Назад» holds no focus with its ring");
         }},
        {"connection-checking", firstRun(),
         [](Scene& scene) {
             // The id is dropped on purpose: nobody answers the check, so the page stays in its
             // checking state.
             std::optional<HttpTransport::RequestId> check;
             return savedToken(scene, check);
         }},
        {"connection-accepted", firstRun(), checkResult(jsonAnswer(amberDay()))},
        {"connection-refused", firstRun(), checkResult(statusAnswer(401))},
        {"connection-unreachable", firstRun(), checkResult(HttpAnswer{})}, // no HTTP answer at all
        {"connection-not-json", firstRun(),
         checkResult(FakeTransport::reply(200, "Bad gateway", {{"Content-Type", "text/plain"}}))},

        {"splash-saved-data", savedData(),
         [](Scene& scene) { return expectSplash(scene, "Загружаю сохранённые данные"); }},
        {"splash-connect",
         {},
         [](Scene& scene) {
             scene.advance(0.3);
             return expectSplash(scene, "Подключаюсь к серверу");
         }},
        {"splash-position",
         {},
         [](Scene& scene) {
             // Answers day-data requests until none is pending and leaves the position open, which
             // is the step the splash should then name.
             while (scene.rig().answer("/api/data", amberDay())) {
             }
             scene.advance(0.3);
             return expectSplash(scene, "Получаю позицию");
         }},
        {"splash-data",
         {},
         [](Scene& scene) {
             // The mirror of splash-position: the position is answered and the day data is left
             // open.
             while (scene.rig().answer("/api/position", Scene::position())) {
             }
             scene.advance(0.3);
             return expectSplash(scene, "Загружаю данные дня");
         }},
        {"splash-ready",
         {},
         [](Scene& scene) {
             scene.answerEverything(amberDay(), Scene::position());
             // Long enough for the ready step, yet short of the 2 seconds after which savedToken()
             // counts on the splash having run out. Moving on further risks the answer "the splash
             // is gone".
             scene.advance(1.3);
             return expectSplash(scene, "Готово");
         }},
        {"splash-offline",
         {},
         [](Scene& scene) {
             scene.failData();
             const SplashScreenModel& splash = *scene.app().splash();
             // hasCache() is tested as well, because being offline without saved data is a
             // different picture from splash-offline-saved-data below.
             return splash.offline() && !splash.hasCache() ? QString()
                                                           : QStringLiteral("not offline");
         }},
        {"splash-offline-saved-data", savedData(),
         [](Scene& scene) {
             scene.advance(0.3);
             scene.failData();
             const SplashScreenModel& splash = *scene.app().splash();
             return splash.offline() && splash.hasCache() ? QString()
                                                          : QStringLiteral("not offline");
         }},

        {"access-denied-401", {}, refused(statusAnswer(401))},
        {"access-denied-403", {}, refused(statusAnswer(403))},
        {"access-denied-redirect", {}, refused(redirectAnswer())},
        {"access-denied-login-page", {}, refused(loginPageAnswer())},

        {"tabs-badge-amber", {}, [](Scene& scene) { return tabs(scene, amberDay(), false); }},
        {"tabs-badge-red", {}, [](Scene& scene) { return tabs(scene, redDay(), true); }},

        {"lock-prompt", locked(), [](Scene& scene) { return lockCover(scene, true); }},
        {"lock", locked(), [](Scene& scene) { return lockCover(scene, false); }},
        {"lock-failed", locked(), lockFailed},

        {"token-sheet", {}, tokenSheet(false, false)},
        {"token-sheet-header-menu", {}, tokenSheet(true, false)},
        {"token-sheet-delete", {}, tokenSheet(false, true)},
    };
    // The same drive as tabs-badge-amber under four themes, so these pictures differ in the theme
    // alone; "gold" gives the name "theme-gold".
    for (const char* theme : {"gold", "night", "day", "graphite"})
        states.push_back({QStringLiteral("theme-") + QLatin1String(theme),
                          themed(QLatin1String(theme)),
                          [](Scene& scene) { return tabs(scene, amberDay(), false); }});
    return states;
}

} // namespace

ScreenshotScene::Setup themed(const QString& theme) {
    ScreenshotScene::Setup setup;
    setup.theme = theme;
    return setup;
}

ScreenshotScene::Setup savedData() {
    ScreenshotScene::Setup setup;
    setup.savedData = true;
    return setup;
}

QString scrollPage(ScreenshotScene& scene, const QString& scroller, double fraction) {
    QQuickItem* scroll = scene.find(scroller);
    if (!scroll)
        return QStringLiteral("no ") + scroller;
    // The scrollable range is the content's height less the visible height: 2000 and 800 leave
    // 1200, and a fraction of 0.5 sets contentY to 600. Content of 600 in the same 800 gives -200,
    // which max() turns into 0, so a short page stays at its top. There is no upper limit, so
    // `fraction` should not exceed 1.
    const double range = scroll->property("contentHeight").toDouble() - scroll->height();
    scroll->setProperty("contentY", std::max(0.0, range * fraction));
    scene.settle();
    return QString();
}

std::function<QString(ScreenshotScene&)> keyed(std::function<QString(ScreenshotScene&)> drive,
                                               const QString& first, int tabs) {
    // `drive` is copied into the new function, so wrapped functions can be nested and kept after
    // the original is gone.
    return [drive, first, tabs](ScreenshotScene& scene) {
        if (QString why = drive(scene); !why.isEmpty())
            return why;
        QQuickItem* item = scene.find(first);
        if (!item)
            return QStringLiteral("no ") + first;
        // The reason matters: focus given as if by Tab makes a control show its ring, which plain
        // focus would not.
        item->forceActiveFocus(Qt::TabFocusReason);
        scene.settle();
        // Settles after each press, so the scrolling that one step causes has ended before the
        // next key is sent. With `tabs` 0 the focus stays on `first`.
        for (int n = 0; n < tabs; ++n) {
            QTest::keyClick(scene.window(), Qt::Key_Tab);
            scene.settle();
        }
        return QString();
    };
}

std::function<QString(ScreenshotScene&)> scrolled(std::function<QString(ScreenshotScene&)> drive,
                                                  const QString& scroller, double fraction) {
    return [drive, scroller, fraction](ScreenshotScene& scene) {
        // When the inner state is not reached, its reason is passed on and the page is left
        // unscrolled.
        if (QString why = drive(scene); !why.isEmpty())
            return why;
        return scrollPage(scene, scroller, fraction);
    };
}

const std::vector<State>& all() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference and to the states in it.
    static const std::vector<State> states = [] {
        std::vector<State> states = build();
        // The areas follow the states of build() in the order listed here; a new area needs its
        // declaration in the header and its name in this list. The vector area() returns lives
        // until its inner loop ends, so its states can be moved out instead of copied.
        for (auto area : {chartStates, nowStates, tradesStates, signalsStates, marketStates,
                          journalStates, settingsStates, tutorialStates})
            for (State& state : area())
                states.push_back(std::move(state));
        return states;
    }();
    return states;
}

} // namespace ScreenshotStates
