/*
 * Turns bars and the chart input into display text: make() fills the readout of one bar,
 * accessibilityText() describes the whole chart in one line. Prices go through
 * ChartLayout::priceLabel, so both show them alike. Times are epoch seconds, turned into a moment
 * once and then written in the zone asked for.
 */
#include "chart/chartreadout.h"

#include "chart/chartframe.h"
#include "chart/chartpanel.h"
#include "interpret/formatters.h"
#include "model/servertime.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

QDateTime momentAt(double t) {
    // Clamped first, because casting a double outside the qint64 range is undefined. NaN passes
    // through the clamp, so it is caught separately and becomes the epoch.
    const double ms = std::clamp(t * 1000.0, -8.64e15, 8.64e15);
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::isnan(ms) ? 0 : ms), utcZone());
}

QString hhmm(double t, const QTimeZone& zone) {
    return cachedFormatter(QStringLiteral("HH:mm"), zone, posixLocale()).format(momentAt(t));
}

} // namespace

namespace ChartReadoutText {

QString liveLine() {
    return QStringLiteral("текущая минута — формируется");
}

QString barDateTime(double t) {
    return weekdayDateText(momentAt(t), tashkentZone()) + QStringLiteral("  ") +
           hhmm(t, tashkentZone());
}

QString changeText(double open, double close) {
    const double d = close - open;
    // The sign is written by hand to get a true minus: 2400 to 2398.5 gives "−1.5 п", and an
    // unchanged price gets a plus.
    return (d >= 0 ? QStringLiteral("+") : QStringLiteral("−")) +
           QString::number(std::abs(d), 'f', 1) + QStringLiteral(" п");
}

QString accessibilityText(const ChartInput& input, ChartPanelMode panel) {
    QStringList parts{QStringLiteral("График 1 минута")};
    if (input.price)
        parts << QStringLiteral("цена ") + ChartLayout::priceLabel(*input.price);
    for (const ChartLevel& level : input.levels)
        parts << raw(level.kind) + QLatin1Char(' ') + ChartLayout::priceLabel(level.price);
    for (const ChartOrder& order : input.orders) {
        // Orders without a tag word are skipped.
        if (const std::optional<QString> word = tagWord(order.kind))
            parts << word->toLower() + QLatin1Char(' ') + ChartLayout::priceLabel(order.price);
    }
    if (panel != ChartPanelMode::off)
        parts << QStringLiteral("панель: ") + title(panel).toLower();
    return parts.join(QStringLiteral(", "));
}

} // namespace ChartReadoutText

ChartReadout ChartReadout::make(const Bar& bar, ChartPanelMode panel) {
    ChartReadout r;
    r.shown = true;
    r.dateTime = ChartReadoutText::barDateTime(bar.t);
    // The same minute in New York time, next to the name of the zone used for the date above.
    r.zoneLine = QStringLiteral("Ташкент · ") + hhmm(bar.t, newYorkZone()) + QStringLiteral(" ET");
    r.open = ChartLayout::priceLabel(bar.o);
    r.high = ChartLayout::priceLabel(bar.h);
    r.low = ChartLayout::priceLabel(bar.l);
    r.close = ChartLayout::priceLabel(bar.c);
    r.change = ChartReadoutText::changeText(bar.o, bar.c);
    // The same test as in changeText(), so a flat bar counts as rising and its sign agrees.
    r.rising = bar.c - bar.o >= 0;
    r.live = bar.src && *bar.src == QLatin1String("live");
    if (r.live)
        r.liveText = ChartReadoutText::liveLine();
    // Any mode but off gives the same text, with both volume and delta where known; a bar with
    // neither gets an empty one.
    if (panel != ChartPanelMode::off)
        r.flow = ChartPanel::flowText(bar).value_or(QString());
    return r;
}
