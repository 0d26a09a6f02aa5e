#pragma once

// The texts of the crosshair's read-out card and the plot's spoken summary. Pure.

#include "chart/chartinput.h"
#include "chart/chartpanelmode.h"
#include "model/bar.h"

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The read-out card of the bar under the crosshair, as QML lays it out.
struct ChartReadout {
    Q_GADGET
    Q_PROPERTY(bool shown MEMBER shown)
    Q_PROPERTY(QString dateTime MEMBER dateTime) // "Пн 14.12  09:25" (Tashkent)
    Q_PROPERTY(QString zoneLine MEMBER zoneLine) // "Ташкент · 23:25 ET"
    Q_PROPERTY(QString open MEMBER open)
    Q_PROPERTY(QString high MEMBER high)
    Q_PROPERTY(QString low MEMBER low)
    Q_PROPERTY(QString close MEMBER close)
    Q_PROPERTY(QString change MEMBER change) // "+1.4 п"
    Q_PROPERTY(bool rising MEMBER rising)    // change in the positive colour
    Q_PROPERTY(bool live MEMBER live)        // the live line shown
    Q_PROPERTY(QString liveText MEMBER liveText) // "текущая минута — формируется" while live
    Q_PROPERTY(QString flow MEMBER flow) // empty: no flow row

public:
    bool shown = false;
    QString dateTime;
    QString zoneLine;
    QString open;
    QString high;
    QString low;
    QString close;
    QString change;
    bool rising = true;
    bool live = false;
    QString liveText;
    QString flow;
    bool operator==(const ChartReadout&) const = default;

    static ChartReadout make(const Bar& bar, ChartPanelMode panel);
};

namespace ChartReadoutText {
// "текущая минута — формируется".
QString liveLine();
// "Пн 14.12  09:25": weekday, date and time in Tashkent.
QString barDateTime(double t);
// "+1.4 п" / "−0.0 п".
QString changeText(double open, double close);
// The plot's spoken summary.
QString accessibilityText(const ChartInput& input, ChartPanelMode panel);
} // namespace ChartReadoutText
