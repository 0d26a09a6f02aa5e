/*
 * Reads and writes byte arrays through the preferences; a key that is missing or holds another
 * type reads as no value.
 */
#include "store/settingskeyvaluestore.h"

#include "client/preferences.h"

std::optional<QByteArray> SettingsKeyValueStore::value(const QString& key) const {
    const QVariant v = m_preferences.value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

void SettingsKeyValueStore::setValue(const QString& key, const QByteArray& data) {
    m_preferences.setValue(key, data);
}
