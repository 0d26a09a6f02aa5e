// The position feed of DashboardStore: the fast path for the open position, its switch to
// full polling, the position-count watch with the close refresh, the live chart bar and the
// sticky brackets.
#include "store/dashboardstore.h"

#include "model/positionmerge.h"
#include "model/servertime.h"

namespace {

// Seconds to wait before each refresh of the pair. The second refresh starts no sooner than 2.5 +
// 4.0 = 6.5 s after scheduling, plus the time the first one takes.
constexpr std::array closeRefreshDelays{2.5, 4.0};

} // namespace

// Each poll takes a number, and its answer is dropped once an answer with the same or a higher
// number was applied, or the instrument generation moved on. With polls 4 and 5 in flight, 5
// answering first sets m_posApplied to 5, and 4 is then ignored, even if it failed. Every early
// exit still calls `done`, because refreshAll counts on it to lower the loading flag.
void DashboardStore::pollPosition(Done done) {
    if (!done)
        done = [] {};
    const qint64 seq = ++m_posSeq;
    const qint64 gen = m_instGen;
    // Runs beside the primary request and is not waited for: `done` says nothing about the MGC
    // position.
    if (m_instrument == InstrumentChoice::all)
        fetchAltPosition(gen);
    const auto config = apiConfig();
    if (!config) {
        done();
        return;
    }
    m_api.fetch<PositionSnapshot>(APIEndpoint::position, *config, {}, true,
                                  [this, seq, gen, done](FetchResult<PositionSnapshot> result) {
                                      if (m_instGen != gen || m_posApplied >= seq) {
                                          done();
                                          return;
                                      }
                                      // A failure leaves m_posApplied alone, so an older request
                                      // still in flight can yet deliver its position.
                                      if (auto* error = std::get_if<APIError>(&result)) {
                                          positionFailed(*error, done);
                                          return;
                                      }
                                      m_posApplied = seq;
                                      // An answer that is neither an error nor a payload means
                                      // "not modified": the held position stays, and the answer
                                      // still counts as a success below.
                                      if (auto* fetched =
                                              std::get_if<Fetched<PositionSnapshot>>(&result))
                                          applyPosition(std::move(fetched->payload), fetched->body);
                                      m_splash->mark({SplashEvent::Kind::positionReceived, {}});
                                      // One success ends the run of failures and turns the feed
                                      // back on, even after a 404 had switched it off.
                                      m_poll = {true, 0};
                                      setUsesPositionFeed(true);
                                      record(APIEndpoint::position, std::nullopt, std::nullopt);
                                      reevaluate();
                                      done();
                                  });
}

// Switches the feed off at the third failure in a row, or at once on a 404. From a count of 0,
// failures 1 and 2 leave a running feed on and return early; the third reaches the threshold,
// records the text and starts a full refresh.
void DashboardStore::positionFailed(const APIError& error, Done done) {
    const bool wasOn = m_poll.available;
    const bool missing = error.kind == APIError::Kind::http && error.status == 404;
    if (missing) {
        m_poll.available = false;
        m_poll.fails = 3;
    } else {
        m_poll.fails += 1;
        if (m_poll.fails >= 3)
            m_poll.available = false;
    }
    setUsesPositionFeed(m_poll.available);
    // A first or second failure in a row is only counted: the endpoint keeps its last outcome
    // and its last-success time, so no failure is ever shown as a success.
    if (m_poll.available) {
        done();
        return;
    }
    const QString text =
        (missing ? QStringLiteral("нет /api/position — полные данные каждые ")
                 : QStringLiteral("узкий опрос недоступен — полные данные каждые ")) +
        QString::number(userInterval()) + QStringLiteral(" с");
    record(APIEndpoint::position, text, missing ? std::nullopt : std::optional<APIError>(error));
    m_splash->mark({SplashEvent::Kind::positionUnavailable, {}});
    // Only the change from on to off asks for full data at once; failures while the feed is
    // already off add no refreshes.
    if (wasOn)
        refreshData(done);
    else
        done();
}

// Stores a fresh position and brings everything derived from it up to date. The snapshot has to be
// in m_pos before updateBrackets runs, since that method reads it from there.
void DashboardStore::applyPosition(PositionSnapshot snapshot, const QByteArray& raw) {
    const QDateTime now = wallNow();
    m_pos.at = now;
    // Set before the comparison and the assignment, so that listeners, the close check and the
    // brackets all see the same flag.
    if (m_watch.bare.update(positionIsBare(dataPtr(), &snapshot), now))
        snapshot.inferredFlat = true;
    if (m_pos.snapshot != snapshot) {
        m_pos.snapshot = snapshot;
        emit positionChanged();
    }
    updateChartLive(snapshot, now);
    // The cache gets the raw body rather than the snapshot, so the flag inferred above is not
    // saved with it.
    saveCache(raw, true, primaryCode(), now);

    const bool closed = snapshot.inferredFlat ||
                        positionFlatState(dataPtr(), &snapshot) == std::optional<bool>(true) ||
                        positionLooksFlat(dataPtr(), &snapshot);
    // A position judged closed counts as 0 whatever cPos says, so a close is noticed even when the
    // answer has no count. With 2 as the last count and such an answer, 2 != 0 starts a refresh
    // now and schedules the pair; going from 2 to 1 gives just the immediate refresh. The first
    // known count only sets the baseline, and an unknown one leaves it as it is.
    const std::optional<qint64> count = closed ? std::optional<qint64>(0) : snapshot.cPos;
    if (count) {
        const std::optional<qint64> last = m_watch.cpos.last;
        m_watch.cpos.last = count;
        if (last && *last != *count) {
            refreshData();
            if (closed)
                scheduleCloseRefresh();
        }
    }
    updateBrackets();
}

// Has its own sequence numbers, so primary and MGC answers never supersede each other. Failures
// are not recorded: the held MGC position simply keeps its old time.
void DashboardStore::fetchAltPosition(qint64 gen) {
    if (m_instrument != InstrumentChoice::all)
        return;
    const auto config = apiConfigFor(QStringLiteral("MGC"));
    if (!config)
        return;
    const qint64 seq = ++m_altPosSeq;
    m_api.fetch<PositionSnapshot>(APIEndpoint::position, *config, {}, true,
                                  [this, seq, gen](FetchResult<PositionSnapshot> result) {
                                      if (std::holds_alternative<APIError>(result) ||
                                          m_instGen != gen || m_altPosApplied >= seq)
                                          return;
                                      m_altPosApplied = seq;
                                      if (auto* fetched =
                                              std::get_if<Fetched<PositionSnapshot>>(&result)) {
                                          m_alt.positionAt = wallNow();
                                          if (m_alt.position != fetched->payload) {
                                              m_alt.position = std::move(fetched->payload);
                                              emit altPositionChanged();
                                          }
                                      } else if (m_alt.position) {
                                          // Not modified: the held position is confirmed as
                                          // current, so only its time moves and no change is
                                          // announced.
                                          m_alt.positionAt = wallNow();
                                      }
                                  });
}

void DashboardStore::updateChartLive(const PositionSnapshot& snapshot, const QDateTime& now) {
    if (m_instrument == InstrumentChoice::all)
        return;
    // Works on a copy, so setChartLive can still compare the new state with the old one.
    ChartLive live = m_barsHeld.live;
    // Missing day data and a missing marketClosed both read as an open market.
    const bool marketClosed = *m_day.data && (*m_day.data)->marketClosed == true;
    std::optional<Bar> reference;
    if (m_barsHeld.bars && !m_barsHeld.bars->bars.empty())
        reference = m_barsHeld.bars->bars.back();
    live.tick(snapshot.price, parseStamp(snapshot.priceAtUtc), parseStamp(snapshot.nowUtc), now,
              marketClosed, reference);
    setChartLive(live);
}

void DashboardStore::setChartLive(const ChartLive& live) {
    if (live == m_barsHeld.live)
        return;
    // Compared before the assignment, after which the old wish would be lost. The waiting side is
    // told last, when the new state is already in place.
    const bool wishMoved = live.needBarsAt != m_barsHeld.live.needBarsAt;
    m_barsHeld.live = live;
    emit chartLiveChanged();
    if (wishMoved)
        barsWaitInputsChanged();
}

// A new close replaces a pair still under way instead of adding a second one, because cancelling
// first makes the old token stale.
void DashboardStore::scheduleCloseRefresh() {
    cancelCloseRefresh();
    const quint64 token = ++m_closeRefreshToken;
    m_closeRefreshPending = true;
    m_closeRefreshTask =
        after(closeRefreshDelays[0], [this, token] { closeRefreshStep(token, 0); });
}

// One refresh of the pair; the next one waits from when this one has finished.
void DashboardStore::closeRefreshStep(quint64 token, std::size_t step) {
    if (token != m_closeRefreshToken)
        return;
    m_closeRefreshTask.reset();
    // With two delays, step 0 gives 1 >= 2, so another refresh follows; step 1 gives 2 >= 2 and is
    // the last. The pending flag thus falls when the second refresh starts, not when it ends.
    const bool last = step + 1 >= closeRefreshDelays.size();
    if (last)
        m_closeRefreshPending = false;
    refreshData([this, token, step, last] {
        if (last || token != m_closeRefreshToken)
            return;
        m_closeRefreshTask = after(closeRefreshDelays[step + 1],
                                   [this, token, step] { closeRefreshStep(token, step + 1); });
    });
}

void DashboardStore::cancelCloseRefresh() {
    // A new token also stops a refresh whose request is in flight from scheduling the next.
    ++m_closeRefreshToken;
    if (m_closeRefreshTask)
        m_env.scheduler->cancel(*m_closeRefreshTask);
    m_closeRefreshTask.reset();
    m_closeRefreshPending = false;
}

// Feeds the sticky brackets from the day data first and then from the position feed, or parks them
// once the position is flat.
void DashboardStore::updateBrackets() {
    const QDateTime now = wallNow();
    const auto& data = *m_day.data;
    bool open = false;
    if (data)
        open = Calc::positionOpen(*data, m_pos.snapshot);
    else
        open = m_pos.snapshot && m_pos.snapshot->cPos && *m_pos.snapshot->cPos != 0 &&
               m_pos.snapshot->ghost != true && !m_pos.snapshot->inferredFlat;
    // Not open is not the same as flat: when flatness is not established either, the brackets stay
    // untouched.
    if (!open) {
        if (StickyBrackets::isFlat(data, m_pos.snapshot))
            m_brackets.park(now);
        return;
    }
    if (data) {
        const auto& live = data->live;
        const auto& trade = data->openTrade;
        // Chooses field by field, live before trade. If live has only a tp, the tp comes from live
        // and the sl from the open trade.
        const auto pick = [&](auto liveField, auto tradeField) -> std::optional<double> {
            if (live && (*live).*liveField)
                return (*live).*liveField;
            if (trade)
                return (*trade).*tradeField;
            return std::nullopt;
        };
        // Each source is dated by its own heartbeat when it has one, otherwise by the time held
        // with that data.
        const auto at = heartbeatDate(*data);
        m_brackets.update(pick(&LiveInfo::sl, &OpenTrade::sl), pick(&LiveInfo::tp, &OpenTrade::tp),
                          pick(&LiveInfo::entry, &OpenTrade::entry),
                          trade ? trade->dir : std::nullopt, trade ? trade->openTk : std::nullopt,
                          at ? at : m_day.at, QStringLiteral("data"),
                          live ? live->beOn : std::nullopt, live ? live->be : std::nullopt,
                          live ? live->slInit : std::nullopt, now);
    }
    if (m_pos.snapshot) {
        const auto at = heartbeatDate(*m_pos.snapshot);
        m_brackets.update(m_pos.snapshot->sl, m_pos.snapshot->tp, m_pos.snapshot->entry,
                          m_pos.snapshot->dir, m_pos.snapshot->openTk, at ? at : m_pos.at,
                          QStringLiteral("position"), m_pos.snapshot->beOn, m_pos.snapshot->be,
                          m_pos.snapshot->slInit, now);
    }
}
