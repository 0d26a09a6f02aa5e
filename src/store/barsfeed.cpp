// The bars feed of DashboardStore: full and conditional fetches of the one-minute bars, merged
// with the live bar, and the demand of the charts on screen.
#include "store/dashboardstore.h"

namespace {

constexpr int fullLimit = 240;
constexpr int largeLimit = 1440;
constexpr int conditionalLimit = 20;
constexpr double gapSeconds = 60;
constexpr double waitAfterSuccess = 10;
constexpr double waitAfterStale = 1;
constexpr double waitAfterMissing = 120;
constexpr double waitBeforeFullRefetch = 0.5;
constexpr double lagSeconds = 60;
constexpr double lagRefetchDelay = 2;
constexpr int maxLagRefetches = 8;

} // namespace

// Runs one round of the feed. Each path calls `done` exactly once, with a pause in seconds and a
// flag that is true when there was nothing to request or the request failed; a path that skipped
// it would leave the caller without an answer.
void DashboardStore::barsRound(std::function<void(double, bool)> done) {
    const auto config = apiConfig();
    if (!config || m_instrument == InstrumentChoice::all) {
        done(failurePause, true);
        return;
    }
    // A reset or instrument switch raises m_instGen, so an answer to a request sent before it is
    // dropped below instead of landing among the new instrument's bars.
    const qint64 gen = m_instGen;
    // A full fetch replaces what is held. It is not sent as conditional, because a "not modified"
    // answer would bring no bars to replace them with.
    const bool full = m_barsHeld.forceFull || !m_barsHeld.bars || m_barsHeld.bars->bars.empty();
    const int limit = full ? m_barsLimit : conditionalLimit;
    const QueryItems items{{QStringLiteral("tf"), QStringLiteral("1m")},
                           {QStringLiteral("limit"), QString::number(limit)}};
    m_api.fetch<BarsPayload>(
        APIEndpoint::bars, *config, items, !full,
        [this, gen, full, done](FetchResult<BarsPayload> result) {
            if (m_instGen != gen) {
                done(waitAfterStale, false);
                return;
            }
            if (auto* error = std::get_if<APIError>(&result)) {
                // Only a 404 drops bars already held. Other errors keep them and their status, and
                // show the error text only when there is nothing to draw.
                if (error->kind == APIError::Kind::http && error->status == 404) {
                    setBarsStatus(BarsStatus::missing());
                    if (m_barsHeld.bars) {
                        m_barsHeld.bars.reset();
                        emit barsChanged();
                    }
                    done(waitAfterMissing, true);
                    return;
                }
                if (!m_barsHeld.bars) {
                    const QString text = error->errorDescription();
                    setBarsStatus(
                        BarsStatus::failed(text.isEmpty() ? QStringLiteral("ошибка") : text));
                }
                done(failurePause, true);
                return;
            }
            m_barsHeld.forceFull = false;
            // Work on a copy: merge and the lag check below change it, and setChartLive publishes
            // the result once. The early return for a gap leaves the held live bar untouched.
            ChartLive live = m_barsHeld.live;
            if (auto* fetched = std::get_if<Fetched<BarsPayload>>(&result)) {
                const std::vector<Bar> held =
                    full || !m_barsHeld.bars ? std::vector<Bar>{} : m_barsHeld.bars->bars;
                const std::vector<Bar>& fresh = fetched->payload.bars;
                // With the last held bar at 6000 and the first fresh one at 6060 the difference is
                // 60, so they adjoin; at 6120 the bar between them is missing and merging would
                // leave a hole.
                if (!full && !fresh.empty() && !held.empty() &&
                    fresh.front().t - held.back().t > gapSeconds) {
                    // Bars are missing in between: fetch them all again.
                    m_barsHeld.forceFull = true;
                    done(waitBeforeFullRefetch, false);
                    return;
                }
                // `fresh` refers into the payload moved here, so it must not be read after this
                // line.
                BarsPayload payload = std::move(fetched->payload);
                payload.bars = live.merge(held, payload.bars, m_barsLimit);
                const bool any = !payload.bars.empty();
                m_barsHeld.bars = std::move(payload);
                emit barsChanged();
                m_barsHeld.at = wallNow();
                setBarsStatus(any ? BarsStatus::ok() : BarsStatus::empty());
            }
            // The live bar running ahead of the fetched ones asks for them again, a few times
            // per live minute.
            const bool lags = live.cur && live.retry < maxLagRefetches &&
                              (!m_barsHeld.bars || m_barsHeld.bars->bars.empty() ||
                               live.cur->t - m_barsHeld.bars->bars.back().t > lagSeconds);
            // With the live bar at 720, a last fetched bar at 660 is no lag, while one at 600 is
            // (120 > 60). The retry count stops the extra requests after eight if the server stays
            // behind.
            if (lags) {
                live.retry += 1;
                live.needBarsAt = wallNow().addMSecs(qint64(lagRefetchDelay * 1000));
            } else {
                live.needBarsAt.reset();
            }
            setChartLive(live);
            done(waitAfterSuccess, false);
        });
}

// The comparison includes the text, so a second failure with a different message is signalled too.
void DashboardStore::setBarsStatus(const BarsStatus& status) {
    if (status == m_barsHeld.status)
        return;
    m_barsHeld.status = status;
    emit barsStatusChanged();
}

// Each owner has one demand: a new number replaces the old one, and nullopt withdraws it.
void DashboardStore::setBarsNeed(const QString& owner, std::optional<int> bars) {
    if (bars)
        m_barsNeed[owner] = *bars;
    else
        m_barsNeed.erase(owner);
    recomputeBarsLimit();
}

void DashboardStore::recomputeBarsLimit() {
    int most = 0;
    for (const auto& [owner, bars] : m_barsNeed)
        most = std::max(most, bars);
    // Just two sizes exist: demands of 100 and 240 give 240, while 241 already gives 1440. Small
    // changes in demand therefore cause no refetch.
    const int limit = most > fullLimit ? largeLimit : fullLimit;
    if (limit == m_barsLimit)
        return;
    m_barsLimit = limit;
    // A conditional round asks for the newest 20 bars only, which could not supply the older bars
    // a larger limit needs.
    m_barsHeld.forceFull = true;
    ++m_barsGen;
    barsWaitInputsChanged();
}

void DashboardStore::setChartOnScreen(const QString& owner, bool onScreen) {
    // Charts report at every frame that moves them; only a change of the set matters here.
    if (m_chartOwners.contains(owner) == onScreen)
        return;
    if (onScreen)
        m_chartOwners.insert(owner);
    else
        m_chartOwners.remove(owner);
    barsWaitInputsChanged();
}
