#pragma once

// The Signals tab for QML: its view state (the segment, the open signal sheet and the trade to
// open once that sheet has gone) and the presenters' values, each republished only when the day
// data change it. Nothing here moves with the clock alone.

#include "screens/signals/signalrow.h"
#include "screens/signals/signalsheet.h"
#include "screens/signals/signalsview.h"
#include "ui/rowlist.h"
#include "ui/storefollower.h"

#include <QAbstractListModel>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

Q_MOC_INCLUDE("store/dashboardstore.h")

class SignalsViewModel : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seg READ seg NOTIFY segChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(QVariant caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(QVariantList segments READ segments NOTIFY segmentsChanged)
    Q_PROPERTY(QVariantList refusals READ refusals NOTIFY refusalsChanged)
    Q_PROPERTY(QAbstractListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY emptyChanged)
    Q_PROPERTY(QVariant noDataReason READ noDataReason NOTIFY noDataReasonChanged)
    Q_PROPERTY(bool sheetShown READ sheetShown NOTIFY sheetShownChanged)
    Q_PROPERTY(QVariant sheet READ sheet NOTIFY sheetChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString refusalsTitle READ refusalsTitle CONSTANT)
    Q_PROPERTY(QString noDataTitle READ noDataTitle CONSTANT)
    Q_PROPERTY(QString notFoundTitle READ notFoundTitle CONSTANT)
    Q_PROPERTY(QString notFoundText READ notFoundText CONSTANT)
    Q_PROPERTY(QString reasonTitle READ reasonTitle CONSTANT)
    Q_PROPERTY(QString rawTitle READ rawTitle CONSTANT)
    Q_PROPERTY(QString openTradeTitle READ openTradeTitle CONSTANT)

public:
    // SignalsView::Content as QML reads it.
    enum Content { Placeholder, NoBotData, List, EmptyList };
    Q_ENUM(Content)

    explicit SignalsViewModel(QObject* parent = nullptr);

    int seg() const { return m_seg; }
    Content content() const { return m_content; }
    QVariant caption() const;
    QVariantList segments() const;
    QVariantList refusals() const;
    QAbstractListModel* rows() const { return m_rows; }
    const std::vector<SignalRow::View>& rowViews() const { return m_rows->rows(); }
    QString emptyTitle() const { return m_empty.title; }
    QString emptyText() const { return m_empty.text; }
    QVariant noDataReason() const;
    bool sheetShown() const { return m_sheetShown; }
    QVariant sheet() const { return QVariant::fromValue(m_sheet); }
    const SignalSheet::View& sheetView() const { return m_sheet; }
    const std::optional<QString>& jumpTo() const { return m_jumpTo; }
    QString title() const;
    QString refusalsTitle() const;
    QString noDataTitle() const;
    QString notFoundTitle() const;
    QString notFoundText() const;
    QString reasonTitle() const;
    QString rawTitle() const;
    QString openTradeTitle() const;

    // A segment tap.
    Q_INVOKABLE void select(int segment);
    // A row tap: the signal sheet opens for the selected list's signal at `row`.
    Q_INVOKABLE void openSignal(int row);
    // The sheet's "Открыть сделку": remembers the trade and closes the signal sheet; the trade
    // sheet is asked for only once that sheet has gone.
    Q_INVOKABLE void openTradeFromSheet(const QString& tradeId);
    // The signal sheet has gone, whichever way it was closed.
    Q_INVOKABLE void sheetDismissed();

signals:
    void segChanged();
    void contentChanged();
    void captionChanged();
    void segmentsChanged();
    void refusalsChanged();
    void emptyChanged();
    void noDataReasonChanged();
    void sheetShownChanged();
    void sheetChanged();

protected:
    void refresh() override;
    void storeReplaced() override;

private:
    const std::optional<DashboardData>& data() const;
    void publishSheet();
    void setSheetShown(bool shown);

    int m_seg = 0;
    std::optional<SignalSheet::Key> m_open;
    bool m_sheetShown = false;
    std::optional<QString> m_jumpTo;

    // Derived.
    std::vector<Signal> m_selected;
    Content m_content = Placeholder;
    std::optional<QString> m_caption;
    std::vector<Segmented::Item> m_segments;
    std::vector<SignalsView::RefusalRow> m_refusals;
    SignalsView::EmptyTexts m_empty;
    std::optional<QString> m_noDataReason;
    SignalSheet::View m_sheet;
    RowList<SignalRow::View>* m_rows;
};
