/*
 * Each operation waits on a zero timer, so `items` and `failAdds` are read when the event loop
 * runs it, not at the call.
 */
#include "memorykeychain.h"

#include <QTimer>

void MemoryKeychain::readItem(Key key, std::function<void(std::optional<QByteArray>)> done) {
    QTimer::singleShot(0, this, [this, key, done = std::move(done)] {
        const auto it = items.find(key);
        done(it == items.end() ? std::nullopt : std::optional<QByteArray>(it->second));
    });
}

void MemoryKeychain::deleteItem(Key key, std::function<void()> done) {
    QTimer::singleShot(0, this, [this, key, done = std::move(done)] {
        items.erase(key);
        done();
    });
}

void MemoryKeychain::addItem(Key key, const QByteArray& value, std::function<void(bool)> done) {
    QTimer::singleShot(0, this, [this, key, value, done = std::move(done)] {
        // A failed add leaves `items` untouched, so a value stored earlier under the key remains.
        if (failAdds)
            return done(false);
        items[key] = value;
        done(true);
    });
}
