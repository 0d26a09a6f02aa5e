#pragma once

// The chart's drawing area as a scene-graph item: it lays out one frame for its size from its
// source's input and view state, and keeps its nodes between frames, rebuilding only the
// layers that changed: the chart body (grid, levels, candles, pane, marks, orders, tags), the
// live part (the newest candle, the price line and its tag) and the crosshair. The gestures
// (QML handlers in ChartPlot.qml) call the methods below; what they decide is in
// ChartGestures.

#include "chart/chartframe.h"
#include "chart/chartgestures.h"
#include "chart/chartreadout.h"
#include "ui/themeid.h"

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class PressHoldTracker;
class QTimer;
class ChartSource;
class ChartViewState;
Q_MOC_INCLUDE("chart/chartsource.h")

class ChartCanvas : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ChartSource* source READ source WRITE setSource NOTIFY sourceChanged)
    // The theme it paints in (a ThemeID as a number), bound to `Theme.current`.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY themeChanged)
    // False in the card, true in the full-screen chart.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // A crosshair is shown.
    Q_PROPERTY(bool crossActive READ crossActive NOTIFY crossChanged)
    // The read-out of the bar under the crosshair (full screen only; `shown` false otherwise).
    Q_PROPERTY(ChartReadout readout READ readout NOTIFY crossChanged)
    // A frame could be laid out at this size (bars, room).
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY frameChanged)
    // The finger holds the crosshair (the pan handler stands aside meanwhile).
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    explicit ChartCanvas(QQuickItem* parent = nullptr);
    ~ChartCanvas() override;

    ChartSource* source() const { return m_source; }
    void setSource(ChartSource* source);
    int theme() const { return int(m_theme); }
    void setTheme(int theme);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool crossActive() const { return m_cross.has_value(); }
    ChartReadout readout() const;
    bool hasFrame() const { return m_frame.has_value(); }
    bool holding() const;
    const std::optional<ChartFrame>& frame() const { return m_frame; }

    // Gestures, in the item's coordinates.
    Q_INVOKABLE void pinchChanged(double scale);
    Q_INVOKABLE void pinchEnded();
    Q_INVOKABLE void panChanged(double dx, double dy);
    Q_INVOKABLE void panEnded();
    // The press-and-hold succeeded, or the finger moved after it.
    Q_INVOKABLE void crossMoved(double x, double y);
    Q_INVOKABLE void crossEnded();
    Q_INVOKABLE void doubleTapped();
    Q_INVOKABLE void singleTapped();
    // A tap handler's tap: a second tap within the double-tap interval is a double tap; a
    // single tap acts only once that interval has passed without one.
    Q_INVOKABLE void tapped(int tapCount);

    // Benchmark and tests: lay the frame out again and paint the changed layers now, as the
    // next frame would.
    void relayout();
    // Which layers the last layout repainted (tests and the benchmark).
    struct Repaint {
        bool body = false;
        bool live = false;
        bool cross = false;
    };
    Repaint lastRepaint() const { return m_lastRepaint; }
    // The layers as painted, at the window's pixel ratio (tests).
    const QImage& bodyImage() const { return m_body.image; }

signals:
    void sourceChanged();
    void themeChanged();
    void expandedChanged();
    void crossChanged();
    void frameChanged();
    void holdingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    ChartViewState* viewState() const;
    void scheduleLayout();
    void layoutNow();
    void pressAt(QPointF at);
    void moveTo(QPointF at);
    void releasePress();
    void holdFired(QPointF at);

    QPointer<ChartSource> m_source;
    ThemeID m_theme = ThemeID::gold;
    bool m_expanded = false;
    std::optional<QPointF> m_cross;
    std::optional<int> m_panBase;
    std::optional<int> m_pinchBase;
    std::optional<int> m_pinchOffset;
    std::optional<ChartFrame> m_frame;
    bool m_layoutDirty = true;
    bool m_repaintAll = true; // a new window, pixel ratio or theme: no layer can be kept
    // What changed since the last paint: the body, the live part, the crosshair.
    bool m_bodyDirty = true;
    bool m_liveDirty = true;
    bool m_crossDirty = true;
    PressHoldTracker* m_press;
    bool m_pressHeld = false; // the current or last press became a crosshair hold
    QTimer* m_tapTimer;
    // One painted layer: its image, where it goes, and whether the node must take it again.
    // The texture of the frame on screen may still share the last image; the next painting
    // goes into the spare one instead of copying it.
    struct Layer {
        QImage image;
        QImage spare;
        QRectF rect;
        bool fresh = false;
    };
    void paintLayers();
    void runJobs();
    void paintLayer(Layer& layer, const QRectF& rect, const std::function<void(QPainter&)>& draw,
                    const QColor& fill = Qt::transparent);
    struct BodyKey {
        bool showTrades = true;
        bool expanded = false;
        std::vector<ChartOrder> orders;
        std::vector<ChartTradeMark> trades;
        bool operator==(const BodyKey&) const = default;
    };
    BodyKey m_bodyKey;
    Layer m_body;
    Layer m_column;
    Layer m_strip;
    Layer m_tags;
    Layer m_crossLayer;
    Repaint m_lastRepaint;
    std::vector<std::function<void()>> m_jobs; // layer paintings of this layout
};
