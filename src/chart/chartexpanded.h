#pragma once

#include "chart/chartsession.h"

class QQuickWindow;
Q_MOC_INCLUDE(<QQuickWindow>)

// The full-screen chart: its own view state from a 240-bar window, landscape allowed while it
// is open, its bars need under the owner "expanded" from its appearance to its disappearance.
class ChartExpandedModel : public ChartSession {
    Q_OBJECT
    QML_ELEMENT
    // "240 свечей · щипок, свайп, удержание": the strip row's hint in landscape.
    Q_PROPERTY(QString hint READ hint NOTIFY windowChanged)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString period READ period CONSTANT)
    Q_PROPERTY(QString backTitle READ backTitle CONSTANT)

public:
    static inline const QString ownerKey = QStringLiteral("expanded");
    static constexpr int initialWindow = 240;

    explicit ChartExpandedModel(QObject* parent = nullptr);

    // Landscape only when the offered height is strictly below the width; a square is portrait.
    Q_INVOKABLE static bool isLandscape(double width, double height);

    QString hint() const;
    static QString subtitle() { return QStringLiteral("1м · Ташкент UTC+5"); }
    // The subtitle's first part, which stands alone where the zone finds no room.
    static QString period() { return QStringLiteral("1м"); }
    // The subtitle the header shows in `room`: whole where it fits (`wholeWidth`), else the
    // period alone (`periodWidth`), else nothing. A part is never cut: the zone cut to «UTC»
    // would read the chart's times as another zone's.
    Q_INVOKABLE static QString subtitleIn(double room, double wholeWidth, double periodWidth);
    static QString backTitle() { return QStringLiteral("Назад"); }

    // On appearance: landscape allowed, then the need registered.
    Q_INVOKABLE void open(QQuickWindow* window);
    // The back button, before the presentation closes: portrait again at once.
    Q_INVOKABLE void close(QQuickWindow* window);
    // On disappearance: portrait, the need withdrawn and the limit recomputed, off the screen.
    Q_INVOKABLE void disappear(QQuickWindow* window);
};
