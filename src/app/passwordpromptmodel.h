#pragma once

#include "app/applock.h"
#include "platform/ownerauthenticator.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

// Our own prompt for the owner's password on a platform without a system prompt: it opens when
// the authenticator asks and hands the typed password straight on. The password is never kept
// here; the view clears its field as soon as it has been handed on.
class PasswordPromptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OwnerAuthenticator* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(AppLock* lock READ lock WRITE setLock NOTIFY lockChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    // A password was handed on and its check (seconds long) is running: the prompt stays and
    // says so, until the check ends.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString checkingTitle READ checkingTitle CONSTANT)
    Q_PROPERTY(QString placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QString submitTitle READ submitTitle CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)

public:
    static inline const QString placeholderText = QStringLiteral("Пароль");
    static inline const QString submitText = QStringLiteral("Подтвердить");
    static inline const QString cancelText = QStringLiteral("Отмена");
    static inline const QString checkingText = QStringLiteral("Проверка пароля…");

    using QObject::QObject;

    OwnerAuthenticator* auth() const { return m_auth; }
    void setAuth(OwnerAuthenticator* auth);
    // The lock whose attempts may end without the prompt (the app went away): its attempt
    // ending closes the prompt.
    AppLock* lock() const { return m_lock; }
    void setLock(AppLock* lock);

    bool isOpen() const { return m_open; }
    QString reason() const { return m_reason; }
    bool checking() const { return m_checking; }
    QString checkingTitle() const { return checkingText; }
    QString placeholder() const { return placeholderText; }
    QString submitTitle() const { return submitText; }
    QString cancelTitle() const { return cancelText; }

    // Hands the password to the authenticator; the prompt shows the check running and closes
    // when it ends. Does nothing while closed or checking.
    Q_INVOKABLE void submit(const QString& password);
    // Ends the attempt as cancelled and closes; does nothing while closed or checking.
    Q_INVOKABLE void cancel();

signals:
    void authChanged();
    void lockChanged();
    void changed();

private:
    void requested(const QString& reason);
    void close();
    void lockStateChanged();

    QPointer<OwnerAuthenticator> m_auth;
    QMetaObject::Connection m_authConnection;
    QMetaObject::Connection m_checkedConnection;
    QPointer<AppLock> m_lock;
    QMetaObject::Connection m_lockConnection;
    bool m_lockBusy = false;
    bool m_open = false;
    bool m_checking = false;
    QString m_reason;
};
