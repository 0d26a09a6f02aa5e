/*
 * Turns the dashboard's trade list and server statistics into all-time totals, an equity curve,
 * today's counts and short Russian captions. The curve and the totals both start from
 * closedTrades, so they see the same trades in the same order, while todayCounts takes its list
 * from Calc. buildTotals chooses between list and server figure by figure, because the two can
 * cover different spans of history. A figure that cannot be derived stays an empty optional, which
 * the win rate and profit factor texts show as a dash.
 */
#include "interpret/alltime.h"

#include "interpret/calc.h"
#include "interpret/decimaltext.h"
#include "interpret/formatters.h"
#include "interpret/insightsday.h"
#include "interpret/tradeoutcome.h"
#include "model/servertime.h"

#include <charconv>
#include <cmath>

namespace {

const QString kNoFigure = QStringLiteral("—");

// Only the trade's side is upper-cased, so `dir` must be passed in upper case. A trade without a
// side matches neither LONG nor SHORT.
std::int64_t countDir(const std::vector<Trade>& trades, QLatin1String dir) {
    return std::count_if(trades.begin(), trades.end(), [&](const Trade& t) {
        return t.dir.value_or(QString()).toUpper() == dir;
    });
}

// The integer in a short digit text; 0 when the text is not a number.
int smallNumber(QStringView text) {
    const QByteArray bytes = text.toLatin1();
    int value = 0;
    const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // The parse must end exactly at the last byte: "12" gives 12, while "1x" and an empty text
    // give 0, which dayTitle rejects as a month.
    return res.ec == std::errc() && res.ptr == bytes.constData() + bytes.size() ? value : 0;
}

} // namespace

namespace AllTime {

// The number keeps ids distinct within one curve even when trades share a close time or have none.
QString Point::id() const {
    return QString::number(n) + QLatin1Char('|') + trade.closeUtc.value_or(QString());
}

std::vector<Trade> closedTrades(const DashboardData& data) {
    std::vector<Trade> closed;
    for (const Trade& t : data.trades.value_or(std::vector<Trade>{})) {
        if (t.net || t.closeUtc)
            closed.push_back(t);
    }
    return TradeOutcome::sortedByCloseTime(std::move(closed));
}

Curve curve(const DashboardData& data) {
    Curve c;
    double cum = 0;
    // The list is a temporary, so each trade can be moved into its point. Rounding at every step
    // keeps binary fractions from piling up, and a trade without a net repeats the previous value.
    for (Trade& trade : closedTrades(data)) {
        cum = Calc::cents(cum + trade.net.value_or(0.0));
        Point p;
        p.n = static_cast<std::int64_t>(c.points.size()) + 1;
        // The key must be read before the trade is moved away on the next line.
        p.dayKey = dayKey(trade);
        p.trade = std::move(trade);
        p.cum = cum;
        c.points.push_back(std::move(p));
    }
    if (c.points.empty())
        return c;

    // Ties move the peak to the later point; a curve entirely below zero has no peak point.
    double highest = 0;
    std::optional<std::size_t> peakIndex;
    // Nets of +50, -20 and +20 run as 50, 30, 50, so the third point becomes the peak.
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        if (c.points[i].cum >= highest) {
            highest = c.points[i].cum;
            peakIndex = i;
        }
    }
    if (peakIndex)
        c.points[*peakIndex].isPeak = true;
    c.peakValue = highest;
    c.points.back().isLast = true;
    // This is a copy, so both flags must be set first or `last` would differ from the final point.
    c.last = c.points.back();

    // An empty `previous` means leading points without a day key open no day. A key that returns
    // after another counts again: keys A, A, B, A give starts 0, 2 and 3.
    QString previous;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        if (c.points[i].dayKey != previous)
            c.dayStarts.push_back(i);
        previous = c.points[i].dayKey;
    }
    return c;
}

// Losses are summed with their sign and used by magnitude: 300 won against -200 lost gives 1.5.
// Losses without any win give 0, not an empty result.
std::optional<double> profitFactor(const std::vector<Trade>& trades) {
    double won = 0, lost = 0;
    bool anyLoss = false;
    for (const Trade& t : trades) {
        if (TradeOutcome::isWin(t)) {
            won += *t.net;
        } else if (TradeOutcome::isLoss(t)) {
            lost += *t.net;
            anyLoss = true;
        }
    }
    if (!anyLoss || lost == 0)
        return std::nullopt;
    const double pf = std::round(won / std::fabs(lost) * 100.0) / 100.0;
    if (std::isnan(pf))
        return std::nullopt;
    return pf;
}

std::int64_t winCount(const std::vector<Trade>& trades) {
    return std::count_if(trades.begin(), trades.end(), TradeOutcome::isWin);
}

std::int64_t lossCount(const std::vector<Trade>& trades) {
    return std::count_if(trades.begin(), trades.end(), TradeOutcome::isLoss);
}

namespace {

// The peak comes in as a callable so that a whole curve is built only when the server sends no
// peak of its own.
template <class PeakOfCurve>
Totals buildTotals(const DashboardData& data, const QDateTime& now, PeakOfCurve peakOfCurve) {
    const std::vector<Trade> closed = closedTrades(data);
    const auto n = static_cast<std::int64_t>(closed.size());
    const std::optional<Stats>& s = data.stats;
    // With 21 closed trades, a server count of 21 or none lets the list decide; a count of 300
    // means the list is only a part and the server's figures are used.
    const bool listMode = n > 0 && (!s || !s->allTimeTrades || *s->allTimeTrades == n);

    Totals t;
    if (listMode) {
        t.wins = winCount(closed);
        t.losses = lossCount(closed);
    } else if (s) {
        t.wins = s->allTimeWins;
        t.losses = s->allTimeLosses;
    }

    // Sides prefer the server even in list mode; the list only fills a missing count.
    t.longs = s ? s->allTimeLongs : std::nullopt;
    t.shorts = s ? s->allTimeShorts : std::nullopt;
    if (listMode && !t.longs)
        t.longs = countDir(closed, QLatin1String("LONG"));
    if (listMode && !t.shorts)
        t.shorts = countDir(closed, QLatin1String("SHORT"));

    // The server's rate is taken only outside list mode, so that rate and counts share one source.
    // Otherwise 12 wins and 9 losses give 57.142…, rounded to 57.1, and no decided trades leave it
    // empty.
    if (!listMode && s && s->allTimeWinRate) {
        t.winRate = s->allTimeWinRate;
    } else if (t.wins && t.losses && *t.wins + *t.losses >= 1) {
        const double rate =
            static_cast<double>(*t.wins) * 100.0 / static_cast<double>(*t.wins + *t.losses);
        t.winRate = std::round(rate * 10.0) / 10.0;
    }

    if (listMode)
        t.profitFactor = profitFactor(closed);
    else if (s)
        t.profitFactor = s->allTimeProfitFactor;

    // The net is never summed from the list: without the server's figure it stays empty.
    t.net = s ? s->allTimeNet : std::nullopt;
    t.peak = s && s->allTimePeak ? s->allTimePeak : peakOfCurve();
    // Without a server drawdown it is the peak less the net, so 850 and 600 give 250. The floor of
    // 0 covers a net above the peak.
    if (s && s->allTimeDrawdown)
        t.drawdown = s->allTimeDrawdown;
    else if (s && t.peak && s->allTimeNet)
        t.drawdown = std::max(0.0, *t.peak - *s->allTimeNet);
    t.trades = s ? s->allTimeTrades : std::nullopt;

    const Insights::DayBalance balance = Insights::dayBalance(data, now);
    t.balance = balance.balance;
    t.balanceFromAtas = balance.fromAtas;
    return t;
}

} // namespace

Totals build(const DashboardData& data, const QDateTime& now) {
    return buildTotals(data, now, [&data] { return curve(data).peakValue; });
}

Totals build(const DashboardData& data, const QDateTime& now, const Curve& curve) {
    return buildTotals(data, now, [&curve] { return curve.peakValue; });
}

TodayCounts todayCounts(const DashboardData& data) {
    const std::vector<Trade> today = Calc::tradingDayTrades(data);
    const std::optional<Stats>& s = data.stats;
    TodayCounts c;
    if (s)
        c.net = s->net ? s->net : s->realized;
    // A non-empty list supplies every count, even where the statistics disagree. The fallback has
    // no sides to offer, so longs and shorts stay 0 there.
    if (!today.empty()) {
        c.trades = static_cast<std::int64_t>(today.size());
        c.wins = winCount(today);
        c.losses = lossCount(today);
        c.longs = countDir(today, QLatin1String("LONG"));
        c.shorts = countDir(today, QLatin1String("SHORT"));
    } else if (s) {
        c.trades = s->trades.value_or(0);
        c.wins = s->wins.value_or(0);
        c.losses = s->losses.value_or(0);
    }
    return c;
}

// Falls back from the close time to the open time and then to the Tashkent text, so a trade with
// one unreadable stamp still lands on a day.
QString dayKey(const Trade& trade) {
    std::optional<QDateTime> moment = parseStamp(trade.closeUtc);
    if (!moment)
        moment = parseStamp(trade.openUtc);
    if (moment) {
        const QString key =
            cachedFormatter(QStringLiteral("yyyy-MM-dd"), tashkentZone(), posixLocale())
                .format(*moment);
        if (key.size() >= 10)
            return key;
    }
    if (trade.closeTk && trade.closeTk->size() > 4)
        return QStringLiteral("tk:") + trade.closeTk->left(5);
    return QString();
}

QString dayTitle(const QString& key) {
    // dayKey writes these keys as "tk:12-13": the month sits at index 3 and the day in the last
    // two characters. A month outside 1 to 12 falls through to the dash.
    if (key.startsWith(QLatin1String("tk:")) && key.size() > 7) {
        const int month = smallNumber(QStringView(key).mid(3, 2));
        const int day = smallNumber(QStringView(key).right(2));
        if (month >= 1 && month <= 12) {
            // The short month name as the shared formatter writes it ("13 дек" → "дек").
            const QDateTime firstOfMonth(QDate(2000, month, 1), QTime(12, 0), utcZone());
            return QString::number(day) + QLatin1Char(' ') +
                   Insights::dayShortMonthText(firstOfMonth, utcZone())
                       .section(QLatin1Char(' '), 1);
        }
    }
    if (key.size() > 9)
        return Insights::dayTitle(key);
    return kNoFigure;
}

// Without a readable clock the day is dropped too, and the middle part is just the dash.
QString pointCaption(const Point& point) {
    const QString clock = Insights::clockHHMM(point.trade.closeTk);
    QString middle =
        clock.isEmpty() ? kNoFigure : Insights::dayTitle(point.dayKey) + QLatin1Char(' ') + clock;
    middle.replace(QLatin1String("  "), QLatin1String(" "));
    return QStringLiteral("Сделка ") + QString::number(point.n) + QStringLiteral(" · ") + middle +
           QStringLiteral(" · ") + sideText(point.trade.dir);
}

// The no-break space keeps the first word and its amount on the same line.
QString peakLine(const Totals& totals) {
    return QStringLiteral("пик") + QChar(0x00A0) + Insights::formatMoney(totals.peak, true, false) +
           QStringLiteral(" · отдано ") + Insights::formatMoney(totals.drawdown, false, false);
}

QString tradeCountLine(std::int64_t count, std::int64_t wins, std::int64_t losses) {
    return QString::number(count) + QLatin1Char(' ') +
           Insights::plural(count, QStringLiteral("сделка"), QStringLiteral("сделки"),
                            QStringLiteral("сделок")) +
           QStringLiteral(" · ") + QString::number(wins) + QLatin1Char('/') +
           QString::number(losses);
}

QString winRateText(std::optional<double> rate) {
    if (!rate || !std::isfinite(*rate))
        return kNoFigure;
    // A rate equal to its own whole part prints without a decimal.
    const int decimals = *rate == std::trunc(*rate) ? 0 : 1;
    return DecimalText::fixed(decimals, *rate) + QLatin1Char('%');
}

QString profitFactorText(std::optional<double> factor) {
    if (!factor || !std::isfinite(*factor))
        return QStringLiteral("PF —");
    return QStringLiteral("PF ") + DecimalText::fixed(2, *factor);
}

} // namespace AllTime
