#include "client/preferences.h"

#include <QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcPreferences, "quillowmarsten.preferences")

Preferences*& sharedSlot() {
    static Preferences* one = nullptr;
    return one;
}

constexpr int lastRetryMs = 30000;

} // namespace

Preferences::Preferences(const QString& path, QObject* parent) : QObject(parent), m_path(path) {
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &Preferences::save);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &Preferences::save);

    PreferencesFile::Loaded loaded = PreferencesFile::load(path);
    m_values = std::move(loaded.values);
    m_readable = loaded.readable;
    m_writable = loaded.writable;
    if (!m_writable)
        report(Trouble::memoryOnly);
    if (loaded.mended) {
        m_pending = true;
        save();
    }
}

Preferences::~Preferences() {
    if (sharedSlot() == this)
        sharedSlot() = nullptr;
    if (m_pending)
        save();
}

Preferences* Preferences::shared() {
    return sharedSlot();
}

void Preferences::setShared(Preferences* preferences) {
    sharedSlot() = preferences;
}

QVariant Preferences::value(const QString& key, const QVariant& fallback) const {
    return m_values.value(key, fallback);
}

void Preferences::setValue(const QString& key, const QVariant& value) {
    const auto it = m_values.constFind(key);
    if (it != m_values.constEnd() && it.value() == value && it.value().typeId() == value.typeId())
        return;
    m_values.insert(key, value);
    changed();
}

void Preferences::remove(const QString& key) {
    if (m_values.remove(key) > 0)
        changed();
}

void Preferences::changed() {
    m_pending = true;
    // A busy lock already has its retry due; a change joins it.
    if (!m_retry.isActive())
        m_soon.start();
}

bool Preferences::save() {
    m_soon.stop();
    if (!m_pending)
        return m_trouble == Trouble::none;
    if (!m_writable)
        return false;
    m_retry.stop();
    using PreferencesFile::StoreResult;
    switch (PreferencesFile::store(m_path, m_values)) {
    case StoreResult::written:
        m_pending = false;
        m_retryMs = firstRetryMs;
        report(Trouble::none);
        return true;
    case StoreResult::busy:
        m_retry.start(m_retryMs);
        report(Trouble::busy);
        // Each busy try waits longer for the next, up to the last interval.
        m_retryMs = std::min(m_retryMs * 2, lastRetryMs);
        return false;
    case StoreResult::lockUnusable:
    case StoreResult::refused:
        report(Trouble::memoryOnly);
        return false;
    case StoreResult::failed:
        report(Trouble::failed);
        return false;
    }
    return false;
}

// Each trouble is logged once when it begins, and its end once.
void Preferences::report(Trouble trouble) {
    if (trouble == m_trouble)
        return;
    const Trouble before = m_trouble;
    m_trouble = trouble;
    switch (trouble) {
    case Trouble::none:
        if (before == Trouble::busy)
            qCInfo(lcPreferences) << "the preferences file is free again; the changes are saved";
        else
            qCInfo(lcPreferences) << "the preferences are saved again";
        break;
    case Trouble::busy:
        qCWarning(lcPreferences).nospace()
            << "the preferences file is locked by another process; trying again in "
            << m_retry.interval() / 1000 << " s";
        break;
    case Trouble::memoryOnly:
        qCWarning(lcPreferences) << "the preferences file or its lock cannot be used; the "
                                    "preferences work in memory and are not saved";
        break;
    case Trouble::failed:
        qCWarning(lcPreferences) << "the preferences could not be written; the file keeps the "
                                    "values saved before";
        break;
    }
}
