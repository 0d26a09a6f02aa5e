#pragma once

#include "client/preferencesfile.h"
#include "platform/lockoutcome.h"
#include "platform/scenephase.h"

#include <QObject>
#include <QString>

#include <optional>

class OwnerAuthenticator;
class Preferences;
class SplashModel;

// The app lock of the root view: whether the cover hides the data and when the owner is
// asked. It is driven by scene-phase changes, the lock preference and the cover's button.
class AppLock : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool lockOn READ lockOn WRITE setLockOn NOTIFY changed)
    Q_PROPERTY(bool unlocked READ unlocked NOTIFY changed)
    Q_PROPERTY(bool lockUsable READ lockUsable NOTIFY changed)
    Q_PROPERTY(QString lockHint READ lockHintText NOTIFY changed)
    Q_PROPERTY(bool hasLockHint READ hasLockHint NOTIFY changed)
    Q_PROPERTY(bool passcodeFirst READ passcodeFirst NOTIFY changed)
    Q_PROPERTY(bool authBusy READ authBusy NOTIFY changed)
    Q_PROPERTY(bool covered READ covered NOTIFY changed)
    // The switch's value is not the one the preferences file holds beyond a moment, whatever
    // holds its write back; it is tried again. Until it lands, it holds only while the app runs.
    Q_PROPERTY(bool notSaved READ notSaved NOTIFY changed)

public:
    static inline const QString& preferenceKey = PreferencesFile::appLockKey;
    static inline const QString unlockReason = QStringLiteral("Открыть данные бота");

    // `preferences` holds the lock switch; `splash`, when given, hears of each unlock.
    AppLock(OwnerAuthenticator& auth, Preferences& preferences, SplashModel* splash = nullptr,
            QObject* parent = nullptr);

    bool lockOn() const { return m_lockOn; }
    bool unlocked() const { return m_unlocked; }
    bool lockUsable() const { return m_lockUsable; }
    const std::optional<QString>& lockHint() const { return m_lockHint; }
    QString lockHintText() const { return m_lockHint.value_or(QString()); }
    bool hasLockHint() const { return m_lockHint.has_value(); }
    bool passcodeFirst() const { return m_passcodeFirst; }
    bool fromBackground() const { return m_fromBackground; }
    bool authBusy() const { return m_authBusy; }
    bool notSaved() const { return m_notSaved; }
    ScenePhase scenePhase() const { return m_phase; }

    // The cover hides everything: the lock is on and usable, and the app is not unlocked or
    // its scene is not active (so a task preview shows the cover, too).
    bool covered() const;

    // Writes the preference and follows the value it holds afterwards: a later change of the
    // lock that the write found in the file stands. A write held back keeps the change, tried
    // again, and says so beyond a moment (`notSaved`). Switching the lock on does not lock the
    // running app: the first lock comes with the next trip to the background. The same holds when
    // another running copy of the app switches it (the preferences adopt its value); each return
    // from the background, and the start, read the switch as the file holds it then. While the
    // owner is asked, an off from elsewhere waits for the answer: the cover stays until then.
    void setLockOn(bool on);

    // Becoming active runs the lock check (after a trip to the background, and at the start);
    // going to the background re-arms the lock.
    void setScenePhase(ScenePhase phase);

    // Starts an attempt unless the lock is off, unusable, already open or an attempt runs.
    // The cover's buttons call it, so a cancelled prompt is retried from there.
    Q_INVOKABLE void authenticate();

signals:
    void changed();
    // An attempt failed and the hint says so: once per failed attempt, after `changed`.
    void lockHintGiven();

private:
    // The running app takes the switch's state without writing it; an off waits while the
    // owner is asked.
    void follow(bool on);
    // The same, at once; true when the state changed (`changed` not yet emitted).
    bool take(bool on);
    void lockCheck();
    // `stale`: the app went to the background while the attempt ran.
    void authFinished(LockOutcome outcome, bool stale);

    OwnerAuthenticator& m_auth;
    Preferences& m_preferences;
    SplashModel* m_splash;
    bool m_lockOn = false;
    bool m_unlocked = false;
    bool m_lockUsable = true;
    std::optional<QString> m_lockHint;
    bool m_passcodeFirst = false;
    bool m_fromBackground = true; // the first activation runs the check
    bool m_authBusy = false;
    bool m_notSaved = false;
    bool m_offHeld = false;                      // an off came while the owner was asked
    ScenePhase m_phase = ScenePhase::background; // not on screen yet
    int m_trips = 0;                             // trips to the background so far
};
