#pragma once

#include "ui/themeid.h"

// A tinted message row: icon, title, optional explanation and chevron, all in the tone.
namespace Banner {

// The explanation line's opacity over its tone colour: softened on the dark themes.
double subOpacity(ThemeID theme);

} // namespace Banner
