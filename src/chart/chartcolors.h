#pragma once

// The colours of the chart's levels and orders in a theme.

#include "chart/chartlevel.h"
#include "ui/themeid.h"

#include <QColor>

// Violet for VAH, not a palette row: #C39BFF on the dark themes, #7B4FD6 on day.
QColor vahColor(ThemeID theme);
QColor color(ChartLevelKind kind, ThemeID theme);
QColor color(ChartOrderKind kind, ThemeID theme);
