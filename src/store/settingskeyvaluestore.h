#pragma once

#include "store/keyvaluestore.h"

#include <QSettings>

// The user's preferences (QSettings with the application's organisation and name).
class SettingsKeyValueStore final : public KeyValueStore {
public:
    std::optional<QByteArray> value(const QString& key) const override;
    void setValue(const QString& key, const QByteArray& data) override;

private:
    mutable QSettings m_settings;
};
