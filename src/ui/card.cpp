/*
 * One flag picks the outline, its colour source and width together.
 */
#include "ui/card.h"

namespace Card {

Stroke stroke(bool hasBorder) {
    if (hasBorder)
        return {false, 1};
    return {true, 0.5};
}

} // namespace Card
