/*
 * Answers the cover's hint and button getters from the current lock and authenticator, keeping no
 * copy of their state. A swap of either object or a change in the lock emits `changed`, and the
 * view then reads those getters again. Either pointer may be null: without a lock there is no hint
 * and pressing a button does nothing.
 */
#include "app/lockcovermodel.h"

#include "app/lockscreen.h"

namespace {
// Without an authenticator the cover offers the passcode alone.
LockScreen::Buttons buttonsOf(const OwnerAuthenticator* auth, const AppLock* lock) {
    return LockScreen::buttons(auth ? auth->biometryName() : QString(),
                               lock && lock->passcodeFirst());
}
} // namespace

void LockCoverModel::setLock(AppLock* lock) {
    if (lock == m_lock)
        return;
    // Drops the old lock's signal before the new one is connected; otherwise the replaced lock
    // would go on refreshing this cover.
    disconnect(m_lockConnection);
    m_lock = lock;
    if (lock)
        m_lockConnection = connect(lock, &AppLock::changed, this, &LockCoverModel::changed);
    emit lockChanged();
    emit changed();
}

void LockCoverModel::setAuth(OwnerAuthenticator* auth) {
    if (auth == m_auth)
        return;
    m_auth = auth;
    emit authChanged();
    emit changed();
}

QString LockCoverModel::title() const {
    return LockScreen::title;
}

QString LockCoverModel::message() const {
    return LockScreen::message;
}

bool LockCoverModel::hasHint() const {
    return m_lock && m_lock->hasLockHint();
}

QString LockCoverModel::hint() const {
    return m_lock ? m_lock->lockHintText() : QString();
}

QString LockCoverModel::primaryTitle() const {
    return buttonsOf(m_auth, m_lock).primary;
}

bool LockCoverModel::hasSecondary() const {
    return buttonsOf(m_auth, m_lock).secondary.has_value();
}

QString LockCoverModel::secondaryTitle() const {
    return buttonsOf(m_auth, m_lock).secondary.value_or(QString());
}

void LockCoverModel::authenticate() {
    if (m_lock)
        m_lock->authenticate();
}
