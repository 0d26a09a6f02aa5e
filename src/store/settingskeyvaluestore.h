/*
 * Puts the key-value interface over the application's preferences by reference, so the adapter
 * itself owns nothing and keeps no copy of the values.
 */
#pragma once

#include "store/keyvaluestore.h"

class Preferences;

// The user's preferences, which must outlive this store.
class SettingsKeyValueStore final : public KeyValueStore {
public:
    explicit SettingsKeyValueStore(Preferences& preferences) : m_preferences(preferences) {}

    std::optional<QByteArray> value(const QString& key) const override;
    void setValue(const QString& key, const QByteArray& data) override;

private:
    Preferences& m_preferences;
};
