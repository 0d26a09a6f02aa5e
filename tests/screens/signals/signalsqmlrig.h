#pragma once

#include "app/appcontext.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>

// The application over a store on the virtual timeline for the Signals tab's QML tests: the
// test hands in day data as JSON text and drives the store's time.
class SignalsQmlRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~SignalsQmlRig() override;

    Q_INVOKABLE void setup();
    // Answers every pending request; the day data with this JSON object text.
    Q_INVOKABLE void answerAll(const QString& dayJson);
    // Asks for fresh day data and answers it with this JSON object text.
    Q_INVOKABLE bool showDay(const QString& dayJson);
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE QString tradeSheetId() const;
    Q_INVOKABLE void clearTradeSheet();

private:
    std::unique_ptr<StoreRig> m_rig;
    std::unique_ptr<FakeOwnerAuthenticator> m_auth;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<AppContext> m_context;
};
