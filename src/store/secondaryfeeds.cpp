// The slower feeds of DashboardStore (markets, info, Telegram, journal days and files), the
// requests screens ask for (journal file summary, connection check) and the manual refresh.
#include "store/dashboardstore.h"

#include "interpret/journalsource.h"

namespace {

// Shortest time between the starts of two journal requests, measured on the monotonic clock.
constexpr double journalThrottleSeconds = 3.0;

} // namespace

// Fetches one body and records the outcome before handing on the value, or none on failure. The
// generation is not looked at here; a caller whose data depend on it has to check for itself, as
// refreshTelegram does.
template <typename T>
void DashboardStore::fetchAndRecord(APIEndpoint endpoint,
                                    std::function<void(std::optional<T>)> done) {
    const auto config = apiConfig();
    if (!config) {
        // No request was made, so there is only a text and no kind. `done` runs here before the
        // call returns, which callers must be ready for.
        record(endpoint, APIError::notConfigured().errorDescription(), std::nullopt);
        done(std::nullopt);
        return;
    }
    m_api.fetch<T>(endpoint, *config, {}, false, [this, endpoint, done](FetchResult<T> result) {
        if (auto* fetched = std::get_if<Fetched<T>>(&result)) {
            record(endpoint, std::nullopt, std::nullopt);
            done(std::move(fetched->payload));
            return;
        }
        // This request carries no ETag, so a 304 is a fault of the server.
        APIError error = APIError::http(304);
        if (auto* failure = std::get_if<APIError>(&result))
            error = *failure;
        record(endpoint, error.errorDescription(), error);
        done(std::nullopt);
    });
}

void DashboardStore::fetchMarkets(std::function<void(std::optional<MarketsData>)> done) {
    fetchAndRecord<MarketsData>(APIEndpoint::markets, std::move(done));
}

void DashboardStore::fetchInfo(std::function<void(std::optional<InfoData>)> done) {
    fetchAndRecord<InfoData>(APIEndpoint::info, std::move(done));
}

void DashboardStore::fetchTelegram(std::function<void(std::optional<JSONValue>)> done) {
    fetchAndRecord<JSONValue>(APIEndpoint::telegram, std::move(done));
}

// Markets and info do not depend on the instrument or the connection's generation: a late
// answer is still published.
void DashboardStore::refreshMarkets(Done done) {
    fetchMarkets([this, done](std::optional<MarketsData> markets) {
        // A failure keeps the last good data; only the recorded outcome tells of it.
        if (markets) {
            m_markets = std::move(markets);
            emit marketsChanged();
        }
        if (done)
            done();
    });
}

void DashboardStore::refreshInfo(Done done) {
    fetchInfo([this, done](std::optional<InfoData> info) {
        if (info) {
            m_info = std::move(info);
            emit infoChanged();
        }
        if (done)
            done();
    });
}

void DashboardStore::refreshTelegram(Done done) {
    // Taken before the request, so an answer that arrives after a change of instrument or
    // connection is recognised and not published. `done` still runs then.
    const qint64 gen = m_instGen;
    fetchTelegram([this, gen, done](std::optional<JSONValue> telegram) {
        if (telegram && m_instGen == gen) {
            m_telegram = std::move(telegram);
            emit telegramChanged();
        }
        if (done)
            done();
    });
}

// Starts the requests together and reports back once, after the slowest.
void DashboardStore::refreshAll(Done done) {
    setLoading(true);
    // Five requests in parallel; the flag goes down when the last one has finished.
    auto remaining = std::make_shared<int>(5);
    // The copies of this callback share one counter through the pointer. The counter has to equal
    // the number of calls below: with one call fewer the loading flag would never fall, with one
    // more it would fall early and `done` would run twice. It is set in full before the first
    // call, since a call may finish at once, as pollPosition does without a configuration.
    const Done finished = [this, remaining, done] {
        if (--*remaining > 0)
            return;
        setLoading(false);
        if (done)
            done();
    };
    refreshData(finished);
    pollPosition(finished);
    refreshMarkets(finished);
    refreshInfo(finished);
    refreshTelegram(finished);
}

// Loads the journal in a chain: the days, then the file sizes, then full day data if those name no
// journal day. `done` runs at the end of the chain, or at once when nothing is requested.
void DashboardStore::fetchJournalDays(Done done) {
    if (!done)
        done = [] {};
    const auto config = apiConfig();
    if (!config) {
        done();
        return;
    }
    const double now = monoNow();
    // Counts from the start of the last request, whether or not it succeeded. After a request at
    // 10.0 s, a call at 12.9 s returns with what is held, and one at 13.0 s goes out. A call
    // without a configuration returns earlier and does not use up the interval.
    if (m_journal.requestedAt && now - *m_journal.requestedAt < journalThrottleSeconds) {
        done();
        return;
    }
    m_journal.requestedAt = now;
    const qint64 gen = m_instGen;
    // The configuration is captured by value, so the follow-up requests use the same one as the
    // first.
    m_api.fetch<JournalDays>(APIEndpoint::journalDays, *config, {}, true,
                             [this, config = *config, gen, done](FetchResult<JournalDays> result) {
                                 // An answer or a failure for an earlier instrument or connection
                                 // says nothing about the current one.
                                 if (m_instGen != gen) {
                                     done();
                                     return;
                                 }
                                 if (auto* error = std::get_if<APIError>(&result)) {
                                     record(APIEndpoint::journalDays, error->errorDescription(),
                                            *error);
                                     // The size request is skipped after a failure. Days held from
                                     // an earlier success stay and may still be enough, so full
                                     // day data are fetched only when they are not.
                                     completeJournalFiles(config, gen, done);
                                     return;
                                 }
                                 // When the answer is "not modified", the held days stay and the
                                 // outcome is still recorded as a success.
                                 if (auto* fetched = std::get_if<Fetched<JournalDays>>(&result)) {
                                     m_journal.days = std::move(fetched->payload);
                                     emit journalDaysChanged();
                                 }
                                 record(APIEndpoint::journalDays, std::nullopt, std::nullopt);
                                 // The check for missing days waits for the sizes, because these
                                 // can name journal days too and so save the larger request.
                                 fetchJournalSizes(config, gen, [this, config, gen, done] {
                                     completeJournalFiles(config, gen, done);
                                 });
                             });
}

// Without any journal day from what is held, the full day data name the journal's files.
void DashboardStore::completeJournalFiles(const APIConfig& config, qint64 gen, Done done) {
    if (!JournalSource::csvDays(m_journal.days, m_journal.sizes, *m_day.data, m_journal.knownFiles)
             .empty()) {
        done();
        return;
    }
    fetchKnownFiles(config, gen, done);
}

// The file-list fetches are best effort: failures are neither recorded nor shown. Answers for
// an earlier instrument or connection are dropped.
void DashboardStore::fetchJournalSizes(const APIConfig& config, qint64 gen, Done done) {
    m_api.fetch<std::vector<LogFile>>(
        APIEndpoint::files, config, {}, false,
        [this, gen, done](FetchResult<std::vector<LogFile>> result) {
            auto* fetched = std::get_if<Fetched<std::vector<LogFile>>>(&result);
            // Published only when the list differs. After a failure or a late answer `done` still
            // runs, otherwise the chain in fetchJournalDays would stop here.
            if (fetched && m_instGen == gen && m_journal.sizes != fetched->payload) {
                m_journal.sizes = std::move(fetched->payload);
                emit journalSizesChanged();
            }
            done();
        });
}

// Takes only the file list from the answer; the rest of the day data is dropped and does not
// replace what the store shows.
void DashboardStore::fetchKnownFiles(const APIConfig& config, qint64 gen, Done done) {
    fetchDayData(config, {QueryItem{QStringLiteral("file"), QString()}}, false, std::nullopt,
                 [this, gen, done](FetchResult<PreparedDayData> result) {
                     auto* fetched = std::get_if<Fetched<PreparedDayData>>(&result);
                     if (fetched && m_instGen == gen) {
                         const auto& files = (*fetched->payload.filled)->files;
                         // A missing or empty list is ignored, so names already known are not
                         // wiped.
                         if (files && !files->empty())
                             setKnownFiles(files);
                     }
                     done();
                 });
}

// Hands `done` either the file's data or an error text, never both. The result goes only to the
// caller: nothing is stored or recorded here.
void DashboardStore::fetchFileData(const QString& name, std::function<void(FileData)> done) {
    const auto config = apiConfig();
    if (!config) {
        done({std::nullopt, APIError::notConfigured().errorDescription()});
        return;
    }
    // Checked before the request, so a name that isJournalFileName rejects never goes into the
    // query.
    if (!isJournalFileName(name)) {
        done({std::nullopt, QStringLiteral("Неизвестное имя файла")});
        return;
    }
    fetchDayData(*config, {QueryItem{QStringLiteral("file"), name}}, false, std::nullopt,
                 [done](FetchResult<PreparedDayData> result) {
                     if (auto* fetched = std::get_if<Fetched<PreparedDayData>>(&result)) {
                         done({**fetched->payload.filled, std::nullopt});
                         return;
                     }
                     // "Not modified" brings no file data, so it is reported as an HTTP 304 error,
                     // as in fetchAndRecord.
                     const APIError error = std::holds_alternative<APIError>(result)
                                                ? std::get<APIError>(result)
                                                : APIError::http(304);
                     done({std::nullopt, error.errorDescription()});
                 });
}

// Tries a real day-data request and turns it into a verdict: not configured, answered or failed.
// The outcome is not recorded here, so this method itself leaves the endpoint states alone.
void DashboardStore::checkConnection(std::function<void(ConnCheck)> done) {
    const auto config = apiConfig();
    if (!config) {
        done(ConnCheck::notConfigured());
        return;
    }
    // The callback captures only `done` and not the store, so whatever `done` refers to must still
    // exist when the answer arrives.
    fetchDayData(*config, {QueryItem{QStringLiteral("file"), QString()}}, false, std::nullopt,
                 [done](FetchResult<PreparedDayData> result) {
                     if (auto* fetched = std::get_if<Fetched<PreparedDayData>>(&result)) {
                         done(ConnCheck::answered(**fetched->payload.filled));
                         return;
                     }
                     // An answer without a body cannot confirm the connection, so "not modified"
                     // counts as a failure too.
                     done(ConnCheck::failed(std::holds_alternative<APIError>(result)
                                                ? std::get<APIError>(result)
                                                : APIError::http(304)));
                 });
}
