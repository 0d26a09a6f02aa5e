/*
 * Builds what a signal's list row shows and what a screen reader says for it. view() is the
 * assembler: it asks the other functions for the time, title, badge, chip, subtitle and result,
 * then joins those parts into the spoken name. The exit chip of a traded signal needs one more
 * step, matching the signal to one of the day's trades by price and result. The functions keep no
 * state between calls here, and missing input travels as an empty optional until a text or a dash
 * replaces it.
 */
#include "screens/signals/signalrow.h"

#include "interpret/formatters.h"
#include "interpret/refusalreason.h"
#include "model/servertime.h"
#include "ui/dirbadge.h"

#include <QStringList>

#include <cmath>

namespace SignalRow {

namespace {

// A price worth showing: present, finite and above zero.
std::optional<double> usableValue(const std::optional<double>& value) {
    if (value && std::isfinite(*value) && *value > 0)
        return value;
    return std::nullopt;
}

std::optional<std::vector<FeedItem>> feedOf(const std::optional<DashboardData>& data) {
    return data ? data->feed : std::nullopt;
}

} // namespace

Badge outcomeBadge(const std::optional<QString>& outcome) {
    if (!outcome)
        return {QStringLiteral("—"), Tone::mute};
    const QString& o = *outcome;
    // The comparison is case sensitive: "Rejected" matches no key and is shown as sent with the
    // mute tone, although inRefusalClass() accepts it.
    if (o == QLatin1String("trade"))
        return {QStringLiteral("Сделка"), Tone::gold};
    if (o == QLatin1String("open"))
        return {QStringLiteral("Открыта"), Tone::pos};
    if (o == QLatin1String("pending"))
        return {QStringLiteral("Ждёт"), Tone::info};
    if (o == QLatin1String("rejected"))
        return {QStringLiteral("Отказ"), Tone::neg};
    if (o == QLatin1String("notraded"))
        return {QStringLiteral("Не торговался"), Tone::mute};
    return {o, Tone::mute};
}

bool inRefusalClass(const std::optional<QString>& outcome) {
    if (!outcome)
        return false;
    const QString lower = outcome->toLower();
    return lower == QLatin1String("rejected") || lower == QLatin1String("notraded");
}

// Trades are tried in list order and the first match wins. A signal without an entry price matches
// nothing.
std::optional<Insights::DayTrade> matchingTrade(const Signal& signal,
                                                const std::vector<Insights::DayTrade>& dayTrades) {
    if (!signal.entry)
        return std::nullopt;
    for (const Insights::DayTrade& day : dayTrades) {
        const Trade& trade = day.trade;
        // Entries of 2400.10 and 2400.15 are close enough, 2400.10 and 2400.16 are not. Writing
        // the test as a negated "less than" also rejects a NaN difference, which a plain "greater
        // or equal" would let through.
        if (!trade.entry || !(std::abs(*trade.entry - *signal.entry) < 0.051))
            continue;
        // Without both nets the direction decides, ignoring case, and two missing directions count
        // as equal. With both nets the direction is not looked at: 12.50 matches 12.505 but not
        // 12.52, and the search then goes on to the next trade.
        if (!signal.net || !trade.net) {
            if (signal.dir.value_or(QString()).toUpper() == trade.dir.value_or(QString()).toUpper())
                return day;
        } else if (std::abs(*signal.net - *trade.net) < 0.01) {
            return day;
        }
    }
    return std::nullopt;
}

std::optional<Insights::DayTrade> matchingTrade(const Signal& signal,
                                                const std::optional<DashboardData>& data) {
    // Checking the entry here avoids computing the day's trades for a signal that cannot match.
    if (!data || !signal.entry)
        return std::nullopt;
    return matchingTrade(signal, Insights::dayTrades(*data));
}

QString timeText(const Signal& signal) {
    if (!signal.ms)
        return QStringLiteral("—");
    // The stored value is an instant in UTC milliseconds, and the zone is applied only when
    // formatting: 06:30 UTC reads 11:30.
    return cachedFormatter(QStringLiteral("HH:mm"), tashkentZone(), posixLocale())
        .format(QDateTime::fromMSecsSinceEpoch(*signal.ms, QTimeZone::utc()));
}

QString titleText(const Signal& signal) {
    const QString source = trendSourceText(signal.tag);
    // When the tag yields no source the title is just the direction, the case view() later keeps
    // from being spoken twice.
    return source.isEmpty() ? signal.dir.value_or(QString()) : source;
}

std::optional<QString> subtitle(const Signal& signal, const std::optional<DashboardData>& data) {
    if (inRefusalClass(signal.outcome)) {
        const auto feed = feedOf(data);
        // The bot's text may name an account number or a path on the bot's PC.
        std::optional<QString> reason = translateReason(signal, feed);
        if (reason)
            reason = Insights::redact(reason);
        const std::optional<double> price = signalPrice(signal, feed);
        // Reason and price are independent: both are joined by a dot, either can stand alone, and
        // with neither the result is empty.
        if (!price)
            return reason;
        const QString p = Insights::formatSigned(price, 1);
        return reason ? *reason + QStringLiteral(" · ") + p : p;
    }
    // A zero, negative or non-finite price counts as missing, so an entry of 2400.5 with a stop of
    // 0 shows the entry alone. Both texts are built up front but used only after their price is
    // checked.
    const std::optional<double> entry = usableValue(signal.entry);
    const std::optional<double> stop = usableValue(signal.sl);
    const QString e = QStringLiteral("вход ") + Insights::formatSigned(entry, 1);
    const QString s = QStringLiteral("стоп ") + Insights::formatSigned(stop, 1);
    if (entry && stop)
        return e + QStringLiteral(" · ") + s;
    if (entry)
        return e;
    if (stop)
        return s;
    return std::nullopt;
}

std::optional<ExitTag::Info> exitInfo(const Signal& signal,
                                      const std::vector<Insights::DayTrade>& dayTrades) {
    const QString lower = signal.outcome.value_or(QString()).toLower();
    if (lower == QLatin1String("open"))
        return ExitTag::signalInfo(QStringLiteral("open"), std::nullopt);
    if (lower == QLatin1String("trade")) {
        // A traded signal with no matching trade gets no chip, because the chip's content comes
        // from the trade.
        const auto day = matchingTrade(signal, dayTrades);
        if (!day)
            return std::nullopt;
        return ExitTag::signalInfo(QStringLiteral("trade"), day->trade);
    }
    return std::nullopt;
}

std::optional<ExitTag::Info> exitInfo(const Signal& signal,
                                      const std::optional<DashboardData>& data) {
    // Without data the list is empty: an open signal still gets its chip, while a traded one gets
    // none.
    return exitInfo(signal, data ? Insights::dayTrades(*data) : std::vector<Insights::DayTrade>{});
}

QString statusText(const Signal& signal) {
    const QString o = signal.outcome.value_or(QString());
    // An unknown or missing outcome falls through to the signal's own outcome text, and to a dash
    // when that is missing too.
    if (signal.outcome) {
        if (o == QLatin1String("trade"))
            return QStringLiteral("Сделка закрыта ") + Insights::formatR(signal.r);
        if (o == QLatin1String("open"))
            return QStringLiteral("Позиция открыта");
        if (o == QLatin1String("pending"))
            return QStringLiteral("Ждёт исполнения");
        if (o == QLatin1String("rejected"))
            return QStringLiteral("Отказ");
        if (o == QLatin1String("notraded"))
            return QStringLiteral("Не торговался");
    }
    return signal.outcomeText.value_or(QStringLiteral("—"));
}

Result result(const Signal& signal) {
    Result out;
    // Money takes the main place and R goes below it. With R alone, R moves up to the main place
    // and the second line stays empty, so it is not shown twice.
    if (signal.net || signal.r) {
        if (signal.net) {
            out.main = Insights::formatMoney(signal.net, true, false);
            out.mainTone = pnlTone(signal.net);
            if (signal.r)
                out.second = Insights::formatR(signal.r);
        } else {
            out.main = Insights::formatR(signal.r);
            out.mainTone = pnlTone(signal.r);
        }
        return out;
    }
    // Reached only when there is neither net nor R, so an open signal that already carries a
    // figure shows the figure without the note. A missing outcome compares unequal to "open".
    if (!inRefusalClass(signal.outcome) && signal.outcome == QStringLiteral("open"))
        out.note = QStringLiteral("в рынке");
    return out;
}

View view(const Signal& signal, const std::optional<DashboardData>& data,
          const std::vector<Insights::DayTrade>& dayTrades) {
    View v;
    v.id = signal.id();
    // The outcome is cleared on a copy, so a signal going from pending to open gets a new id but
    // keeps its stableId.
    Signal withoutOutcome = signal;
    withoutOutcome.outcome.reset();
    v.stableId = withoutOutcome.id();
    v.dir = signal.dir;
    v.inst = signal.instTag;
    v.time = timeText(signal);
    v.title = titleText(signal);
    v.badge = outcomeBadge(signal.outcome);
    // Uses the trades handed in by the caller, so they need not be worked out again for each row.
    if (const auto info = exitInfo(signal, dayTrades))
        v.chip = ExitChip{*info, true};
    v.subtitle = subtitle(signal, data);
    v.result = result(signal);

    // The badge's side as a word (the badge itself is only a triangle), then the texts; a title
    // that is only the direction again is not read twice.
    const QString side =
        DirBadge::make(signal.dir).isLong ? QStringLiteral("LONG") : QStringLiteral("SHORT");
    QStringList spoken{side};
    if (v.inst)
        spoken << *v.inst;
    spoken << v.time;
    // A title of "Long" beside the side "LONG" compares equal here and is skipped.
    if (!v.title.isEmpty() && v.title.compare(side, Qt::CaseInsensitive) != 0)
        spoken << v.title;
    spoken << v.badge.label;
    if (v.chip)
        spoken << v.chip->accessibilityLabel();
    if (v.subtitle)
        spoken << *v.subtitle;
    if (v.result.main)
        spoken << *v.result.main;
    if (v.result.note)
        spoken << *v.result.note;
    // Parts that are absent add nothing, not even a comma: a pending long with no instrument,
    // source or prices reads "LONG, 11:30, Ждёт".
    v.accessibleName = spoken.join(QStringLiteral(", "));
    return v;
}

} // namespace SignalRow
