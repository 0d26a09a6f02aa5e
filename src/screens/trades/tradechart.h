#pragma once

// The day's P&L chart, painted from its laid-out scene. A press held 0.18 s without moving
// more than 10 pt starts a scrub that follows the finger to the nearest trade until it lifts;
// a shorter tap opens the trade of the column under it.

#include "interpret/insightsday.h"
#include "screens/trades/tradechartlayout.h"
#include "ui/pressholdtracker.h"
#include "ui/themeid.h"

#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QStaticText>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

// The trades a chart plots, as QML hands them from the view model to the item. The list is
// shared, not copied: a large day passes through several QVariant copies on its way.
struct TradeChartTrades {
    Q_GADGET

public:
    std::shared_ptr<const std::vector<Insights::DayTrade>> shared;

    const std::vector<Insights::DayTrade>& trades() const;
    bool operator==(const TradeChartTrades& other) const {
        return shared == other.shared || trades() == other.trades();
    }
};

class TradeChartItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(TradeChart)
    Q_PROPERTY(QVariant trades READ trades WRITE setTrades NOTIFY tradesChanged)
    // The scrubbed trade's identity; empty at rest.
    Q_PROPERTY(QString scrubId READ scrubId WRITE setScrubId NOTIFY scrubIdChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    // The theme it paints in (a ThemeID as a number), bound to `Theme.current`: a change
    // repaints in the new colours.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool scrubbing READ scrubbing NOTIFY scrubbingChanged)

public:
    explicit TradeChartItem(QQuickItem* parent = nullptr);

    QVariant trades() const;
    void setTrades(const QVariant& value);
    QString scrubId() const { return m_scrubId; }
    void setScrubId(const QString& id);
    double textScale() const { return m_textScale; }
    void setTextScale(double scale);
    int theme() const { return int(m_theme); }
    void setTheme(int theme);
    bool scrubbing() const { return m_scrubbing; }

    void paint(QPainter* painter) override;

signals:
    void tradesChanged();
    void scrubIdChanged();
    void textScaleChanged();
    void themeChanged();
    void scrubbingChanged();
    // The trade under the finger while scrubbing (an index into `trades`); −1 when it lifts.
    void scrubbed(int index);
    void tapped(const QString& tradeId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void holdRecognised(QPointF at);
    void scrubTo(double x);
    void endGesture();

    TradeChartTrades m_trades;
    QString m_scrubId;
    double m_textScale = 1;
    ThemeID m_theme = ThemeID::gold;
    bool m_scrubbing = false;
    PressHoldTracker m_press{std::chrono::milliseconds(180)};
    // The trade numbers along the bottom, laid out once per font: a large day shows hundreds
    // and only the last one changes from answer to answer.
    QHash<QString, QStaticText> m_numberTexts;
    QFont m_numberFont;
};
