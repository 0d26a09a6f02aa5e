/*
 * Builds what the sheet displays from the day data and a key. Key::of fixes both identities when
 * the sheet opens, and view() passes that key to lookup() on each call, so the result follows the
 * current data rather than a stored signal. The signal found is then handed to small independent
 * builders for title, subtitle, time line, tiles, rows and reason. Absent values travel as empty
 * optionals and drop their part of the sheet. The refusal reason and the raw text pass through
 * Insights::redact before they reach the View.
 */
#include "screens/signals/signalsheet.h"

#include "interpret/calc.h"
#include "interpret/formatters.h"
#include "interpret/refusalreason.h"
#include "model/servertime.h"
#include "screens/signals/signalrow.h"
#include "ui/kittext.h"

#include <cmath>

namespace SignalSheet {

namespace {

// NaN, infinity, zero and negative numbers count as absent, so a level sent as 0 gives no tile
// instead of a tile reading zero.
std::optional<double> usableLevel(const std::optional<double>& value) {
    if (value && std::isfinite(*value) && *value > 0)
        return value;
    return std::nullopt;
}

// The stored milliseconds are read as UTC; a local zone comes in only when the moment is
// formatted, so one value can serve several zones.
std::optional<QDateTime> moment(const Signal& signal) {
    if (!signal.ms)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*signal.ms, QTimeZone::utc());
}

QString clock(const QString& pattern, const QTimeZone& zone, const QDateTime& at) {
    return cachedFormatter(pattern, zone, posixLocale()).format(at);
}

// Folds an empty string into "absent", so callers need a single test before they show a row or
// block.
std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

// The outcome is cleared on a copy because id() takes the whole signal; the caller's signal keeps
// its outcome.
QString looseId(const Signal& signal) {
    Signal loose = signal;
    loose.outcome.reset();
    return loose.id();
}

Key Key::of(const Signal& signal) {
    return {signal.id(), SignalSheet::looseId(signal)};
}

std::optional<Signal> lookup(const std::optional<DashboardData>& data, const Key& key) {
    if (!data || !data->signals_)
        return std::nullopt;
    const std::vector<Signal>& list = *data->signals_;
    for (const Signal& s : list)
        if (s.id() == key.id)
            return s;
    // The loose pass starts only after the strict one has covered the whole list. With one pass
    // testing both, an earlier signal differing only in outcome would hide a later exact match.
    // For a list of pending then trade, alike otherwise, a key taken from the trade finds the
    // second.
    for (const Signal& s : list)
        if (looseId(s) == key.looseId)
            return s;
    return std::nullopt;
}

QString title(const std::optional<Signal>& signal) {
    const std::optional<QDateTime> at = signal ? moment(*signal) : std::nullopt;
    return QStringLiteral("Сигнал · ") +
           (at ? clock(QStringLiteral("HH:mm"), tashkentZone(), *at) : QStringLiteral("—"));
}

std::vector<Tile> tiles(const Signal& signal) {
    std::vector<Tile> list;
    if (SignalRow::inRefusalClass(signal.outcome))
        return list;
    // Tiles are added in call order, and a missing or unusable level is skipped without leaving a
    // gap: entry and target without a stop give two tiles.
    const auto add = [&](const QString& label, const std::optional<double>& value) {
        if (const auto v = usableLevel(value))
            list.push_back({label, Insights::formatNumber(1, *v)});
    };
    // Comparing with true makes an unset flag behave like false, so the approximate sign needs an
    // explicit true.
    add(signal.entryApprox == true ? QStringLiteral("Вход ≈") : QStringLiteral("Вход"),
        signal.entry);
    add(QStringLiteral("Стоп"), signal.sl);
    add(QStringLiteral("Цель"), signal.tp);
    return list;
}

// A rejected signal is negative whatever its figures say. Otherwise r decides whenever it is
// present, even at 0, and net is consulted only when r is missing.
std::optional<Tone> accentTone(const Signal& signal) {
    if (signal.outcome == QStringLiteral("rejected"))
        return Tone::neg;
    return pnlTone(signal.r ? signal.r : signal.net);
}

std::vector<KeyValueRow> rows(const Signal& signal, const std::optional<DashboardData>& data) {
    const bool refused = SignalRow::inRefusalClass(signal.outcome);
    std::vector<KeyValueRow> list;
    list.push_back({QStringLiteral("Итог"), SignalRow::statusText(signal), accentTone(signal)});
    if (!refused && signal.net)
        list.push_back({QStringLiteral("P&L"), Insights::formatMoney(signal.net, true, false),
                        pnlTone(signal.net)});
    // The ratio is written against a risk of one with two decimals: 2.5 becomes "1 : 2.50".
    // Refused signals skip this row and the P&L row, and may get the signal price below instead.
    if (!refused)
        if (const auto rr = Calc::signalRR(signal))
            list.push_back({QStringLiteral("План R:R"),
                            QStringLiteral("1 : ") + QString::number(*rr, 'f', 2), std::nullopt});
    if (const auto session = nonEmpty(signal.session))
        list.push_back({QStringLiteral("Сессия"), *session, std::nullopt});
    if (refused)
        if (const auto price = signalPrice(signal, data ? data->feed : std::nullopt))
            list.push_back(
                {QStringLiteral("Цена сигнала"), Insights::formatSigned(price, 1), std::nullopt});
    // The outcome row is added unconditionally, so back() has an element here. The flag is set
    // after all the optional rows, since which one ends the list depends on the signal.
    list.back().last = true;
    return list;
}

QString subtitle(const Signal& signal) {
    const QString source = trendSourceText(signal.tag);
    const QString dir = signal.dir.value_or(QString());
    if (!source.isEmpty() && !dir.isEmpty())
        return source + QStringLiteral(" · ") + dir;
    return source.isEmpty() ? dir : source;
}

// Both clocks show one instant, but the date is Tashkent's alone. At 03:13 on 15 November there,
// New York still has 17:13 on the 14th.
std::optional<QString> timeLine(const Signal& signal) {
    const std::optional<QDateTime> at = moment(signal);
    if (!at)
        return std::nullopt;
    // The separator stays with the Tashkent time. Nothing more is joined: the line shares the
    // header with the badge and the pill, and a narrow one breaks between a time and its zone
    // rather than inside a word.
    return KitText::keepBound(
        Insights::dayMonthText(*at, tashkentZone()) + QStringLiteral(", ") +
        clock(QStringLiteral("HH:mm:ss"), tashkentZone(), *at) + QStringLiteral(" Ташкент · ") +
        clock(QStringLiteral("HH:mm"), newYorkZone(), *at) + QStringLiteral(" ET"));
}

std::optional<QString> refusalReason(const Signal& signal,
                                     const std::optional<DashboardData>& data) {
    if (!SignalRow::inRefusalClass(signal.outcome))
        return std::nullopt;
    const auto reason = translateReason(signal, data ? data->feed : std::nullopt);
    if (!reason)
        return std::nullopt;
    return Insights::redact(reason);
}

// Each tile is wrapped in its own QVariant so that QML can read the gadget's properties from a
// plain list.
QVariantList View::tileList() const {
    QVariantList list;
    for (const Tile& tile : tiles)
        list.append(QVariant::fromValue(tile));
    return list;
}

QVariantList View::rowList() const {
    QVariantList list;
    for (const KeyValueRow& row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

// A failed lookup returns early with only the title filled in; the other fields keep their
// defaults and found() is false. Otherwise the builders read the copy held in v.signal, so the
// View doesn't depend on the day data staying alive.
View view(const std::optional<DashboardData>& data, const Key& key) {
    View v;
    v.signal = lookup(data, key);
    v.title = title(v.signal);
    if (!v.signal)
        return v;
    const Signal& s = *v.signal;
    v.dir = s.dir;
    v.subtitle = subtitle(s);
    v.timeLine = timeLine(s);
    const SignalRow::Badge badge = SignalRow::outcomeBadge(s.outcome);
    v.pillLabel = badge.label;
    v.pillTone = static_cast<int>(badge.tone);
    v.tiles = tiles(s);
    v.rows = rows(s, data);
    v.reason = refusalReason(s, data);
    // Empty raw text leaves the field unset, so hasRaw() is false and not merely rawText() blank.
    if (nonEmpty(s.raw))
        v.raw = Insights::redact(s.raw);
    if (const auto trade = SignalRow::matchingTrade(s, data))
        v.tradeId = trade->trade.id();
    return v;
}

} // namespace SignalSheet
