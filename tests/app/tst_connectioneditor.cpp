/*
 * Drives ConnectionEditor through saving, checking, deleting and pasting, with settings, keychain
 * and network replaced by StoreRig. A save writes the drafts to the settings, then a request to
 * /api/data tests the connection, and its reply decides the button title and the check result.
 * Settings changes are followed through the revision counter, which tells whether a new connection
 * was asked for. The last tests cover how a check result turns into three list rows and how the
 * token hint is coloured. Each test builds its own rig, so no state passes between them.
 */
#include "app/checklist.h"
#include "app/connectioneditor.h"
#include "client/preferences.h"
#include "storerig.h"

#include <QSignalSpy>
#include <QTest>

using OptBool = std::optional<bool>;
using OptText = std::optional<QString>;
Q_DECLARE_METATYPE(OptBool)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(ConnCheck)
Q_DECLARE_METATYPE(CheckList::Row)

namespace {
// The path the connection check requests; tests count and answer the check by it.
const QString data = QStringLiteral("/api/data");

// Needs at least one waiting request, so callers compare pendingCount() first.
std::optional<QByteArray> sentToken(const StoreRig& rig) {
    return headerValue(rig.pending(data).first().request.headers, "Authorization");
}
} // namespace

class TestConnectionEditor : public QObject {
    Q_OBJECT

private slots:
    void newTokenIsCheckedOnceStored();
    void blankFieldsRecheckStoredToken();
    void firstRunFinishesAfterAcceptedCheck();
    void refusedCheckKeepsSaving();
    void deleteToken();
    void saveDisabledWithoutToken_data();
    void saveDisabledWithoutToken();
    void pasteAndHeader();
    void checkOutlivesEditor();
    void checkRows_data();
    void checkRows();
    void hintIsEscapedStyledText();
};

// Follows a typed token from draft to keychain to request header. The address is stored at once,
// while the token has to be written to the keychain before the check may start.
void TestConnectionEditor::newTokenIsCheckedOnceStored() {
    StoreRig rig;
    ConnectionEditor editor(*rig.settings, *rig.store, false);
    // Fills the address field from the stored settings.
    editor.appear();
    QCOMPARE(editor.urlDraft(), QStringLiteral("https://dash.test"));
    const int revision = rig.settings->revision();

    editor.setUrlDraft(QStringLiteral(" dash2.test/\u200B "));
    editor.setTokenDraft(QStringLiteral("  new-tok\n"));
    editor.saveAndCheck();
    QCOMPARE(rig.settings->baseURL(), QStringLiteral("https://dash2.test"));
    QCOMPARE(editor.urlDraft(), QStringLiteral("https://dash2.test"));
    // The token draft is emptied on saving, so the secret does not stay in the field.
    QCOMPARE(editor.tokenDraft(), QString());
    QVERIFY(editor.checking());
    QVERIFY(editor.saveDisabled());
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Сохранить и проверить"));

    // The check goes out only once the keychain holds the new token, and carries it.
    QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount(data), 1, QM_TEST_WAIT_MS);
    QCOMPARE(sentToken(rig), QByteArray("Bearer new-tok"));
    // Address and token changed together, yet the revision rises by one only.
    QCOMPARE(rig.settings->revision(), revision + 1);
    QCOMPARE(rig.keychain.items[KeychainStore::Key::apiToken], QByteArray("new-tok"));

    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(!editor.checking());
    QCOMPARE(editor.check()->token, OptBool(true));
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Сохранено"));
    QVERIFY(!editor.saveDisabled());

    // Normal mode saves and checks again on the next tap.
    editor.saveAndCheck();
    QVERIFY(editor.checking());
    // Starting a check discards the previous result, so an old success is not shown while the new
    // one runs.
    QVERIFY(!editor.check());
    // The revision rises again although neither field has changed since the last save.
    QCOMPARE(rig.settings->revision(), revision + 2);
    QCOMPARE(rig.pendingCount(data), 1);
}

void TestConnectionEditor::blankFieldsRecheckStoredToken() {
    StoreRig rig;
    ConnectionEditor editor(*rig.settings, *rig.store, false);
    const int revision = rig.settings->revision();
    // A stored token is enough to allow saving with an empty token field.
    QVERIFY(!editor.saveDisabled());

    // An empty address never clears the stored one; the field shows it again.
    editor.setUrlDraft(QStringLiteral("   "));
    editor.setTokenDraft(QStringLiteral(" \n\t"));
    editor.saveAndCheck();
    QCOMPARE(rig.settings->baseURL(), QStringLiteral("https://dash.test"));
    QCOMPARE(editor.urlDraft(), QStringLiteral("https://dash.test"));
    QCOMPARE(rig.settings->revision(), revision + 1);
    // No wait is needed: without a new token there is no keychain write to hold the request back.
    QCOMPARE(rig.pendingCount(data), 1);
    QCOMPARE(sentToken(rig), QByteArray("Bearer tok"));
    QCOMPARE(rig.keychain.items[KeychainStore::Key::apiToken], QByteArray("tok"));
}

void TestConnectionEditor::firstRunFinishesAfterAcceptedCheck() {
    StoreRig rig;
    int done = 0;
    // The true flag selects first-run mode, and the callback counts how often onboarding finishes.
    ConnectionEditor editor(*rig.settings, *rig.store, true, [&] { ++done; });
    QCOMPARE(editor.navigationTitle(), QString());
    // Deleting is not offered in first-run mode, even though the rig already holds a token.
    QVERIFY(!editor.deleteShown());

    editor.setTokenDraft(QStringLiteral("first"));
    editor.saveAndCheck();
    QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount(data), 1, QM_TEST_WAIT_MS);
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Готово"));

    // Typing again asks for a new save and check.
    editor.setTokenDraft(QStringLiteral("x"));
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Сохранить и проверить"));
    editor.setTokenDraft(QString());
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Готово"));

    // "Готово" only finishes: an address edited after the check is not saved, nothing is sent.
    const int revision = rig.settings->revision();
    const int sent = rig.sentCount(data);
    editor.setUrlDraft(QStringLiteral("other.test"));
    editor.saveAndCheck();
    QCOMPARE(done, 1);
    QCOMPARE(rig.settings->baseURL(), QStringLiteral("https://dash.test"));
    QCOMPARE(rig.settings->revision(), revision);
    QCOMPARE(rig.sentCount(data), sent);
    QVERIFY(!editor.checking());
}

void TestConnectionEditor::refusedCheckKeepsSaving() {
    StoreRig rig;
    int done = 0;
    ConnectionEditor editor(*rig.settings, *rig.store, true, [&] { ++done; });
    editor.saveAndCheck();
    // A 401 is a definite no: the token state becomes false rather than staying unknown.
    QVERIFY(rig.answerStatus(data, 401));
    QCOMPARE(editor.check()->token, OptBool(false));
    QCOMPARE(editor.saveButtonTitle(), QStringLiteral("Сохранить и проверить"));
    // A refused token never finishes onboarding: the next tap checks again.
    editor.saveAndCheck();
    QCOMPARE(done, 0);
    QVERIFY(editor.checking());
}

void TestConnectionEditor::deleteToken() {
    StoreRig rig;
    int cleared = 0;
    // The empty fourth argument leaves out the finish callback; the fifth one runs when the token
    // is deleted.
    ConnectionEditor editor(*rig.settings, *rig.store, false, {}, [&] { ++cleared; });
    QVERIFY(editor.deleteShown());
    QCOMPARE(editor.tokenPlaceholder(), QStringLiteral("•••• сохранён — вставьте новый"));
    editor.saveAndCheck();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
    QVERIFY(editor.check());
    // Read after the save above, so the later comparison counts the deletion alone.
    const int revision = rig.settings->revision();
    editor.setUrlDraft(QStringLiteral("typed"));

    editor.deleteToken();
    QVERIFY(!editor.check());
    // The callback has already run when deleteToken() returns, before the wait for the token to
    // disappear.
    QCOMPARE(cleared, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.settings->hasToken(), QM_TEST_WAIT_MS);
    QCOMPARE(rig.settings->revision(), revision + 1);
    QVERIFY(!rig.keychain.items.contains(KeychainStore::Key::apiToken));
    // Deleting the token leaves an unsaved address draft alone.
    QCOMPARE(editor.urlDraft(), QStringLiteral("typed"));
    QCOMPARE(editor.tokenPlaceholder(), QStringLiteral("Вставьте токен"));
    QVERIFY(!editor.deleteShown());
    // With neither a stored nor a typed token there is nothing to check, so saving is blocked
    // until a character is typed.
    QVERIFY(editor.saveDisabled());
    editor.setTokenDraft(QStringLiteral("n"));
    QVERIFY(!editor.saveDisabled());
}

void TestConnectionEditor::saveDisabledWithoutToken_data() {
    QTest::addColumn<QString>("draft");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("empty") << QString() << true;
    // Blanks and line breaks are trimmed before the test for emptiness, so this draft counts as no
    // token.
    QTest::newRow("blanks and line breaks") << QStringLiteral(" \r\n\t ") << true;
    QTest::newRow("one character") << QStringLiteral(" x ") << false;
}

void TestConnectionEditor::saveDisabledWithoutToken() {
    QFETCH(QString, draft);
    QFETCH(bool, disabled);
    StoreRig rig;
    rig.keychain.items.clear();
    // A second settings store with its own preferences file reads the emptied keychain, so the
    // token the rig starts with plays no part. It is declared before the editor, which uses it by
    // reference and so must be destroyed first.
    SettingsStore settings(std::make_unique<Preferences>(rig.dir.filePath("p.ini")), rig.keychain);
    // Only after the keychain has loaded is it settled that no token exists.
    QTRY_VERIFY_WITH_TIMEOUT(settings.keychainLoaded(), QM_TEST_WAIT_MS);
    ConnectionEditor editor(settings, *rig.store, true);
    editor.setTokenDraft(draft);
    QCOMPARE(editor.saveDisabled(), disabled);
}

void TestConnectionEditor::pasteAndHeader() {
    StoreRig rig;
    ConnectionEditor editor(*rig.settings, *rig.store, false);
    editor.setTokenDraft(QStringLiteral("kept"));
    // A paste without text must not wipe what was typed.
    editor.pasteToken(std::nullopt);
    QCOMPARE(editor.tokenDraft(), QStringLiteral("kept"));
    // Only the ends are trimmed; an invisible character inside stays.
    editor.pasteToken(QStringLiteral("\n a\u200Bb \t"));
    QCOMPARE(editor.tokenDraft(), QStringLiteral("a\u200Bb"));

    // Choosing the header already chosen still asks for a new connection; no check starts.
    const int revision = rig.settings->revision();
    editor.chooseHeader(TokenHeader::authorizationBearer);
    QCOMPARE(rig.settings->revision(), revision + 1);
    // Changing the header is saved at once, without a call to saveAndCheck().
    editor.chooseHeader(TokenHeader::xApiToken);
    QCOMPARE(rig.settings->tokenHeader(), TokenHeader::xApiToken);
    QCOMPARE(rig.settings->revision(), revision + 2);
    QCOMPARE(rig.pendingCount(data), 0);
}

// The request belongs to the store and stays open when the editor is destroyed. The reply then
// arrives with no editor left, so the check's completion must not touch it; the test passes if the
// answer is delivered and nothing crashes.
void TestConnectionEditor::checkOutlivesEditor() {
    StoreRig rig;
    auto editor = std::make_unique<ConnectionEditor>(*rig.settings, *rig.store, false);
    editor->saveAndCheck();
    editor.reset();
    QVERIFY(rig.answer(data, StoreRig::dayData()));
}

// A row holds a title, a state, a detail text and a flag. The state has three values: true, false,
// and empty for a question the check could not settle.
void TestConnectionEditor::checkRows_data() {
    QTest::addColumn<ConnCheck>("check");
    QTest::addColumn<CheckList::Row>("server");
    QTest::addColumn<CheckList::Row>("token");
    QTest::addColumn<CheckList::Row>("bot");

    const QString none = QStringLiteral("—");
    const QString serverTitle = QStringLiteral("Сервер отвечает");
    const QString tokenTitle = QStringLiteral("Токен принят");
    const QString botTitle = QStringLiteral("Бот найден");
    const CheckList::Row serverUp{serverTitle, true, QStringLiteral("/api/data")};
    const CheckList::Row serverDown{serverTitle, false, QStringLiteral("нет ответа")};

    QTest::newRow("found") << ConnCheck{true, true, QStringLiteral("GC · ••1234"), {}} << serverUp
                           << CheckList::Row{tokenTitle, true, QStringLiteral("только чтение")}
                           << CheckList::Row{botTitle, true, QStringLiteral("GC · ••1234"), true};
    // Any bot text gives a true state, so even this message, which reports a missing journal, is
    // shown as found.
    QTest::newRow("journal missing")
        << ConnCheck{true, true, QStringLiteral("журнал не найден"), {}} << serverUp
        << CheckList::Row{tokenTitle, true, QStringLiteral("только чтение")}
        << CheckList::Row{botTitle, true, QStringLiteral("журнал не найден"), true};
    // The token was accepted, so a missing bot text is a real no: the state is false, not empty.
    QTest::newRow("accepted, no bot")
        << ConnCheck{true, true, {}, {}} << serverUp
        << CheckList::Row{tokenTitle, true, QStringLiteral("только чтение")}
        << CheckList::Row{botTitle, false, none};
    // A refusal is still a reply, so the server row stays true. The bot row is empty because it
    // was never reached.
    QTest::newRow("refused") << ConnCheck::failed(APIError::unauthorized()) << serverUp
                             << CheckList::Row{tokenTitle, false, QStringLiteral("отклонён")}
                             << CheckList::Row{botTitle, std::nullopt, none};
    // A 500 also proves that the server answers, but it says nothing about the token, so that row
    // stays open.
    QTest::newRow("http error") << ConnCheck::failed(APIError::http(500)) << serverUp
                                << CheckList::Row{tokenTitle, std::nullopt, none}
                                << CheckList::Row{botTitle, std::nullopt, none};
    // With no connection set up the server row is false and the two rows that depend on it stay
    // empty.
    QTest::newRow("not configured") << ConnCheck::notConfigured() << serverDown
                                    << CheckList::Row{tokenTitle, std::nullopt, none}
                                    << CheckList::Row{botTitle, std::nullopt, none};
}

void TestConnectionEditor::checkRows() {
    QFETCH(ConnCheck, check);
    QFETCH(CheckList::Row, server);
    QFETCH(CheckList::Row, token);
    QFETCH(CheckList::Row, bot);
    // The order is fixed as server, token, bot, and the comparisons below rely on it.
    const auto rows = CheckList::rows(check);
    QCOMPARE(rows[0], server);
    QCOMPARE(rows[1], token);
    QCOMPARE(rows[2], bot);
}

// The first colour goes to the sentence and the second to the file path, in three font runs. The
// whole string is compared, so a change in wording, in run order or in the lower-case hex of the
// colours fails the test.
void TestConnectionEditor::hintIsEscapedStyledText() {
    const QString hint =
        ConnectionEditor::hintRichText(QColor(0x11, 0x22, 0x33), QColor(0xAA, 0xBB, 0xCC));
    QCOMPARE(hint, QStringLiteral(
                       "<font color=\"#112233\">Вставьте read-only токен с ПК (файл </font>"
                       "<font color=\"#aabbcc\">secrets/app-readonly-token.txt</font>"
                       "<font color=\"#112233\">). Он хранится в Связке ключей iPhone.</font>"));
}

// No GUI application is created; QColor works without one, and the waiting macros need only the
// core event loop.
QTEST_GUILESS_MAIN(TestConnectionEditor)
#include "tst_connectioneditor.moc"
