// The day-data feed of DashboardStore: narrow and full forms with the fallback, the sequence
// and generation guards, applying and publishing an answer, and the combined view's MGC request.
#include "store/dashboardstore.h"

#include "store/daydatabody.h"

namespace {

const QString notConfiguredText = APIError::notConfigured().errorDescription();

// Both forms go to the same endpoint and differ only in the query, so the fallback can repeat a
// refused narrow request simply by passing false here.
QueryItems formItems(bool narrow) {
    if (narrow)
        return {QueryItem{QStringLiteral("lite"), QStringLiteral("1")}};
    return {QueryItem{QStringLiteral("file"), QString()}};
}

} // namespace

// Although the method is const, it changes the policy handed to it: once the full-form period is
// over it forgets the fallback, and the next request tries the narrow form again. Each side passes
// its own policy, so a fallback of one instrument does not push the other to the full form.
bool DashboardStore::chooseNarrow(LitePolicy& policy) const {
    if (!policy.fellBackAt)
        return true;
    // The limit is inclusive: at exactly fullFormSeconds after the fallback the narrow form is
    // tried again.
    if (policy.fellBackAt->secsTo(wallNow()) >= LitePolicy::fullFormSeconds) {
        policy.fellBackAt.reset();
        return true;
    }
    return false;
}

// Decides from the error alone whether the full form is worth asking for: a narrow answer that
// arrived but could not be read, or a status in the list below. Callers ask this only for narrow
// requests, so a failing full request is never repeated from here.
bool DashboardStore::fallsBackToFull(const APIError& error) {
    // The full form of an answer already too large is larger still.
    if (error.kind == APIError::Kind::decoding)
        return !error.tooLarge;
    if (error.kind != APIError::Kind::http)
        return false;
    // A 404 leads to the full form, for example, while a 401 or a 503 does not: those are reported
    // as the failure of the request.
    switch (error.status) {
    case 400:
    case 404:
    case 405:
    case 410:
    case 501:
        return true;
    default:
        return false;
    }
}

// Passes errors and unchanged answers straight through and sends only a new body on to
// prepareDayData, so `done` runs later for a new body, after it has been decoded, filled and
// merged.
void DashboardStore::fetchDayData(const APIConfig& config, const QueryItems& items,
                                  bool conditional, std::optional<DayDataSide> side,
                                  std::function<void(FetchResult<PreparedDayData>)> done) {
    m_api.fetch<DayDataBody>(
        APIEndpoint::data, config, items, conditional,
        [this, side, done = std::move(done)](FetchResult<DayDataBody> result) mutable {
            if (auto* error = std::get_if<APIError>(&result))
                return done(*error);
            if (std::holds_alternative<FetchUnchanged>(result))
                return done(FetchUnchanged{});
            prepareDayData(std::get<Fetched<DayDataBody>>(result).body, side, std::move(done));
        });
}

// The pointers returned here also serve as an identity check: held day data is replaced rather
// than edited, so an equal basis means that nothing was swapped in between. The primary side
// continues m_day.primary and not m_day.data, which may be the merged view of two instruments.
DashboardStore::DayDataBasis DashboardStore::dayDataBasis(std::optional<DayDataSide> side) const {
    if (!side)
        return {};
    const bool alternate = side == DayDataSide::alternate;
    DayDataBasis basis{alternate ? m_alt.data : m_day.primary, {}};
    if (m_instrument == InstrumentChoice::all)
        basis.other = alternate ? m_day.primary : m_alt.data;
    return basis;
}

void DashboardStore::prepareDayData(const QByteArray& body, std::optional<DayDataSide> side,
                                    std::function<void(FetchResult<PreparedDayData>)> done) {
    // What the answer is filled from and merged with, as it stands now; checked again before
    // the answer is handed on.
    const DayDataBasis basis = dayDataBasis(side);
    // The primary instrument must be the first argument of the merge whichever side has just
    // answered, so the worker needs to know which of the two the other one is.
    const bool otherIsPrimary = side == DayDataSide::alternate;
    // Shared by both callbacks: the first leaves either the prepared answer or an error text in
    // it, and the second picks that up once the first has finished.
    auto out = std::make_shared<std::variant<PreparedDayData, QString>>();
    m_decoder.run(
        body.size(), this,
        [out, body, basis, otherIsPrimary] {
            auto decoded = JsonRead::decode<DashboardData>(body);
            if (!decoded.value) {
                *out = std::move(decoded.error);
                return;
            }
            // Works only on the captured pointers and never on the store's members, which the main
            // thread may replace in the meantime. The captured pointers also keep the old data
            // alive until the work is done.
            const auto& [previous, other] = basis;
            PreparedDayData prepared{body, {}, previous, {}, other, {}};
            prepared.filled = std::make_shared<const std::optional<DashboardData>>(
                previous ? DashboardData::fillingShared(std::move(*decoded.value), *previous)
                         : std::move(*decoded.value));
            if (other)
                prepared.merged = std::make_shared<const std::optional<DashboardData>>(
                    otherIsPrimary ? InstrumentMerge::merge(*other, *prepared.filled)
                                   : InstrumentMerge::merge(*prepared.filled, *other));
            // The screens' list of a large day costs the main thread milliseconds: it is
            // worked out here, with the reading.
            const SharedDayData& shown = prepared.merged ? prepared.merged : prepared.filled;
            // The list is tied to the very object it was built from, and publishData keeps it only
            // if that same object ends up being shown.
            prepared.trades = {shown, dayTradesOf(*shown)};
            *out = std::move(prepared);
        },
        [this, out, side, done = std::move(done)]() mutable {
            if (auto* message = std::get_if<QString>(out.get())) {
                // The client has remembered this answer's ETag already; a later 304
                // must not confirm an answer that could not be read.
                m_api.clearETags();
                return done(APIClient::decodingError(*message));
            }
            auto prepared = std::get<PreparedDayData>(std::move(*out));
            out.reset();
            // What it was prepared against was replaced while the worker read it (another
            // answer was applied): prepare it again, off the main thread as before.
            if (dayDataBasis(side) != DayDataBasis{prepared.previous, prepared.other}) {
                // Only the results are dropped; the body is kept, and the new call takes a fresh
                // basis. This repeats until the basis has stayed the same for a whole pass.
                retire(std::move(prepared.filled), std::move(prepared.merged),
                       std::move(prepared.trades.list));
                return prepareDayData(prepared.body, side, std::move(done));
            }
            // Taken before `prepared` is moved away; the bytes are shared, not copied.
            QByteArray raw = prepared.body;
            done(Fetched<PreparedDayData>{std::move(prepared), std::move(raw)});
        });
}

void DashboardStore::refreshData(Done done) {
    if (!done)
        done = [] {};
    // The sequence number orders overlapping requests, and the generation ties an answer to the
    // instrument selection it was asked under. Both are taken at the start, so an answer is judged
    // by when it was asked for and not by when it arrived.
    const qint64 seq = ++m_dataSeq;
    const qint64 gen = m_instGen;
    const auto config = apiConfig();
    if (!config) {
        record(APIEndpoint::data, notConfiguredText, std::nullopt);
        done();
        return;
    }
    requestData(*config, chooseNarrow(m_day.lite), seq, gen, std::move(done));
}

void DashboardStore::requestData(const APIConfig& config, bool narrow, qint64 seq, qint64 gen,
                                 Done done) {
    fetchDayData(config, formItems(narrow), true, DayDataSide::primary,
                 [this, config, narrow, seq, gen, done](FetchResult<PreparedDayData> result) {
                     if (auto* error = std::get_if<APIError>(&result)) {
                         if (narrow && fallsBackToFull(*error)) {
                             // Noted before the full request goes out, so a refresh that starts
                             // meanwhile asks for the full form at once. The repeat keeps the same
                             // sequence number and generation, and counts as the same request.
                             m_day.lite.fellBackAt = wallNow();
                             requestData(config, false, seq, gen, done);
                             return;
                         }
                         // A failure never raises appliedSeq: a later success of an earlier request
                         // may still be applied.
                         if (m_instGen == gen && m_appliedSeq < seq)
                             dataFailed(*error);
                         done();
                         return;
                     }
                     if (narrow)
                         m_day.lite.fellBackAt.reset();
                     // If requests 4 and 5 overlap and 5 is answered first, m_appliedSeq becomes
                     // 5, and the late answer to 4 is dropped because 5 >= 4. `done` still has to
                     // run, as the caller waits for it.
                     if (m_instGen != gen || m_appliedSeq >= seq) {
                         done();
                         return;
                     }
                     m_appliedSeq = seq;
                     // An unchanged answer carries no payload: the held data stays, yet it counts
                     // as a success for the sequence, the endpoint record and the splash.
                     if (auto* fetched = std::get_if<Fetched<PreparedDayData>>(&result))
                         applyData(std::move(fetched->payload));
                     record(APIEndpoint::data, std::nullopt, std::nullopt);
                     m_splash->mark({SplashEvent::Kind::dataReceived, {}});
                     reevaluate();
                     // Asked for only after the primary answer is in place, so the MGC answer is
                     // merged with the new data; `done` then waits for that request too.
                     if (m_instrument == InstrumentChoice::all) {
                         refreshAltData(gen, done);
                         return;
                     }
                     done();
                 });
}

void DashboardStore::applyData(PreparedDayData prepared) {
    const QDateTime at = wallNow();
    m_day.at = at;
    // The new answer must be in m_day.primary before publishData runs, which reads it from there.
    // The old pointers are held in locals so that the last reference is not dropped here but
    // handed to the worker by retire.
    SharedDayData replaced = std::exchange(m_day.primary, std::move(prepared.filled));
    SharedDayData shown = m_day.data;
    SharedDayTrades shownTrades = m_day.trades.list;
    publishData(std::move(prepared.merged), std::move(prepared.trades));
    retire(std::move(replaced), std::move(shown), std::move(prepared.previous),
           std::move(prepared.other), std::move(shownTrades));

    if (const auto& files = (*m_day.primary)->files; files && !files->empty())
        setKnownFiles(files);
    if (m_day.cachedAt) {
        setCachedAt(std::nullopt);
        // Going from saved to live data is no news worth a haptic signal.
        m_watch.haptics = {};
    }
    saveCache(prepared.body, false, primaryCode(), at);
    updateBrackets();
}

DashboardStore::SharedDayTrades
DashboardStore::dayTradesOf(const std::optional<DashboardData>& data) {
    // Missing day data gives an empty list and not a null pointer, so callers can dereference the
    // result.
    return std::make_shared<const std::vector<Insights::DayTrade>>(
        data ? Insights::dayTrades(*data) : std::vector<Insights::DayTrade>());
}

DashboardStore::SharedDayTrades DashboardStore::dayTrades() const {
    // Day data that did not come with its list (restored from the disk cache, merged on the
    // main thread) gets it on first ask.
    if (!m_day.trades.list || m_day.trades.of.lock() != m_day.data)
        m_day.trades = {m_day.data, dayTradesOf(*m_day.data)};
    return m_day.trades.list;
}

// Shows the primary answer itself for a single instrument, the merge made by the worker when there
// is one, and otherwise merges here on the calling thread.
void DashboardStore::publishData(SharedDayData merged, DayTradesOf trades) {
    if (m_instrument != InstrumentChoice::all)
        m_day.data = m_day.primary;
    else if (merged)
        m_day.data = std::move(merged);
    else
        m_day.data = std::make_shared<const std::optional<DashboardData>>(
            InstrumentMerge::merge(*m_day.primary, *m_alt.data));
    // Worked out with the answer, and kept only when it is of what is now shown.
    if (trades.list && trades.of.lock() == m_day.data)
        m_day.trades = std::move(trades);
    // Raised before the signal, so a view reacting to it already sees the new revision.
    ++m_dataRevision;
    emit dataChanged();
}

void DashboardStore::setKnownFiles(const std::optional<std::vector<LogFile>>& files) {
    if (m_journal.knownFiles == files)
        return;
    m_journal.knownFiles = files;
    emit knownFilesChanged();
}

void DashboardStore::refreshAltData(qint64 gen, Done done) {
    const auto config = apiConfigFor(QStringLiteral("MGC"));
    if (!config) {
        done();
        return;
    }
    requestAltData(*config, chooseNarrow(m_alt.lite), gen, std::move(done));
}

void DashboardStore::requestAltData(const APIConfig& config, bool narrow, qint64 gen, Done done) {
    fetchDayData(config, formItems(narrow), true, DayDataSide::alternate,
                 [this, config, narrow, gen, done](FetchResult<PreparedDayData> result) {
                     if (auto* error = std::get_if<APIError>(&result)) {
                         if (narrow && fallsBackToFull(*error)) {
                             m_alt.lite.fellBackAt = wallNow();
                             requestAltData(config, false, gen, done);
                             return;
                         }
                         if (m_instGen == gen) {
                             const QString text = error->errorDescription();
                             // The same failure repeated at each poll signals only once.
                             if (m_alt.error != text) {
                                 m_alt.error = text;
                                 emit altErrorChanged();
                             }
                         }
                         done();
                         return;
                     }
                     if (narrow)
                         m_alt.lite.fellBackAt.reset();
                     if (m_instGen != gen) {
                         done();
                         return;
                     }
                     if (auto* fetched = std::get_if<Fetched<PreparedDayData>>(&result)) {
                         PreparedDayData& prepared = fetched->payload;
                         SharedDayData replaced =
                             std::exchange(m_alt.data, std::move(prepared.filled));
                         emit altDataChanged();
                         m_alt.at = wallNow();
                         saveCache(prepared.body, false, QStringLiteral("MGC"), *m_alt.at);
                         SharedDayData shown = m_day.data;
                         SharedDayTrades shownTrades = m_day.trades.list;
                         publishData(std::move(prepared.merged), std::move(prepared.trades));
                         retire(std::move(replaced), std::move(shown), std::move(prepared.previous),
                                std::move(prepared.other), std::move(shownTrades));
                     }
                     // Reached for unchanged answers too, so any success clears the earlier error.
                     if (m_alt.error) {
                         m_alt.error.reset();
                         emit altErrorChanged();
                     }
                     done();
                 });
}

void DashboardStore::dataFailed(const APIError& error) {
    const QString text = error.errorDescription();
    // Recorded first, because accessDenied() reads its verdict from the recorded states. When
    // access is denied the splash is finished instead of showing a failure.
    record(APIEndpoint::data, text, error);
    if (accessDenied())
        m_splash->mark({SplashEvent::Kind::finish, {}});
    else
        m_splash->mark(SplashEvent::failure(text, error.isUnreadable()));
}
