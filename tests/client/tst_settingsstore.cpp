/*
 * Checks how a settings store combines a preferences file with a keychain held in memory. A test
 * seeds one or both, builds a store on them, and then compares the store's getters with what the
 * file and the keychain contain. Secrets arrive asynchronously, so tests that need them wait for
 * the keychain to load first, and after a save they wait for the revision counter to go up. The
 * keychain object lives as long as the test object, while the directory is replaced before each
 * test.
 */
#include "client/preferences.h"
#include "client/settingsstore.h"
#include "memorykeychain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Key = KeychainStore::Key;

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstStart();
    void storedPreferences_data();
    void storedPreferences();
    void retiredAddressMigrated_data();
    void retiredAddressMigrated();
    void assignmentsPersist();
    void apiConfig_data();
    void apiConfig();
    void secretsLoadedAtStart();
    void saveToken_data();
    void saveToken();
    void failedAddLeavesNoToken();
    void saveCfAccess_data();
    void saveCfAccess();
    void clearCfAccessKeepsToken();
    void secretsNeverInPreferences();

private:
    std::unique_ptr<Preferences> preferences() const {
        return std::make_unique<Preferences>(m_path);
    }
    // Saves through a Preferences object of its own, so it has to run before the store under test
    // is built. A failed save ends only this helper; the test function goes on with the failure
    // recorded.
    void setStored(const QString& key, const QVariant& value) const {
        Preferences preferences(m_path);
        preferences.setValue(key, value);
        QVERIFY(preferences.save());
    }
    // Opens the file anew on each call, so the answer is what has reached the disk and not what a
    // living store holds. Numbers come back as text: a stored 7 compares equal to "7".
    QVariant stored(const QString& key) const { return Preferences(m_path).value(key); }
    std::unique_ptr<SettingsStore> loadedStore() {
        auto store = std::make_unique<SettingsStore>(preferences(), m_keychain);
        // The QTRY macros leave the enclosing function with a plain return, which would not
        // compile in a function that returns a value, hence the lambda. After a timeout the
        // failure is recorded and the store is still handed out.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(store->keychainLoaded(), QM_TEST_WAIT_MS); }();
        return store;
    }
    // Waits until the revision has been raised once.
    static void waitForRevision(SettingsStore& store, int revision) {
        // The number is the absolute count since the store was built, not a step: after two saves
        // the caller waits for 2.
        QTRY_COMPARE_WITH_TIMEOUT(store.revision(), revision, QM_TEST_WAIT_MS);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    MemoryKeychain m_keychain;
};

// Qt Test calls this before each test function and before each data row, so rows cannot see one
// another's files or secrets.
void TestSettingsStore::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath("prefs.ini");
    // The keychain is a plain member that outlives single tests, so its entries and its failure
    // switch have to be reset by hand.
    m_keychain.items.clear();
    m_keychain.failAdds = false;
}

void TestSettingsStore::firstStart() {
    SettingsStore store(preferences(), m_keychain);
    // Loading must not finish inside the constructor. It completes once the event loop runs, which
    // leaves time to connect the spy below and catch the one signal.
    QVERIFY(!store.keychainLoaded());
    QSignalSpy loaded(&store, &SettingsStore::keychainLoadedChanged);
    QTRY_VERIFY_WITH_TIMEOUT(store.keychainLoaded(), QM_TEST_WAIT_MS);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(store.baseURL(), QStringLiteral(QM_DEFAULT_BASE_URL));
    QCOMPARE(store.tokenHeader(), TokenHeader::authorizationBearer);
    QCOMPARE(store.pollSeconds(), 3);
    QCOMPARE(store.instrument(), InstrumentChoice::gc);
    QVERIFY(!store.hasToken());
    QVERIFY(!store.hasCfAccess());
    QCOMPARE(store.revision(), 0);
    QVERIFY(!stored("quilmar.baseURL").isValid()); // the default is not written
}

// The stored values are QVariants so that an invalid one can mean "key not in the file" and a
// value of the wrong type can be stored as well.
void TestSettingsStore::storedPreferences_data() {
    QTest::addColumn<QVariant>("tokenHeader");
    QTest::addColumn<QVariant>("pollSeconds");
    QTest::addColumn<QVariant>("instrument");
    QTest::addColumn<TokenHeader>("expectedHeader");
    QTest::addColumn<int>("expectedSeconds");
    QTest::addColumn<InstrumentChoice>("expectedInstrument");
    const auto bearer = TokenHeader::authorizationBearer;
    QTest::newRow("x-api-token, 10, MGC")
        << QVariant("X-Api-Token") << QVariant(10) << QVariant("MGC") << TokenHeader::xApiToken
        << 10 << InstrumentChoice::mgc;
    // Names are matched by exact case: "x-api-token" falls back to the bearer header and "mgc" to
    // GC. The 7 is a positive number but not an accepted interval, so it reads as 3.
    QTest::newRow("other case, 7, lower case")
        << QVariant("x-api-token") << QVariant(7) << QVariant("mgc") << bearer << 3
        << InstrumentChoice::gc;
    QTest::newRow("Authorization, 5, ALL")
        << QVariant("Authorization") << QVariant(5) << QVariant("ALL") << bearer << 5
        << InstrumentChoice::all;
    QTest::newRow("garbage") << QVariant(42) << QVariant("fast") << QVariant("All") << bearer << 3
                             << InstrumentChoice::gc;
    QTest::newRow("nothing stored")
        << QVariant() << QVariant() << QVariant() << bearer << 3 << InstrumentChoice::gc;
    // A negative interval falls back to 3 as well, while a valid instrument beside it is still
    // honoured: each key is judged separately.
    QTest::newRow("zero and negative")
        << QVariant() << QVariant(-3) << QVariant("GC") << bearer << 3 << InstrumentChoice::gc;
}

void TestSettingsStore::storedPreferences() {
    QFETCH(QVariant, tokenHeader);
    QFETCH(QVariant, pollSeconds);
    QFETCH(QVariant, instrument);
    QFETCH(TokenHeader, expectedHeader);
    QFETCH(int, expectedSeconds);
    QFETCH(InstrumentChoice, expectedInstrument);
    if (tokenHeader.isValid())
        setStored("quilmar.tokenHeader", tokenHeader);
    if (pollSeconds.isValid())
        setStored("quilmar.pollSeconds", pollSeconds);
    if (instrument.isValid())
        setStored("quilmar.instrument", instrument);
    // Built only after the keys are in the file. The keychain is not awaited, because these three
    // getters do not depend on it.
    SettingsStore store(preferences(), m_keychain);
    QCOMPARE(store.tokenHeader(), expectedHeader);
    QCOMPARE(store.pollSeconds(), expectedSeconds);
    QCOMPARE(store.instrument(), expectedInstrument);
    // Reading never writes a fallback back.
    QCOMPARE(stored("quilmar.pollSeconds"),
             pollSeconds.isValid() ? QVariant(pollSeconds.toString()) : QVariant());
}

void TestSettingsStore::retiredAddressMigrated_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString def = QStringLiteral(QM_DEFAULT_BASE_URL);
    QTest::newRow("retired") << QStringLiteral("https://" QM_RETIRED_HOST_1 "/dash") << def;
    // Upper-casing turns the scheme and the host into capitals, and ":81" adds a port. The address
    // must still be recognised, so the match is on the host, whatever its case.
    QTest::newRow("retired, other scheme and case")
        << QStringLiteral("http://" QM_RETIRED_HOST_2).toUpper() + ":81" << def;
    // An address that is not retired comes back byte for byte, including the blanks around it and
    // the trailing slash.
    QTest::newRow("other address kept as stored")
        << QStringLiteral("  http://192.0.2.10/x/ ") << QStringLiteral("  http://192.0.2.10/x/ ");
}

void TestSettingsStore::retiredAddressMigrated() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    setStored("quilmar.baseURL", address);
    SettingsStore store(preferences(), m_keychain);
    QCOMPARE(store.baseURL(), expected);
    // Unlike the fallbacks for the other keys, a replaced address is also written to the file,
    // here while the store is still alive.
    QCOMPARE(stored("quilmar.baseURL").toString(), expected);
}

void TestSettingsStore::assignmentsPersist() {
    {
        // The inner scope destroys this store before the file is read, so the checks after it hold
        // whether a setter saves at once or on destruction.
        SettingsStore store(preferences(), m_keychain);
        QSignalSpy urlChanged(&store, &SettingsStore::baseURLChanged);
        store.setBaseURL(QStringLiteral("https://192.0.2.10:8443"));
        store.setTokenHeader(TokenHeader::xApiToken);
        store.setPollSeconds(10);
        store.setInstrument(InstrumentChoice::all);
        QCOMPARE(urlChanged.size(), 1);
        QCOMPARE(store.revision(), 0); // assignments alone never raise the revision
    }
    QCOMPARE(stored("quilmar.baseURL").toString(), QStringLiteral("https://192.0.2.10:8443"));
    QCOMPARE(stored("quilmar.tokenHeader").toString(), QStringLiteral("X-Api-Token"));
    QCOMPARE(stored("quilmar.pollSeconds").toInt(), 10);
    QCOMPARE(stored("quilmar.instrument").toString(), QStringLiteral("ALL"));
    SettingsStore again(preferences(), m_keychain);
    QCOMPARE(again.baseURL(), QStringLiteral("https://192.0.2.10:8443"));
    QCOMPARE(again.tokenHeader(), TokenHeader::xApiToken);
    QCOMPARE(again.pollSeconds(), 10);
    QCOMPARE(again.instrument(), InstrumentChoice::all);

    again.setPollSeconds(7); // stored unchanged, read back as 3
    QCOMPARE(again.pollSeconds(), 7);
    // The file held 10 before, so reading 3 here proves that the 7 was written and then rejected
    // by the new store. The store that wrote it is still alive at this point.
    QCOMPARE(SettingsStore(preferences(), m_keychain).pollSeconds(), 3);
}

// Rows with configured set to false leave url and inst empty, because the test returns before it
// looks at them.
void TestSettingsStore::apiConfig_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<InstrumentChoice>("instrument");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("inst");
    QTest::newRow("blanks") << QStringLiteral(" \n\t") << InstrumentChoice::gc << false << ""
                            << "";
    // Only the surrounding blanks go; the port and the path stay part of the base address.
    QTest::newRow("padded https") << QStringLiteral("  https://192.0.2.10:8443/dash \n")
                                  << InstrumentChoice::mgc << true << "https://192.0.2.10:8443/dash"
                                  << "MGC";
    // A request names a single instrument, so the choice of both is sent as "GC".
    QTest::newRow("both instruments ask for GC")
        << QStringLiteral("https://h.example") << InstrumentChoice::all << true
        << "https://h.example"
        << "GC";
    QTest::newRow("http is refused later, not here")
        << QStringLiteral("http://h.example") << InstrumentChoice::gc << true << "http://h.example"
        << "GC";
    // 99999 is above 65535, the highest port, so the address does not parse and there is no
    // configuration at all.
    QTest::newRow("unreadable") << QStringLiteral("https://h.example:99999") << InstrumentChoice::gc
                                << false << ""
                                << "";
}

void TestSettingsStore::apiConfig() {
    QFETCH(QString, address);
    QFETCH(InstrumentChoice, instrument);
    QFETCH(bool, configured);
    QFETCH(QString, url);
    QFETCH(QString, inst);
    // Seeded before the store is built, since the store picks up its secrets while loading.
    m_keychain.items[Key::apiToken] = "tok";
    auto store = loadedStore();
    store->setBaseURL(address);
    store->setInstrument(instrument);
    const auto config = store->apiConfig();
    QCOMPARE(config.has_value(), configured);
    if (!configured)
        return;
    QCOMPARE(config->baseURL.toString(), url);
    QCOMPARE(config->inst, inst);
    QCOMPARE(config->token, QStringLiteral("tok"));
    QCOMPARE(config->tokenHeader, TokenHeader::authorizationBearer);
    QCOMPARE(config->cfAccessClientId, std::nullopt);
}

void TestSettingsStore::secretsLoadedAtStart() {
    m_keychain.items[Key::apiToken] = "tok";
    m_keychain.items[Key::cfClientId] = "id";
    m_keychain.items[Key::cfClientSecret] = "\xFF\xFE"; // not UTF-8: reads as no value
    auto store = loadedStore();
    QVERIFY(store->hasToken());
    // Access counts as present only with both halves. The configuration still passes on the half
    // that could be read, as the next two checks show.
    QVERIFY(!store->hasCfAccess());
    QCOMPARE(store->apiConfig()->cfAccessClientId, QStringLiteral("id"));
    QCOMPARE(store->apiConfig()->cfAccessClientSecret, std::nullopt);
    QCOMPARE(store->revision(), 0);

    m_keychain.items[Key::cfClientSecret] = "s";
    // A second store loads the keychain afresh and now finds both halves.
    QVERIFY(loadedStore()->hasCfAccess());
}

void TestSettingsStore::saveToken_data() {
    // The column kept holds the raw bytes expected in the keychain afterwards; an empty optional
    // means that the entry must be gone.
    QTest::addColumn<std::optional<QString>>("token");
    QTest::addColumn<std::optional<QByteArray>>("kept");
    QTest::newRow("trimmed") << std::optional<QString>(" tok \n")
                             << std::optional<QByteArray>("tok");
    QTest::newRow("blank removes") << std::optional<QString>(" \t ") << std::optional<QByteArray>();
    QTest::newRow("none removes") << std::optional<QString>() << std::optional<QByteArray>();
}

void TestSettingsStore::saveToken() {
    QFETCH(std::optional<QString>, token);
    QFETCH(std::optional<QByteArray>, kept);
    m_keychain.items[Key::apiToken] = "old";
    auto store = loadedStore();
    QVERIFY(store->hasToken());
    // Created after loading and before the save, so it counts only the signals that the save
    // causes.
    QSignalSpy revisions(store.get(), &SettingsStore::revisionChanged);

    store->saveToken(token);
    // Nothing counts before the keychain has finished.
    QCOMPARE(store->revision(), 0);
    QCOMPARE(store->apiConfig()->token, QStringLiteral("old"));
    waitForRevision(*store, 1);
    QCOMPARE(revisions.size(), 1);

    // Looks the entry up with find, because operator[] would insert an empty one and hide a
    // removal.
    const auto it = m_keychain.items.find(Key::apiToken);
    QCOMPARE(it == m_keychain.items.end() ? std::nullopt : std::optional(it->second), kept);
    QCOMPARE(store->hasToken(), kept.has_value());
    QCOMPARE(store->apiConfig()->token,
             kept ? std::optional(QString::fromUtf8(*kept)) : std::nullopt);
}

// Saving over an existing token while adds fail must leave neither the old nor the new one. The
// revision is raised even so, which lets whoever waits for it go on and see that the token is
// missing.
void TestSettingsStore::failedAddLeavesNoToken() {
    m_keychain.items[Key::apiToken] = "old";
    auto store = loadedStore();
    m_keychain.failAdds = true;
    store->saveToken(QStringLiteral("new"));
    waitForRevision(*store, 1);
    QVERIFY(!store->hasToken());
    QCOMPARE(store->apiConfig()->token, std::nullopt);
}

void TestSettingsStore::saveCfAccess_data() {
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<std::optional<QString>>("secret");
    QTest::addColumn<bool>("has");
    using O = std::optional<QString>;
    QTest::newRow("both, trimmed") << O(" id ") << O("secret\n") << true;
    QTest::newRow("blank secret") << O("id") << O("  ") << false;
    // A secret without an id is still stored and passed on; it is only not reported as complete
    // access.
    QTest::newRow("no id") << O() << O("secret") << false;
}

void TestSettingsStore::saveCfAccess() {
    QFETCH(std::optional<QString>, id);
    QFETCH(std::optional<QString>, secret);
    QFETCH(bool, has);
    // An older secret without an id is in place, so the blank secret row proves a real removal and
    // the others an overwrite.
    m_keychain.items[Key::cfClientSecret] = "old secret";
    auto store = loadedStore();
    store->saveCfAccess(id, secret);
    // One call saves two entries, yet the wait is for a single step of the revision.
    waitForRevision(*store, 1);
    QCOMPARE(store->hasCfAccess(), has);
    const auto config = store->apiConfig();
    // No row has a blank id, so a present id is expected trimmed without the isEmpty check that
    // the secret gets below.
    QCOMPARE(config->cfAccessClientId, id ? std::optional(id->trimmed()) : std::nullopt);
    const bool secretKept = secret && !secret->trimmed().isEmpty();
    QCOMPARE(m_keychain.items.count(Key::cfClientSecret), secretKept ? 1u : 0u);
    QCOMPARE(config->cfAccessClientSecret,
             secretKept ? std::optional(secret->trimmed()) : std::nullopt);
}

void TestSettingsStore::clearCfAccessKeepsToken() {
    m_keychain.items[Key::apiToken] = "tok";
    m_keychain.items[Key::cfClientId] = "id";
    m_keychain.items[Key::cfClientSecret] = "s";
    auto store = loadedStore();
    QVERIFY(store->hasCfAccess());
    store->clearCfAccess();
    waitForRevision(*store, 1);
    QVERIFY(!store->hasCfAccess());
    QVERIFY(store->hasToken());
    // Exactly one entry is left, the token, so both halves were removed and not just blanked.
    QCOMPARE(m_keychain.items.size(), 1u);
    QCOMPARE(store->apiConfig()->cfAccessClientId, std::nullopt);
    QCOMPARE(store->apiConfig()->token, QStringLiteral("tok"));

    // Takes effect at once: the count goes from 1 to 2 without waiting for the event loop.
    store->raiseRevision();
    QCOMPARE(store->revision(), 2);
}

void TestSettingsStore::secretsNeverInPreferences() {
    auto store = loadedStore();
    store->setBaseURL(QStringLiteral("https://h.example"));
    store->saveToken(QStringLiteral("tok-5f2a9"));
    store->saveCfAccess(QStringLiteral("cid-77e1"), QStringLiteral("csec-90b3"));
    // Two saves, so two steps. Waiting for just one could let the check run before the second save
    // had finished.
    waitForRevision(*store, 2);
    QVERIFY(store->hasToken() && store->hasCfAccess());
    // Destroys the store before the file is read, so anything written on destruction is searched
    // too.
    store.reset();
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray prefs = file.readAll();
    // Shows that the file was written and that the search finds text in it; without this the three
    // negative checks would also pass on an empty file.
    QVERIFY(prefs.contains("h.example"));
    QVERIFY(!prefs.contains("tok-5f2a9"));
    QVERIFY(!prefs.contains("cid-77e1"));
    QVERIFY(!prefs.contains("csec-90b3"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
