#pragma once

// The shared text vocabulary of every screen: numbers, money, durations, ages, dates and
// counted nouns, written the same way regardless of the device's language or region.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace Insights {

// `value` with `decimals` digits after "." (printf rounding of the exact binary value) and the
// whole part grouped by three with U+202F. Callers pass magnitudes; a negative value is written
// with "−" in front, a value that is not finite as "—".
QString formatNumber(int decimals, double value);

// Sign, grouped amount, U+00A0 and "$"; "—" when missing or not finite. With `wholeCents`
// an amount within half a cent of a whole number drops its cents.
QString formatMoney(std::optional<double> amount, bool plus, bool wholeCents);

// "−" for a negative value (never "+"), then the grouped magnitude; "—" when missing.
QString formatSigned(std::optional<double> value, int decimals);

// An R multiple such as "+1.23 R"; the empty text when missing or not finite.
QString formatR(std::optional<double> r);

// Time left until a coming event: "1 д 3 ч", "2 ч 05 мин", "7 мин".
QString formatDuration(double seconds);

// "512 Б", "12 КБ", "1.5 МБ"; "—" when missing.
QString formatFileSize(std::optional<std::int64_t> bytes);

// "13 декабря" / "13 дек" for the moment's calendar day in `zone`.
QString dayMonthText(const QDateTime& moment, const QTimeZone& zone);
QString dayShortMonthText(const QDateTime& moment, const QTimeZone& zone);

// Tashkent clock "14:05", preceded by the day and month when the moment is on another
// Tashkent calendar day than `now`; "—" when missing.
QString whenText(std::optional<std::int64_t> ms, const QDateTime& now);

// The first "HH:mm" (resp. "HH:mm:ss", else "HH:mm") group found in the text, or "—".
// Nothing is parsed or converted: the text keeps its own zone.
QString clockHHMM(const std::optional<QString>& text);
QString clockHHMMSS(const std::optional<QString>& text);

// Masks digit runs of seven or more (keeping the last four behind "••") and Windows paths
// ("…") in the bot's texts before they are shown.
QString redact(const std::optional<QString>& text);

// The Russian plural form for `count`: one (1, 21), few (2–4, 22–24), many (0, 5–20, 111…).
QString plural(std::int64_t count, const QString& one, const QString& few, const QString& many);

} // namespace Insights

// "+", "−" or nothing, then the magnitude with `decimals` decimals, ungrouped.
QString signedFixedText(int decimals, double value);

// Two decimals, ungrouped, no sign of its own; "—" when missing or not finite.
QString priceText(std::optional<double> value);

// "1 ч 2 мин", "2 мин 5 с", "0 с"; "—" when missing, not finite or negative.
QString durationText(std::optional<double> seconds);

// "5 с назад", "2 мин назад", "3 ч назад", "2 дн назад"; "—" when missing.
QString ageText(std::optional<std::int64_t> seconds);

// "Пн" (weekday abbreviation) and "Пн 14.12" for the moment in `zone`.
QString weekdayShortText(const QDateTime& moment, const QTimeZone& zone);
QString weekdayDateText(const QDateTime& moment, const QTimeZone& zone);

// "лонг" / "шорт" for LONG / SHORT in any case, any other text as it came; empty when missing.
QString sideText(const std::optional<QString>& direction);

// "Тренд (запасной)" for the fallback level source, else the text without surrounding blanks.
QString trendSourceText(const std::optional<QString>& source);
