#pragma once

// The Now tab's view state and the values of its cards. It holds the two sheet flags, follows
// the store (and, while its tab is selected, the one-second tick) and republishes each card's
// value; every value comes from the card presenters.

#include "interpret/alltime.h"
#include "screens/now/alarmscard.h"
#include "screens/now/alarmssheet.h"
#include "screens/now/alltimeblock.h"
#include "screens/now/nextsessions.h"
#include "screens/now/nowview.h"
#include "screens/now/positioncard.h"
#include "screens/now/riskcard.h"
#include "screens/now/statuscards.h"
#include "screens/now/waitcard.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class DashboardStore;
class SettingsStore;
Q_MOC_INCLUDE("store/dashboardstore.h")
Q_MOC_INCLUDE("client/settingsstore.h")

class NowViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsStore* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(bool showAlarms READ showAlarms WRITE setShowAlarms NOTIFY showAlarmsChanged)
    Q_PROPERTY(bool showSystem READ showSystem WRITE setShowSystem NOTIFY showSystemChanged)

    // One signal per card: a card re-binds only when its own value changed.
    Q_PROPERTY(NowView::View screen READ screen NOTIFY screenChanged)
    // The status block's form: in a trade (single position or the combined block) or not.
    Q_PROPERTY(bool inPosition READ inPosition NOTIFY inPositionChanged)
    Q_PROPERTY(StatusCards::StatusView status READ status NOTIFY statusChanged)
    Q_PROPERTY(StatusCards::InTradeView inTrade READ inTrade NOTIFY inTradeChanged)
    Q_PROPERTY(WaitCard::View wait READ wait NOTIFY waitChanged)
    Q_PROPERTY(PositionCard::View position READ position NOTIFY positionChanged)
    Q_PROPERTY(PositionCard::CombinedView combined READ combined NOTIFY combinedChanged)
    Q_PROPERTY(AllTimeBlock::View allTime READ allTime NOTIFY allTimeChanged)
    Q_PROPERTY(QVariant curve READ curve NOTIFY curveChanged)
    Q_PROPERTY(AlarmsCard::View alarms READ alarms NOTIFY alarmsChanged)
    Q_PROPERTY(RiskCard::View risk READ risk NOTIFY riskChanged)
    // The next sessions in place: a new countdown changes its row alone.
    Q_PROPERTY(QAbstractListModel* nextRows READ nextRows CONSTANT)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
    Q_PROPERTY(QString nextSpoken READ nextSpoken NOTIFY nextSpokenChanged)
    Q_PROPERTY(NowView::Texts texts READ texts CONSTANT)

public:
    // NowView::Content and NowView::ConnectionBanner as QML reads them.
    enum Content { Placeholder, Empty, Cards };
    Q_ENUM(Content)
    enum ConnectionBanner { NoConnectionBanner, OfflineConnection, SavedData };
    Q_ENUM(ConnectionBanner)
    // How the status card's market chips fit their row, widest first.
    enum ChipFit { ChipsWithIcons, ChipsPlain, ChipsShort, ChipsScrolling };
    Q_ENUM(ChipFit)

    explicit NowViewModel(QObject* parent = nullptr);

    SettingsStore* settings() const { return m_settings; }
    void setSettings(SettingsStore* settings);
    bool showAlarms() const { return m_showAlarms; }
    void setShowAlarms(bool shown);
    bool showSystem() const { return m_showSystem; }
    void setShowSystem(bool shown);

    const NowView::View& screen() const { return m_screen; }
    bool inPosition() const { return m_inPosition; }
    const StatusCards::StatusView& status() const { return m_status; }
    const StatusCards::InTradeView& inTrade() const { return m_inTrade; }
    const WaitCard::View& wait() const { return m_wait; }
    const PositionCard::View& position() const { return m_position; }
    const PositionCard::CombinedView& combined() const { return m_combined; }
    const AllTimeBlock::View& allTime() const { return m_allTime; }
    QVariant curve() const { return QVariant::fromValue(m_curve); }
    const AlarmsCard::View& alarms() const { return m_alarms; }
    const RiskCard::View& risk() const { return m_risk; }
    QAbstractListModel* nextRows() const { return m_nextRows; }
    const std::vector<NextSessions::Row>& nextRowViews() const { return m_nextRows->rows(); }
    bool hasNext() const { return m_hasNext; }
    QString nextSpoken() const { return m_nextSpoken; }
    NowView::Texts texts() const { return {}; }
    // How many times the all-time block was built whole (for tests).
    int allTimeBuilds() const { return m_allTimeBuilder.builds(); }

    // Card actions.
    Q_INVOKABLE void openTradeSheet(const QString& tradeId);
    Q_INVOKABLE void openMarketTab();
    Q_INVOKABLE void openInstrument(const QString& inst);

signals:
    void settingsChanged();
    void showAlarmsChanged();
    void showSystemChanged();
    void screenChanged();
    void inPositionChanged();
    void statusChanged();
    void inTradeChanged();
    void waitChanged();
    void positionChanged();
    void combinedChanged();
    void allTimeChanged();
    void curveChanged();
    void alarmsChanged();
    void riskChanged();
    void hasNextChanged();
    void nextSpokenChanged();

protected:
    void refresh() override;
    void tick() override;
    void storeReplaced() override;

private:
    // Everything that reads the clock; `refresh` adds the cards that depend on the data alone.
    void evaluateTimed();

    QPointer<SettingsStore> m_settings;
    bool m_showAlarms = false;
    bool m_showSystem = false;

    NowView::View m_screen;
    bool m_inPosition = false;
    StatusCards::StatusView m_status;
    StatusCards::InTradeView m_inTrade;
    WaitCard::View m_wait;
    PositionCard::View m_position;
    PositionCard::CombinedView m_combined;
    AllTimeBlock::View m_allTime;
    AllTimeBlock::Builder m_allTimeBuilder;
    // The wait card's last-trade line of the answer shown, and that answer.
    WaitCard::View m_lastTrade;
    std::optional<quint64> m_lastTradeRevision;
    AllTime::Curve m_curve;
    // The answer the cards that read only the day data were last built from.
    std::optional<quint64> m_dataRevision;
    AlarmsCard::View m_alarms;
    RiskCard::View m_risk;
    RowList<NextSessions::Row>* m_nextRows;
    bool m_hasNext = false;
    QString m_nextSpoken;
};

// The alarms sheet's filter and rows while it is open, and its read actions.
class AlarmsSheetModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY segmentChanged)
    Q_PROPERTY(AlarmsSheet::View view READ view NOTIFY changed)
    // The rows in place: a countdown that moves changes its row alone, and the list keeps its
    // scroll position.
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    // Inactive until shown; while shown the sheet follows the clock (countdowns, rows leaving
    // the list).
    explicit AlarmsSheetModel(QObject* parent = nullptr);

    int segment() const { return m_segment; }
    void setSegment(int segment);
    const AlarmsSheet::View& view() const { return m_view; }
    QAbstractListModel* rows() const { return m_rows; }

    Q_INVOKABLE void markRead(const QString& alarmId);
    Q_INVOKABLE void readAll();

signals:
    void segmentChanged();
    void changed();

protected:
    void refresh() override;

private:
    int m_segment = 0;
    AlarmsSheet::View m_view;
    RowList<AlarmsSheet::Row>* m_rows;
};
