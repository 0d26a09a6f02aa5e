#pragma once

// The system's text-size ratio for the font-size rule (its scaled body size over 17).
namespace TextScale {

// A desktop has no system-wide text-size setting for applications: its users scale the
// whole screen instead, which Qt already applies as the device pixel ratio. So the ratio is
// 1, unless the environment names one (QM_TEXT_SCALE, for checking the largest sizes).
double systemRatio();

} // namespace TextScale
