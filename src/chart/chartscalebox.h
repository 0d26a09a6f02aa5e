#pragma once

// The held price range of one chart between renders. A plain holder: writing it never asks for
// a redraw. The plot compares its configuration key with `key`, clears `hold` when it changed,
// and stores each frame's hold after the render.

#include "chart/chartscale.h"

#include <QString>

#include <optional>

struct ChartScaleBox {
    QString key;
    std::optional<ChartLayout::YHold> hold;
};
