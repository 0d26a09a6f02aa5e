/*
 * Exercises a keychain backend end to end through its asynchronous read and write calls. Two
 * helpers make each call blocking by running the event loop until the callback has delivered, and
 * the tests talk to the keychain only through them. The tests share one keychain object and one
 * service name, so order matters: initTestCase clears the three keys, and roundTrip relies on
 * finding no token.
 */
#include "client/secretservicekeychain.h"

#include <QCoreApplication>
#include <QTest>

using Key = KeychainStore::Key;

// Runs against a real Secret Service: the test command starts a private, unlocked keyring.
class TestSecretServiceKeychain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip();
    void keysAreIndependent();

private:
    std::optional<QString> read(Key key) {
        // The outer optional says whether the callback has run, the inner one carries its answer,
        // so "no value" differs from "still waiting".
        std::optional<std::optional<QString>> result;
        m_keychain.read(key, [&](std::optional<QString> v) { result = std::move(v); });
        // The callback writes to a local by reference, so a timeout aborts the process instead of
        // returning while the callback may still come.
        if (!QTest::qWaitFor([&] { return result.has_value(); }, QM_TEST_WAIT_MS))
            qFatal("keychain read did not finish");
        return *result;
    }
    bool write(const std::optional<QString>& value, Key key) {
        std::optional<bool> result;
        m_keychain.write(value, key, [&](bool ok) { result = ok; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, QM_TEST_WAIT_MS))
            qFatal("keychain write did not finish");
        return *result;
    }

    // A service of this run's own: the Russian-locale run of this test may share the keyring.
    SecretServiceKeychain m_keychain{
        KeychainStore::service() +
            QStringLiteral(".test-%1").arg(QCoreApplication::applicationPid()),
        nullptr};
};

void TestSecretServiceKeychain::initTestCase() {
    // Start from nothing, whatever an earlier run left behind.
    for (Key key : {Key::apiToken, Key::cfClientId, Key::cfClientSecret})
        QVERIFY(write(std::nullopt, key));
}

void TestSecretServiceKeychain::roundTrip() {
    QCOMPARE(read(Key::apiToken), std::nullopt);
    // Padding is trimmed, inner text kept, and the Cyrillic letters must survive the round trip.
    QVERIFY(write(QStringLiteral("  токен-1 \n"), Key::apiToken));
    QCOMPARE(read(Key::apiToken), QStringLiteral("токен-1"));
    QVERIFY(write(QStringLiteral("second"), Key::apiToken));
    QCOMPARE(read(Key::apiToken), QStringLiteral("second"));
    // A blank value reads back as none, and the removal that follows must still report success.
    QVERIFY(write(QStringLiteral(" \t"), Key::apiToken));
    QCOMPARE(read(Key::apiToken), std::nullopt);
    QVERIFY(write(std::nullopt, Key::apiToken));
    QCOMPARE(read(Key::apiToken), std::nullopt);
}

void TestSecretServiceKeychain::keysAreIndependent() {
    QVERIFY(write(QStringLiteral("tok"), Key::apiToken));
    QVERIFY(write(QStringLiteral("id"), Key::cfClientId));
    QVERIFY(write(QStringLiteral("secret"), Key::cfClientSecret));
    QCOMPARE(read(Key::cfClientId), QStringLiteral("id"));
    QCOMPARE(read(Key::cfClientSecret), QStringLiteral("secret"));
    QVERIFY(write(std::nullopt, Key::cfClientId));
    QVERIFY(write(std::nullopt, Key::cfClientSecret));
    QCOMPARE(read(Key::cfClientId), std::nullopt);
    QCOMPARE(read(Key::apiToken), QStringLiteral("tok"));
    QVERIFY(write(std::nullopt, Key::apiToken));
}

QTEST_GUILESS_MAIN(TestSecretServiceKeychain)
#include "tst_secretservicekeychain.moc"
