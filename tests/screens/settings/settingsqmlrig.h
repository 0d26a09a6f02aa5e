#pragma once

#include "app/appcontext.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>

// The application over a store on the virtual timeline for the Settings tab's QML tests, with
// preferences in a temporary file and the keychain in memory.
class SettingsQmlRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SettingsQmlRig() override;

    Q_INVOKABLE void setup();
    // Answers every pending request; the day data with this JSON object text.
    Q_INVOKABLE void answerAll(const QString& dayJson);
    Q_INVOKABLE void advance(double seconds);
    // Requests of the path not answered yet.
    Q_INVOKABLE int pendingCount(const QString& path) const;
    // The theme preference as stored.
    Q_INVOKABLE QString storedTheme() const;
    Q_INVOKABLE bool lockPreference() const;

private:
    std::unique_ptr<StoreRig> m_rig;
    std::unique_ptr<FakeOwnerAuthenticator> m_auth;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<AppContext> m_context;
};
