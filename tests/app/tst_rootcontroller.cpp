/*
 * Drives a RootController over a settings store and a dashboard store and checks which screen it
 * picks and when the store polls. Each test builds the rig first, then the controller, and calls
 * appear() before anything else. Settings changes reach the controller from the token and the
 * revision, refusals come from the store's recorded errors, and scene phases start and stop the
 * loops. The keychain answers later, so token changes are awaited, while screen and loop changes
 * are mostly checked right after the call.
 */
#include "app/rootcontroller.h"
#include "client/preferences.h"
#include "storerig.h"

#include <QSignalSpy>
#include <QTest>

using RootView::Screen;

namespace {
// With begin off the loops are not yet running, so whatever runs later was started by the
// controller.
StoreRig::Options unbegun() {
    StoreRig::Options options;
    options.begin = false;
    return options;
}

// Settings over the rig's keychain, emptied first: a start without a token.
std::unique_ptr<SettingsStore> tokenlessSettings(StoreRig& rig) {
    rig.keychain.items.clear();
    // The new settings use a preferences file of their own but share the rig's keychain, so the
    // caller must let them go before the rig. Declaring them after the rig does that.
    auto settings = std::make_unique<SettingsStore>(
        std::make_unique<Preferences>(rig.dir.filePath("fresh.ini")), rig.keychain);
    settings->setBaseURL(QStringLiteral("https://dash.test"));
    return settings;
}
} // namespace

class TestRootController : public QObject {
    Q_OBJECT

private slots:
    void firstStartGoesThroughOnboarding();
    void storedTokenSkipsOnboarding();
    void deletedTokenReturnsToOnboarding();
    void refusalShowsAccessDenied();
    void scenePhasesDriveLoops();
    void revisionResetsStore();
};

void TestRootController::firstStartGoesThroughOnboarding() {
    StoreRig rig(unbegun());
    auto settings = tokenlessSettings(rig);
    RootController root(*settings, *rig.store);
    root.appear(ScenePhase::active);
    // Until the keychain has answered, a missing token cannot be told from one not read yet.
    QTRY_VERIFY_WITH_TIMEOUT(settings->keychainLoaded(), QM_TEST_WAIT_MS);
    QCOMPARE(root.screen(), Screen::onboarding);

    // A saved token alone does not leave onboarding: its completion does.
    settings->saveToken(QStringLiteral("tok"));
    QTRY_VERIFY_WITH_TIMEOUT(settings->hasToken(), QM_TEST_WAIT_MS);
    QCOMPARE(root.screen(), Screen::onboarding);
    // Created after the token was saved, so it counts only the change made by finishOnboarding().
    QSignalSpy spy(&root, &RootController::screenChanged);
    root.finishOnboarding();
    QCOMPARE(root.screen(), Screen::tabs);
    QCOMPARE(spy.count(), 1);
}

// Unlike the first start, the rig's keychain keeps its items, so the token is there but arrives
// late.
void TestRootController::storedTokenSkipsOnboarding() {
    StoreRig rig(unbegun());
    // The keychain has not answered yet when the root appears.
    SettingsStore settings(std::make_unique<Preferences>(rig.dir.filePath("late.ini")),
                           rig.keychain);
    settings.setBaseURL(QStringLiteral("https://dash.test"));
    // Makes sure the case is the intended one: if the keychain had already answered, the late
    // arrival would not be tested.
    QVERIFY(!settings.keychainLoaded());
    RootController root(settings, *rig.store);
    root.appear(ScenePhase::active);
    QTRY_VERIFY_WITH_TIMEOUT(settings.keychainLoaded(), QM_TEST_WAIT_MS);
    QVERIFY(!root.onboarding());
    QCOMPARE(root.screen(), Screen::tabs);
}

void TestRootController::deletedTokenReturnsToOnboarding() {
    StoreRig rig(unbegun());
    RootController root(*rig.settings, *rig.store);
    root.appear(ScenePhase::active);
    QCOMPARE(root.screen(), Screen::tabs);
    // An empty optional deletes the token. The screen follows once the removal has gone through,
    // hence the wait.
    rig.settings->saveToken(std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(root.screen(), Screen::onboarding, QM_TEST_WAIT_MS);
    // A new token keeps onboarding until it completes.
    rig.settings->saveToken(QStringLiteral("again"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.settings->hasToken(), QM_TEST_WAIT_MS);
    // Onboarding is a state that stays on, not just the lack of a token: it outlasts the new one.
    QVERIFY(root.onboarding());
}

void TestRootController::refusalShowsAccessDenied() {
    StoreRig rig(unbegun());
    RootController root(*rig.settings, *rig.store);
    root.appear(ScenePhase::active);
    // Data must be present first, so that the refusal is seen to replace a working screen.
    rig.answerAll();
    QVERIFY(rig.store->data());

    // Refused with data on screen: the access-denied screen at once; back when it answers.
    QSignalSpy spy(&root, &RootController::screenChanged);
    // Records the outcome directly, without a request. The same call with two empty optionals
    // below clears the error.
    rig.store->record(APIEndpoint::data, APIError::forbidden().errorDescription(),
                      APIError::forbidden());
    QCOMPARE(root.screen(), Screen::accessDenied);
    QVERIFY(spy.count() >= 1);
    rig.store->record(APIEndpoint::data, std::nullopt, std::nullopt);
    QCOMPARE(root.screen(), Screen::tabs);
}

void TestRootController::scenePhasesDriveLoops() {
    StoreRig rig(unbegun());
    RootController root(*rig.settings, *rig.store);
    // Appearing while inactive must not start polling; it takes the active phase.
    root.appear(ScenePhase::inactive);
    QVERIFY(!rig.store->loopsRunning());

    root.setScenePhase(ScenePhase::active);
    QVERIFY(rig.store->loopsRunning());
    // The app switcher leaves the polling alone.
    root.setScenePhase(ScenePhase::inactive);
    QVERIFY(rig.store->loopsRunning());
    root.setScenePhase(ScenePhase::background);
    QVERIFY(!rig.store->loopsRunning());
    // Going to the background also clears the store's foreground flag, which the inactive phase is
    // not checked for.
    QVERIFY(!rig.store->foreground());
    root.setScenePhase(ScenePhase::active);
    QVERIFY(rig.store->loopsRunning());
}

void TestRootController::revisionResetsStore() {
    StoreRig rig(unbegun());
    RootController root(*rig.settings, *rig.store);
    root.appear(ScenePhase::active);
    // Later checks are relative to this value, so they count resets and do not depend on where the
    // numbering starts.
    const qint64 gen = rig.store->instGen();

    // Active: reset, then polling again at once.
    rig.settings->raiseRevision();
    QCOMPARE(rig.store->instGen(), gen + 1);
    QVERIFY(rig.store->loopsRunning());

    // In the background only the reset happens.
    root.setScenePhase(ScenePhase::background);
    rig.settings->raiseRevision();
    QCOMPARE(rig.store->instGen(), gen + 2);
    // The loops stopped by the background phase must not be started again by the reset.
    QVERIFY(!rig.store->loopsRunning());
}

// No window or painting is needed, so a core application is enough.
QTEST_GUILESS_MAIN(TestRootController)
#include "tst_rootcontroller.moc"
