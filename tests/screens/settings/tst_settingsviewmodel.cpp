#include "client/preferences.h"
#include "screens/settings/cloudflareeditor.h"
#include "screens/settings/settingsviewmodel.h"

#include "app/appcontext.h"
#include "app/applock.h"
#include "filesizelimit.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "ui/tutorialentry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(LockOutcome)

namespace {

const QString data = QStringLiteral("/api/data");

// The tab over a store on the virtual timeline, preferences in a temporary file and the
// keychain in memory.
struct Rig {
    // `file`: what the preferences file holds at the start.
    explicit Rig(const QByteArray& file = {}) {
        const QString path = store.dir.filePath(QStringLiteral("app.ini"));
        if (!file.isEmpty()) {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
                qFatal("the preferences file cannot be written");
        }
        preferences = std::make_unique<Preferences>(path);
        context = std::make_unique<AppContext>(*store.settings, *store.store, auth, *preferences);
        vm.setStore(store.store.get());
        vm.setApp(context.get());
        vm.flush();
    }

    bool lockPreference() const {
        return preferences->value(AppLock::preferenceKey, false).toBool();
    }

    StoreRig store;
    FakeOwnerAuthenticator auth;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<AppContext> context;
    SettingsViewModel vm;
};

struct RecordingEntry : TutorialEntry {
    void openList(bool fromSettings) override { calls.append(fromSettings); }
    QList<bool> calls;
};

} // namespace

class TestSettingsViewModel : public QObject {
    Q_OBJECT

private slots:
    void pollIntervalAlwaysCountsRevision();
    void lockTurnedOn_data();
    void lockTurnedOn();
    void lockWithoutOwnerAuthentication();
    void lockWithoutRoomInTheFile();
    void lockNotSavedWhileWritesFail();
    void lockOffNeedsNoAuthentication();
    void checkRunsOnceAndRefreshes();
    void checkResultAfterScreenGoneIsDropped();
    void statusFollowsClockAndPublishesOnlyChanges();
    void cloudflareSaveAndDelete();
    void tutorialRowOpensSectionList();
    void themeChoice();
};

void TestSettingsViewModel::pollIntervalAlwaysCountsRevision() {
    Rig rig;
    const int revision = rig.store.settings->revision();
    rig.vm.setPollSeconds(10);
    QCOMPARE(rig.store.settings->pollSeconds(), 10);
    QCOMPARE(rig.store.settings->revision(), revision + 1);
    // The interval already set restarts the polling all the same.
    rig.vm.setPollSeconds(10);
    QCOMPARE(rig.store.settings->revision(), revision + 2);
    rig.vm.flush();
    QCOMPARE(rig.vm.interval(), QStringLiteral("каждые 10 с"));
    QCOMPARE(rig.vm.pollIndex(), 2);
    // The menu's rows by index; one outside the menu stores nothing.
    rig.vm.choosePoll(0);
    QCOMPARE(rig.store.settings->pollSeconds(), 3);
    QCOMPARE(rig.store.settings->revision(), revision + 3);
    rig.vm.choosePoll(3);
    rig.vm.choosePoll(-1);
    QCOMPARE(rig.store.settings->pollSeconds(), 3);
    QCOMPARE(rig.store.settings->revision(), revision + 3);
    rig.vm.flush();
    QCOMPARE(rig.vm.pollIndex(), 0);
    QCOMPARE(rig.vm.pollTitles(),
             QStringList({QStringLiteral("каждые 3 с"), QStringLiteral("каждые 5 с"),
                          QStringLiteral("каждые 10 с")}));
}

void TestSettingsViewModel::lockTurnedOn_data() {
    QTest::addColumn<LockOutcome>("outcome");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("note");
    QTest::newRow("success") << LockOutcome::success << true << QString();
    QTest::newRow("cancel") << LockOutcome::cancelled << false
                            << QStringLiteral("Не подтверждено — блокировка не включена.");
    QTest::newRow("locked out") << LockOutcome::lockout << false
                                << QStringLiteral("код-пароль временно заблокирован. Введите "
                                                  "код-пароль iPhone.");
}

void TestSettingsViewModel::lockTurnedOn() {
    QFETCH(LockOutcome, outcome);
    QFETCH(bool, on);
    QFETCH(QString, note);
    Rig rig;
    rig.vm.setAppLock(true);
    QCOMPARE(rig.auth.reasons, QStringList{QStringLiteral("Включить блокировку Velmorra")});
    // Nothing is written before the owner answers.
    QVERIFY(!rig.vm.lockOn());
    QVERIFY(!rig.lockPreference());
    rig.auth.finish(outcome);
    QTRY_COMPARE_WITH_TIMEOUT(rig.auth.pendingCount(), 0, QM_TEST_WAIT_MS);
    if (note.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockOn(), QM_TEST_WAIT_MS);
    else
        QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockNote() == SettingsView::line(note, Tone::warn),
                                 QM_TEST_WAIT_MS);
    QCOMPARE(rig.vm.lockOn(), on);
    QCOMPARE(rig.lockPreference(), on);
    QCOMPARE(rig.context->lock()->lockOn(), on);
    if (note.isEmpty())
        QCOMPARE(rig.vm.lockNote().tone, int(Tone::muted));
}

void TestSettingsViewModel::lockWithoutOwnerAuthentication() {
    Rig rig;
    rig.auth.evaluable = false;
    rig.vm.setAppLock(true);
    QVERIFY(rig.auth.reasons.isEmpty());
    QVERIFY(!rig.vm.lockOn());
    QVERIFY(!rig.lockPreference());
    QCOMPARE(rig.vm.lockNote().text, SettingsView::lockUnavailableNote);
}

// The preferences file has no room for the lock (another program's value fills it): that value
// leaves the file, and the lock lands with no note.
void TestSettingsViewModel::lockWithoutRoomInTheFile() {
    const QByteArray head = "{\"other\":\"";
    const QByteArray tail = "\",\"quilmar.appLock\":false}";
    Rig rig(head + QByteArray(PreferencesFile::maxFileBytes - 20 - head.size() - tail.size(), 'x') +
            tail);
    QVERIFY(rig.preferences->readable());
    QSignalSpy told(&rig.vm, &SettingsViewModel::lockFailureGiven);
    rig.vm.setAppLock(true);
    rig.auth.finish(LockOutcome::success);
    QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockOn(), QM_TEST_WAIT_MS);
    QVERIFY(rig.lockPreference());
    QVERIFY(!rig.preferences->contains(QStringLiteral("other")));
    QVERIFY(Preferences(rig.preferences->fileName()).value(AppLock::preferenceKey).toBool());
    QVERIFY(!rig.vm.lockFailed());
    QCOMPARE(rig.vm.lockNote().text, SettingsView::lockDefaultNote);
    QCOMPARE(told.count(), 0);
}

// A write that fails (a full disk) keeps the owner's switch, and once its retry a second later
// fails too the note under it says that it is not saved yet, told to a reader once; switching
// back to what the file holds removes the note, a new on brings it back after its retry, and
// the write that lands removes it.
void TestSettingsViewModel::lockNotSavedWhileWritesFail() {
#ifdef Q_OS_LINUX
    Rig rig;
    QSignalSpy told(&rig.vm, &SettingsViewModel::lockFailureGiven);
    std::optional<FileSizeLimit> full(std::in_place, 0);
    QVERIFY(full->set());
    rig.vm.setAppLock(true);
    rig.auth.finish(LockOutcome::success);
    QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockOn(), QM_TEST_WAIT_MS);
    const SettingsView::Line notSaved =
        SettingsView::line(SettingsView::lockNotSavedNote, Tone::warn);
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.lockNote(), notSaved, QM_TEST_WAIT_MS);
    QVERIFY(rig.vm.lockFailed());
    QCOMPARE(told.count(), 1);
    QVERIFY(!Preferences(rig.preferences->fileName()).value(AppLock::preferenceKey).toBool());
    // The file holds off: nothing waits to be saved.
    rig.vm.setAppLock(false);
    rig.vm.flush();
    QCOMPARE(rig.vm.lockNote().text, SettingsView::lockDefaultNote);
    rig.vm.setAppLock(true);
    rig.auth.finish(LockOutcome::success);
    QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockOn(), QM_TEST_WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.lockNote(), notSaved, QM_TEST_WAIT_MS);
    QCOMPARE(told.count(), 2);

    full.reset();
    QVERIFY(rig.preferences->retryInMs() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.lockNote().text, SettingsView::lockDefaultNote,
                              QM_TEST_WAIT_MS);
    QVERIFY(!rig.vm.lockFailed());
    QVERIFY(rig.vm.lockOn());
    QVERIFY(Preferences(rig.preferences->fileName()).value(AppLock::preferenceKey).toBool());
    QCOMPARE(told.count(), 2);
#else
    QSKIP("needs a file size limit");
#endif
}

void TestSettingsViewModel::lockOffNeedsNoAuthentication() {
    Rig rig;
    rig.vm.setAppLock(true);
    rig.auth.finish(LockOutcome::cancelled);
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.lockNote().tone, int(Tone::warn), QM_TEST_WAIT_MS);
    rig.vm.setAppLock(true);
    rig.auth.finish(LockOutcome::success);
    QTRY_VERIFY_WITH_TIMEOUT(rig.vm.lockOn(), QM_TEST_WAIT_MS);

    rig.vm.setAppLock(false);
    QCOMPARE(rig.auth.reasons.size(), 2);
    QVERIFY(!rig.vm.lockOn());
    QVERIFY(!rig.lockPreference());
    QCOMPARE(rig.vm.lockNote().text, SettingsView::lockDefaultNote);
}

void TestSettingsViewModel::checkRunsOnceAndRefreshes() {
    Rig rig;
    rig.store.answerAll();
    const int sentBefore = rig.store.sentCount(data);
    QSignalSpy checks(&rig.vm, &SettingsViewModel::checkChanged);
    rig.vm.runConnectionCheck();
    QVERIFY(rig.vm.checking());
    QVERIFY(!rig.vm.hasCheck());
    // A second tap while the first runs starts nothing.
    rig.vm.runConnectionCheck();
    QCOMPARE(rig.store.sentCount(data), sentBefore + 1);

    QVERIFY(rig.store.answer(data, StoreRig::dayData()));
    QVERIFY(!rig.vm.checking());
    QVERIFY(rig.vm.hasCheck());
    QCOMPARE(rig.vm.check()->token, std::optional<bool>(true));
    QCOMPARE(checks.size(), 2);
    // The follow-up refresh asks for the data again.
    QCOMPARE(rig.store.sentCount(data), sentBefore + 2);

    // A new check removes the old result at once.
    rig.store.answerAll();
    rig.vm.runConnectionCheck();
    QVERIFY(!rig.vm.hasCheck());
}

void TestSettingsViewModel::checkResultAfterScreenGoneIsDropped() {
    Rig rig;
    rig.store.answerAll();
    auto vm = std::make_unique<SettingsViewModel>();
    vm->setStore(rig.store.store.get());
    vm->setApp(rig.context.get());
    vm->runConnectionCheck();
    const int sent = rig.store.sentCount(data);
    vm.reset();
    // The answer arrives for a screen that is gone: no crash and no follow-up refresh.
    QVERIFY(rig.store.answer(data, StoreRig::dayData()));
    QCOMPARE(rig.store.sentCount(data), sent);
}

void TestSettingsViewModel::statusFollowsClockAndPublishesOnlyChanges() {
    Rig rig;
    QCOMPARE(rig.vm.status().text, QStringLiteral("—"));
    // The loops run the clock; only the first data request is answered.
    rig.store.store->startLoops();
    QVERIFY(rig.store.answer(data, StoreRig::dayData()));
    rig.vm.flush();
    QCOMPARE(rig.vm.status().text, QStringLiteral("Подключено · 0 с"));
    QSignalSpy status(&rig.vm, &SettingsViewModel::statusChanged);
    QSignalSpy address(&rig.vm, &SettingsViewModel::addressChanged);
    // The freshness rows keep their delegates: a tick only re-reports the rows whose texts
    // moved, and none comes or goes.
    QAbstractItemModel* fresh = rig.vm.freshRows();
    QSignalSpy structure(fresh, &QAbstractItemModel::layoutChanged);
    QSignalSpy inserted(fresh, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(fresh, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(fresh, &QAbstractItemModel::modelReset);
    QSignalSpy rowChanged(fresh, &QAbstractItemModel::dataChanged);
    rig.store.advance(2);
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.status().text, QStringLiteral("Подключено · 2 с"),
                              QM_TEST_WAIT_MS);
    QCOMPARE(rig.vm.freshRowViews().size(), 5);
    QCOMPARE(structure.size() + inserted.size() + removed.size() + reset.size(), 0);
    QVERIFY(!rowChanged.isEmpty());
    QVERIFY(!status.isEmpty());
    QCOMPARE(address.size(), 0);
    QCOMPARE(rig.vm.address(), QStringLiteral("dash.test"));
}

void TestSettingsViewModel::cloudflareSaveAndDelete() {
    Rig rig;
    CloudflareEditor editor;
    editor.setSettings(rig.store.settings.get());
    QCOMPARE(editor.status().text, QStringLiteral("не задан"));
    const int revision = rig.store.settings->revision();
    editor.setIdDraft(QStringLiteral("  client-id \n"));
    editor.setSecretDraft(QStringLiteral("\tclient-secret"));
    editor.save();
    QVERIFY(editor.idDraft().isEmpty() && editor.secretDraft().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(editor.stored(), QM_TEST_WAIT_MS);
    QCOMPARE(rig.store.settings->revision(), revision + 1);
    QCOMPARE(editor.status(),
             SettingsView::line(QStringLiteral("сохранён в Связке ключей"), Tone::pos));
    // Stored trimmed; compared without printing the values.
    using Key = KeychainStore::Key;
    QVERIFY(rig.store.keychain.items[Key::cfClientId] == QByteArray("client-id"));
    QVERIFY(rig.store.keychain.items[Key::cfClientSecret] == QByteArray("client-secret"));
    // Nothing of them reaches the preferences.
    rig.context->preferences().save();
    for (const QString& key : rig.context->preferences().allKeys())
        QVERIFY(!rig.context->preferences().value(key).toString().contains("client-"));
    rig.vm.flush();
    QCOMPARE(rig.vm.cloudflare(), QStringLiteral("service token сохранён"));

    editor.setIdDraft(QStringLiteral("typed"));
    editor.remove();
    QTRY_VERIFY_WITH_TIMEOUT(!editor.stored(), QM_TEST_WAIT_MS);
    QCOMPARE(rig.store.settings->revision(), revision + 2);
    QCOMPARE(editor.idDraft(), QStringLiteral("typed"));
    QVERIFY(!rig.store.keychain.items.contains(Key::cfClientId));
    QVERIFY(!rig.store.keychain.items.contains(Key::cfClientSecret));
    QTRY_COMPARE_WITH_TIMEOUT(rig.vm.cloudflare(), QStringLiteral("не используется"),
                              QM_TEST_WAIT_MS);

    // A value of line breaks passes the button but is stored as nothing.
    editor.setIdDraft(QStringLiteral("\n"));
    editor.setSecretDraft(QStringLiteral("s"));
    QVERIFY(editor.saveEnabled());
    editor.save();
    QTRY_COMPARE_WITH_TIMEOUT(rig.store.settings->revision(), revision + 3, QM_TEST_WAIT_MS);
    QVERIFY(!editor.stored());
}

void TestSettingsViewModel::tutorialRowOpensSectionList() {
    Rig rig;
    rig.vm.openTutorial(); // no tour yet: nothing happens
    RecordingEntry entry;
    TutorialEntry::install(&entry);
    rig.vm.openTutorial();
    TutorialEntry::install(nullptr);
    QCOMPARE(entry.calls, QList<bool>{true});
}

void TestSettingsViewModel::themeChoice() {
    Rig rig;
    QCOMPARE(currentTheme(), ThemeID::gold);
    QSignalSpy changed(rig.context.get(), &AppContext::themeChanged);
    // The row already selected, and a text that is no theme, change nothing.
    rig.vm.chooseTheme(QStringLiteral("gold"));
    rig.vm.chooseTheme(QStringLiteral("Night"));
    QTest::qWait(10); // a quiet interval: a change would be announced in it
    QCOMPARE(changed.size(), 0);
    QVERIFY(!rig.preferences->contains(themePreferenceKey));

    // A new theme is stored and made current at once (the views re-colour in place), and the
    // picker marks it.
    QSignalSpy rowsChanged(rig.vm.themes(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(rig.vm.themes(), &QAbstractItemModel::modelReset);
    rig.vm.chooseTheme(QStringLiteral("night"));
    QCOMPARE(changed.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.vm.themeRowViews().at(1).selected, QM_TEST_WAIT_MS);
    // Only the rows the mark moved between change, in place.
    QCOMPARE(rowsChanged.size(), 1);
    QCOMPARE(rowsChanged.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(rowsChanged.at(0).at(1).toModelIndex().row(), 1);
    QCOMPARE(reset.size(), 0);
    QCOMPARE(rig.preferences->value(themePreferenceKey).toString(), QStringLiteral("night"));
    QCOMPARE(currentTheme(), ThemeID::night);
    rig.context->setTheme(QStringLiteral("gold"));
}

QTEST_MAIN(TestSettingsViewModel)
#include "tst_settingsviewmodel.moc"
