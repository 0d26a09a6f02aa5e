#include "screens/market/sessionstimeline.h"

#include <algorithm>

namespace SessionsTimeline {

namespace {

double plotWidth(double width) {
    return std::max(0.0, width - labelColumn - rightMargin);
}

// The moment's place on the plot, held to the day's edges.
double xAt(std::int64_t ms, std::int64_t dayStartMs, double plot) {
    const double fraction = std::clamp(double(ms - dayStartMs) / double(dayMs), 0.0, 1.0);
    return labelColumn + plot * fraction;
}

} // namespace

double height(std::size_t rowCount) {
    return double(rowCount) * rowPitch + 26;
}

QString rowLabel(const std::optional<QString>& name) {
    QString label = name.value_or(QString());
    label.remove(QStringLiteral(" (бот)"));
    label.replace(QStringLiteral("RTH профиль"), QStringLiteral("RTH-профиль"));
    return label;
}

bool isBotRow(const std::optional<QString>& name, const std::optional<QString>& botSession) {
    return botSession && name.value_or(QString()).startsWith(*botSession);
}

Geometry geometry(const Input& input, double width) {
    Geometry g;
    const double plot = plotWidth(width);
    g.height = height(input.rows.size());

    for (int hour : {6, 12, 18, 24}) {
        HourMark mark;
        mark.x = labelColumn + plot * hour / 24.0;
        mark.label = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
        mark.labelCenter = QPointF(std::min(mark.x, width - 16), 7);
        g.hours.push_back(mark);
    }

    const std::int64_t dayEnd = input.dayStartMs + dayMs;
    for (std::size_t i = 0; i < input.rows.size(); ++i) {
        const MarketRow& source = input.rows[i];
        Row row;
        row.centerY = topMargin + rowPitch * double(i) + rowPitch / 2;
        row.dot = QRectF(2, row.centerY - 3.5, 7, 7);
        row.label = rowLabel(source.name);
        row.bot = isBotRow(source.name, input.botSession);
        row.color = source.color;
        row.band = QRectF(labelColumn, row.centerY - barHeight / 2, plot, barHeight);
        for (const Span& span : source.segments.value_or(std::vector<Span>{})) {
            if (!span.a || !span.b || *span.b <= input.dayStartMs || *span.a >= dayEnd)
                continue;
            const double xs = xAt(*span.a, input.dayStartMs, plot);
            const double xe = xAt(*span.b, input.dayStartMs, plot);
            Bar bar;
            bar.rect =
                QRectF(xs, row.centerY - barHeight / 2, std::max(xe - xs, minBarWidth), barHeight);
            bar.running = *span.a <= input.nowMs && input.nowMs < *span.b;
            row.bars.push_back(bar);
        }
        g.rows.push_back(std::move(row));
    }

    g.nowX = xAt(input.nowMs, input.dayStartMs, plot);
    g.nowTriangle =
        QPolygonF({QPointF(g.nowX - 5, 12), QPointF(g.nowX + 5, 12), QPointF(g.nowX, 19)});
    return g;
}

} // namespace SessionsTimeline
