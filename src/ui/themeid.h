#pragma once

#include "client/preferencekeys.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The four colour themes; the order is the palette's column index. "day" is the only light one.
enum class ThemeID { gold, night, day, graphite };

inline constexpr std::array allThemeIDs{ThemeID::gold, ThemeID::night, ThemeID::day,
                                        ThemeID::graphite};

QString raw(ThemeID theme);
// Exact, case-sensitive match of a raw value; anything else is none (read as gold).
std::optional<ThemeID> themeIDFromRaw(QStringView text);

// The preference that holds the chosen theme's raw value.
inline const QString& themePreferenceKey = PreferenceKeys::theme;

// The stored text read as a theme: missing or unrecognised texts give gold.
ThemeID themeFromPreference(const std::optional<QString>& stored);

bool isLight(ThemeID theme);

// A theme's column as QML hands it (`Theme.current`); anything out of range reads as gold.
ThemeID themeIDFromIndex(int index);

// The process-wide current theme (main thread only): what the kit's `Theme` hands to QML, and
// so to every painted item's theme input. Colour lookups never read it; they are given a theme.
// Its first read takes the preference from the application's settings; afterwards the
// application object assigns it.
ThemeID currentTheme();
void setCurrentTheme(ThemeID theme);
