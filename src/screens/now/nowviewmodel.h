#pragma once

// The Now tab's view state and the values of its cards. It holds the two sheet flags, follows
// the store (and, while its tab is selected, the one-second tick) and republishes each card's
// value; every value comes from the card presenters.

#include "alarmscard.h"
#include "alarmssheet.h"
#include "alltimeblock.h"
#include "nowscreen.h"
#include "positioncard.h"
#include "riskcard.h"
#include "statuscards.h"
#include "waitcard.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
class SettingsStore;
Q_MOC_INCLUDE("store/dashboardstore.h")
Q_MOC_INCLUDE("client/settingsstore.h")

class NowViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(SettingsStore* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // The tab container's tick: −1 while the tab is hidden (no re-evaluation each second).
    Q_PROPERTY(qint64 tick READ tick WRITE setTick NOTIFY tickChanged)
    Q_PROPERTY(bool showAlarms READ showAlarms WRITE setShowAlarms NOTIFY showAlarmsChanged)
    Q_PROPERTY(bool showSystem READ showSystem WRITE setShowSystem NOTIFY showSystemChanged)

    Q_PROPERTY(NowScreen::View screen READ screen NOTIFY changed)
    // The status block's form: in a trade (single position or the combined block) or not.
    Q_PROPERTY(bool inPosition READ inPosition NOTIFY changed)
    Q_PROPERTY(StatusCards::StatusView status READ status NOTIFY changed)
    Q_PROPERTY(StatusCards::InTradeView inTrade READ inTrade NOTIFY changed)
    Q_PROPERTY(WaitCard::View wait READ wait NOTIFY changed)
    Q_PROPERTY(PositionCard::View position READ position NOTIFY changed)
    Q_PROPERTY(PositionCard::CombinedView combined READ combined NOTIFY changed)
    Q_PROPERTY(AllTimeBlock::View allTime READ allTime NOTIFY changed)
    Q_PROPERTY(QVariant curve READ curve NOTIFY changed)
    Q_PROPERTY(AlarmsCard::View alarms READ alarms NOTIFY changed)
    Q_PROPERTY(RiskCard::View risk READ risk NOTIFY changed)
    Q_PROPERTY(QVariantList nextRows READ nextRows NOTIFY changed)

public:
    explicit NowViewModel(QObject* parent = nullptr);

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    SettingsStore* settings() const { return m_settings; }
    void setSettings(SettingsStore* settings);
    qint64 tick() const { return m_tick; }
    void setTick(qint64 tick);
    bool showAlarms() const { return m_showAlarms; }
    void setShowAlarms(bool shown);
    bool showSystem() const { return m_showSystem; }
    void setShowSystem(bool shown);

    const NowScreen::View& screen() const { return m_screen; }
    bool inPosition() const { return m_inPosition; }
    const StatusCards::StatusView& status() const { return m_status; }
    const StatusCards::InTradeView& inTrade() const { return m_inTrade; }
    const WaitCard::View& wait() const { return m_wait; }
    const PositionCard::View& position() const { return m_position; }
    const PositionCard::CombinedView& combined() const { return m_combined; }
    const AllTimeBlock::View& allTime() const { return m_allTime; }
    QVariant curve() const { return m_curve; }
    const AlarmsCard::View& alarms() const { return m_alarms; }
    const RiskCard::View& risk() const { return m_risk; }
    QVariantList nextRows() const { return m_nextRows; }

    // Card actions.
    Q_INVOKABLE void openTradeSheet(const QString& tradeId);
    Q_INVOKABLE void openMarketTab();
    Q_INVOKABLE void openInstrument(const QString& inst);

    // Evaluates every card again now.
    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void settingsChanged();
    void tickChanged();
    void showAlarmsChanged();
    void showSystemChanged();
    void changed();

private:
    // Store signals arrive in bursts; one evaluation serves them all.
    void scheduleRefresh();

    QPointer<DashboardStore> m_store;
    QPointer<SettingsStore> m_settings;
    qint64 m_tick = -1;
    bool m_showAlarms = false;
    bool m_showSystem = false;
    bool m_refreshQueued = false;

    NowScreen::View m_screen;
    bool m_inPosition = false;
    StatusCards::StatusView m_status;
    StatusCards::InTradeView m_inTrade;
    WaitCard::View m_wait;
    PositionCard::View m_position;
    PositionCard::CombinedView m_combined;
    AllTimeBlock::View m_allTime;
    QVariant m_curve;
    AlarmsCard::View m_alarms;
    RiskCard::View m_risk;
    QVariantList m_nextRows;
};

// The alarms sheet's filter and rows while it is open, and its read actions.
class AlarmsSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DashboardStore* store READ store WRITE setStore NOTIFY storeChanged)
    // While shown the sheet follows the clock (countdowns, rows leaving the list).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(AlarmsSheet::View view READ view NOTIFY changed)

public:
    explicit AlarmsSheetModel(QObject* parent = nullptr);

    DashboardStore* store() const { return m_store; }
    void setStore(DashboardStore* store);
    bool active() const { return m_active; }
    void setActive(bool active);
    int segment() const { return m_segment; }
    void setSegment(int segment);
    const AlarmsSheet::View& view() const { return m_view; }

    Q_INVOKABLE void markRead(const QString& alarmId);
    Q_INVOKABLE void readAll();
    Q_INVOKABLE void refresh();

signals:
    void storeChanged();
    void activeChanged();
    void segmentChanged();
    void changed();

private:
    QPointer<DashboardStore> m_store;
    bool m_active = false;
    int m_segment = 0;
    AlarmsSheet::View m_view;
};
