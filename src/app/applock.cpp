#include "app/applock.h"

#include "app/lockerrortext.h"
#include "client/preferences.h"
#include "platform/ownerauthenticator.h"
#include "store/splashmodel.h"

#include <QPointer>

#include <utility>

AppLock::AppLock(OwnerAuthenticator& auth, Preferences& preferences, SplashModel* splash,
                 QObject* parent)
    : QObject(parent), m_auth(auth), m_preferences(preferences), m_splash(splash),
      // Preferences that could not be read never switch the lock off.
      m_lockOn(!preferences.readable() || preferences.value(preferenceKey, false).toBool()),
      m_notSaved(preferences.lockNotSaved()) {
    // Another running copy of the app switched the lock, or a write found the file damaged:
    // this copy follows, as the next start would.
    connect(&preferences, &Preferences::adopted, this, [this](const QStringList& keys) {
        if (keys.contains(preferenceKey))
            follow(m_preferences.value(preferenceKey, false).toBool());
    });
    connect(&preferences, &Preferences::lockNotSavedChanged, this, [this] {
        const bool notSaved = m_preferences.lockNotSaved();
        if (notSaved == m_notSaved)
            return;
        m_notSaved = notSaved;
        emit changed();
    });
}

bool AppLock::covered() const {
    return m_lockOn && m_lockUsable && (!m_unlocked || m_phase != ScenePhase::active);
}

void AppLock::setLockOn(bool on) {
    m_preferences.setValue(preferenceKey, on);
    m_preferences.save();
    // The write may have found a later change of the lock in the file and taken it (the log
    // says so): the switch and the cover show what the preference holds, never the wish. The
    // owner's own switch is taken at once.
    m_offHeld = false;
    if (take(m_preferences.value(preferenceKey, false).toBool()))
        emit changed();
}

void AppLock::follow(bool on) {
    // The cover over a pending prompt stays until the owner answers, whatever a write found.
    m_offHeld = !on && m_authBusy;
    if (!m_offHeld && take(on))
        emit changed();
}

bool AppLock::take(bool on) {
    if (on == m_lockOn)
        return false;
    m_lockOn = on;
    if (on) {
        // The running app stays open until its next trip to the background; on its way back
        // from one, the lock check asks at once.
        m_unlocked = !m_fromBackground;
        m_lockHint.reset();
        m_passcodeFirst = false;
    }
    return true;
}

void AppLock::setScenePhase(ScenePhase phase) {
    if (phase == m_phase)
        return;
    m_phase = phase;
    if (phase == ScenePhase::background) {
        m_unlocked = false;
        m_fromBackground = true;
        ++m_trips;
    }
    emit changed();
    if (phase == ScenePhase::active)
        lockCheck();
}

void AppLock::lockCheck() {
    if (!m_fromBackground)
        return;
    // Another running copy may have switched the lock since this one last wrote: the file as it
    // is now decides, and a lock switched on there covers the data as one switched on here.
    follow(m_preferences.appLockNow());
    m_fromBackground = false;
    if (m_lockOn) {
        const bool usable = m_auth.canEvaluate();
        if (usable != m_lockUsable) {
            m_lockUsable = usable;
            emit changed();
        }
    }
    authenticate();
}

void AppLock::authenticate() {
    if (!m_lockOn || !m_lockUsable || m_unlocked || m_authBusy)
        return;
    m_authBusy = true;
    emit changed();
    QPointer<AppLock> self(this);
    m_auth.authenticateOwner(unlockReason, [self, trips = m_trips](LockOutcome outcome) {
        if (!self)
            return;
        self->m_authBusy = false;
        self->authFinished(outcome, trips != self->m_trips);
    });
}

void AppLock::authFinished(LockOutcome outcome, bool stale) {
    // The off that came while the owner was asked is taken with the answer.
    if (std::exchange(m_offHeld, false))
        take(m_preferences.value(preferenceKey, false).toBool());
    switch (outcome) {
    case LockOutcome::success:
        // An answer to an attempt begun before a trip to the background opens nothing: that
        // trip locked the app again, and the owner is asked anew.
        if (stale)
            break;
        m_unlocked = true;
        m_lockHint.reset();
        m_passcodeFirst = false;
        if (m_splash)
            m_splash->mark({SplashEvent::Kind::enter, {}});
        break;
    case LockOutcome::cancelled:
        break;
    case LockOutcome::unavailable:
        m_lockUsable = false;
        break;
    case LockOutcome::failed:
    case LockOutcome::lockout:
        m_lockHint = lockErrorText(m_auth.biometryName(), outcome);
        m_passcodeFirst = true;
        break;
    }
    emit changed();
    if (outcome == LockOutcome::failed || outcome == LockOutcome::lockout)
        emit lockHintGiven();
    else if (stale && outcome == LockOutcome::success && m_phase == ScenePhase::active)
        authenticate();
}
