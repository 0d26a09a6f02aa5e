#pragma once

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

// The application's user preferences, under "tutorial.progress.v1".
class TutorialDefaultsStorage : public TutorialStorage {
public:
    static inline constexpr auto key = "tutorial.progress.v1";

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
