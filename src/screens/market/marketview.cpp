/*
 * Supplies small pieces of market text and data: the current moment, the header's subtitle, the
 * session and value area lines, and the live price. The functions are independent of one another
 * and hold no state. Each takes optional data and falls back to a shorter text, another clock or
 * no value when its input is missing.
 */
#include "screens/market/marketview.h"

#include "interpret/calc.h"
#include "interpret/decimaltext.h"
#include "model/advancedserverms.h"
#include "model/servertime.h"

#include <cmath>

namespace MarketView {

namespace {

QString points(double value) {
    return DecimalText::fixed(1, value) + QStringLiteral(" пт");
}

} // namespace

// The server's time was true when the answer arrived, so the time passed since `marketsOk` is
// handed over along with it. Without both values the device clock is used as it is.
std::int64_t marketNowMs(const std::optional<MarketsData>& markets,
                         const std::optional<QDateTime>& marketsOk, const QDateTime& now) {
    if (markets && markets->nowMs && marketsOk)
        return advancedServerMs(*markets->nowMs, marketsOk->msecsTo(now));
    return now.toMSecsSinceEpoch();
}

std::optional<QString> headerSubtitle(InstrumentChoice instrument,
                                      const std::optional<DashboardData>& data,
                                      const std::optional<MarketsData>& markets) {
    std::optional<QString> label;
    // The choice of all instruments has a fixed label that needs no data; otherwise the label
    // stays empty until the dashboard data is there.
    if (instrument == InstrumentChoice::all)
        label = QStringLiteral("GC + MGC");
    else if (data)
        label = Calc::instrument(*data);

    // Points into the caller's `markets`, so no row is copied; it must not outlive this call.
    const MarketRow* globex = nullptr;
    if (markets && markets->rows)
        for (const MarketRow& row : *markets->rows)
            if (row.key == QStringLiteral("globex")) {
                globex = &row;
                break;
            }
    // Without a Globex row the label stands alone, and with neither there is no subtitle.
    if (!globex)
        return label;

    QString text = label ? *label + QStringLiteral(" · ") : QString();
    // A missing open flag reads as closed.
    text += globex->open.value_or(false) ? QStringLiteral("Globex открыт")
                                         : QStringLiteral("Globex закрыт");
    // The next change is an absolute moment held in UTC; the formatter converts it to Tashkent
    // time.
    if (globex->nextMs) {
        const QDateTime next = QDateTime::fromMSecsSinceEpoch(*globex->nextMs, QTimeZone::utc());
        text +=
            QStringLiteral(" · ") + globex->nextAction.value_or(QString()) + QStringLiteral(" в ") +
            cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale()).format(next);
    }
    return text;
}

QString rthBarsText(const std::optional<LevelsInfo>& levels) {
    if (!levels)
        return QStringLiteral("RTH");
    QString text = levels->source.value_or(QStringLiteral("RTH"));
    if (levels->bars)
        text += QStringLiteral(" · ") + QString::number(*levels->bars) + QStringLiteral(" баров");
    return text;
}

// `price` is not read when `priceMissing` is set, so a caller may pass any number then. Both
// bounds count as inside: for VAL 2340 and VAH 2350 a price of 2350 is "внутри", and 2352.5 is
// above by 2.5.
QString valueAreaText(double price, bool priceMissing, double val, double vah) {
    QString text = QStringLiteral("Зона стоимости VAL–VAH: ") + points(vah - val);
    if (priceMissing)
        return text;
    if (price > vah)
        return text + QStringLiteral(" · цена выше неё на ") + points(price - vah);
    if (price >= val)
        return text + QStringLiteral(" · цена внутри");
    return text + QStringLiteral(" · цена ниже неё на ") + points(val - price);
}

// No live block and a live block without a price both give no value, so callers have one case to
// handle.
std::optional<double> currentPrice(const std::optional<DashboardData>& data) {
    if (!data || !data->live)
        return std::nullopt;
    return data->live->price;
}

} // namespace MarketView
