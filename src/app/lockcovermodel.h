#pragma once

#include "app/applock.h"
#include "platform/ownerauthenticator.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

// The lock cover as the view binds it: its texts, the hint of the last failed attempt and the
// button titles in the order the lock's state asks for. Every button starts the same attempt.
class LockCoverModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppLock* lock READ lock WRITE setLock NOTIFY lockChanged)
    Q_PROPERTY(OwnerAuthenticator* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY changed)
    Q_PROPERTY(bool hasSecondary READ hasSecondary NOTIFY changed)
    Q_PROPERTY(QString secondaryTitle READ secondaryTitle NOTIFY changed)

public:
    using QObject::QObject;

    AppLock* lock() const { return m_lock; }
    void setLock(AppLock* lock);
    OwnerAuthenticator* auth() const { return m_auth; }
    void setAuth(OwnerAuthenticator* auth);

    QString title() const;
    QString message() const;
    bool hasHint() const;
    QString hint() const;
    QString primaryTitle() const;
    bool hasSecondary() const;
    QString secondaryTitle() const;

    // Any button: an attempt, unless the lock does not want one now.
    Q_INVOKABLE void authenticate();

signals:
    void lockChanged();
    void authChanged();
    void changed();

private:
    QPointer<AppLock> m_lock;
    QPointer<OwnerAuthenticator> m_auth;
    QMetaObject::Connection m_lockConnection;
};
