/*
 * Checks the models behind the connection checklist, the access-denied screen, the lock cover and
 * the password prompt, along with the header menu of the connection editor. Each test hands a
 * model its source, such as an editor, a store, a lock or an authenticator, changes that source
 * and reads the texts and flags the model derives. Server answers and authentication results are
 * supplied by hand through the rig and the fake authenticator, so a test can look at the state
 * while a request is still open. Signal spies show that models announce real changes and no more.
 */
#include "app/accessdeniedmodel.h"
#include "app/applock.h"
#include "app/checklistmodel.h"
#include "app/connectioneditor.h"
#include "app/lockcovermodel.h"
#include "app/passwordpromptmodel.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "ui/palette.h"

#include <QSignalSpy>
#include <QTest>

// Needed for these types to be used as test columns.
Q_DECLARE_METATYPE(ConnCheck)
Q_DECLARE_METATYPE(std::optional<LockOutcome>)

namespace {
// Collects one text field from every row, top to bottom, so a whole column can be compared at
// once. The field is chosen by a member pointer.
QStringList column(const CheckListModel& model, QString CheckListRow::*field) {
    QStringList out;
    for (const CheckListRow& row : model.rows())
        out.append(row.*field);
    return out;
}

// A lock switched on, in preferences of its own.
struct LockFixture {
    explicit LockFixture(const QString& biometry) : preferences(dir.filePath("lock.ini")) {
        auth.name = biometry;
        // Written before the lock is made, so that the lock finds the setting on from the start.
        preferences.setValue(AppLock::preferenceKey, true);
        lock = std::make_unique<AppLock>(auth, preferences);
    }

    // Activation runs the lock check, which asks at once.
    void activate() { lock->setScenePhase(ScenePhase::active); }

    // The order of these members matters. The preferences file lies in dir, so dir is built first;
    // the lock works with auth and preferences, so it comes last and is destroyed before them.
    QTemporaryDir dir;
    FakeOwnerAuthenticator auth;
    Preferences preferences;
    std::unique_ptr<AppLock> lock;
};
} // namespace

class TestScreenModels : public QObject {
    Q_OBJECT

private slots:
    void checkListRows_data();
    void checkListRows();
    void checkListFollowsEditor();
    void checkListChangesRowsInPlace();
    void accessDeniedExplanation_data();
    void accessDeniedExplanation();
    void accessDeniedRetryAsksAgain();
    void lockCoverButtons_data();
    void lockCoverButtons();
    void passwordPromptHandsOnAndCloses();
    void passwordPromptClosesWhenLockAttemptEnds();
    void headerChoiceByPosition();
};

// The three steps depend on each other: server, token, bot. A step that failed gets a cross, and
// the steps after it that could not be tried stay as dashed circles. A strong row of -1 means that
// no row stands out.
void TestScreenModels::checkListRows_data() {
    QTest::addColumn<ConnCheck>("check");
    QTest::addColumn<QStringList>("symbols");
    QTest::addColumn<QList<int>>("symbolTones");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<int>("strongRow");
    QTest::addColumn<QString>("error");

    const QString ok = QStringLiteral("checkmark.circle.fill");
    const QString no = QStringLiteral("xmark.circle.fill");
    const QString open = QStringLiteral("circle.dashed");
    // Symbols use Tone::muted, while the details are compared with Tone::mute further down; the
    // two names are not interchangeable here.
    const int pos = int(Tone::pos), neg = int(Tone::neg), mute = int(Tone::muted);

    QTest::newRow("accepted with bot")
        << ConnCheck{true, true, QStringLiteral("GC · ••1234"), std::nullopt}
        << QStringList{ok, ok, ok} << QList<int>{pos, pos, pos}
        << QStringList{"/api/data", "только чтение", "GC · ••1234"} << 2 << QString();
    // The token was accepted, so the missing bot is a finding of its own: a cross in the negative
    // tone, not an open step as after a refusal.
    QTest::newRow("accepted without bot")
        << ConnCheck{true, true, std::nullopt, std::nullopt} << QStringList{ok, ok, no}
        << QList<int>{pos, pos, neg} << QStringList{"/api/data", "только чтение", "—"} << -1
        << QString();
    QTest::newRow("refused") << ConnCheck{true, false, std::nullopt, QStringLiteral("401")}
                             << QStringList{ok, no, open} << QList<int>{pos, neg, mute}
                             << QStringList{"/api/data", "отклонён", "—"} << -1
                             << QStringLiteral("401");
    // Without an answer nothing is known about the token, so both later steps stay open and only
    // the first one fails.
    QTest::newRow("no answer") << ConnCheck{false, std::nullopt, std::nullopt,
                                            QStringLiteral("Нет сети")}
                               << QStringList{no, open, open} << QList<int>{neg, mute, mute}
                               << QStringList{"нет ответа", "—", "—"} << -1
                               << QStringLiteral("Нет сети");
}

void TestScreenModels::checkListRows() {
    QFETCH(ConnCheck, check);
    QFETCH(QStringList, symbols);
    QFETCH(QList<int>, symbolTones);
    QFETCH(QStringList, details);
    QFETCH(int, strongRow);
    QFETCH(QString, error);

    CheckListModel model;
    model.setCheck(check);
    QVERIFY(model.shown());
    QCOMPARE(model.rowModel()->rowCount(), 3);
    // The titles are the same for every result; only symbols, tones and details vary.
    QCOMPARE(column(model, &CheckListRow::title),
             (QStringList{"Сервер отвечает", "Токен принят", "Бот найден"}));
    QCOMPARE(column(model, &CheckListRow::symbol), symbols);
    QCOMPARE(column(model, &CheckListRow::detail), details);
    for (int row = 0; row < 3; ++row) {
        const CheckListRow& view = model.rows()[std::size_t(row)];
        QCOMPARE(view.symbolTone, symbolTones[row]);
        // Only the found bot's row is strong, and its detail then takes the primary tone. With -1
        // the comparison fails for every row.
        const bool strong = row == strongRow;
        QCOMPARE(view.strong, strong);
        QCOMPARE(view.detailTone, int(strong ? Tone::primary : Tone::mute));
    }
    QCOMPARE(model.hasError(), !error.isEmpty());
    QCOMPARE(model.error(), error);
}

// Follows one result from the editor into the list and out again: nothing before the check, three
// rows after the answer, nothing once the token is deleted.
void TestScreenModels::checkListFollowsEditor() {
    StoreRig rig;
    ConnectionEditor editor(*rig.settings, *rig.store, false, {}, [] {});
    CheckListModel model;
    model.setEditor(&editor);
    QVERIFY(!model.shown());
    QCOMPARE(model.rowModel()->rowCount(), 0);

    // A blank token field re-checks the stored token; the result arrives in the list.
    QSignalSpy inserted(model.rowModel(), &QAbstractItemModel::rowsInserted);
    editor.saveAndCheck();
    // The check sends its request later, so the test waits for it to be pending before it answers.
    QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    // A check still under way shows no rows; the list waits for the result.
    QVERIFY(!model.shown());
    QVERIFY(rig.answerStatus("/api/data", 401));
    QTRY_VERIFY_WITH_TIMEOUT(model.shown(), QM_TEST_WAIT_MS);
    // All three rows arrive in one insertion, so a view sees a single change and not three.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(column(model, &CheckListRow::detail), (QStringList{"/api/data", "отклонён", "—"}));
    QVERIFY(model.hasError());

    // Deleting the token removes the result.
    editor.deleteToken();
    QVERIFY(!model.shown());
    QCOMPARE(model.rowModel()->rowCount(), 0);

    // An editor that goes away leaves an empty list, not a dangling one.
    auto other = std::make_unique<ConnectionEditor>(*rig.settings, *rig.store, false,
                                                    std::function<void()>{}, [] {});
    model.setEditor(other.get());
    // The model still points at this editor when it is destroyed, and must drop the pointer by
    // itself.
    other.reset();
    QCOMPARE(model.editor(), nullptr);
}

void TestScreenModels::checkListChangesRowsInPlace() {
    CheckListModel model;
    // Starts from a refused token, so the rows are check mark, cross, dashed circle. The spies
    // come after this, so the first insertion is not counted.
    model.setCheck(ConnCheck::failed(APIError::unauthorized()));
    QSignalSpy changed(model.rowModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.rowModel(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(model.rowModel(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model.rowModel(), &QAbstractItemModel::rowsInserted);

    // Only the token's row tells a refusal from a server error: it alone is announced.
    model.setCheck(ConnCheck::failed(APIError::http(500)));
    QCOMPARE(changed.count(), 1);
    // The first two arguments of dataChanged are the first and last changed index. Both being row
    // 1 means that the range covers the token's row alone.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
    // A reset or a removal with a new insertion would also show the right rows, but a view would
    // have to rebuild them.
    QCOMPARE(reset.count() + removed.count() + inserted.count(), 0);
    QCOMPARE(model.rows()[1].symbol, QStringLiteral("circle.dashed"));

    // No result: the rows leave.
    model.setCheck(std::nullopt);
    // One removal signal covers all the rows that leave.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
}

// A 302 is explained as a login page served in place of the data, so it has its own text. For 500
// and 200 the text is empty.
void TestScreenModels::accessDeniedExplanation_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const QString cloudflare = QStringLiteral(
        "Доступ закрыт Cloudflare Access: сервер вернул страницу входа вместо данных.");
    QTest::newRow("401") << 401
                         << QStringLiteral("Сервер не принял токен (код 401). Токен мог быть "
                                           "заменён на ПК.");
    QTest::newRow("403") << 403
                         << QStringLiteral("Сервер запретил запрос (код 403). Если токен верный "
                                           "— доступ закрыт на краю (Cloudflare Access).");
    QTest::newRow("redirect") << 302 << cloudflare;
    // Not a refusal: the screen is going away and explains nothing.
    QTest::newRow("server error") << 500 << QString();
    QTest::newRow("answered") << 200 << QString();
}

void TestScreenModels::accessDeniedExplanation() {
    QFETCH(int, status);
    QFETCH(QString, text);
    StoreRig rig;
    AccessDeniedModel model;
    model.setStore(rig.store.get());
    // With a store but no refusal yet there is nothing to explain. The spy is attached after this
    // point and counts only what the answer brings.
    QCOMPARE(model.explanation(), QString());
    QSignalSpy changed(&model, &AccessDeniedModel::changed);
    rig.store->refreshData();
    QTRY_COMPARE_WITH_TIMEOUT(rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    if (status == 200)
        QVERIFY(rig.answer("/api/data", StoreRig::dayData()));
    else
        QVERIFY(rig.answerStatus("/api/data", status));
    // Brings the model up to date with the answer before its text is read.
    model.flush();
    QCOMPARE(model.explanation(), text);
    // Published only when the text changed.
    QCOMPARE(changed.count(), text.isEmpty() ? 0 : 1);
    // The hints do not depend on the answer: the same three keys are expected in every row.
    QCOMPARE(model.hintKeys(), (QStringList{"401", "403", "Cloudflare"}));
    QCOMPARE(model.hintValues().size(), 3);
}

void TestScreenModels::accessDeniedRetryAsksAgain() {
    StoreRig rig;
    AccessDeniedModel model;
    model.retry(); // without a store: nothing, no crash
    model.setStore(rig.store.get());
    // The rig may have sent requests already, so the retry is measured against this count.
    const int before = rig.sentCount("/api/data");
    model.retry();
    QTRY_COMPARE_WITH_TIMEOUT(rig.sentCount("/api/data"), before + 1, QM_TEST_WAIT_MS);
    QVERIFY(rig.sentCount("/api/position") >= 1);
}

// With a passcode alone there is one button and no second choice. With biometry, that comes first
// and the passcode second, until an attempt fails or is locked out; then the two swap and biometry
// is offered as a repeat. A cancelled attempt keeps the first order and gives no hint.
void TestScreenModels::lockCoverButtons_data() {
    QTest::addColumn<QString>("biometry");
    QTest::addColumn<std::optional<LockOutcome>>("outcome");
    QTest::addColumn<QString>("primary");
    QTest::addColumn<QString>("secondary");
    QTest::addColumn<QString>("hint");

    const QString passcode = QStringLiteral("Ввести код-пароль");
    QTest::newRow("passcode only") << QStringLiteral("код-пароль") << std::optional<LockOutcome>()
                                   << passcode << QString() << QString();
    QTest::newRow("passcode refused")
        << QStringLiteral("код-пароль") << std::optional(LockOutcome::failed) << passcode
        << QString() << QStringLiteral("Код-пароль не принят. Попробуйте ещё раз.");
    QTest::newRow("face id first") << QStringLiteral("Face ID") << std::optional<LockOutcome>()
                                   << QStringLiteral("Открыть · Face ID") << passcode << QString();
    QTest::newRow("face id failed")
        << QStringLiteral("Face ID") << std::optional(LockOutcome::failed) << passcode
        << QStringLiteral("Повторить Face ID")
        << QStringLiteral("Face ID не распознан. Можно ввести код-пароль этого iPhone.");
    QTest::newRow("touch id locked out")
        << QStringLiteral("Touch ID") << std::optional(LockOutcome::lockout) << passcode
        << QStringLiteral("Повторить Touch ID")
        << QStringLiteral("Touch ID временно заблокирован. Введите код-пароль iPhone.");
    QTest::newRow("cancel changes nothing")
        << QStringLiteral("Face ID") << std::optional(LockOutcome::cancelled)
        << QStringLiteral("Открыть · Face ID") << passcode << QString();
}

void TestScreenModels::lockCoverButtons() {
    QFETCH(QString, biometry);
    QFETCH(std::optional<LockOutcome>, outcome);
    QFETCH(QString, primary);
    QFETCH(QString, secondary);
    QFETCH(QString, hint);

    LockFixture f(biometry);
    LockCoverModel model;
    model.setLock(f.lock.get());
    model.setAuth(&f.auth);
    QCOMPARE(model.title(), QStringLiteral("Velmorra"));
    QCOMPARE(model.message(), QStringLiteral("Данные скрыты. Подтвердите, что это вы."));
    // Rows without an outcome check the cover before any attempt, so the lock is not activated for
    // them.
    if (outcome) {
        f.activate();
        QCOMPARE(f.auth.pendingCount(), 1);
        // Attached while the attempt is open, so it sees only the changes that its end causes.
        QSignalSpy changed(&model, &LockCoverModel::changed);
        f.auth.finish(*outcome);
        // The lock handles the outcome later, and the texts are read only after it is no longer
        // busy.
        QTRY_VERIFY_WITH_TIMEOUT(!f.lock->authBusy(), QM_TEST_WAIT_MS);
        QVERIFY(changed.count() >= 1);
    }
    QCOMPARE(model.primaryTitle(), primary);
    QCOMPARE(model.hasSecondary(), !secondary.isEmpty());
    QCOMPARE(model.secondaryTitle(), secondary);
    QCOMPARE(model.hasHint(), !hint.isEmpty());
    QCOMPARE(model.hint(), hint);

    // Every button starts the same attempt.
    model.authenticate();
    // Nothing was pending before the call: the earlier attempt, if there was one, has ended. The
    // count of 1 is therefore the new attempt.
    QCOMPARE(f.auth.pendingCount(), 1);
}

// Takes the prompt through its states: closed, open, checking and closed again. A password is
// passed on only in the open state, and the attempts before, during and after the check show that
// the others ignore it.
void TestScreenModels::passwordPromptHandsOnAndCloses() {
    FakeOwnerAuthenticator auth;
    PasswordPromptModel prompt;
    prompt.setAuth(&auth);
    QVERIFY(!prompt.isOpen());
    prompt.submit(QStringLiteral("early")); // nothing asked yet
    QVERIFY(auth.submitted.isEmpty());

    std::optional<LockOutcome> result;
    // The prompt is not opened directly. It watches the authenticator and opens when an attempt
    // starts, taking the reason from it.
    auth.authenticateOwner(QStringLiteral("Открыть данные бота"),
                           [&result](LockOutcome o) { result = o; });
    QVERIFY(prompt.isOpen());
    QCOMPARE(prompt.reason(), QStringLiteral("Открыть данные бота"));
    prompt.submit(QStringLiteral("hunter2"));
    QCOMPARE(auth.submitted, QStringList{"hunter2"});
    // The check takes seconds: the prompt stays and shows it running until the check ends.
    QVERIFY(prompt.isOpen());
    QVERIFY(prompt.checking());
    prompt.submit(QStringLiteral("again")); // checking: not handed on twice
    prompt.cancel();                        // nor cancelled under way
    QCOMPARE(auth.submitted.size(), 1);
    QVERIFY(prompt.checking());
    // The test decides when the check ends; until here the prompt has to stay in the checking
    // state.
    auth.finish(LockOutcome::failed);
    // The callback comes through the event loop, so the prompt is examined only after the result
    // is there.
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), QM_TEST_WAIT_MS);
    QVERIFY(!prompt.isOpen());
    QVERIFY(!prompt.checking());
    QCOMPARE(prompt.reason(), QString());
    prompt.submit(QStringLiteral("late")); // closed: nothing handed on
    QCOMPARE(auth.submitted.size(), 1);

    // Cancel ends the waiting attempt as cancelled.
    result.reset();
    auth.authenticateOwner(QStringLiteral("Включить блокировку"),
                           [&result](LockOutcome o) { result = o; });
    QVERIFY(prompt.isOpen());
    // No password was submitted this time, so cancel takes effect, unlike during the check above.
    prompt.cancel();
    QVERIFY(!prompt.isOpen());
    // The callback writes to the local result by reference, so the test waits for it before
    // returning.
    QTRY_COMPARE_WITH_TIMEOUT(result, std::optional(LockOutcome::cancelled), QM_TEST_WAIT_MS);
}

void TestScreenModels::passwordPromptClosesWhenLockAttemptEnds() {
    LockFixture f(QStringLiteral("код-пароль"));
    PasswordPromptModel prompt;
    prompt.setAuth(&f.auth);
    // The prompt gets the lock as well as the authenticator, so that it can tell the lock's own
    // attempt from others.
    prompt.setLock(f.lock.get());
    f.activate();
    QVERIFY(prompt.isOpen());
    // The attempt ended without the prompt (the app went away): the prompt goes with it.
    f.auth.finish(LockOutcome::success);
    QTRY_VERIFY_WITH_TIMEOUT(!prompt.isOpen(), QM_TEST_WAIT_MS);

    // A prompt for someone else's attempt stays while the lock changes.
    f.auth.authenticateOwner(QStringLiteral("Включить блокировку"), [](LockOutcome) {});
    QVERIFY(prompt.isOpen());
    // Leaving and returning makes the lock change state, which must not close a prompt that
    // belongs to another attempt.
    f.lock->setScenePhase(ScenePhase::inactive);
    f.lock->setScenePhase(ScenePhase::active);
    QVERIFY(prompt.isOpen());
}

void TestScreenModels::headerChoiceByPosition() {
    StoreRig rig;
    ConnectionEditor editor(*rig.settings, *rig.store, false, {}, [] {});
    QCOMPARE(editor.headerTitles(), (QStringList{"Authorization: Bearer", "X-Api-Token"}));
    QCOMPARE(editor.currentHeaderTitle(), QStringLiteral("Authorization: Bearer"));
    QSignalSpy header(&editor, &ConnectionEditor::headerChanged);
    // Kept for comparison: a new header must raise the revision by exactly one, and the root
    // controller answers each raise with a store reset.
    const int revision = rig.settings->revision();

    editor.chooseHeaderAt(1);
    QCOMPARE(rig.settings->tokenHeader(), TokenHeader::xApiToken);
    QCOMPARE(editor.currentHeaderTitle(), QStringLiteral("X-Api-Token"));
    QCOMPARE(header.count(), 1);
    QCOMPARE(rig.settings->revision(), revision + 1);

    // Positions outside the menu change nothing.
    editor.chooseHeaderAt(2);
    editor.chooseHeaderAt(-1);
    QCOMPARE(rig.settings->tokenHeader(), TokenHeader::xApiToken);
    QCOMPARE(rig.settings->revision(), revision + 1);
}

QTEST_MAIN(TestScreenModels)
#include "tst_screenmodels.moc"
