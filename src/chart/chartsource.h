#pragma once

// A chart's input kept current from the store, for the plot, its controls and its status
// views: it rebuilds the input whenever the store publishes something the chart reads (and on
// the one-second tick, for the live minute and the price's staleness) and announces it only
// when it really changed. It also answers what the controls and chips need of the input and
// the chart's view state.

#include "chart/chartinput.h"
#include "chart/chartlevel.h"
#include "chart/chartpanelmode.h"
#include "store/dashboardstore.h"
#include "ui/storefollower.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class ChartViewState;
Q_MOC_INCLUDE("store/dashboardstore.h")
Q_MOC_INCLUDE("chart/chartviewstate.h")

// One level left off the scale, as an off-scale chip shows it.
struct ChartLevelItem {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind) // "VAH", "POC", "VAL", "LONG", "SHORT"
    Q_PROPERTY(double price MEMBER price)

public:
    QString kind;
    double price = 0;
    bool operator==(const ChartLevelItem&) const = default;
};

class ChartSource : public StoreFollower {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChartViewState* viewState READ viewState WRITE setViewState NOTIFY viewStateChanged)
    // The lower pane mode as a picker position (0 volume, 1 delta, 2 off); follows the stored
    // preference unless set.
    Q_PROPERTY(int panel READ panel WRITE setPanel RESET resetPanel NOTIFY panelChanged)

    Q_PROPERTY(bool hasBars READ hasBars NOTIFY inputChanged)
    Q_PROPERTY(int barCount READ barCount NOTIFY inputChanged)
    Q_PROPERTY(QVariant price READ priceValue NOTIFY inputChanged)
    Q_PROPERTY(bool priceStale READ priceStale NOTIFY inputChanged)
    Q_PROPERTY(QString instrument READ instrument NOTIFY inputChanged)
    // Derived from the input and the view state.
    Q_PROPERTY(int effectiveWindow READ effectiveWindow NOTIFY derivedChanged)
    Q_PROPERTY(QList<ChartLevelItem> offScale READ offScale NOTIFY derivedChanged)
    // The note of the lower pane over the visible bars; empty when there is none.
    Q_PROPERTY(QString panelNote READ panelNote NOTIFY derivedChanged)
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY derivedChanged)

public:
    explicit ChartSource(QObject* parent = nullptr);

    ChartViewState* viewState() const;
    void setViewState(ChartViewState* state);
    int panel() const { return static_cast<int>(panelMode()); }
    void setPanel(int index);
    void resetPanel();
    ChartPanelMode panelMode() const;

    // Tests and the benchmark give an input directly (a store then overrides it on its next
    // change).
    void setInput(const ChartInput& input);
    const ChartInput& input() const { return m_input; }

    bool hasBars() const { return !m_input.bars.empty(); }
    int barCount() const { return static_cast<int>(m_input.bars.size()); }
    QVariant priceValue() const;
    bool priceStale() const { return m_input.priceStale; }
    QString instrument() const { return m_input.instrument; }
    int effectiveWindow() const;
    QList<ChartLevelItem> offScale() const { return m_offScale; }
    QString panelNote() const { return m_panelNote; }
    QString accessibilityText() const { return m_accessibilityText; }

signals:
    void viewStateChanged();
    void panelChanged();
    // The input changed in something the chart draws.
    void inputChanged();
    void derivedChanged();

protected:
    // Rebuilds the input from the store.
    void refresh() override;
    // Until the first bars are in, the card shows a placeholder that would otherwise read as if
    // the server had sent none.
    bool holdsChanges() const override { return hasBars(); }
    void storeReplaced() override;

private:
    void recomputeDerived();

    QPointer<ChartViewState> m_viewState;
    std::optional<ChartPanelMode> m_panel; // none: the stored preference
    ChartInput m_input;
    // The trade marks of the store's day data, made once per answer.
    std::vector<ChartTradeMark> m_marks;
    std::optional<quint64> m_marksRevision;
    QList<ChartLevelItem> m_offScale;
    QString m_panelNote;
    QString m_accessibilityText;
    int m_effectiveWindow = 60;
};
