/*
 * Turns the notifier's JSON answer into labelled, toned items for display. The readers at the top
 * accept loosely typed fields and return nothing for unusable ones, which lets most optional rows
 * simply drop out. Free text from the answer passes through a masking and shortening step before
 * it is shown, and the journal path is reduced to a file name of a known shape.
 */
#include "ui/telegramstatusview.h"

#include "model/servertime.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

namespace TelegramStatusView {

namespace {

// JSON truth: booleans as they are, numbers unless zero, a few words; none for the rest.
std::optional<bool> truth(const std::optional<JSONValue>& value) {
    if (!value)
        return std::nullopt;
    switch (value->kind()) {
    case JSONValue::Kind::Bool:
        return value->boolean();
    case JSONValue::Kind::Number:
        return *value->number() != 0;
    case JSONValue::Kind::String: {
        const QString lower = value->string()->toLower();
        // Any other string, including an empty one, counts as false and not as missing, so its row
        // still appears.
        return lower == u"1" || lower == u"true" || lower == u"yes" || lower == u"on";
    }
    default:
        return std::nullopt;
    }
}

// Merges three cases into "nothing": an absent field, a value that is not a string, and an empty
// string.
std::optional<QString> nonEmptyString(const std::optional<JSONValue>& value) {
    if (!value)
        return std::nullopt;
    const std::optional<QString> text = value->string();
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

QString journalFileName(const QString& path) {
    // Splits on both slash kinds, so "C:\logs\decisions_20250102_030405.csv" gives
    // "decisions_20250102_030405.csv". A name of another shape is replaced by "—" and is not
    // echoed.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList pieces = path.split(separators, Qt::SkipEmptyParts);
    const QString name = pieces.isEmpty() ? path : pieces.last();
    static const QRegularExpression journal(QStringLiteral("^decisions_\\d{8}_\\d{6}\\.csv$"));
    return journal.match(name).hasMatch() ? name : QStringLiteral("—");
}

// Cuts after `limit` user-perceived characters.
QString cutGraphemes(const QString& text, int limit) {
    // Counting graphemes keeps a letter and its combining marks, or a joined emoji, in one piece;
    // the positions themselves are UTF-16 offsets usable by left().
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype position = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
        // Remembers where the limit was reached, but cuts only once a further character proves the
        // text is longer. With limit 3, "abc" comes back whole and "abcd" becomes "abc…".
        if (count == limit)
            position = finder.position();
        if (count > limit)
            return text.left(position) + QStringLiteral("…");
    }
    return text;
}

} // namespace

QString redact(const QString& text) {
    // The order matters. The digits-colon-token pattern must run before the one for long runs: in
    // "12345:" followed by 24 letters, the latter would replace just the letters and leave
    // "12345:" behind. The last pattern takes numbers of seven or more digits together with a
    // minus sign.
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral("https?://\\S+")),
        QRegularExpression(QStringLiteral("\\b\\d{5,}:[A-Za-z0-9_-]{15,}\\b")),
        QRegularExpression(QStringLiteral("\\b[A-Za-z0-9_-]{24,}\\b")),
        QRegularExpression(QStringLiteral("-?\\d{7,}")),
    };
    QString result = text;
    for (const QRegularExpression& pattern : patterns)
        result.replace(pattern, QStringLiteral("…"));
    // Shortening comes after masking. Cut first, a long token starting near the end could be left
    // as a stub too short for its pattern to match.
    return cutGraphemes(result, 160);
}

std::optional<qint64> intField(const JSONValue& telegram, QStringView key) {
    const std::optional<JSONValue> value = telegram.member(key);
    if (!value || value->kind() != JSONValue::Kind::Number)
        return std::nullopt;
    // Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2.
    const double number = std::trunc(*value->number());
    // Outside the 64-bit range (or not finite) the count has no meaning; no row.
    if (!std::isfinite(number) || number < -9.2e18 || number > 9.2e18)
        return std::nullopt;
    // The bounds above sit just inside the qint64 limits of about ±9.22e18; converting a double
    // beyond those limits is undefined behaviour.
    return static_cast<qint64>(number);
}

// Builds the rows in display order. Most fields add a row only when usable, but once notifications
// are enabled, the last sending and the last error always get one, with a placeholder text if
// needed.
std::vector<Item> items(const JSONValue& telegram) {
    if (telegram.kind() != JSONValue::Kind::Object)
        return {};
    std::vector<Item> rows;
    // A missing or unusable flag counts as disabled, and the list then ends after this one row.
    const bool enabled = truth(telegram.member(u"enabled")).value_or(false);
    rows.push_back({QStringLiteral("Уведомления"),
                    enabled ? QStringLiteral("Включены") : QStringLiteral("Выключены"),
                    enabled ? Tone::good : Tone::muted});
    if (!enabled)
        return rows;

    if (const auto mode = nonEmptyString(telegram.member(u"mode"))) {
        if (*mode == u"live")
            rows.push_back({QStringLiteral("Режим"), QStringLiteral("Живая отправка"), Tone::good});
        else if (*mode == u"test")
            rows.push_back({QStringLiteral("Режим"),
                            QStringLiteral("Тест (в Telegram не отправляется)"), Tone::warn});
        else if (*mode == u"off")
            rows.push_back({QStringLiteral("Режим"), QStringLiteral("Выключен"), Tone::muted});
        else
            rows.push_back({QStringLiteral("Режим"), redact(*mode), Tone::muted});
    }
    // The test is on the optional, not on the flag inside it, so a false flag still gets its row.
    if (const auto flag = truth(telegram.member(u"liveSendFlag")))
        rows.push_back({QStringLiteral("Флаг живой отправки"),
                        *flag ? QStringLiteral("включён") : QStringLiteral("выключен"),
                        Tone::normal});
    if (const auto reason = nonEmptyString(telegram.member(u"liveBlockedReason")))
        rows.push_back(
            {QStringLiteral("Живая отправка заблокирована"), redact(*reason), Tone::bad});
    if (const auto quiet = truth(telegram.member(u"quiet")))
        rows.push_back({QStringLiteral("Тихий режим"),
                        *quiet ? QStringLiteral("да") : QStringLiteral("нет"), Tone::normal});
    if (const auto queued = intField(telegram, u"queued"))
        rows.push_back({QStringLiteral("В очереди"), QString::number(*queued), Tone::normal});
    if (const auto sent = intField(telegram, u"sent"))
        rows.push_back({QStringLiteral("Отправлено"), QString::number(*sent), Tone::normal});
    // Zero dropped messages keeps the normal tone; from 1 up the row turns to a warning.
    if (const auto dropped = intField(telegram, u"dropped"))
        rows.push_back({QStringLiteral("Отброшено"), QString::number(*dropped),
                        *dropped > 0 ? Tone::warn : Tone::normal});

    std::optional<QDateTime> sentAt;
    // remove() edits in place, so it works on a copy of the string. The "Z" is taken out before
    // parsing.
    if (const auto last = telegram.member(u"lastSentUtc"); last && last->string())
        sentAt = parseStamp(QString(*last->string()).remove(QLatin1Char('Z')));
    // A missing stamp and one that gives no time both lead to "ещё не было".
    if (sentAt)
        rows.push_back(
            {QStringLiteral("Последняя отправка"),
             cachedFormatter(QStringLiteral("dd.MM HH:mm:ss"), tashkentZone(), posixLocale())
                     .format(*sentAt) +
                 QStringLiteral(" Ташкент"),
             Tone::normal});
    else
        rows.push_back(
            {QStringLiteral("Последняя отправка"), QStringLiteral("ещё не было"), Tone::muted});

    // The journal row appears for any non-empty path, with "—" as its value when the name does not
    // fit.
    if (const auto file = nonEmptyString(telegram.member(u"file")))
        rows.push_back({QStringLiteral("Файл журнала"), journalFileName(*file), Tone::muted});
    if (const auto down = truth(telegram.member(u"downActive")))
        rows.push_back({QStringLiteral("Тревога «нет данных от бота»"),
                        *down ? QStringLiteral("активна") : QStringLiteral("нет"),
                        *down ? Tone::bad : Tone::normal});
    if (const auto error = nonEmptyString(telegram.member(u"lastError")))
        rows.push_back({QStringLiteral("Последняя ошибка"), redact(*error), Tone::bad});
    else
        rows.push_back({QStringLiteral("Последняя ошибка"), QStringLiteral("нет"), Tone::muted});
    return rows;
}

} // namespace TelegramStatusView
