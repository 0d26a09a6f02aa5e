#pragma once

// The Trades tab as QML reads it. It holds the tab's view state (the outcome segment, the
// direction filter, the scrubbed trade), which lives as long as the screen, and republishes the
// presenters' values whenever the store or the view state changes; the clock's tick re-evaluates
// only the summary, the one value that depends on the time. A value is announced only when it
// really changed, so the list and the chart keep their state between ticks.

#include "interpret/insightsday.h"
#include "screens/trades/tradesview.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

Q_MOC_INCLUDE("store/dashboardstore.h")

class TradesViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seg READ seg WRITE setSeg NOTIFY segChanged)
    Q_PROPERTY(int dirFilter READ dirFilter WRITE setDirFilter NOTIFY dirFilterChanged)
    Q_PROPERTY(QString scrubId READ scrubId NOTIFY scrubChanged)

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(QVariant empty READ empty NOTIFY contentChanged)
    Q_PROPERTY(QVariant summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(bool showBreakdown READ showBreakdown NOTIFY showBreakdownChanged)
    Q_PROPERTY(QString curveTitle READ curveTitle CONSTANT)
    Q_PROPERTY(QString curveHint READ curveHint CONSTANT)
    Q_PROPERTY(QString chartHelp READ chartHelp CONSTANT)
    Q_PROPERTY(QVariant chartTrades READ chartTrades NOTIFY chartChanged)
    Q_PROPERTY(QString chartSpoken READ chartSpoken NOTIFY chartChanged)
    Q_PROPERTY(QVariant readout READ readout NOTIFY readoutChanged)
    Q_PROPERTY(QVariant filters READ filters NOTIFY filtersChanged)
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)

public:
    // TradesView::Content as QML reads it.
    enum Content { Placeholder, NoBotData, NoTrades, Trades };
    Q_ENUM(Content)

    explicit TradesViewModel(QObject* parent = nullptr);

    int seg() const { return m_seg; }
    void setSeg(int seg);
    int dirFilter() const { return m_dirFilter; }
    void setDirFilter(int dirFilter);
    QString scrubId() const { return m_scrub ? m_scrub->id() : QString(); }

    QString title() const { return TradesView::title; }
    QVariant subtitle() const { return m_subtitle; }
    Content content() const { return static_cast<Content>(m_content); }
    QVariant empty() const { return QVariant::fromValue(m_empty); }
    QVariant summary() const { return QVariant::fromValue(m_summary); }
    bool showBreakdown() const { return m_showBreakdown; }
    QString curveTitle() const { return TradesView::curveTitle; }
    QString curveHint() const { return TradesView::curveHint; }
    QString chartHelp() const;
    QVariant chartTrades() const { return m_chartTrades; }
    QString chartSpoken() const { return m_chartSpoken; }
    QVariant readout() const { return QVariant::fromValue(m_readout); }
    QVariant filters() const { return QVariant::fromValue(m_filters); }
    QAbstractListModel* rows() const { return m_rows; }
    const std::vector<TradeRow>& rowViews() const { return m_rows->rows(); }

    // The chart's scrub: the trade at `index` of the day's list; a negative index ends it.
    Q_INVOKABLE void scrubTo(int index);
    // Asks the tab container for the trade's sheet.
    Q_INVOKABLE void openTrade(const QString& tradeId);
    // The list's geometry at the current text size (line boxes measured by the view).
    Q_INVOKABLE double rowHeight(double titleLine, double detailLine) const {
        return TradesView::rowHeight(titleLine, detailLine);
    }
    Q_INVOKABLE double listHeight(int count, double rowHeight) const {
        return TradesView::listHeight(count, rowHeight);
    }

signals:
    void segChanged();
    void dirFilterChanged();
    void scrubChanged();
    void subtitleChanged();
    void contentChanged();
    void summaryChanged();
    void showBreakdownChanged();
    void chartChanged();
    void readoutChanged();
    void filtersChanged();

protected:
    void refresh() override;
    void tick() override;
    void storeReplaced() override;

private:
    void publishSummary();

    int m_seg = 0;
    int m_dirFilter = 0;
    std::optional<Insights::DayTrade> m_scrub;

    const std::vector<Insights::DayTrade>& day() const {
        static const std::vector<Insights::DayTrade> none;
        return m_day ? *m_day : none;
    }

    std::shared_ptr<const std::vector<Insights::DayTrade>> m_day;
    std::vector<TradeRow> m_dayRows; // the row of every trade of the day, in the day's order
    QVariant m_chartTrades;
    QVariant m_subtitle;
    TradesView::Content m_content = TradesView::Content::placeholder;
    TradesView::EmptyState m_empty;
    TradesView::SummaryCard m_summary;
    bool m_showBreakdown = false;
    QString m_chartSpoken;
    TradesView::CurveReadout m_readout;
    TradesView::Filters m_filters;
    RowList<TradeRow>* m_rows;
};
