/*
 * Picks a label's fixed sizes; the braces follow Pill's field order.
 */
#include "ui/pill.h"

Pill Pill::metrics(Size size) {
    if (size == Size::chip)
        return {4, 10, 11.5, 8, 22};
    return {5, 11, 12.5, 9, 24};
}
