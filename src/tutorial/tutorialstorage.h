#pragma once

#include "client/preferencekeys.h"

#include <QByteArray>

#include <optional>

class Preferences;

// Where the tour's progress is kept.
class TutorialStorage {
public:
    virtual ~TutorialStorage() = default;
    virtual std::optional<QByteArray> load() = 0;
    virtual void save(const QByteArray& bytes) = 0;
};

// The application's user preferences, under its key.
class TutorialDefaultsStorage : public TutorialStorage {
public:
    static inline const QString& key = PreferenceKeys::tutorialProgress;

    // `defaults` must outlive the storage.
    explicit TutorialDefaultsStorage(Preferences& defaults) : m_defaults(defaults) {}

    std::optional<QByteArray> load() override;
    void save(const QByteArray& bytes) override;

private:
    Preferences& m_defaults;
};

// Held in memory only (tests).
class TutorialMemoryStorage : public TutorialStorage {
public:
    std::optional<QByteArray> data;

    std::optional<QByteArray> load() override { return data; }
    void save(const QByteArray& bytes) override { data = bytes; }
};
