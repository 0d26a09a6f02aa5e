#include "platform/pamownerauthenticator.h"

#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// explicit_bzero is not removed by the optimiser, unlike a plain memset before a free.
void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty() && bytes.isDetached())
        explicit_bzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

// Copies held elsewhere (the prompt's own field) are out of reach; ours is cleared.
void wipe(QString& text) {
    if (!text.isEmpty() && text.isDetached())
        explicit_bzero(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

// The name of the user this process runs as, or none when the system does not know it.
std::optional<QByteArray> currentUser() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_name || !*found->pw_name)
        return std::nullopt;
    return QByteArray(found->pw_name);
}

// The conversation answers every hidden prompt with the password and nothing else.
int converse(int count, const pam_message** messages, pam_response** responses, void* data) {
    if (count <= 0 || !messages || !responses)
        return PAM_CONV_ERR;
    const auto* password = static_cast<const QByteArray*>(data);
    auto* replies =
        static_cast<pam_response*>(calloc(static_cast<size_t>(count), sizeof(pam_response)));
    if (!replies)
        return PAM_BUF_ERR;
    const auto drop = [&](int filled, int code) {
        for (int j = 0; j < filled; ++j) {
            if (replies[j].resp) {
                explicit_bzero(replies[j].resp, strlen(replies[j].resp));
                free(replies[j].resp);
            }
        }
        free(replies);
        return code;
    };
    for (int i = 0; i < count; ++i) {
        const int style = messages[i]->msg_style;
        if (style == PAM_ERROR_MSG || style == PAM_TEXT_INFO)
            continue;
        // A visible prompt (a user name, a token code) is nothing we can answer.
        if (style != PAM_PROMPT_ECHO_OFF || !data)
            return drop(i, PAM_CONV_ERR);
        auto* copy = static_cast<char*>(malloc(static_cast<size_t>(password->size()) + 1));
        if (!copy)
            return drop(i, PAM_BUF_ERR);
        memcpy(copy, password->constData(), static_cast<size_t>(password->size()));
        copy[password->size()] = '\0';
        replies[i].resp = copy; // PAM owns, clears and frees it
    }
    *responses = replies;
    return PAM_SUCCESS;
}

int startPam(const QByteArray& service, const QByteArray& confDir, const QByteArray& user,
             const pam_conv* conversation, pam_handle_t** handle) {
    return pam_start_confdir(service.constData(), user.constData(), conversation,
                             confDir.isEmpty() ? nullptr : confDir.constData(), handle);
}

// One check of the user's password; runs on the worker thread.
LockOutcome check(const QByteArray& service, const QByteArray& confDir, const QByteArray& user,
                  const QByteArray& password) {
    const pam_conv conversation{converse, const_cast<QByteArray*>(&password)};
    pam_handle_t* handle = nullptr;
    int code = startPam(service, confDir, user, &conversation, &handle);
    if (code != PAM_SUCCESS) {
        if (handle)
            pam_end(handle, code);
        return LockOutcome::unavailable;
    }
    code = pam_authenticate(handle, PAM_SILENT);
    pam_end(handle, code);
    return PamOwnerAuthenticator::outcomeFromPam(code);
}

} // namespace

PamOwnerAuthenticator::PamOwnerAuthenticator(const QString& service, const QString& confDir,
                                             QObject* parent)
    : OwnerAuthenticator(parent), m_service(service.toUtf8()), m_confDir(confDir.toUtf8()) {
    // One check at a time: PAM modules need not be safe to run side by side.
    m_pool.setMaxThreadCount(1);
}

PamOwnerAuthenticator::~PamOwnerAuthenticator() {
    m_pool.waitForDone();
}

bool PamOwnerAuthenticator::canEvaluate() {
    const std::optional<QByteArray> user = currentUser();
    if (!user)
        return false;
    const pam_conv conversation{converse, nullptr};
    pam_handle_t* handle = nullptr;
    const int code = startPam(m_service, m_confDir, *user, &conversation, &handle);
    if (handle)
        pam_end(handle, code);
    return code == PAM_SUCCESS;
}

void PamOwnerAuthenticator::authenticateOwner(const QString& reason, Completion completion) {
    if (m_waiting) {
        Completion earlier = std::move(*m_waiting);
        m_waiting.reset();
        deliver(std::move(earlier), LockOutcome::cancelled);
    }
    if (!currentUser()) {
        deliver(std::move(completion), LockOutcome::unavailable);
        return;
    }
    m_waiting = std::move(completion);
    emit passwordRequested(reason);
}

void PamOwnerAuthenticator::submitPassword(QString password) {
    QByteArray secret = password.toUtf8();
    wipe(password);
    if (!m_waiting) {
        wipe(secret);
        return;
    }
    Completion completion = [this, waiting = std::move(*m_waiting)](LockOutcome outcome) {
        waiting(outcome);
        emit passwordChecked();
    };
    m_waiting.reset();
    const std::optional<QByteArray> user = currentUser();
    if (!user) {
        wipe(secret);
        deliver(std::move(completion), LockOutcome::unavailable);
        return;
    }
    // Held through a pointer so that copies of the task never share (and keep) the buffer.
    auto held = std::make_shared<QByteArray>(std::move(secret));
    m_pool.start([this, user = *user, held, completion = std::move(completion)]() mutable {
        const LockOutcome outcome = check(m_service, m_confDir, user, *held);
        wipe(*held);
        deliver(std::move(completion), outcome);
    });
}

void PamOwnerAuthenticator::cancelPrompt() {
    if (!m_waiting)
        return;
    Completion completion = std::move(*m_waiting);
    m_waiting.reset();
    deliver(std::move(completion), LockOutcome::cancelled);
}

LockOutcome PamOwnerAuthenticator::outcomeFromPam(int code) {
    switch (code) {
    case PAM_SUCCESS:
        return LockOutcome::success;
    case PAM_MAXTRIES:
        return LockOutcome::lockout;
    case PAM_USER_UNKNOWN:
        // PAM cannot check this user's password at all.
        return LockOutcome::unavailable;
    default:
        return LockOutcome::failed;
    }
}

// Always queued, so the completion runs on the main thread after the call that caused it.
void PamOwnerAuthenticator::deliver(Completion completion, LockOutcome outcome) {
    QMetaObject::invokeMethod(
        this, [completion = std::move(completion), outcome] { completion(outcome); },
        Qt::QueuedConnection);
}
