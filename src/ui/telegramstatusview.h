#pragma once

// The bot's Telegram notifier as labelled rows: what the system-state sheet and the settings
// tab list from the last /api/telegram answer, with links, tokens and long numbers removed
// from the free texts.

#include "model/jsonvalue.h"

#include <QString>

#include <optional>
#include <vector>

namespace TelegramStatusView {

enum class Tone { normal, good, bad, warn, muted };

struct Item {
    QString label; // unique within one list
    QString value;
    Tone tone = Tone::normal;
    bool operator==(const Item&) const = default;
};

// Rows in their fixed order; only "Уведомления" while notifications are off; none for an
// answer that is not an object.
std::vector<Item> items(const JSONValue& telegram);
// Links, bot tokens, token-like words and numbers of seven or more digits become "…"; the
// result is cut to 160 characters followed by "…".
QString redact(const QString& text);
// The number under `key` truncated toward zero, when it is a JSON number that fits 64 bits.
std::optional<qint64> intField(const JSONValue& telegram, QStringView key);

} // namespace TelegramStatusView
