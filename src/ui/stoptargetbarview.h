#pragma once

// The trade scale, drawn: it measures its width, runs the scale's layout pass whenever an input,
// the width or the text size changes (so the remembered layout follows the passes, not the
// repaints), takes the layout's height as its implicit height and paints the placed parts.

#include "ui/stoptargetbar.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class StopTargetBarView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The scale's whole value, as the presenter made it.
    Q_PROPERTY(TradeBarInput input READ input WRITE setInput NOTIFY inputChanged)
    // The theme it draws in (a ThemeID as a number), bound to `Theme.current`.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY themeChanged)
    // The spoken description of the whole scale.
    Q_PROPERTY(QString accessibilityText READ accessibilityText NOTIFY laidOut)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY laidOut)

public:
    explicit StopTargetBarView(QQuickItem* parent = nullptr);

    const TradeBarInput& input() const { return m_input; }
    void setInput(const TradeBarInput& input);
    int theme() const { return int(m_theme); }
    void setTheme(int theme);

    QString accessibilityText() const { return m_layout.a11y; }
    double barWidth() const { return m_bar.barWidth(); }
    const TradeBarLayout& layout() const { return m_layout; }

    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void themeChanged();
    void laidOut();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // A new value and a new width in the same turn make one pass.
    void scheduleLayout();
    void relayout();

    TradeBarInput m_input;
    ThemeID m_theme = ThemeID::gold;
    StopTargetBar m_bar;
    TradeBarLayout m_layout;
    double m_fontSize = 0;
    bool m_layoutPending = false;
};
