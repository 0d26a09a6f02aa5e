#pragma once

// One chart's own view settings, edited by its gestures and controls: the window, the scroll
// offset, whether the user took over with a gesture, which levels are kept on the scale and
// whether trade marks are drawn. Also holds the chart's held price range, which changes
// nothing it announces.

#include "chart/chartinput.h"
#include "chart/chartlevel.h"
#include "chart/chartscalebox.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <set>
#include <vector>

class ChartViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The chosen window in bars; undefined for Auto.
    Q_PROPERTY(QVariant count READ countValue NOTIFY countChanged)
    Q_PROPERTY(int offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool manual READ manual NOTIFY manualChanged)
    Q_PROPERTY(bool showAll READ showAll NOTIFY showAllChanged)
    // Raw values ("VAH" … "SHORT") of the levels brought into range by their chips.
    Q_PROPERTY(QStringList forced READ forcedRaw NOTIFY forcedChanged)
    Q_PROPERTY(bool showTrades READ showTrades WRITE setShowTrades NOTIFY showTradesChanged)
    // The window reset returns to (undefined: Auto). Set once, when the owner creates the
    // state; setting it also sets the window.
    Q_PROPERTY(QVariant initial READ initialValue WRITE setInitialValue NOTIFY initialChanged)

public:
    explicit ChartViewState(QObject* parent = nullptr);
    explicit ChartViewState(std::optional<int> initial, QObject* parent = nullptr);

    std::optional<int> count() const { return m_count; }
    int offset() const { return m_offset; }
    bool manual() const { return m_manual; }
    bool showAll() const { return m_showAll; }
    const std::set<ChartLevelKind>& forced() const { return m_forced; }
    bool showTrades() const { return m_showTrades; }
    std::optional<int> initial() const { return m_initial; }
    ChartScaleBox& scale() { return m_scale; }
    const ChartScaleBox& scale() const { return m_scale; }

    // Setters for the gestures; each announces only a real change.
    void setCount(std::optional<int> count);
    void setOffset(int offset);
    void setManual(bool manual);
    void setShowTrades(bool show);
    void insertForced(ChartLevelKind kind);

    // The window picker: that window, newest bar at the right, no longer manual.
    Q_INVOKABLE void setWindow(int window);
    // The Auto chip and the double tap: the initial window, offset 0, not manual, no forced
    // levels.
    Q_INVOKABLE void reset();
    // The levels chip; switching it off also forgets the forced levels.
    Q_INVOKABLE void toggleShowAll();
    // A tap on an off-scale chip (raw value of its kind).
    Q_INVOKABLE void forceLevel(const QString& kind);
    // The trades chip.
    Q_INVOKABLE void toggleShowTrades();

    // `count`, or the Auto window of the input, within 15…1440.
    int effectiveWindow(const ChartInput& input) const;
    std::vector<Bar> visibleBars(const ChartInput& input) const;
    // The levels the visible bars' price range leaves off the scale, for the off-scale chips.
    std::vector<ChartLevel> offScaleLevels(const ChartInput& input) const;

    QVariant countValue() const;
    QStringList forcedRaw() const;
    QVariant initialValue() const;
    void setInitialValue(const QVariant& value);

signals:
    void countChanged();
    void offsetChanged();
    void manualChanged();
    void showAllChanged();
    void forcedChanged();
    void showTradesChanged();
    void initialChanged();
    // After any of the six announced fields changed.
    void changed();

private:
    std::optional<int> m_count;
    int m_offset = 0;
    bool m_manual = false;
    bool m_showAll = false;
    std::set<ChartLevelKind> m_forced;
    bool m_showTrades = true;
    std::optional<int> m_initial;
    ChartScaleBox m_scale;
};
