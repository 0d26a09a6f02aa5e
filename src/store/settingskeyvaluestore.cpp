#include "store/settingskeyvaluestore.h"

std::optional<QByteArray> SettingsKeyValueStore::value(const QString& key) const {
    const QVariant v = m_settings.value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

void SettingsKeyValueStore::setValue(const QString& key, const QByteArray& data) {
    m_settings.setValue(key, data);
}
