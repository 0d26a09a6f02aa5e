/*
 * Turns each keychain read, delete and write into one QtKeychain job, built by a shared helper,
 * started at once and answered through its finished signal. The methods return before the keychain
 * has answered, so a result reaches the caller only through its callback.
 */
#include "client/secretservicekeychain.h"

#include <qt6keychain/keychain.h>

namespace {

// The job deletes itself once it has finished, so callers keep no pointer to it beyond the
// finished handler.
template <typename J> J* makeJob(const QString& service, KeychainStore::Key key, QObject* parent) {
    auto* job = new J(service, parent);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(KeychainStore::account(key));
    return job;
}

} // namespace

SecretServiceKeychain::SecretServiceKeychain(QObject* parent)
    : SecretServiceKeychain(KeychainStore::service(), parent) {}

SecretServiceKeychain::SecretServiceKeychain(QString service, QObject* parent)
    : KeychainStore(parent), m_service(std::move(service)) {}

void SecretServiceKeychain::readItem(Key key, std::function<void(std::optional<QByteArray>)> done) {
    auto* job = makeJob<QKeychain::ReadPasswordJob>(m_service, key, this);
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        // QtKeychain reports a missing entry as an error too, so an absent item and a failed read
        // both arrive as no value.
        if (job->error() != QKeychain::NoError)
            return done(std::nullopt);
        done(job->binaryData());
    });
    job->start();
}

void SecretServiceKeychain::deleteItem(Key key, std::function<void()> done) {
    auto* job = makeJob<QKeychain::DeletePasswordJob>(m_service, key, this);
    connect(job, &QKeychain::Job::finished, this, [done = std::move(done)] { done(); });
    job->start();
}

void SecretServiceKeychain::addItem(Key key, const QByteArray& value,
                                    std::function<void(bool)> done) {
    auto* job = makeJob<QKeychain::WritePasswordJob>(m_service, key, this);
    job->setBinaryData(value);
    connect(job, &QKeychain::Job::finished, this,
            [job, done = std::move(done)] { done(job->error() == QKeychain::NoError); });
    job->start();
}
