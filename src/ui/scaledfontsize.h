#pragma once

// The application's font-size rule. `ratio` is the system's text-size scaling of the body
// style (its scaled value of 17 divided by 17); 1 where the system offers none.

// The ratio clamped to 0.9 … 1.35; 1 when it is not a positive finite number.
double textScaleFactor(double ratio);

// round(2 × base × factor) ÷ 2 with halves away from zero: sizes fall on half points.
double scaledFontSize(double base, double ratio);

// A size a caller passes in as a number: 24 or more is kept as it is (display figures),
// smaller sizes follow the rule.
double callerFontSize(double size, double ratio);
