#pragma once

#include "client/keychainstore.h"

#include <QByteArray>

#include <map>

// A keychain in memory that answers asynchronously, like the real one.
class MemoryKeychain : public KeychainStore {
public:
    using KeychainStore::KeychainStore;

    // What the keychain holds right now, bypassing the queue.
    std::map<Key, QByteArray> items;
    // When set, adding an item fails (a locked or missing keychain).
    bool failAdds = false;

protected:
    void readItem(Key key, std::function<void(std::optional<QByteArray>)> done) override;
    void deleteItem(Key key, std::function<void()> done) override;
    void addItem(Key key, const QByteArray& value, std::function<void(bool)> done) override;
};
