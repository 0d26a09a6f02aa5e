#pragma once

#include "platform/ownerauthenticator.h"

#include <QByteArray>
#include <QThreadPool>

#include <optional>

// The desktop's device-owner check: the logged-in user's own password, asked by a prompt of
// ours and checked through PAM on a worker thread (PAM may sleep after a wrong password).
// The password is never kept beyond the check, never logged, and wiped from our buffers.
class PamOwnerAuthenticator final : public OwnerAuthenticator {
    Q_OBJECT

public:
    // `service` names the PAM stack; `confDir`, when not empty, replaces /etc/pam.d.
    explicit PamOwnerAuthenticator(const QString& service = QStringLiteral("login"),
                                   const QString& confDir = {}, QObject* parent = nullptr);
    // Waits for a check that is still running.
    ~PamOwnerAuthenticator() override;

    bool canEvaluate() override;
    QString biometryName() const override { return QStringLiteral("код-пароль"); }
    // A prompt that still waits for its password is answered `cancelled` first.
    void authenticateOwner(const QString& reason, Completion completion) override;
    void submitPassword(QString password) override;
    void cancelPrompt() override;

    // How a PAM result reads as an outcome.
    static LockOutcome outcomeFromPam(int code);

private:
    void deliver(Completion completion, LockOutcome outcome);

    QByteArray m_service;
    QByteArray m_confDir;
    std::optional<Completion> m_waiting;
    QThreadPool m_pool;
};
