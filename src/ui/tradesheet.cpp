/*
 * Builds the whole detail sheet for one trade as ready-made texts and values. The identity is
 * looked up in the current data first; if that fails, the view carries only its title and the
 * not-found texts. Otherwise the trade's fields are formatted into the header, the price bar, six
 * rows, an optional banner and the reason and exit texts. The R result and the running total come
 * from the day's list, so a trade found only in the full list has neither.
 */
#include "ui/tradesheet.h"

#include "interpret/calc.h"
#include "interpret/formatters.h"
#include "model/servertime.h"
#include "ui/exitchip.h"
#include "ui/kittext.h"

namespace TradeSheet {

namespace {

QVariant numberOrUndefined(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// The identity without its last field, the net: what stays while the bot corrects a result.
QString withoutNet(const QString& id) {
    // The net follows the last `|`, so "a|b|-12.5" becomes "a|b". An identity without a separator
    // stays whole, because `left(-1)` returns the entire string.
    return id.left(id.lastIndexOf(u'|'));
}

bool present(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

} // namespace

Lookup lookup(const std::optional<DashboardData>& data, const QString& id) {
    if (!data)
        return {std::nullopt, std::nullopt, QStringLiteral("Сделка")};
    const std::vector<Insights::DayTrade> day = Insights::dayTrades(*data);
    const std::vector<Trade> all = data->trades.value_or(std::vector<Trade>());
    const auto inDay = [&](const Insights::DayTrade& t) {
        return Lookup{t.trade, t, QStringLiteral("Сделка #") + QString::number(t.n)};
    };
    const auto inAll = [](const Trade& t) {
        return Lookup{t, std::nullopt, QStringLiteral("Сделка")};
    };
    // Exact matches are tried in both lists before any loose one; otherwise a day trade differing
    // only in its net could win over the very trade that was asked for.
    for (const Insights::DayTrade& t : day)
        if (t.id() == id)
            return inDay(t);
    for (const Trade& t : all)
        if (t.id() == id)
            return inAll(t);
    // Several trades can share an identity once the net is dropped. The first in list order wins,
    // with the day's list again ahead because it also supplies the number, R and running total.
    const QString loose = withoutNet(id);
    for (const Insights::DayTrade& t : day)
        if (withoutNet(t.id()) == loose)
            return inDay(t);
    for (const Trade& t : all)
        if (withoutNet(t.id()) == loose)
            return inAll(t);
    return {std::nullopt, std::nullopt, QStringLiteral("Сделка")};
}

QString openTimeText(const std::optional<QString>& openTk) {
    const QString clock = Insights::clockHHMMSS(openTk);
    // "06-14 09:31:05" is 14 characters long; anything shorter can't hold both date and clock, so
    // only the clock text is returned.
    if (!openTk || openTk->size() < 14)
        return clock;
    bool monthOk = false;
    bool dayOk = false;
    const int month = openTk->left(2).toInt(&monthOk);
    const int day = openTk->mid(3, 2).toInt(&dayOk);
    // A leap year, so that 29 February stays a date.
    const QDate date(2000, month, day);
    // Letters in place of digits fail the conversion, and a day such as 02-30 fails `isValid`;
    // both fall back to the clock.
    if (!monthOk || !dayOk || month < 1 || month > 12 || !date.isValid())
        return clock;
    // The moment is built and formatted in the same zone, so the day can't shift. The year 2000
    // serves only to make a valid date.
    return Insights::dayMonthText(QDateTime(date, QTime(12, 0), utcZone()), utcZone()) +
           QStringLiteral(", ") + clock;
}

QString timesText(const QString& tashkent, const std::optional<QString>& newYork) {
    return KitText::keepParts(tashkent + QStringLiteral(" · ") + Insights::clockHHMM(newYork) +
                              QStringLiteral(" ET"));
}

QString subtitle(const Trade& trade) {
    // A missing quantity counts as one contract. A negative count keeps its sign in the text, but
    // its absolute value picks the plural form.
    const std::int64_t count = trade.qty.value_or(1);
    return trade.dir.value_or(QStringLiteral("—")) + QStringLiteral(" · ") +
           QString::number(count) + u' ' +
           Insights::plural(count < 0 ? -count : count, QStringLiteral("контракт"),
                            QStringLiteral("контракта"), QStringLiteral("контрактов"));
}

View view(const std::optional<DashboardData>& data, const QString& id) {
    const Lookup found = lookup(data, id);
    View v;
    v.title = found.title;
    v.notFoundIcon = QStringLiteral("questionmark.circle");
    v.notFoundTitle = QStringLiteral("Сделка не найдена");
    v.notFoundText = QStringLiteral("Её уже нет в текущих данных дашборда.");
    if (!found.trade || !data)
        return v;
    const Trade& t = *found.trade;
    const std::optional<Insights::DayTrade>& dt = found.dayTrade;
    v.found = true;
    v.dir = t.dir ? QVariant(*t.dir) : QVariant();
    v.subtitle = subtitle(t);
    const std::optional<ExitTag::Info> info = ExitTag::infoWithBE(t);
    // A null pointer reaches QML as null, whereas an empty variant would arrive as undefined.
    v.chip = info ? QVariant::fromValue(ExitChip{*info, false}) : QVariant::fromValue(nullptr);
    v.source = trendSourceText(t.tag);
    v.resultText = Insights::formatMoney(t.net, true, false);
    v.resultValue = numberOrUndefined(t.net);
    v.bar.sl = t.sl;
    v.bar.entry = t.entry;
    v.bar.tp = t.tp;
    v.bar.exit = t.exit;

    // Reported fees win over implied ones. Without a reported gross it is rebuilt as net plus
    // commission: a net of 95 with fees of 5 gives 100, and a missing net counts as 0.
    const double commission = t.feesUsd ? *t.feesUsd : Calc::impliedFees(t, *data);
    const double gross = t.gross ? *t.gross : commission + t.net.value_or(0);
    std::optional<double> duration;
    const std::optional<QDateTime> opened = parseStamp(t.openUtc);
    const std::optional<QDateTime> closed = parseStamp(t.closeUtc);
    // Both stamps must parse; otherwise the duration stays empty instead of being measured from a
    // made-up time.
    if (opened && closed)
        duration = double(opened->secsTo(*closed));
    const std::optional<double> r = dt ? dt->r : std::nullopt;
    const std::optional<double> cum = dt ? std::optional<double>(dt->cum) : std::nullopt;
    const QList<Row> rows{
        {QStringLiteral("Открыта"), timesText(openTimeText(t.openTk), t.openEt), false, {}},
        {QStringLiteral("Закрыта"),
         timesText(Insights::clockHHMMSS(t.closeTk), t.closeEt),
         false,
         {}},
        {QStringLiteral("Длительность"), durationText(duration), false, {}},
        {QStringLiteral("Брутто · комиссия"),
         Insights::formatMoney(gross, true, false) + QStringLiteral(" · ") +
             Insights::formatMoney(commission, false, false),
         false,
         {}},
        {QStringLiteral("Результат в R"), Insights::formatR(r), true, numberOrUndefined(r)},
        {QStringLiteral("Накопительно за день"), Insights::formatMoney(cum, true, false), true,
         numberOrUndefined(cum)},
    };
    for (const Row& row : rows)
        v.rows.append(QVariant::fromValue(row));

    v.bannerIcon = QStringLiteral("info.circle");
    // The order sets the priority: an estimated result hides the corrected title, and a bare note
    // comes last. Whichever title wins, the text below it is the note, so an estimated or
    // corrected trade without one shows a title alone.
    if (t.est.value_or(false))
        v.bannerTitle = QStringLiteral("Результат оценочный");
    else if (t.corrected.value_or(false))
        v.bannerTitle = QStringLiteral("Результат исправлен по счёту");
    else if (present(t.note))
        v.bannerTitle = QStringLiteral("Примечание");
    v.hasBanner = !v.bannerTitle.isEmpty();
    if (v.hasBanner && t.note)
        v.bannerText = Insights::redact(t.note);

    v.reasonTitle = QStringLiteral("Почему бот вошёл");
    // An absent or empty reason leaves `reasonText` empty, which is how the sheet knows to drop
    // the section; the exit text below works the same way.
    if (present(t.reason))
        v.reasonText = Insights::redact(t.reason);
    v.exitTitle = QStringLiteral("Выход");
    v.exitKind = QStringLiteral("trade");
    // The bot's exit text is masked like every other bot text before it is shown.
    if (present(t.exitReason))
        v.exitText = Insights::redact(t.exitReason);
    return v;
}

} // namespace TradeSheet
