#pragma once

#include "client/apiclient.h"
#include "client/instrumentchoice.h"
#include "client/settingsstore.h"
#include "interpret/calc.h"
#include "interpret/chartlive.h"
#include "interpret/csvdays.h"
#include "interpret/insightsday.h"
#include "interpret/instrumentmerge.h"
#include "interpret/stickybrackets.h"
#include "model/alarm.h"
#include "model/barspayload.h"
#include "model/dashboarddata.h"
#include "model/infodata.h"
#include "model/journaldays.h"
#include "model/jsonvalue.h"
#include "model/logfile.h"
#include "model/marketsdata.h"
#include "model/positionpollstate.h"
#include "model/positionsnapshot.h"
#include "store/alarminbox.h"
#include "store/barewatch.h"
#include "store/barsstatus.h"
#include "store/conncheck.h"
#include "store/cposwatch.h"
#include "store/decodeworker.h"
#include "store/endpointstate.h"
#include "store/haptictracker.h"
#include "store/litepolicy.h"
#include "store/scheduler.h"
#include "store/sheetid.h"
#include "store/splashmodel.h"
#include "store/stopguard.h"
#include "store/storeenvironment.h"
#include "store/uiclock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The one observable model of the application: it polls the dashboard while the application is
// in the foreground, drops stale answers, falls back between the narrow and the full day data
// and between the position feed and full polling, keeps the disk cache, records each
// endpoint's outcome, computes the alarms, runs the stop guard and the haptic watcher, and
// drives the splash. Main thread only; everything it needs from outside comes through its
// environment.
class DashboardStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<DashboardData> data READ data NOTIFY dataChanged)
    Q_PROPERTY(std::optional<PositionSnapshot> position READ position NOTIFY positionChanged)
    Q_PROPERTY(std::optional<MarketsData> markets READ markets NOTIFY marketsChanged)
    Q_PROPERTY(std::optional<InfoData> info READ info NOTIFY infoChanged)
    Q_PROPERTY(std::optional<JSONValue> telegram READ telegram NOTIFY telegramChanged)
    Q_PROPERTY(std::optional<JournalDays> journalDays READ journalDays NOTIFY journalDaysChanged)
    Q_PROPERTY(std::optional<std::vector<LogFile>> journalSizes READ journalSizes NOTIFY
                   journalSizesChanged)
    Q_PROPERTY(
        std::optional<std::vector<LogFile>> knownFiles READ knownFiles NOTIFY knownFilesChanged)
    Q_PROPERTY(EndpointStates state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(std::optional<QDateTime> cachedAt READ cachedAt NOTIFY cachedAtChanged)
    Q_PROPERTY(bool stopShown READ stopShown NOTIFY stopShownChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(std::optional<SheetID> tradeSheet READ tradeSheet WRITE setTradeSheet NOTIFY
                   tradeSheetChanged)
    Q_PROPERTY(std::optional<BarsPayload> bars READ bars NOTIFY barsChanged)
    Q_PROPERTY(BarsStatus barsStatus READ barsStatus NOTIFY barsStatusChanged)
    Q_PROPERTY(ChartLive chartLive READ chartLive NOTIFY chartLiveChanged)
    Q_PROPERTY(AlarmInbox alarmInbox READ alarmInbox NOTIFY alarmInboxChanged)
    Q_PROPERTY(InstrumentChoice instrument READ instrument NOTIFY instrumentChanged)
    Q_PROPERTY(std::optional<DashboardData> altData READ altData NOTIFY altDataChanged)
    Q_PROPERTY(std::optional<QString> altError READ altError NOTIFY altErrorChanged)
    Q_PROPERTY(
        std::optional<PositionSnapshot> altPosition READ altPosition NOTIFY altPositionChanged)
    Q_PROPERTY(bool usesPositionFeed READ usesPositionFeed NOTIFY usesPositionFeedChanged)
    Q_PROPERTY(UIClock* clock READ clock CONSTANT)
    Q_PROPERTY(SplashModel* splash READ splash CONSTANT)

public:
    using BarsStatus = ::BarsStatus;
    using ConnCheck = ::ConnCheck;
    using OptionalLogFiles = std::optional<std::vector<LogFile>>;
    using Done = std::function<void()>;

    // The store's pace for a failing endpoint, in seconds: the bars after an error, and any
    // loop whose endpoint's last answer was refused as too large.
    static constexpr double failurePause = 30;

    // The summary of one journal file, or why there is none; exactly one is present.
    struct FileData {
        std::optional<DashboardData> data;
        std::optional<QString> error;
    };

    // The owner keys of the charts.
    static inline const QString cardChart = QStringLiteral("card");
    static inline const QString expandedChart = QStringLiteral("expanded");

    explicit DashboardStore(StoreEnvironment environment, QObject* parent = nullptr);
    ~DashboardStore() override;

    // Lifecycle.
    void begin(SettingsStore* settings);
    std::optional<QString> configError() const;
    void startLoops();
    void stopLoops();
    void reset();
    void setInstrument(InstrumentChoice choice);

    // Feeds; `done` runs once the request and all it chains have finished.
    void refreshData(Done done = {});
    void pollPosition(Done done = {});
    void refreshAll(Done done = {});
    void refreshMarkets(Done done = {});
    void refreshInfo(Done done = {});
    void refreshTelegram(Done done = {});
    void fetchMarkets(std::function<void(std::optional<MarketsData>)> done);
    void fetchInfo(std::function<void(std::optional<InfoData>)> done);
    void fetchTelegram(std::function<void(std::optional<JSONValue>)> done);
    void fetchJournalDays(Done done = {});
    // Asked for by screens; they change nothing in the store.
    void fetchFileData(const QString& name, std::function<void(FileData)> done);
    void checkConnection(std::function<void(ConnCheck)> done);

    // Chart demand: a chart sets how many bars it wants (none: it went away) and whether it is
    // on screen.
    void setBarsNeed(const QString& owner, std::optional<int> bars);
    void recomputeBarsLimit();
    void setChartOnScreen(const QString& owner, bool onScreen);
    std::vector<Bar> chartBars() const;
    bool livePriceStale() const;

    // Alarms.
    std::vector<Alarm> computeAlarms() const;
    void markAlarmsRead(const QStringList& ids);
    void markAllAlarmsRead();
    void reevaluate();

    // Endpoint states and the verdicts read from them.
    void record(APIEndpoint endpoint, const std::optional<QString>& error,
                const std::optional<APIError>& kind);
    std::optional<QDateTime> lastOk(APIEndpoint endpoint) const;
    std::optional<APIError> accessDenied() const;
    bool isOffline() const;

    // Derived.
    std::vector<InstrumentMerge::Part> instrumentParts() const;
    // The open position of the day data shown, with the sticky brackets; of the second
    // instrument in the combined view.
    std::optional<Calc::Position> calcPosition() const;
    std::optional<Calc::Position> altCalcPosition() const;
    std::vector<Insights::CsvDay> csvDays() const;

    // Published fields.
    const std::optional<DashboardData>& data() const { return *m_day.data; }
    // Counts up each time `data` is replaced, so a view can keep what it built from one answer
    // until the next instead of rebuilding it on every signal.
    quint64 dataRevision() const { return m_dataRevision; }
    // The closed trades of `data` (Insights::dayTrades), worked out once per answer: on the
    // worker with the answer's reading when it came from the network. The same pointer until
    // `data` is replaced.
    std::shared_ptr<const std::vector<Insights::DayTrade>> dayTrades() const;
    const std::optional<PositionSnapshot>& position() const { return m_pos.snapshot; }
    const std::optional<MarketsData>& markets() const { return m_markets; }
    const std::optional<InfoData>& info() const { return m_info; }
    const std::optional<JSONValue>& telegram() const { return m_telegram; }
    const std::optional<JournalDays>& journalDays() const { return m_journal.days; }
    const OptionalLogFiles& journalSizes() const { return m_journal.sizes; }
    const OptionalLogFiles& knownFiles() const { return m_journal.knownFiles; }
    const EndpointStates& state() const { return m_state; }
    bool loading() const { return m_loading; }
    // A large answer is still being read off the main thread.
    bool decoding() const { return m_decoder.busy(); }
    const std::optional<QDateTime>& cachedAt() const { return m_day.cachedAt; }
    bool stopShown() const { return m_stopShown; }
    int tab() const { return m_tab; }
    void setTab(int tab);
    const std::optional<SheetID>& tradeSheet() const { return m_tradeSheet; }
    void setTradeSheet(const std::optional<SheetID>& sheet);
    const std::optional<BarsPayload>& bars() const { return m_barsHeld.bars; }
    const BarsStatus& barsStatus() const { return m_barsHeld.status; }
    const ChartLive& chartLive() const { return m_barsHeld.live; }
    const AlarmInbox& alarmInbox() const { return m_alarmInbox; }
    InstrumentChoice instrument() const { return m_instrument; }
    const std::optional<DashboardData>& altData() const { return *m_alt.data; }
    const std::optional<QString>& altError() const { return m_alt.error; }
    const std::optional<PositionSnapshot>& altPosition() const { return m_alt.position; }
    bool usesPositionFeed() const { return m_usesPositionFeed; }
    UIClock* clock() const { return m_clock; }
    SplashModel* splash() const { return m_splash; }

    // Plain fields, read by screens and tests.
    const QDateTime& now() const { return m_now; }
    const std::optional<DashboardData>& primaryData() const { return *m_day.primary; }
    const std::optional<QDateTime>& dataAt() const { return m_day.at; }
    const std::optional<QDateTime>& positionAt() const { return m_pos.at; }
    const std::optional<QDateTime>& altAt() const { return m_alt.at; }
    const std::optional<QDateTime>& altPositionAt() const { return m_alt.positionAt; }
    const std::optional<QDateTime>& barsAt() const { return m_barsHeld.at; }
    const StickyBrackets& brackets() const { return m_brackets; }
    const PositionPollState& poll() const { return m_poll; }
    const LitePolicy& lite() const { return m_day.lite; }
    const LitePolicy& altLite() const { return m_alt.lite; }
    const CPosWatch& cposWatch() const { return m_watch.cpos; }
    const StopGuard& stopGuard() const { return m_watch.stopGuard; }
    int barsLimit() const { return m_barsLimit; }
    qint64 barsGen() const { return m_barsGen; }
    qint64 instGen() const { return m_instGen; }
    bool foreground() const { return m_foreground; }
    bool loopsRunning() const { return m_loopsRunning; }
    bool closeRefreshPending() const { return m_closeRefreshPending; }
    APIClient& api() { return m_api; }

signals:
    void dataChanged();
    void positionChanged();
    void marketsChanged();
    void infoChanged();
    void telegramChanged();
    void journalDaysChanged();
    void journalSizesChanged();
    void knownFilesChanged();
    void stateChanged();
    void loadingChanged();
    void cachedAtChanged();
    void stopShownChanged();
    void tabChanged();
    void tradeSheetChanged();
    void barsChanged();
    void barsStatusChanged();
    void chartLiveChanged();
    void alarmInboxChanged();
    void instrumentChanged();
    void altDataChanged();
    void altErrorChanged();
    void altPositionChanged();
    void usesPositionFeedChanged();

private:
    using SharedDayData = std::shared_ptr<const std::optional<DashboardData>>;
    static SharedDayData noDayData() {
        return std::make_shared<const std::optional<DashboardData>>();
    }
    // A day-data answer decoded (off the main thread when large) and filled in from the
    // answer before it, with the combined view computed when asked for.
    using SharedDayTrades = std::shared_ptr<const std::vector<Insights::DayTrade>>;
    // A day data's closed trades and the day data they were worked out from.
    struct DayTradesOf {
        std::weak_ptr<const std::optional<DashboardData>> of;
        SharedDayTrades list;
    };
    struct PreparedDayData {
        QByteArray body;
        SharedDayData filled;   // the answer, with files and feed carried over from `previous`
        SharedDayData previous; // what it was filled from (none: not filled)
        SharedDayData merged;   // the combined view with `other`, when one was given
        SharedDayData other;
        DayTradesOf trades; // of what the screens will read: `merged`, else `filled`
    };
    enum class Loop { data, position, marketsTelegram, info, clock, bars };
    static constexpr std::size_t loopCount = 6;

    // Environment.
    QDateTime wallNow() const { return m_env.wallClock(); }
    double monoNow() const { return m_env.monotonic(); }
    Scheduler::TaskId after(double seconds, std::function<void()> fn);
    std::optional<APIConfig> apiConfig() const;
    std::optional<APIConfig> apiConfigFor(const QString& code) const;
    std::optional<QString> cacheHost() const;
    QString primaryCode() const;
    int userInterval() const;
    const DashboardData* dataPtr() const { return *m_day.data ? &**m_day.data : nullptr; }
    const PositionSnapshot* positionPtr() const {
        return m_pos.snapshot ? &*m_pos.snapshot : nullptr;
    }

    // Loops.
    void dataCycle(quint64 epoch);
    void positionCycle(quint64 epoch);
    void marketsCycle(quint64 epoch);
    void infoCycle(quint64 epoch);
    void clockCycle(quint64 epoch);
    void barsCycle(quint64 epoch);
    void barsWait(quint64 epoch, qint64 gen, double wait, bool liveWakes);
    void barsWaitStep(int step);
    void armBarsWait(int after);
    void barsWaitInputsChanged();
    bool liveWantsBars() const;
    void scheduleLoop(Loop loop, quint64 epoch, double seconds,
                      void (DashboardStore::*cycle)(quint64));
    double dataPeriod() const;
    double positionPeriod() const;
    double failurePaced(APIEndpoint endpoint, double period) const;

    // Day data.
    void requestData(const APIConfig& config, bool narrow, qint64 seq, qint64 gen, Done done);
    // Which held answer a day-data answer continues; none for answers the store only reads.
    enum class DayDataSide { primary, alternate };
    void fetchDayData(const APIConfig& config, const QueryItems& items, bool conditional,
                      std::optional<DayDataSide> side,
                      std::function<void(FetchResult<PreparedDayData>)> done);
    // What an answer of `side` is filled from and merged with (none for the other answers).
    struct DayDataBasis {
        SharedDayData previous;
        SharedDayData other;
        bool operator==(const DayDataBasis&) const = default;
    };
    DayDataBasis dayDataBasis(std::optional<DayDataSide> side) const;
    // Reads and fills the answer on the worker (large bodies), again when what it was
    // prepared against changed meanwhile, so the main thread never reads day data.
    void prepareDayData(const QByteArray& body, std::optional<DayDataSide> side,
                        std::function<void(FetchResult<PreparedDayData>)> done);
    // Drops replaced day data on the worker thread: freeing a full day's data costs the main
    // thread about a millisecond.
    template <class... Held> void retire(Held&&... data) {
        std::vector<std::shared_ptr<const void>> held;
        held.reserve(sizeof...(data));
        (held.push_back(std::forward<Held>(data)), ...);
        m_decoder.release(std::move(held));
    }
    void applyData(PreparedDayData prepared);
    void publishData(SharedDayData merged = {}, DayTradesOf trades = {});
    static SharedDayTrades dayTradesOf(const std::optional<DashboardData>& data);
    void refreshAltData(qint64 gen, Done done);
    void requestAltData(const APIConfig& config, bool narrow, qint64 gen, Done done);
    void dataFailed(const APIError& error);
    bool chooseNarrow(LitePolicy& policy) const;
    static bool fallsBackToFull(const APIError& error);
    void saveCache(const QByteArray& raw, bool position, const QString& inst,
                   const QDateTime& fetchedAt);
    void restoreCache();

    // Position.
    void applyPosition(PositionSnapshot snapshot, const QByteArray& raw);
    void positionFailed(const APIError& error, Done done);
    void fetchAltPosition(qint64 gen);
    void updateChartLive(const PositionSnapshot& snapshot, const QDateTime& now);
    void scheduleCloseRefresh();
    void closeRefreshStep(quint64 token, std::size_t step);
    void cancelCloseRefresh();
    void updateBrackets();
    void setUsesPositionFeed(bool value);

    // Bars.
    // `done` gets the wait before the next round and whether this round failed.
    void barsRound(std::function<void(double wait, bool failed)> done);
    void setBarsStatus(const BarsStatus& status);
    void setChartLive(const ChartLive& live);

    // Secondary feeds.
    template <typename T>
    void fetchAndRecord(APIEndpoint endpoint, std::function<void(std::optional<T>)> done);
    void fetchJournalSizes(const APIConfig& config, qint64 gen, Done done);
    void fetchKnownFiles(const APIConfig& config, qint64 gen, Done done);
    void completeJournalFiles(const APIConfig& config, qint64 gen, Done done);
    void setKnownFiles(const std::optional<std::vector<LogFile>>& files);

    // State.
    void resetHeld();
    void emitHeldReset();
    void resetForInstrument();
    void setStopShown(bool value);
    void setLoading(bool value);
    void setCachedAt(const std::optional<QDateTime>& value);

    StoreEnvironment m_env;
    APIClient m_api;
    QPointer<SettingsStore> m_settings;
    UIClock* m_clock;
    SplashModel* m_splash;

    // What the store holds, one struct per feed, each reset as a whole by resetHeld().
    struct DayHeld {
        SharedDayData data = noDayData(); // what the screens read: merged in the combined view
        SharedDayData primary = data;     // the selected instrument's own answer
        std::optional<QDateTime> at;
        std::optional<QDateTime> cachedAt; // the restored copy's save time, until a live answer
        LitePolicy lite;
        mutable DayTradesOf trades; // of `data`, once asked for or prepared with it
    };
    struct PositionHeld {
        std::optional<PositionSnapshot> snapshot;
        std::optional<QDateTime> at;
    };
    // The second instrument (MGC) of the combined view.
    struct AltHeld {
        SharedDayData data = noDayData();
        std::optional<QDateTime> at;
        std::optional<QString> error;
        LitePolicy lite;
        std::optional<PositionSnapshot> position;
        std::optional<QDateTime> positionAt;
    };
    struct BarsHeld {
        std::optional<BarsPayload> bars;
        BarsStatus status; // loading
        std::optional<QDateTime> at;
        bool forceFull = false;
        ChartLive live; // the live minute, fed by the position feed
    };
    struct JournalHeld {
        std::optional<JournalDays> days;
        OptionalLogFiles sizes;
        OptionalLogFiles knownFiles;
        // When the last journal-days request started, on the monotonic clock: a wall clock set
        // back must not block the fetch.
        std::optional<double> requestedAt;
    };
    // The watchers over the held data and position.
    struct Watchers {
        StopGuard stopGuard;
        CPosWatch cpos;
        BareWatch bare;
        HapticTracker haptics;
    };

    DayHeld m_day;
    PositionHeld m_pos;
    AltHeld m_alt;
    BarsHeld m_barsHeld;
    JournalHeld m_journal;
    Watchers m_watch;
    std::optional<JSONValue> m_telegram;
    std::optional<MarketsData> m_markets;
    std::optional<InfoData> m_info;
    StickyBrackets m_brackets;
    EndpointStates m_state;
    bool m_loading = false;
    QDateTime m_now;
    bool m_stopShown = false;
    int m_tab = 0;
    std::optional<SheetID> m_tradeSheet;
    int m_barsLimit = 240;
    qint64 m_barsGen = 0;
    std::map<QString, int> m_barsNeed;
    QSet<QString> m_chartOwners;
    qint64 m_dataSeq = 0;
    qint64 m_appliedSeq = 0;
    qint64 m_posSeq = 0;
    qint64 m_posApplied = 0;
    PositionPollState m_poll;
    AlarmInbox m_alarmInbox;
    bool m_foreground = false;
    EndpointSuccessTimes m_lastOkAt;
    InstrumentChoice m_instrument = InstrumentChoice::gc;
    qint64 m_altPosSeq = 0;
    qint64 m_altPosApplied = 0;
    qint64 m_instGen = 0;
    quint64 m_dataRevision = 0;
    bool m_usesPositionFeed = true;

    // Loops: a new epoch ends every running loop; a completion of an older epoch schedules
    // nothing.
    quint64 m_loopEpoch = 0;
    bool m_loopsRunning = false;
    bool m_waitingForKeychain = false;
    std::array<std::optional<Scheduler::TaskId>, loopCount> m_loopTasks;
    // The bars wait in progress: the steps of the wait are counted from its start, and only
    // the step that can end it is scheduled.
    struct BarsWait {
        quint64 epoch = 0;
        qint64 gen = 0;
        bool liveWakes = false;
        double start = 0; // monotonic seconds
        int steps = 0;    // the last step ends the wait
    };
    std::optional<BarsWait> m_barsWait;
    // The pending close refresh: pending until its last refresh starts; a new token ends it.
    quint64 m_closeRefreshToken = 0;
    bool m_closeRefreshPending = false;
    std::optional<Scheduler::TaskId> m_closeRefreshTask;

    // Last, so that it is destroyed first: no decoded answer is handed back once the store
    // starts going away.
    DecodeWorker m_decoder;
};
