/*
 * Gives QML tests a Rig object that drives the app's store over a fake transport, keychain and
 * owner check on a clock the test moves. A test calls setup() first, since most calls reach into
 * the objects it builds, then sets the bodies it wants served and calls answerAll() to drain the
 * requests. Run summaries share the day data's path but stay pending until answerSummary().
 * Binding loops reported by the engine fail the test in progress, or the whole run if none is.
 */
#include "quickrig.h"

#include "accessibletree.h"

#include "app/applock.h"
#include "interpret/insightsday.h"
#include "store/alarmidentity.h"
#include "store/dashboardstore.h"
#include "tourseen.h"
#include "ui/kitfont.h"
#include "ui/theme.h"
#include "ui/themeid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

namespace {

// Written by the warning handler when no test function is running and read once in
// cleanupTestCase().
int loopsOutsideTests = 0;

const QString dataPath = QStringLiteral("/api/data");

// A run's summary: the data of one journal file, named in the query.
bool namesFile(const QUrl& url) {
    // The path alone is not enough, because the current day is asked for at the same path without
    // a file.
    return url.path() == dataPath &&
           !QUrlQuery(url).queryItemValue(QStringLiteral("file")).isEmpty();
}

// Fails the running test on a binding loop.
void guardAgainstBindingLoops(const QList<QQmlError>& warnings) {
    // Other QML warnings are passed over here; they do not fail a test.
    for (const QQmlError& warning : warnings) {
        if (!warning.description().contains(QLatin1String("Binding loop detected")))
            continue;
        // A failure can only be recorded against a running test function. While a file is still
        // loading there is none, so the loop is counted for later.
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(QStringLiteral("a binding loop: ") + warning.toString()),
                         __FILE__, __LINE__);
        else
            ++loopsOutsideTests;
    }
}

} // namespace

// The imports and singletons must be registered before a test file that imports them is loaded,
// which is why this happens as soon as the engine exists.
void QuickRigSetup::qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/")); // where the module's qmldir lives
    KitFont::install();
    qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "Rig", new QuickRig(engine));
    qmlRegisterSingletonInstance("QuillowmarstenTest", 1, 0, "A11y", new AccessibleTree(engine));
    // The engine reports every QML warning here as well as to the test log.
    QObject::connect(engine, &QQmlEngine::warnings, engine, &guardAgainstBindingLoops);
}

// No test function is left to fail at this point, so the process is aborted instead.
void QuickRigSetup::cleanupTestCase() {
    // A loop outside any test function (while a file loads) still fails the run.
    if (loopsOutsideTests > 0)
        qFatal("%d binding loop(s) detected outside a test function", loopsOutsideTests);
}

// QML cannot read a C++ macro, so the test build's wait time is handed over through a call.
int QuickRig::waitMs() {
    return QM_TEST_WAIT_MS;
}

// The global pointer is cleared before the context is destroyed, so nobody can fetch a dangling
// one.
QuickRig::~QuickRig() {
    AppContext::setInstance(nullptr);
    m_context.reset();
}

// Tears down the previous test's context before replacing the rig, settings and authenticator it
// was built on, then builds everything anew. The new context is published last, once all its parts
// exist.
void QuickRig::setup(bool withToken, bool lockOn, bool tourSeen) {
    AppContext::setInstance(nullptr);
    m_context.reset();
    m_day = StoreRig::dayData();
    m_position = StoreRig::positionJson(0);
    m_journal = "{}";
    m_bars = "[]";
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    if (!withToken) {
        // A start without a token: settings read afresh from an empty keychain.
        m_rig->keychain.items.clear();
        // The store is dropped before the settings are replaced and remade afterwards, so the new
        // one is built with the fresh settings in place.
        m_rig->store.reset();
        m_rig->settings = std::make_unique<SettingsStore>(
            std::make_unique<Preferences>(m_rig->dir.filePath(QStringLiteral("fresh.ini"))),
            m_rig->keychain);
        m_rig->settings->setBaseURL(QStringLiteral("https://dash.test"));
        m_rig->store = m_rig->makeStore();
    }
    m_auth = std::make_unique<FakeOwnerAuthenticator>();
    m_preferences = std::make_unique<Preferences>(m_rig->dir.filePath(QStringLiteral("app.ini")));
    // The lock and tour preferences are written before the context is built, so the app starts
    // with them already set.
    m_preferences->setValue(AppLock::preferenceKey, lockOn);
    if (tourSeen)
        markTourSeen(*m_preferences);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, *m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
}

// Replaces the whole day, including one given earlier to setDay(); the last of the two calls wins.
// It takes effect when answerAll() next serves the day.
void QuickRig::setTrades(const QVariantList& trades) {
    m_day = StoreRig::dayData(
        {{"tradingDay", "2024-05-01"}, {"trades", QJsonArray::fromVariantList(trades)}});
}

void QuickRig::setDay(const QString& dayJson) {
    // Text that does not parse yields an empty object, so a typo in the JSON gives the default day
    // rather than an error.
    m_day = StoreRig::dayData(QJsonDocument::fromJson(dayJson.toUtf8()).object());
}

void QuickRig::setPosition(const QString& positionJson) {
    m_position = StoreRig::positionJson(0, QJsonDocument::fromJson(positionJson.toUtf8()).object());
}

// The text is kept unparsed and sent as it stands, so a test can also serve a malformed body.
void QuickRig::setJournal(const QString& journalJson) {
    m_journal = journalJson.toUtf8();
}

void QuickRig::setBars(const QString& barsJson) {
    m_bars = barsJson.toUtf8();
}

void QuickRig::setMarkets(const QString& marketsJson) {
    m_markets = marketsJson.toUtf8();
}

void QuickRig::setInfo(const QString& infoJson) {
    m_info = infoJson.toUtf8();
}

void QuickRig::setTextRatio(double ratio) {
    Theme::instance()->setTextRatio(ratio);
}

// Builds its own day from the defaults and the given alarms; what setDay() or setTrades() stored
// is not used here.
bool QuickRig::answerData(const QVariantList& alarms) {
    QJsonObject extra;
    if (!alarms.isEmpty())
        extra.insert(QStringLiteral("alarms"), QJsonArray::fromVariantList(alarms));
    return m_rig->answer(dataPath, StoreRig::dayData(extra));
}

bool QuickRig::answerStatus(const QString& path, int status) {
    return m_rig->answerStatus(path, status);
}

bool QuickRig::failNetwork(const QString& path) {
    return m_rig->failNetwork(path);
}

// Serves requests one at a time until only run summaries are left, picking the body by path. A
// path not listed below gets an empty object.
void QuickRig::answerAll() {
    const QByteArray day = QJsonDocument(m_day).toJson(QJsonDocument::Compact);
    // Answers can ask for more (the day names its files, the Journal tab its journal days); the
    // guard ends a test whose answers would ask for ever.
    for (int guard = 0; guard < 500; ++guard) {
        std::optional<FakeTransport::Pending> next;
        // The search restarts from the front each round, because an answer may have added
        // requests. The chosen one is copied, so it stays usable while the queue changes.
        for (const FakeTransport::Pending& p : m_rig->transport.pending())
            if (!namesFile(p.request.url)) {
                next = p;
                break;
            }
        if (!next)
            return;
        const QString path = next->request.url.path();
        QByteArray body = "{}";
        if (path == dataPath)
            body = day;
        else if (path == QLatin1String("/api/position"))
            body = QJsonDocument(m_position).toJson(QJsonDocument::Compact);
        else if (path == QLatin1String("/api/journal-days"))
            body = m_journal;
        else if (path == QLatin1String("/api/bars"))
            body = m_bars;
        else if (path == QLatin1String("/api/files"))
            body = "[]";
        else if (path == QLatin1String("/api/markets"))
            body = m_markets;
        else if (path == QLatin1String("/api/info"))
            body = m_info;
        m_rig->transport.answer(next->id, FakeTransport::json(body));
    }
    // Reached after 500 answers without a round that found nothing left to serve.
    QFAIL("the answers keep asking for more");
}

int QuickRig::pendingSummaries() const {
    int n = 0;
    for (const FakeTransport::Pending& p : m_rig->transport.pending())
        n += namesFile(p.request.url) ? 1 : 0;
    return n;
}

// Counts from the list of sent requests, where pendingSummaries() looks at those still waiting.
int QuickRig::sentSummaries() const {
    int n = 0;
    for (const auto& request : m_rig->transport.sent())
        n += namesFile(request.url) ? 1 : 0;
    return n;
}

// Answers just the first waiting summary and returns at once, so the loop does not go on over a
// changed queue. False means none was waiting.
bool QuickRig::answerSummary(const QString& json) {
    for (const FakeTransport::Pending& p : m_rig->transport.pending())
        if (namesFile(p.request.url))
            return m_rig->transport.answer(p.id, FakeTransport::json(json.toUtf8()));
    return false;
}

int QuickRig::pendingCount(const QString& path) const {
    return m_rig->pendingCount(path);
}

int QuickRig::sentCount(const QString& path) const {
    return m_rig->sentCount(path);
}

void QuickRig::advance(double seconds) {
    m_rig->advance(seconds);
}

// While a polish is scheduled, positions and sizes may still be old. An item that is null or in no
// window counts as not laid out.
bool QuickRig::laidOut(QQuickItem* item) const {
    return item && item->window() && !QQuickTest::qIsPolishScheduled(item->window());
}

void QuickRig::refreshAll() {
    m_rig->store->refreshAll();
}

void QuickRig::saveToken(const QString& token) {
    m_rig->settings->saveToken(token);
}

void QuickRig::deleteToken() {
    m_rig->settings->saveToken(std::nullopt);
}

// The ids are computed from time, level and text with alarmID(), so they match alarms by content,
// and alarms of other levels stay unread.
void QuickRig::markRedAlarmsRead() {
    QStringList red;
    for (const Alarm& a : m_rig->store->computeAlarms())
        if (a.level == QStringLiteral("red"))
            red << alarmID(a.ms, a.level, a.text);
    m_rig->store->markAlarmsRead(red);
}

bool QuickRig::keychainLoaded() const {
    return m_rig->settings->keychainLoaded();
}

QString QuickRig::storedTheme() const {
    return m_preferences->value(themePreferenceKey).toString();
}

bool QuickRig::lockPreference() const {
    return m_preferences->value(AppLock::preferenceKey, false).toBool();
}

// An empty string means no sheet is open.
QString QuickRig::tradeSheet() const {
    const auto& sheet = m_rig->store->tradeSheet();
    return sheet ? sheet->id : QString();
}

void QuickRig::openTradeSheet(const QString& tradeId) {
    m_rig->store->setTradeSheet(SheetID{tradeId});
}

void QuickRig::clearTradeSheet() {
    m_rig->store->setTradeSheet(std::nullopt);
}

// Looks up a trade's id by its number in the store's current day, so the day must have been
// answered first. No data and no such number both give an empty string.
QString QuickRig::dayTradeId(int n) const {
    const auto& data = m_rig->store->data();
    if (!data)
        return {};
    for (const Insights::DayTrade& t : Insights::dayTrades(*data))
        if (t.n == n)
            return t.id();
    return {};
}

int QuickRig::pendingAuth() const {
    return m_auth->pendingCount();
}

QStringList QuickRig::authReasons() const {
    return m_auth->reasons;
}

void QuickRig::finishAuth(int outcome) {
    // QML passes a plain int, so it is checked before the cast; a number outside the range is
    // ignored and the request stays pending. The check relies on success and unavailable being the
    // first and last outcomes.
    if (outcome >= int(LockOutcome::success) && outcome <= int(LockOutcome::unavailable))
        m_auth->finish(static_cast<LockOutcome>(outcome));
}

void QuickRig::setAuthAvailable(bool available) {
    m_auth->evaluable = available;
}
