#pragma once

// The trade scale, drawn: it measures its width, runs the scale's layout pass whenever an input,
// the width or the text size changes (so the remembered layout follows the passes, not the
// repaints), takes the layout's height as its implicit height and paints the placed parts.

#include "ui/stoptargetbar.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class StopTargetBarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Prices: a number, or undefined/null when absent.
    Q_PROPERTY(QVariant sl READ sl WRITE setSl NOTIFY inputChanged)
    Q_PROPERTY(QVariant entry READ entry WRITE setEntry NOTIFY inputChanged)
    Q_PROPERTY(QVariant tp READ tp WRITE setTp NOTIFY inputChanged)
    Q_PROPERTY(QVariant price READ price WRITE setPrice NOTIFY inputChanged)
    Q_PROPERTY(QVariant exit READ exit WRITE setExit NOTIFY inputChanged)
    Q_PROPERTY(QVariant be READ be WRITE setBe NOTIFY inputChanged)
    Q_PROPERTY(bool beTriggered READ beTriggered WRITE setBeTriggered NOTIFY inputChanged)
    Q_PROPERTY(QVariant originSl READ originSl WRITE setOriginSl NOTIFY inputChanged)
    Q_PROPERTY(QVariant originTp READ originTp WRITE setOriginTp NOTIFY inputChanged)
    Q_PROPERTY(bool stopLocked READ stopLocked WRITE setStopLocked NOTIFY inputChanged)
    Q_PROPERTY(QVariant trailArm READ trailArm WRITE setTrailArm NOTIFY inputChanged)
    Q_PROPERTY(bool trailOn READ trailOn WRITE setTrailOn NOTIFY inputChanged)
    // The spoken description of the whole scale.
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY laidOut)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY laidOut)

public:
    explicit StopTargetBarView(QQuickItem* parent = nullptr);

    QVariant sl() const;
    void setSl(const QVariant& value);
    QVariant entry() const;
    void setEntry(const QVariant& value);
    QVariant tp() const;
    void setTp(const QVariant& value);
    QVariant price() const;
    void setPrice(const QVariant& value);
    QVariant exit() const;
    void setExit(const QVariant& value);
    QVariant be() const;
    void setBe(const QVariant& value);
    bool beTriggered() const { return m_input.beTriggered; }
    void setBeTriggered(bool value);
    QVariant originSl() const;
    void setOriginSl(const QVariant& value);
    QVariant originTp() const;
    void setOriginTp(const QVariant& value);
    bool stopLocked() const { return m_input.stopLocked; }
    void setStopLocked(bool value);
    QVariant trailArm() const;
    void setTrailArm(const QVariant& value);
    bool trailOn() const { return m_input.trailOn; }
    void setTrailOn(bool value);

    QString accessibilityText() const { return m_layout.a11y; }
    double barWidth() const { return m_bar.barWidth(); }
    const TradeBarLayout& layout() const { return m_layout; }

    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void setInput(const StopTargetBar::Input& input);
    // QML sets the inputs one property at a time: the pass waits for the event loop, so a
    // half-set input never becomes the remembered layout.
    void scheduleLayout();
    void relayout();

    StopTargetBar::Input m_input;
    StopTargetBar m_bar;
    TradeBarLayout m_layout;
    double m_fontSize = 0;
    bool m_layoutPending = false;
};
