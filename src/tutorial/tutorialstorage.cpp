/*
 * Keeps the progress bytes under one preference key; an invalid value loads as nullopt, not as
 * empty bytes.
 */
#include "tutorial/tutorialstorage.h"

#include "client/preferences.h"

std::optional<QByteArray> TutorialDefaultsStorage::load() {
    const QVariant stored = m_defaults.value(key);
    if (!stored.isValid())
        return std::nullopt;
    return stored.toByteArray();
}

void TutorialDefaultsStorage::save(const QByteArray& bytes) {
    m_defaults.setValue(key, bytes);
}
