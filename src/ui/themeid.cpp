/*
 * Converts themes to and from their stored text and column number, and holds the process's current
 * theme. The current theme is resolved lazily from the preferences on the first read, unless it
 * was assigned earlier, and then stays in memory until the next assignment. Unusable input ends as
 * gold on each of these paths.
 */
#include "ui/themeid.h"

#include "client/preferences.h"

QString raw(ThemeID theme) {
    switch (theme) {
    case ThemeID::gold:
        return QStringLiteral("gold");
    case ThemeID::night:
        return QStringLiteral("night");
    case ThemeID::day:
        return QStringLiteral("day");
    case ThemeID::graphite:
        return QStringLiteral("graphite");
    }
    // Reached only by a value outside the enumerators; with no default case, the compiler can warn
    // when a new theme lacks a text.
    return {};
}

std::optional<ThemeID> themeIDFromRaw(QStringView text) {
    for (const ThemeID theme : allThemeIDs) {
        if (text == raw(theme))
            return theme;
    }
    return std::nullopt;
}

ThemeID themeFromPreference(const std::optional<QString>& stored) {
    if (!stored)
        return ThemeID::gold;
    return themeIDFromRaw(*stored).value_or(ThemeID::gold);
}

bool isLight(ThemeID theme) {
    return theme == ThemeID::day;
}

namespace {

std::optional<ThemeID>& currentSlot() {
    static std::optional<ThemeID> current;
    return current;
}

} // namespace

ThemeID currentTheme() {
    auto& current = currentSlot();
    // Empty means not resolved yet. The gold fallback is kept too, even when there was no
    // preferences object, so a preference that appears later isn't picked up here.
    if (!current) {
        const Preferences* preferences = Preferences::shared();
        const QVariant stored = preferences ? preferences->value(themePreferenceKey) : QVariant();
        // Only a stored text names a theme; any other stored type counts as missing.
        current = themeFromPreference(stored.typeId() == QMetaType::QString
                                          ? std::optional<QString>(stored.toString())
                                          : std::nullopt);
    }
    return *current;
}

void setCurrentTheme(ThemeID theme) {
    currentSlot() = theme;
}

ThemeID themeIDFromIndex(int index) {
    return index >= int(ThemeID::gold) && index <= int(ThemeID::graphite)
               ? static_cast<ThemeID>(index)
               : ThemeID::gold;
}
