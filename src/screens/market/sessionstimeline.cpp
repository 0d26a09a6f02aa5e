/*
 * Computes where everything on the sessions timeline goes, without painting. A caller measures the
 * names, gets the label column from labelColumnFor() and passes it to geometry(), which maps the
 * day linearly onto the plot to the right of that column. hourLabels() is applied separately, once
 * the widths of the hour texts are known.
 */
#include "screens/market/sessionstimeline.h"

#include <algorithm>
#include <cmath>

namespace SessionsTimeline {

namespace {

double plotWidth(double width, double column) {
    // An item narrower than its label column gets an empty plot, not a negative one.
    return std::max(0.0, width - column - rightMargin);
}

// The moment's place on the plot, held to the day's edges.
double xAt(std::int64_t ms, std::int64_t dayStartMs, double column, double plot) {
    // With the column at 96 and a plot of 300, 06:00 is a quarter of the day and lands at 171.
    const double fraction = std::clamp(double(ms - dayStartMs) / double(dayMs), 0.0, 1.0);
    return column + plot * fraction;
}

} // namespace

double height(std::size_t rowCount) {
    // The 26 is topMargin plus 4 below the last row; three rows give 110.
    return double(rowCount) * rowPitch + 26;
}

QString rowLabel(const std::optional<QString>& name) {
    QString label = name.value_or(QString());
    label.remove(QStringLiteral(" (бот)"));
    label.replace(QStringLiteral("RTH профиль"), QStringLiteral("RTH-профиль"));
    return label;
}

bool isBotRow(const std::optional<QString>& name, const std::optional<QString>& botSession) {
    // An absent name counts as "", which begins with an empty bot session too (a null QString
    // would not).
    if (!botSession)
        return false;
    return botSession->isEmpty() || (name && name->startsWith(*botSession));
}

double labelColumnFor(double widestName, double width) {
    const double needed = std::ceil(labelLeft + widestName + labelGap);
    // A name 120 wide in a width of 400 needs 139, under the cap of 200, so the column is 139.
    // Below a width of 192 the cap falls under 96 and the 96 wins.
    return std::max(labelColumn, std::min(needed, std::floor(width * maxLabelShare)));
}

// labelWidths must hold one width for each hour mark, in the same order.
std::vector<HourLabel> hourLabels(const std::vector<HourMark>& hours,
                                  const std::vector<double>& labelWidths, double width) {
    std::vector<HourLabel> out;
    // Larger than any real position, so the rightmost label is always accepted.
    double nextLeft = 1e9;
    for (std::size_t i = hours.size(); i-- > 0;) {
        const double half = labelWidths[i] / 2;
        const double center = std::min(hours[i].labelCenter.x(), width - half);
        // Labels need 4 units between them. At width 200, column 96 and labels 40 wide, 24:00 is
        // centred at 180 and starts at 160; 18:00 and 12:00 would reach past that and drop out,
        // while 06:00 fits.
        if (center + half + 4 > nextLeft)
            continue;
        nextLeft = center - half;
        // The walk goes right to left, so inserting at the front keeps the result in hour order.
        out.insert(out.begin(), HourLabel{i, center});
    }
    return out;
}

Geometry geometry(const Input& input, double width, double column) {
    Geometry g;
    g.labelColumn = column;
    const double plot = plotWidth(width, column);
    g.height = height(input.rows.size());

    for (int hour : {6, 12, 18, 24}) {
        HourMark mark;
        mark.x = column + plot * hour / 24.0;
        mark.label = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
        mark.labelCenter = QPointF(std::min(mark.x, width - 16), 7);
        g.hours.push_back(mark);
    }

    const std::int64_t dayEnd = input.dayStartMs + dayMs;
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        const MarketRow& source = input.rows[i];
        Row row;
        // Row centres are at 36, 64, 92 and so on.
        row.centerY = topMargin + rowPitch * double(i) + rowPitch / 2;
        row.dot = QRectF(2, row.centerY - 3.5, 7, 7);
        row.label = rowLabel(source.name);
        row.bot = isBotRow(source.name, input.botSession);
        row.color = source.color;
        row.band = QRectF(column, row.centerY - barHeight / 2, plot, barHeight);
        for (const Span& span : source.segments.value_or(std::vector<Span>{})) {
            if (!span.a || !span.b || *span.b <= input.dayStartMs || *span.a >= dayEnd)
                continue;
            const double xs = xAt(*span.a, input.dayStartMs, column, plot);
            const double xe = xAt(*span.b, input.dayStartMs, column, plot);
            Bar bar;
            // Five minutes on a 300-unit plot is about 1 unit wide, so the minimum of 2 keeps such
            // a bar visible.
            bar.rect =
                QRectF(xs, row.centerY - barHeight / 2, std::max(xe - xs, minBarWidth), barHeight);
            // Judged on the real times, not the cut bar, and the end is excluded.
            bar.running = *span.a <= input.nowMs && input.nowMs < *span.b;
            row.bars.push_back(bar);
        }
        g.rows.push_back(std::move(row));
    }

    // Clamped like the bars, so a moment outside the day rests on the plot's edge.
    g.nowX = xAt(input.nowMs, input.dayStartMs, column, plot);
    g.nowTriangle =
        QPolygonF({QPointF(g.nowX - 5, 12), QPointF(g.nowX + 5, 12), QPointF(g.nowX, 19)});
    return g;
}

} // namespace SessionsTimeline
