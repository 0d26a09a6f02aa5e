#pragma once

#include "app/appcontext.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QJsonObject>
#include <QObject>
#include <QSettings>
#include <QVariantList>

#include <memory>

// The application over a store on the virtual timeline with the fake transport, for the Trades
// QML tests: a stored token, no lock, and day data that carry the trades the test gives.
class TradesRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~TradesRig() override;

    Q_INVOKABLE void setup();
    // The day data every later data request is answered with: trading day 2024-05-01 and
    // these trades (objects as the dashboard sends them).
    Q_INVOKABLE void setTrades(const QVariantList& trades);
    // Answers every pending request: the day data with the test's trades.
    Q_INVOKABLE void answerAll();
    Q_INVOKABLE void advance(double seconds);

    // The store's trade-sheet request: the trade id, or "" for none.
    Q_INVOKABLE QString tradeSheet() const;
    Q_INVOKABLE void openTradeSheet(const QString& tradeId);
    // The identity of the day's trade numbered `n`.
    Q_INVOKABLE QString dayTradeId(int n) const;

private:
    std::unique_ptr<StoreRig> m_rig;
    FakeOwnerAuthenticator m_auth;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<AppContext> m_context;
    QJsonObject m_day;
};
