#pragma once

#include "store/keyvaluestore.h"

#include <QHash>

// An in-memory key-value store for tests and for runs that must not persist anything.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<QByteArray> value(const QString& key) const override {
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return std::nullopt;
        return *it;
    }
    void setValue(const QString& key, const QByteArray& data) override {
        m_values.insert(key, data);
    }

private:
    QHash<QString, QByteArray> m_values;
};
