#pragma once

#include "client/keychainstore.h"

// The system keychain through QtKeychain (the Secret Service on Linux). Its plaintext fallback
// stays off: without a keychain the secrets are simply not stored.
class SecretServiceKeychain : public KeychainStore {
    Q_OBJECT
public:
    explicit SecretServiceKeychain(QObject* parent = nullptr);
    // Under another service name than the application's: tests running side by side on one
    // keyring then never read each other's items.
    SecretServiceKeychain(QString service, QObject* parent);

protected:
    void readItem(Key key, std::function<void(std::optional<QByteArray>)> done) override;
    void deleteItem(Key key, std::function<void()> done) override;
    void addItem(Key key, const QByteArray& value, std::function<void(bool)> done) override;

private:
    QString m_service;
};
