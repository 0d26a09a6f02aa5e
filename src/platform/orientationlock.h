#pragma once

// The orientations a phone may take, as interface-orientation mask bits. The full-screen
// chart allows landscape while it is on screen. A desktop window does not rotate: the value
// is only recorded, for the chart and the tests to read.
namespace OrientationLock {

inline constexpr int portrait = 2;
inline constexpr int landscapeRight = 8;
inline constexpr int landscape = 24; // left and right
inline constexpr int all = 30;

// The process-wide mask; portrait until the chart allows landscape. Main thread only.
int mask();

void setLandscapeAllowed(bool allowed);

} // namespace OrientationLock
