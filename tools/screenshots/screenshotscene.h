#pragma once

#include "client/preferences.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppContext;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// One launch of the app for one picture: the store over the fake transport and the virtual
// timeline, the settings and preferences in a temporary folder, the keychain in memory, the real
// QML in an offscreen window (390 × 844 unless the look says otherwise). Nothing touches the
// user's own settings or network.
class ScreenshotScene {
public:
    // How every picture of a run looks, whatever its state: the window's size, the theme (empty
    // keeps each state's own) and the text-size ratio. The device pixel ratio is the process's
    // (QT_SCALE_FACTOR, set before the application starts).
    struct Look {
        QSize size{390, 844};
        QString theme;
        double textScale = 1;
    };
    static void setLook(const Look& look);
    static const Look& look();

    struct Setup {
        bool token = true;      // a token is stored (otherwise the first run)
        bool savedData = false; // the disk cache holds day data and a position from before
        bool lockOn = false;    // the app lock preference
        QString theme;          // set through the application object; empty keeps the default
        bool tourSeen = true;   // the guided tour has started once, so it stays away by itself
    };

    explicit ScreenshotScene(const Setup& setup);
    ~ScreenshotScene();
    ScreenshotScene(const ScreenshotScene&) = delete;
    ScreenshotScene& operator=(const ScreenshotScene&) = delete;

    // Loads the main window; false with the engine's complaint when it cannot.
    bool load(QString* error);

    StoreRig& rig() { return m_rig; }
    AppContext& app() { return *m_context; }
    FakeOwnerAuthenticator& auth() { return m_auth; }
    QQuickWindow* window() const;
    QQuickItem* find(const QString& objectName) const;
    // Scrolls every page that holds the item until the item is in view, as a person would.
    static void reveal(QQuickItem* item);
    // Scrolls the named element into view and clicks it, or types into it; false when it is
    // missing or hidden.
    bool tap(const QString& objectName);
    bool typeInto(const QString& objectName, const QString& text);

    // Virtual time moves on, then the scene settles.
    void advance(double seconds);
    // Lets events run until the scene has settled: the store reads no answer off the main
    // thread, nothing animates, no transition, flick or short one-off timer is under way (a view
    // holding a change back for the clock's tick runs one), no loader or picture is still
    // loading, the guided tour's step has settled, and a frame drawn after all that moved
    // nothing. However long a busy machine takes: a picture taken sooner would be a wrong one.
    void settle();
    // The same for a window alone; `busy` names other work still under way, or returns nothing.
    static void settle(QQuickWindow* window, const std::function<QString()>& busy = {});
    // Lets events run until the condition holds and returns whether it does; with `ms` it gives
    // up after that long (only where not holding is an answer, never for a state to come). A
    // busy machine delays the splash's ticker and the views; the pictures must not depend on
    // that.
    bool until(const std::function<bool()>& condition, int ms = -1);

    // Answers every pending request but `except`: the day data and the position with these
    // bodies, every other endpoint with a small good answer.
    void answerEverything(const QJsonObject& day, const QJsonObject& position,
                          std::optional<HttpTransport::RequestId> except = std::nullopt);
    // Answers every pending day-data request with this raw answer.
    void answerData(int status, const QByteArray& body, const HttpHeaders& headers);
    void answer(HttpTransport::RequestId id, const HttpAnswer& answer);
    // The connection check's request once it is pending.
    std::optional<HttpTransport::RequestId> pendingCheck();
    void failData();
    // Answers the pending requests and lets the splash run out, so the tabs show.
    void openTabs(const QJsonObject& day);

    QImage grab();

    // A full day of the bot at the timeline's moment, with these alarms.
    static QJsonObject day(const QJsonArray& alarms);
    static QJsonObject position();

private:
    void storeSavedData();

    StoreRig m_rig;
    FakeOwnerAuthenticator m_auth;
    std::unique_ptr<SettingsStore> m_settings;
    Preferences* m_preferences = nullptr; // owned by m_settings
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
