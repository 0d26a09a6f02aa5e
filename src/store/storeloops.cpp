// The six polling loops of DashboardStore: each a chain of scheduled callbacks on the main
// thread (work, then compute the pause, then schedule the next cycle), ended by a new loop
// epoch.
#include "store/dashboardstore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double dataFeedPeriod = 10;
constexpr double minDataPause = 0.5;
constexpr double positionFeedPeriod = 1.5;
constexpr double positionChartPeriod = 1.0;
constexpr double positionOffPeriod = 10;
constexpr double minPositionPause = 0.3;
constexpr double marketsPeriod = 30;
constexpr double infoPeriod = 60;
constexpr double clockPeriod = 1;
constexpr double barsStep = 0.25;

} // namespace

void DashboardStore::scheduleLoop(Loop loop, quint64 epoch, double seconds,
                                  void (DashboardStore::*cycle)(quint64)) {
    if (epoch != m_loopEpoch)
        return;
    auto& slot = m_loopTasks[static_cast<std::size_t>(loop)];
    slot = after(seconds, [this, &slot, epoch, cycle] {
        slot.reset();
        (this->*cycle)(epoch);
    });
}

double DashboardStore::dataPeriod() const {
    if (m_poll.available)
        return dataFeedPeriod;
    return userInterval();
}

double DashboardStore::failurePaced(APIEndpoint endpoint, double period) const {
    const auto it = m_state.find(endpoint);
    if (it != m_state.end() && it->second.kind && it->second.kind->tooLarge)
        return std::max(period, failurePause);
    return period;
}

double DashboardStore::positionPeriod() const {
    if (!m_poll.available)
        return positionOffPeriod;
    if (m_foreground && !m_chartOwners.isEmpty() && m_instrument != InstrumentChoice::all)
        return positionChartPeriod;
    return positionFeedPeriod;
}

void DashboardStore::dataCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    const double t0 = monoNow();
    refreshData([this, epoch, t0] {
        const double period = failurePaced(APIEndpoint::data, dataPeriod());
        const double pause = std::max(period - (monoNow() - t0), minDataPause);
        scheduleLoop(Loop::data, epoch, pause, &DashboardStore::dataCycle);
    });
}

void DashboardStore::positionCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    const double t0 = monoNow();
    pollPosition([this, epoch, t0] {
        const double period = failurePaced(APIEndpoint::position, positionPeriod());
        const double pause = std::max(period - (monoNow() - t0), minPositionPause);
        scheduleLoop(Loop::position, epoch, pause, &DashboardStore::positionCycle);
    });
}

void DashboardStore::marketsCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    refreshMarkets([this, epoch] {
        if (epoch != m_loopEpoch)
            return;
        refreshTelegram([this, epoch] {
            scheduleLoop(Loop::marketsTelegram, epoch, marketsPeriod,
                         &DashboardStore::marketsCycle);
        });
    });
}

void DashboardStore::infoCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    refreshInfo(
        [this, epoch] { scheduleLoop(Loop::info, epoch, infoPeriod, &DashboardStore::infoCycle); });
}

void DashboardStore::clockCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    m_now = wallNow();
    reevaluate();
    m_clock->advance();
    scheduleLoop(Loop::clock, epoch, clockPeriod, &DashboardStore::clockCycle);
}

void DashboardStore::barsCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    const qint64 gen = m_barsGen;
    barsRound(
        [this, epoch, gen](double wait, bool failed) { barsWait(epoch, gen, wait, !failed); });
}

// The wait after a bars round, counted in short steps: a new bars limit, or a live minute that
// wants fresh bars, ends it at the first step after it happened. Only the step that can end the
// wait is scheduled, and the events that can end it sooner move that step, so a quiet wait costs
// one wake-up. After a failed round the live chart does not cut the wait short: its wish stays
// armed until a round succeeds, and honouring it at once would ask a failing dashboard again at
// every step.
void DashboardStore::barsWait(quint64 epoch, qint64 gen, double wait, bool liveWakes) {
    if (epoch != m_loopEpoch)
        return;
    // The waits are whole steps; a rest of a step still takes one.
    const int steps = wait <= 0 ? 0 : static_cast<int>(std::ceil(wait / barsStep - 1e-9));
    m_barsWait = BarsWait{epoch, gen, liveWakes, monoNow(), steps};
    barsWaitStep(0);
}

bool DashboardStore::liveWantsBars() const {
    return m_barsWait->liveWakes && m_foreground && !m_chartOwners.isEmpty() &&
           m_instrument != InstrumentChoice::all && m_barsHeld.live.needBarsAt;
}

void DashboardStore::barsWaitStep(int step) {
    const BarsWait wait = *m_barsWait;
    if (wait.epoch != m_loopEpoch)
        return;
    if (step >= wait.steps || m_barsGen != wait.gen ||
        (liveWantsBars() && *m_barsHeld.live.needBarsAt <= wallNow())) {
        m_barsWait.reset();
        barsCycle(wait.epoch);
        return;
    }
    armBarsWait(step);
}

// Schedules the first step after `after` that can end the wait as things stand: the next one
// when the limit changed, the first one at or after the live minute's wish, else the last.
void DashboardStore::armBarsWait(int after) {
    const BarsWait& wait = *m_barsWait;
    int step = wait.steps;
    if (m_barsGen != wait.gen) {
        step = after + 1;
    } else if (liveWantsBars()) {
        const double due =
            monoNow() + static_cast<double>(wallNow().msecsTo(*m_barsHeld.live.needBarsAt)) / 1000;
        step = static_cast<int>(std::ceil((due - wait.start) / barsStep - 1e-9));
    }
    step = std::min(std::max(step, after + 1), wait.steps);
    auto& slot = m_loopTasks[static_cast<std::size_t>(Loop::bars)];
    if (slot)
        m_env.scheduler->cancel(*slot);
    slot =
        this->after(std::max(wait.start + step * barsStep - monoNow(), 0.0), [this, &slot, step] {
            slot.reset();
            barsWaitStep(step);
        });
}

// Something that can end the bars wait changed (the limit's generation, the live minute's
// wish, the charts on screen): the wait looks again from the step it is in.
void DashboardStore::barsWaitInputsChanged() {
    if (!m_barsWait || m_barsWait->epoch != m_loopEpoch)
        return;
    const int current =
        static_cast<int>(std::floor((monoNow() - m_barsWait->start) / barsStep + 1e-9));
    armBarsWait(std::max(current, 0));
}
