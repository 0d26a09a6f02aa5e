#include "ui/dirbadge.h"

#include "ui/palette.h"
#include "ui/tone.h"

DirBadge DirBadge::make(const std::optional<QString>& dir, ThemeID theme) {
    DirBadge badge;
    badge.isLong = dir.value_or(QString()).toUpper() == QLatin1String("LONG");
    badge.symbol = badge.isLong ? QStringLiteral("arrowtriangle.up.fill")
                                : QStringLiteral("arrowtriangle.down.fill");
    badge.color = badge.isLong ? Palette::positive(theme) : Palette::negative(theme);
    badge.background = badge.color;
    badge.background.setAlphaF(static_cast<float>(tintOpacity(theme)));
    return badge;
}
