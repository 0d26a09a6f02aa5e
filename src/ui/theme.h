#pragma once

#include "ui/themeid.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

// The current theme's colours and the font-size rule. QML reads them through the kit's `Theme`
// singleton, which passes the theme and the text ratio into the functions here so that every
// binding that calls one follows a change in place.
class Theme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeCore)
    QML_SINGLETON

    Q_PROPERTY(int current READ id NOTIFY changed)
    Q_PROPERTY(QString raw READ rawName NOTIFY changed)
    Q_PROPERTY(bool light READ light NOTIFY changed)
    Q_PROPERTY(double textRatio READ textRatio NOTIFY changed)

    Q_PROPERTY(QColor blue READ blue NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor positive READ positive NOTIFY changed)
    Q_PROPERTY(QColor negative READ negative NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY changed)
    Q_PROPERTY(QColor raised READ raised NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor cardRaised READ cardRaised NOTIFY changed)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY changed)
    Q_PROPERTY(QColor cyan READ cyan NOTIFY changed)
    Q_PROPERTY(QColor barBackground READ barBackground NOTIFY changed)
    Q_PROPERTY(QColor bodyText READ bodyText NOTIFY changed)
    Q_PROPERTY(QColor sheetBackground READ sheetBackground NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor cardStroke READ cardStroke NOTIFY changed)
    Q_PROPERTY(QColor gridLine READ gridLine NOTIFY changed)
    Q_PROPERTY(QColor track READ track NOTIFY changed)
    Q_PROPERTY(QColor faintFill READ faintFill NOTIFY changed)
    Q_PROPERTY(QColor muteFill READ muteFill NOTIFY changed)
    Q_PROPERTY(QColor buttonFill READ buttonFill NOTIFY changed)
    Q_PROPERTY(QColor gold READ gold NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    Q_PROPERTY(QColor focusRingInner READ focusRingInner NOTIFY changed)

public:
    // The process's one instance. QML reaches it through `create`: Qt 6.4 would build a second,
    // private theme of its own for a type it can construct, so the constructor is private.
    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    // The current theme's column (a `ThemeID` as a number).
    int id() const;
    QString rawName() const;
    bool light() const;
    // The system's text-size ratio the font-size rule scales by.
    double textRatio() const { return m_textRatio; }
    void setTextRatio(double ratio);

    // Makes `theme` current and tells every binding.
    void apply(ThemeID theme);

    // The font-size rule: base sizes in points to shown sizes in half points.
    double font(double base) const;
    // A size a caller passes as a number: 24 and up stays as it is.
    double callerFont(double size) const;
    // The same two rules at a given text ratio, as QML's `Theme` calls them.
    Q_INVOKABLE double fontAt(double base, double ratio) const;
    Q_INVOKABLE double callerFontAt(double size, double ratio) const;
    // Sizes are in layout units (a phone's points, the window's logical pixels); QML fonts
    // take typographic points, whose pixel size depends on the screen's logical DPI.
    Q_INVOKABLE double fixedPt(double size) const;

    // Colours of a theme passed by its id: QML's `Theme` hands in the current one.
    Q_INVOKABLE QColor overlay(double opacity, int theme) const;
    Q_INVOKABLE QColor pnl(const QVariant& value, int theme) const;
    Q_INVOKABLE QColor tone(int tone, int theme) const;
    Q_INVOKABLE QColor toneTint(int tone, int theme) const;
    Q_INVOKABLE double tintOpacity(int theme) const;
    // A colour text the server sends ("#RRGGBB"; undefined or null for none), darkened on day;
    // the tone's colour when it is missing or malformed.
    Q_INVOKABLE QColor serverColor(const QVariant& text, int fallbackTone, int theme) const;
    // The colour of an instrument code: "MGC" blue, everything else the accent.
    Q_INVOKABLE QColor instrument(const QString& code, int theme) const;
    // A colour at another opacity (QML's colours carry no such helper in 6.4).
    Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const;

    QColor blue() const;
    QColor accent() const;
    QColor positive() const;
    QColor negative() const;
    QColor textSecondary() const;
    QColor textPrimary() const;
    QColor muted() const;
    QColor background() const;
    QColor warning() const;
    QColor onAccent() const;
    QColor raised() const;
    QColor card() const;
    QColor cardRaised() const;
    QColor highlight() const;
    QColor cyan() const;
    QColor barBackground() const;
    QColor bodyText() const;
    QColor sheetBackground() const;
    QColor divider() const;
    QColor cardStroke() const;
    QColor gridLine() const;
    QColor track() const;
    QColor faintFill() const;
    QColor muteFill() const;
    QColor buttonFill() const;
    QColor gold() const;
    QColor scrim() const;
    QColor focusRing() const;
    QColor focusRingInner() const;

signals:
    void changed();

private:
    Theme() = default;

    double m_textRatio = 1.0;
};
