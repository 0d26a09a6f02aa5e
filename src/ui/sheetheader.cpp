/*
 * Builds the action button as a value whose tone follows its enabled flag, and supplies the close
 * button's label.
 */
#include "ui/sheetheader.h"

namespace SheetHeader {

std::optional<Action> action(const std::optional<QString>& title, bool hasAction, bool enabled) {
    if (!title || !hasAction)
        return std::nullopt;
    return Action{*title, enabled, int(enabled ? Tone::accent : Tone::muted)};
}

QString closeLabel() {
    return QStringLiteral("Закрыть");
}

} // namespace SheetHeader
