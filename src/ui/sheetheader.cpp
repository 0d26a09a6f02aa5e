#include "ui/sheetheader.h"

#include "ui/palette.h"

namespace SheetHeader {

std::optional<Action> action(const std::optional<QString>& title, bool hasAction, bool enabled,
                             ThemeID theme) {
    if (!title || !hasAction)
        return std::nullopt;
    return Action{*title, enabled, enabled ? Palette::accent(theme) : Palette::muted(theme)};
}

QString closeLabel() {
    return QStringLiteral("Закрыть");
}

} // namespace SheetHeader
