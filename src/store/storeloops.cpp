// The six polling loops of DashboardStore: each a chain of scheduled callbacks on the main
// thread (work, then compute the pause, then schedule the next cycle), ended by a new loop
// epoch.
#include "store/dashboardstore.h"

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
        const double pause = std::max(dataPeriod() - (monoNow() - t0), minDataPause);
        scheduleLoop(Loop::data, epoch, pause, &DashboardStore::dataCycle);
    });
}

void DashboardStore::positionCycle(quint64 epoch) {
    if (epoch != m_loopEpoch)
        return;
    const double t0 = monoNow();
    pollPosition([this, epoch, t0] {
        const double pause = std::max(positionPeriod() - (monoNow() - t0), minPositionPause);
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

// The wait after a bars round, spent in short steps so that a new bars limit, or a live minute
// that wants fresh bars, is noticed within a step. After a failed round the live chart does not
// cut the wait short: its wish stays armed until a round succeeds, and honouring it at once would
// ask a failing dashboard again at every step.
void DashboardStore::barsWait(quint64 epoch, qint64 gen, double wait, bool liveWakes) {
    if (epoch != m_loopEpoch)
        return;
    if (wait <= 0 || m_barsGen != gen) {
        barsCycle(epoch);
        return;
    }
    if (liveWakes && m_foreground && !m_chartOwners.isEmpty() &&
        m_instrument != InstrumentChoice::all && m_barsHeld.live.needBarsAt &&
        *m_barsHeld.live.needBarsAt <= wallNow()) {
        barsCycle(epoch);
        return;
    }
    auto& slot = m_loopTasks[static_cast<std::size_t>(Loop::bars)];
    slot = after(barsStep, [this, &slot, epoch, gen, wait, liveWakes] {
        slot.reset();
        barsWait(epoch, gen, wait - barsStep, liveWakes);
    });
}
