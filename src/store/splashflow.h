#pragma once

#include <QString>

#include <optional>

enum class SplashPhase { loading, offline, done };

enum class SplashStep { cache = 0, connect = 1, position = 2, data = 3, ready = 4 };

int raw(SplashStep step);
std::optional<SplashStep> splashStepFromRaw(int value);

// What the rest of the application reports to the splash.
struct SplashEvent {
    enum class Kind {
        positionReceived,
        positionUnavailable,
        dataReceived,
        finish,
        retry,
        continueWithCache,
        enter,
        failure,
    };

    Kind kind;
    QString text;            // the error text of `failure`
    bool unreadable = false; // `failure` is an answer that could not be read, not a lost link

    static SplashEvent failure(const QString& text, bool unreadable = false) {
        return {Kind::failure, text, unreadable};
    }

    bool operator==(const SplashEvent&) const = default;
};

// The start-up splash as a small state machine over events and monotonic time (seconds of
// system uptime, passed in by the caller).
struct SplashFlow {
    SplashPhase phase = SplashPhase::done;
    SplashStep step = SplashStep::connect;
    bool hasCache = false;
    bool connected = false;
    bool positionDone = false;
    bool dataDone = false;
    bool cacheShown = true;
    std::optional<QString> failure;
    bool failureUnreadable = false;
    bool enteredWithCache = false;
    // The loading under way began with a retry from the offline panel.
    bool retried = false;
    double startedAt = 0;
    std::optional<double> stagesAt;
    double clock = 0;

    SplashFlow(bool hasCache, bool show, double now);

    void apply(const SplashEvent& event, double now);
    void recompute(double now);
    void tick(double now);
    // Loading again after a retry: the offline panel's buttons stay, the retry shown busy.
    bool retrying() const { return phase == SplashPhase::loading && retried; }
    // The filling of the splash bar, 0…1.
    double progress() const;

    bool operator==(const SplashFlow&) const = default;

private:
    bool bothDone() const { return dataDone && positionDone; }
    double readyAt() const;
    SplashStep stepByProgress() const;
};
