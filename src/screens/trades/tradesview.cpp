/*
 * Prepares the texts, values and states of the trades screen from the dashboard data and the day's
 * trades. content() picks which state to show; the summary card, tiles, filter bar and rows are
 * then filled by separate functions that keep nothing between calls. Rows are made in day order by
 * dayRows and then filtered and reversed by listRows, so the two lists have to stay parallel.
 * Coloured lines are built as runs with a role, and runsMarkup resolves the roles to colours only
 * once the theme is known.
 */
#include "screens/trades/tradesview.h"

#include "interpret/formatters.h"
#include "interpret/tradeoutcome.h"
#include "ui/palette.h"
#include "ui/spoken.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace TradesView {

namespace {

// An invalid QVariant is undefined in QML, so a missing amount stays distinct from 0.
QVariant orUndefined(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QString money(std::optional<double> amount) {
    return Insights::formatMoney(amount, true, false);
}

// `value` matters only for the pnl role, where it picks the colour; ink ignores it for the others.
TextRun run(const QString& text, TextRun::Role role, bool bold = false, QVariant value = {}) {
    return TextRun{text, role, std::move(value), bold};
}

QColor ink(const TextRun& run, ThemeID theme) {
    switch (run.role) {
    case TextRun::Role::primary:
        return Palette::textPrimary(theme);
    case TextRun::Role::secondary:
        return Palette::textSecondary(theme);
    case TextRun::Role::muted:
        return Palette::muted(theme);
    case TextRun::Role::pnl:
        break;
    }
    // A value that is absent or not numeric is passed on as no result, not as 0.
    bool ok = false;
    const double v = run.value.toDouble(&ok);
    return Palette::pnl(run.value.isValid() && ok ? std::optional(v) : std::nullopt, theme);
}

} // namespace

// Each run becomes its own font element, so its colour and weight do not spill into the next one.
QString runsMarkup(const std::vector<TextRun>& runs, ThemeID theme) {
    QString out;
    for (const TextRun& run : runs) {
        const QColor color = ink(run, theme);
        QString text = run.text;
        // The ampersand has to go first: replaced last, it would turn the "&lt;" made from "<"
        // into "&amp;lt;". The run's own tags are added after the escaping, or they would be
        // escaped too.
        text.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"));
        if (run.bold)
            text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        // The short colour form has no alpha, so a translucent colour is written as #AARRGGBB to
        // keep it.
        out += QStringLiteral("<font color=\"") +
               color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb) +
               QStringLiteral("\">") + text + QStringLiteral("</font>");
    }
    return out;
}

// The order matters: missing data is a placeholder, data flagged empty means the bot has none, and
// only then are the day's trades worked out to see whether there are any.
Content content(const std::optional<DashboardData>& data) {
    if (!data)
        return Content::placeholder;
    if (data->empty.value_or(false))
        return Content::noBotData;
    return Calc::tradingDayTrades(*data).empty() ? Content::noTrades : Content::trades;
}

// For callers that already hold the day's trades: the other overload is called only in the cases
// where it returns before working them out again.
Content content(const std::optional<DashboardData>& data,
                const std::vector<Insights::DayTrade>& day) {
    if (!data || data->empty.value_or(false))
        return content(data);
    return day.empty() ? Content::noTrades : Content::trades;
}

std::optional<QString> subtitle(const std::optional<DashboardData>& data) {
    if (!data)
        return std::nullopt;
    return QStringLiteral("Торговый день ") + Insights::dayTitle(data->tradingDay) +
           QStringLiteral(" · все запуски бота");
}

// Data flagged empty gets its own text, with the reason left undefined when none was sent;
// everything else gets the text for a day without trades.
EmptyState emptyState(const std::optional<DashboardData>& data) {
    if (data && data->empty.value_or(false))
        return {QStringLiteral("doc.text.magnifyingglass"), QStringLiteral("Нет данных бота"),
                data->emptyReason ? QVariant(*data->emptyReason) : QVariant()};
    return {QStringLiteral("list.bullet.rectangle"), QStringLiteral("Сделок за день пока нет"),
            QStringLiteral("Бот ещё не закрыл ни одной сделки в этот торговый день.")};
}

// Without a position there is no open result, even if the summary carries one. With a position its
// own figure wins, and the summary's fills in when that is missing.
std::optional<double> openPnl(const std::optional<Calc::Position>& position,
                              const Insights::Summary& day) {
    if (!position)
        return std::nullopt;
    return position->unreal ? position->unreal : day.openPnl;
}

// The amount is passed twice, as text and as the value its colour follows.
std::vector<TextRun> openPositionLine(double x) {
    return {run(QStringLiteral("Открытая позиция: "), TextRun::Role::secondary),
            run(money(x), TextRun::Role::pnl, true, x),
            run(QStringLiteral(" · не входит в итог"), TextRun::Role::muted)};
}

QString openPositionSpoken(double x) {
    return QStringLiteral("Открытая позиция: ") + spokenPnl(x) +
           QStringLiteral(", не входит в итог дня");
}

// `open` fills only its own line and is never added to the net. The win rate is expected in
// percent already: 66.7 shows as "67%", and a missing one as a dash rather than "0%".
SummaryCard summaryCard(const Insights::Summary& day, std::optional<double> open) {
    SummaryCard card;
    card.headline = QStringLiteral("Итог дня · закрытые, после комиссий");
    card.netText = money(day.net);
    card.netValue = orUndefined(day.net);
    card.hasOpenLine = open.has_value();
    if (open) {
        card.openLine = {openPositionLine(*open)};
        card.openSpoken = openPositionSpoken(*open);
    }
    card.countLabel = QStringLiteral("Сделок");
    card.countText = QString::number(day.count);
    card.winRateLabel = QStringLiteral("Винрейт");
    card.winRateText = day.winRate ? QString::number(*day.winRate, 'f', 0) + QLatin1Char('%')
                                   : QStringLiteral("—");
    card.winsText = QString::number(day.wins);
    card.lossesText = QString::number(day.losses);
    card.profitFactorLabel = QStringLiteral("Профит-фактор");
    card.profitFactorText =
        day.profitFactor ? QString::number(*day.profitFactor, 'f', 2) : QStringLiteral("—");
    card.expectancyLabel = QStringLiteral("Матожидание");
    card.expectancyText = money(day.expectancy);
    card.expectancyValue = orUndefined(day.expectancy);
    card.feesLabel = QStringLiteral("Комиссии");
    card.feesText = Insights::formatMoney(day.fees, false, false);
    return card;
}

TradeTile tradeTile(const QString& title, const std::optional<Insights::DayTrade>& trade) {
    TradeTile tile;
    tile.title = title;
    // Without a trade the tile leaves before it is enabled or given an id, so it has no trade to
    // open.
    if (!trade) {
        tile.moneyText = money(std::nullopt);
        tile.sub = QStringLiteral("—");
        return tile;
    }
    tile.moneyText = money(trade->trade.net);
    tile.value = orUndefined(trade->trade.net);
    tile.sub = u'#' + QString::number(trade->n) + QStringLiteral(" · ") +
               Insights::clockHHMM(trade->trade.closeTk);
    tile.enabled = true;
    tile.tradeId = trade->id();
    return tile;
}

QString listTitle(const std::optional<QString>& tradingDay, const Insights::Summary& list) {
    QString text = Insights::dayTitle(tradingDay) + QStringLiteral(" · ") +
                   QString::number(list.count) + u' ' +
                   Insights::plural(list.count, QStringLiteral("сделка"), QStringLiteral("сделки"),
                                    QStringLiteral("сделок"));
    // The rate is left off when there is none; 66.7 ends the title with " · 67%".
    if (list.winRate)
        text += QStringLiteral(" · ") + QString::number(*list.winRate, 'f', 0) + QLatin1Char('%');
    return text;
}

// Text lines of 17 and 15 need 35, below the floor of 38, so the row is 60 high; lines of 24 and
// 20 need 47 and give 69.
double rowHeight(double titleLine, double detailLine) {
    return std::max(60.0, 22 + std::max(38.0, titleLine + 3 + detailLine));
}

// Height of at most seven rows with 0.5 between neighbours: three rows of 60 take 181, seven or
// more take 423, and an empty list takes 0. The row height is held to the same minimum of 60 as in
// rowHeight().
double listHeight(std::int64_t count, double rowHeight) {
    const double n = static_cast<double>(std::clamp<std::int64_t>(count, 0, 7));
    return n > 0 ? std::max(60.0, rowHeight) * n + 0.5 * (n - 1) : 0;
}

Filters filters(const std::vector<Insights::DayTrade>& day, int seg, int dirFilter,
                const std::optional<QString>& tradingDay) {
    Filters f;
    const auto segment = [](const QString& title, std::size_t count) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("count"), static_cast<int>(count)}};
    };
    // These counts come from the whole day, so they stay put while the filters change; the sides,
    // tiles, title and total further down describe the filtered list.
    f.segments = {segment(QStringLiteral("Все"), day.size()),
                  segment(QStringLiteral("Прибыль"), std::size_t(Insights::winCount(day))),
                  segment(QStringLiteral("Убыток"), std::size_t(Insights::lossCount(day)))};
    static const QStringList names{QStringLiteral("все"), QStringLiteral("лонг"),
                                   QStringLiteral("шорт")};
    // An index outside the three names falls back to "все".
    f.directionLabel =
        QStringLiteral("Направление: ") + names.value(dirFilter, QStringLiteral("все"));
    f.directionTitle = QStringLiteral("Направление");
    f.directionItems = {QStringLiteral("Все направления"), QStringLiteral("Только лонг"),
                        QStringLiteral("Только шорт")};

    // Without a filter the list is the day itself, not a copy of it.
    const bool unfiltered = seg == 0 && dirFilter == 0;
    const std::vector<Insights::DayTrade> filtered =
        unfiltered ? std::vector<Insights::DayTrade>()
                   : Insights::filterTrades(day, seg, dirFilter);
    // A reference to one of two lists, so `filtered` has to stay a named local that lives as long
    // as `list` is read.
    const std::vector<Insights::DayTrade>& list = unfiltered ? day : filtered;
    const Insights::Summary summary = Insights::listSummary(list);
    f.sidesText = QStringLiteral("Лонг ") + QString::number(summary.longs) +
                  QStringLiteral(" · Шорт ") + QString::number(summary.shorts);
    f.best = tradeTile(QStringLiteral("Лучшая"), summary.best);
    f.worst = tradeTile(QStringLiteral("Худшая"), summary.worst);
    f.listTitle = listTitle(tradingDay, summary);
    f.listTrailing = money(summary.net);
    f.listValue = orUndefined(summary.net);
    f.listEmpty = list.empty();
    f.emptyIcon = QStringLiteral("line.3.horizontal.decrease.circle");
    f.emptyTitle = QStringLiteral("Нет сделок под фильтр");
    return f;
}

// Builds a row for every trade of the day, even those the filter drops; the overload below takes
// finished rows, so a change of filter need not rebuild them.
std::vector<TradeRow> listRows(const std::vector<Insights::DayTrade>& day, int seg, int dirFilter) {
    return listRows(day, dayRows(day), seg, dirFilter);
}

// `rows` must hold a row for every trade of `day` at the same index, as it is read without a
// bounds check. Walking backwards puts the day's last trade on top.
std::vector<TradeRow> listRows(const std::vector<Insights::DayTrade>& day,
                               const std::vector<TradeRow>& rows, int seg, int dirFilter) {
    std::vector<TradeRow> list;
    list.reserve(day.size());
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty day never
    // enters the loop.
    for (std::size_t i = day.size(); i-- > 0;) {
        if (Insights::passesFilter(day[i].trade, seg, dirFilter))
            list.push_back(rows[i]);
    }
    return list;
}

// Reuses a finished row when the trade at the same position is unchanged, so a trade appended to
// the day costs one new row. The comparison covers the whole trade, so changed figures rebuild its
// row. `previousRows` must have been made from `previous`, or rows would show another trade's
// texts.
std::vector<TradeRow> dayRows(const std::vector<Insights::DayTrade>& day,
                              const std::vector<Insights::DayTrade>& previous,
                              const std::vector<TradeRow>& previousRows) {
    std::vector<TradeRow> rows;
    rows.reserve(day.size());
    for (std::size_t i = 0; i < day.size(); ++i) {
        const bool same = i < previous.size() && i < previousRows.size() && day[i] == previous[i];
        rows.push_back(same ? previousRows[i] : TradeRow::make(day[i]));
    }
    return rows;
}

// At rest the text calls the trade the last one, so the caller has to pass the day's last trade
// then. The no-break spaces tie each time to its zone, so a line can wrap only before a dot.
std::vector<TextRun> scrubReadout(const Insights::DayTrade& shown, bool scrubbing) {
    const QString number = QString::number(shown.n);
    return {run(scrubbing ? QStringLiteral("Сделка ") + number
                          : QStringLiteral("Последняя · сделка ") + number,
                TextRun::Role::primary, true),
            run(QStringLiteral(" ·\u00a0") + Insights::clockHHMM(shown.trade.closeTk) +
                    QStringLiteral("\u00a0Ташкент ·\u00a0") +
                    Insights::clockHHMM(shown.trade.closeEt) + QStringLiteral("\u00a0ET"),
                TextRun::Role::secondary)};
}

// The trade's net and the running total are coloured separately: a loss on a winning day shows one
// negative and one positive amount.
std::vector<TextRun> resultReadout(const Insights::DayTrade& shown) {
    return {run(shown.trade.dir.value_or(QString()) + QStringLiteral(" · P&L "),
                TextRun::Role::secondary),
            run(money(shown.trade.net), TextRun::Role::pnl, true, orUndefined(shown.trade.net)),
            run(QStringLiteral(" · накопительно "), TextRun::Role::secondary),
            run(money(shown.cum), TextRun::Role::pnl, true, shown.cum)};
}

CurveReadout curveReadout(const std::optional<Insights::DayTrade>& shown, bool scrubbing) {
    if (!shown)
        return {};
    return {true, {scrubReadout(*shown, scrubbing)}, {resultReadout(*shown)}};
}

// The sign is put in front of the magnitude, as a real minus sign rather than a hyphen: −12340
// gives "−12.3k". Zero would come out as "+0", so the chart writes its own "0" for the zero level.
QString compactMoney(double v) {
    const double a = std::abs(v);
    const QString body = a >= 1000 ? QString::number(a / 1000, 'f', 1) + QLatin1Char('k')
                                   : QString::number(a, 'f', 0);
    return (v < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + body;
}

} // namespace TradesView

// A theme name that is not recognised falls back to gold.
QString TextRuns::markup(const QString& theme) const {
    return TradesView::runsMarkup(runs, themeIDFromRaw(theme).value_or(ThemeID::gold));
}
