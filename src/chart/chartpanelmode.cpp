/*
 * Converts the pane mode to its stored text and its title, and back from a text or a picker
 * position. Both ways back end in volume when nothing matches, so callers get a mode and have no
 * error to handle.
 */
#include "chart/chartpanelmode.h"

QString raw(ChartPanelMode mode) {
    switch (mode) {
    case ChartPanelMode::volume:
        return QStringLiteral("volume");
    case ChartPanelMode::delta:
        return QStringLiteral("delta");
    case ChartPanelMode::off:
        return QStringLiteral("off");
    }
    return {};
}

QString title(ChartPanelMode mode) {
    switch (mode) {
    case ChartPanelMode::volume:
        return QStringLiteral("Объём");
    case ChartPanelMode::delta:
        return QStringLiteral("Дельта");
    case ChartPanelMode::off:
        return QStringLiteral("Выкл");
    }
    return {};
}

ChartPanelMode chartPanelModeFromStored(const std::optional<QString>& stored) {
    if (stored) {
        for (const ChartPanelMode mode : allChartPanelModes) {
            // Case matters: "Delta" is read as volume.
            if (*stored == raw(mode))
                return mode;
        }
    }
    return ChartPanelMode::volume;
}

ChartPanelMode chartPanelModeAt(int index) {
    // Tested before the cast, which would turn a negative index into a huge one.
    // ChartPanelPreference::mode() casts the enum to this position, so the array and the enum must
    // keep the same order.
    if (index >= 0 && index < static_cast<int>(allChartPanelModes.size()))
        return allChartPanelModes[static_cast<std::size_t>(index)];
    return ChartPanelMode::volume;
}
