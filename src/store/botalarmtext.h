#pragma once

#include <QString>

#include <optional>

// How a bot alarm text is shown: the Russian rendering, and the trimmed English original
// when one of the fixed rules rendered it (the screens offer it as the text the bot sent).
struct RenderedAlarmText {
    QString shown;
    std::optional<QString> sent;

    bool operator==(const RenderedAlarmText&) const = default;
};

// The bot writes alarms in English; texts that already hold a Cyrillic letter are the bot's
// own Russian and pass through. Kind "lock" (exact) gets the daily-limit text.
RenderedAlarmText botAlarmText(const std::optional<QString>& kind,
                               const std::optional<QString>& text);

// The bot's stop-state word in Russian; unknown words come back unchanged.
QString stopStateText(const QString& state);

// The daily-limit lock text, with the reason the bot's text names, if any.
QString dailyLimitText(const QString& text);

// "Блокировка" for "lock", "Ошибка" for "error", "Предупреждение" otherwise.
QString alarmLevelLabel(const std::optional<QString>& kind);
