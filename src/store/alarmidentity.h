#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// 64-bit FNV-1a over the UTF-8 bytes of the text, as 16 lower-case hex digits.
QString fnv1aHex(const QString& text);

// The identity under which an alarm's read mark is kept: content only (ms, trimmed
// lower-cased level, text), never the kind, so equal alarms share one mark.
QString alarmID(std::optional<qint64> ms, const std::optional<QString>& level,
                const std::optional<QString>& text);
