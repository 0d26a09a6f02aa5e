/*
 * Turns settings, endpoint states and times into the texts, tones and rows of the Settings tab.
 * The functions keep no state: the caller passes the current time and flags in and gets values
 * back. For a freshness row, freshRow computes the age once and gives it to both freshText and
 * freshTone, so the words and the dot agree on it. Tones travel as int because the structs are
 * read by QML.
 */
#include "screens/settings/settingsview.h"

#include "app/lockerrortext.h"
#include "interpret/formatters.h"
#include "ui/linktexts.h"
#include "ui/palette.h"
#include "ui/secondssince.h"

#include <algorithm>

namespace SettingsView {

Line line(const QString& text, Tone tone) {
    return Line{text, int(tone)};
}

QString addressText(const QString& storedBaseURL, const std::optional<QUrl>& configuredBaseURL) {
    // Only the host is shown, without scheme, port or path. A URL that parses without a host falls
    // through to the stored text.
    if (configuredBaseURL && !configuredBaseURL->host().isEmpty())
        return configuredBaseURL->host();
    return storedBaseURL;
}

Line tokenStatus(bool hasToken) {
    return hasToken ? line(QStringLiteral("•••• в Связке ключей"), Tone::primary)
                    : line(QStringLiteral("не задан"), Tone::warn);
}

std::optional<std::int64_t> ageSeconds(const std::optional<QDateTime>& date, const QDateTime& now) {
    const std::optional<qint64> seconds = secondsSince(date, now);
    if (!seconds)
        return std::nullopt;
    // The template argument is spelled out because qint64 and std::int64_t can be different types
    // of the same width, and std::max would then fail to deduce one. A difference of -1 becomes 0.
    return std::max<std::int64_t>(0, *seconds);
}

Line connectionStatus(const std::optional<EndpointState>& data,
                      const std::optional<QDateTime>& dataLastOk, const QDateTime& now) {
    // No outcome yet is kept apart from a failure, which always has a state.
    if (!data)
        return line(QStringLiteral("—"), Tone::warn);
    if (data->ok) {
        QString text = QStringLiteral("Подключено · ");
        if (const auto age = ageSeconds(dataLastOk, now))
            text += QString::number(*age) + QStringLiteral(" с");
        return line(text, Tone::pos);
    }
    // Refusal and unreadable replies need a kind. A failure without one, or of another kind, ends
    // at the general "Нет связи" below.
    if (data->kind && data->kind->isRefusal())
        return line(QStringLiteral("Доступ не разрешён"), Tone::warn);
    if (data->kind && data->kind->isUnreadable())
        return line(LinkTexts::unreadable, Tone::warn);
    return line(QStringLiteral("Нет связи"), Tone::warn);
}

int ageLimit(APIEndpoint endpoint, bool usesPositionFeed) {
    switch (endpoint) {
    case APIEndpoint::data:
        // With the position feed, data may be twice as old before it is late: at 45 s it is
        // current with the feed and late without it.
        return usesPositionFeed ? 60 : 30;
    case APIEndpoint::markets:
    case APIEndpoint::telegram:
        return 90;
    case APIEndpoint::position:
        return 6;
    default:
        return 180;
    }
}

QString freshText(const std::optional<EndpointState>& state, std::optional<std::int64_t> age) {
    // A missing state and a successful one share this wording, so an age that is already known is
    // shown even before the first outcome.
    if (!state || state->ok)
        return age ? ageText(age) : QStringLiteral("ещё не загружено");
    // After a failure the age still refers to the last success, telling how old the data on screen
    // is.
    if (age)
        return QStringLiteral("ошибка · данные ") + ageText(age);
    return QStringLiteral("ошибка");
}

Tone freshTone(const std::optional<EndpointState>& state, std::optional<std::int64_t> age,
               APIEndpoint endpoint, bool usesPositionFeed) {
    if (!state)
        return Tone::muted;
    // Failure is tested before age, so a failed endpoint is negative even when its last success is
    // recent.
    if (!state->ok)
        return Tone::neg;
    // For position, with a limit of 6, an age of 6 s stays positive and 7 s turns to warning. A
    // success without a known age also stays positive.
    if (age && *age > ageLimit(endpoint, usesPositionFeed))
        return Tone::warn;
    return Tone::pos;
}

FreshRow freshRow(APIEndpoint endpoint, const std::optional<EndpointState>& state,
                  const std::optional<QDateTime>& lastOk, const QDateTime& now,
                  bool usesPositionFeed, bool last) {
    const std::optional<std::int64_t> age = ageSeconds(lastOk, now);
    FreshRow row;
    row.path = raw(endpoint);
    row.status = freshText(state, age);
    row.dot = int(freshTone(state, age, endpoint, usesPositionFeed));
    // A failure may carry no text. The row then shows its negative dot and status with hasError
    // left false.
    if (state && !state->ok && state->error) {
        row.error = *state->error;
        row.hasError = true;
    }
    row.last = last;
    return row;
}

Texts texts(const QString& appName) {
    Texts t;
    // Only the notes are filled here; the other texts come from the member initialisers in the
    // struct.
    t.telegramNotes = {
        QStringLiteral("Только просмотр: токен бота и chat id в приложение не передаются."),
        QStringLiteral("Фоновых push-уведомлений нет: приложение подписано бесплатным Apple ID, "
                       "а он не даёт push-сертификат. Тревоги в фоне — через Telegram от самого "
                       "бота; в приложении — пока оно открыто."),
    };
    t.aboutNote =
        appName + QStringLiteral(" — только просмотр. Приложение делает лишь GET-запросы к /api/*: "
                                 "не включает и не выключает бота, не ставит и не отменяет ордера. "
                                 "Ордера и включение бота — только на ПК.");
    return t;
}

QString intervalText(int seconds) {
    return QStringLiteral("каждые ") + QString::number(seconds) + QStringLiteral(" с");
}

std::vector<PollChoice> pollChoiceRows() {
    std::vector<PollChoice> rows;
    for (const int seconds : pollChoices)
        rows.push_back({seconds, intervalText(seconds)});
    return rows;
}

int pollIndex(int seconds) {
    const auto it = std::find(pollChoices.begin(), pollChoices.end(), seconds);
    // The index is the distance from the start of pollChoices, the same order pollChoiceRows uses:
    // 5 gives 1 and 7 gives -1.
    return it == pollChoices.end() ? -1 : int(it - pollChoices.begin());
}

std::vector<KeyValue> refreshRows(bool usesPositionFeed, int pollSeconds) {
    // pollSeconds matters only without the position feed; with it the full data row states a fixed
    // 10 s. The true in the final entry marks the last row, so it must move if a row is added
    // after it.
    return {
        {QStringLiteral("Позиция"),
         usesPositionFeed ? QStringLiteral("каждые 1,5 с") : QStringLiteral("нет, опрос /api/data"),
         false},
        {QStringLiteral("Полные данные"),
         usesPositionFeed ? intervalText(10) : intervalText(pollSeconds), false},
        {QStringLiteral("Сессии, Telegram"), intervalText(30), false},
        {QStringLiteral("Календарь, новости"), intervalText(60), false},
        {QStringLiteral("В фоне"), QStringLiteral("опрос на паузе"), true},
    };
}

QString lockTitle(const QString& biometryName) {
    return QStringLiteral("Блокировка · ") + biometryName;
}

std::optional<QString> lockFailureNote(const QString& biometryName, LockOutcome outcome) {
    if (outcome == LockOutcome::success)
        return std::nullopt;
    // The fallback covers outcomes for which lockErrorText has no text, so every result other than
    // success yields a note.
    return lockErrorText(biometryName, outcome)
        .value_or(QStringLiteral("Не подтверждено — блокировка не включена."));
}

Line lockNote(const std::optional<QString>& failure, bool notSaved) {
    // A failure wins over an unsaved change: when both hold, only the failure is shown.
    if (failure)
        return line(*failure, Tone::warn);
    return notSaved ? line(lockNotSavedNote, Tone::warn) : line(lockDefaultNote, Tone::muted);
}

QString cloudflareStatus(bool hasCfAccess) {
    return hasCfAccess ? QStringLiteral("service token сохранён")
                       : QStringLiteral("не используется");
}

QString versionText(const std::optional<QString>& version, const std::optional<QString>& build) {
    const auto given = [](const std::optional<QString>& text, const QString& fallback) {
        // Blank text counts as missing, and given text is trimmed. A version " 2.5 " with no build
        // reads "2.5 (37)".
        return text && !text->trimmed().isEmpty() ? text->trimmed() : fallback;
    };
    return given(version, fallbackVersion) + QStringLiteral(" (") + given(build, fallbackBuild) +
           QStringLiteral(")");
}

std::vector<ThemeRow> themeRows(ThemeID selected) {
    struct Texts {
        ThemeID theme;
        const char16_t* name;
        const char16_t* description;
    };
    // The array order is the order of the rows. The local names hide the namespace's Texts and
    // texts inside this function.
    static constexpr Texts texts[] = {
        {ThemeID::gold, u"Золото", u"Тёмно-синий и золото"},
        {ThemeID::night, u"Ночь", u"Чистый чёрный (OLED) и золото"},
        {ThemeID::day, u"День", u"Светлая тёплая бумага"},
        {ThemeID::graphite, u"Графит", u"Тёмно-серый и серебро"},
    };
    std::vector<ThemeRow> rows;
    for (const Texts& t : texts) {
        ThemeRow row;
        row.raw = raw(t.theme);
        row.name = QString::fromUtf16(t.name);
        row.description = QString::fromUtf16(t.description);
        row.selected = t.theme == selected;
        // Reads row.name and row.selected, so both must be set before this point.
        row.accessibleName =
            QStringLiteral("Тема ") + row.name + (row.selected ? QStringLiteral(", выбрана") : "");
        // The last row is recognised by its theme, not its position: if another theme ends the
        // table, this condition has to change with it.
        row.divider = t.theme != ThemeID::graphite;
        row.page = Palette::background(t.theme);
        row.card = Palette::card(t.theme);
        row.accent = Palette::accent(t.theme);
        row.positive = Palette::positive(t.theme);
        row.negative = Palette::negative(t.theme);
        row.blue = Palette::blue(t.theme);
        QColor border = Palette::muted(t.theme);
        // The swatch border is the row theme's muted colour at 55% opacity, set on a local copy.
        border.setAlphaF(0.55f);
        row.border = border;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace SettingsView
