/*
 * Lets QML tests drive a whole application on fakes: setup() builds the store rig, authenticator,
 * preferences and context, then publishes the context as the shared AppContext instance. The other
 * calls pass network answers, time, tokens and owner answers to those objects, or read their state
 * back. Apart from setTextRatio(), they work on what setup() made, so it has to run first; running
 * it again replaces everything.
 */
#include "qmlrig.h"

#include "store/alarmidentity.h"
#include "store/dashboardstore.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>

QmlRig::~QmlRig() {
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void QmlRig::setup(bool withToken, bool lockOn) {
    // The context refers to the settings, store, authenticator and preferences replaced below, so
    // the shared pointer is cleared and the context destroyed before any of them goes.
    AppContext::setInstance(nullptr);
    m_context.reset();
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    if (!withToken) {
        // A start without a token: settings read afresh from an empty keychain.
        m_rig->keychain.items.clear();
        // The old store goes before the settings are replaced, and a new one is made only once the
        // new settings have their address.
        m_rig->store.reset();
        m_rig->settings = std::make_unique<SettingsStore>(
            std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("fresh.ini")),
                                        QSettings::IniFormat),
            m_rig->keychain);
        m_rig->settings->setBaseURL(QStringLiteral("https://dash.test"));
        m_rig->store = m_rig->makeStore();
    }
    m_auth = std::make_unique<FakeOwnerAuthenticator>();
    m_preferences = std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("app.ini")),
                                                QSettings::IniFormat);
    // Written before the context exists, because its lock takes the switch from the preferences
    // when it is built.
    m_preferences->setValue(QStringLiteral("quilmar.appLock"), lockOn);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, *m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
}

void QmlRig::setTextRatio(double ratio) {
    Theme::instance()->setTextRatio(ratio);
}

bool QmlRig::answerData(const QVariantList& alarms) {
    QJsonObject extra;
    // An empty list adds no "alarms" key at all, which is not the same as sending an empty array.
    if (!alarms.isEmpty())
        extra.insert(QStringLiteral("alarms"), QJsonArray::fromVariantList(alarms));
    return m_rig->answer(QStringLiteral("/api/data"), StoreRig::dayData(extra));
}

bool QmlRig::answerStatus(const QString& path, int status) {
    return m_rig->answerStatus(path, status);
}

bool QmlRig::failNetwork(const QString& path) {
    return m_rig->failNetwork(path);
}

void QmlRig::answerAll() {
    m_rig->answerAll();
}

int QmlRig::pendingCount(const QString& path) const {
    return m_rig->pendingCount(path);
}

int QmlRig::sentCount(const QString& path) const {
    return m_rig->sentCount(path);
}

void QmlRig::advance(double seconds) {
    m_rig->advance(seconds);
}

void QmlRig::refreshAll() {
    m_rig->store->refreshAll();
}

void QmlRig::saveToken(const QString& token) {
    m_rig->settings->saveToken(token);
}

void QmlRig::deleteToken() {
    m_rig->settings->saveToken(std::nullopt);
}

void QmlRig::markRedAlarmsRead() {
    QStringList red;
    for (const Alarm& a : m_rig->store->computeAlarms())
        if (a.level == QStringLiteral("red"))
            red << alarmID(a.ms, a.level, a.text);
    m_rig->store->markAlarmsRead(red);
}

bool QmlRig::keychainLoaded() const {
    return m_rig->settings->keychainLoaded();
}

int QmlRig::pendingAuth() const {
    return m_auth->pendingCount();
}

QStringList QmlRig::authReasons() const {
    return m_auth->reasons;
}

void QmlRig::finishAuth(int outcome) {
    // The number comes from QML, so one outside success to unavailable is dropped and the prompt
    // stays pending. The check relies on those two being the first and last outcomes.
    if (outcome >= int(LockOutcome::success) && outcome <= int(LockOutcome::unavailable))
        m_auth->finish(static_cast<LockOutcome>(outcome));
}

void QmlRig::setAuthAvailable(bool available) {
    m_auth->evaluable = available;
}
