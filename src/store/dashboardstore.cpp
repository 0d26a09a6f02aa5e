#include "store/dashboardstore.h"

#include "interpret/journalsource.h"
#include "platform/hapticsink.h"
#include "store/alarmlist.h"
#include "store/diskcacherestore.h"
#include "store/diskcachewriter.h"
#include "store/keyvaluestore.h"
#include "store/playhaptic.h"
#include "store/reevaluation.h"

DashboardStore::DashboardStore(StoreEnvironment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)), m_api(*m_env.transport),
      m_clock(new UIClock(this)), m_splash(new SplashModel(m_env.monotonic, this)),
      m_data(std::make_shared<const std::optional<DashboardData>>()), m_primaryData(m_data),
      m_altData(m_data), m_now(wallNow()) {
    if (m_env.readMarks)
        m_alarmInbox = AlarmInbox::load(*m_env.readMarks, m_now);
}

DashboardStore::~DashboardStore() {
    // No decoded answer may be posted back while the members go away.
    m_decoder.waitForDone();
}

Scheduler::TaskId DashboardStore::after(double seconds, std::function<void()> fn) {
    return m_env.scheduler->after(this, seconds, std::move(fn));
}

std::optional<APIConfig> DashboardStore::apiConfig() const {
    if (!m_settings)
        return std::nullopt;
    return m_settings->apiConfig();
}

std::optional<APIConfig> DashboardStore::apiConfigFor(const QString& code) const {
    auto config = apiConfig();
    if (config)
        config->inst = code;
    return config;
}

std::optional<QString> DashboardStore::cacheHost() const {
    const auto config = apiConfig();
    if (!config)
        return std::nullopt;
    return config->baseURL.host();
}

QString DashboardStore::primaryCode() const {
    return m_instrument == InstrumentChoice::mgc ? QStringLiteral("MGC") : QStringLiteral("GC");
}

int DashboardStore::userInterval() const {
    if (!m_settings)
        return 3;
    return std::max(m_settings->pollSeconds(), 3);
}

// MARK: lifecycle

void DashboardStore::begin(SettingsStore* settings) {
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings) {
        // Requests sent before the keychain answered would go without the token and come back
        // refused; loops asked for meanwhile start once it has answered.
        connect(settings, &SettingsStore::keychainLoadedChanged, this, [this] {
            if (m_waitingForKeychain && m_settings && m_settings->keychainLoaded())
                startLoops();
        });
        if (settings->instrument() != m_instrument) {
            m_instrument = settings->instrument();
            emit instrumentChanged();
        }
    }
    if (!*m_data)
        restoreCache();
    m_splash->begin(m_data->has_value(), !configError());
}

std::optional<QString> DashboardStore::configError() const {
    const auto config = apiConfig();
    if (!config)
        return APIError::notConfigured().errorDescription();
    const QString scheme = config->baseURL.scheme();
    if (!scheme.isEmpty() && scheme.toLower() == QLatin1String("https"))
        return std::nullopt;
    return APIError::insecureURL().errorDescription();
}

void DashboardStore::startLoops() {
    stopLoops();
    if (!m_settings)
        return;
    if (!m_settings->keychainLoaded()) {
        m_waitingForKeychain = true;
        return;
    }
    m_foreground = true;
    m_haptics = HapticTracker{};
    m_loopsRunning = true;
    const quint64 epoch = m_loopEpoch;
    // Each loop does its work before its first pause.
    dataCycle(epoch);
    positionCycle(epoch);
    marketsCycle(epoch);
    infoCycle(epoch);
    clockCycle(epoch);
    barsCycle(epoch);
}

void DashboardStore::stopLoops() {
    m_foreground = false;
    m_waitingForKeychain = false;
    m_loopsRunning = false;
    // Requests in flight still complete and pass the usual guards; their loops end there.
    ++m_loopEpoch;
    for (auto& task : m_loopTasks) {
        if (task)
            m_env.scheduler->cancel(*task);
        task.reset();
    }
    cancelCloseRefresh();
}

void DashboardStore::reset() {
    ++m_instGen;
    const auto none = std::make_shared<const std::optional<DashboardData>>();
    m_primaryData = none;
    m_altData = none;
    emit altDataChanged();
    m_altAt.reset();
    m_altError.reset();
    emit altErrorChanged();
    m_altLite = {};
    m_altPosition.reset();
    emit altPositionChanged();
    m_altPositionAt.reset();

    m_data = none;
    emit dataChanged();
    m_dataAt.reset();
    m_position.reset();
    emit positionChanged();
    m_positionAt.reset();
    setCachedAt(std::nullopt);

    m_markets.reset();
    emit marketsChanged();
    m_info.reset();
    emit infoChanged();
    m_telegram.reset();
    emit telegramChanged();
    m_journalDays.reset();
    emit journalDaysChanged();
    m_journalSizes.reset();
    emit journalSizesChanged();
    m_knownFiles.reset();
    emit knownFilesChanged();

    m_lite = {};
    m_journalAt.reset();

    m_bars.reset();
    emit barsChanged();
    m_barsAt.reset();
    m_barsStatus = BarsStatus::loading();
    emit barsStatusChanged();
    m_chartLive = ChartLive{};
    emit chartLiveChanged();
    m_barsLimit = 240;
    m_barsNeed.clear();
    ++m_barsGen;

    m_state.clear();
    emit stateChanged();
    m_lastOkAt.clear();

    m_dataSeq = m_appliedSeq = m_posSeq = m_posApplied = 0;

    m_poll = {};
    setUsesPositionFeed(true);

    m_api.clearETags();

    m_stopGuard = {};
    setStopShown(false);
    m_cposWatch = {};
    m_haptics = {};
    m_bareWatch = {};

    restoreCache();
    m_splash->begin(m_data->has_value(), !configError());
}

void DashboardStore::setInstrument(InstrumentChoice choice) {
    if (choice == m_instrument)
        return;
    if (m_settings)
        m_settings->setInstrument(choice);
    m_instrument = choice;
    emit instrumentChanged();
    resetForInstrument();
    restoreCache();
    refreshAll();
}

void DashboardStore::resetForInstrument() {
    ++m_instGen;
    const auto none = std::make_shared<const std::optional<DashboardData>>();
    m_data = none;
    emit dataChanged();
    m_primaryData = none;
    m_dataAt.reset();
    m_position.reset();
    emit positionChanged();
    m_positionAt.reset();
    setCachedAt(std::nullopt);

    m_altData = none;
    emit altDataChanged();
    m_altAt.reset();
    m_altError.reset();
    emit altErrorChanged();
    m_altLite = {};
    m_altPosition.reset();
    emit altPositionChanged();
    m_altPositionAt.reset();

    m_telegram.reset();
    emit telegramChanged();
    m_journalDays.reset();
    emit journalDaysChanged();
    m_journalSizes.reset();
    emit journalSizesChanged();
    m_knownFiles.reset();
    emit knownFilesChanged();

    m_lite = {};
    m_journalAt.reset();

    m_bars.reset();
    emit barsChanged();
    m_barsAt.reset();
    m_barsStatus = BarsStatus::loading();
    emit barsStatusChanged();
    m_barsForceFull = true;
    ++m_barsGen;
    m_chartLive = ChartLive{};
    emit chartLiveChanged();

    m_brackets.park(wallNow());

    m_stopGuard = {};
    setStopShown(false);

    m_cposWatch = {};
    m_haptics = {};
    m_bareWatch = {};

    cancelCloseRefresh();
}

void DashboardStore::setTab(int tab) {
    const int previous = m_tab;
    m_tab = tab;
    emit tabChanged();
    if (tab == 4 && previous != 4)
        fetchJournalDays();
}

void DashboardStore::setTradeSheet(const std::optional<SheetID>& sheet) {
    m_tradeSheet = sheet;
    emit tradeSheetChanged();
}

void DashboardStore::setStopShown(bool value) {
    if (m_stopShown == value)
        return;
    m_stopShown = value;
    emit stopShownChanged();
}

void DashboardStore::setLoading(bool value) {
    m_loading = value;
    emit loadingChanged();
}

void DashboardStore::setCachedAt(const std::optional<QDateTime>& value) {
    m_cachedAt = value;
    emit cachedAtChanged();
}

void DashboardStore::setUsesPositionFeed(bool value) {
    if (m_usesPositionFeed == value)
        return;
    m_usesPositionFeed = value;
    emit usesPositionFeedChanged();
}

// MARK: endpoint states

void DashboardStore::record(APIEndpoint endpoint, const std::optional<QString>& error,
                            const std::optional<APIError>& kind) {
    if (recordEndpoint(m_state, m_lastOkAt, endpoint, error, kind, wallNow()))
        emit stateChanged();
}

std::optional<QDateTime> DashboardStore::lastOk(APIEndpoint endpoint) const {
    const auto it = m_lastOkAt.find(endpoint);
    if (it == m_lastOkAt.end())
        return std::nullopt;
    return it->second;
}

std::optional<APIError> DashboardStore::accessDenied() const {
    return ::accessDenied(m_state);
}

bool DashboardStore::isOffline() const {
    return ::isOffline(m_state);
}

// MARK: alarms and watchers

std::vector<Alarm> DashboardStore::computeAlarms() const {
    return ::computeAlarms({dataPtr(), m_dataAt, positionPtr(), m_positionAt, m_now}, m_stopGuard);
}

void DashboardStore::markAlarmsRead(const QStringList& ids) {
    AlarmInbox inbox = m_alarmInbox;
    inbox.prune(m_now);
    inbox.markRead(ids, m_now);
    m_alarmInbox = std::move(inbox);
    emit alarmInboxChanged();
    if (m_env.readMarks)
        m_alarmInbox.save(*m_env.readMarks);
}

void DashboardStore::markAllAlarmsRead() {
    markAlarmsRead(visibleAlarmIDs(computeAlarms(), m_alarmInbox, m_now));
}

void DashboardStore::reevaluate() {
    const Reevaluation outcome =
        ::reevaluate({dataPtr(), m_dataAt, positionPtr(), m_positionAt, m_now}, m_stopGuard,
                     m_haptics, m_alarmInbox, m_foreground, m_cachedAt.has_value());
    setStopShown(outcome.stopShown);
    if (m_env.haptics)
        playHaptic(outcome.haptics, m_env.applicationActive(), *m_env.haptics);
}

// MARK: disk cache

void DashboardStore::saveCache(const QByteArray& raw, bool position, const QString& inst,
                               const QDateTime& fetchedAt) {
    if (!m_env.cache)
        return;
    m_env.cache->schedule(raw, position ? DiskCache::Kind::position : DiskCache::Kind::data, inst,
                          fetchedAt, cacheHost());
}

void DashboardStore::restoreCache() {
    if (m_env.cache && m_env.cache->folder()) {
        DiskCache::Restored restored =
            DiskCache::restore(*m_env.cache->folder(), cacheHost(), m_instrument, wallNow());
        if (restored.primary) {
            m_primaryData = std::make_shared<const std::optional<DashboardData>>(
                std::move(restored.primary->data));
            m_dataAt = restored.primary->fetchedAt;
            setCachedAt(restored.primary->savedAt);
            if (restored.alt) {
                m_altData = std::make_shared<const std::optional<DashboardData>>(
                    std::move(restored.alt->data));
                emit altDataChanged();
                m_altAt = restored.alt->fetchedAt;
            }
            publishData();
            updateBrackets();
        }
        if (restored.position) {
            m_position = std::move(restored.position->position);
            emit positionChanged();
            m_positionAt = restored.position->fetchedAt;
            if (m_position->cPos)
                m_cposWatch.last = m_position->cPos;
            updateBrackets();
        }
    }
    reevaluate();
}

// MARK: derived values

std::vector<InstrumentMerge::Part> DashboardStore::instrumentParts() const {
    std::vector<InstrumentMerge::Part> parts;
    if (m_instrument != InstrumentChoice::all)
        return parts;
    if (*m_primaryData)
        parts.push_back(InstrumentMerge::part(**m_primaryData, QStringLiteral("GC")));
    if (*m_altData && (*m_altData)->empty != true)
        parts.push_back(InstrumentMerge::part(**m_altData, QStringLiteral("MGC")));
    return parts;
}

std::optional<Calc::Position> DashboardStore::altCalcPosition() const {
    if (m_instrument != InstrumentChoice::all || !*m_altData)
        return std::nullopt;
    return Calc::position(**m_altData, m_now, m_altAt, m_altPosition, m_altPositionAt, std::nullopt,
                          std::nullopt, false);
}

std::vector<Insights::CsvDay> DashboardStore::csvDays() const {
    std::vector<Insights::CsvDay> days =
        JournalSource::csvDays(m_journalDays, m_journalSizes, *m_data, m_knownFiles);
    std::vector<Insights::CsvFile> files;
    for (const auto& day : days)
        files.insert(files.end(), day.files.begin(), day.files.end());
    const auto ends = JournalSource::runEnds(files, m_now);
    for (auto& day : days) {
        for (auto& file : day.files) {
            const auto it = ends.constFind(file.name);
            if (it == ends.cend())
                continue;
            file.ended = it->ended;
            file.endsNow = it->endsNow;
        }
    }
    return days;
}

std::vector<Bar> DashboardStore::chartBars() const {
    return m_chartLive.barsForDisplay(m_bars ? m_bars->bars : std::vector<Bar>{}, m_now);
}

bool DashboardStore::livePriceStale() const {
    if (!m_chartLive.gotAt)
        return false;
    const auto age = m_chartLive.priceAge(m_now);
    return !age || *age > 15;
}
