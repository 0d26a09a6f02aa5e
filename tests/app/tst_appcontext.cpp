/*
 * Checks how AppContext joins the preferences, theme, lock, store loops and onboarding. Each test
 * builds its own store rig, preferences file and fake authenticator, then a context over them, and
 * drives it through the calls the views would make: rootAppeared(), setScenePhase(), setTheme()
 * and connectionEditor(). The context holds references, so it is declared after the objects it
 * uses and destroyed before them. Theme::instance() is shared by all the tests, so what it shows
 * depends on the context built last.
 */
#include "app/appcontext.h"
#include "app/applock.h"
#include "app/connectioneditor.h"
#include "app/rootcontroller.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "ui/theme.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
// The store is left unbegun so that the context's rootAppeared() begins it, as in the running
// application.
StoreRig::Options unbegun() {
    StoreRig::Options options;
    options.begin = false;
    return options;
}
} // namespace

// The application object: theme hand-off, the rebuilt root view's fresh lock, and one scene
// phase driving both the loops and the lock.
class TestAppContext : public QObject {
    Q_OBJECT

private slots:
    void storedThemeBecomesCurrent_data();
    void storedThemeBecomesCurrent();
    void themeChangeKeepsTheLock();
    void themeWithoutRoomGoesBack();
    void scenePhaseDrivesLoopsAndLock();
    void firstRunEditorEndsOnboarding();
};

void TestAppContext::storedThemeBecomesCurrent_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("light");
    QTest::newRow("none") << QVariant() << "gold" << false;
    QTest::newRow("day") << QVariant(QStringLiteral("day")) << "day" << true;
    QTest::newRow("graphite") << QVariant(QStringLiteral("graphite")) << "graphite" << false;
    // Names are matched by exact case, so "Day" is as unknown as the number 7 in the next row, and
    // both fall back to gold.
    QTest::newRow("unknown text") << QVariant(QStringLiteral("Day")) << "gold" << false;
    QTest::newRow("not a text") << QVariant(7) << "gold" << false;
}

void TestAppContext::storedThemeBecomesCurrent() {
    QFETCH(QVariant, stored);
    QFETCH(QString, current);
    QFETCH(bool, light);
    StoreRig rig(unbegun());
    Preferences prefs(rig.dir.filePath(QStringLiteral("app.ini")));
    // The "none" row carries an invalid QVariant; skipping the write leaves the key absent instead
    // of storing an empty value.
    if (stored.isValid())
        prefs.setValue(QStringLiteral("quilmar.theme"), stored);
    FakeOwnerAuthenticator auth;
    AppContext context(*rig.settings, *rig.store, auth, prefs);
    QCOMPARE(Theme::instance()->rawName(), current);
    QCOMPARE(Theme::instance()->light(), light);
}

void TestAppContext::themeChangeKeepsTheLock() {
    StoreRig rig(unbegun());
    Preferences prefs(rig.dir.filePath(QStringLiteral("app.ini")));
    prefs.setValue(AppLock::preferenceKey, true);
    FakeOwnerAuthenticator auth;
    AppContext context(*rig.settings, *rig.store, auth, prefs);
    context.rootAppeared();
    context.setScenePhase(ScenePhase::active);
    QCOMPARE(auth.pendingCount(), 1);
    auth.finish(LockOutcome::success);
    // The authenticator's answer arrives through the event loop, so the cover is still up right
    // after finish() and has to be waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!context.lock()->covered(), QM_TEST_WAIT_MS);

    QSignalSpy themeSpy(&context, &AppContext::themeChanged);
    QSignalSpy themeColours(Theme::instance(), &Theme::changed);
    context.setTheme(QStringLiteral("night"));
    QCOMPARE(themeSpy.count(), 1);
    // The context must announce the change exactly once, while the shared theme may signal several
    // times as its colours are updated.
    QVERIFY(themeColours.count() >= 1);
    QCOMPARE(prefs.value(QStringLiteral("quilmar.theme")).toString(), QStringLiteral("night"));
    QCOMPARE(Theme::instance()->rawName(), QStringLiteral("night"));

    // The views re-colour in place: the unlocked app stays unlocked and nobody is asked again.
    QVERIFY(!context.lock()->covered());
    QCOMPARE(auth.pendingCount(), 0);
}

// A preferences file filled to the bound by the address, which this copy is changing to a longer
// one too: what the file holds of a key this copy changes never leaves for another change, so
// neither change has room. The screen goes back to the theme the file keeps, which the next
// start shows.
void TestAppContext::themeWithoutRoomGoesBack() {
    StoreRig rig(unbegun());
    const QString path = rig.dir.filePath(QStringLiteral("app.json"));
    const QByteArray head = "{\"quilmar.baseURL\":\"https://";
    const QByteArray tail = "\",\"quilmar.theme\":\"day\"}";
    // The head takes 28 bytes and the tail 24, so the host gets maxFileBytes - 52 and the file is
    // exactly at the bound.
    const qsizetype hostBytes = PreferencesFile::maxFileBytes - head.size() - tail.size();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(head + QByteArray(hostBytes, 'x') + tail);
    file.close();
    Preferences prefs(path);
    // A file exactly at the bound must still be readable; otherwise the stored "day" would not
    // load and the test would prove nothing about room.
    QVERIFY(prefs.readable());
    // The same scheme with a host ten bytes longer puts the file ten bytes over the bound, even
    // before the theme changes.
    prefs.setValue(QStringLiteral("quilmar.baseURL"),
                   QStringLiteral("https://") + QString(hostBytes + 10, QLatin1Char('y')));
    FakeOwnerAuthenticator auth;
    AppContext context(*rig.settings, *rig.store, auth, prefs);
    QCOMPARE(Theme::instance()->rawName(), QStringLiteral("day"));
    QSignalSpy themeSpy(&context, &AppContext::themeChanged);

    context.setTheme(QStringLiteral("graphite"));
    // The new theme shows at once, before any write has succeeded; the failed save below is what
    // takes it back.
    QCOMPARE(Theme::instance()->rawName(), QStringLiteral("graphite"));
    QVERIFY(!prefs.save());
    QCOMPARE(Theme::instance()->rawName(), QStringLiteral("day"));
    // One signal came from the switch to graphite and one from the return to day, so views bound
    // to the theme follow both.
    QCOMPARE(themeSpy.count(), 2);
    // A second Preferences object reads the file again, which shows what is stored there and not
    // what prefs holds in memory.
    QCOMPARE(Preferences(path).value(QStringLiteral("quilmar.theme")).toString(),
             QStringLiteral("day"));
}

void TestAppContext::scenePhaseDrivesLoopsAndLock() {
    StoreRig rig(unbegun());
    Preferences prefs(rig.dir.filePath(QStringLiteral("app.ini")));
    FakeOwnerAuthenticator auth;
    AppContext context(*rig.settings, *rig.store, auth, prefs);
    context.rootAppeared();
    // The root view's appearance alone starts no loops; they wait for the active phase.
    QVERIFY(!rig.store->loopsRunning());
    context.setScenePhase(AppContext::Active);
    QVERIFY(rig.store->loopsRunning());
    QCOMPARE(context.lock()->scenePhase(), ScenePhase::active);
    context.setScenePhase(AppContext::Inactive);
    QVERIFY(rig.store->loopsRunning()); // inactive stops nothing
    context.setScenePhase(AppContext::Background);
    QVERIFY(!rig.store->loopsRunning());
    QCOMPARE(context.lock()->scenePhase(), ScenePhase::background);
    context.setScenePhase(42); // not a phase: ignored
    // The phase set before the bad number stays, so a wrong value from QML cannot restart the
    // loops or wake the lock.
    QCOMPARE(context.scenePhase(), ScenePhase::background);
}

void TestAppContext::firstRunEditorEndsOnboarding() {
    StoreRig rig(unbegun());
    rig.keychain.items.clear();
    // Separate settings over the emptied keychain stand in for a first start, since the rig's own
    // settings were built before its items were cleared.
    SettingsStore settings(std::make_unique<Preferences>(rig.dir.filePath(QStringLiteral("f.ini"))),
                           rig.keychain);
    // The keychain is read asynchronously. Until that read ends, a missing token cannot be told
    // from one not loaded yet, so the context is built only afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(settings.keychainLoaded(), QM_TEST_WAIT_MS);
    Preferences prefs(rig.dir.filePath(QStringLiteral("app.ini")));
    FakeOwnerAuthenticator auth;
    AppContext context(settings, *rig.store, auth, prefs);
    context.rootAppeared();
    QVERIFY(context.root()->onboarding());

    // The editor becomes a child of this object, which is declared after the context and so takes
    // the editor down while the context still exists.
    QObject owner;
    ConnectionEditor* editor = context.connectionEditor(true, &owner);
    QVERIFY(editor->firstRun());
    QCOMPARE(editor->parent(), &owner);
    QVERIFY(!context.connectionEditor(false, &owner)->firstRun());

    // Save and check; once the check accepts the token the button only ends onboarding.
    editor->setUrlDraft(QStringLiteral("https://dash.test"));
    editor->setTokenDraft(QStringLiteral("tok"));
    editor->saveAndCheck();
    // Each poll answers whatever requests are pending by then, because the check may send them
    // only after saveAndCheck() has returned.
    const auto answered = [&] {
        rig.answerAll();
        return editor->saveButtonTitle() == QStringLiteral("Готово");
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), QM_TEST_WAIT_MS);
    QCOMPARE(editor->saveButtonTitle(), QStringLiteral("Готово"));
    // An accepted token changes the button's title but leaves onboarding open; the second press
    // below is what closes it and brings up the tabs.
    QVERIFY(context.root()->onboarding());
    editor->saveAndCheck();
    QVERIFY(!context.root()->onboarding());
    QCOMPARE(context.root()->screen(), RootView::Screen::tabs);
}

QTEST_MAIN(TestAppContext)
#include "tst_appcontext.moc"
