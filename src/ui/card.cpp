#include "ui/card.h"

#include "ui/palette.h"

namespace Card {

Stroke stroke(const std::optional<QColor>& border, ThemeID theme) {
    if (border)
        return {*border, 1};
    return {Palette::cardStroke(theme), 0.5};
}

} // namespace Card
