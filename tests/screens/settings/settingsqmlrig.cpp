/*
 * Builds the application over a store rig, a fake owner check and an ini file, then publishes it
 * as the global instance for the QML under test. The application is built on the other members, so
 * it is unpublished and destroyed before they go.
 */
#include "settingsqmlrig.h"

#include "app/applock.h"
#include "store/dashboardstore.h"
#include "tourseen.h"
#include "ui/themeid.h"

#include <QJsonDocument>
#include <QJsonObject>

SettingsQmlRig::~SettingsQmlRig() {
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void SettingsQmlRig::setup() {
    // A repeated call has to drop the old application before the rig, owner check and preferences
    // beneath it are replaced below.
    AppContext::setInstance(nullptr);
    m_context.reset();
    StoreRig::Options options;
    options.begin = false; // the root view's appearance begins the store
    m_rig = std::make_unique<StoreRig>(options);
    m_auth = std::make_unique<FakeOwnerAuthenticator>();
    m_preferences = std::make_unique<QSettings>(m_rig->dir.filePath(QStringLiteral("app.ini")),
                                                QSettings::IniFormat);
    m_preferences->setValue(AppLock::preferenceKey, false);
    markTourSeen(*m_preferences);
    m_context =
        std::make_unique<AppContext>(*m_rig->settings, *m_rig->store, *m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
}

void SettingsQmlRig::answerAll(const QString& dayJson) {
    // Text that does not parse as a JSON object yields an empty object, so dayData then gets no
    // fields.
    const QJsonObject day = StoreRig::dayData(QJsonDocument::fromJson(dayJson.toUtf8()).object());
    while (m_rig->answer(QStringLiteral("/api/data"), day)) {
    }
    m_rig->answerAll();
}

void SettingsQmlRig::advance(double seconds) {
    m_rig->advance(seconds);
}

int SettingsQmlRig::pendingCount(const QString& path) const {
    return m_rig->pendingCount(path);
}

QString SettingsQmlRig::storedTheme() const {
    return m_preferences->value(QLatin1String(themePreferenceKey)).toString();
}

bool SettingsQmlRig::lockPreference() const {
    return m_preferences->value(AppLock::preferenceKey, false).toBool();
}
