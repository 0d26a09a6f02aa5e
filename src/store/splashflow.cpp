/*
 * Works out which stage the start-up splash shows and when it closes. Events enter through apply,
 * which records them as flags and may change the phase; passing time enters through tick, which
 * can only close the splash. Both use recompute to derive the step from the flags and the time.
 * Position and data must both be done before the closing stages begin, and minimum times keep
 * those stages on screen long enough to be seen.
 */
#include "store/splashflow.h"

#include <algorithm>

namespace {
constexpr double cacheStageSeconds = 0.25;
constexpr double stagesToReady = 0.35;
constexpr double minReady = 1.25;
constexpr double minDone = 1.5;
constexpr double readyToDone = 0.25;
constexpr double cacheTimeout = 8;
} // namespace

int raw(SplashStep step) {
    return static_cast<int>(step);
}

std::optional<SplashStep> splashStepFromRaw(int value) {
    if (value < 0 || value > 4)
        return std::nullopt;
    return static_cast<SplashStep>(value);
}

SplashFlow::SplashFlow(bool hasCache, bool show, double now)
    : phase(show ? SplashPhase::loading : SplashPhase::done), hasCache(hasCache), startedAt(now),
      clock(now) {
    recompute(now);
}

double SplashFlow::readyAt() const {
    // Counts from the moment both answers were in, but no sooner than the minimum after the start.
    // Started at 0, answers at 0.5 give 1.25; answers at 2 give 2.35.
    return std::max(stagesAt.value_or(startedAt) + stagesToReady, startedAt + minReady);
}

SplashStep SplashFlow::stepByProgress() const {
    if (!connected)
        return SplashStep::connect;
    if (!positionDone)
        return SplashStep::position;
    return SplashStep::data;
}

void SplashFlow::recompute(double now) {
    // Without a cache its stage counts as passed at once, so the flow begins at connect.
    cacheShown = hasCache ? now - startedAt >= cacheStageSeconds : true;
    if (!bothDone()) {
        step = cacheShown ? stepByProgress() : SplashStep::cache;
        return;
    }
    // Set once per loading. Moving it on later calls would keep pushing readyAt ahead of the
    // clock.
    if (!stagesAt)
        stagesAt = now;
    step = now >= readyAt() ? SplashStep::ready : SplashStep::data;
}

void SplashFlow::apply(const SplashEvent& event, double now) {
    clock = now;
    switch (event.kind) {
    case SplashEvent::Kind::positionReceived:
        connected = true;
        positionDone = true;
        break;
    case SplashEvent::Kind::positionUnavailable:
        // Ends the wait for a position without proving a connection, so the step stays at connect
        // until data arrive.
        positionDone = true;
        break;
    case SplashEvent::Kind::dataReceived:
        connected = true;
        dataDone = true;
        failure.reset();
        if (phase == SplashPhase::offline)
            phase = SplashPhase::loading;
        break;
    case SplashEvent::Kind::finish:
        phase = SplashPhase::done;
        break;
    case SplashEvent::Kind::retry:
        if (phase == SplashPhase::offline) {
            connected = positionDone = dataDone = false;
            stagesAt.reset();
            failure.reset();
            // Minimum times and the cache timeout count afresh from the retry.
            startedAt = now;
            phase = SplashPhase::loading;
            retried = true;
        }
        break;
    case SplashEvent::Kind::continueWithCache:
        if ((phase == SplashPhase::offline || retrying()) && hasCache) {
            phase = SplashPhase::done;
            enteredWithCache = true;
        }
        break;
    case SplashEvent::Kind::enter:
        if (hasCache) {
            phase = SplashPhase::done;
            // With a cache the user may enter at any moment; the entry counts as one on saved data
            // unless both answers are in.
            enteredWithCache = !bothDone();
        } else if (dataDone) {
            phase = SplashPhase::done;
            enteredWithCache = false;
        }
        break;
    case SplashEvent::Kind::failure:
        // Once data have arrived or the splash has closed, a late failure must not bring up the
        // offline panel.
        if (phase != SplashPhase::done && !dataDone) {
            failure = event.text;
            failureUnreadable = event.unreadable;
            phase = SplashPhase::offline;
            retried = false;
        }
        break;
    }
    recompute(now);
}

void SplashFlow::tick(double now) {
    if (phase == SplashPhase::loading) {
        recompute(now);
        if (bothDone()) {
            // Answers at 2 s after a start at 0 make the flow ready at 2.35 and done at 2.6;
            // answers at 0.3 give 1.25 and 1.5.
            if (step == SplashStep::ready &&
                now >= std::max(startedAt + minDone, readyAt() + readyToDone))
                phase = SplashPhase::done;
        } else if (hasCache && now - startedAt >= cacheTimeout) {
            // Fresh data are late: open the application on the saved data.
            phase = SplashPhase::done;
            enteredWithCache = true;
        }
    }
    clock = now;
}

double SplashFlow::progress() const {
    // The four flags fill at most 0.8; the last fifth belongs to the ready stage.
    const double counted =
        (int(cacheShown) + int(connected) + int(positionDone) + int(dataDone)) / 5.0;
    if (phase == SplashPhase::done)
        return bothDone() ? 1.0 : counted;
    if (step == SplashStep::ready)
        return 1.0;
    if (bothDone() && stagesAt) {
        const double ready = readyAt();
        if (clock >= ready)
            return 1.0;
        const double t = (clock - *stagesAt) / std::max(ready - *stagesAt, 0.2);
        // Time before stagesAt counts as no progress. With stagesAt 2 and ready 2.35, a clock of
        // 2.175 gives t 0.5, u 0.5 and a bar of 0.95.
        const double u = t >= 0 ? 1.0 - std::min(t, 1.0) : 1.0;
        return 0.8 + 0.2 * (1.0 - u * u); // ease-out from 0.8 to 1
    }
    return counted;
}
