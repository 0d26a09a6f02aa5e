/*
 * Feeds the Now tab and its alarms sheet from the dashboard store. Both refresh and tick run
 * evaluateTimed, which reads the store, lets the presenters build each card's value and publishes
 * the results; refresh then adds the curve and the risk card when the data revision is new. These
 * steps dereference the store, so they may run only while one is set, whereas the methods called
 * by the user check for it first. AlarmsSheetModel works the same way on a smaller scale, with the
 * chosen segment as its own input.
 */
#include "screens/now/nowviewmodel.h"

#include "client/settingsstore.h"
#include "interpret/alltime.h"
#include "screens/now/alltimecurveitem.h"
#include "screens/now/nextsessions.h"
#include "store/dashboardstore.h"
#include "store/maintab.h"

#include <QMetaObject>

// The enumerations QML reads mirror the presenter's.
static_assert(int(NowViewModel::Placeholder) == int(NowView::Content::placeholder) &&
              int(NowViewModel::Empty) == int(NowView::Content::empty) &&
              int(NowViewModel::Cards) == int(NowView::Content::cards));
// The view carries its banner as a plain number, so a reordered enumeration would silently pick
// the wrong one; here it stops the build instead.
static_assert(int(NowViewModel::NoConnectionBanner) == int(NowView::ConnectionBanner::none) &&
              int(NowViewModel::OfflineConnection) == int(NowView::ConnectionBanner::offline) &&
              int(NowViewModel::SavedData) == int(NowView::ConnectionBanner::saved));

NowViewModel::NowViewModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::positionChanged,
                     &DashboardStore::marketsChanged, &DashboardStore::infoChanged,
                     &DashboardStore::stateChanged, &DashboardStore::cachedAtChanged,
                     &DashboardStore::alarmInboxChanged, &DashboardStore::instrumentChanged,
                     &DashboardStore::altDataChanged, &DashboardStore::altPositionChanged,
                     &DashboardStore::usesPositionFeedChanged},
                    // A price answer and the clock's second redraw the tab once.
                    Clock::pace, parent),
      m_nextRows(new RowList<NextSessions::Row>(this)) {}

// The former settings are disconnected before the pointer changes, or their poll signal would go
// on refreshing this model. Null is allowed: evaluateTimed then assumes 5 seconds.
void NowViewModel::setSettings(SettingsStore* settings) {
    if (settings == m_settings)
        return;
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (m_settings)
        connect(m_settings, &SettingsStore::pollSecondsChanged, this,
                &NowViewModel::scheduleRefresh);
    emit settingsChanged();
    scheduleRefresh();
}

void NowViewModel::setShowAlarms(bool shown) {
    if (shown == m_showAlarms)
        return;
    m_showAlarms = shown;
    emit showAlarmsChanged();
}

void NowViewModel::setShowSystem(bool shown) {
    if (shown == m_showSystem)
        return;
    m_showSystem = shown;
    emit showSystemChanged();
}

void NowViewModel::openTradeSheet(const QString& tradeId) {
    if (!store())
        return;
    // An empty id clears the store's trade sheet.
    store()->setTradeSheet(tradeId.isEmpty() ? std::nullopt
                                             : std::optional<SheetID>(SheetID{tradeId}));
}

void NowViewModel::openMarketTab() {
    if (store())
        store()->setTab(MainTab::Market);
}

void NowViewModel::openInstrument(const QString& inst) {
    // Any text other than "MGC" selects GC; the combined view cannot be chosen from here.
    if (store())
        store()->setInstrument(inst == u"MGC" ? InstrumentChoice::mgc : InstrumentChoice::gc);
}

void NowViewModel::storeReplaced() {
    // Another store counts its answers afresh.
    m_allTimeBuilder = {};
    // Two stores can both stand at revision 3 with different data. With the old numbers kept,
    // refresh would take the new store's answer for one already shown and leave the old curve and
    // risk in place.
    m_dataRevision.reset();
    m_lastTradeRevision.reset();
    // Without a store the tab shows its placeholder again.
    publish(m_screen, NowView::View{}, &NowViewModel::screenChanged);
    publish(m_inPosition, false, &NowViewModel::inPositionChanged);
}

void NowViewModel::refresh() {
    evaluateTimed();
    const std::optional<DashboardData>& data = store()->data();
    if (!data || data->empty.value_or(false))
        return;
    // A position answer or another signal a second brings leaves these as they were.
    const quint64 revision = store()->dataRevision();
    // The remembered revision starts out empty and an empty optional equals no number, so the
    // first answer always passes. After revision 7 has been published, a position answer that
    // leaves it at 7 stops here.
    if (m_dataRevision == revision)
        return;
    m_dataRevision = revision;
    // evaluateTimed has just built the block, and its curve, of this answer.
    publish(m_curve, m_allTimeBuilder.curve(), &NowViewModel::curveChanged);
    publish(m_risk, RiskCard::view(*data), &NowViewModel::riskChanged);
}

// Only time has moved on, so the curve and the risk card are left to refresh.
void NowViewModel::tick() {
    evaluateTimed();
}

void NowViewModel::evaluateTimed() {
    const DashboardStore& s = *store();
    // One moment serves all the cards, so their ages and countdowns agree. The device's clock
    // steps in while the store has no valid time.
    const QDateTime now = s.now().isValid() ? s.now() : QDateTime::currentDateTimeUtc();
    const std::optional<DashboardData>& data = s.data();

    NowView::Inputs in;
    in.data = data;
    in.instrument = s.instrument();
    in.offline = s.isOffline();
    // An endpoint with no entry yet, or whose last state is good, leaves the failure empty.
    if (const auto state = s.state().find(APIEndpoint::data);
        state != s.state().end() && !state->second.ok)
        in.failure = state->second.kind;
    in.cachedAt = s.cachedAt();
    in.lastOkData = s.lastOk(APIEndpoint::data);
    in.dataAt = s.dataAt();
    in.now = now;
    in.usesPositionFeed = s.usesPositionFeed();
    in.pollSeconds = m_settings ? m_settings->pollSeconds() : 5;
    in.inbox = s.alarmInbox();
    // Published before the early return below, because the placeholder and the empty screen depend
    // on it too.
    publish(m_screen, NowView::view(in), &NowViewModel::screenChanged);

    // The cards keep their last values while the column is hidden (no data, or an empty day).
    if (!data || data->empty.value_or(false)) {
        publish(m_inPosition, false, &NowViewModel::inPositionChanged);
        return;
    }
    const DashboardData& d = *data;
    const std::optional<Calc::Position> primary =
        Calc::position(d, now, s.dataAt(), s.position(), s.positionAt(), s.brackets().originSl,
                       s.brackets().originTp, s.brackets().beSeen);
    bool inPosition = false;
    if (s.instrument() == InstrumentChoice::all) {
        const std::optional<Calc::Position> mgc = s.altCalcPosition();
        // In the combined view a position in either instrument is enough.
        inPosition = primary || mgc;
        publish(m_combined,
                inPosition ? PositionCard::combined(primary, mgc) : PositionCard::CombinedView{},
                &NowViewModel::combinedChanged);
        // The card of the mode not in use is emptied, here and in the other branch, so that
        // switching instruments leaves no old position behind.
        publish(m_position, PositionCard::View{}, &NowViewModel::positionChanged);
    } else {
        inPosition = primary.has_value();
        publish(m_position, primary ? PositionCard::view(*primary) : PositionCard::View{},
                &NowViewModel::positionChanged);
        publish(m_combined, PositionCard::CombinedView{}, &NowViewModel::combinedChanged);
    }
    // The in-trade card and the status and wait cards exclude each other; the side not in use is
    // reset to its default.
    if (inPosition) {
        publish(m_inTrade, StatusCards::inTradeCard(d, now), &NowViewModel::inTradeChanged);
        publish(m_status, StatusCards::StatusView{}, &NowViewModel::statusChanged);
        publish(m_wait, WaitCard::View{}, &NowViewModel::waitChanged);
    } else {
        publish(m_status, StatusCards::statusCard(d, s.isOffline(), s.markets(), now),
                &NowViewModel::statusChanged);
        // The last trade depends on the data alone, so the clock's ticks reuse it. It is not
        // updated while a position is open: found at revision 4 and next needed at revision 9, it
        // is worked out again then.
        if (m_lastTradeRevision != s.dataRevision()) {
            m_lastTradeRevision = s.dataRevision();
            m_lastTrade = WaitCard::lastTrade(d);
        }
        publish(m_wait,
                WaitCard::view(d, s.position(), now, s.dataAt(), s.positionAt(), m_lastTrade),
                &NowViewModel::waitChanged);
        publish(m_inTrade, StatusCards::InTradeView{}, &NowViewModel::inTradeChanged);
    }
    // Follows the cards it chooses between, so whoever reacts to this change finds them already
    // filled.
    publish(m_inPosition, inPosition, &NowViewModel::inPositionChanged);
    publish(m_allTime, m_allTimeBuilder.view(d, s.dataRevision(), now),
            &NowViewModel::allTimeChanged);
    publish(m_alarms, AlarmsCard::view(s.computeAlarms(), s.alarmInbox(), now),
            &NowViewModel::alarmsChanged);
    m_nextRows->setRows(
        NextSessions::rows(s.markets(), s.info(), s.lastOk(APIEndpoint::markets), now),
        [](const NextSessions::Row& row) { return row.id; });
    // This and the spoken text are read back from the list, so both must come after setRows.
    publish(m_hasNext, !m_nextRows->rows().empty(), &NowViewModel::hasNextChanged);
    publish(m_nextSpoken, NextSessions::spoken(m_nextRows->rows()),
            &NowViewModel::nextSpokenChanged);
}

AlarmsSheetModel::AlarmsSheetModel(QObject* parent)
    : StoreFollower({&DashboardStore::dataChanged, &DashboardStore::alarmInboxChanged},
                    Clock::follow, parent),
      m_rows(new RowList<AlarmsSheet::Row>(this)) {
    // The model rests until it is activated, and the handler below then returns it to the first
    // segment.
    setActive(false);
    // Each presentation starts on "Все".
    connect(this, &StoreFollower::activeChanged, this, [this] {
        if (isActive())
            setSegment(0);
    });
}

void AlarmsSheetModel::setSegment(int segment) {
    if (segment == m_segment)
        return;
    // Stored before the refresh is requested, since refresh reads it to build the rows. Reopening
    // on segment 0 returns above without an extra rebuild.
    m_segment = segment;
    emit segmentChanged();
    scheduleRefresh();
    // The chosen segment's rows show in the same frame as the segment itself.
    flush();
}

void AlarmsSheetModel::markRead(const QString& alarmId) {
    if (store())
        store()->markAlarmsRead({alarmId});
}

void AlarmsSheetModel::readAll() {
    if (store())
        store()->markAllAlarmsRead();
}

void AlarmsSheetModel::refresh() {
    DashboardStore& s = *store();
    const QDateTime now = s.now().isValid() ? s.now() : QDateTime::currentDateTimeUtc();
    AlarmsSheet::View view = AlarmsSheet::view(s.computeAlarms(), s.alarmInbox(), now, m_segment);
    // The rows must be taken before the view is moved from in the next statement; the other way
    // round the list could be set from an emptied view.
    m_rows->setRows(view.rows, [](const AlarmsSheet::Row& row) { return row.key; });
    publish(m_view, std::move(view), &AlarmsSheetModel::changed);
}
