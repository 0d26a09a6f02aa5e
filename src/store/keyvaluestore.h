#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where small persisted values (the alarm read marks) live. Production keeps them in
// QSettings; tests hand in an in-memory map so nothing touches the user's preferences.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<QByteArray> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QByteArray& data) = 0;
};
