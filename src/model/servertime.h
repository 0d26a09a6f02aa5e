#pragma once

#include "model/dateformatter.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// Process-wide zones and locale, created once on first use (safe from any thread).
// Display time is Tashkent, market rules are New York; without tzdata they fall back to
// fixed offsets (UTC+5, UTC-5 without daylight saving).
const QTimeZone& tashkentZone();
const QTimeZone& newYorkZone();
const QTimeZone& utcZone();
// Digits and month names that never follow the user's settings.
const QLocale& posixLocale();

// The one shared formatter per (pattern, zone, locale), created on first request and kept
// for the run. Safe from any thread; the formatter itself is immutable.
const DateFormatter& cachedFormatter(const QString& pattern, const QTimeZone& zone,
                                     const QLocale& locale);

// A server UTC stamp: "2025-03-14T09:30:05Z", "2025-03-14 09:30:05" or "2025-03-14 09:30",
// with blanks around it. Fractions, offsets and trailing text make it unreadable.
std::optional<QDateTime> parseStamp(const std::optional<QString>& text);

// The first short Tashkent stamp ("03-14 09:30" or "03-14 09:30:05") inside a text. The
// year comes from a year source that begins with four digits (the server's time or trading
// day), else from the current Tashkent year. A short stamp carries no year, so the year
// before or after is taken instead when that puts the moment nearer the year source's own
// moment (or the present, without a source): "12-31 23:59" read on 2 January is last
// December, not the coming one.
std::optional<QDateTime> parseShortStamp(const std::optional<QString>& text,
                                         const std::optional<QString>& yearSource);
std::optional<QDateTime> parseShortStamp(const std::optional<QString>& text,
                                         const std::optional<QString>& yearSource,
                                         const QDateTime& now);
