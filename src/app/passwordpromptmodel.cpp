/*
 * Moves the prompt between three states: closed, open for typing, and open with a check running.
 * The authenticator's request opens it and `submit` starts the check; the check's result, a
 * cancel, a replaced authenticator or the end of the lock's attempt closes it. `m_checking` is
 * true only while `m_open` is.
 */
#include "app/passwordpromptmodel.h"

void PasswordPromptModel::setAuth(OwnerAuthenticator* auth) {
    if (auth == m_auth)
        return;
    disconnect(m_authConnection);
    disconnect(m_checkedConnection);
    m_auth = auth;
    if (auth) {
        m_authConnection = connect(auth, &OwnerAuthenticator::passwordRequested, this,
                                   &PasswordPromptModel::requested);
        // A new request clears `m_checking`, so a late result of an earlier password leaves the
        // new prompt open.
        m_checkedConnection = connect(auth, &OwnerAuthenticator::passwordChecked, this, [this] {
            if (m_checking)
                close();
        });
    }
    close();
    emit authChanged();
}

void PasswordPromptModel::setLock(AppLock* lock) {
    if (lock == m_lock)
        return;
    disconnect(m_lockConnection);
    m_lock = lock;
    // Taken from the new lock, so an attempt already running is noticed when it ends.
    m_lockBusy = lock && lock->authBusy();
    if (lock)
        m_lockConnection =
            connect(lock, &AppLock::changed, this, &PasswordPromptModel::lockStateChanged);
    emit lockChanged();
}

void PasswordPromptModel::lockStateChanged() {
    const bool busy = m_lock && m_lock->authBusy();
    // Only the step from busy to idle means an attempt ended; other changes of the lock leave the
    // prompt alone.
    if (m_lockBusy && !busy)
        close();
    m_lockBusy = busy;
}

void PasswordPromptModel::requested(const QString& reason) {
    m_open = true;
    m_checking = false;
    m_reason = reason;
    emit changed();
}

void PasswordPromptModel::close() {
    if (!m_open)
        return;
    m_open = false;
    m_checking = false;
    m_reason.clear();
    emit changed();
}

void PasswordPromptModel::submit(const QString& password) {
    if (!m_open || m_checking || !m_auth)
        return;
    // Set before the call, so a result sent from inside `submitPassword` finds the check running
    // and closes the prompt.
    m_checking = true;
    emit changed();
    m_auth->submitPassword(password);
}

void PasswordPromptModel::cancel() {
    if (!m_open || m_checking || !m_auth)
        return;
    close();
    m_auth->cancelPrompt();
}
