#include "nowviewmodel.h"

#include "alltimecurveitem.h"
#include "client/settingsstore.h"
#include "interpret/alltime.h"
#include "nextsessions.h"
#include "store/dashboardstore.h"
#include "store/uiclock.h"
#include "ui/theme.h"

#include <QMetaObject>

NowViewModel::NowViewModel(QObject* parent) : QObject(parent) {
    connect(Theme::instance(), &Theme::changed, this, &NowViewModel::scheduleRefresh);
}

void NowViewModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        for (auto signal : {&DashboardStore::dataChanged, &DashboardStore::positionChanged,
                            &DashboardStore::marketsChanged, &DashboardStore::infoChanged,
                            &DashboardStore::stateChanged, &DashboardStore::cachedAtChanged,
                            &DashboardStore::alarmInboxChanged, &DashboardStore::instrumentChanged,
                            &DashboardStore::altDataChanged, &DashboardStore::altPositionChanged,
                            &DashboardStore::usesPositionFeedChanged})
            connect(m_store, signal, this, &NowViewModel::scheduleRefresh);
    }
    emit storeChanged();
    refresh();
}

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
    refresh();
}

void NowViewModel::setTick(qint64 tick) {
    if (tick == m_tick)
        return;
    m_tick = tick;
    emit tickChanged();
    refresh();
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
    if (!m_store)
        return;
    m_store->setTradeSheet(tradeId.isEmpty() ? std::nullopt
                                             : std::optional<SheetID>(SheetID{tradeId}));
}

void NowViewModel::openMarketTab() {
    if (m_store)
        m_store->setTab(3);
}

void NowViewModel::openInstrument(const QString& inst) {
    if (m_store)
        m_store->setInstrument(inst == u"MGC" ? InstrumentChoice::mgc : InstrumentChoice::gc);
}

void NowViewModel::scheduleRefresh() {
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_refreshQueued)
                refresh();
        },
        Qt::QueuedConnection);
}

void NowViewModel::refresh() {
    m_refreshQueued = false;
    if (!m_store)
        return;
    const DashboardStore& s = *m_store;
    const QDateTime now = s.now().isValid() ? s.now() : QDateTime::currentDateTimeUtc();
    const std::optional<DashboardData>& data = s.data();

    NowScreen::Inputs in;
    in.data = data;
    in.instrument = s.instrument();
    in.offline = s.isOffline();
    in.cachedAt = s.cachedAt();
    in.lastOkData = s.lastOk(APIEndpoint::data);
    in.dataAt = s.dataAt();
    in.now = now;
    in.usesPositionFeed = s.usesPositionFeed();
    in.pollSeconds = m_settings ? m_settings->pollSeconds() : 5;
    in.inbox = s.alarmInbox();
    m_screen = NowScreen::view(in);

    m_inPosition = false;
    if (data && !data->empty.value_or(false)) {
        const DashboardData& d = *data;
        const std::optional<Calc::Position> primary =
            Calc::position(d, now, s.dataAt(), s.position(), s.positionAt(), s.brackets().originSl,
                           s.brackets().originTp, s.brackets().beSeen);
        if (s.instrument() == InstrumentChoice::all) {
            const std::optional<Calc::Position> mgc = s.altCalcPosition();
            m_inPosition = primary || mgc;
            m_combined =
                m_inPosition ? PositionCard::combined(primary, mgc) : PositionCard::CombinedView{};
            m_position = {};
        } else {
            m_inPosition = primary.has_value();
            m_position = primary ? PositionCard::view(*primary) : PositionCard::View{};
            m_combined = {};
        }
        if (m_inPosition) {
            m_inTrade = StatusCards::inTradeCard(d, now);
            m_status = {};
            m_wait = {};
        } else {
            m_status = StatusCards::statusCard(d, s.isOffline(), s.markets(), now);
            m_wait = WaitCard::view(d, s.position(), now, s.dataAt(), s.positionAt());
            m_inTrade = {};
        }
        m_allTime = AllTimeBlock::view(d, now);
        m_curve = QVariant::fromValue(AllTime::curve(d));
        m_alarms = AlarmsCard::view(s.computeAlarms(), s.alarmInbox(), now);
        m_risk = RiskCard::view(d);
        m_nextRows = NextSessions::rows(s.markets(), s.info(), s.lastOk(APIEndpoint::markets), now);
    }
    emit changed();
}

AlarmsSheetModel::AlarmsSheetModel(QObject* parent) : QObject(parent) {
    connect(Theme::instance(), &Theme::changed, this, &AlarmsSheetModel::refresh);
}

void AlarmsSheetModel::setStore(DashboardStore* store) {
    if (store == m_store)
        return;
    if (m_store) {
        disconnect(m_store, nullptr, this, nullptr);
        if (m_store->clock())
            disconnect(m_store->clock(), nullptr, this, nullptr);
    }
    m_store = store;
    if (m_store) {
        connect(m_store, &DashboardStore::dataChanged, this, &AlarmsSheetModel::refresh);
        connect(m_store, &DashboardStore::alarmInboxChanged, this, &AlarmsSheetModel::refresh);
        if (m_store->clock())
            connect(m_store->clock(), &UIClock::tickChanged, this, [this] {
                if (m_active)
                    refresh();
            });
    }
    emit storeChanged();
    refresh();
}

void AlarmsSheetModel::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    // Each presentation starts on "Все".
    if (m_active)
        setSegment(0);
    emit activeChanged();
    refresh();
}

void AlarmsSheetModel::setSegment(int segment) {
    if (segment == m_segment)
        return;
    m_segment = segment;
    emit segmentChanged();
    refresh();
}

void AlarmsSheetModel::markRead(const QString& alarmId) {
    if (m_store)
        m_store->markAlarmsRead({alarmId});
}

void AlarmsSheetModel::readAll() {
    if (m_store)
        m_store->markAllAlarmsRead();
}

void AlarmsSheetModel::refresh() {
    if (!m_store)
        return;
    const QDateTime now =
        m_store->now().isValid() ? m_store->now() : QDateTime::currentDateTimeUtc();
    const AlarmsSheet::View view =
        AlarmsSheet::view(m_store->computeAlarms(), m_store->alarmInbox(), now, m_segment);
    if (view == m_view)
        return;
    m_view = view;
    emit changed();
}
