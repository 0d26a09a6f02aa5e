#include "store/dashboardstore.h"

#include "interpret/journalsource.h"
#include "platform/hapticsink.h"
#include "store/alarmlist.h"
#include "store/diskcacherestore.h"
#include "store/diskcachewriter.h"
#include "store/keyvaluestore.h"
#include "store/maintab.h"
#include "store/playhaptic.h"
#include "store/reevaluation.h"

DashboardStore::DashboardStore(StoreEnvironment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment)), m_api(*m_env.transport),
      m_clock(new UIClock(this)), m_splash(new SplashModel(m_env.monotonic, this)),
      m_now(wallNow()) {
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
    if (!*m_day.data)
        restoreCache();
    m_splash->begin(m_day.data->has_value(), !configError());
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
    m_watch.haptics = HapticTracker{};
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

// What both resets drop: everything held for the selected instrument (day data, position, the
// combined view's second instrument, bars and the live minute, journal, Telegram status) and the
// watchers over it. Answers still in flight are dropped by the new generation.
void DashboardStore::resetHeld() {
    ++m_instGen;
    m_day = {};
    m_pos = {};
    m_alt = {};
    m_barsHeld = {};
    ++m_barsGen;
    m_journal = {};
    m_telegram.reset();
    m_watch = {};
    barsWaitInputsChanged();
}

// Once everything is reset, so that no screen reads a half-reset store.
void DashboardStore::emitHeldReset() {
    ++m_dataRevision;
    emit dataChanged();
    emit positionChanged();
    emit cachedAtChanged();
    emit altDataChanged();
    emit altErrorChanged();
    emit altPositionChanged();
    emit barsChanged();
    emit barsStatusChanged();
    emit chartLiveChanged();
    emit journalDaysChanged();
    emit journalSizesChanged();
    emit knownFilesChanged();
    emit telegramChanged();
    setStopShown(false);
}

// A new connection: nothing of the old one may stay. Beyond what an instrument switch drops,
// this also drops what is the same for both instruments (markets, info), the endpoints' record,
// the position feed's verdict, the request counters, the ETags and the charts' demand.
void DashboardStore::reset() {
    resetHeld();
    m_markets.reset();
    m_info.reset();
    m_state.clear();
    m_lastOkAt.clear();
    m_poll = {};
    m_dataSeq = m_appliedSeq = m_posSeq = m_posApplied = 0;
    m_api.clearETags();
    m_barsLimit = 240;
    m_barsNeed.clear();

    emitHeldReset();
    emit marketsChanged();
    emit infoChanged();
    emit stateChanged();
    setUsesPositionFeed(true);

    restoreCache();
    m_splash->begin(m_day.data->has_value(), !configError());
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

// The same dashboard, another instrument: markets and info are the same for both instruments and
// stay, as do the endpoints' record and the position feed's verdict (same server), the ETags (the
// instrument is part of their key) and the charts on screen with their demand. The trade's
// brackets are parked for a switch back, and a close refresh of the old instrument ends.
void DashboardStore::resetForInstrument() {
    resetHeld();
    m_brackets.park(wallNow());
    cancelCloseRefresh();
    emitHeldReset();
}

void DashboardStore::setTab(int tab) {
    const int previous = m_tab;
    m_tab = tab;
    emit tabChanged();
    if (tab == MainTab::Journal && previous != MainTab::Journal)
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
    m_day.cachedAt = value;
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
    return ::computeAlarms({dataPtr(), m_day.at, positionPtr(), m_pos.at, m_now},
                           m_watch.stopGuard);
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
        ::reevaluate({dataPtr(), m_day.at, positionPtr(), m_pos.at, m_now}, m_watch.stopGuard,
                     m_watch.haptics, m_alarmInbox, m_foreground, m_day.cachedAt.has_value());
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
            m_day.primary = std::make_shared<const std::optional<DashboardData>>(
                std::move(restored.primary->data));
            m_day.at = restored.primary->fetchedAt;
            setCachedAt(restored.primary->savedAt);
            if (restored.alt) {
                m_alt.data = std::make_shared<const std::optional<DashboardData>>(
                    std::move(restored.alt->data));
                emit altDataChanged();
                m_alt.at = restored.alt->fetchedAt;
            }
            publishData();
            updateBrackets();
        }
        if (restored.position) {
            m_pos.snapshot = std::move(restored.position->position);
            emit positionChanged();
            m_pos.at = restored.position->fetchedAt;
            if (m_pos.snapshot->cPos)
                m_watch.cpos.last = m_pos.snapshot->cPos;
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
    if (*m_day.primary)
        parts.push_back(InstrumentMerge::part(**m_day.primary, QStringLiteral("GC")));
    if (*m_alt.data && (*m_alt.data)->empty != true)
        parts.push_back(InstrumentMerge::part(**m_alt.data, QStringLiteral("MGC")));
    return parts;
}

std::optional<Calc::Position> DashboardStore::calcPosition() const {
    if (!*m_day.data)
        return std::nullopt;
    return Calc::position(**m_day.data, m_now, m_day.at, m_pos.snapshot, m_pos.at,
                          m_brackets.originSl, m_brackets.originTp, m_brackets.beSeen);
}

std::optional<Calc::Position> DashboardStore::altCalcPosition() const {
    if (m_instrument != InstrumentChoice::all || !*m_alt.data)
        return std::nullopt;
    return Calc::position(**m_alt.data, m_now, m_alt.at, m_alt.position, m_alt.positionAt,
                          std::nullopt, std::nullopt, false);
}

std::vector<Insights::CsvDay> DashboardStore::csvDays() const {
    std::vector<Insights::CsvDay> days =
        JournalSource::csvDays(m_journal.days, m_journal.sizes, *m_day.data, m_journal.knownFiles);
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
    return m_barsHeld.live.barsForDisplay(
        m_barsHeld.bars ? m_barsHeld.bars->bars : std::vector<Bar>{}, m_now);
}

bool DashboardStore::livePriceStale() const {
    if (!m_barsHeld.live.gotAt)
        return false;
    const auto age = m_barsHeld.live.priceAge(m_now);
    return !age || *age > 15;
}
