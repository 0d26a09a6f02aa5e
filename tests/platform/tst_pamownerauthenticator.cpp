#include "platform/pamownerauthenticator.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <security/pam_appl.h>

#include <optional>

Q_DECLARE_METATYPE(LockOutcome)

namespace {

const QString rightPassword = QStringLiteral("пароль с пробелом");

// PAM stacks of our own in a private configuration folder: one that admits everyone, one
// that refuses everyone, and one that hands the typed password to a script that compares it.
struct PamStacks {
    PamStacks() {
        const QString script = dir.filePath("check.sh");
        write(script, "#!/bin/sh\n"
                      "typed=$(tr -d '\\000')\n"
                      "[ \"$typed\" = \"" +
                          rightPassword.toUtf8() + "\" ]\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(dir.filePath("qm-permit"), "auth required pam_permit.so\n");
        write(dir.filePath("qm-deny"), "auth required pam_deny.so\n");
        write(dir.filePath("qm-password"),
              "auth required pam_exec.so quiet expose_authtok " + script.toUtf8() + "\n");
    }

    static void write(const QString& path, const QByteArray& text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

// Runs one attempt through the prompt and waits for its outcome.
std::optional<LockOutcome> attempt(PamOwnerAuthenticator& auth, const QString& password) {
    std::optional<LockOutcome> outcome;
    Qt::HANDLE thread = nullptr;
    QSignalSpy asked(&auth, &OwnerAuthenticator::passwordRequested);
    auth.authenticateOwner(QStringLiteral("Открыть данные бота"), [&](LockOutcome o) {
        outcome = o;
        thread = QThread::currentThreadId();
    });
    if (asked.count() != 1 || asked.at(0).at(0).toString() != QStringLiteral("Открыть данные бота"))
        return std::nullopt;
    auth.submitPassword(password);
    if (outcome) // never inside the call
        return std::nullopt;
    if (!QTest::qWaitFor([&] { return outcome.has_value(); }, QM_TEST_WAIT_MS))
        return std::nullopt;
    if (thread != QThread::currentThreadId()) // delivered on the main thread
        return std::nullopt;
    return outcome;
}

} // namespace

class TestPamOwnerAuthenticator : public QObject {
    Q_OBJECT

private slots:
    void passwordThroughPam_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("password");
        QTest::addColumn<LockOutcome>("outcome");
        QTest::newRow("right password") << "qm-password" << rightPassword << LockOutcome::success;
        QTest::newRow("wrong password") << "qm-password"
                                        << "пароль" << LockOutcome::failed;
        QTest::newRow("empty password") << "qm-password"
                                        << "" << LockOutcome::failed;
        QTest::newRow("stack admits") << "qm-permit"
                                      << "" << LockOutcome::success;
        QTest::newRow("stack refuses") << "qm-deny" << rightPassword << LockOutcome::failed;
    }

    void passwordThroughPam() {
        QFETCH(QString, service);
        QFETCH(QString, password);
        QFETCH(LockOutcome, outcome);
        PamStacks stacks;
        PamOwnerAuthenticator auth(service, stacks.dir.path());
        QVERIFY(auth.canEvaluate());
        QCOMPARE(auth.biometryName(), QStringLiteral("код-пароль"));
        QCOMPARE(attempt(auth, password), std::optional<LockOutcome>(outcome));
    }

    void unknownServiceCannotServe() {
        QTemporaryDir empty;
        PamOwnerAuthenticator auth(QStringLiteral("qm-missing"), empty.path());
        // Without a stack of its own and without "other", PAM refuses rather than admits.
        const std::optional<LockOutcome> outcome = attempt(auth, rightPassword);
        QVERIFY(outcome.has_value());
        QVERIFY(*outcome != LockOutcome::success);
    }

    void promptCancelAndOverlap() {
        PamStacks stacks;
        PamOwnerAuthenticator auth(QStringLiteral("qm-permit"), stacks.dir.path());
        QList<LockOutcome> first, second;
        auth.authenticateOwner("a", [&](LockOutcome o) { first.append(o); });
        // A new attempt while the prompt waits closes the earlier one.
        auth.authenticateOwner("b", [&](LockOutcome o) { second.append(o); });
        QTRY_COMPARE_WITH_TIMEOUT(first, QList<LockOutcome>{LockOutcome::cancelled},
                                  QM_TEST_WAIT_MS);
        auth.cancelPrompt();
        QVERIFY(second.isEmpty()); // delivered later, never inside the call
        QTRY_COMPARE_WITH_TIMEOUT(second, QList<LockOutcome>{LockOutcome::cancelled},
                                  QM_TEST_WAIT_MS);

        // Answers without a waiting attempt go nowhere.
        auth.cancelPrompt();
        auth.submitPassword(rightPassword);
        QTest::qWait(50); // a quiet interval: an outcome would be delivered in it
        QCOMPARE(first.size() + second.size(), 2);
    }

    void pamResults_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<LockOutcome>("outcome");
        QTest::newRow("success") << int(PAM_SUCCESS) << LockOutcome::success;
        QTest::newRow("auth error") << int(PAM_AUTH_ERR) << LockOutcome::failed;
        QTest::newRow("max tries") << int(PAM_MAXTRIES) << LockOutcome::lockout;
        QTest::newRow("user unknown") << int(PAM_USER_UNKNOWN) << LockOutcome::unavailable;
        // A passing outage of the account service must not lift the cover.
        QTest::newRow("no auth info") << int(PAM_AUTHINFO_UNAVAIL) << LockOutcome::failed;
        QTest::newRow("conversation") << int(PAM_CONV_ERR) << LockOutcome::failed;
        QTest::newRow("system error") << int(PAM_SYSTEM_ERR) << LockOutcome::failed;
    }

    void pamResults() {
        QFETCH(int, code);
        QTEST(PamOwnerAuthenticator::outcomeFromPam(code), "outcome");
    }
};

QTEST_GUILESS_MAIN(TestPamOwnerAuthenticator)
#include "tst_pamownerauthenticator.moc"
