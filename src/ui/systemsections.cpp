/*
 * Turns the dashboard snapshot, the reconciliation result and the Telegram answer into labelled
 * rows of text and colour tone. Three builders each assemble one group from the small text and
 * tone helpers, and flag the group's final row. Missing input does not stop a builder:
 * placeholders such as "—" stand in, so the bot and data groups keep the same rows in the same
 * order with or without data. No state is kept between calls, and the current time comes from the
 * caller.
 */
#include "ui/systemsections.h"

#include "interpret/formatters.h"

#include <QRegularExpression>

#include <algorithm>

namespace SystemSections {

namespace {

// Call this once the list is complete, since the flag goes to whichever row is at the back at that
// moment. An empty list is left alone because back() on an empty vector is undefined.
void markLast(std::vector<Row>& rows) {
    if (!rows.empty())
        rows.back().last = true;
}

// Ages are measured against the server's clock; a stamp a moment ahead of it reads as now.
std::optional<qint64> clampedAge(std::optional<qint64> age) {
    if (!age)
        return std::nullopt;
    // An age of -3 becomes 0, while a missing age has already been passed on as missing, so the
    // two stay distinct.
    return std::max<qint64>(*age, 0);
}

} // namespace

QString accountCheckText(const std::optional<QString>& state) {
    if (!state)
        return QStringLiteral("—");
    if (*state == u"ok")
        return QStringLiteral("Демо-счёт подтверждён");
    if (*state == u"logonly")
        return QStringLiteral("Только журнал");
    if (*state == u"refused")
        return QStringLiteral("Счёт отклонён");
    // An unknown word or an empty string ends up here; "—" is kept for a state that is absent
    // altogether.
    return QStringLiteral("Не проверен");
}

QString startText(const std::optional<DashboardData>& data) {
    if (!data)
        return QStringLiteral("—");
    QString date = QStringLiteral("—");
    // The stamp is read by position, month in characters 0–1 and day in 3–4, so "12-05 09:15:30"
    // gives "5 дек, 09:15". Stamps of ten characters or fewer are not parsed and leave the date as
    // "—".
    if (const auto& since = data->liveSinceTk; since && since->size() > 10) {
        bool monthOk = false;
        bool dayOk = false;
        const int month = since->mid(0, 2).toInt(&monthOk);
        const int day = since->mid(3, 2).toInt(&dayOk);
        // The month indexes the table below as month - 1, so anything outside 1–12 must be turned
        // away first.
        if (monthOk && dayOk && month >= 1 && month <= 12) {
            static const char* const months[] = {"янв", "фев", "мар", "апр", "мая", "июн",
                                                 "июл", "авг", "сен", "окт", "ноя", "дек"};
            // Static, so the pattern is compiled once. It takes the first hh:mm in the stamp,
            // which leaves the seconds out.
            static const QRegularExpression clock(QStringLiteral("\\d{2}:\\d{2}"));
            const QRegularExpressionMatch match = clock.match(*since);
            date = QString::number(day) + QLatin1Char(' ') + QString::fromUtf8(months[month - 1]) +
                   QStringLiteral(", ") +
                   (match.hasMatch() ? match.captured(0) : QStringLiteral("—"));
        }
    }
    // The mode is added even when the stamp could not be used, giving for example "— · live".
    if (data->mode)
        date += QStringLiteral(" · ") + *data->mode;
    return date;
}

QString reconText(const std::optional<ReconInfo>& recon) {
    // The verdict is itself optional: a missing one gives "—", while a false one reads
    // "Расходится". A difference without a verdict is not shown.
    if (!recon || !recon->ok)
        return QStringLiteral("—");
    QString text = *recon->ok ? QStringLiteral("Сходится") : QStringLiteral("Расходится");
    if (recon->diff)
        text += QStringLiteral(" · Δ ") + Insights::formatMoney(recon->diff, false, false);
    return text;
}

Tone healthTone(Insights::Health health) {
    switch (health) {
    case Insights::Health::running:
        return Tone::pos;
    case Insights::Health::marketClosed:
        return Tone::mute;
    // Every other state, including one added to the enum later, shows as a warning.
    default:
        return Tone::warn;
    }
}

Tone tradingTone(std::optional<bool> allowed) {
    if (!allowed)
        return Tone::mute;
    return *allowed ? Tone::pos : Tone::neg;
}

// An unknown state gets the same negative tone as a stopped one, whereas tradingTone mutes the
// unknown.
Tone atasTone(std::optional<bool> running) {
    return running.value_or(false) ? Tone::pos : Tone::neg;
}

Tone reconTone(const std::optional<ReconInfo>& recon) {
    if (!recon || !recon->ok)
        return Tone::mute;
    return *recon->ok ? Tone::pos : Tone::warn;
}

std::optional<Tone> telegramTone(TelegramStatusView::Tone tone) {
    using TelegramStatusView::Tone;
    // The using declaration hides the global Tone inside this function, hence the leading :: on
    // the results. There is no default branch, so a compiler can warn when a new enumerator is not
    // handled; normal falls out of the switch to "no tone".
    switch (tone) {
    case Tone::good:
        return ::Tone::pos;
    case Tone::bad:
        return ::Tone::neg;
    case Tone::warn:
        return ::Tone::warn;
    case Tone::muted:
        return ::Tone::mute;
    case Tone::normal:
        break;
    }
    return std::nullopt;
}

std::vector<Row> botRows(const std::optional<DashboardData>& data, const QDateTime& now) {
    const Insights::BotState st = Insights::botState(data, 90, now);
    QString title = st.title;
    // The row's label already says "Бот", so the word is dropped from the title and the first
    // remaining letter is raised: "Бот работает" would become "Работает".
    title.remove(QStringLiteral("Бот "));
    if (!title.isEmpty())
        title = title.left(1).toUpper() + title.mid(1);

    QString pulse = QStringLiteral("нет");
    if (data && data->lastHbTk)
        pulse = Insights::clockHHMMSS(data->lastHbTk) + QStringLiteral(" · ") +
                ageText(clampedAge(data->lastHbAgeSec));

    QString trading = QStringLiteral("—");
    if (st.tradingAllowed)
        trading = *st.tradingAllowed ? QStringLiteral("Разрешена") : QStringLiteral("Не разрешена");

    // Stays empty when either the data or its guard block is missing. An empty optional compares
    // unequal to "ok", so the account row then shows "—" in the warning tone.
    const std::optional<QString> guardState =
        data && data->guard_ ? data->guard_->state : std::optional<QString>();
    const std::optional<bool> atas = data ? data->atasRunning : std::nullopt;
    QString atasText = QStringLiteral("—");
    if (atas)
        atasText = *atas ? QStringLiteral("Запущен") : QStringLiteral("Не запущен");

    std::vector<Row> rows{
        {QStringLiteral("Бот"), title, healthTone(st.health), false},
        {QStringLiteral("Пульс (heartbeat)"), pulse, std::nullopt, false},
        {QStringLiteral("Торговля"), trading, tradingTone(st.tradingAllowed), false},
        {QStringLiteral("Проверка счёта"), accountCheckText(guardState),
         guardState == u"ok" ? Tone::pos : Tone::warn, false},
        {QStringLiteral("ATAS"), atasText, atasTone(atas), false},
        {QStringLiteral("Запуск бота"), startText(data), std::nullopt, false},
    };
    markLast(rows);
    return rows;
}

std::vector<Row> dataRows(const std::optional<DashboardData>& data) {
    const std::optional<ReconInfo> recon = data ? data->recon : std::nullopt;
    QString journal = QStringLiteral("—");
    if (data) {
        journal = data->rows ? QString::number(*data->rows) + QStringLiteral(" строк")
                             : QStringLiteral("—");
        // The age is added independently of the row count, so a known age can follow "—".
        if (data->fileAgeSec)
            journal += QStringLiteral(" · ") + ageText(clampedAge(data->fileAgeSec));
    }
    // A missing count is shown as 0 without a tone; the warning starts at 1.
    const qint64 bad = data ? data->badRows.value_or(0) : 0;
    std::vector<Row> rows{
        {QStringLiteral("Сверка с ATAS"), reconText(recon), reconTone(recon), false},
        {QStringLiteral("Журнал бота"), journal, std::nullopt, false},
        {QStringLiteral("Битых строк"), QString::number(bad),
         bad >= 1 ? std::optional(Tone::warn) : std::nullopt, false},
    };
    markLast(rows);
    return rows;
}

std::vector<Row> telegramRows(const std::optional<JSONValue>& telegram,
                              const std::optional<QString>& telegramError) {
    std::vector<Row> rows;
    // An answer in hand takes precedence over an error. The error merely selects the wording of
    // the single row, and its text is not shown.
    if (!telegram) {
        rows.push_back({QStringLiteral("Статус"),
                        telegramError ? QStringLiteral("недоступен") : QStringLiteral("загрузка…"),
                        Tone::mute, true});
        return rows;
    }
    for (const TelegramStatusView::Item& item : TelegramStatusView::items(*telegram))
        rows.push_back({item.label, item.value, telegramTone(item.tone), false});
    // An answer that is not a JSON object yields no items, and the group is then empty.
    markLast(rows);
    return rows;
}

} // namespace SystemSections
