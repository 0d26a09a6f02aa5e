#pragma once

// How a key and its value share a row (the kit's key-value rows and the settings' link rows):
// the value keeps its natural width while the key has at least half the row, and no word of
// either is ever broken; where their longest words cannot share the row the key goes above.

namespace KeyValueFit {

// Widths in points: the row's, the key's and the value's unwrapped, their longest words', and
// the room kept between the two texts.
struct Widths {
    double line = 0;
    double key = 0;
    double keyWord = 0;
    double value = 0;
    double valueWord = 0;
    double gap = 0;
};

// The key goes above the value: their longest words do not fit side by side.
bool stacked(const Widths& w);

// The widest the key may be beside the value: half the row, more when the value leaves it, and
// its whole width up to 60 % of the row; never so wide that the value's longest word loses its
// room, nor narrower than the key's own longest word.
double keyWidth(const Widths& w);

} // namespace KeyValueFit
