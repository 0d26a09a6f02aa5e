#pragma once

#include "platform/lockoutcome.h"

#include <QObject>
#include <QString>

#include <functional>

// Device-owner authentication. A platform without a system prompt asks for the owner's
// password through a prompt of ours: it emits `passwordRequested`, and the prompt answers
// with `submitPassword` or `cancelPrompt`; `passwordChecked` follows every submitted password.
class OwnerAuthenticator : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(LockOutcome)>;

    using QObject::QObject;

    // Whether an attempt could be evaluated now.
    virtual bool canEvaluate() = 0;
    // The owner's credential as the user knows it: "Face ID", "Touch ID" or "код-пароль".
    virtual QString biometryName() const = 0;
    // Starts one attempt and returns at once; `completion` runs exactly once, later, on the
    // main thread. `reason` is the text the prompt shows.
    virtual void authenticateOwner(const QString& reason, Completion completion) = 0;

    // The prompt's answers; ignored when no attempt waits for a password.
    Q_INVOKABLE virtual void submitPassword(QString password) = 0;
    Q_INVOKABLE virtual void cancelPrompt() = 0;

signals:
    void passwordRequested(const QString& reason);
    // A submitted password's check has ended (after its completion ran): the check can take
    // seconds, and the prompt shows it running until then.
    void passwordChecked();
};
