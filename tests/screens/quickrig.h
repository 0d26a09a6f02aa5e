#pragma once

#include "app/appcontext.h"
#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QQmlEngine;
class QQuickItem;

// The application object over a store on the virtual timeline with the fake transport, for
// every Qt Quick test (the shell and every tab). Each test file gets a fresh engine: it calls
// `setup` once, before anything reads the `App` singleton, then drives the store's answers,
// time and the owner check from QML through the `Rig` singleton.
class QuickRig : public QObject {
    Q_OBJECT
    // The limit of a wait for something that must come (tryVerify, tryCompare): as long as
    // CTest's own time-out, since a busy machine is not a fault.
    Q_PROPERTY(int waitMs READ waitMs CONSTANT)

public:
    using QObject::QObject;
    ~QuickRig() override;

    static int waitMs();

    // A new application: a stored token or none, the app lock switched on or off, and the
    // guided tour already started once (so it stays away) or a first start that shows it.
    Q_INVOKABLE void setup(bool withToken = true, bool lockOn = false, bool tourSeen = true);

    // The day data every later data request is answered with (by default a small good day):
    // trading day 2024-05-01 with these trades (objects as the dashboard sends them), or the
    // fields of this JSON object text.
    Q_INVOKABLE void setTrades(const QVariantList& trades);
    Q_INVOKABLE void setDay(const QString& dayJson);
    // The position every later position request is answered with: a flat one by default, or
    // the fields of this JSON object text over the rig's position.
    Q_INVOKABLE void setPosition(const QString& positionJson);
    // The journal days every later journal-days request is answered with (JSON text).
    Q_INVOKABLE void setJournal(const QString& journalJson);
    // The one-minute bars every later bars request is answered with (JSON text; none by default).
    Q_INVOKABLE void setBars(const QString& barsJson);
    // The sessions and the calendar, background and news every later markets and info request
    // is answered with (JSON text; empty objects by default).
    Q_INVOKABLE void setMarkets(const QString& marketsJson);
    Q_INVOKABLE void setInfo(const QString& infoJson);

    // Answers the oldest pending data request with good day data carrying these alarms
    // (objects with kind, level, ms, text); false when none was pending.
    Q_INVOKABLE bool answerData(const QVariantList& alarms = {});
    Q_INVOKABLE bool answerStatus(const QString& path, int status);
    Q_INVOKABLE bool failNetwork(const QString& path);
    // Answers every pending request, and those the answers ask for: the data with the day set
    // above, the journal days with the journal set above, the rest with a small good answer of
    // its kind. A run's summary (the data of one named file) is left to `answerSummary`.
    Q_INVOKABLE void answerAll();
    // Run summaries waiting for an answer, how many were ever sent, and answering the oldest
    // with this JSON text (false when none waits).
    Q_INVOKABLE int pendingSummaries() const;
    Q_INVOKABLE int sentSummaries() const;
    Q_INVOKABLE bool answerSummary(const QString& json);
    Q_INVOKABLE int pendingCount(const QString& path) const;
    Q_INVOKABLE int sentCount(const QString& path) const;
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void refreshAll();

    // The text-size ratio, as the app's start sets it from the system (QM_TEXT_SCALE).
    Q_INVOKABLE void setTextRatio(double ratio);

    // Whether the window the item is in has laid everything out: no item waits for its polish.
    Q_INVOKABLE bool laidOut(QQuickItem* item) const;

    Q_INVOKABLE void saveToken(const QString& token);
    Q_INVOKABLE void deleteToken();
    Q_INVOKABLE void markRedAlarmsRead();
    Q_INVOKABLE bool keychainLoaded() const;
    // The theme and app-lock preferences as stored.
    Q_INVOKABLE QString storedTheme() const;
    Q_INVOKABLE bool lockPreference() const;

    // The store's trade-sheet request: the trade id, or "" for none.
    Q_INVOKABLE QString tradeSheet() const;
    Q_INVOKABLE void openTradeSheet(const QString& tradeId);
    Q_INVOKABLE void clearTradeSheet();
    // The identity of the day's trade numbered `n`.
    Q_INVOKABLE QString dayTradeId(int n) const;

    // The owner check: attempts waiting, their reasons, and completing the oldest one with a
    // LockOutcome (0 success, 1 failed, 2 cancelled, 3 lockout, 4 unavailable).
    Q_INVOKABLE int pendingAuth() const;
    Q_INVOKABLE QStringList authReasons() const;
    Q_INVOKABLE void finishAuth(int outcome);
    Q_INVOKABLE void setAuthAvailable(bool available);

private:
    std::unique_ptr<StoreRig> m_rig;
    std::unique_ptr<FakeOwnerAuthenticator> m_auth;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<AppContext> m_context;
    QJsonObject m_day = StoreRig::dayData();
    QJsonObject m_position = StoreRig::positionJson(0);
    QByteArray m_journal = "{}";
    QByteArray m_bars = "[]";
    QByteArray m_markets = "{}";
    QByteArray m_info = "{}";
};

// The set-up every Qt Quick test main hands to QUICK_TEST_MAIN_WITH_SETUP: the module, the
// kit's fonts, the `Rig` singleton in `QuillowmarstenTest`, and a guard that fails the running
// test on a binding loop (a binding loop makes Qt Quick settle on whichever value came last
// and re-lay out on every change).
class QuickRigSetup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();
};
