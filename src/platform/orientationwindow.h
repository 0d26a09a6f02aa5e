#pragma once

#include <QSize>

#include <optional>

class QWindow;

// The desktop's stand-in for a phone turning: a phone-sized window swaps its width and height
// when the orientation lock starts or stops allowing landscape; a tablet-sized window turns
// on its own and keeps its shape.
namespace OrientationWindow {

// Windows whose shorter side reaches this are tablets.
inline constexpr int tabletSide = 600;

// The size a window of `current` size takes when landscape becomes allowed or forbidden;
// none when it stays as it is.
std::optional<QSize> turnedSize(const QSize& current, bool landscapeAllowed);

// Records the allowance in the orientation lock, then turns a phone-sized window (its minimum
// size with it); forbidding landscape again gives the window back its own minimum size, whatever
// shape it has by then.
void setLandscapeAllowed(QWindow* window, bool allowed);

} // namespace OrientationWindow
