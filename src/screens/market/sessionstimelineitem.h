#pragma once

// Draws the sessions timeline. It repaints only when what it draws changes: a bar, the now line
// reaching another pixel (the card moves it each second), a new width, a theme or text size.

#include "screens/market/sessionstimeline.h"
#include "ui/themeid.h"

#include <QQuickPaintedItem>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

class SessionsTimelineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A SessionsTimeline::Input.
    Q_PROPERTY(QVariant input READ inputValue WRITE setInputValue NOTIFY inputChanged)
    // The theme it draws in (a ThemeID as a number), bound to `Theme.current`.
    Q_PROPERTY(int theme READ theme WRITE setTheme NOTIFY themeChanged)
    // One sentence per row for screen readers (SessionsSpoken::rows), with where each row lies.
    Q_PROPERTY(QStringList spokenRows READ spokenRows NOTIFY spokenRowsChanged)
    Q_PROPERTY(double rowTop READ rowTop CONSTANT)
    Q_PROPERTY(double rowPitch READ rowPitch CONSTANT)

public:
    explicit SessionsTimelineItem(QQuickItem* parent = nullptr);

    QVariant inputValue() const { return QVariant::fromValue(m_input); }
    void setInputValue(const QVariant& value);
    int theme() const { return int(m_theme); }
    void setTheme(int theme);
    const SessionsTimeline::Geometry& geometry() const { return m_geometry; }
    QStringList spokenRows() const { return m_spokenRows; }
    static double rowTop() { return SessionsTimeline::topMargin; }
    static double rowPitch() { return SessionsTimeline::rowPitch; }
    // How many times the item asked to be repainted (tests).
    int repaints() const { return m_repaints; }

    void paint(QPainter* painter) override;

signals:
    void inputChanged();
    void themeChanged();
    void spokenRowsChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void relayout(bool force);

    SessionsTimeline::Input m_input;
    ThemeID m_theme = ThemeID::gold;
    double m_textRatio;
    SessionsTimeline::Geometry m_geometry;
    QStringList m_spokenRows;
    int m_repaints = 0;
};
