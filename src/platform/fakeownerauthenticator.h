#pragma once

#include "platform/ownerauthenticator.h"

#include <QStringList>

#include <utility>
#include <vector>

// An authenticator for tests: it records each attempt and completes it only when the test
// calls `finish`, on the next turn of the event loop as the real one does.
class FakeOwnerAuthenticator final : public OwnerAuthenticator {
    Q_OBJECT

public:
    using OwnerAuthenticator::OwnerAuthenticator;

    bool canEvaluate() override { return evaluable; }
    QString biometryName() const override { return name; }

    void authenticateOwner(const QString& reason, Completion completion) override {
        reasons.append(reason);
        m_pending.push_back(std::move(completion));
        emit passwordRequested(reason);
    }

    // The check ends with the next `finish`.
    void submitPassword(QString password) override {
        submitted.append(password);
        m_checking = true;
    }
    void cancelPrompt() override { finish(LockOutcome::cancelled); }

    // Completes the oldest open attempt with `outcome`, asynchronously.
    void finish(LockOutcome outcome) {
        if (m_pending.empty())
            return;
        Completion completion = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        const bool checked = std::exchange(m_checking, false);
        QMetaObject::invokeMethod(
            this,
            [this, completion = std::move(completion), outcome, checked] {
                completion(outcome);
                if (checked)
                    emit passwordChecked();
            },
            Qt::QueuedConnection);
    }

    int pendingCount() const { return static_cast<int>(m_pending.size()); }

    bool evaluable = true;
    QString name = QStringLiteral("код-пароль");
    QStringList reasons;
    QStringList submitted;

private:
    std::vector<Completion> m_pending;
    bool m_checking = false;
};
