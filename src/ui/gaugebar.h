#pragma once

// A thin progress bar over the full offered width.
namespace GaugeBar {

inline constexpr double height = 8;
inline constexpr double minimumFill = 4;

// The percentage limited to 0 … 100; a value that is not a number fills the bar.
double share(double pct);

// Width of the filled capsule on a bar `width` wide: never below the 4-point stub.
double fillWidth(double pct, double width);

} // namespace GaugeBar
