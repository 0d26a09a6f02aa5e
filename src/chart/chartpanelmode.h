#pragma once

#include "client/preferencekeys.h"

// What the chart's lower pane shows, and the preference every chart shares for it.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class ChartPanelMode { volume, delta, off };

// In the pane picker's order.
inline constexpr std::array allChartPanelModes{ChartPanelMode::volume, ChartPanelMode::delta,
                                               ChartPanelMode::off};

// The preference holding the mode's raw value, shared by the card and the full-screen chart.
inline const QString& chartPanelPreferenceKey = PreferenceKeys::chartPanel;

// "volume", "delta", "off".
QString raw(ChartPanelMode mode);
// "Объём", "Дельта", "Выкл".
QString title(ChartPanelMode mode);
// A stored text read as a mode: exactly a raw value, anything else (or nothing) is volume.
ChartPanelMode chartPanelModeFromStored(const std::optional<QString>& stored);
// The mode at a picker position 0, 1, 2; any other number is volume.
ChartPanelMode chartPanelModeAt(int index);
