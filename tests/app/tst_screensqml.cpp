// The shell's screens in an offscreen window over the application object: their texts appear
// and their buttons reach the editor, the store, the lock and the owner check.
#include "app/appcontext.h"
#include "app/applock.h"
#include "app/rootcontroller.h"
#include "client/keychainstore.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"
#include "tourseen.h"
#include "ui/kitfont.h"
#include "ui/theme.h"

#include "quickdriver.h"
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>

#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

// Drives the QML screens for onboarding, refused access, splash and lock in a real window and
// checks both what is drawn and what reaches the objects behind them. Each test builds a Screens,
// lets the root appear, brings the store into the state it needs through the rig's held requests,
// then shows one QML type and works it with mouse clicks and key presses. Results come back
// through the rig's keychain and request counts, the fake authenticator or the application object.
// The application instance and the theme's text ratio are process-wide, so Screens and a scope
// guard put them back before the next test.
Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// One application: the store rig, the owner check, preferences, the application object and a
// window with its own engine.
struct Screens {
    // The rig is built first because the preferences file is placed in its directory. The order of
    // the body matters as well: settings and store are final before AppContext is constructed over
    // references to them, and the instance is set before any QML is created.
    explicit Screens(bool withToken, bool lockOn = false)
        : rig(options()), preferences(rig.dir.filePath("app.ini")) {
        if (!withToken) {
            // A start without a token: settings read afresh from an empty keychain.
            rig.keychain.items.clear();
            // The dot matters: this destroys the store object, while rig.store->reset(), used
            // further down, calls the store's own method and keeps the object. The old store goes
            // before the settings it was made alongside are replaced, and a new one is made only
            // once the replacement is ready.
            rig.store.reset();
            // A separate ini file keeps values the rig may already have written out of this start,
            // so the missing token and the address set below are what the test begins with.
            rig.settings = std::make_unique<SettingsStore>(
                std::make_unique<Preferences>(rig.dir.filePath("fresh.ini")), rig.keychain);
            // The onboarding test later expects exactly this address in the editor's address
            // field.
            rig.settings->setBaseURL(QStringLiteral("https://dash.test"));
            rig.store = rig.makeStore();
        }
        // Both preferences, the lock switch and the tour mark, are written before AppContext is
        // constructed over them, so it never runs with the values from before.
        preferences.setValue(AppLock::preferenceKey, lockOn);
        markTourSeen(preferences);
        context = std::make_unique<AppContext>(*rig.settings, *rig.store, auth, preferences);
        AppContext::setInstance(context.get());
        // The module is linked in statically through the plugin import above, so its QML is looked
        // up in the resources rather than in a directory on disk.
        engine.addImportPath(QStringLiteral("qrc:/"));
        KitFont::install();
        window.resize(390, 844);
    }

    // The item goes first, while the engine, the window and the application object it may be bound
    // to are still alive. The members then fall in reverse order of declaration: window, engine,
    // context, and the rig last.
    ~Screens() {
        delete item;
        // The instance is a plain pointer to what context owns, so it is cleared before that
        // member is destroyed and nothing can pick up a dangling one.
        AppContext::setInstance(nullptr);
    }

    // Static because the initializer list calls it to build the rig, when no member of Screens
    // exists yet.
    static StoreRig::Options options() {
        StoreRig::Options o;
        o.begin = false; // the root's appearance begins the store
        return o;
    }

    // Waits for the keychain, then lets the root appear: the store begins and the route is set.
    void appear() {
        // The keychain is read asynchronously. The route depends on whether there is a token, so
        // the root must not appear until that answer is in.
        QTRY_VERIFY_WITH_TIMEOUT(rig.settings->keychainLoaded(), QM_TEST_WAIT_MS);
        context->rootAppeared();
    }

    // Shows `type` filling the window.
    QQuickItem* show(const QByteArray& type, QSize size = QSize(390, 844)) {
        QQmlComponent component(&engine);
        // A bare type name gets an empty body, so "SplashOverlay" becomes "SplashOverlay {}". Text
        // that already has a brace, such as "LockCover { lock: App.lock }", is used as it stands,
        // which lets a test set properties at creation.
        const QByteArray body = type.contains('{') ? type : type + " {}";
        component.setData("import QtQuick\nimport Quillowmarsten\n" + body + "\n", QUrl());
        // The result is null both when creation fails and when the root object is not a
        // QQuickItem. The caller's QVERIFY around show() turns either into a failed test.
        item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning() << component.errors();
            return nullptr;
        }
        // This sets only the visual parent, not an owner, so the destructor of Screens still has
        // to delete the item. Nothing anchors the item to the window either, which is why both are
        // given the size below.
        item->setParentItem(window.contentItem());
        window.resize(size);
        item->setSize(size);
        window.show();
        // A null return here still leaves item set, so the destructor cleans up even when the
        // window never gets exposed.
        if (!QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS))
            return nullptr;
        return item;
    }

    // The declaration order is part of the design: preferences needs the rig's directory, and
    // context holds on to the settings, store, authenticator and preferences, so it is declared
    // after them and destroyed before them.
    StoreRig rig;
    FakeOwnerAuthenticator auth;
    Preferences preferences;
    std::unique_ptr<AppContext> context;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* item = nullptr;
};

// Gives null when no such item exists, and may give one that is hidden. Tests rely on the
// difference: !find() demands that the item was never created or is gone, while !shown() is also
// content with one that exists but is invisible.
QQuickItem* find(QQuickWindow& window, const QString& name) {
    return QuickDriver::findAny(window.contentItem(), name);
}

// isVisible() takes hidden ancestors into account, but says nothing about whether the item lies
// inside the window. Position is checked separately, by reveal() or by comparing scene rectangles.
bool shown(QQuickWindow& window, const QString& name) {
    QQuickItem* found = find(window, name);
    return found && found->isVisible();
}

// The texts on screen now.
QStringList visibleTexts(QQuickWindow& window) {
    return QuickDriver::visibleTexts(window.contentItem());
}

// QVERIFY leaves the enclosing function by a plain return, so helpers that use it must return
// void.
void click(QQuickWindow& window, QQuickItem* target) {
    QVERIFY(target);
    // Layouts place their items at the next polish; a click before it would miss.
    QVERIFY(QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS));
    QVERIFY(target->isVisible());
    // The point is the item's centre in window coordinates. For a button 54 high whose bottom edge
    // is at 828, the top is 774 and the click lands at y = 801. An item scrolled out of the window
    // would be missed, so such a one needs reveal() first.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

void click(QQuickWindow& window, const QString& name) {
    click(window, find(window, name));
}

// Focuses the field by a click and types into it.
void type(QQuickWindow& window, const QString& field, const QString& text) {
    click(window, field);
    // Key events sent to the window go to whichever item has active focus, so typing before the
    // field has it would lose the first characters or put them elsewhere.
    QTRY_VERIFY_WITH_TIMEOUT(find(window, field)->hasActiveFocus(), QM_TEST_WAIT_MS);
    // toLatin1() yields 0 for a character outside Latin-1, so the text passed in has to stay
    // within that set.
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
}

// Scrolls every page holding the item until it is in view, as a person would; whether the
// whole item then lies inside the window.
bool reveal(QQuickWindow& window, QQuickItem* item) {
    // Pages lay out at the next polish: scroll by where things will be.
    if (!item || !QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS))
        return false;
    // Goes from the innermost scrolling page outwards. Setting contentY moves the content at once,
    // so the next page out measures the item where the inner scroll has already put it.
    for (QQuickItem* page = item->parentItem(); page; page = page->parentItem()) {
        // The check goes by class name because the C++ type is private to Qt Quick. Types derived
        // from it match too.
        if (!page->inherits("QQuickFlickable"))
            continue;
        // Positions are taken relative to the content item because contentY counts in the same
        // coordinates, which makes the two directly comparable.
        auto* content = page->property("contentItem").value<QQuickItem*>();
        const QRectF box =
            item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double top = page->property("contentY").toDouble();
        // Content shorter than its page would give a negative limit. Zero keeps the range valid
        // for std::clamp, whose lower bound must not exceed the upper.
        const double maxTop =
            std::max(0.0, page->property("contentHeight").toDouble() - page->height());
        // Scrolls no further than needed. With a page 480 high at contentY 0 and an item at
        // 600..654, wanted becomes 654 - 480 = 174. An item taller than the page, say 100..700,
        // first gives 220, and then its top at 100 wins, so the start of the item is what shows.
        double wanted = top;
        if (box.bottom() > top + page->height())
            wanted = box.bottom() - page->height();
        if (box.top() < wanted)
            wanted = box.top();
        page->setProperty("contentY", std::clamp(wanted, 0.0, maxTop));
    }
    if (!QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS))
        return false;
    // Measured afresh after scrolling, since a clamped scroll may have stopped short. The half
    // pixel on each side absorbs fractional layout positions.
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(QPointF(0, 0), QSizeF(window.size()))
        .adjusted(-0.5, -0.5, 0.5, 0.5)
        .contains(box);
}

// A missing button gives an empty string, so a QCOMPARE on the title fails with a readable message
// instead of dereferencing null.
QString title(QQuickWindow& window, const QString& button) {
    QQuickItem* found = find(window, button);
    return found ? found->property("title").toString() : QString();
}

// Draws at this text ratio until the returned guard goes, then at the usual one.
[[nodiscard]] auto textRatioFor(double ratio) {
    // The theme is one object shared by the whole process. The guard resets it even when a failed
    // QVERIFY returns from the test early, and [[nodiscard]] is there because a dropped guard
    // would reset the ratio at once.
    Theme::instance()->setTextRatio(ratio);
    return qScopeGuard([] { Theme::instance()->setTextRatio(1); });
}

} // namespace

// Qt Test runs the private slots in order of declaration and pairs each slot with the one of the
// same name ending in _data, calling it once for every row. Renaming one of a pair without the
// other cuts the test off from its rows.
class TestScreensQml : public QObject {
    Q_OBJECT

private slots:
    void onboardingConnectsAndFinishes();
    void onboardingBackDropsDrafts();
    void welcomeButtonOnScreenFromTheStart_data();
    void welcomeButtonOnScreenFromTheStart();
    void accessDeniedExplainsAndOffersWaysOut();
    void accessDeniedActionsOnScreenFromTheStart_data();
    void accessDeniedActionsOnScreenFromTheStart();
    void tokenSheetHeaderChoicesOpenInView_data();
    void tokenSheetHeaderChoicesOpenInView();
    void splashOfflineRetries();
    void splashOfflineContinuesWithSavedData();
    void splashButtonsOnScreenInASmallWindow_data();
    void splashButtonsOnScreenInASmallWindow();
    void lockPromptSubmitsThroughAuthenticator();
    void actionsReachableInTheSmallestWindow_data();
    void actionsReachableInTheSmallestWindow();
    void escapeClosesTheTopmostLayer();
};

// Walks the first run from end to end: welcome page, editor, saving, the check against the
// dashboard, and finishing. The route is compared at the start, after the check and after the last
// click, to show that only the last click leaves onboarding.
void TestScreensQml::onboardingConnectsAndFinishes() {
    Screens s(false);
    s.appear();
    QCOMPARE(s.context->root()->screen(), RootView::Screen::onboarding);
    QVERIFY(s.show("OnboardingView"));
    QQuickWindow& w = s.window;

    const QStringList welcome = visibleTexts(w);
    for (const char* text : {"Velmorra", "Всё главное за 2 секунды", "Сделки и сигналы", "Рынок"})
        QVERIFY2(welcome.contains(QString::fromUtf8(text)), text);
    QCOMPARE(title(w, "onboardingConnectButton"), QStringLiteral("Подключить"));
    // The editor is created on demand, so at this point the field must not exist at all, not
    // merely be hidden.
    QVERIFY(!find(w, "connectionTokenField"));

    click(w, "onboardingConnectButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    QVERIFY(!shown(w, "onboardingWelcome"));
    QVERIFY(visibleTexts(w).contains(QStringLiteral("Назад")));
    // First run: no header choice, no delete button; nothing to save without a token.
    QVERIFY(!shown(w, "connectionHeaderRow"));
    QVERIFY(!shown(w, "connectionDeleteButton"));
    QVERIFY(!find(w, "connectionSaveButton")->isEnabled());
    QCOMPARE(find(w, "connectionAddressField")->property("text").toString(),
             QStringLiteral("https://dash.test"));

    // The token is typed masked, trimmed when saved, and the field empties.
    type(w, "connectionTokenField", QStringLiteral(" secret-tok "));
    QQuickItem* token = find(w, "connectionTokenField");
    QCOMPARE(token->property("echoMode").toInt(), 2); // TextInput.Password
    // displayText is what the field draws. The typed text itself stays readable in the text
    // property, so checking that one would say nothing about masking.
    QVERIFY(!token->property("displayText").toString().contains(QStringLiteral("secret")));
    QTRY_VERIFY_WITH_TIMEOUT(find(w, "connectionSaveButton")->isEnabled(), QM_TEST_WAIT_MS);
    QCOMPARE(title(w, "connectionSaveButton"), QStringLiteral("Сохранить и проверить"));
    click(w, "connectionSaveButton");
    // Saving reaches the keychain asynchronously, so the entry is awaited before at() reads it;
    // at() throws for a missing key.
    QTRY_VERIFY_WITH_TIMEOUT(s.rig.keychain.items.count(KeychainStore::Key::apiToken),
                             QM_TEST_WAIT_MS);
    QCOMPARE(s.rig.keychain.items.at(KeychainStore::Key::apiToken), QByteArray("secret-tok"));
    QCOMPARE(token->property("text").toString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionChecking"), QM_TEST_WAIT_MS);
    // The rig holds the request until the test answers it, which keeps the checking state on
    // screen long enough to be observed.
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);

    QVERIFY(s.rig.answer("/api/data", StoreRig::dayData()));
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionCheckList"), QM_TEST_WAIT_MS);
    QVERIFY(!shown(w, "connectionChecking"));
    const QStringList checked = visibleTexts(w);
    for (const char* text : {"ПРОВЕРКА", "Сервер отвечает", "только чтение", "Бот найден"})
        QVERIFY2(checked.contains(QString::fromUtf8(text)), text);

    // "Готово" only finishes: the route leaves onboarding, nothing more is sent.
    QTRY_COMPARE_WITH_TIMEOUT(title(w, "connectionSaveButton"), QStringLiteral("Готово"),
                              QM_TEST_WAIT_MS);
    QCOMPARE(s.context->root()->screen(), RootView::Screen::onboarding);
    // Counted only after the button has changed its title, so the request made by the check itself
    // is already included and any increase would come from the finishing click.
    const int sent = s.rig.sentCount("/api/data");
    click(w, "connectionSaveButton");
    QTRY_COMPARE_WITH_TIMEOUT(s.context->root()->screen(), RootView::Screen::tabs, QM_TEST_WAIT_MS);
    QCOMPARE(s.rig.sentCount("/api/data"), sent);
}

// Types a token without saving, goes back and opens the editor again: the field must be empty, the
// save button disabled and the keychain untouched.
void TestScreensQml::onboardingBackDropsDrafts() {
    Screens s(false);
    s.appear();
    QVERIFY(s.show("OnboardingView"));
    QQuickWindow& w = s.window;
    click(w, "onboardingConnectButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    type(w, "connectionTokenField", QStringLiteral("draft"));
    QTRY_VERIFY_WITH_TIMEOUT(find(w, "connectionSaveButton")->isEnabled(), QM_TEST_WAIT_MS);

    click(w, "onboardingBackButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "onboardingWelcome"), QM_TEST_WAIT_MS);
    // Waits for the editor to be destroyed, not just hidden. An editor kept alive could bring the
    // draft back when it is opened again.
    QTRY_VERIFY_WITH_TIMEOUT(!find(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    click(w, "onboardingConnectButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    QCOMPARE(find(w, "connectionTokenField")->property("text").toString(), QString());
    QVERIFY(!find(w, "connectionSaveButton")->isEnabled());
    QVERIFY(s.rig.keychain.items.empty());
}

void TestScreensQml::welcomeButtonOnScreenFromTheStart_data() {
    QTest::addColumn<QSize>("size");
    // QFETCH and the row operator check types strictly, so ratios are written as 1.0: a plain 1
    // would be an int and would not match the column.
    QTest::addColumn<double>("ratio");
    QTest::newRow("smallest phone") << QSize(320, 568) << 1.0;
    QTest::newRow("smallest phone, largest text") << QSize(320, 568) << 1.35;
    QTest::newRow("shorter still, largest text") << QSize(320, 480) << 1.35;
    QTest::newRow("phone") << QSize(390, 844) << 1.0;
}

// "Подключить" lies whole in the window as the page opens, at the bottom, without scrolling;
// texts that need more height scroll above it instead of under it.
void TestScreensQml::welcomeButtonOnScreenFromTheStart() {
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    // Declared before Screens so that it is destroyed after it: the QML is created at this ratio
    // and is gone again before the ratio returns to 1.
    const auto resetRatio = textRatioFor(ratio);

    Screens s(false);
    s.appear();
    QVERIFY(s.show("OnboardingView", size));
    QQuickWindow& w = s.window;
    QVERIFY(QQuickTest::qWaitForPolish(&w, QM_TEST_WAIT_MS));

    QQuickItem* button = find(w, "onboardingConnectButton");
    QVERIFY(button && button->isVisible());
    const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    QVERIFY2(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box),
             qPrintable(QStringLiteral("button at %1..%2").arg(box.top()).arg(box.bottom())));
    // The position is exact, not just inside the window: in a window 568 high the bottom edge is
    // at 552 and the top at 498. The height of 54 holds for the largest text ratio too.
    QCOMPARE(box.bottom(), size.height() - 16.0);
    QCOMPARE(box.height(), 54.0);

    QQuickItem* texts = find(w, "onboardingWelcomeTexts");
    QVERIFY(texts);
    // Compares the visible frame of the scrolling texts, not their content, so long texts may
    // overflow inside the frame but the frame itself must end above the button.
    QVERIFY(texts->mapRectToScene(QRectF(0, 0, texts->width(), texts->height())).bottom() <=
            box.top());
    QCOMPARE(texts->property("contentY").toDouble(), 0.0);

    click(w, button);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
}

// Brings about a refusal with a 401, then tries both ways out: retrying, and entering a new token
// in the sheet. The sheet part also covers taps leaking through to the page, the header menu, and
// closing by a tap outside.
void TestScreensQml::accessDeniedExplainsAndOffersWaysOut() {
    Screens s(true);
    s.appear();
    s.rig.store->refreshData();
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    QVERIFY(s.rig.answerStatus("/api/data", 401));
    QTRY_COMPARE_WITH_TIMEOUT(s.context->root()->screen(), RootView::Screen::accessDenied,
                              QM_TEST_WAIT_MS);
    QVERIFY(s.show("AccessDeniedView"));
    QQuickWindow& w = s.window;

    const QStringList texts = visibleTexts(w);
    QVERIFY(texts.contains(QStringLiteral("Доступ не разрешён")));
    QVERIFY(texts.contains(
        QStringLiteral("Сервер не принял токен (код 401). Токен мог быть заменён на ПК.")));
    for (const char* text : {"401", "неверный токен — вставьте новый", "Cloudflare"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QCOMPARE(title(w, "accessDeniedNewToken"), QStringLiteral("Ввести новый токен"));

    // Retry asks the dashboard again; the screen stays.
    const int sent = s.rig.sentCount("/api/data");
    click(w, "accessDeniedRetry");
    // Exactly one more request: a retry that sent two would fail here.
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.sentCount("/api/data"), sent + 1, QM_TEST_WAIT_MS);

    // A new token: the ordinary editor in a sheet, with its delete button and header choice.
    QVERIFY(!shown(w, "tokenSheet"));
    click(w, "accessDeniedNewToken");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "tokenSheet"), QM_TEST_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    // With a token already stored the editor offers deletion and the header choice, both of which
    // the first run must hide.
    QVERIFY(shown(w, "connectionDeleteButton"));
    QVERIFY(shown(w, "connectionHeaderRow"));
    QVERIFY(visibleTexts(w).contains(QStringLiteral("Токен и адрес")));
    QVERIFY(visibleTexts(w).contains(QStringLiteral("•••• сохранён — вставьте новый")));

    // Taps on the sheet reach nothing of the page beneath: a tap-counting item lies under the
    // sheet over the whole page, as the page's buttons do, and the editor's own buttons (tap
    // handlers of their own, which once let the release through) and its text are tapped.
    QQmlComponent probeType(&s.engine);
    probeType.setData("import QtQuick\nItem { property int taps: 0; "
                      "TapHandler { onTapped: parent.taps++ } }\n",
                      QUrl());
    std::unique_ptr<QQuickItem> probe(qobject_cast<QQuickItem*>(probeType.create()));
    QVERIFY(probe);
    probe->setParentItem(s.item);
    // A negative z puts the probe beneath the page's other children, so it takes no taps meant for
    // them and sees only what passes through everything above.
    probe->setZ(-1);
    probe->setSize(s.item->size());
    for (const char* name :
         {"connectionPasteButton", "connectionHeaderRow", "connectionTokenField"})
        click(w, name); // delivered before it returns: a tap that got through is counted
    QCOMPARE(probe->property("taps").toInt(), 0);
    QVERIFY(shown(w, "tokenSheet"));
    // Removed before the steps that follow, so the probe takes no part in the menu and closing
    // checks.
    probe.reset();

    // The header menu lists both forms; choosing one saves it.
    click(w, "connectionHeaderTitle");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionHeaderChoice1"), QM_TEST_WAIT_MS);
    click(w, "connectionHeaderChoice1");
    // The choices are numbered from zero, so Choice1 is the second of the two. The setting and the
    // title in the editor are both awaited, since the choice has to reach storage and come back to
    // the screen.
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.settings->tokenHeader(), TokenHeader::xApiToken,
                              QM_TEST_WAIT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(find(w, "connectionHeaderTitle")->property("text").toString(),
                              QStringLiteral("X-Api-Token"), QM_TEST_WAIT_MS);

    // Tapping the dimmed strip above closes the sheet and its editor.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(195, 20));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "tokenSheet"), QM_TEST_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!find(w, "connectionTokenField"), QM_TEST_WAIT_MS);
}

// Covers the offline panel when nothing has been saved: no way to continue, but a retry and a way
// to the connection editor.
void TestScreensQml::splashOfflineRetries() {
    Screens s(true);
    s.appear();
    QVERIFY(s.show("SplashOverlay"));
    QQuickWindow& w = s.window;
    QVERIFY(s.item->isVisible());
    QVERIFY(shown(w, "splashProgress"));
    QCOMPARE(find(w, "splashName")->property("text").toString(), QStringLiteral("Velmorra"));

    // A failure before any day data: the offline panel without saved data.
    s.rig.store->refreshData();
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    // Fails the request with no HTTP answer at all, unlike answerStatus(), which leads to the
    // access screen instead of the offline panel.
    QVERIFY(s.rig.failNetwork("/api/data"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "splashOffline"), QM_TEST_WAIT_MS);
    QVERIFY(!shown(w, "splashProgress"));
    QVERIFY(visibleTexts(w).contains(QStringLiteral("Нет связи с дашбордом")));
    QVERIFY(!shown(w, "splashContinue"));
    QCOMPARE(title(w, "splashRetry"), QStringLiteral("Повторить"));

    // Without saved data a wrong address is no dead end: the connection editor opens over the
    // splash with the server it failed on, and closes again.
    QCOMPARE(title(w, "splashConnection"), QStringLiteral("Настройки подключения"));
    click(w, "splashConnection");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "tokenSheet"), QM_TEST_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
    QCOMPARE(find(w, "connectionAddressField")->property("text").toString(),
             s.rig.settings->baseURL());
    // The same spot as in the access test: 195 is half of the default width of 390, and 20 from
    // the top lies above the sheet. With another window size the point would need to be chosen
    // anew.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(195, 20));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "tokenSheet"), QM_TEST_WAIT_MS);

    // Retry: back to loading at once, and the dashboard is asked again.
    const int sent = s.rig.sentCount("/api/data");
    click(w, "splashRetry");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "splashProgress"), QM_TEST_WAIT_MS);
    QVERIFY(!shown(w, "splashOffline"));
    QTRY_VERIFY_WITH_TIMEOUT(s.rig.sentCount("/api/data") > sent, QM_TEST_WAIT_MS);
}

// First makes one successful connection so that there is something to save, then resets the store
// and lets the next connection fail, which is when the panel can offer the saved data.
void TestScreensQml::splashOfflineContinuesWithSavedData() {
    Screens s(true);
    s.appear();
    // A first connection leaves saved data; the next one starts from them.
    s.rig.store->refreshData();
    s.rig.store->pollPosition();
    QVERIFY(s.rig.answer("/api/data", StoreRig::dayData()));
    QVERIFY(s.rig.answer("/api/position", StoreRig::positionJson(0)));
    // The cache works in the background. It has to be finished before the reset, or the store
    // could start again without the data just received.
    s.rig.cache->waitForDone();
    s.rig.store->reset();
    // Guards the premise of the test: without a saved time the panel would take its other form and
    // the checks below would fail for a misleading reason.
    QVERIFY(s.rig.store->cachedAt());

    QVERIFY(s.show("SplashOverlay"));
    QQuickWindow& w = s.window;
    QVERIFY(s.item->isVisible());
    s.rig.store->refreshData();
    QTRY_VERIFY_WITH_TIMEOUT(s.rig.pendingCount("/api/data") >= 1, QM_TEST_WAIT_MS);
    QVERIFY(s.rig.failNetwork("/api/data"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "splashOffline"), QM_TEST_WAIT_MS);

    // The saved data's time in Tashkent; continuing is the primary way, retry the second.
    QCOMPARE(find(w, "splashOfflineInfo")->property("text").toString(),
             QStringLiteral("Есть данные от 01.05 15:00\u00a0Ташкент"));
    QVERIFY(shown(w, "splashContinue"));
    QCOMPARE(title(w, "splashContinue"), QStringLiteral("Продолжить с сохранёнными"));
    QVERIFY(!shown(w, "splashConnection"));
    QQuickItem* cont = find(w, "splashContinue");
    QQuickItem* retry = find(w, "splashRetry");
    // The origins are compared in scene coordinates, where a smaller y is higher up, so continuing
    // must stand above the retry.
    QVERIFY(cont->mapToScene({}).y() < retry->mapToScene({}).y());
    QVERIFY(cont->property("color").value<QColor>() != retry->property("color").value<QColor>());

    click(w, "splashContinue");
    // The overlay hides itself and the object stays alive, so reading it through s.item remains
    // valid.
    QTRY_VERIFY_WITH_TIMEOUT(!s.item->isVisible(), QM_TEST_WAIT_MS);
}

void TestScreensQml::splashButtonsOnScreenInASmallWindow_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved data") << 1.0 << true;
    QTest::newRow("saved data, largest text") << 1.35 << true;
    QTest::newRow("no saved data") << 1.0 << false;
    QTest::newRow("no saved data, largest text") << 1.35 << false;
}

// On the smallest phone the offline panel's buttons lie in the window as it opens, without
// scrolling: the gaps around the brand give way.
void TestScreensQml::splashButtonsOnScreenInASmallWindow() {
    QFETCH(double, ratio);
    QFETCH(bool, saved);
    const auto resetRatio = textRatioFor(ratio);

    Screens s(true);
    s.appear();
    // The same preparation as in the test above. It decides which pair of buttons the panel shows,
    // and so which pair is measured below.
    if (saved) {
        s.rig.store->refreshData();
        s.rig.store->pollPosition();
        QVERIFY(s.rig.answer("/api/data", StoreRig::dayData()));
        QVERIFY(s.rig.answer("/api/position", StoreRig::positionJson(0)));
        s.rig.cache->waitForDone();
        s.rig.store->reset();
    }
    QVERIFY(s.show("SplashOverlay", QSize(320, 568)));
    QQuickWindow& w = s.window;
    s.rig.store->refreshData();
    QTRY_VERIFY_WITH_TIMEOUT(s.rig.pendingCount("/api/data") >= 1, QM_TEST_WAIT_MS);
    QVERIFY(s.rig.failNetwork("/api/data"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "splashOffline"), QM_TEST_WAIT_MS);
    QVERIFY(QQuickTest::qWaitForPolish(&w, QM_TEST_WAIT_MS));

    const QRectF window = QRectF(0, 0, 320, 568).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QStringList buttons = saved ? QStringList{"splashContinue", "splashRetry"}
                                      : QStringList{"splashRetry", "splashConnection"};
    for (const QString& name : buttons) {
        QQuickItem* button = find(w, name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(window.contains(box),
                 qPrintable(name + QStringLiteral(" at %1..%2").arg(box.top()).arg(box.bottom())));
    }
    // The brand stays whole above the panel.
    QQuickItem* name = find(w, "splashName");
    // Only the upper edge is checked: the shrinking gaps must not push the name out of the top of
    // the window.
    QVERIFY(name->mapToScene({}).y() >= 0);
}

// Follows two attempts to unlock, one started by activation and refused, one started by the button
// and cancelled, and checks after each that no password stays in the field. The cover must still
// be up at the end.
void TestScreensQml::lockPromptSubmitsThroughAuthenticator() {
    Screens s(true, true);
    s.appear();
    QVERIFY(s.show("LockCover { lock: App.lock }"));
    QQuickWindow& w = s.window;
    QStringList texts = visibleTexts(w);
    QVERIFY(texts.contains(QStringLiteral("Velmorra")));
    QVERIFY(texts.contains(QStringLiteral("Данные скрыты. Подтвердите, что это\u00A0вы.")));
    QCOMPARE(title(w, "lockButton"), QStringLiteral("Ввести код-пароль"));
    QVERIFY(!shown(w, "lockSecondaryButton"));
    QVERIFY(!shown(w, "ownerPasswordPrompt"));

    // Activation asks for the password through our prompt.
    s.context->setScenePhase(ScenePhase::active);
    // Compared without waiting, so the request to the authenticator has to be made within the
    // setScenePhase() call itself.
    QCOMPARE(s.auth.pendingCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "lockPasswordField"), QM_TEST_WAIT_MS);
    QVERIFY(visibleTexts(w).contains(QStringLiteral("Открыть данные бота")));
    type(w, "lockPasswordField", QStringLiteral("hunter2"));
    QCOMPARE(find(w, "lockPasswordField")->property("echoMode").toInt(), 2);
    click(w, "lockPasswordSubmit");
    QCOMPARE(s.auth.submitted, QStringList{QStringLiteral("hunter2")});
    QCOMPARE(find(w, "lockPasswordField")->property("text").toString(), QString());
    // The prompt stays, saying the check runs, until the check ends.
    QVERIFY(shown(w, "ownerPasswordPrompt"));

    // A refused password: the hint shows, the button asks again, cancel ends that attempt.
    s.auth.finish(LockOutcome::failed);
    QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "ownerPasswordPrompt"), QM_TEST_WAIT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "lockHint"), QM_TEST_WAIT_MS);
    QCOMPARE(find(w, "lockHint")->property("text").toString(),
             QStringLiteral("Код-пароль не принят. Попробуйте ещё\u00A0раз."));
    click(w, "lockButton");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "ownerPasswordPrompt"), QM_TEST_WAIT_MS);
    // The authenticator records one reason per request: the first came from activation, the second
    // from the button.
    QCOMPARE(s.auth.reasons.size(), 2);
    type(w, "lockPasswordField", QStringLiteral("half"));
    click(w, "lockPasswordCancel");
    QTRY_VERIFY_WITH_TIMEOUT(!s.context->lock()->authBusy(), QM_TEST_WAIT_MS);
    QVERIFY(!shown(w, "ownerPasswordPrompt"));
    QCOMPARE(find(w, "lockPasswordField")->property("text").toString(), QString());
    // Still the one password from the first attempt, which shows that cancelling did not pass
    // "half" on.
    QCOMPARE(s.auth.submitted.size(), 1);
    QVERIFY(s.context->lock()->covered());
}

void TestScreensQml::accessDeniedActionsOnScreenFromTheStart_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("smallest phone") << QSize(320, 568) << 1.0;
    QTest::newRow("smallest phone, largest text") << QSize(320, 568) << 1.35;
    QTest::newRow("shorter still, largest text") << QSize(320, 480) << 1.35;
}

// Both ways out lie whole in the window as the screen opens, without scrolling; the texts
// scroll above them.
void TestScreensQml::accessDeniedActionsOnScreenFromTheStart() {
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const auto resetRatio = textRatioFor(ratio);

    Screens s(true);
    s.appear();
    s.rig.store->refreshData();
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    // Uses 403 where the other tests use 401. The view is created directly here, so the route is
    // not awaited; only the layout is under test.
    QVERIFY(s.rig.answerStatus("/api/data", 403));
    QVERIFY(s.show("AccessDeniedView", size));
    QQuickWindow& w = s.window;
    QVERIFY(QQuickTest::qWaitForPolish(&w));

    const QRectF window = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(-0.5, -0.5, 0.5, 0.5);
    QRectF previous;
    for (const char* name : {"accessDeniedNewToken", "accessDeniedRetry"}) {
        QQuickItem* button = find(w, name);
        QVERIFY2(button && button->isVisible(), name);
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY2(window.contains(box), qPrintable(QStringLiteral("%1 at %2..%3")
                                                      .arg(QLatin1String(name))
                                                      .arg(box.top())
                                                      .arg(box.bottom())));
        QVERIFY(box.height() >= 44);
        // The rectangle is null on the first pass, so there is nothing to compare yet. On the
        // second it holds the first button's box, which makes the check one of order and of not
        // overlapping.
        QVERIFY(previous.isNull() || previous.bottom() <= box.top());
        previous = box;
    }
    QQuickItem* texts = find(w, "accessDeniedTexts");
    QVERIFY(texts);
    // Mapping an empty rectangle yields the button's origin in the scene, so top() here is the
    // button's upper edge.
    QVERIFY(texts->mapRectToScene(QRectF(0, 0, texts->width(), texts->height())).bottom() <=
            find(w, "accessDeniedNewToken")->mapRectToScene(QRectF()).top() + 0.5);
    QCOMPARE(texts->property("contentY").toDouble(), 0.0);
}

void TestScreensQml::tokenSheetHeaderChoicesOpenInView_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("smallest phone") << QSize(320, 568) << 1.0;
    QTest::newRow("smallest phone, largest text") << QSize(320, 568) << 1.35;
    QTest::newRow("phone") << QSize(390, 844) << 1.0;
    QTest::newRow("phone, largest text") << QSize(390, 844) << 1.35;
}

// The token sheet's header choice, tapped with its row at the foot of the sheet, opens its
// choices whole inside what the sheet shows.
void TestScreensQml::tokenSheetHeaderChoicesOpenInView() {
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const auto resetRatio = textRatioFor(ratio);

    Screens s(true);
    s.appear();
    s.rig.store->refreshData();
    QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
    QVERIFY(s.rig.answerStatus("/api/data", 401));
    QVERIFY(s.show("AccessDeniedView", size));
    QQuickWindow& w = s.window;
    click(w, "accessDeniedNewToken");
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionHeaderTitle"), QM_TEST_WAIT_MS);
    QVERIFY(QQuickTest::qWaitForPolish(&w, QM_TEST_WAIT_MS));

    // The editor's own scroll, what the sheet shows of it.
    QQuickItem* opener = find(w, "connectionHeaderTitle");
    QQuickItem* view = opener->parentItem();
    // Looks for the nearest scrolling ancestor of the row, which is the editor's own view rather
    // than any page around the sheet.
    while (view && !view->inherits("QQuickFlickable"))
        view = view->parentItem();
    QVERIFY(view);
    const auto scene = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // The view can reach past the window, so only the part that overlaps the window counts as
    // shown.
    const QRectF sheet = scene(view).intersected(QRectF(QPointF(0, 0), QSizeF(size)));
    // The row at the foot of what shows, where the editor scrolls that far.
    const double foot = scene(opener).bottom() - sheet.bottom() + 4;
    const double lowest = view->property("contentHeight").toDouble() - view->height();
    // Puts the row 4 above the lower edge. With its bottom at 300 and the sheet's at 500, foot is
    // -196, so a contentY of 220 becomes 24 and the row moves down to 496. Starting from 50 the
    // result would be -146, which is clamped to 0, and the row stays higher up.
    view->setProperty("contentY", std::clamp(view->property("contentY").toDouble() + foot, 0.0,
                                             std::max(0.0, lowest)));
    QVERIFY(QQuickTest::qWaitForPolish(&w, QM_TEST_WAIT_MS));
    // The row itself must be in view before the click, otherwise a miss would look like a menu
    // that does not open.
    QVERIFY(sheet.adjusted(-0.5, -0.5, 0.5, 0.5).contains(scene(opener)));

    click(w, opener);
    QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionHeaderChoice1"), QM_TEST_WAIT_MS);
    for (const char* name :
         {"connectionHeaderTitle", "connectionHeaderChoice0", "connectionHeaderChoice1"}) {
        QQuickItem* item = find(w, name);
        // The rectangle of each item is worked out again on every try, which leaves time for the
        // editor to scroll or the menu to settle, while the sheet's bounds stay those measured
        // before the click.
        QTRY_VERIFY2_WITH_TIMEOUT(sheet.adjusted(-0.5, -0.5, 0.5, 0.5).contains(scene(item)),
                                  qPrintable(QStringLiteral("%1 at %2..%3, the sheet shows %4..%5")
                                                 .arg(QLatin1String(name))
                                                 .arg(scene(item).top())
                                                 .arg(scene(item).bottom())
                                                 .arg(sheet.top())
                                                 .arg(sheet.bottom())),
                                  QM_TEST_WAIT_MS);
    }
}

void TestScreensQml::actionsReachableInTheSmallestWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("320x480, largest text") << QSize(320, 480) << 1.35;
    QTest::newRow("320x568, largest text") << QSize(320, 568) << 1.35;
    QTest::newRow("320x480") << QSize(320, 480) << 1.0;
}

// Every full-screen page keeps its actions where a person can reach them, scrolling if need
// be, and the action then works.
void TestScreensQml::actionsReachableInTheSmallestWindow() {
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    const auto resetRatio = textRatioFor(ratio);

    {
        // Each block has its own Screens, destroyed at the closing brace, because only one
        // application instance can be set at a time.
        Screens s(false);
        s.appear();
        QVERIFY(s.show("OnboardingView", size));
        QQuickWindow& w = s.window;
        QVERIFY(reveal(w, find(w, "onboardingConnectButton")));
        click(w, "onboardingConnectButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
        QVERIFY(reveal(w, find(w, "connectionTokenField")));
        type(w, "connectionTokenField", QStringLiteral("tok"));
        QVERIFY(reveal(w, find(w, "connectionSaveButton")));
        QTRY_VERIFY_WITH_TIMEOUT(find(w, "connectionSaveButton")->isEnabled(), QM_TEST_WAIT_MS);
        click(w, "connectionSaveButton");
        QTRY_VERIFY_WITH_TIMEOUT(s.rig.keychain.items.count(KeychainStore::Key::apiToken),
                                 QM_TEST_WAIT_MS);
        // Reached but not clicked: the way back has to stay within reach while the check is still
        // waiting for its answer.
        QVERIFY(reveal(w, find(w, "onboardingBackButton")));
    }
    {
        Screens s(true);
        s.appear();
        s.rig.store->refreshData();
        QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
        QVERIFY(s.rig.answerStatus("/api/data", 401));
        QVERIFY(s.show("AccessDeniedView", size));
        QQuickWindow& w = s.window;
        QVERIFY(reveal(w, find(w, "accessDeniedRetry")));
        const int sent = s.rig.sentCount("/api/data");
        click(w, "accessDeniedRetry");
        QTRY_COMPARE_WITH_TIMEOUT(s.rig.sentCount("/api/data"), sent + 1, QM_TEST_WAIT_MS);
        QVERIFY(reveal(w, find(w, "accessDeniedNewToken")));
        click(w, "accessDeniedNewToken");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
        // The editor in the sheet: its last control, the delete button, and the save button.
        QVERIFY(reveal(w, find(w, "connectionDeleteButton")));
        QVERIFY(reveal(w, find(w, "connectionSaveButton")));
    }
    {
        Screens s(true, true);
        s.appear();
        QVERIFY(s.show("LockCover { lock: App.lock }", size));
        QQuickWindow& w = s.window;
        QVERIFY(reveal(w, find(w, "lockButton")));
        // Here the button starts the request, since the scene phase is never set to active in this
        // block.
        click(w, "lockButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "lockPasswordField"), QM_TEST_WAIT_MS);
        QVERIFY(reveal(w, find(w, "lockPasswordSubmit")));
        QVERIFY(reveal(w, find(w, "lockPasswordCancel")));
        click(w, "lockPasswordCancel");
        QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "ownerPasswordPrompt"), QM_TEST_WAIT_MS);
    }
    {
        Screens s(true);
        s.appear();
        s.rig.store->refreshData();
        s.rig.store->pollPosition();
        QVERIFY(s.rig.answer("/api/data", StoreRig::dayData()));
        QVERIFY(s.rig.answer("/api/position", StoreRig::positionJson(0)));
        s.rig.cache->waitForDone();
        s.rig.store->reset();
        QVERIFY(s.show("SplashOverlay", size));
        QQuickWindow& w = s.window;
        s.rig.store->refreshData();
        QTRY_VERIFY_WITH_TIMEOUT(s.rig.pendingCount("/api/data") >= 1, QM_TEST_WAIT_MS);
        QVERIFY(s.rig.failNetwork("/api/data"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "splashOffline"), QM_TEST_WAIT_MS);
        // The retry is only scrolled to, because clicking it would leave the offline panel and
        // take away the continue button tested next.
        QVERIFY(reveal(w, find(w, "splashRetry")));
        QVERIFY(reveal(w, find(w, "splashContinue")));
        click(w, "splashContinue");
        QTRY_VERIFY_WITH_TIMEOUT(!s.item->isVisible(), QM_TEST_WAIT_MS);
    }
}

// Escape must close one layer per press. The first block has a menu over a sheet over a page, the
// second the password prompt over the lock cover.
void TestScreensQml::escapeClosesTheTopmostLayer() {
    {
        Screens s(true);
        s.appear();
        s.rig.store->refreshData();
        QTRY_COMPARE_WITH_TIMEOUT(s.rig.pendingCount("/api/data"), 1, QM_TEST_WAIT_MS);
        QVERIFY(s.rig.answerStatus("/api/data", 401));
        QVERIFY(s.show("AccessDeniedView"));
        QQuickWindow& w = s.window;
        click(w, "accessDeniedNewToken");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionTokenField"), QM_TEST_WAIT_MS);
        // The menu over the sheet goes first, then the sheet; from a field as well.
        click(w, "connectionHeaderTitle");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "connectionHeaderChoice1"), QM_TEST_WAIT_MS);
        QTest::keyClick(&w, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "connectionHeaderChoice1"), QM_TEST_WAIT_MS);
        // Checked right after the menu has gone, so a single press that closed both layers would
        // be caught.
        QVERIFY(shown(w, "tokenSheet"));
        click(w, "connectionTokenField");
        // The second press is sent while the field has focus, to show that the field does not
        // swallow the key.
        QTRY_VERIFY_WITH_TIMEOUT(find(w, "connectionTokenField")->hasActiveFocus(),
                                 QM_TEST_WAIT_MS);
        QTest::keyClick(&w, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "tokenSheet"), QM_TEST_WAIT_MS);
        // Closing the sheet leaves the stored token in place.
        QVERIFY(s.rig.keychain.items.count(KeychainStore::Key::apiToken));
    }
    {
        Screens s(true, true);
        s.appear();
        QVERIFY(s.show("LockCover { lock: App.lock }"));
        QQuickWindow& w = s.window;
        click(w, "lockButton");
        QTRY_VERIFY_WITH_TIMEOUT(shown(w, "lockPasswordField"), QM_TEST_WAIT_MS);
        QTest::keyClick(&w, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(w, "ownerPasswordPrompt"), QM_TEST_WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!s.context->lock()->authBusy(), QM_TEST_WAIT_MS);
        // Escape counts as cancelling: the request ends without any password having been passed to
        // the authenticator.
        QVERIFY(s.auth.submitted.isEmpty());
    }
}

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestScreensQml)
#include "tst_screensqml.moc"
